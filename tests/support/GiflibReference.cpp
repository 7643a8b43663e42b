/*
 * Decodes a GIF held in a string with giflib so tests can compare another decoder's output with
 * it. GiflibDecode gives giflib a MemoryReader through UserData, and ReadFromMemory serves reads
 * from the string at the reader's position, moving that position forward. After DGifSlurp, only
 * the first saved image is kept: its pixel indexes, and the local colour map or else the global
 * one. Once DGifOpen succeeds, the file is closed on every path. Without QMQ_HAVE_GIFLIB the
 * function always returns nothing.
 */
#include "support/GiflibReference.h"

#include <algorithm>
#include <cstring>

#ifdef QMQ_HAVE_GIFLIB
#include <gif_lib.h>
#endif

namespace qmqtest {

#ifdef QMQ_HAVE_GIFLIB
namespace {

struct MemoryReader {
  const std::string* bytes;
  std::size_t pos;
};

// Near the end of the data the read comes back short: with 10 bytes, pos 8 and n 4, count is 2.
// Clamping count this way keeps pos from ever passing the string's size.
int ReadFromMemory(GifFileType* gif, GifByteType* dst, int n) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const std::size_t count = std::min<std::size_t>(n, reader->bytes->size() - reader->pos);
  std::memcpy(dst, reader->bytes->data() + reader->pos, count);
  reader->pos += count;
  return static_cast<int>(count);
}

}  // namespace

std::optional<GiflibImage> GiflibDecode(const std::string& bytes) {
  MemoryReader reader{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
  if (gif == nullptr) return {};
  std::optional<GiflibImage> result;
  // A failed slurp or a file with no images leaves result empty, and the file is still closed
  // below.
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& image = gif->SavedImages[0];
    GiflibImage out;
    out.width = image.ImageDesc.Width;
    out.height = image.ImageDesc.Height;
    // DGifSlurp stores one byte per pixel, so width * height bytes cover the whole raster.
    out.indexes.assign(image.RasterBits,
                       image.RasterBits + static_cast<std::size_t>(out.width) * out.height);
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    if (map != nullptr) {
      for (int i = 0; i < map->ColorCount; ++i) {
        const GifColorType& c = map->Colors[i];
        // Red 0x12, Green 0x34 and Blue 0x56 pack to 0x123456.
        out.colours.push_back(std::uint32_t{c.Red} << 16 | std::uint32_t{c.Green} << 8 | c.Blue);
      }
    }
    result = std::move(out);
  }
  DGifCloseFile(gif, &error);
  return result;
}
#else
std::optional<GiflibImage> GiflibDecode(const std::string&) { return {}; }
#endif

}  // namespace qmqtest
