/*
 * Writes GIF byte streams for tests. EncodeGif emits header, logical screen, optional global
 * table, caller-supplied blocks, image descriptor, optional local table, LZW raster and trailing
 * bytes, in that order. EncodeLzwRaster does the variable-width coding with BitPacker and
 * SubBlocks. The extension helpers wrap their data in the same sub-blocks. An index too large for
 * the code size, or an application identifier that is not 11 bytes, raises std::invalid_argument.
 */
#include "support/GifEncoder.h"

#include <stdexcept>
#include <unordered_map>

namespace qmqtest {

namespace {

// Writes the low 16 bits of v, low byte first, the order GIF uses for every size and position.
void PutLe16(std::string& out, int v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// Always writes 1 << sizeBits RGB triples, taking colours in order and filling the rest with
// black; colours beyond that count are dropped. For example, sizeBits 2 with three colours gives
// four entries, the last one black.
void PutTable(std::string& out, const std::vector<std::uint32_t>& colours, int sizeBits) {
  for (int i = 0; i < (1 << sizeBits); ++i) {
    const std::uint32_t rgb = i < static_cast<int>(colours.size()) ? colours[i] : 0;
    out += static_cast<char>((rgb >> 16) & 0xFF);
    out += static_cast<char>((rgb >> 8) & 0xFF);
    out += static_cast<char>(rgb & 0xFF);
  }
}

// Splits data into runs of at most blockSize bytes, each prefixed by its length, and closes with a
// zero byte. Empty data gives only the terminator. The length fits its single byte only for sizes
// up to 255.
std::string SubBlocks(const std::string& data, int blockSize) {
  std::string out;
  for (std::size_t i = 0; i < data.size(); i += blockSize) {
    const std::string part = data.substr(i, blockSize);
    out += static_cast<char>(part.size());
    out += part;
  }
  out += '\0';
  return out;
}

// Packs codes least significant bit first, as GIF's LZW data is stored. Each code goes above the
// bits already held, and whole bytes leave from the bottom of acc_.
class BitPacker {
 public:
  // After the loop fewer than 8 bits remain, so a 12-bit code needs at most 19 bits of acc_.
  void Put(int code, int bits) {
    acc_ |= static_cast<std::uint32_t>(code) << count_;
    count_ += bits;
    while (count_ >= 8) {
      out_ += static_cast<char>(acc_ & 0xFF);
      acc_ >>= 8;
      count_ -= 8;
    }
  }
  // Writes the partial last byte with its high bits zero and clears the accumulator; out_ is not
  // cleared.
  std::string Finish() {
    if (count_ > 0) out_ += static_cast<char>(acc_ & 0xFF);
    acc_ = 0;
    count_ = 0;
    return out_;
  }

 private:
  std::string out_;
  std::uint32_t acc_ = 0;
  int count_ = 0;
};

}  // namespace

std::string EncodeLzwRaster(const std::vector<std::uint8_t>& indexes, int minCodeSize,
                            bool leadingClear, bool clearWhenFull, bool endCode, int subBlockSize) {
  // The two codes after the literal indexes are reserved: clear, and clear + 1 for end. New
  // strings start at clear + 2. With minCodeSize 2, clear is 4, end is 5, the first new code is 6,
  // and width starts at 3.
  const int clear = 1 << minCodeSize;
  int width = minCodeSize + 1;
  int next = clear + 2;
  std::unordered_map<std::uint32_t, int> table;
  BitPacker bits;
  // After a code is written and its entry added, the reader's table is one entry behind,
  // so the width grows once the writer's next free code passes 1 << width.
  auto grow = [&] {
    // With minCodeSize 2, adding codes 6 and 7 leaves width 3. Adding 8 makes next 9, which passes
    // 8, so width becomes 4. Width is capped at 12.
    if (next > (1 << width) && width < 12) ++width;
  };
  if (leadingClear) bits.Put(clear, width);
  if (!indexes.empty()) {
    int prefix = indexes[0];
    if (prefix >= clear) throw std::invalid_argument("index too large for the code size");
    for (std::size_t i = 1; i < indexes.size(); ++i) {
      const int b = indexes[i];
      if (b >= clear) throw std::invalid_argument("index too large for the code size");
      // A string is keyed by its code and the next index, as prefix << 8 | b; codes below 4096 and
      // bytes below 256 fit in 32 bits.
      const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | b;
      auto found = table.find(key);
      // The current string plus b is already known, so the writer extends it and emits nothing
      // yet.
      if (found != table.end()) {
        prefix = found->second;
        continue;
      }
      // Emits the longest known string, then records that string plus b as a new code while the
      // table has room.
      bits.Put(prefix, width);
      // 4096 is the 12-bit code limit. Once it is reached, a clear code restarts the table and
      // width. With clearWhenFull false, codes keep being written at 12 bits with no new entries.
      if (next < 4096) {
        table[key] = next++;
        grow();
      } else if (clearWhenFull) {
        bits.Put(clear, width);
        table.clear();
        next = clear + 2;
        width = minCodeSize + 1;
      }
      // The next string starts with the index that did not extend the last one.
      prefix = b;
    }
    bits.Put(prefix, width);
    // The reader adds an entry for this last code too, which can widen the end code.
    if (next < 4096) {
      ++next;
      grow();
    }
  }
  if (endCode) bits.Put(clear + 1, width);
  // The raster begins with the minimum code size byte, followed by the packed codes in sub-blocks.
  std::string out(1, static_cast<char>(minCodeSize));
  out += SubBlocks(bits.Finish(), subBlockSize);
  return out;
}

std::string EncodeGif(const GifFixture& f) {
  std::string out = f.signature;
  PutLe16(out, f.width);
  PutLe16(out, f.height);
  // Bit 7 flags the global table and the low three bits hold size bits minus 1; the other bits
  // stay zero. A global table with 8 size bits gives 0x87.
  out += static_cast<char>((f.globalTable ? 0x80 : 0) | (f.screenSizeBits - 1));
  out += '\0';  // background colour
  out += '\0';  // aspect ratio
  if (f.globalTable) PutTable(out, f.globalColours, f.screenSizeBits);
  out += f.beforeImage;
  // The image descriptor is placed at 0,0 with the same width and height as the screen.
  out += ',';
  PutLe16(out, 0);
  PutLe16(out, 0);
  PutLe16(out, f.width);
  PutLe16(out, f.height);
  // Bit 7 flags a local table, whose size bits minus 1 go in the low bits; bit 6 marks
  // interlacing.
  out += static_cast<char>((f.localTable ? 0x80 | (f.localSizeBits - 1) : 0) |
                           (f.interlaced ? 0x40 : 0));
  if (f.localTable) PutTable(out, f.localColours, f.localSizeBits);

  std::vector<std::uint8_t> ordered;
  ordered.reserve(f.pixels.size());
  // Appends row y of the picture-order pixels; pixels must hold width * height entries.
  auto addRow = [&](int y) {
    ordered.insert(ordered.end(), f.pixels.begin() + static_cast<std::ptrdiff_t>(y) * f.width,
                   f.pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * f.width);
  };
  if (f.interlaced) {
    // The four interlace passes store every eighth row from 0, every eighth from 4, every fourth
    // from 2, then the odd rows. A height of 5 is written as rows 0, 4, 2, 1, 3.
    const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = start[pass]; y < f.height; y += step[pass]) addRow(y);
    }
  } else {
    for (int y = 0; y < f.height; ++y) addRow(y);
  }
  const int sizeBits = f.localTable ? f.localSizeBits : f.screenSizeBits;
  // Unless given, the code size equals the table's size bits but is never below 2, so 1-bit images
  // are coded with size 2.
  const int minCode = f.minCodeSize > 0 ? f.minCodeSize : (sizeBits < 2 ? 2 : sizeBits);
  out +=
      EncodeLzwRaster(ordered, minCode, f.leadingClear, f.clearWhenFull, f.endCode, f.subBlockSize);
  out += f.afterImage;
  return out;
}

