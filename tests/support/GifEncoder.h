#pragma once
// A small GIF writer for test fixtures. Unlike a production encoder it can produce the
// unusual but valid streams a decoder must handle: any minimum code size, a full code table
// kept without a clear code, odd sub-block sizes, extensions of every kind before the image.
#include <cstdint>
#include <string>
#include <vector>

namespace qmqtest {

struct GifFixture {
  std::string signature = "GIF89a";
  int width = 1;
  int height = 1;
  // Size bits of the logical screen (packed & 7 is sizeBits - 1); counted even when there is
  // no global table.
  int screenSizeBits = 1;
  bool globalTable = false;
  std::vector<std::uint32_t> globalColours;  // 0xRRGGBB; padded with black to 1 << size bits
  bool localTable = false;
  int localSizeBits = 1;
  std::vector<std::uint32_t> localColours;
  bool interlaced = false;
  int minCodeSize = 0;        // 0: the larger of 2 and the image's size bits
  bool leadingClear = true;   // start the data with a clear code
  bool clearWhenFull = true;  // false: keep going at 12 bits without new entries
  bool endCode = true;
  int subBlockSize = 255;
  std::string beforeImage;  // raw blocks (extensions, stray bytes) before the image descriptor
  std::string afterImage = ";";
  // Colour indexes, width * height, top row first in picture order (the writer interlaces).
  std::vector<std::uint8_t> pixels;
};

// The whole file.
std::string EncodeGif(const GifFixture& fixture);

// The raster part alone: minimum code size byte, data sub-blocks, terminator. The codes are
// those of the variable-length LZW scheme; each index must be below 1 << minCodeSize.
std::string EncodeLzwRaster(const std::vector<std::uint8_t>& indexes, int minCodeSize,
                            bool leadingClear = true, bool clearWhenFull = true,
                            bool endCode = true, int subBlockSize = 255);

// Extension blocks, introducer and label included.
std::string GraphicControlExtension(int transparentIndex);
std::string CommentExtension(const std::string& text);
std::string ApplicationExtension(const std::string& identifier11, const std::string& data);
std::string PlainTextExtension(const std::string& text);
std::string UnknownExtension(std::uint8_t label, const std::string& data);

// Pixel patterns: every index below colours, in a repeatable pseudo-random or striped order.
std::vector<std::uint8_t> NoisePixels(int width, int height, int colours, std::uint32_t seed);
std::vector<std::uint8_t> StripePixels(int width, int height, int colours);

}  // namespace qmqtest
