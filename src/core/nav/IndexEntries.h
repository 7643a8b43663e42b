#pragma once
// The index page's entries: every catalogue record that has a page, by title in the index's
// sorted order, each with its page reference.
#include <cstddef>
#include <functional>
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

// An ordering of titles: <0, 0 or >0 like strcmp.
using TitleOrder = std::function<int(std::string_view, std::string_view)>;

// The index's default order, case-insensitive and the same on every system: bytes compared
// with the single-byte Latin letters folded to lower case (never the bytes of a double-byte
// character). So "_" and the other ASCII signs come before the letters and digits before
// both, ASCII before Chinese, and the GB 2312 characters of the first level in their code
// order, which is the order of their pinyin.
int IndexTitleCompare(std::string_view a, std::string_view b);

class IndexEntries {
 public:
  // order decides the sorted order; a window layer may pass the system's collation.
  explicit IndexEntries(TitleOrder order = IndexTitleCompare);

  // Reads the catalogue at cataloguePath the first time and adds an entry for each record
  // with a page reference. The outcome is the reader's (Unusable for an empty path);
  // OpenFailed asks for the message "加载数据文件失败!". Later calls read nothing and
  // return nothing: the index counts as loaded even when the first reading failed.
  std::optional<CatalogueReadOutcome> Load(const std::string& cataloguePath);
  bool Loaded() const { return loaded_; }

  // Adds one entry at its sorted place, after the entries whose titles are equal in the
  // order. Nothing for an empty reference. Returns the entry's index, or nothing.
  std::optional<std::size_t> Add(std::string_view title, std::string_view reference);

  const std::vector<IndexEntry>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }

  // The entry a typed prefix selects: the first whose title begins with prefix, ignoring the
  // case of Latin letters, searching from the second entry on and wrapping round, so the
  // first entry is tried last. Nothing for no match and for an empty prefix (the selection
  // then stays as it is).
  std::optional<std::size_t> FindByPrefix(std::string_view prefix) const;

 private:
  TitleOrder order_;
  bool loaded_ = false;
  std::vector<IndexEntry> entries_;
};

}  // namespace qmq
