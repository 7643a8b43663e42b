#pragma once
// The reader's command line: nothing, or any of "--manual DIR" (read the manual in DIR
// instead of the one beside the executable) and "--screenshot FILE" (save a picture of the
// main window once the first page has loaded, then close it normally).
#include <optional>
#include <string>
#include <vector>

namespace qmq {

struct CommandLine {
  std::optional<std::string> manualFolder;
  std::optional<std::string> screenshotFile;
  std::string error;  // not empty when the arguments were not understood
};

// args: the arguments after the program name, as bytes.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// One line per accepted option, for the error output.
const char* CommandLineUsage();

}  // namespace qmq
