/*
 * Makes a folder unwritable for as long as a ReadOnlyFolder lives, then undoes the change. The
 * constructor chooses how by effective user: as root it sets the immutable flag through the
 * FS_IOC_GETFLAGS and FS_IOC_SETFLAGS ioctls, otherwise it removes every write bit. It then tests
 * the result by creating a real file. If that works, the object marks itself inactive and restores
 * the folder at once. Restore runs from that path and from the destructor, and undoes whichever
 * change was made.
 */
#include "support/ReadOnlyFolder.h"

#include <cstdio>
#include <string>
#include <system_error>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace qmqtest {

namespace {

namespace fs = std::filesystem;

#ifdef __linux__
bool SetImmutable(const fs::path& folder, bool on) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  // Reading the flags first and changing one bit keeps every other flag the folder already has.
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}
bool RunsAsRoot() { return ::geteuid() == 0; }
#else
bool SetImmutable(const fs::path&, bool) { return false; }
bool RunsAsRoot() { return false; }
#endif

// Whether a new file can be created in folder (tried for real, then removed).
bool CanCreateIn(const fs::path& folder) {
  const fs::path probe = folder / ".qmq-write-probe";
  std::FILE* file = std::fopen(probe.string().c_str(), "wb");
  if (file == nullptr) return false;
  std::fclose(file);
  std::error_code ec;
  fs::remove(probe, ec);
  return true;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
  if (RunsAsRoot()) {
    // immutable_ records that the flag was set, so Restore clears it rather than touching
    // permissions.
    immutable_ = SetImmutable(folder_, true);
  } else {
    std::error_code ec;
    fs::permissions(folder_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
  }
  // Success is judged by an actual create attempt, because either method can fail silently (errors
  // are ignored or only reported as false).
  active_ = !CanCreateIn(folder_);
  if (!active_) Restore();
}

ReadOnlyFolder::~ReadOnlyFolder() { Restore(); }

void ReadOnlyFolder::Restore() {
  if (immutable_) {
    SetImmutable(folder_, false);
    immutable_ = false;
  } else {
    std::error_code ec;
    // Only owner write is added back. The group and others write bits removed by the constructor
    // stay removed.
    fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add, ec);
  }
}

}  // namespace qmqtest
