#pragma once
// Makes a folder one that this process cannot create, rename or delete files in, for as long
// as the object lives. Tests often run as root, for whom permission bits mean nothing, so as
// root the folder is marked immutable (the file-system flag "chattr +i" sets, which stops root
// too); as any other user its write permission is taken away.
#include <filesystem>

namespace qmqtest {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // False when the folder could not be made read-only here (a file system without the
  // immutable flag, or no right to set it): the caller skips its test.
  bool Active() const { return active_; }

 private:
  void Restore();

  std::filesystem::path folder_;
  bool immutable_ = false;
  bool active_ = false;
};

}  // namespace qmqtest
