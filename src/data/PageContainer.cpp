/*
 * Reads pages out of .qsc containers. OpenContainer refuses paths that fail IsSafeManualPath, then
 * tries the first-choice file and the second-choice sub-folder, and records which base it opened.
 * ReadHeader records the file size, checks the signature bytes and the version, and leaves the
 * file positioned just after the header, where the directory of fixed-size entries (a name field,
 * then a location record) begins. ExtractPage and DiagnoseExtraction scan that directory the same
 * way, ListContainer collects its entries, and ReadContainerEntry reopens a listed file to read
 * one entry's content, which is unstriped unless the version is plain.
 */
#include "data/PageContainer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "data/ContainerFormat.h"
#include "data/FileHandle.h"
#include "data/GbText.h"
#include "data/ManualLayout.h"

namespace qmq {

namespace {

File OpenRegularFile(const std::string& path) {
  std::error_code ec;
  // A directory or any other non-regular path counts as a missing container.
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  return File(std::fopen(path.c_str(), "rb"));
}

// Opens the first or second choice container for basePath; *usedBase gets the base path
// of the file that was opened.
File OpenContainer(const std::string& basePath, std::string* usedBase) {
  // A path that could leave the page folder is refused like a missing container.
  if (!IsSafeManualPath(basePath)) return nullptr;
  *usedBase = basePath;
  // The first choice wins whenever it opens; usedBase already holds it.
  if (File f = OpenRegularFile(ContainerFilePath(basePath))) return f;
  const std::string second = SecondChoiceBasePath(basePath);
  File f = OpenRegularFile(ContainerFilePath(second));
  // usedBase changes only when the second choice opens, so when neither file opens it keeps the
  // first-choice base.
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
  // The size comes from seeking to the end, and the seek back to 0 makes the header read start at
  // byte 0. After that read, the position is the first directory entry, which every directory scan
  // relies on.
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
  const long end = std::ftell(file.get());
  if (end < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return std::nullopt;
  unsigned char header[kContainerHeaderSize];
  if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) return std::nullopt;
  if (header[0] != 'q' || header[4] != 'm' || header[6] != 'q') return std::nullopt;
  const int version = ReadContainerVersion(header);
  if (!IsKnownContainerVersion(version)) return std::nullopt;
  // The size is kept so that each entry's location can be checked against the end of the file.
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
  // strnlen stops at kEntryNameSize, so a field with no zero byte gives exactly that length, which
  // callers treat as an invalid name.
  entry->nameLength = ::strnlen(entry->name.data(), kEntryNameSize);
  return true;
}

bool LiesInFile(PageLocation location, std::uint64_t fileSize) {
  // The offset is widened before the addition. With a size of 1000, an offset of 900 and a length
  // of 100 fit, but a length of 101 does not.
  return static_cast<std::uint64_t>(location.offset) + location.length <= fileSize;
}

// Reads length bytes at offset, undoes the striping and appends the zero byte.
std::optional<PageBytes> ReadContent(const Opened& c, PageLocation location) {
  if (!LiesInFile(location, c.size)) return std::nullopt;
  if (std::fseek(c.file.get(), static_cast<long>(location.offset), SEEK_SET) != 0) {
    return std::nullopt;
  }
  // One byte more than the content is allocated and already zero, so after fread fills the first
  // length bytes the buffer ends in the terminator that PageBytes promises.
  PageBytes bytes(static_cast<std::size_t>(location.length) + 1, '\0');
  if (std::fread(bytes.data(), 1, location.length, c.file.get()) != location.length) {
    return std::nullopt;
  }
  // Only the content bytes are unstriped; the terminator is left as it is.
  if (c.version != kVersionPlain) UnstripeContent(bytes.data(), location.length);
  return bytes;
}

}  // namespace

std::optional<PageBytes> ExtractPage(const std::string& basePath, const std::string& entryName,
                                     std::string* usedBase) {
  std::string opened;
  // usedBase is cleared first, so the early exits below leave it empty.
  if (usedBase) usedBase->clear();
  if (basePath.empty() || entryName.empty()) return std::nullopt;
  std::optional<Opened> c = ReadHeader(OpenContainer(basePath, &opened));
  // usedBase is set before the header check, so it holds the opened base even when the header is
  // rejected. When neither file opens it holds the first-choice base, and it stays empty when the
  // path is refused.
  if (usedBase) *usedBase = opened;
  if (!c) return std::nullopt;

  RawEntry entry;
  // At most kMaxDirectoryEntries entries are read, and a short read ends the search with nothing.
  // The first matching name wins, so a duplicate later in the directory is never reached.
  for (int i = 0; i < kMaxDirectoryEntries; ++i) {
    if (!ReadEntry(c->file.get(), &entry)) return std::nullopt;
    // A field without its terminating zero holds no valid name and never matches.
    if (entry.nameLength == kEntryNameSize) continue;
    if (!GbEqualsNoCase(std::string_view(entry.name.data(), entry.nameLength), entryName)) {
      continue;
    }
    // The entry's index and name field take part in decoding its location, together with the
    // version.
    return ReadContent(*c, DecodeLocation(entry.record, entry.name, i, c->version));
  }
  return std::nullopt;
}

// Follows ExtractPage's steps but names the one that failed: a refused or missing container, a bad
// header, an absent name, a location past the end of the file, or a failed read.
ExtractionProblem DiagnoseExtraction(const std::string& basePath, const std::string& entryName) {
  std::string opened;
  File file = OpenContainer(basePath, &opened);
  if (basePath.empty() || !file) return ExtractionProblem::ContainerMissing;
  std::optional<Opened> c = ReadHeader(std::move(file));
  if (!c) return ExtractionProblem::ContainerDamaged;
  if (entryName.empty()) return ExtractionProblem::EntryMissing;
  // The same search as ExtractPage's.
  RawEntry entry;
  for (int i = 0; i < kMaxDirectoryEntries; ++i) {
    if (!ReadEntry(c->file.get(), &entry)) return ExtractionProblem::EntryMissing;
    if (entry.nameLength == kEntryNameSize) continue;
    if (!GbEqualsNoCase(std::string_view(entry.name.data(), entry.nameLength), entryName)) {
      continue;
    }
    const PageLocation location = DecodeLocation(entry.record, entry.name, i, c->version);
    if (!LiesInFile(location, c->size)) return ExtractionProblem::Truncated;
    return ReadContent(*c, location) ? ExtractionProblem::None
                                     : ExtractionProblem::ContainerDamaged;
  }
  return ExtractionProblem::EntryMissing;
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
    // An empty name ends the listing as well, so the listing holds the entries before the first
    // empty, unterminated, unreadable or out-of-file one.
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
  // The file is reopened directly from the recorded base plus ".qsc", without the second-choice
  // search. A version that no longer matches the listing's gives nothing.
  std::optional<Opened> c = ReadHeader(OpenRegularFile(listing.usedBase + ".qsc"));
  if (!c || c->version != listing.version) return std::nullopt;
  return ReadContent(*c, PageLocation{entry.offset, entry.length});
}

}  // namespace qmq
