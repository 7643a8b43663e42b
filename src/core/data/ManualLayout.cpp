/*
 * Builds every path in the manual folder's layout by joining its parts with the separator the
 * caller passes in, and decides where the reader's own files are read from and written to.
 * ManualFilePath goes through FileLookup, so an existing file is found under the name it really
 * has. UserFolderName turns an absolute manual folder into one folder name: a readable tail of the
 * path plus a hash of the whole path. ReaderFileToRead picks the newer of the two copies, and
 * WriteReaderFile tries the manual folder first and falls back to the user folder.
 */
#include "data/ManualLayout.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "data/FileLookup.h"
#include "data/FileWrite.h"

namespace qmq {

std::string DefaultCataloguePath(std::string_view manualFolder, char separator) {
  return JoinPath(manualFolder,
                  std::string(kDefaultCatalogueBaseName) + std::string(kCatalogueExtension),
                  separator);
}

std::string ProjectCataloguePath(std::string_view manualFolder, std::string_view project,
                                 char separator) {
  return JoinPath(manualFolder, std::string(project) + std::string(kProjectCatalogueSuffix),
                  separator);
}

std::string PageFolderPrefix(std::string_view manualFolder, std::string_view pageFolder,
                             char separator) {
  std::string folder = JoinPath(manualFolder, pageFolder, separator);
  folder += separator;
  return folder;
}

std::string ContainerBasePath(std::string_view manualFolder, std::string_view pageFolder,
                              std::string_view container, char separator) {
  return PageFolderPrefix(manualFolder, pageFolder, separator) + std::string(container);
}

std::string SecondChoiceBasePath(std::string_view basePath, char separator) {
  const std::size_t sep = FindLastPathSeparator(basePath, separator);
  const std::string_view name = sep == std::string_view::npos ? basePath : basePath.substr(sep + 1);
  // The last component is appended to the whole base path. For example, "/m/manual/abc" becomes
  // "/m/manual/abc/abc", and a base with no separator, "abc", becomes "abc<sep>abc".
  return JoinPath(basePath, name, separator);
}

std::string ContainerFilePath(std::string_view basePath) {
  return std::string(basePath) + std::string(kContainerExtension);
}

std::string TemporaryPagePath(std::string_view usedBase) {
  return std::string(usedBase) + std::string(kTemporaryPageSuffix);
}

std::string ManualFilePath(std::string_view manualFolder, std::string_view name, char separator) {
  const bool gbNames = IsGbPathSeparator(separator);
  // The two flags of FileNameRules are true only when the separator is not a GB path separator,
  // and false for a GB one.
  const FileLookup files(std::string(manualFolder), FileNameRules{separator, !gbNames, !gbNames});
  return files.PathOf(name);
}

std::string DefaultPageFilePath(std::string_view manualFolder, char separator) {
  return JoinPath(manualFolder, kDefaultPageFileName, separator);
}

std::string SettingsFilePath(std::string_view manualFolder, char separator) {
  return JoinPath(manualFolder, kSettingsFileName, separator);
}

std::string ListFilePath(std::string_view manualFolder, std::string_view fileName, char separator) {
  return JoinPath(manualFolder, fileName, separator);
}

namespace {

constexpr std::size_t kUserFolderNameTail = 48;

// 64-bit FNV-1a: stable across runs, builds and systems.
std::uint64_t PathHash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

bool IsPlainNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

// The file's modification time; nothing when it is not a regular file.
std::optional<std::filesystem::file_time_type> RegularFileTime(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || ec) return std::nullopt;
  const auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return time;
}

}  // namespace

std::string UserFolderName(std::string_view manualFolder) {
  std::string_view readable = manualFolder;
  // Both kinds of separator are stripped, whatever the separator of the path, so an absolute path
  // does not begin the name with "_".
  while (!readable.empty() && (readable.front() == '/' || readable.front() == '\\')) {
    readable.remove_prefix(1);
  }
  // Only the last 48 bytes are kept. For "/home/u/manual" nothing is cut, and the name becomes
  // "home_u_manual-" followed by 16 hex digits.
  if (readable.size() > kUserFolderNameTail) {
    readable = readable.substr(readable.size() - kUserFolderNameTail);
  }
  std::string name;
  for (char c : readable) name += IsPlainNameByte(c) ? c : '_';
  static const char kDigits[] = "0123456789abcdef";
  // The hash covers the whole manualFolder, including the stripped separators and the bytes beyond
  // the tail. Two folders that share their last 48 bytes therefore still get different digits,
  // unless their hashes collide.
  std::uint64_t hash = PathHash(manualFolder);
  std::string digits(16, '0');
  // The lowest nibble is written to the rightmost digit, so the result is the hash as 16
  // zero-padded hex digits, most significant first.
  for (int i = 15; i >= 0; --i, hash >>= 4)
    digits[static_cast<std::size_t>(i)] = kDigits[hash & 15];
  return name + '-' + digits;
}

std::string UserFilesFolder(std::string_view configFolder, std::string_view manualFolder,
                            char separator) {
  // An empty result is what ReaderFileToRead and WriteReaderFile take as "the manual folder only".
  if (configFolder.empty()) return std::string();
  return JoinPath(JoinPath(configFolder, kUserFilesFolderName, separator),
                  UserFolderName(manualFolder), separator);
}

std::string ReaderFileToRead(std::string_view manualFolder, std::string_view userFolder,
                             std::string_view fileName, char separator) {
  std::string inManual = ManualFilePath(manualFolder, fileName, separator);
  if (userFolder.empty()) return inManual;
  std::string inUser = JoinPath(userFolder, fileName, separator);
  // The user copy counts only when it is a regular file whose time can be read; otherwise the
  // manual folder's path is returned, whether or not that file exists.
  const auto userTime = RegularFileTime(inUser);
  if (!userTime) return inManual;
  const auto manualTime = RegularFileTime(inManual);
  // The comparison is strict, so when both copies have the same time the manual folder's copy is
  // read.
  return !manualTime || *userTime > *manualTime ? inUser : inManual;
}

bool WriteReaderFile(std::string_view manualFolder, std::string_view userFolder,
                     std::string_view fileName, std::string_view bytes, char separator) {
  // The manual folder always gets the first attempt; the user folder is used only when that write
  // fails.
  if (WriteFileReplacing(ManualFilePath(manualFolder, fileName, separator), bytes)) return true;
  if (userFolder.empty()) return false;
  std::error_code ec;
  // An error from create_directories is not checked here; a folder that could not be made shows up
  // as the following write failing.
  std::filesystem::create_directories(std::string(userFolder), ec);
  return WriteFileReplacing(JoinPath(userFolder, fileName, separator), bytes);
}

}  // namespace qmq
