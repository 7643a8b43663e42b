/*
 * Tests a GIF decoder that turns the first image of a GIF into a device-independent bitmap. The
 * bitmap has a 40-byte header, a table of blue, green, red and zero bytes per colour, and
 * bottom-up pixel rows padded to four bytes. Pictures come from the test encoder and GifFixture
 * descriptions, or are assembled from HeaderOf and RawRaster when a raster must be malformed, and
 * Decode feeds the bytes through a memory source. Results are checked against the fixture's
 * pixels, against giflib when it is built in, and against size limits. Damaged or random input
 * must give either no result or a bitmap, never a crash. The last group drives the chunked input
 * reader directly and through files.
 */
#include "picture/GifDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "support/GifEncoder.h"
#include "support/GifFixtures.h"
#include "support/GiflibReference.h"
#include "support/TestPaths.h"

using qmq::DecodeGif;
using qmq::GifBitmap;
using qmq::GifMemorySource;
using qmqtest::GifFixture;
using qmqtest::NamedGif;
using qmqtest::ValidGifs;

namespace {

// An empty optional means the decoder refused the bytes.
std::optional<GifBitmap> Decode(const std::string& bytes) {
  GifMemorySource source(bytes);
  return DecodeGif(source);
}

// Reads a little-endian 32-bit header field. The top byte is cast first because it would otherwise
// promote to int, and shifting 0xFF by 24 would pass the int range.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// When a local table is present, the image's pixels index it instead of the global one.
const std::vector<std::uint32_t>& TableOf(const GifFixture& f) {
  return f.localTable ? f.localColours : f.globalColours;
}

// A small picture with a 4-entry global table, the base of the hand-made cases below.
GifFixture Small(int width = 5, int height = 3) {
  GifFixture f;
  f.width = width;
  f.height = height;
  // The table has 1 << screenSizeBits entries, so 2 gives 4 colours of 3 bytes each, the 12 bytes
  // HeaderOf counts.
  f.screenSizeBits = 2;
  f.globalTable = true;
  f.globalColours = qmqtest::TestPalette(4);
  f.pixels = qmqtest::NoisePixels(width, height, 4, 77);
  return f;
}

// The raster of a picture: minimum code size, the given codes packed at the given widths,
// then a block terminator.
std::string RawRaster(int minCodeSize, const std::vector<std::pair<int, int>>& codesAndBits) {
  std::string data;
  std::uint32_t acc = 0;
  int count = 0;
  // Codes are packed least significant bit first, each directly after the previous one: a 3-bit 4
  // followed by a 3-bit 1 gives 4 | 1 << 3 = 0x0C.
  for (auto [code, bits] : codesAndBits) {
    acc |= static_cast<std::uint32_t>(code) << count;
    count += bits;
    while (count >= 8) {
      data += static_cast<char>(acc & 0xFF);
      acc >>= 8;
      count -= 8;
    }
  }
  // A final partial byte keeps its unused high bits at zero.
  if (count > 0) data += static_cast<char>(acc & 0xFF);
  // Layout: the minimum code size byte, one sub-block whose length byte is the data size, then a
  // zero-length block. The length fits its byte only while the data is at most 255 bytes, as it is
  // for the short rasters here.
  std::string out(1, static_cast<char>(minCodeSize));
  out += static_cast<char>(data.size());
  out += data;
  out += '\0';
  return out;
}

// Everything of an encoded fixture up to and including its image descriptor (and local
// table), so a test can append a raster of its own.
std::string HeaderOf(GifFixture f) {
  // The pixels are zeroed because the encoded raster is cut away and only the header bytes are
  // kept.
  f.pixels.assign(static_cast<std::size_t>(f.width) * f.height, 0);
  // Counts 6 for the signature, 7 for the screen descriptor, 3 per global entry, the beforeImage
  // bytes, 10 for the image descriptor and any local table. For Small() this is 6 + 7 + 12 + 0 +
  // 10 = 35.
  const std::size_t size = 6 + 7 + (f.globalTable ? 3u << f.screenSizeBits : 0) +
                           f.beforeImage.size() + 10 + (f.localTable ? 3u << f.localSizeBits : 0);
  return qmqtest::EncodeGif(f).substr(0, size);
}

}  // namespace

// ---- agreement with the source pixels and with giflib ------------------------------------

