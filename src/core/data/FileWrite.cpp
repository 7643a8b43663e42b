#include "data/FileWrite.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace qmq {

namespace {

// On Windows a narrow path is in the system's ANSI code page, as fopen takes it; MinGW's
// std::filesystem reads it byte by byte instead, which names another file as soon as the path
// holds a Chinese folder or file name. There the file system is asked through the ANSI calls.
#ifdef _WIN32
bool Exists(const std::string& path) {
  return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
#endif

bool RenameReplacing(const std::string& from, const std::string& to) {
#ifdef _WIN32
  return ::MoveFileExA(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return !ec;
#endif
}

// Opens a temporary file beside path that did not exist before ("x": exclusive create).
std::FILE* OpenTemporary(const std::string& path, std::string& tempPath) {
  static const char kDigits[] = "0123456789abcdef";
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    unsigned value = random();
    std::string suffix;
    for (int i = 0; i < 8; ++i, value >>= 4) suffix += kDigits[value & 15];
    tempPath = path + ".tmp-" + suffix;
#ifdef _WIN32
    // Not every Windows C library knows "x"; a random name that does not exist yet serves.
    if (!Exists(tempPath)) return std::fopen(tempPath.c_str(), "wb");
#else
    if (std::FILE* file = std::fopen(tempPath.c_str(), "wbx")) return file;
    std::error_code ec;
    if (!std::filesystem::exists(tempPath, ec)) return nullptr;  // not a name clash: give up
#endif
  }
  return nullptr;
}

bool SyncToDisk(std::FILE* file) {
#if defined(__unix__) || defined(__APPLE__)
  return ::fsync(::fileno(file)) == 0;
#else
  (void)file;
  return true;
#endif
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
  std::string tempPath;
  std::FILE* file = OpenTemporary(path, tempPath);
  if (file == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  ok = ok && SyncToDisk(file);
  ok = std::fclose(file) == 0 && ok;
  ok = ok && RenameReplacing(tempPath, path);
  if (!ok) std::remove(tempPath.c_str());
  return ok;
}

}  // namespace qmq
