#pragma once
// The EPUB container: a zip archive whose first entry is the stored "mimetype", written
// through libzip. Entries are added by name and written when the archive is closed; files are
// read from disc only then, so that the book's pages need not be held in memory.
#include <memory>
#include <string>
#include <string_view>

struct zip_source;

namespace qmq {

class BookArchive {
 public:
  BookArchive();
  ~BookArchive();
  BookArchive(const BookArchive&) = delete;
  BookArchive& operator=(const BookArchive&) = delete;

  // Creates the archive at path (replacing a file there when it is closed) and adds the
  // stored "mimetype" entry. False, with Error() set, when it cannot be created.
  bool Create(const std::string& path);
  // Adds an entry with the given content (compressed).
  bool AddText(const std::string& name, std::string_view content);
  // Adds an entry whose content is the file at path, read when the archive is closed.
  bool AddFile(const std::string& name, const std::string& path);
  // Writes the archive. False, with Error() set, when that fails; nothing is left at the path
  // then.
  bool Close();
  const std::string& Error() const { return error_; }

 private:
  // Adds source (none: it could not be made) under name; the archive owns it from then on.
  bool Add(const std::string& name, zip_source* source);
  struct Zip;
  std::unique_ptr<Zip> zip_;
  std::string error_;
};

}  // namespace qmq