TEST(GifDecoder, EveryFixtureDecodesToItsPixels) {
  for (const NamedGif& gif : ValidGifs()) {
    SCOPED_TRACE(gif.name);
    const GifFixture& f = gif.fixture;
    const auto bitmap = Decode(gif.bytes);
    ASSERT_TRUE(bitmap.has_value());
    ASSERT_EQ(bitmap->width, f.width);
    ASSERT_EQ(bitmap->height, f.height);
    // Only the first three wrong pixels are reported, while wrong keeps counting them all.
    int wrong = 0;
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) {
        const int expected = f.pixels[static_cast<std::size_t>(y) * f.width + x];
        if (bitmap->PixelIndex(x, y) != expected && ++wrong <= 3) {
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << bitmap->PixelIndex(x, y)
                        << ", expected " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    // Compares entries only up to the table's own size; entries the bitmap adds beyond it are
    // tested separately.
    if (!TableOf(f).empty()) {
      for (int i = 0; i < (1 << (f.localTable ? f.localSizeBits : f.screenSizeBits)); ++i) {
        EXPECT_EQ(bitmap->ColourRgb(i), TableOf(f)[i]) << "entry " << i;
      }
    }
  }
}

#ifdef QMQ_HAVE_GIFLIB
// Compiled only with giflib, whose decoding of the same bytes serves as the reference for every
// pixel.
TEST(GifDecoder, EveryPixelHasGiflibsColour) {
  for (const NamedGif& gif : ValidGifs()) {
    SCOPED_TRACE(gif.name);
    const auto ours = Decode(gif.bytes);
    const auto reference = qmqtest::GiflibDecode(gif.bytes);
    ASSERT_TRUE(ours.has_value());
    ASSERT_TRUE(reference.has_value());
    ASSERT_EQ(ours->width, reference->width);
    ASSERT_EQ(ours->height, reference->height);
    int wrong = 0;
    for (int y = 0; y < ours->height; ++y) {
      for (int x = 0; x < ours->width; ++x) {
        const int theirIndex = reference->indexes[static_cast<std::size_t>(y) * ours->width + x];
        const int ourIndex = ours->PixelIndex(x, y);
        // Without a colour table giflib has no colours to compare: the indexes must agree.
        const bool same = reference->colours.empty()
                              ? ourIndex == theirIndex
                              : ours->ColourRgb(ourIndex) == reference->colours.at(theirIndex);
        if (!same && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}
#endif

// ---- the decoder's own choices ---------------------------------------------------------------

TEST(GifDecoder, SizeBitsChooseDepthColoursAndRowSize) {
  // The depth is the smallest of 1, 4 or 8 bits that holds 1 << sizeBits colours, with 2 to that
  // depth table entries. rowSize is width times depth rounded up to 4 bytes, so nine 4-bit pixels
  // need 36 bits, 5 bytes, padded to 8.
  struct Case {
    int sizeBits, width, bitsPerPixel, colours;
    std::size_t rowSize;
  } cases[] = {
      {1, 1, 1, 2, 4},   {1, 32, 1, 2, 4},  {1, 33, 1, 2, 8},    {2, 9, 4, 16, 8},
      {3, 8, 4, 16, 4},  {4, 8, 4, 16, 4},  {4, 9, 4, 16, 8},    {5, 3, 8, 256, 4},
      {6, 4, 8, 256, 4}, {7, 5, 8, 256, 8}, {8, 13, 8, 256, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sizeBits);
    GifFixture f = Small(c.width, 2);
    f.screenSizeBits = c.sizeBits;
    f.globalColours = qmqtest::TestPalette(1 << c.sizeBits);
    f.pixels = qmqtest::NoisePixels(c.width, 2, 1 << c.sizeBits, 3);
    const auto b = Decode(qmqtest::EncodeGif(f));
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->bitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(b->colours, c.colours);
    EXPECT_EQ(b->rowSize, c.rowSize);
    // Header, 4 bytes per entry, then two rows: for 8 bits and width 13, this is 40 + 1024 + 2 *
    // 16 = 1096.
    EXPECT_EQ(b->dib.size(), 40 + 4 * c.colours + 2 * c.rowSize);
    // The 40-byte header.
    EXPECT_EQ(Le32(b->dib, 0), 40u);
    EXPECT_EQ(Le32(b->dib, 4), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(Le32(b->dib, 8), 2u);  // positive height: bottom-up rows
    EXPECT_EQ(Le16(b->dib, 12), 1);
    EXPECT_EQ(Le16(b->dib, 14), c.bitsPerPixel);
    // Standard info-header fields: 16 is compression (none), 20 the pixel byte count, 24 and 28
    // the resolutions, 32 the entries used and 36 the important entries.
    EXPECT_EQ(Le32(b->dib, 16), 0u);
    EXPECT_EQ(Le32(b->dib, 20), 2 * c.rowSize);
    EXPECT_EQ(Le32(b->dib, 24), 0u);
    EXPECT_EQ(Le32(b->dib, 28), 0u);
    EXPECT_EQ(Le32(b->dib, 32), static_cast<std::uint32_t>(c.colours));
    EXPECT_EQ(Le32(b->dib, 36), 0u);
  }
}

// The entry 0x112233 is stored as the bytes 33, 22, 11 and 00.
TEST(GifDecoder, ColourTableIsBlueGreenRedZero) {
  GifFixture f = Small();
  f.globalColours = {0x112233, 0x445566, 0x778899, 0xAABBCC};
  const auto b = Decode(qmqtest::EncodeGif(f));
  ASSERT_TRUE(b.has_value());
  const std::uint8_t expected[8] = {0x33, 0x22, 0x11, 0, 0x66, 0x55, 0x44, 0};
  EXPECT_EQ(std::memcmp(b->ColourTable(), expected, 8), 0);
}

// Four colours need a 4-bit bitmap with 16 entries, and the 12 entries the file lacks are black.
TEST(GifDecoder, FourColourTableGivesSixteenEntriesTheRestBlack) {
  const auto b = Decode(qmqtest::EncodeGif(Small()));
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->bitsPerPixel, 4);
  ASSERT_EQ(b->colours, 16);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b->ColourRgb(i), qmqtest::TestPalette(4)[i]);
  for (int i = 4; i < 16; ++i) EXPECT_EQ(b->ColourRgb(i), 0u) << i;
}

// The local table's 4 entries replace all 16 global ones, and nothing of the global table is kept
// past them.
TEST(GifDecoder, LocalTableReplacesTheGlobalOneEntirely) {
  GifFixture f = Small();
  f.screenSizeBits = 4;
  f.globalColours = qmqtest::TestPalette(16, 5);
  f.localTable = true;
  f.localSizeBits = 2;
  f.localColours = qmqtest::TestPalette(4, 6);
  const auto b = Decode(qmqtest::EncodeGif(f));
  ASSERT_TRUE(b.has_value());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b->ColourRgb(i), f.localColours[i]);
  for (int i = 4; i < 16; ++i) EXPECT_EQ(b->ColourRgb(i), 0u) << "global entry " << i << " left";
}

// Without any table the decoder supplies colours: black and white for 2 entries, a fixed set for
// 16, and the grey ramp 0x010101 * i for 256, which makes entry 255 white.
TEST(GifDecoder, WithoutColourTable) {
  const std::uint32_t kDefault16[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                        0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                        0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  for (int sizeBits : {1, 2, 4, 5, 8}) {
    SCOPED_TRACE(sizeBits);
    GifFixture f = Small();
    f.globalTable = false;
    f.screenSizeBits = sizeBits;
    f.pixels = qmqtest::NoisePixels(5, 3, 1 << sizeBits, 1);
    const auto b = Decode(qmqtest::EncodeGif(f));
    ASSERT_TRUE(b.has_value());
    for (int i = 0; i < b->colours; ++i) {
      const std::uint32_t expected = b->colours == 2    ? (i == 0 ? 0x000000u : 0xFFFFFFu)
                                     : b->colours == 16 ? kDefault16[i]
                                                        : 0x010101u * i;
      ASSERT_EQ(b->ColourRgb(i), expected) << "entry " << i;
    }
  }
}

// Every pixel bit is a one, so a one past width times depth means the decoder wrote into the
// unused part of a byte or into the row padding. For example, 33 one-bit pixels use 33 of a row's
// 64 bits.
TEST(GifDecoder, PartlyUsedBytesAndRowPaddingStayZero) {
  struct Case {
    int sizeBits, width;
  } cases[] = {{1, 1}, {1, 7}, {1, 9}, {1, 31}, {1, 33}, {4, 1}, {4, 5}, {8, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sizeBits << " bits, width " << c.width);
    GifFixture f = Small(c.width, 3);
    f.screenSizeBits = c.sizeBits;
    // Every pixel has the highest index, so every pixel bit is a one.
    f.pixels.assign(static_cast<std::size_t>(c.width) * 3,
                    static_cast<std::uint8_t>((1 << c.sizeBits) - 1));
    const auto b = Decode(qmqtest::EncodeGif(f));
    ASSERT_TRUE(b.has_value());
    const std::size_t usedBits = static_cast<std::size_t>(c.width) * b->bitsPerPixel;
    for (int row = 0; row < 3; ++row) {
      const std::uint8_t* bytes = b->Pixels() + row * b->rowSize;
      for (std::size_t bit = 0; bit < b->rowSize * 8; ++bit) {
        // Bits are read from the most significant end, where the bitmap keeps its leftmost pixel.
        const int value = (bytes[bit / 8] >> (7 - bit % 8)) & 1;
        ASSERT_EQ(value, bit < usedBits ? 1 : 0) << "row " << row << " bit " << bit;
      }
    }
  }
}

TEST(GifDecoder, RowsAreStoredBottomUp) {
  GifFixture f = Small(4, 3);
  f.pixels = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
  const auto b = Decode(qmqtest::EncodeGif(f));
  ASSERT_TRUE(b.has_value());
  // 4 bits per pixel: the first stored row is the last picture row.
  EXPECT_EQ(b->Pixels()[0], 0x33);
  EXPECT_EQ(b->Pixels()[b->rowSize], 0x22);
  EXPECT_EQ(b->Pixels()[2 * b->rowSize], 0x11);
}

// The 87a and 89a signatures are accepted with letters in any case. The empty input and the
// four-byte one are refused.
TEST(GifDecoder, Signatures) {
  struct Case {
    const char* signature;
    bool accepted;
  } cases[] = {{"GIF89a", true},  {"GIF87a", true},  {"gif89A", true},  {"Gif87A", true},
               {"GIF88a", false}, {"GIF90a", false}, {"JIF89a", false}, {"GIF89b", false}};
  for (const Case& c : cases) {
    GifFixture f = Small();
    f.signature = c.signature;
    EXPECT_EQ(Decode(qmqtest::EncodeGif(f)).has_value(), c.accepted) << c.signature;
  }
  EXPECT_FALSE(Decode("").has_value());
  EXPECT_FALSE(Decode("GIF8").has_value());
}

// Bytes around the comment extension that start neither an extension nor the image are skipped,
// and the last pixel still decodes right.
TEST(GifDecoder, StrayBytesBeforeTheImageArePassedOver) {
  GifFixture f = Small();
  f.beforeImage = std::string(";\0\x3B\x7F", 4) + qmqtest::CommentExtension("x") + "\xFF";
  const auto b = Decode(qmqtest::EncodeGif(f));
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->PixelIndex(4, 2), f.pixels.back());
}

// A graphic control extension built with index 2 leaves pixels of index 2 with the table's colour
// 2.
TEST(GifDecoder, TransparencyIsIgnored) {
  GifFixture f = Small();
  f.beforeImage = qmqtest::GraphicControlExtension(2);
  f.pixels.assign(15, 2);
  const auto b = Decode(qmqtest::EncodeGif(f));
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->ColourRgb(b->PixelIndex(0, 0)), f.globalColours[2]);
}

// The first file's trailer is removed and the second file's image is appended from its descriptor
// on; 6 + 7 + 12 skips its signature, screen and 4-entry table.
TEST(GifDecoder, OnlyTheFirstImageIsDecoded) {
  GifFixture first = Small();
  GifFixture second = Small();
  second.pixels.assign(15, 3);
  std::string bytes = qmqtest::EncodeGif(first);
  bytes.pop_back();  // the trailer
  const std::string secondWhole = qmqtest::EncodeGif(second);
  const std::size_t secondImage = 6 + 7 + 12;  // signature, screen, 4-entry table
  bytes += secondWhole.substr(secondImage);
  const auto b = Decode(bytes);
  ASSERT_TRUE(b.has_value());
  for (int x = 0; x < 5; ++x) EXPECT_EQ(b->PixelIndex(x, 0), first.pixels[x]);
}

TEST(GifDecoder, MinimumCodeSizeOneIsDecoded) {
  GifFixture f = Small(11, 6);
  f.screenSizeBits = 1;
  f.minCodeSize = 1;
  f.globalColours = qmqtest::TestPalette(2);
  f.pixels = qmqtest::NoisePixels(11, 6, 2, 8);
  const auto b = Decode(qmqtest::EncodeGif(f));
  ASSERT_TRUE(b.has_value());
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 11; ++x) ASSERT_EQ(b->PixelIndex(x, y), f.pixels[y * 11 + x]);
  }
}

