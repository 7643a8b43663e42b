#include "search/SearchPattern.h"

#include "data/GbText.h"

namespace qmq {

namespace {

inline unsigned char Fold(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

}  // namespace

bool IsCharStartAfter(std::string_view text, std::size_t pos, std::size_t& boundary) {
  // The bytes before pos back to a known start or to a byte that cannot lead a double-byte
  // character (after which a character starts, whatever that byte was) pair up as double-byte
  // characters; pos starts one when their number is even.
  std::size_t q = pos;
  while (q > boundary && IsGbLeadByte(static_cast<unsigned char>(text[q - 1]))) --q;
  const bool start = (pos - q) % 2 == 0;
  boundary = start ? pos : pos + 1;
  return start;
}

SearchPattern::SearchPattern(std::string_view text) : upper_(GbUpper(text)) {
  const std::size_t m = upper_.size();
  trail_.assign(m, '\0');
  for (std::size_t i = 0; i + 1 < m; ++i) {
    if (IsGbLeadByte(static_cast<unsigned char>(upper_[i]))) trail_[++i] = '\1';
  }
  // Horspool's shifts over folded bytes: a folded comparison is never stricter than the real
  // one, so no occurrence is skipped.
  const std::size_t full = m < 255 ? m : 255;
  skip_.fill(static_cast<unsigned char>(full == 0 ? 1 : full));
  for (std::size_t i = 0; i + 1 < m; ++i) {
    const std::size_t shift = m - 1 - i;
    const unsigned char c = Fold(static_cast<unsigned char>(upper_[i]));
    skip_[c] = static_cast<unsigned char>(shift < 255 ? shift : 255);
  }
}

bool SearchPattern::MatchesAt(const unsigned char* p) const {
  const auto* k = reinterpret_cast<const unsigned char*>(upper_.data());
  for (std::size_t i = 0; i < upper_.size(); ++i) {
    const unsigned char a = trail_[i] ? p[i] : Fold(p[i]);
    if (a != k[i]) return false;
  }
  return true;
}

std::size_t SearchPattern::FindIn(std::string_view text, std::size_t from) const {
  const std::size_t m = upper_.size();
  const std::size_t n = text.size();
  if (m == 0) return GbFindNoCase(text, upper_, from);
  if (n < m || from > n - m) return std::string_view::npos;
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char last = Fold(static_cast<unsigned char>(upper_[m - 1]));
  std::size_t boundary = 0;
  for (std::size_t p = from; p <= n - m;) {
    const unsigned char c = Fold(t[p + m - 1]);
    if (c == last && MatchesAt(t + p) && IsCharStartAfter(text, p, boundary)) return p;
    p += skip_[c];
  }
  return std::string_view::npos;
}

}  // namespace qmq
