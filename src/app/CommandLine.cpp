/*
 * Parses the reader's options into a CommandLine and stops at the first problem. Each recognised
 * option may come only once and must be followed by a non-empty value; the error field carries the
 * message.
 */
#include "app/CommandLine.h"

namespace qmq {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<std::string>* target = nullptr;
    if (arg == "--manual") {
      target = &result.manualFolder;
    } else if (arg == "--screenshot") {
      target = &result.screenshotFile;
    } else {
      result.error = "unknown argument: " + arg;
      return result;
    }
    // A repeated option fails even when both values agree, e.g. "--manual a --manual a".
    if (target->has_value()) {
      result.error = arg + " given twice";
      return result;
    }
    // The value is not checked further: "--manual --screenshot x" stores "--screenshot" as the
    // folder.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      result.error = arg + " needs a value";
      return result;
    }
    *target = args[++i];
  }
  return result;
}

const char* CommandLineUsage() {
  return "usage: qmqManual [--manual DIR] [--screenshot FILE]\n"
         "  --manual DIR       read the manual in DIR instead of the one beside the program\n"
         "  --screenshot FILE  save a picture of the window once the first page is shown, then "
         "close it\n";
}

}  // namespace qmq