TEST(GifDecoder, IndexesAboveTheDepthKeepOnlyTheirLowBits) {
  // A 2-colour picture whose data uses 8-bit indexes: each pixel takes only its own bit.
  GifFixture f = Small(9, 1);
  f.screenSizeBits = 1;
  f.minCodeSize = 8;
  // Only the low bit counts: 255 and 129 give 1, while 254 and 2 give 0.
  f.pixels = {255, 0, 254, 1, 3, 2, 0, 129, 255};
  const auto b = Decode(qmqtest::EncodeGif(f));
  ASSERT_TRUE(b.has_value());
  for (int x = 0; x < 9; ++x) EXPECT_EQ(b->PixelIndex(x, 0), f.pixels[x] & 1) << x;
}

// ---- damaged and hostile input -----------------------------------------------------------------

TEST(GifDecoder, RefusedPictures) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  GifFixture zeroWidth = Small(0, 3);
  zeroWidth.pixels.clear();
  cases.push_back({"zero width", qmqtest::EncodeGif(zeroWidth)});
  GifFixture zeroHeight = Small(5, 0);
  zeroHeight.pixels.clear();
  cases.push_back({"zero height", qmqtest::EncodeGif(zeroHeight)});
  GifFixture huge = Small(1, 1);
  huge.pixels = {1};
  huge.screenSizeBits = 8;
  std::string hugeBytes = qmqtest::EncodeGif(huge);
  // The 256-entry table takes 768 bytes, and the +1 passes the separator byte. Offsets +4 to +7
  // then hold the width and height, low byte first.
  const std::size_t descriptor = 6 + 7 + 768 + 1;
  hugeBytes[descriptor + 4] = hugeBytes[descriptor + 5] = '\xFF';  // 65535 x 65535 at 8 bits
  hugeBytes[descriptor + 6] = hugeBytes[descriptor + 7] = '\xFF';
  cases.push_back({"bitmap over 256 MB", hugeBytes});
  // 10264 x 26154 at 8 bits: one row more than the largest bitmap allowed.
  hugeBytes[descriptor + 4] = '\x18';
  hugeBytes[descriptor + 5] = '\x28';
  hugeBytes[descriptor + 6] = '\x2A';
  hugeBytes[descriptor + 7] = '\x66';
  cases.push_back({"bitmap one row over 256 MB", hugeBytes});
  const std::string header = HeaderOf(Small());
  // 1 << (minCode & 7) keeps the written code small for all three sizes: 1, 16 and 128.
  for (int minCode : {0, 12, 255}) {
    cases.push_back({"minimum code size out of range",
                     header + RawRaster(minCode, {{1 << (minCode & 7), 9}}) + ";"});
  }
  // Clear (4), then a first code that is not a root code.
  cases.push_back({"first code not a root code", header + RawRaster(2, {{4, 3}, {6, 3}}) + ";"});
  // Clear, a root code, then a code two past the next free code (6).
  cases.push_back({"code beyond the next free code",
                   header + RawRaster(2, {{4, 3}, {1, 3}, {7, 3}, {5, 3}}) + ";"});
  // The file ends exactly where the raster should begin.
  cases.push_back({"no raster after the descriptor", header});
  // These 25 bytes stop right after the global table.
  cases.push_back(
      {"file ends before the image descriptor", qmqtest::EncodeGif(Small()).substr(0, 6 + 7 + 12)});
  // A comment extension announces a 5-byte sub-block but provides only 2 bytes.
  cases.push_back({"file ends inside an extension",
                   qmqtest::EncodeGif(Small()).substr(0, 6 + 7 + 12) + "\x21\xFE\x05" + "ab"});
  for (const Case& c : cases) EXPECT_FALSE(Decode(c.bytes).has_value()) << c.what;
}

