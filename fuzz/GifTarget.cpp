// The GIF target: a picture file as the picture window opens it.
#include <optional>
#include <string>

#include "FuzzFiles.h"
#include "FuzzTargets.h"
#include "picture/GifDecoder.h"

namespace qmqfuzz {

void FuzzGif(const std::uint8_t* data, std::size_t size) {
  ScratchFolder folder;
  const std::string path = folder / "picture.gif";
  WriteFile(path, Bytes(data, size));
  // A file the decoder rejects returns quietly; only a decoded bitmap has to pass the checks
  // below.
  const std::optional<qmq::GifBitmap> bitmap = qmq::DecodePictureFile(path);
  if (!bitmap) return;
  const int bits = bitmap->bitsPerPixel;
  CheckInvariant(bits == 1 || bits == 4 || bits == 8, "a depth other than 1, 4 or 8 bits");
  CheckInvariant(bitmap->width > 0 && bitmap->height > 0, "an empty picture");
  // The colour table must hold exactly 1 << bits entries: 2, 16 or 256 for the allowed depths.
  CheckInvariant(bitmap->colours == 1 << bits, "a colour table of the wrong size");
  CheckInvariant(bitmap->rowSize == qmq::DibRowSize(bitmap->width, bits),
                 "a row size that is not the bitmap's");
  // The expected block size is checked against both the bytes actually held and the
  // kMaxPictureBytes cap, so an oversized picture fails here.
  const std::uint64_t bytes = qmq::DibBytes(bitmap->width, bitmap->height, bits);
  CheckInvariant(bitmap->dib.size() == bytes && bytes <= qmq::kMaxPictureBytes,
                 "a bitmap block of the wrong size");
  // Every corner is a colour of the table.
  for (int y : {0, bitmap->height - 1}) {
    for (int x : {0, bitmap->width - 1}) {
      const int index = bitmap->PixelIndex(x, y);
      CheckInvariant(index >= 0 && index < bitmap->colours, "a pixel outside the colour table");
      // The result is discarded; the call runs the colour lookup on each corner's index.
      bitmap->ColourRgb(index);
    }
  }
}

}  // namespace qmqfuzz
