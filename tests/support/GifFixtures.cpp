/*
 * Builds a list of named valid GIF fixtures once and keeps it. The list varies table layout, size
 * bits, width, height, interlacing, extensions, LZW options, sub-block size and pixel content.
 * Each entry keeps its fixture beside the bytes EncodeGif made from it. Palettes and pixels come
 * from fixed seeds, so every build gives the same bytes.
 */
#include "support/GifFixtures.h"

namespace qmqtest {

// Each step of a linear congruential generator supplies bits 8 to 23 of one colour, so different
// seeds give different palettes.
std::vector<std::uint32_t> TestPalette(int n, std::uint32_t seed) {
  std::vector<std::uint32_t> out;
  std::uint32_t s = seed * 0x9E3779B9u + 7;
  for (int i = 0; i < n; ++i) {
    s = s * 1664525u + 1013904223u;
    // Distinct by construction: the index in the blue byte, never all black.
    out.push_back(((s >> 8) & 0xFFFF00u) | static_cast<std::uint32_t>(i) | 0x010000u);
  }
  return out;
}

namespace {

// A full global table of 1 << sizeBits colours with noise over every index, the seed driving both
// palette and pixels.
GifFixture WithTable(int width, int height, int sizeBits, std::uint32_t seed) {
  GifFixture f;
  f.width = width;
  f.height = height;
  f.screenSizeBits = sizeBits;
  f.globalTable = true;
  f.globalColours = TestPalette(1 << sizeBits, seed);
  f.pixels = NoisePixels(width, height, 1 << sizeBits, seed);
  return f;
}

// No colour table at all; the size bits still set the code size and the pixel range, and also seed
// the noise.
GifFixture WithoutTable(int width, int height, int sizeBits) {
  GifFixture f;
  f.width = width;
  f.height = height;
  f.screenSizeBits = sizeBits;
  f.pixels = NoisePixels(width, height, 1 << sizeBits, sizeBits);
  return f;
}

std::vector<NamedGif> Build() {
  std::vector<NamedGif> out;
  // Encodes before moving the fixture in, so the stored bytes are exactly those of the stored
  // fixture.
  auto add = [&](std::string name, GifFixture f) {
    std::string bytes = EncodeGif(f);
    out.push_back({std::move(name), std::move(f), std::move(bytes)});
  };

  for (int bits = 1; bits <= 8; ++bits) {
    add("global table, size bits " + std::to_string(bits), WithTable(23, 11, bits, bits));
    add("no table, size bits " + std::to_string(bits), WithoutTable(10, 6, bits));
  }
  for (int width : {1, 7, 9, 13, 17, 31, 33}) {
    // Widths from 1 to 33 at one size bit, each width also seeding its own noise.
    add("1 bit, width " + std::to_string(width), WithTable(width, 5, 1, width));
  }
  for (int width : {1, 3, 5}) {
    // These are built with size bits 3, so eight colours.
    add("4 bits, width " + std::to_string(width), WithTable(width, 4, 3, width));
  }
  {
    // The global table has 256 colours and the local one 8; the pixels stay below 8, so they index
    // the local table.
    GifFixture f = WithTable(12, 9, 8, 3);
    f.localTable = true;
    f.localSizeBits = 3;
    f.localColours = TestPalette(8, 99);
    f.pixels = NoisePixels(12, 9, 8, 5);
    add("local table replaces global", f);
  }
  {
    GifFixture f = WithoutTable(12, 9, 8);
    f.localTable = true;
    f.localSizeBits = 2;
    f.localColours = TestPalette(4, 42);
    f.pixels = NoisePixels(12, 9, 4, 6);
    add("local table only", f);
  }
  // Short heights leave some interlace passes without rows: height 1 has only row 0, and heights
  // below 8 give the first pass only row 0.
  for (int height : {1, 2, 3, 4, 5, 8, 9, 17, 30}) {
    GifFixture f = WithTable(6, height, 4, height);
    f.interlaced = true;
    add("interlaced, height " + std::to_string(height), f);
  }
  {
    GifFixture f = WithTable(8, 4, 2, 8);
    // Extensions in order: graphic control with transparent index 1, comment, application block,
    // plain text, and one with label 0x7E.
    f.beforeImage = GraphicControlExtension(1) + CommentExtension("drawn for a test") +
                    ApplicationExtension("NETSCAPE2.0", std::string("\x01\x00\x00", 3)) +
                    PlainTextExtension("label") + UnknownExtension(0x7E, "x");
    add("every extension before the image", f);
  }
  {
    GifFixture f = WithTable(8, 4, 2, 9);
    // 600 bytes become sub-blocks of 255, 255 and 90.
    f.beforeImage = CommentExtension(std::string(600, 'c'));  // several sub-blocks
    add("long comment", f);
  }
  {
    // Noise at 8 bits fills the 4096-entry table several times over.
    GifFixture f = WithTable(200, 120, 8, 11);
    f.clearWhenFull = false;
    add("full code table without a clear code", f);
  }
  {
    GifFixture f = WithTable(200, 120, 8, 12);
    add("full code table with clear codes", f);
  }
  {
    GifFixture f = WithTable(20, 10, 3, 13);
    f.leadingClear = false;
    add("no leading clear code", f);
  }
  // Codes wider than the one-bit indexes need, at each minimum code size from 2 to 8.
  for (int minCode = 2; minCode <= 8; ++minCode) {
    GifFixture f = WithTable(19, 7, 1, 20 + minCode);
    f.minCodeSize = minCode;
    add("minimum code size " + std::to_string(minCode), f);
  }
  // Sub-blocks of 1, 7 and 254 bytes split the raster at unusual points.
  for (int block : {1, 7, 254}) {
    GifFixture f = WithTable(30, 20, 5, 30 + block);
    f.subBlockSize = block;
    add("sub-blocks of " + std::to_string(block), f);
  }
  {
    GifFixture f = WithTable(16, 16, 4, 50);
    f.pixels = StripePixels(16, 16, 16);
    add("stripes (long runs)", f);
  }
  {
    GifFixture f = WithTable(64, 64, 1, 51);
    // A single index fills the image, so the coder keeps extending one ever-longer string.
    f.pixels.assign(64 * 64, 1);
    add("one colour (repeated strings)", f);
    GifFixture g = WithTable(13, 40, 8, 55);
    g.pixels.assign(13 * 40, 200);
    add("one colour at 8 bits (strings across rows)", g);
  }
  {
    GifFixture f = WithTable(9, 5, 3, 52);
    // Same layout under the older signature.
    f.signature = "GIF87a";
    add("GIF87a", f);
  }
  {
    // More than one 32 KB chunk of raster, crossed at every kind of byte in turn.
    GifFixture f = WithTable(300, 250, 8, 53);
    // 300 by 250 gives 75000 pixels, split into 200-byte sub-blocks.
    f.subBlockSize = 200;
    add("several chunks, 8 bits", f);
    GifFixture g = WithTable(700, 500, 1, 54);
    add("several chunks, 1 bit", g);
  }
  return out;
}

}  // namespace

// Built on the first call and shared afterwards; the reference stays valid for the rest of the
// program.
const std::vector<NamedGif>& ValidGifs() {
  static const std::vector<NamedGif> gifs = Build();
  return gifs;
}

const std::string& OnePixelGif() {
  // The explicit length 43 is needed because the bytes contain zeros that would end a C string
  // early.
  static const std::string kGif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00\x00"
      "\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
      43);
  return kGif;
}

}  // namespace qmqtest
