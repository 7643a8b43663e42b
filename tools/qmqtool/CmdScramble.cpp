// qmqtool scramble --mode K PLAIN_CATALOGUE OUT: writes the scrambled form (mode 1 to 4) of
// a plain catalogue.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "Commands.h"
#include "ToolFiles.h"
#include "data/FileWrite.h"
#include "data/ScrambledCatalogue.h"

int CmdScramble(int argc, char** argv) {
  // Any call other than exactly "--mode K PLAIN_CATALOGUE OUT" leaves mode empty, and the length
  // check then turns it into the usage message.
  const char* mode = argc == 5 && std::strcmp(argv[1], "--mode") == 0 ? argv[2] : "";
  // Only a single digit 1 to 4 passes, so "01" or "5" fail here and mode[0] - '0' is always 1 to
  // 4.
  if (std::strlen(mode) != 1 || mode[0] < '1' || mode[0] > '4') {
    std::fputs("usage: qmqtool scramble --mode K PLAIN_CATALOGUE OUT   (K: 1, 2, 3 or 4)\n",
               stderr);
    return 2;
  }
  const std::optional<std::string> text = qmqtool::ReadWholeFile(argv[3]);
  if (!text) {
    std::fprintf(stderr, "qmqtool: cannot read %s\n", argv[3]);
    return 1;
  }
  std::string error;
  std::optional<std::string> scrambled = qmq::ScrambleCatalogueText(*text, mode[0] - '0', &error);
  if (!scrambled) {
    std::fprintf(stderr, "qmqtool: %s: %s\n", argv[3], error.c_str());
    return 1;
  }
  // OUT is written only after scrambling succeeds, so a failed scramble leaves an existing OUT as
  // it was.
  if (!qmq::WriteFileReplacing(argv[4], *scrambled)) {
    std::fprintf(stderr, "qmqtool: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
