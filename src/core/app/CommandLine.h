#pragma once
// The reader's command line: nothing, or any of "--manual DIR" (read the manual in DIR
// instead of the one beside the executable), one manual named by its folder or its catalogue
// file (what file managers and the desktop entry pass), and "--screenshot FILE" (save a
// picture of the main window once the first page has loaded, then close it normally).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GbPath.h"

namespace qmq {

struct CommandLine {
  std::optional<std::string> manualFolder;  // --manual DIR
  std::optional<std::string> manualPath;    // the one argument that is no option
  std::optional<std::string> screenshotFile;
  std::string error;  // not empty when the arguments were not understood
};

// args: the arguments after the program name, as bytes.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What a manual named on the command line opens.
struct NamedManual {
  std::string folder;
  // The catalogue named: "manual" for manual.dat, NAME for a project catalogue NAME_pj.dat;
  // nothing when a folder was named (its settings choose the catalogue).
  std::optional<std::string> catalogueBaseName;
  bool understood = false;  // false: the path names neither a folder nor a catalogue file
};

// path: an absolute path without a trailing separator; isFolder: whether it is an existing
// folder. A folder is the manual folder. A file "manual.dat" or "NAME_pj.dat" (letter case
// ignored; NAME 2 to 51 bytes, as a project name in the settings) is that manual folder's
// catalogue, read instead of the one its settings name. Anything else is not understood.
NamedManual ResolveNamedManual(std::string_view path, bool isFolder,
                               char separator = kPathSeparator);

// One line per accepted form, for the error output.
const char* CommandLineUsage();

}  // namespace qmq