// The size is 40, plus 4 bytes per entry, plus row size times height. With 65535 8-bit pixels
// padded to 65536 bytes, that is 40 + 1024 + 65535 * 65536. For the 10264-byte rows, 40 + 1024 +
// 10264 * 26153 = 268435456.
TEST(GifDecoder, SizeLimitCountsTheWholeBitmap) {
  EXPECT_EQ(qmq::DibBytes(65535, 65535, 8), 40 + 1024 + 65535ull * 65536);
  EXPECT_GT(qmq::DibBytes(65535, 4096, 8), qmq::kMaxPictureBytes);
  EXPECT_LE(qmq::DibBytes(65535, 4095, 8), qmq::kMaxPictureBytes);
  // 65535 one-bit pixels need 8191.875 bytes, which rounds up to 8192, already a multiple of 4.
  EXPECT_EQ(qmq::DibRowSize(65535, 1), 8192u);
  // The limit itself is allowed: 10264 x 26153 at 8 bits is 256 MiB exactly.
  EXPECT_EQ(qmq::DibBytes(10264, 26153, 8), qmq::kMaxPictureBytes);
  EXPECT_GT(qmq::DibBytes(10264, 26154, 8), qmq::kMaxPictureBytes);
  GifFixture f = Small(1, 1);
  f.pixels = {1};
  f.screenSizeBits = 8;
  std::string bytes = qmqtest::EncodeGif(f);
  const std::size_t descriptor = 6 + 7 + 768 + 1;
  bytes[descriptor + 4] = '\x18';  // width 10264
  bytes[descriptor + 5] = '\x28';
  // 0x6629 is 26153, one row fewer than the refused case.
  bytes[descriptor + 6] = '\x29';  // height 26153
  bytes[descriptor + 7] = '\x66';
  const auto b = Decode(bytes);
  ASSERT_TRUE(b.has_value());
  // A bitmap of exactly the limit is built, so the limit is inclusive.
  EXPECT_EQ(b->dib.size(), qmq::kMaxPictureBytes);
}

