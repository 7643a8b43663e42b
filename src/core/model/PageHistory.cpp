#include "model/PageHistory.h"

#include "data/GbText.h"

namespace qmq {

void PageHistory::Add(const char* reference) {
  if (stepping_) {
    stepping_ = false;
    return;
  }
  if (reference == nullptr) return;
  if (!entries_.empty()) {
    // After stepping back, the new page goes after the newest entry; the newer entries stay.
    // When it equals the newest entry, that entry just becomes current again.
    const bool atNewest = current_ + 1 == entries_.size();
    if (!atNewest) {
      current_ = entries_.size() - 1;
      if (GbEqualsNoCase(entries_.back(), reference)) return;
    }
  }
  entries_.emplace_back(reference);
  current_ = entries_.size() - 1;
  if (Count() > kMaxEntries) {
    entries_.pop_front();
    --current_;
  }
}

const std::string* PageHistory::Step(int direction, std::string* statusText) {
  std::string text;
  const std::string* result = nullptr;
  if (direction == kBack) {
    if (!entries_.empty() && current_ > 0) {
      --current_;
      result = &entries_[current_];
      text = kHistoryBackText;
    } else {
      text = kHistoryAtOldestText;
    }
  } else if (direction == kForward) {
    if (!entries_.empty() && current_ + 1 < entries_.size()) {
      ++current_;
      result = &entries_[current_];
      text = kHistoryForwardText;
    } else {
      text = kHistoryAtNewestText;
    }
  }
  if (statusText != nullptr) *statusText = text;
  return result;
}

}  // namespace qmq
