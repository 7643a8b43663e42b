#pragma once
// The program's own GIF decoder. It turns the first image of a GIF87a/GIF89a file into a
// bottom-up device-independent bitmap in one memory block: a 40-byte header, a colour
// table of 4 * (1 << bits per pixel) bytes (blue, green, red, 0) and the pixel rows with
// 1, 4 or 8 bits per pixel, each row padded to a multiple of 4 bytes, the last picture row
// first. The picture window turns that block into something it can draw.
//
// Whatever the bytes, the decoder stays inside its buffers: damaged or hostile files give
// no picture (or, when the compressed data merely stops early, the rows decoded so far).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace qmq {

// The file is read in chunks of at most this many bytes.
inline constexpr std::size_t kGifChunkBytes = 32768;
// Pictures whose bitmap (header, colour table and rows) would be larger are refused.
inline constexpr std::uint64_t kMaxPictureBytes = 256ull * 1024 * 1024;
inline constexpr std::size_t kDibHeaderBytes = 40;

// Where the decoder reads from: an open file or bytes in memory.
class GifSource {
 public:
  virtual ~GifSource() = default;
  // Reads up to n bytes into dst and returns how many were read; fewer than n only at the
  // end of the data.
  virtual std::size_t Read(std::uint8_t* dst, std::size_t n) = 0;
  // Bytes from the current position to the end of the data.
  virtual std::uint64_t Remaining() = 0;
};

// Reads an open stdio file from its current position. The caller keeps the file open.
class GifFileSource final : public GifSource {
 public:
  explicit GifFileSource(std::FILE* file) : file_(file) {}
  std::size_t Read(std::uint8_t* dst, std::size_t n) override;
  std::uint64_t Remaining() override;

 private:
  std::FILE* file_;
};

// Reads a byte range in memory; the bytes must outlive the source.
class GifMemorySource final : public GifSource {
 public:
  GifMemorySource(const void* data, std::size_t size)
      : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}
  explicit GifMemorySource(const std::string& bytes)
      : GifMemorySource(bytes.data(), bytes.size()) {}
  std::size_t Read(std::uint8_t* dst, std::size_t n) override;
  std::uint64_t Remaining() override { return size_ - pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// What DecodeGif hands to DecodeLzwRaster.
struct GifDecodeState {
  std::vector<std::uint8_t> buffer;  // the input buffer: one chunk of the file
  std::size_t readPos = 0;           // read pointer into buffer
  std::size_t dataEnd = 0;           // end of the valid data in buffer
  std::uint32_t remaining = 0;       // bytes of the file not yet read into the buffer
  std::uint16_t chunkSize = 0;       // size of the current chunk
  std::uint16_t width = 0;           // image width and height from the image descriptor
  std::uint16_t height = 0;
  bool endOfFile = false;  // set when the last chunk has been read
  int bitsPerPixel = 0;    // of the output: 1, 4 or 8
  bool interlaced = false;
};

// The decoded picture: the device-independent bitmap and its measures.
struct GifBitmap {
  std::vector<std::uint8_t> dib;  // header, colour table, bottom-up pixel rows
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;     // 1, 4 or 8
  int colours = 0;          // entries of the colour table: 1 << bitsPerPixel
  std::size_t rowSize = 0;  // bytes per pixel row, a multiple of 4

  std::size_t PixelOffset() const {
    return kDibHeaderBytes + 4 * static_cast<std::size_t>(colours);
  }
  const std::uint8_t* ColourTable() const { return dib.data() + kDibHeaderBytes; }
  const std::uint8_t* Pixels() const { return dib.data() + PixelOffset(); }
  // Colour index of the pixel in column x of picture row y (row 0 is the top row).
  int PixelIndex(int x, int y) const;
  // Colour table entry as 0xRRGGBB.
  std::uint32_t ColourRgb(int index) const;
};

// How DecodeLzwRaster ended.
enum class LzwOutcome {
  kComplete,   // the end code was reached, or every row was written
  kDataEnded,  // the data stopped before the end code; the rows completed so far are kept
  kInvalid,    // a minimum code size outside 1..11 or an impossible code: no picture
};

// Bytes per pixel row: width * bits per pixel rounded up to a multiple of 32 bits.
std::size_t DibRowSize(std::uint32_t width, int bitsPerPixel);
// Size of the whole bitmap block: header, colour table and rows.
std::uint64_t DibBytes(std::uint32_t width, std::uint32_t height, int bitsPerPixel);

// Decodes the first image of the GIF at the source's current position; nothing for a wrong
// signature, a damaged or truncated header, an empty or oversized image, or bad LZW data.
std::optional<GifBitmap> DecodeGif(GifSource& file);

// Decodes the LZW raster that follows the image descriptor (and local colour table) into
// pixels, the row area of the bitmap (state.height rows of rowSize bytes, bottom-up). The
// state's input buffer must hold the first chunk already.
LzwOutcome DecodeLzwRaster(GifSource& file, std::uint8_t* pixels, GifDecodeState& state,
                           std::size_t rowSize);

// Reads the next chunk of the file into the state's input buffer: the chunk size stays while
// more than one chunk remains, otherwise it shrinks to what is left and the end-of-file flag
// is set.
void FillInputChunk(GifSource& file, GifDecodeState& state);

// The picture window shows only files whose name ends in "gif", in lower case.
bool IsPictureFileName(const std::string& path);

// The name rule, then opening the file and decoding it; nothing on any failure.
std::optional<GifBitmap> DecodePictureFile(const std::string& path);

}  // namespace qmq
