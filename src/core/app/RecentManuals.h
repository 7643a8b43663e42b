#pragma once
// The manuals opened last, newest first, as the open menu lists them. The user's configuration
// keeps the list; these rules decide its order and length and which entries can be opened now.
#include <cstddef>
#include <string>
#include <vector>

namespace qmq {

struct RecentManual {
  std::string path;   // what was opened: a manual folder or its catalogue file
  std::string title;  // the root's title, GB 2312 bytes
  bool operator==(const RecentManual&) const = default;
};

inline constexpr std::size_t kMaxRecentManuals = 10;

// The list after opened was opened: it comes first, an older entry of the same path goes, and
// only the ten most recent stay. Entries without a path are dropped.
std::vector<RecentManual> WithOpenedManual(const std::vector<RecentManual>& list,
                                           RecentManual opened);

// Whether an entry can be opened now: its folder or file exists. A disc not inserted or a
// folder moved away leaves an entry that cannot.
bool RecentManualPresent(const RecentManual& entry);

// The list without the entries that cannot be opened now, in the same order.
std::vector<RecentManual> WithoutMissingManuals(const std::vector<RecentManual>& list);

}  // namespace qmq
