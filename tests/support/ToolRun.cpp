#include "support/ToolRun.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/TestPaths.h"

namespace qmqtest {

namespace {

std::string Quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

ToolRun RunQmqtool(const std::vector<std::string>& args) {
  TempDir dir;
  std::string command = Quoted(QmqtoolPath().string());
  for (const std::string& a : args) command += " " + Quoted(a);
  command += " >" + Quoted(dir / "out") + " 2>" + Quoted(dir / "err");
  ToolRun run;
  int status = std::system(command.c_str());
  run.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFileBytes(dir / "out");
  run.err = ReadFileBytes(dir / "err");
  return run;
}

}  // namespace qmqtest
