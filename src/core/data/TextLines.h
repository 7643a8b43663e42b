#pragma once
// Line-by-line reading of the manual's text files with a length limit per line.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qmq {

// Reads lines from an open file (binary mode; the caller owns and closes it). A line is
// always read up to its line feed, however long it is; what lies beyond maxLine bytes is
// dropped, so the rest of a long line never turns into a line of its own. In text mode a
// carriage return right before the line feed is dropped, as text-mode reading does.
class LineReader {
 public:
  LineReader(std::FILE* file, std::size_t maxLine, bool textMode);

  // The next line's content without its line feed; endedByLineFeed tells whether it had one
  // (only the file's last line can lack it). The view stays valid until the next call.
  // False at the end of the file.
  bool Next(std::string_view& line, bool& endedByLineFeed);

 private:
  bool Fill();
  std::string_view Finish(std::string_view whole, std::size_t totalLength, bool endedByLineFeed);

  std::FILE* file_;
  std::size_t maxLine_;
  bool textMode_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::string spill_;  // start of a line that crosses the buffer's end (at most maxLine_ + 1)
};

}  // namespace qmq
