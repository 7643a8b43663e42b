// qmqtool gif FILE OUT.bmp: decodes the first image of a GIF with the reader's own decoder
// and writes the bitmap it built as a BMP file (a 14-byte file header, then the decoder's
// 40-byte header, colour table and bottom-up rows, unchanged).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "Commands.h"
#include "picture/GifDecoder.h"

namespace {

void PutLe32(unsigned char* p, std::uint64_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace

int CmdGif(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: qmqtool gif FILE OUT.bmp\n", stderr);
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) {
    std::fprintf(stderr, "qmqtool gif: cannot open %s\n", argv[1]);
    return 1;
  }
  qmq::GifFileSource source(in);
  const std::optional<qmq::GifBitmap> bitmap = qmq::DecodeGif(source);
  std::fclose(in);
  if (!bitmap) {
    std::fprintf(stderr, "qmqtool gif: %s holds no picture that can be decoded\n", argv[1]);
    return 1;
  }

  unsigned char header[14] = {'B', 'M'};
  PutLe32(header + 2, 14 + bitmap->dib.size());
  PutLe32(header + 10, 14 + bitmap->PixelOffset());  // the reserved words stay zero
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "qmqtool gif: cannot write %s\n", argv[2]);
    return 1;
  }
  bool ok = std::fwrite(header, 1, sizeof header, out) == sizeof header &&
            std::fwrite(bitmap->dib.data(), 1, bitmap->dib.size(), out) == bitmap->dib.size();
  ok = (std::fclose(out) == 0) && ok;
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(argv[2], ignored);
    std::fprintf(stderr, "qmqtool gif: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