TEST(GifDecoder, KwKwKCodeIsAccepted) {
  // Clear, 1, then 6 (the code being defined: "1 1"), end: three pixels of index 1.
  const auto b =
      Decode(HeaderOf(Small(3, 1)) + RawRaster(2, {{4, 3}, {1, 3}, {6, 3}, {5, 3}}) + ";");
  ASSERT_TRUE(b.has_value());
  for (int x = 0; x < 3; ++x) EXPECT_EQ(b->PixelIndex(x, 0), 1);
}

// Code 7 is assigned when code 1 is read, and the width then grows to 4 bits, which is why the
// last two codes are written 4 bits wide. The third row is never reached and stays at index 0.
TEST(GifDecoder, EndCodeBeforeTheLastRowLeavesIndexZero) {
  // Four pixels of a 2 x 3 picture, then the end code.
  const auto b = Decode(HeaderOf(Small(2, 3)) +
                        RawRaster(2, {{4, 3}, {3, 3}, {2, 3}, {1, 3}, {3, 4}, {5, 4}}) + ";");
  ASSERT_TRUE(b.has_value());
  const int expected[3][2] = {{3, 2}, {1, 3}, {0, 0}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 2; ++x) EXPECT_EQ(b->PixelIndex(x, y), expected[y][x]) << x << "," << y;
  }
}

