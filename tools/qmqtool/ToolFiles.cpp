/*
 * Helpers turn command-line paths into absolute, normalized forms, read whole files, print error
 * or usage lines with exit codes 1 or 2, and parse container format versions. File names are
 * matched in their folder through qmq::FileLookup.
 */
#include "ToolFiles.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "data/ContainerFormat.h"
#include "data/FileLookup.h"

namespace qmqtool {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code ec;
  // A missing path or a directory yields nothing; the error_code keeps the check from throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // Only a read error fails here, so an empty file gives an empty string.
  if (in.bad()) return std::nullopt;
  return out.str();
}

std::string CommandLineBase(const char* arg) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(arg, ec);
  // If the path cannot be made absolute, the argument is used as typed.
  if (ec) return arg;
  return absolute.lexically_normal().string();
}

std::string ParentFolder(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

std::string CommandLineFile(const char* arg) {
  const std::string path = CommandLineBase(arg);
  return qmq::FileLookup(ParentFolder(path)).ResolvePath(path);
}

std::string CommandLineFolder(const char* arg) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(arg, ec);
  if (ec) return arg;
  folder = folder.lexically_normal();
  // "/a/b/" normalizes with an empty filename, so its parent "/a/b" is taken; a bare root stays as
  // it is.
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  return folder.string();
}

int Fail(const char* command, const std::string& text) {
  std::fprintf(stderr, "qmqtool %s: %s\n", command, text.c_str());
  return 1;
}

int UsageError(const char* usage) {
  std::fprintf(stderr, "usage: qmqtool %s\n", usage);
  return 2;
}

std::optional<int> ParseFormat(const std::string& text) {
  // Exactly five digits, so "20041" builds 20041 digit by digit; signs, spaces and other lengths
  // are rejected.
  if (text.size() != 5) return std::nullopt;
  int version = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    version = version * 10 + (c - '0');
  }
  if (!qmq::IsKnownContainerVersion(version)) return std::nullopt;
  return version;
}

}  // namespace qmqtool
