// qmqtool scramble --mode K PLAIN_CATALOGUE OUT: writes the scrambled form (mode 1 to 4) of
// a plain catalogue.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "Commands.h"
#include "data/FileWrite.h"
#include "data/ScrambledCatalogue.h"

namespace {

bool ReadWholeFile(const char* path, std::string& text) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

}  // namespace

int CmdScramble(int argc, char** argv) {
  const char* mode = argc == 5 && std::strcmp(argv[1], "--mode") == 0 ? argv[2] : "";
  if (std::strlen(mode) != 1 || mode[0] < '1' || mode[0] > '4') {
    std::fputs("usage: qmqtool scramble --mode K PLAIN_CATALOGUE OUT   (K: 1, 2, 3 or 4)\n",
               stderr);
    return 2;
  }
  std::string text;
  if (!ReadWholeFile(argv[3], text)) {
    std::fprintf(stderr, "qmqtool: cannot read %s\n", argv[3]);
    return 1;
  }
  std::string error;
  std::optional<std::string> scrambled = qmq::ScrambleCatalogueText(text, mode[0] - '0', &error);
  if (!scrambled) {
    std::fprintf(stderr, "qmqtool: %s: %s\n", argv[3], error.c_str());
    return 1;
  }
  if (!qmq::WriteFileReplacing(argv[4], *scrambled)) {
    std::fprintf(stderr, "qmqtool: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
