#include "data/TextLines.h"

#include <cstring>

#include "data/GbText.h"

namespace qmq {

LineReader::LineReader(std::FILE* file, std::size_t maxLine, bool textMode)
    : file_(file), maxLine_(maxLine), textMode_(textMode), buffer_(1 << 16) {}

bool LineReader::Fill() {
  pos_ = 0;
  end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  return end_ > 0;
}

std::string_view LineReader::Finish(std::string_view whole, std::size_t totalLength,
                                    bool endedByLineFeed) {
  // whole holds the entire line only when totalLength fits; otherwise a carriage return at
  // the end lies beyond the cut anyway. One at the very end of the file, with no line feed
  // after it, stays, as text-mode reading keeps it.
  if (textMode_ && endedByLineFeed && totalLength == whole.size() && !whole.empty() &&
      whole.back() == '\r') {
    whole.remove_suffix(1);
  }
  return CutAtCharBoundary(whole, maxLine_);
}

bool LineReader::Next(std::string_view& line, bool& endedByLineFeed) {
  spill_.clear();
  std::size_t total = 0;
  for (;;) {
    if (pos_ == end_ && !Fill()) {
      if (total == 0) return false;
      endedByLineFeed = false;
      line = Finish(spill_, total, false);
      return true;
    }
    const char* start = buffer_.data() + pos_;
    std::size_t available = end_ - pos_;
    const char* feed = static_cast<const char*>(std::memchr(start, '\n', available));
    std::size_t length = feed != nullptr ? static_cast<std::size_t>(feed - start) : available;
    pos_ += feed != nullptr ? length + 1 : length;
    if (feed != nullptr && total == 0) {
      endedByLineFeed = true;
      line = Finish(std::string_view(start, length), length, true);
      return true;
    }
    std::size_t room = maxLine_ + 1 > spill_.size() ? maxLine_ + 1 - spill_.size() : 0;
    spill_.append(start, length < room ? length : room);
    total += length;
    if (feed != nullptr) {
      endedByLineFeed = true;
      line = Finish(spill_, total, true);
      return true;
    }
  }
}

}  // namespace qmq
