#include "nav/IndexEntries.h"

#include <algorithm>
#include <cstdint>

#include "data/GbText.h"

namespace qmq {

namespace {

char LowerLatin(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

int IndexTitleCompare(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  bool trail = false;  // the bytes at i are trail bytes (the titles agree up to i)
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(trail ? a[i] : LowerLatin(a[i]));
    const auto y = static_cast<unsigned char>(trail ? b[i] : LowerLatin(b[i]));
    if (x != y) return x < y ? -1 : 1;
    trail = !trail && IsGbLeadByte(static_cast<unsigned char>(a[i]));
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// The titles' keys (Latin letters outside double-byte characters folded to lower case) compare
// byte by byte as IndexTitleCompare compares the titles. They are made once, in one buffer,
// and an array of entry numbers is sorted by them (equal keys in catalogue order), so that a
// million entries are ordered without comparing or moving their strings.
void IndexEntries::SortEntries() {
  const std::size_t count = entries_.size();
  std::string keys;
  std::vector<std::size_t> starts(count + 1);
  for (std::size_t i = 0; i < count; ++i) {
    starts[i] = keys.size();
    bool trail = false;
    for (const char c : entries_[i].title) {
      keys.push_back(trail ? c : LowerLatin(c));
      trail = !trail && IsGbLeadByte(static_cast<unsigned char>(c));
    }
  }
  starts[count] = keys.size();
  const auto key = [&keys, &starts](std::uint32_t i) {
    return std::string_view(keys).substr(starts[i], starts[i + 1] - starts[i]);
  };
  std::vector<std::uint32_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
  std::sort(order.begin(), order.end(), [&key](std::uint32_t x, std::uint32_t y) {
    const int c = key(x).compare(key(y));
    return c < 0 || (c == 0 && x < y);
  });
  std::vector<IndexEntry> sorted;
  sorted.reserve(count);
  for (const std::uint32_t i : order) sorted.push_back(std::move(entries_[i]));
  entries_ = std::move(sorted);
}

std::optional<CatalogueReadOutcome> IndexEntries::Load(const std::string& cataloguePath) {
  if (loaded_) return std::nullopt;
  loaded_ = true;
  if (cataloguePath.empty()) return CatalogueReadOutcome::Unusable;
  CatalogueReadOutcome outcome =
      ReadCatalogueRecords(cataloguePath, [this](const CatalogueRecord& record) {
        if (!record.reference.empty()) entries_.push_back({record.title, record.reference});
      });
  SortEntries();
  return outcome;
}

std::optional<std::size_t> IndexEntries::FindByPrefix(std::string_view prefix) const {
  const std::size_t count = entries_.size();
  if (prefix.empty() || count == 0) return std::nullopt;
  for (std::size_t k = 1; k <= count; ++k) {
    const std::size_t i = k % count;
    const std::string_view title = entries_[i].title;
    if (title.size() >= prefix.size() && GbEqualsNoCase(title.substr(0, prefix.size()), prefix)) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace qmq