// Indexes are shifted to 1 to 255, so an all-zero row can only be one the decoder never reached.
// Each row must be whole or blank, with 3 to 39 rows decoded, whether or not a terminator follows
// the cut.
TEST(GifDecoder, DataEndingEarlyKeepsTheRowsDecodedSoFar) {
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    GifFixture f = Small(40, 40);
    f.screenSizeBits = 8;
    f.globalColours = qmqtest::TestPalette(256);
    f.interlaced = interlaced;
    f.pixels = qmqtest::NoisePixels(40, 40, 255, 4);
    for (auto& p : f.pixels) ++p;  // no index 0 in the picture
    const std::string whole = qmqtest::EncodeGif(f);
    // Cut in the middle of the raster, with and without the block terminator.
    for (const std::string& cut : {whole.substr(0, whole.size() / 2),
                                   whole.substr(0, whole.size() / 2) + std::string(1, '\0')}) {
      const auto b = Decode(cut);
      ASSERT_TRUE(b.has_value());
      int kept = 0;
      for (int y = 0; y < 40; ++y) {
        bool same = true, zero = true;
        for (int x = 0; x < 40; ++x) {
          same = same && b->PixelIndex(x, y) == f.pixels[y * 40 + x];
          zero = zero && b->PixelIndex(x, y) == 0;
        }
        ASSERT_TRUE(same || zero) << "row " << y << " is neither decoded nor blank";
        kept += same;
      }
      EXPECT_GE(kept, 3);
      EXPECT_LT(kept, 40);
    }
  }
}

