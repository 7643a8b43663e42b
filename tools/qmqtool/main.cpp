// qmqtool: the command-line companion of the reader (inspect, extract and build manuals).
// Each sub-command lives in its own Cmd*.cpp file and is listed in the table below.
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "Commands.h"

namespace {

struct Command {
  const char* name;
  const char* usage;
  int (*run)(int argc, char** argv);  // argv[0] is the sub-command's name
};

const Command kCommands[] = {
    {"help", "help", nullptr},
    {"records", "records CATALOGUE", CmdRecords},
    {"tree", "tree CATALOGUE", CmdTree},
    {"scramble", "scramble --mode K PLAIN_CATALOGUE OUT", CmdScramble},
    {"cat", "cat BASE ENTRY", CmdCat},
    {"ls", "ls BASE", CmdLs},
    {"unpack", "unpack BASE DIR", CmdUnpack},
    {"pack", "pack [--format 20031|20041|20050] OUT.qsc FILE...", CmdPack},
    {"build", "build SOURCE_DIR MANUAL_DIR [--scramble K] [--format 20031|20041|20050]", CmdBuild},
    {"gif", "gif FILE OUT.bmp", CmdGif},
    {"search", "search MANUAL_FOLDER TEXT [--full]", CmdSearch},
#ifdef QMQ_HAVE_EXPORT
    {"export", "export MANUAL_FOLDER OUT_DIR [--epub FILE] [--force]", CmdExport},
#endif
};

int Usage() {
  std::fputs("usage: qmqtool COMMAND ARGS...\n", stderr);
  for (const Command& c : kCommands) std::fprintf(stderr, "  qmqtool %s\n", c.usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Output is raw bytes (pages, listings): no "\r" before each "\n".
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  if (argc < 2) return Usage();
  for (const Command& c : kCommands) {
    if (std::strcmp(argv[1], c.name) == 0 && c.run != nullptr) return c.run(argc - 1, argv + 1);
  }
  return Usage();
}
