#pragma once
// The page view's history of shown pages: at most 40 references, oldest first, with a
// current position that back and forward move. A new page never discards newer entries:
// after stepping back it is appended after the newest one, unless it equals the newest one.
// Pages shown by stepping through the history are not recorded again.
#include <cstddef>
#include <deque>
#include <string>

namespace qmq {

class PageHistory {
 public:
  static constexpr int kMaxEntries = 40;
  enum Direction { kBack = 0, kForward = 1 };

  // Records a shown page (reference: GB 2312 bytes; null is ignored). While stepping is set,
  // clears it and records nothing.
  void Add(const char* reference);

  // Moves the current position one entry back (kBack) or forward (kForward). Returns the
  // reference to show, or null when there is nothing in that direction (or the direction
  // is unknown). statusText receives the status line text (GB 2312), empty for an unknown
  // direction.
  const std::string* Step(int direction, std::string* statusText);

  void SetStepping(bool stepping) { stepping_ = stepping; }
  bool Stepping() const { return stepping_; }

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  // Oldest first.
  const std::deque<std::string>& Entries() const { return entries_; }
  // Index of the current entry in Entries(); meaningless while Empty().
  std::size_t CurrentIndex() const { return current_; }

 private:
  std::deque<std::string> entries_;
  std::size_t current_ = 0;
  bool stepping_ = false;
};

// Status texts (GB 2312 bytes).
// "已经是在最末尾,不能再向后!"
inline constexpr const char* kHistoryAtOldestText =
    "\xD2\xD1\xBE\xAD\xCA\xC7\xD4\xDA\xD7\xEE\xC4\xA9\xCE\xB2,"
    "\xB2\xBB\xC4\xDC\xD4\xD9\xCF\xF2\xBA\xF3!";
// "已经是在最前头,不能再向前!"
inline constexpr const char* kHistoryAtNewestText =
    "\xD2\xD1\xBE\xAD\xCA\xC7\xD4\xDA\xD7\xEE\xC7\xB0\xCD\xB7,"
    "\xB2\xBB\xC4\xDC\xD4\xD9\xCF\xF2\xC7\xB0!";
// "向后...."
inline constexpr const char* kHistoryBackText = "\xCF\xF2\xBA\xF3....";
// "向前...."
inline constexpr const char* kHistoryForwardText = "\xCF\xF2\xC7\xB0....";

}  // namespace qmq