TEST(GifDecoder, ShortInterlacedPicturesSkipPassesPastTheEnd) {
  // Rows in transmission order for 1, 2 and 3 rows: passes starting at 4 and 2 may be empty.
  const std::vector<int> order[] = {{0}, {0, 1}, {0, 2, 1}};
  // Interlace passes start at rows 0, 4, 2 and 1, so 3 rows are sent as 0, 2, 1, and the pass
  // starting at row 4 has no rows.
  for (int height = 1; height <= 3; ++height) {
    SCOPED_TRACE(height);
    GifFixture f = Small(3, height);
    f.interlaced = true;
    const std::vector<std::uint8_t> picture = qmqtest::NoisePixels(3, height, 4, height);
    std::vector<std::uint8_t> sent;
    for (int y : order[height - 1]) {
      sent.insert(sent.end(), picture.begin() + 3 * y, picture.begin() + 3 * y + 3);
    }
    // Pixels beyond the picture must be dropped, not written past the bitmap.
    sent.insert(sent.end(), 30, 3);
    const auto b = Decode(HeaderOf(f) + qmqtest::EncodeLzwRaster(sent, 2) + ";");
    ASSERT_TRUE(b.has_value());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(b->PixelIndex(x, y), picture[y * 3 + x]);
    }
  }
}

TEST(GifDecoder, PixelsAfterTheLastRowAreDropped) {
  // The raster holds 4 pixels, the picture only 2: the rest must not be written anywhere.
  const std::string header = HeaderOf(Small(2, 1));
  const std::string raster = qmqtest::EncodeLzwRaster({1, 2, 3, 1}, 2);
  const auto b = Decode(header + raster + ";");
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->PixelIndex(0, 0), 1);
  EXPECT_EQ(b->PixelIndex(1, 0), 2);
  // Two 4-bit pixels fill one byte, padded to a 4-byte row, after 40 header bytes and 16 entries
  // of 4.
  EXPECT_EQ(b->dib.size(), 40 + 64 + 4u);
}

// Small files are cut at every length, larger ones at about 300 evenly spaced lengths. A prefix
// that still decodes must keep the full picture size.
TEST(GifDecoder, TruncatedFixturesNeverCrash) {
  for (const NamedGif& gif : ValidGifs()) {
    SCOPED_TRACE(gif.name);
    const std::size_t n = gif.bytes.size();
    const std::size_t step = n <= 4000 ? 1 : n / 300;
    for (std::size_t len = 0; len < n; len += step) {
      const auto b = Decode(gif.bytes.substr(0, len));
      if (b) {
        ASSERT_EQ(b->width, gif.fixture.width);
        ASSERT_EQ(b->height, gif.fixture.height);
      }
    }
  }
}

// A fixed seed makes failures repeat. Small fixtures have each byte set in turn to 0, 0xFF and
// itself XOR 0x55; large ones get 200 copies with 4 random bytes changed. The test only checks
// that decoding runs to the end.
TEST(GifDecoder, CorruptedFixturesNeverCrash) {
  std::mt19937 random(2024);
  for (const NamedGif& gif : ValidGifs()) {
    SCOPED_TRACE(gif.name);
    const std::size_t n = gif.bytes.size();
    // Every byte of the small fixtures set to a few values; random bytes of the large ones.
    if (n <= 2500) {
      for (std::size_t at = 0; at < n; ++at) {
        for (int value : {0x00, 0xFF, gif.bytes[at] ^ 0x55}) {
          std::string bad = gif.bytes;
          bad[at] = static_cast<char>(value);
          Decode(bad);
        }
      }
    } else {
      for (int i = 0; i < 200; ++i) {
        std::string bad = gif.bytes;
        for (int k = 0; k < 4; ++k) bad[random() % n] = static_cast<char>(random());
        Decode(bad);
      }
    }
  }
}

// Builds 3000 random pictures up to 40 by 40, each with a valid header and a random minimum code
// size from 1 to 11. Then come 1 to 4 random sub-blocks and a terminator.
TEST(GifDecoder, RandomRastersNeverCrash) {
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    GifFixture f = Small(1 + random() % 40, 1 + random() % 40);
    f.screenSizeBits = 1 + random() % 8;
    f.interlaced = random() % 2;
    std::string bytes = HeaderOf(f);
    bytes += static_cast<char>(1 + random() % 11);
    for (int block = random() % 4; block >= 0; --block) {
      const int size = 1 + random() % 255;
      bytes += static_cast<char>(size);
      for (int k = 0; k < size; ++k) bytes += static_cast<char>(random());
    }
    bytes += '\0';
    Decode(bytes);
  }
}

// ---- reading through the chunked input buffer -------------------------------------------