// Sets only the transparency flag, and only when an index is given. A negative index writes a zero
// flag and index 0. The two delay bytes are little-endian.
std::string GraphicControlExtension(int transparentIndex) {
  std::string out = "\x21\xF9\x04";
  out += static_cast<char>(transparentIndex >= 0 ? 0x01 : 0x00);
  out += std::string("\x0A\x00", 2);  // delay
  out += static_cast<char>(transparentIndex >= 0 ? transparentIndex : 0);
  out += '\0';
  return out;
}

std::string CommentExtension(const std::string& text) {
  return std::string("\x21\xFE") + SubBlocks(text, 255);
}

// The identifier must be exactly 11 bytes to match the block size written ahead of it.
std::string ApplicationExtension(const std::string& identifier11, const std::string& data) {
  if (identifier11.size() != 11) throw std::invalid_argument("identifier must be 11 bytes");
  return std::string("\x21\xFF\x0B") + identifier11 + SubBlocks(data, 255);
}

// Twelve bytes set to 1 fill the fixed 12-byte header block that precedes the text sub-blocks.
std::string PlainTextExtension(const std::string& text) {
  std::string out("\x21\x01\x0C", 3);
  out += std::string(12, '\x01');  // grid position, size, cell size, colours
  out += SubBlocks(text, 255);
  return out;
}

std::string UnknownExtension(std::uint8_t label, const std::string& data) {
  std::string out("\x21");
  out += static_cast<char>(label);
  out += SubBlocks(data, 255);
  return out;
}

// A xorshift generator, started from a hash of the seed, gives each pixel a value modulo colours.
// Every index is below colours, which must be positive, and the same seed repeats the same pixels.
std::vector<std::uint8_t> NoisePixels(int width, int height, int colours, std::uint32_t seed) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height);
  std::uint32_t s = seed * 2654435761u + 1;
  for (auto& p : out) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    p = static_cast<std::uint8_t>(s % colours);
  }
  return out;
}

// Each index covers three columns and shifts by one per row. With 16 colours, row 0 starts
// 0,0,0,1,1,1 and row 1 starts 1,1,1,2.
std::vector<std::uint8_t> StripePixels(int width, int height, int colours) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      out[static_cast<std::size_t>(y) * width + x] = (x / 3 + y) % colours;
  }
  return out;
}

}  // namespace qmqtest
