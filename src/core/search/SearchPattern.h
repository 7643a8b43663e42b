#pragma once
// The search text prepared for matching many texts quickly: compared with single-byte Latin
// letters upper-cased and double-byte characters exactly, and found only where a character of
// the searched text starts (never on the trail byte of a double-byte character). Candidates
// are found 16 positions at a time by their first and last byte (either letter case), then
// compared in full.
#include <cstddef>
#include <string>
#include <string_view>

namespace qmq {

class SearchPattern {
 public:
  explicit SearchPattern(std::string_view text);

  // The search text with its single-byte Latin letters upper-cased.
  const std::string& Upper() const { return upper_; }
  bool Empty() const { return upper_.empty(); }

  // The first position at or after from where the search text occurs in text, letter case
  // ignored, at the start of a character of text (characters counted from text's first
  // byte); npos when there is none. Gives what GbFindNoCase(text, search text, from) gives.
  std::size_t FindIn(std::string_view text, std::size_t from = 0) const;

 private:
  // Whether the pattern's bytes equal text's at p (Latin letters folded, trail bytes exact).
  bool MatchesAt(const unsigned char* p) const;

  std::string upper_;
  std::string trail_;  // 1 where upper_ holds the trail byte of a double-byte character
  // The values the text's byte may have under the pattern's first and last byte.
  unsigned char first_[2] = {0, 0};
  unsigned char last_[2] = {0, 0};
};

// Whether pos in text starts a character, for positions visited in increasing order:
// boundary is a character start at or before pos, moved on by the call so that the next
// question costs only the bytes since this one.
bool IsCharStartAfter(std::string_view text, std::size_t pos, std::size_t& boundary);

}  // namespace qmq
