/*
 * Reads pages out of container files. A container is found at its first-choice or second-choice
 * path, and its fixed-size header and version are checked. Its directory of fixed-size entries
 * after the header is then searched for an entry name, ignoring the case of Latin letters. The
 * entry's byte range is read and unstriped for every version except the plain one.
 * PageContainerReader keeps one container open and builds its name index lazily, block by block,
 * so repeated Extract calls reuse what has already been read. ExtractPage is the one-shot form.
 * DiagnoseExtraction repeats the same search entry by entry, to say which step failed.
 * ListContainer records entries, and ReadContainerEntry later reopens the listed file by that
 * exact path.
 */
#include "data/PageContainer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "data/ContainerFormat.h"
#include "data/FileHandle.h"
#include "data/FileLookup.h"
#include "data/GbText.h"
#include "data/ManualLayout.h"

namespace qmq {

namespace {

File OpenRegularFile(const std::string& path) {
  std::error_code ec;
  // Missing paths, folders and paths that cannot be checked all give a null File.
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  return File(std::fopen(path.c_str(), "rb"));
}

// Opens "<basePath>.qsc" as files finds it (exactly when files is null); *usedBase gets the
// path of the file opened without its extension (whatever its letter case).
File OpenContainerFile(const std::string& basePath, const FileLookup* files, std::string* usedBase,
                       std::string* filePath) {
  std::string path = ContainerFilePath(basePath);
  if (files != nullptr) {
    // A name that FileLookup cannot find is treated like a missing file.
    std::optional<std::string> found = files->FindPath(path);
    if (!found) return nullptr;
    path = std::move(*found);
  }
  File f = OpenRegularFile(path);
  if (!f) return f;
  *usedBase = path.substr(0, path.size() - kContainerExtension.size());
  if (filePath != nullptr) *filePath = std::move(path);
  return f;
}

// Opens the first or second choice container for basePath; *usedBase gets the base path
// of the file that was opened.
File OpenContainer(const std::string& basePath, std::string* usedBase, bool trySubFolder,
                   const FileLookup* files, std::string* filePath = nullptr) {
  // A path that could leave the page folder is refused like a missing container.
  if (!IsSafeManualPath(basePath)) return nullptr;
  *usedBase = basePath;
  if (File f = OpenContainerFile(basePath, files, usedBase, filePath)) return f;
  if (!trySubFolder) return nullptr;
  // The second choice is "<base>/<name>/<name>.qsc". When neither file opens, *usedBase stays
  // basePath.
  return OpenContainerFile(SecondChoiceBasePath(basePath), files, usedBase, filePath);
}

struct Opened {
  File file;
  std::uint64_t size = 0;
  int version = 0;
};

// Reads and checks the 25-byte header ("q" at 0, "m" at 4, "q" at 6) and the version.
std::optional<Opened> ReadHeader(File file) {
  // A null file from a failed open passes straight through, so callers can chain ReadHeader onto
  // an open.
  if (!file) return std::nullopt;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
  const long end = std::ftell(file.get());
  // The size is kept for the range checks in LiesInFile. A failed ftell gives a negative value and
  // rejects the file.
  if (end < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return std::nullopt;
  unsigned char header[kContainerHeaderSize];
  // A file shorter than the header fails here.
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
  // strnlen is bounded by the field, so a field with no zero byte gives exactly kEntryNameSize.
  entry->nameLength = ::strnlen(entry->name.data(), kEntryNameSize);
  return true;
}

bool LiesInFile(PageLocation location, std::uint64_t fileSize) {
  // The sum is formed in 64 bits. With a file of 150 bytes, offset 100 and length 50 fits, but
  // offset 101 and length 50 does not.
  return static_cast<std::uint64_t>(location.offset) + location.length <= fileSize;
}

// Reads length bytes at offset into page, undoes the striping and appends the zero byte.
bool ReadContent(std::FILE* file, std::uint64_t fileSize, int version, PageLocation location,
                 PageBytes& page) {
  if (!LiesInFile(location, fileSize)) return false;
  if (std::fseek(file, static_cast<long>(location.offset), SEEK_SET) != 0) return false;
  // One byte more than the content holds the appended zero. Unstriping covers only the content
  // bytes.
  page.resize(static_cast<std::size_t>(location.length) + 1);
  if (std::fread(page.data(), 1, location.length, file) != location.length) return false;
  page[location.length] = '\0';
  if (version != kVersionPlain) UnstripeContent(page.data(), location.length);
  return true;
}

}  // namespace

std::optional<PageBytes> ExtractPage(const std::string& basePath, const std::string& entryName,
                                     std::string* usedBase, const FileLookup* files) {
  if (usedBase) usedBase->clear();
  if (basePath.empty() || entryName.empty()) return std::nullopt;
  PageContainerReader reader;
  const bool opened = reader.Open(basePath, true, files);
  // This is copied whether or not Open succeeded, so the caller learns which base path was tried.
  if (usedBase) *usedBase = reader.UsedBase();
  PageBytes page;
  if (!opened || !reader.Extract(entryName, page)) return std::nullopt;
  return page;
}

PageContainerReader::PageContainerReader() = default;
PageContainerReader::~PageContainerReader() = default;
PageContainerReader::PageContainerReader(PageContainerReader&&) noexcept = default;
PageContainerReader& PageContainerReader::operator=(PageContainerReader&&) noexcept = default;

bool PageContainerReader::Open(const std::string& basePath, bool trySubFolder,
                               const FileLookup* files) {
  *this = PageContainerReader();
  File file = OpenContainer(basePath, &usedBase_, trySubFolder, files);
  // This is set before the header is checked, so it is true for a container that opens but whose
  // header is rejected.
  fileFound_ = file != nullptr;
  std::optional<Opened> c = ReadHeader(std::move(file));
  if (!c) return false;
  file_ = std::move(c->file);
  size_ = c->size;
  version_ = c->version;
  return true;
}

bool PageContainerReader::ReadDirectoryBlock() {
  if (directoryEnded_ || !file_) return false;
  // Entries are read in blocks; only whole entries count, as when they are read one by one.
  constexpr int kBlockEntries = 64;
  unsigned char block[kBlockEntries * kDirectoryEntrySize];
  // The block never reads past kMaxDirectoryEntries entries in total.
  const int wanted = std::min(kBlockEntries, kMaxDirectoryEntries - entriesRead_);
  const long at = static_cast<long>(kContainerHeaderSize + entriesRead_ * kDirectoryEntrySize);
  std::size_t got = 0;
  // When the seek fails, got stays 0, no entry is read and the directory is marked as ended.
  if (std::fseek(file_.get(), at, SEEK_SET) == 0) {
    got = std::fread(block, 1, static_cast<std::size_t>(wanted) * kDirectoryEntrySize, file_.get());
  }
  // A trailing partial entry at the end of the file is dropped.
  const int whole = static_cast<int>(got / kDirectoryEntrySize);
  RawEntry entry;
  for (int k = 0; k < whole; ++k) {
    const unsigned char* raw = block + k * kDirectoryEntrySize;
    std::memcpy(entry.name.data(), raw, kEntryNameSize);
    std::memcpy(entry.record.data(), raw + kEntryNameSize, kLocationSize);
    entry.nameLength = ::strnlen(entry.name.data(), kEntryNameSize);
    const int i = entriesRead_ + k;
    // A field without its terminating zero holds no valid name and never matches.
    if (entry.nameLength == kEntryNameSize) continue;
    const PageLocation location = DecodeLocation(entry.record, entry.name, i, version_);
    // Keys are upper-cased as Extract's key is. try_emplace keeps the first entry of a name, so a
    // later duplicate never replaces it.
    index_.try_emplace(GbUpper(std::string_view(entry.name.data(), entry.nameLength)),
                       Location{location.offset, location.length});
  }
  entriesRead_ += whole;
  // Reading fewer entries than wanted means the file ended.
  if (whole < wanted || entriesRead_ >= kMaxDirectoryEntries) directoryEnded_ = true;
  // False when no new entry was read, which ends FindEntry's loop.
  return whole > 0;
}

const PageContainerReader::Location* PageContainerReader::FindEntry() {
  // The index is checked before every block is read. An entry at directory index 100 is found
  // after two blocks: entries 0 to 63, then 64 to 127.
  for (;;) {
    const auto it = index_.find(key_);
    if (it != index_.end()) return &it->second;
    if (!ReadDirectoryBlock()) return nullptr;
  }
}

bool PageContainerReader::Extract(std::string_view entryName, PageBytes& page) {
  if (!file_ || entryName.empty()) return false;
  key_.assign(entryName);
  GbUpperInPlace(key_);
  const Location* location = FindEntry();
  if (location == nullptr) return false;
  return ReadContent(file_.get(), size_, version_, PageLocation{location->offset, location->length},
                     page);
}

ExtractionProblem DiagnoseExtraction(const std::string& basePath, const std::string& entryName,
                                     const FileLookup* files) {
  std::string opened;
  File file = OpenContainer(basePath, &opened, true, files);
  // An empty basePath is reported as missing even when a file opened.
  if (basePath.empty() || !file) return ExtractionProblem::ContainerMissing;
  std::optional<Opened> c = ReadHeader(std::move(file));
  if (!c) return ExtractionProblem::ContainerDamaged;
  if (entryName.empty()) return ExtractionProblem::EntryMissing;
  // The same search as ExtractPage's.
  RawEntry entry;
  // ReadHeader left the file position just after the header, so entries are read one by one from
  // the first.
  for (int i = 0; i < kMaxDirectoryEntries; ++i) {
    if (!ReadEntry(c->file.get(), &entry)) return ExtractionProblem::EntryMissing;
    if (entry.nameLength == kEntryNameSize) continue;
    // Ignoring case like the upper-cased keys, the first matching entry is taken, as try_emplace
    // keeps it.
    if (!GbEqualsNoCase(std::string_view(entry.name.data(), entry.nameLength), entryName)) {
      continue;
    }
    const PageLocation location = DecodeLocation(entry.record, entry.name, i, c->version);
    // Truncated means the range runs past the file's end; a read that fails inside the file is
    // reported as damaged.
    if (!LiesInFile(location, c->size)) return ExtractionProblem::Truncated;
    PageBytes page;
    return ReadContent(c->file.get(), c->size, c->version, location, page)
               ? ExtractionProblem::None
               : ExtractionProblem::ContainerDamaged;
  }
  return ExtractionProblem::EntryMissing;
}

std::optional<std::string> FindContainer(const std::string& basePath, const FileLookup* files) {
  std::string opened;
  if (!OpenContainer(basePath, &opened, true, files)) return std::nullopt;
  return opened;
}

std::optional<ContainerListing> ListContainer(const std::string& basePath,
                                              const FileLookup* files) {
  ContainerListing listing;
  std::optional<Opened> c =
      ReadHeader(OpenContainer(basePath, &listing.usedBase, true, files, &listing.file));
  if (!c) return std::nullopt;
  listing.version = c->version;
  RawEntry entry;
  for (int i = 0; i < kMaxDirectoryEntries; ++i) {
    if (!ReadEntry(c->file.get(), &entry)) break;
    // Unlike the index, which skips bad entries, the listing stops at the first empty,
    // unterminated or out-of-range entry.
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
  // The file is reopened by its exact path. A version that differs from the one listed could
  // decode the entry differently, so it is refused.
  std::optional<Opened> c = ReadHeader(OpenRegularFile(listing.file));
  if (!c || c->version != listing.version) return std::nullopt;
  PageBytes page;
  if (!ReadContent(c->file.get(), c->size, c->version, PageLocation{entry.offset, entry.length},
                   page)) {
    return std::nullopt;
  }
  return page;
}

}  // namespace qmq
