#pragma once
// File helpers shared by the qmqtool sub-commands.
#include <filesystem>
#include <optional>
#include <string>

namespace qmqtool {

// The whole file as bytes; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// A container base path given on the command line, made absolute and with "." and ".."
// resolved: the reader refuses ".." in a base path (page references are untrusted data),
// while a path typed by the user may go up as the shell allows.
std::string CommandLineBase(const char* arg);
// The folder part of a path given on the command line (absolute, as CommandLineBase gives it):
// names below it are found as the reader finds a manual's files (qmq::FileLookup).
std::string ParentFolder(const std::string& path);
// A file given on the command line, made absolute, and found in its folder as the reader
// finds a manual's files (any letter case, UTF-8 or GB name); the path as given when none.
std::string CommandLineFile(const char* arg);
// A manual folder given on the command line, made absolute, with "." and ".." resolved and
// without a trailing separator, as the reader takes its --manual folder.
std::string CommandLineFolder(const char* arg);
// Prints "qmqtool NAME: TEXT" on stderr and returns 1.
int Fail(const char* command, const std::string& text);
// Prints "usage: qmqtool USAGE" on stderr and returns 2 (wrong arguments).
int UsageError(const char* usage);
// Parses a container format version given on the command line (20031, 20041 or 20050).
std::optional<int> ParseFormat(const std::string& text);

}  // namespace qmqtool
