#pragma once
// The valid GIF fixtures shared by the decoder tests: every colour depth, with and without
// tables, interlaced, odd widths, extensions, unusual code streams, more than one chunk.
#include <string>
#include <vector>

#include "support/GifEncoder.h"

namespace qmqtest {

struct NamedGif {
  std::string name;
  GifFixture fixture;
  std::string bytes;
};

// A colour table of n distinct colours (none black, so black entries stand out).
std::vector<std::uint32_t> TestPalette(int n, std::uint32_t seed = 1);

const std::vector<NamedGif>& ValidGifs();

// The bytes of a 1x1 GIF picture, for pages that show a picture.
const std::string& OnePixelGif();

}  // namespace qmqtest
