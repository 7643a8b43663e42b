#include "picture/GifDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>

// The rare paths of the raster loop stay out of line so that the common ones inline.
#if defined(__GNUC__)
#define QMQ_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define QMQ_NOINLINE __declspec(noinline)
#else
#define QMQ_NOINLINE
#endif

namespace qmq {

// ---- sources ---------------------------------------------------------------------------

std::size_t GifFileSource::Read(std::uint8_t* dst, std::size_t n) {
  if (file_ == nullptr || n == 0) return 0;
  return std::fread(dst, 1, n, file_);
}

std::uint64_t GifFileSource::Remaining() {
  if (file_ == nullptr) return 0;
  const long here = std::ftell(file_);
  if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(file_);
  if (std::fseek(file_, here, SEEK_SET) != 0 || end < here) return 0;
  return static_cast<std::uint64_t>(end - here);
}

std::size_t GifMemorySource::Read(std::uint8_t* dst, std::size_t n) {
  const std::size_t count = std::min(n, size_ - pos_);
  if (count > 0) std::memcpy(dst, data_ + pos_, count);
  pos_ += count;
  return count;
}

// ---- the bitmap ------------------------------------------------------------------------

int GifBitmap::PixelIndex(int x, int y) const {
  const std::uint8_t* row = Pixels() + static_cast<std::size_t>(height - 1 - y) * rowSize;
  switch (bitsPerPixel) {
    case 1:
      return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
      return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15;
    default:
      return row[x];
  }
}

std::uint32_t GifBitmap::ColourRgb(int index) const {
  const std::uint8_t* entry = ColourTable() + 4 * static_cast<std::size_t>(index);
  return (std::uint32_t{entry[2]} << 16) | (std::uint32_t{entry[1]} << 8) | entry[0];
}

std::size_t DibRowSize(std::uint32_t width, int bitsPerPixel) {
  return static_cast<std::size_t>((std::uint64_t{width} * bitsPerPixel + 31) / 32 * 4);
}

std::uint64_t DibBytes(std::uint32_t width, std::uint32_t height, int bitsPerPixel) {
  return kDibHeaderBytes + 4 * (std::uint64_t{1} << bitsPerPixel) +
         std::uint64_t{height} * DibRowSize(width, bitsPerPixel);
}

namespace {

// ---- reading the header ----------------------------------------------------------------

bool ReadExact(GifSource& file, std::uint8_t* dst, std::size_t n) { return file.Read(dst, n) == n; }

bool ReadByte(GifSource& file, std::uint8_t& byte) { return ReadExact(file, &byte, 1); }

bool SkipBytes(GifSource& file, std::size_t n) {
  std::uint8_t scratch[256];
  while (n > 0) {
    const std::size_t step = std::min(n, sizeof scratch);
    if (!ReadExact(file, scratch, step)) return false;
    n -= step;
  }
  return true;
}

// Data sub-blocks: a length byte, that many bytes, until a zero length.
bool SkipSubBlocks(GifSource& file) {
  for (;;) {
    std::uint8_t length = 0;
    if (!ReadByte(file, length)) return false;
    if (length == 0) return true;
    if (!SkipBytes(file, length)) return false;
  }
}

bool SkipExtension(GifSource& file) {
  std::uint8_t label = 0;
  if (!ReadByte(file, label)) return false;
  switch (label) {
    case 0xF9:  // graphic control: size byte, 4 data bytes, terminator
      return SkipBytes(file, 6);
    case 0xFF:  // application: size byte and 11 bytes, then sub-blocks
      return SkipBytes(file, 12) && SkipSubBlocks(file);
    case 0x01:  // plain text: size byte and 12 bytes, then sub-blocks
      return SkipBytes(file, 13) && SkipSubBlocks(file);
    default:  // comment and unknown labels
      return SkipSubBlocks(file);
  }
}

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void PutLe16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutLe32(std::uint8_t* p, std::uint32_t v) {
  PutLe16(p, v);
  PutLe16(p + 2, v >> 16);
}

bool IsSignature(const std::uint8_t* sig) {
  auto lower = [](std::uint8_t c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
  char text[7];
  for (int i = 0; i < 6; ++i) text[i] = static_cast<char>(lower(sig[i]));
  text[6] = 0;
  return std::strcmp(text, "gif87a") == 0 || std::strcmp(text, "gif89a") == 0;
}

// Red, green, blue of the table used for 16-colour pictures without a colour table.
constexpr std::uint8_t kDefaultColours[16][3] = {
    {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},  {128, 0, 0}, {128, 0, 128},
    {128, 128, 0}, {128, 128, 128}, {192, 192, 192}, {0, 0, 255},    {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};

// ---- the raster --------------------------------------------------------------------------

constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;
constexpr int kStackSize = 8192;
constexpr int kNoCode = -1;

// The concatenated data sub-blocks, read through the chunked input buffer.
class BlockReader {
 public:
  BlockReader(GifSource& file, GifDecodeState& state) : file_(file), state_(state) {}

  // The next byte of the chunked file (length bytes included); false at its end.
  bool RawByte(std::uint8_t& byte) {
    if (state_.readPos >= state_.dataEnd) {
      if (state_.endOfFile) return false;
      FillInputChunk(file_, state_);
      if (state_.readPos >= state_.dataEnd) return false;
    }
    byte = state_.buffer[state_.readPos++];
    return true;
  }

  // Makes bits hold at least need bits (need <= 12), taking data bytes least significant
  // first; false when the data ends first.
  bool Fill(std::uint32_t& bits, int& count, int need) {
    if (count >= need) return true;
    // Fast path: two bytes straight from the buffer when the block and the chunk have them.
    if (blockLeft_ >= 2 && state_.dataEnd - state_.readPos >= 2) {
      const std::uint8_t* p = state_.buffer.data() + state_.readPos;
      bits |= (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8) << count;
      count += 16;
      blockLeft_ -= 2;
      state_.readPos += 2;
      return true;
    }
    return FillSlowly(bits, count, need);
  }

 private:
  // The next data byte; false once a zero-length block or the end of the file is reached.
  bool DataByte(std::uint8_t& byte) {
    if (blockLeft_ == 0) {
      std::uint8_t length = 0;
      if (ended_ || !RawByte(length) || length == 0) {
        ended_ = true;
        return false;
      }
      blockLeft_ = length;
    }
    --blockLeft_;
    if (!RawByte(byte)) {
      ended_ = true;
      return false;
    }
    return true;
  }

  QMQ_NOINLINE bool FillSlowly(std::uint32_t& bits, int& count, int need) {
    while (count < need) {
      std::uint8_t byte = 0;
      if (!DataByte(byte)) return false;
      bits |= std::uint32_t{byte} << count;
      count += 8;
    }
    return true;
  }

  GifSource& file_;
  GifDecodeState& state_;
  unsigned blockLeft_ = 0;
  bool ended_ = false;
};

// Packs pixels into the row buffer and copies each finished row to its place in the bitmap.
template <int Bpp>
class RowWriter {
 public:
  RowWriter(std::uint8_t* pixels, std::size_t rowSize, const GifDecodeState& state)
      : pixels_(pixels),
        row_(rowSize, 0),
        rowSize_(rowSize),
        width_(state.width),
        height_(state.height),
        interlaced_(state.interlaced) {}

  bool Done() const { return done_; }

  // At 8 bits per pixel a string that fits into the rest of the row is written in place:
  // Room() pixels are left, At() is where the next one goes, Advance(n) moves past n.
  std::uint32_t Room() const { return width_ - x_; }
  std::uint8_t* At() { return row_.data() + x_; }
  void Advance(std::uint32_t n) {
    x_ += n;
    if (x_ == width_) FinishRow();
  }

  // Writes n pixels (colour indexes) in order; pixels after the last row are dropped.
  void Put(const std::uint8_t* p, std::uint32_t n) {
    while (n > 0 && !done_) {
      const std::uint32_t take = std::min(n, width_ - x_);
      std::uint8_t* row = row_.data();
      if constexpr (Bpp == 8) {
        std::memcpy(row + x_, p, take);
      } else {
        constexpr unsigned kMask = (1u << Bpp) - 1;
        constexpr std::uint32_t kPerByte = 8 / Bpp;
        std::uint32_t x = x_;
        unsigned pack = pack_;
        for (std::uint32_t i = 0; i < take; ++i, ++x) {
          pack = (pack << Bpp) | (p[i] & kMask);
          if (x % kPerByte == kPerByte - 1) {
            row[x / kPerByte] = static_cast<std::uint8_t>(pack);
            pack = 0;
          }
        }
        pack_ = pack;
      }
      x_ += take;
      p += take;
      n -= take;
      if (x_ == width_) FinishRow();
    }
  }

 private:
  void FinishRow() {
    if constexpr (Bpp != 8) {
      constexpr std::uint32_t kPerByte = 8 / Bpp;
      const std::uint32_t used = width_ % kPerByte;
      if (used != 0) {
        // The rest of the last byte stays zero.
        row_[width_ / kPerByte] = static_cast<std::uint8_t>(pack_ << (Bpp * (kPerByte - used)));
      }
      pack_ = 0;
    }
    std::memcpy(pixels_ + static_cast<std::size_t>(height_ - 1 - y_) * rowSize_, row_.data(),
                rowSize_);
    x_ = 0;
    if (!interlaced_) {
      if (++y_ >= height_) done_ = true;
      return;
    }
    static constexpr std::uint32_t kStart[4] = {0, 4, 2, 1};
    static constexpr std::uint32_t kStep[4] = {8, 8, 4, 2};
    y_ += kStep[pass_];
    // A pass whose start row lies past the height (pictures of 1 to 3 rows) is skipped.
    while (y_ >= height_) {
      if (++pass_ == 4) {
        done_ = true;
        return;
      }
      y_ = kStart[pass_];
    }
  }

  std::uint8_t* pixels_;
  std::vector<std::uint8_t> row_;
  std::size_t rowSize_;
  std::uint32_t width_;
  std::uint32_t height_;
  bool interlaced_;
  std::uint32_t x_ = 0;
  std::uint32_t y_ = 0;
  int pass_ = 0;
  unsigned pack_ = 0;
  bool done_ = false;
};

template <int Bpp>
LzwOutcome DecodeCodes(BlockReader& in, int minCodeSize, std::uint8_t* pixels,
                       const GifDecodeState& state, std::size_t rowSize) {
  // prefix: the code of the string without its last byte; suffix: that last byte;
  // length: the string's length in bytes (at most the table size).
  std::vector<std::uint16_t> prefix(kTableSize, 0);
  std::vector<std::uint8_t> suffix(kTableSize, 0);
  std::vector<std::uint16_t> length(kTableSize, 0);
  std::vector<std::uint8_t> stack(kStackSize, 0);
  RowWriter<Bpp> out(pixels, rowSize, state);

  const int clear = 1 << minCodeSize;
  const int endCode = clear + 1;
  constexpr std::uint16_t kNoPrefix = 0xFFFF;
  for (int i = 0; i < clear; ++i) {
    prefix[i] = kNoPrefix;
    suffix[i] = static_cast<std::uint8_t>(i);
    length[i] = 1;
  }

  int codeBits = minCodeSize + 1;
  int nextFree = clear + 2;
  int old = kNoCode;
  std::uint8_t first = 0;
  std::uint32_t bits = 0;
  int bitCount = 0;
  std::uint8_t* const stackEnd = stack.data() + kStackSize;

  for (;;) {
    if (!in.Fill(bits, bitCount, codeBits)) return LzwOutcome::kDataEnded;
    const int code = static_cast<int>(bits & ((1u << codeBits) - 1));
    bits >>= codeBits;
    bitCount -= codeBits;

    if (code == clear) {
      codeBits = minCodeSize + 1;
      nextFree = clear + 2;
      old = kNoCode;
      continue;
    }
    if (code == endCode) return LzwOutcome::kComplete;

    if (old == kNoCode) {
      // The first code after a clear must be a root code.
      if (code > clear) return LzwOutcome::kInvalid;
      first = suffix[code];
      old = code;
      if (nextFree >= (1 << codeBits) && codeBits < kMaxCodeBits) ++codeBits;
      out.Put(&first, 1);
      if (out.Done()) return LzwOutcome::kComplete;
      continue;
    }

    // c: the code whose string is unwound; for the code being defined right now, that is
    // the previous string followed by a tail, its own first byte.
    int c = code;
    bool withTail = false;
    if (c >= nextFree) {
      if (c > nextFree || c >= kTableSize) return LzwOutcome::kInvalid;
      c = old;
      withTail = true;
    }
    const std::uint32_t total = length[c] + (withTail ? 1u : 0u);
    const std::uint8_t tail = first;

    if (Bpp == 8 && total <= out.Room()) {
      // Written backwards straight into the row.
      std::uint8_t* p = out.At() + total - 1;
      if (withTail) *p-- = tail;
      while (c >= clear) {
        *p-- = suffix[c];
        c = prefix[c];
      }
      first = suffix[c];
      *p = first;
      out.Advance(total);
    } else {
      // Unwound through the pixel stack. Each entry's prefix is a smaller code, so a string
      // is never longer than the table; the bound only guards the stack should that fail.
      if (total > static_cast<std::uint32_t>(kStackSize)) return LzwOutcome::kInvalid;
      std::uint8_t* sp = stackEnd;
      if (withTail) *--sp = tail;
      while (c >= clear) {
        *--sp = suffix[c];
        c = prefix[c];
      }
      first = suffix[c];
      *--sp = first;
      out.Put(sp, total);
    }

    if (nextFree < kTableSize) {
      prefix[nextFree] = static_cast<std::uint16_t>(old);
      suffix[nextFree] = first;
      length[nextFree] = static_cast<std::uint16_t>(length[old] + 1);
      ++nextFree;
    }
    old = code;
    if (nextFree >= (1 << codeBits) && codeBits < kMaxCodeBits) ++codeBits;
    if (out.Done()) return LzwOutcome::kComplete;
  }
}

}  // namespace

// ---- public operations ---------------------------------------------------------------------

void FillInputChunk(GifSource& file, GifDecodeState& state) {
  if (state.remaining > state.chunkSize) {
    state.remaining -= state.chunkSize;
  } else {
    state.chunkSize = static_cast<std::uint16_t>(state.remaining);
    state.remaining = 0;
    state.endOfFile = true;
  }
  const std::size_t want = std::min<std::size_t>(state.chunkSize, state.buffer.size());
  const std::size_t got = want > 0 ? file.Read(state.buffer.data(), want) : 0;
  state.readPos = 0;
  state.dataEnd = got;
  // A file that is shorter than it claimed (or shrank) ends here.
  if (got < want || got == 0) state.endOfFile = true;
}

LzwOutcome DecodeLzwRaster(GifSource& file, std::uint8_t* pixels, GifDecodeState& state,
                           std::size_t rowSize) {
  if (state.width == 0 || state.height == 0 || pixels == nullptr ||
      rowSize < DibRowSize(state.width, state.bitsPerPixel)) {
    return LzwOutcome::kInvalid;
  }
  BlockReader in(file, state);
  std::uint8_t minCodeSize = 0;
  if (!in.RawByte(minCodeSize) || minCodeSize < 1 || minCodeSize > 11) return LzwOutcome::kInvalid;
  switch (state.bitsPerPixel) {
    case 1:
      return DecodeCodes<1>(in, minCodeSize, pixels, state, rowSize);
    case 4:
      return DecodeCodes<4>(in, minCodeSize, pixels, state, rowSize);
    case 8:
      return DecodeCodes<8>(in, minCodeSize, pixels, state, rowSize);
    default:
      return LzwOutcome::kInvalid;
  }
}

std::optional<GifBitmap> DecodeGif(GifSource& file) {
  std::uint8_t signature[6];
  if (!ReadExact(file, signature, sizeof signature) || !IsSignature(signature)) return {};

  std::uint8_t screen[7];
  if (!ReadExact(file, screen, sizeof screen)) return {};
  // The size bits count even when the file has no global table.
  int sizeBits = (screen[4] & 7) + 1;
  std::array<std::uint8_t, 768> colourBuffer{};
  bool hasTable = false;
  if (screen[4] & 0x80) {
    if (!ReadExact(file, colourBuffer.data(), 3u << sizeBits)) return {};
    hasTable = true;
  }

  for (;;) {
    std::uint8_t block = 0;
    if (!ReadByte(file, block)) return {};  // no image in the file
    if (block == 0x2C) break;
    if (block == 0x21 && !SkipExtension(file)) return {};
    // Any other byte, the trailer included, is passed over.
  }

  std::uint8_t descriptor[9];
  if (!ReadExact(file, descriptor, sizeof descriptor)) return {};
  GifDecodeState state;
  state.width = Le16(descriptor + 4);
  state.height = Le16(descriptor + 6);
  const std::uint8_t packed = descriptor[8];
  state.interlaced = (packed & 0x40) != 0;
  if (packed & 0x80) {
    colourBuffer.fill(0);
    sizeBits = (packed & 7) + 1;
    if (!ReadExact(file, colourBuffer.data(), 3u << sizeBits)) return {};
    hasTable = true;
  }
  if (state.width == 0 || state.height == 0) return {};

  state.bitsPerPixel = sizeBits == 1 ? 1 : sizeBits <= 4 ? 4 : 8;
  const int colours = 1 << state.bitsPerPixel;
  const std::size_t rowSize = DibRowSize(state.width, state.bitsPerPixel);
  const std::uint64_t total = DibBytes(state.width, state.height, state.bitsPerPixel);
  if (total > kMaxPictureBytes) return {};

  GifBitmap bitmap;
  try {
    bitmap.dib.assign(static_cast<std::size_t>(total), 0);
  } catch (const std::bad_alloc&) {
    return {};
  }
  bitmap.width = state.width;
  bitmap.height = state.height;
  bitmap.bitsPerPixel = state.bitsPerPixel;
  bitmap.colours = colours;
  bitmap.rowSize = rowSize;

  std::uint8_t* header = bitmap.dib.data();
  PutLe32(header + 0, kDibHeaderBytes);
  PutLe32(header + 4, state.width);
  PutLe32(header + 8, state.height);  // positive: the rows are stored bottom-up
  PutLe16(header + 12, 1);
  PutLe16(header + 14, static_cast<std::uint32_t>(state.bitsPerPixel));
  PutLe32(header + 16, 0);  // no compression
  PutLe32(header + 20, static_cast<std::uint32_t>(state.height * rowSize));
  PutLe32(header + 32, static_cast<std::uint32_t>(colours));

  std::uint8_t* table = header + kDibHeaderBytes;
  for (int i = 0; i < colours; ++i) {
    std::uint8_t rgb[3];
    if (hasTable) {
      std::memcpy(rgb, colourBuffer.data() + 3 * i, 3);  // beyond the file's table: black
    } else if (colours == 2) {
      std::memset(rgb, i == 0 ? 0 : 255, 3);
    } else if (colours == 16) {
      std::memcpy(rgb, kDefaultColours[i], 3);
    } else {
      std::memset(rgb, i, 3);
    }
    table[4 * i + 0] = rgb[2];
    table[4 * i + 1] = rgb[1];
    table[4 * i + 2] = rgb[0];
    table[4 * i + 3] = 0;
  }

  const std::uint64_t left = file.Remaining();
  state.remaining = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(left, std::numeric_limits<std::uint32_t>::max()));
  state.chunkSize = static_cast<std::uint16_t>(std::min<std::uint64_t>(left, kGifChunkBytes));
  state.buffer.assign(state.chunkSize, 0);
  FillInputChunk(file, state);
  const LzwOutcome outcome =
      DecodeLzwRaster(file, bitmap.dib.data() + bitmap.PixelOffset(), state, rowSize);
  if (outcome == LzwOutcome::kInvalid) return {};
  return bitmap;
}

bool IsPictureFileName(const std::string& path) {
  return path.size() >= 3 && path.compare(path.size() - 3, 3, "gif") == 0;
}

std::optional<GifBitmap> DecodePictureFile(const std::string& path) {
  if (!IsPictureFileName(path)) return {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  GifFileSource source(file);
  std::optional<GifBitmap> bitmap = DecodeGif(source);
  std::fclose(file);
  return bitmap;
}

}  // namespace qmq
