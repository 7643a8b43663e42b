#include "data/PageContainer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "data/ContainerFormat.h"
#include "data/FileHandle.h"
#include "data/GbText.h"
#include "data/Settings.h"

namespace qmq {

namespace {

// Whether path[i] separates components. "/" always does; "\\" (a separator on Windows) may
// also be the trail byte of a double-byte character in a path of GB bytes. "/" is never a
// trail byte, and paths split at "/" may be UTF-8, which must not be walked as GB text.
bool IsSeparatorAt(std::string_view path, std::size_t i) {
  if (path[i] == '/') return true;
#ifdef _WIN32
  return path[i] == '\\' && GbIsCharStart(path, i);
#else
  return false;
#endif
}

// Position of the last separator in path, npos when there is none.
std::size_t FindLastSeparator(std::string_view path) {
  std::size_t pos = path.rfind('/');
#ifdef _WIN32
  const std::size_t back = GbFindLast(path, '\\');
  if (back != std::string_view::npos && (pos == std::string_view::npos || back > pos)) pos = back;
#endif
  return pos;
}

// Refuses paths that could leave the page folder: a ".." component, or an empty component
// after a non-empty one (a container name that began with a separator), a trailing
// separator (no container name at all), and on Windows a drive colon after the start.
bool IsSafeBasePath(std::string_view path) {
  if (path.empty()) return false;
  bool seenComponent = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    const bool end = i == path.size();
    if (!end && !IsSeparatorAt(path, i)) continue;
    const std::string_view part = path.substr(start, i - start);
    if (part == "..") return false;
    if (part.empty()) {
      if (seenComponent) return false;
    } else {
#ifdef _WIN32
      if (seenComponent && GbFind(part, ":") != std::string_view::npos) return false;
#endif
      seenComponent = true;
    }
    start = i + 1;
  }
  return seenComponent;
}

File OpenRegularFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  return File(std::fopen(path.c_str(), "rb"));
}

// Opens the first or second choice container for basePath; *usedBase gets the base path
// of the file that was opened.
File OpenContainer(const std::string& basePath, std::string* usedBase) {
  if (!IsSafeBasePath(basePath)) return nullptr;
  *usedBase = basePath;
  if (File f = OpenRegularFile(basePath + ".qsc")) return f;
  const std::size_t sep = FindLastSeparator(basePath);
  const std::string name = sep == std::string::npos ? basePath : basePath.substr(sep + 1);
  std::string second = basePath;
  second += kPathSeparator;
  second += name;
  File f = OpenRegularFile(second + ".qsc");
  if (f) *usedBase = second;
  return f;
}

struct Opened {
  File file;
  std::uint64_t size = 0;
  int version = 0;
};

// Reads and checks the 25-byte header ("q" at 0, "m" at 4, "q" at 6) and the version.
std::optional<Opened> ReadHeader(File file) {
  if (!file) return std::nullopt;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
  const long end = std::ftell(file.get());
  if (end < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return std::nullopt;
  unsigned char header[kContainerHeaderSize];
  if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) return std::nullopt;
  if (header[0] != 'q' || header[4] != 'm' || header[6] != 'q') return std::nullopt;
  const int version = ReadContainerVersion(header);
  if (!IsKnownContainerVersion(version)) return std::nullopt;
  return Opened{std::move(file), static_cast<std::uint64_t>(end), version};
}

struct RawEntry {
  EntryNameField name{};
  LocationRecord record{};
  std::size_t nameLength = 0;  // kEntryNameSize when the field holds no zero byte
};

bool ReadEntry(std::FILE* f, RawEntry* entry) {
  if (std::fread(entry->name.data(), 1, kEntryNameSize, f) != kEntryNameSize) return false;
  if (std::fread(entry->record.data(), 1, kLocationSize, f) != kLocationSize) return false;
  entry->nameLength = ::strnlen(entry->name.data(), kEntryNameSize);
  return true;
}

bool LiesInFile(PageLocation location, std::uint64_t fileSize) {
  return static_cast<std::uint64_t>(location.offset) + location.length <= fileSize;
}

// Reads length bytes at offset, undoes the striping and appends the zero byte.
std::optional<PageBytes> ReadContent(const Opened& c, PageLocation location) {
  if (!LiesInFile(location, c.size)) return std::nullopt;
  if (std::fseek(c.file.get(), static_cast<long>(location.offset), SEEK_SET) != 0) {
    return std::nullopt;
  }
  PageBytes bytes(static_cast<std::size_t>(location.length) + 1, '\0');
  if (std::fread(bytes.data(), 1, location.length, c.file.get()) != location.length) {
    return std::nullopt;
  }
  if (c.version != kVersionPlain) UnstripeContent(bytes.data(), location.length);
  return bytes;
}

}  // namespace

std::optional<PageBytes> ExtractPage(const std::string& basePath, const std::string& entryName,
                                     std::string* usedBase) {
  std::string opened;
  if (usedBase) usedBase->clear();
  if (basePath.empty() || entryName.empty()) return std::nullopt;
  std::optional<Opened> c = ReadHeader(OpenContainer(basePath, &opened));
  if (usedBase) *usedBase = opened;
  if (!c) return std::nullopt;

  RawEntry entry;
  for (int i = 0; i < kMaxDirectoryEntries; ++i) {
    if (!ReadEntry(c->file.get(), &entry)) return std::nullopt;
    // A field without its terminating zero holds no valid name and never matches.
    if (entry.nameLength == kEntryNameSize) continue;
    if (!GbEqualsNoCase(std::string_view(entry.name.data(), entry.nameLength), entryName)) {
      continue;
    }
    return ReadContent(*c, DecodeLocation(entry.record, entry.name, i, c->version));
  }
  return std::nullopt;
}

std::optional<std::string> FindContainer(const std::string& basePath) {
  std::string opened;
  if (!OpenContainer(basePath, &opened)) return std::nullopt;
  return opened;
}

std::optional<ContainerListing> ListContainer(const std::string& basePath) {
  ContainerListing listing;
  std::optional<Opened> c = ReadHeader(OpenContainer(basePath, &listing.usedBase));
  if (!c) return std::nullopt;
  listing.version = c->version;
  RawEntry entry;
  for (int i = 0; i < kMaxDirectoryEntries; ++i) {
    if (!ReadEntry(c->file.get(), &entry)) break;
    if (entry.nameLength == 0 || entry.nameLength == kEntryNameSize) break;
    const PageLocation location = DecodeLocation(entry.record, entry.name, i, c->version);
    if (!LiesInFile(location, c->size)) break;
    listing.entries.push_back(ContainerEntry{i, std::string(entry.name.data(), entry.nameLength),
                                             location.offset, location.length});
  }
  return listing;
}

std::optional<PageBytes> ReadContainerEntry(const ContainerListing& listing,
                                            const ContainerEntry& entry) {
  std::optional<Opened> c = ReadHeader(OpenRegularFile(listing.usedBase + ".qsc"));
  if (!c || c->version != listing.version) return std::nullopt;
  return ReadContent(*c, PageLocation{entry.offset, entry.length});
}

}  // namespace qmq