TEST(GifDecoder, FillInputChunkWalksTheFileInChunks) {
  // The 70000 bytes pass through a 32768-byte buffer. Two full chunks leave 70000 - 65536 = 4464
  // bytes, which the third call reads as a short chunk before setting the end-of-file flag.
  std::string file(70000, '\0');
  // Multiplying by 7 gives each chunk different content, so reading from a wrong offset fails the
  // memcmp.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i * 7);
  GifMemorySource source(file);
  qmq::GifDecodeState state;
  state.remaining = 70000;
  state.chunkSize = 32768;
  state.buffer.assign(32768, 0);
  struct Step {
    std::uint32_t remaining;
    std::uint16_t chunkSize;
    bool endOfFile;
    std::size_t firstByte;
  } steps[] = {{37232, 32768, false, 0}, {4464, 32768, false, 32768}, {0, 4464, true, 65536}};
  for (const Step& s : steps) {
    qmq::FillInputChunk(source, state);
    EXPECT_EQ(state.remaining, s.remaining);
    EXPECT_EQ(state.chunkSize, s.chunkSize);
    EXPECT_EQ(state.endOfFile, s.endOfFile);
    EXPECT_EQ(state.readPos, 0u);
    ASSERT_EQ(state.dataEnd, s.chunkSize);
    EXPECT_EQ(std::memcmp(state.buffer.data(), file.data() + s.firstByte, s.chunkSize), 0);
  }
}

namespace {
// A source that claims more bytes than it has, like a file that shrank while being read.
class OverclaimingSource final : public qmq::GifSource {
 public:
  explicit OverclaimingSource(const std::string& bytes) : inner_(bytes) {}
  std::size_t Read(std::uint8_t* dst, std::size_t n) override { return inner_.Read(dst, n); }
  // Remaining reports three times the true count plus 100000, while Read delivers only what
  // exists.
  std::uint64_t Remaining() override { return inner_.Remaining() * 3 + 100000; }

 private:
  GifMemorySource inner_;
};
}  // namespace

// Decoding must still end and give the same bitmap as the exact memory source.
TEST(GifDecoder, SourceShorterThanItClaimsStillEnds) {
  for (const NamedGif& gif : ValidGifs()) {
    SCOPED_TRACE(gif.name);
    OverclaimingSource source(gif.bytes);
    const auto b = DecodeGif(source);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->dib, Decode(gif.bytes)->dib);
  }
}

// ---- files -------------------------------------------------------------------------------

TEST(GifDecoder, PictureFileNameRule) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {{"picture.gif", true},  {"a/b/c.gif", true},     {"PICTURE.GIF", false},
               {"picture.Gif", false}, {"picture.gifx", false}, {"picture.png", false},
               {"gif", true},          {"if", false},           {"", false}};
  // Only names ending in lower-case gif pass, including gif alone. Upper or mixed case, other
  // endings, if and the empty name fail.
  for (const Case& c : cases) EXPECT_EQ(qmq::IsPictureFileName(c.name), c.accepted) << c.name;
}

// A valid picture under an upper-case name is refused in the same way as a missing or empty file.
TEST(GifDecoder, DecodePictureFileAppliesTheNameRule) {
  qmqtest::TempDir dir;
  const std::string bytes = qmqtest::EncodeGif(Small());
  qmqtest::WriteFileBytes(dir / "picture.gif", bytes);
  qmqtest::WriteFileBytes(dir / "PICTURE.GIF", bytes);
  qmqtest::WriteFileBytes(dir / "empty.gif", "");
  const auto b = qmq::DecodePictureFile(dir / "picture.gif");
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->dib, Decode(bytes)->dib);
  EXPECT_FALSE(qmq::DecodePictureFile(dir / "PICTURE.GIF").has_value());
  EXPECT_FALSE(qmq::DecodePictureFile(dir / "missing.gif").has_value());
  EXPECT_FALSE(qmq::DecodePictureFile(dir / "empty.gif").has_value());
}

TEST(GifDecoder, LargeFileIsReadThroughSeveralChunks) {
  // The same picture read from a file and from memory.
  for (const NamedGif& gif : ValidGifs()) {
    // Only fixtures over two chunks are used, so the file source must refill its buffer at least
    // twice.
    if (gif.bytes.size() <= 2 * qmq::kGifChunkBytes) continue;
    SCOPED_TRACE(gif.name);
    qmqtest::TempDir dir;
    qmqtest::WriteFileBytes(dir / "big.gif", gif.bytes);
    const auto b = qmq::DecodePictureFile(dir / "big.gif");
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->dib, Decode(gif.bytes)->dib);
  }
}
