#pragma once
// Decodes a GIF held in memory with giflib's DGifSlurp, the reference the decoder's pixels
// are compared with. Available when the tests are built with giflib (QMQ_HAVE_GIFLIB).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qmqtest {

struct GiflibImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indexes;  // width * height, top row first
  // The colour map that applies to the first image (local, else global) as 0xRRGGBB;
  // empty when the file has none.
  std::vector<std::uint32_t> colours;
};

// The first image, or nothing when giflib refuses the file (or is not available).
std::optional<GiflibImage> GiflibDecode(const std::string& bytes);

}  // namespace qmqtest
