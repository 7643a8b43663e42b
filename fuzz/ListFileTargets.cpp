// The list file targets: the bookmark list, the saved search list and the input history, each
// read from its file in a manual folder as the program reads it at start-up, saved as at the
// end of a run (SaveLists), read again, saved and read once more.
//
// What the second reading must give: each row as the first reading gave it, but for what the
// writer changes on purpose. It turns TAB, CR and LF inside a field into spaces, and a field
// left as a single space reads back as an empty one (an empty name or title as the untitled
// text); the input history's reader then drops an entry that has become equal to an earlier
// one. A row too long for a line is shortened, but keeps its page reference. The third reading
// must give exactly the second: a list once saved stays as it is, however often it is saved.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "FuzzTargets.h"
#include "data/GbText.h"
#include "data/ManualLayout.h"
#include "data/SystemTexts.h"
#include "model/Bookmarks.h"
#include "model/ListFiles.h"
#include "model/SavedLists.h"

namespace qmqfuzz {

namespace {

bool IsLineBreakOrTab(char c) { return c == '\t' || c == '\r' || c == '\n'; }

// A field as the writer puts it into the line.
std::string Written(const std::string& field) {
  std::string f = field;
  std::replace_if(f.begin(), f.end(), IsLineBreakOrTab, ' ');
  return f.empty() ? std::string(" ") : f;
}

// A field as it reads back from the line: a single space is an empty field.
std::string ReadBack(const std::string& field) {
  const std::string f = Written(field);
  return f == " " ? std::string() : f;
}

std::string ReadBackName(const std::string& name) {
  const std::string f = ReadBack(name);
  return f.empty() ? std::string(qmq::kUntitledTitle) : f;
}

// Whether the writer can put the text fields (each followed by TAB) and the reference into
// one line that the reader keeps whole, so that nothing is shortened. fields[0] is the name or
// title; its line leaves room for the untitled text when it is written as a single space.
bool FitsInLine(const std::vector<std::string>& fields, const std::string& reference) {
  std::size_t length = reference.size() + fields.size() + ReadBackName(fields[0]).size();
  for (std::size_t i = 1; i < fields.size(); ++i) length += Written(fields[i]).size();
  return length <= qmq::kListLineLimit;
}

// Whether a field of a row that the writer had to shorten reads back as it may: unchanged, or
// as the first characters (one at least) of the field as written. A field cut down to a
// leading space reads back as an empty one.
bool ReadsBackShortened(const std::string& read, const std::string& field, bool name) {
  if (read == (name ? ReadBackName(field) : ReadBack(field))) return true;
  const std::string written = Written(field);
  if (read == (name ? std::string(qmq::kUntitledTitle) : std::string())) return written[0] == ' ';
  const std::size_t first =
      written.size() >= 2 && qmq::IsGbLeadByte(static_cast<unsigned char>(written[0])) ? 2 : 1;
  return read.size() >= first && read.size() < written.size() &&
         written.compare(0, read.size(), read) == 0;
}

// The checks every row read from a list file passes: within the reader's limits, no
// separator or line feed inside a field, no field that is the written form of an empty one.
void CheckReadField(const std::string& field) {
  CheckInvariant(field.size() <= qmq::kListFieldLimit, "a field longer than the reader keeps");
  CheckInvariant(field.find_first_of("\t\n") == std::string::npos,
                 "a TAB or line feed inside a field");
  CheckInvariant(field != " ", "a field read as the single space that marks an empty one");
}

void CheckBookmarks(const std::vector<qmq::BookmarkRow>& rows) {
  CheckInvariant(rows.size() <= qmq::kListFileRows, "more bookmarks than the reader takes");
  for (const qmq::BookmarkRow& r : rows) {
    CheckInvariant(!r.name.empty(), "a bookmark without a name");
    for (const std::string* f : {&r.name, &r.time, &r.path, &r.reference}) CheckReadField(*f);
  }
}

void CheckSearchRows(const std::vector<qmq::PanelResult>& rows) {
  CheckInvariant(rows.size() <= qmq::kListFileRows, "more search rows than the reader takes");
  for (const qmq::PanelResult& r : rows) {
    CheckInvariant(!r.title.empty(), "a search row without a title");
    for (const std::string* f : {&r.title, &r.path, &r.reference}) CheckReadField(*f);
  }
}

std::vector<qmq::BookmarkRow> SaveAndReadBookmarks(const ScratchFolder& folder,
                                                   const qmq::BookmarkList& list) {
  const qmq::SearchResultList notLoaded(folder.Path());
  const qmq::SavedListFiles saved = qmq::SaveLists(folder.Path(), "", nullptr, notLoaded, list);
  CheckInvariant(saved.bookmarks && !saved.searchResults && !saved.inputHistory,
                 "saving the bookmarks wrote other files or none");
  qmq::BookmarkList again(folder.Path());
  again.Load();
  return again.Rows();
}

std::vector<qmq::PanelResult> SaveAndReadSearchRows(const ScratchFolder& folder,
                                                    const qmq::SearchResultList& list) {
  const qmq::BookmarkList notLoaded(folder.Path());
  const qmq::SavedListFiles saved = qmq::SaveLists(folder.Path(), "", nullptr, list, notLoaded);
  CheckInvariant(saved.searchResults && !saved.bookmarks && !saved.inputHistory,
                 "saving the search list wrote other files or none");
  qmq::SearchResultList again(folder.Path());
  again.Load();
  return again.Rows();
}

std::vector<std::string> SaveAndReadHistory(const ScratchFolder& folder,
                                            const std::vector<std::string>& entries) {
  const qmq::SearchResultList notLoadedSearch(folder.Path());
  const qmq::BookmarkList notLoadedMarks(folder.Path());
  const qmq::SavedListFiles saved =
      qmq::SaveLists(folder.Path(), "", &entries, notLoadedSearch, notLoadedMarks);
  CheckInvariant(saved.inputHistory && !saved.searchResults && !saved.bookmarks,
                 "saving the input history wrote other files or none");
  std::vector<std::string> again;
  qmq::LoadInputHistory(folder.Path(), "", again);
  return again;
}

}  // namespace

void FuzzBookmarkFile(const std::uint8_t* data, std::size_t size) {
  ScratchFolder folder;
  WriteFile(folder / qmq::kBookmarksFileName, Bytes(data, size));
  qmq::BookmarkList list(folder.Path());
  list.Load();
  const std::vector<qmq::BookmarkRow> first = list.Rows();
  CheckBookmarks(first);

  const std::vector<qmq::BookmarkRow> second = SaveAndReadBookmarks(folder, list);
  CheckBookmarks(second);
  CheckInvariant(second.size() == first.size(), "saved bookmarks read back as more or fewer");
  for (std::size_t i = 0; i < first.size(); ++i) {
    const qmq::BookmarkRow& r = first[i];
    const qmq::BookmarkRow expected{ReadBackName(r.name), ReadBack(r.time), ReadBack(r.path),
                                    ReadBack(r.reference)};
    CheckInvariant(second[i].reference == expected.reference,
                   "a saved bookmark reads back with another page reference");
    if (FitsInLine({r.name, r.time, r.path}, r.reference)) {
      CheckInvariant(second[i] == expected, "a saved bookmark reads back changed");
    } else {
      CheckInvariant(ReadsBackShortened(second[i].name, r.name, true) &&
                         ReadsBackShortened(second[i].time, r.time, false) &&
                         ReadsBackShortened(second[i].path, r.path, false),
                     "a shortened bookmark field is not the start of what was written");
    }
  }

  qmq::BookmarkList saved(folder.Path());
  saved.Load();
  CheckInvariant(SaveAndReadBookmarks(folder, saved) == second,
                 "saved bookmarks change when saved again");
}

void FuzzSearchListFile(const std::uint8_t* data, std::size_t size) {
  ScratchFolder folder;
  WriteFile(folder / qmq::kSearchResultsFileName, Bytes(data, size));
  qmq::SearchResultList list(folder.Path());
  list.Load();
  const std::vector<qmq::PanelResult> first = list.Rows();
  CheckSearchRows(first);

  const std::vector<qmq::PanelResult> second = SaveAndReadSearchRows(folder, list);
  CheckSearchRows(second);
  CheckInvariant(second.size() == first.size(), "a saved search list reads back longer or shorter");
  for (std::size_t i = 0; i < first.size(); ++i) {
    const qmq::PanelResult& r = first[i];
    const qmq::PanelResult expected{ReadBackName(r.title), ReadBack(r.path), ReadBack(r.reference)};
    CheckInvariant(second[i].reference == expected.reference,
                   "a saved search row reads back with another page reference");
    if (FitsInLine({r.title, r.path}, r.reference)) {
      CheckInvariant(second[i] == expected, "a saved search row reads back changed");
    } else {
      CheckInvariant(ReadsBackShortened(second[i].title, r.title, true) &&
                         ReadsBackShortened(second[i].path, r.path, false),
                     "a shortened search row field is not the start of what was written");
    }
  }

  qmq::SearchResultList saved(folder.Path());
  saved.Load();
  CheckInvariant(SaveAndReadSearchRows(folder, saved) == second,
                 "a saved search list changes when saved again");
}

void FuzzInputHistoryFile(const std::uint8_t* data, std::size_t size) {
  ScratchFolder folder;
  WriteFile(folder / qmq::kInputHistoryFileName, Bytes(data, size));
  std::vector<std::string> first;
  qmq::LoadInputHistory(folder.Path(), "", first);
  CheckInvariant(first.size() <= qmq::kListFileRows, "more history entries than the reader takes");
  for (std::size_t i = 0; i < first.size(); ++i) {
    const std::string& e = first[i];
    CheckInvariant(!e.empty() && e.size() <= qmq::kListLineLimit && e.find('\n') == e.npos,
                   "a history entry empty, too long or with a line feed");
    for (std::size_t k = 0; k < i; ++k) {
      CheckInvariant(!qmq::GbEqualsNoCase(first[k], e), "a history entry read twice");
    }
  }

  // The entries as they read back: line breaks turned into spaces, an entry that has become
  // equal to an earlier one (ignoring Latin letter case) dropped.
  std::vector<std::string> expected;
  for (std::string e : first) {
    std::replace_if(
        e.begin(), e.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    const bool known = std::any_of(expected.begin(), expected.end(), [&e](const std::string& x) {
      return qmq::GbEqualsNoCase(x, e);
    });
    if (!known) expected.push_back(e);
  }
  const std::vector<std::string> second = SaveAndReadHistory(folder, first);
  CheckInvariant(second == expected, "a saved input history reads back changed");
  CheckInvariant(SaveAndReadHistory(folder, second) == second,
                 "a saved input history changes when saved again");
}

}  // namespace qmqfuzz
