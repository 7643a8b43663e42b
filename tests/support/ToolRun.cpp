#include "support/ToolRun.h"

#include <cstdlib>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "support/TestPaths.h"

namespace qmqtest {

namespace {

#ifdef _WIN32
// One argument for cmd.exe and the program's own command-line parsing: in double quotes,
// with embedded quotes escaped.
std::string Quoted(const std::string& arg) {
  std::string q = "\"";
  for (char c : arg) q += c == '"' ? std::string("\\\"") : std::string(1, c);
  return q + "\"";
}
#else
std::string Quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
#endif

// The exit code of the command std::system ran, -1 when it did not end normally.
int ExitCode(int status) {
#ifdef _WIN32
  return status;
#else
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

}  // namespace

ToolRun RunQmqtool(const std::vector<std::string>& args) {
  TempDir dir;
  std::string command = Quoted(QmqtoolPath().string());
  // Appended piece by piece: g++ 12 at -O2 and above warns falsely (-Wrestrict) on
  // " " + Quoted(a).
  for (const std::string& a : args) {
    command += ' ';
    command += Quoted(a);
  }
  command += " >";
  command += Quoted(dir / "out");
  command += " 2>";
  command += Quoted(dir / "err");
#ifdef _WIN32
  // cmd.exe /c drops the first and the last quote of a line that starts with one.
  command = "\"" + command + "\"";
#endif
  ToolRun run;
  run.exitCode = ExitCode(std::system(command.c_str()));
  run.out = ReadFileBytes(dir / "out");
  run.err = ReadFileBytes(dir / "err");
  return run;
}

}  // namespace qmqtest
