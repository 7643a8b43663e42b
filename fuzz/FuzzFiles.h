#pragma once
// Files for the fuzz targets: a scratch folder per input, whole-file writes and reads, and
// the invariant check that stops the process.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qmqfuzz {

// A new empty folder below the system's temporary folder (TMPDIR where set: scripts/fuzz.sh
// points it at a memory file system, since the settings writer syncs every file to disk),
// removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Path() + "/" + name.
  std::string operator/(std::string_view name) const;

 private:
  std::string path_;
};

std::string_view Bytes(const std::uint8_t* data, std::size_t size);
void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);

// Prints what broke and aborts when ok is false.
void CheckInvariant(bool ok, const char* what);

}  // namespace qmqfuzz
