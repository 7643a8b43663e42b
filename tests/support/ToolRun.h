#pragma once
// Runs the real qmqtool binary and captures what it prints.
#include <string>
#include <vector>

namespace qmqtest {

struct ToolRun {
  int exitCode = -1;
  std::string out;  // stdout, raw bytes
  std::string err;  // stderr, raw bytes
};

// qmqtool with the given arguments (passed unchanged, each quoted for the shell).
ToolRun RunQmqtool(const std::vector<std::string>& args);

}  // namespace qmqtest
