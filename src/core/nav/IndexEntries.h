#pragma once
// The index page's entries: every catalogue record that has a page, by title in the index's
// sorted order, each with its page reference.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalogue.h"

namespace qmq {

struct IndexEntry {
  std::string title;
  std::string reference;
};

// The index's order, <0, 0 or >0 like strcmp; case-insensitive and the same on every system:
// bytes compared with the single-byte Latin letters folded to lower case (never the bytes of a
// double-byte character). So the ASCII signs and digits sort by their codes against the
// lower-case letters: all of them before the letters but "{", "|", "}" and "~", which follow.
// ASCII comes before Chinese, and the GB 2312 characters of the first level come in their
// code order, which is the order of their pinyin.
int IndexTitleCompare(std::string_view a, std::string_view b);

class IndexEntries {
 public:
  // Reads the catalogue at cataloguePath the first time and adds an entry for each record
  // with a page reference. The outcome is the reader's (Unusable for an empty path);
  // OpenFailed asks for the message "加载数据文件失败!". Later calls read nothing and
  // return nothing: the index counts as loaded even when the first reading failed.
  std::optional<CatalogueReadOutcome> Load(const std::string& cataloguePath);
  bool Loaded() const { return loaded_; }

  const std::vector<IndexEntry>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }

  // The entry a typed prefix selects: the first whose title begins with prefix, ignoring the
  // case of Latin letters, searching from the second entry on and wrapping round, so the
  // first entry is tried last. Nothing for no match and for an empty prefix (the selection
  // then stays as it is).
  std::optional<std::size_t> FindByPrefix(std::string_view prefix) const;

 private:
  // Puts the entries in the index's order, equal titles in catalogue order.
  void SortEntries();

  bool loaded_ = false;
  std::vector<IndexEntry> entries_;
};

}  // namespace qmq
