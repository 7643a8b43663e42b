#include "nav/IndexEntries.h"

#include <algorithm>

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

std::optional<CatalogueReadOutcome> IndexEntries::Load(const std::string& cataloguePath) {
  if (loaded_) return std::nullopt;
  loaded_ = true;
  if (cataloguePath.empty()) return CatalogueReadOutcome::Unusable;
  CatalogueReadOutcome outcome =
      ReadCatalogueRecords(cataloguePath, [this](const CatalogueRecord& record) {
        if (!record.reference.empty()) entries_.push_back({record.title, record.reference});
      });
  // A stable sort keeps equal titles in catalogue order.
  std::stable_sort(entries_.begin(), entries_.end(), [](const IndexEntry& x, const IndexEntry& y) {
    return IndexTitleCompare(x.title, y.title) < 0;
  });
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
