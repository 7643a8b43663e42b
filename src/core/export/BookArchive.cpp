/*
 * Wraps a libzip archive for the book. Create opens it with truncation and adds the stored
 * mimetype entry, AddText and AddFile hand their sources to the private Add, and Close writes
 * everything at once. The Zip holder owns the zip_t: while the archive is still open, its
 * destructor calls zip_discard, so a failed Create or Close, or an object destroyed without Close,
 * writes nothing. Each failure keeps libzip's message in error_.
 */
#include "export/BookArchive.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace qmq {

struct BookArchive::Zip {
  zip_t* archive = nullptr;
  // Runs only for an archive that was never closed successfully, because Close clears archive
  // first.
  ~Zip() {
    if (archive != nullptr) zip_discard(archive);
  }
};

BookArchive::BookArchive() = default;
BookArchive::~BookArchive() = default;

bool BookArchive::Create(const std::string& path) {
  int code = 0;
  // ZIP_TRUNCATE starts from an empty archive even when a zip file already lies at path; code
  // receives libzip's error number when the open fails.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    // The error number becomes text through a temporary zip_error_t, which is finalised only after
    // the message has been copied into error_.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    error_ = zip_error_strerror(&error);
    zip_error_fini(&error);
    return false;
  }
  // zip_ is set before the mimetype entry is added, so a failure below still has the archive
  // discarded.
  zip_ = std::make_unique<Zip>();
  zip_->archive = archive;
  static constexpr char kMimetype[] = "application/epub+zip";
  // The final 0 tells libzip not to free the buffer, which is a static constant.
  zip_source_t* source = zip_source_buffer(archive, kMimetype, std::strlen(kMimetype), 0);
  const zip_int64_t index =
      source == nullptr ? -1 : zip_file_add(archive, "mimetype", source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // zip_file_add did not take the source, so it must still be freed here.
    if (source != nullptr) zip_source_free(source);
    error_ = zip_strerror(archive);
    return false;
  }
  // The reading systems find the type at a fixed place: the first entry, not compressed.
  zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  return true;
}

bool BookArchive::AddText(const std::string& name, std::string_view content) {
  if (!zip_) return false;
  // Asks for one byte for empty content, because malloc(0) may return null and would look like a
  // failure.
  void* copy = std::malloc(content.empty() ? 1 : content.size());
  if (copy == nullptr) return false;
  if (!content.empty()) std::memcpy(copy, content.data(), content.size());
  // libzip frees the copy once the archive is written.
  zip_source_t* source = zip_source_buffer(zip_->archive, copy, content.size(), 1);
  // A null source goes on to Add, which records the archive's error.
  if (source == nullptr) std::free(copy);
  return Add(name, source);
}

bool BookArchive::AddFile(const std::string& name, const std::string& path) {
  if (!zip_) return false;
  // Offset 0 and length -1 take the whole file, which is read only when the archive is written.
  return Add(name, zip_source_file(zip_->archive, path.c_str(), 0, -1));
}

bool BookArchive::Add(const std::string& name, zip_source* source) {
  if (source == nullptr) {
    error_ = zip_strerror(zip_->archive);
    return false;
  }
  // ZIP_FL_OVERWRITE replaces an entry already added under the same name instead of failing.
  if (zip_file_add(zip_->archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
    zip_source_free(source);
    error_ = zip_strerror(zip_->archive);
    return false;
  }
  return true;
}

bool BookArchive::Close() {
  if (!zip_) return false;
  if (zip_close(zip_->archive) != 0) {
    error_ = zip_strerror(zip_->archive);
    return false;  // the archive is discarded with zip_
  }
  // Cleared before the reset so the Zip destructor does not discard an archive that zip_close has
  // already written and freed.
  zip_->archive = nullptr;
  zip_.reset();
  return true;
}

}  // namespace qmq
