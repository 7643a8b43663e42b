#include "model/ListFiles.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>

#include "data/FileHandle.h"
#include "data/FileWrite.h"
#include "data/GbText.h"
#include "data/Settings.h"
#include "data/SystemTexts.h"
#include "data/TextLines.h"

namespace qmq {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Calls take(content) for each line of the file that is long enough to count (two bytes with
// its line feed) until take returns false. Lines come without their line feed; a CR before
// it is dropped.
void ForEachListLine(const std::string& path, const std::function<bool(std::string_view)>& take) {
  if (path.empty()) return;
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return;
  LineReader reader(file.get(), kListLineLimit, true);
  std::string_view line;
  bool ended = false;
  while (reader.Next(line, ended)) {
    if (line.size() + (ended ? 1 : 0) < 2) continue;
    if (!take(line)) break;
  }
}

// Up to count fields of a line. A TAB ends a field unless it follows a TAB or starts the
// line; the end of the line ends the last field unless a TAB came right before it. A field
// that is a single space is an empty one written by FormatRow.
std::vector<std::string> SplitListLine(std::string_view content, std::size_t count) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  const std::size_t n = content.size();
  for (std::size_t i = 0; i <= n && fields.size() < count; ++i) {
    if (i < n && content[i] != '\t') continue;
    if (i != 0 && content[i - 1] != '\t') {
      std::string_view field = content.substr(start, i - start);
      if (field == " ") field = {};
      fields.emplace_back(CutAtCharBoundary(field, kListFieldLimit));
    }
    start = i + 1;
  }
  fields.resize(count);
  return fields;
}

std::string Named(std::string name) {
  if (name.empty()) name.assign(kUntitledTitle);
  return name;
}

// A field as it may stand in a line: no separators inside, within the reader's field limit.
std::string CleanField(std::string_view text, std::size_t limit) {
  std::string field(CutAtCharBoundary(text, limit));
  std::replace_if(
      field.begin(), field.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return field;
}

// The bytes a field's first character takes (a lead byte with its trail, else one).
std::size_t FirstCharLength(std::string_view field) {
  return field.size() >= 2 && IsGbLeadByte(static_cast<unsigned char>(field[0])) ? 2 : 1;
}

// One line: the text fields, each followed by TAB, then the page reference and CR LF. An
// empty text field becomes a single space. While the line is longer than the reader keeps,
// the text fields are shortened in cutOrder, each down to its first character at least; the
// reference (at most one field long) then always fits. fields[0] is the name or title: when
// it is written as a single space it reads back as the untitled text, and its line must have
// room for that, or saving the rows read back would shorten them once more.
void AppendRow(std::string& out, std::vector<std::string> fields, std::string_view reference,
               std::initializer_list<std::size_t> cutOrder) {
  const auto readLength = [](std::size_t index, const std::string& f) {
    return index == 0 && f == " " ? kUntitledTitle.size() : f.size();
  };
  std::string ref = CleanField(reference, kListFieldLimit);
  std::size_t length = ref.size();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string& f = fields[i];
    f = CleanField(f, kListFieldLimit);
    if (f.empty()) f.push_back(' ');
    length += readLength(i, f) + 1;
  }
  for (std::size_t index : cutOrder) {
    if (length <= kListLineLimit) break;
    std::string& f = fields[index];
    const std::size_t excess = length - kListLineLimit;
    const std::size_t keep = f.size() > excess + 1 ? f.size() - excess : 1;
    std::string cut(CutAtCharBoundary(f, std::max(keep, FirstCharLength(f))));
    length = length - readLength(index, f) + readLength(index, cut);
    f = std::move(cut);
  }
  for (const std::string& f : fields) {
    out += f;
    out += '\t';
  }
  out += ref;
  out += kLineEnd;
}

}  // namespace

std::string ListFileToRead(std::string_view manualFolder, std::string_view userFolder,
                           std::string_view fileName) {
  return manualFolder.empty() ? std::string()
                              : ReaderFileToRead(manualFolder, userFolder, fileName);
}

bool WriteListFile(std::string_view manualFolder, std::string_view userFolder,
                   std::string_view fileName, std::string_view bytes) {
  return !manualFolder.empty() && WriteReaderFile(manualFolder, userFolder, fileName, bytes);
}

