/*
 * Keeps the recent-manual list newest first and capped at kMaxRecentManuals, and drops entries
 * whose path no longer exists.
 */
#include "app/RecentManuals.h"

#include <filesystem>
#include <system_error>

namespace qmq {

std::vector<RecentManual> WithOpenedManual(const std::vector<RecentManual>& list,
                                           RecentManual opened) {
  std::vector<RecentManual> result;
  if (!opened.path.empty()) result.push_back(std::move(opened));
  for (const RecentManual& entry : list) {
    // The cap is checked before each push, so the result holds opened plus at most nine older
    // entries.
    if (result.size() >= kMaxRecentManuals) break;
    // Skips entries whose path equals the list's first item; other repeats among older entries
    // stay.
    if (entry.path.empty() || (!result.empty() && entry.path == result.front().path)) continue;
    result.push_back(entry);
  }
  return result;
}

bool RecentManualPresent(const RecentManual& entry) {
  // The error_code overload makes a path that cannot be checked count as absent instead of
  // throwing.
  std::error_code error;
  return !entry.path.empty() && std::filesystem::exists(std::filesystem::path(entry.path), error);
}

std::vector<RecentManual> WithoutMissingManuals(const std::vector<RecentManual>& list) {
  std::vector<RecentManual> result;
  for (const RecentManual& entry : list) {
    if (RecentManualPresent(entry)) result.push_back(entry);
  }
  return result;
}

}  // namespace qmq
