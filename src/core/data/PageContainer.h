#pragma once
// Page containers (.qsc): finding a page by entry name and returning its bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/FileHandle.h"
#include "data/GbPath.h"

namespace qmq {

class FileLookup;

// The page's bytes followed by one zero byte (the content never holds a zero byte itself;
// consumers stop at the first one). size() includes that terminator.
using PageBytes = std::vector<char>;

// basePath: container path without ".qsc". entryName: the entry to find (Latin letter case
// ignored). usedBase, when given, receives the base path actually opened (the second-choice
// sub-folder "<basePath><sep><name>" when the first choice does not exist).
// Returns nothing on any failure. With files, the container's path is found as files finds
// a path below its folder (letter case, UTF-8 or GB names); without, it is taken exactly.
// A basePath with a ".." component, or with an empty component after its start (what an
// absolute container name appended to the page folder leaves), is refused like a missing
// container: a page reference is data from the manual and must not reach outside its folder.
std::optional<PageBytes> ExtractPage(const std::string& basePath, const std::string& entryName,
                                     std::string* usedBase = nullptr,
                                     const FileLookup* files = nullptr);

// Why ExtractPage gives nothing for basePath and entryName: no container, a container whose
// header or version is wrong, no entry of that name in its directory, or an entry whose
// content runs past the end of the file. None when the page can be extracted.
enum class ExtractionProblem { None, ContainerMissing, ContainerDamaged, EntryMissing, Truncated };
ExtractionProblem DiagnoseExtraction(const std::string& basePath, const std::string& entryName,
                                     const FileLookup* files = nullptr);

// One container held open for many extractions: the header is read and checked once, the
// directory is read once (as far as the names asked for so far required) and remembered, and
// each page is read straight into a buffer the caller reuses. Extract gives what ExtractPage
// gives for the same container and entry. Not safe for use by two threads at once.
class PageContainerReader {
 public:
  PageContainerReader();
  ~PageContainerReader();
  PageContainerReader(PageContainerReader&&) noexcept;
  PageContainerReader& operator=(PageContainerReader&&) noexcept;

  // Opens the container for basePath as ExtractPage does: "<basePath>.qsc", then, when
  // trySubFolder is set, the second choice "<basePath><sep><name>.qsc". The same refused
  // paths are refused; files as for ExtractPage. False when no container opens or its header
  // is wrong.
  bool Open(const std::string& basePath, bool trySubFolder = true,
            const FileLookup* files = nullptr);
  bool IsOpen() const { return file_ != nullptr; }
  // After a failed Open: whether a container file was found (and refused for its header).
  bool FileFound() const { return fileFound_; }
  // The base path of the file opened (without ".qsc"); set by Open even when it fails.
  const std::string& UsedBase() const { return usedBase_; }
  int Version() const { return version_; }

  // Reads the content of the entry named entryName (Latin letter case ignored) into page,
  // followed by one zero byte, reusing page's storage. False, with page unspecified, when
  // the entry is not among the first 1000 directory entries or cannot be read.
  bool Extract(std::string_view entryName, PageBytes& page);

 private:
  struct Location {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  // Reads directory entries until one named key_ (upper-cased) is found or the directory
  // ends; the location of the first entry of that name, or nothing.
  const Location* FindEntry();
  // Reads the next block of directory entries; false when the directory has ended.
  bool ReadDirectoryBlock();

  File file_;
  std::uint64_t size_ = 0;
  int version_ = 0;
  std::string usedBase_;
  int entriesRead_ = 0;
  bool directoryEnded_ = false;
  bool fileFound_ = false;
  // Upper-cased name -> location of the first entry of that name read so far.
  std::unordered_map<std::string, Location> index_;
  std::string key_;  // the upper-cased name asked for, reused between calls
};

// The base path (without ".qsc") of the container ExtractPage would open for basePath: the
// first choice "<basePath>.qsc" or the second "<basePath><sep><name>.qsc"; nothing when
// neither is a readable file or basePath is refused.
std::optional<std::string> FindContainer(const std::string& basePath,
                                         const FileLookup* files = nullptr);

// One directory entry as listed: its name and decoded location.
struct ContainerEntry {
  int index = 0;
  std::string name;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

struct ContainerListing {
  std::string usedBase;  // the container opened, without ".qsc"
  int version = 0;
  std::vector<ContainerEntry> entries;
  std::string file;  // the container's file: usedBase and its extension in any letter case
};

// The directory of the container found for basePath (as FindContainer finds it), in order,
// stopping at the first entry whose name is empty or unterminated, whose content lies
// outside the file, at the end of the file, or after 1000 entries. Nothing when the
// container is missing, its header is wrong or its version unknown.
std::optional<ContainerListing> ListContainer(const std::string& basePath,
                                              const FileLookup* files = nullptr);

// The content of one listed entry, unstriped, followed by one zero byte.
std::optional<PageBytes> ReadContainerEntry(const ContainerListing& listing,
                                            const ContainerEntry& entry);

}  // namespace qmq