std::vector<BookmarkRow> ReadBookmarkFile(const std::string& path) {
  std::vector<BookmarkRow> rows;
  ForEachListLine(path, [&rows](std::string_view line) {
    std::vector<std::string> f = SplitListLine(line, 4);
    rows.push_back({Named(std::move(f[0])), std::move(f[1]), std::move(f[2]), std::move(f[3])});
    return rows.size() < kListFileRows;
  });
  return rows;
}

std::vector<PanelResult> ReadSearchListFile(const std::string& path) {
  std::vector<PanelResult> rows;
  ForEachListLine(path, [&rows](std::string_view line) {
    std::vector<std::string> f = SplitListLine(line, 3);
    rows.push_back({Named(std::move(f[0])), std::move(f[1]), std::move(f[2])});
    return rows.size() < kListFileRows;
  });
  return rows;
}

std::string FormatBookmarkFile(const std::vector<BookmarkRow>& rows) {
  std::string out;
  const std::size_t n = std::min(rows.size(), kListFileRows);
  for (std::size_t i = 0; i < n; ++i) {
    const BookmarkRow& r = rows[i];
    AppendRow(out, {r.name, r.time, r.path}, r.reference, {2, 0, 1});
  }
  return out;
}

std::string FormatSearchListFile(const std::vector<PanelResult>& rows) {
  std::string out;
  const std::size_t n = std::min(rows.size(), kListFileRows);
  for (std::size_t i = 0; i < n; ++i) {
    const PanelResult& r = rows[i];
    AppendRow(out, {r.title, r.path}, r.reference, {1, 0});
  }
  return out;
}

std::string FormatInputHistoryFile(const std::vector<std::string>& entries) {
  std::string out;
  const std::size_t n = std::min(entries.size(), kListFileRows);
  for (std::size_t i = 0; i < n; ++i) {
    std::string entry(CutAtCharBoundary(entries[i], kListLineLimit));
    std::replace_if(
        entry.begin(), entry.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    out += entry;
    out += kLineEnd;
  }
  return out;
}

bool WriteBookmarkFile(const std::string& path, const std::vector<BookmarkRow>& rows) {
  return !path.empty() && WriteFileReplacing(path, FormatBookmarkFile(rows));
}

bool WriteSearchListFile(const std::string& path, const std::vector<PanelResult>& rows) {
  return !path.empty() && WriteFileReplacing(path, FormatSearchListFile(rows));
}

bool WriteInputHistoryFile(const std::string& path, const std::vector<std::string>& entries) {
  return !path.empty() && WriteFileReplacing(path, FormatInputHistoryFile(entries));
}

void LoadInputHistory(const std::string& manualFolder, const std::string& userFolder,
                      std::vector<std::string>& entries) {
  std::size_t added = 0;
  const std::string path = ListFileToRead(manualFolder, userFolder, kInputHistoryFileName);
  ForEachListLine(path, [&](std::string_view line) {
    const bool known = std::any_of(entries.begin(), entries.end(), [line](const std::string& e) {
      return GbEqualsNoCase(e, line);
    });
    if (!known) {
      entries.emplace_back(line);
      ++added;
    }
    return added < kListFileRows;
  });
}

std::optional<std::size_t> InsertInputHistory(std::vector<std::string>& entries,
                                              const std::string& text) {
  const std::size_t count = entries.size();
  std::size_t found = count;
  for (std::size_t k = 1; k <= count; ++k) {
    const std::size_t i = k % count;
    if (GbEqualsNoCase(entries[i], text)) {
      found = i;
      break;
    }
  }
  entries.insert(entries.begin(), text);
  if (found == count) return std::nullopt;
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(found + 1));
  return found;
}

std::optional<std::size_t> InsertDialogHistory(std::vector<std::string>& entries,
                                               const std::string& text) {
  entries.insert(entries.begin(), text);
  for (std::size_t i = entries.size() - 1; i >= 1; --i) {
    if (entries[i] == text) {
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      return i - 1;
    }
  }
  return std::nullopt;
}

SearchResultList::SearchResultList(std::string manualFolder, std::string userFolder)
    : manualFolder_(std::move(manualFolder)), userFolder_(std::move(userFolder)) {}

void SearchResultList::Load() {
  if (loaded_) return;
  loaded_ = true;
  rows_ = ReadSearchListFile(ListFileToRead(manualFolder_, userFolder_, kSearchResultsFileName));
}

bool SearchResultList::Save() const {
  return loaded_ && WriteListFile(manualFolder_, userFolder_, kSearchResultsFileName,
                                  FormatSearchListFile(rows_));
}

}  // namespace qmq
