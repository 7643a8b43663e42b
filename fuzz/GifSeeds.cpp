// Writes the test GIF encoder's valid fixtures into a folder, as seeds for the GIF harness:
// gif_seeds OUT_DIR [MAX_BYTES]. Fixtures larger than MAX_BYTES (default 65536) are left out,
// since the largest seed sets the longest input the fuzzer tries.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/GifFixtures.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: gif_seeds OUT_DIR [MAX_BYTES]\n", stderr);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::size_t maxBytes = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 65536;
  std::filesystem::create_directories(out);
  int index = 0;
  for (const qmqtest::NamedGif& gif : qmqtest::ValidGifs()) {
    ++index;
    if (gif.bytes.size() > maxBytes) continue;
    const std::string path = (out / ("fixture-" + std::to_string(index) + ".gif")).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(gif.bytes.data(), 1, gif.bytes.size(), f) != gif.bytes.size() ||
        std::fclose(f) != 0) {
      std::fprintf(stderr, "gif_seeds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
