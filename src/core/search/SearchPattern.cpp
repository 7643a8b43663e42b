#include "search/SearchPattern.h"

#include "data/GbText.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  if (m == 0) return;
  // A single-byte letter matches in both cases; a trail byte only as it is.
  auto cases = [this](std::size_t i, unsigned char* out) {
    const auto c = static_cast<unsigned char>(upper_[i]);
    out[0] = c;
    out[1] = (!trail_[i] && c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
  };
  cases(0, first_);
  cases(m - 1, last_);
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
  const std::size_t lastStart = n - m;  // the last position an occurrence can start at
  std::size_t boundary = 0;
  std::size_t p = from;
#if defined(__SSE2__)
  // Sixteen candidates at a time: the bytes under the pattern's first and under its last byte.
  const __m128i first0 = _mm_set1_epi8(static_cast<char>(first_[0]));
  const __m128i first1 = _mm_set1_epi8(static_cast<char>(first_[1]));
  const __m128i last0 = _mm_set1_epi8(static_cast<char>(last_[0]));
  const __m128i last1 = _mm_set1_epi8(static_cast<char>(last_[1]));
  for (; p <= lastStart && lastStart - p >= 15; p += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p + m - 1));
    const __m128i hit =
        _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(a, first0), _mm_cmpeq_epi8(a, first1)),
                      _mm_or_si128(_mm_cmpeq_epi8(b, last0), _mm_cmpeq_epi8(b, last1)));
    for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit)); mask != 0;
         mask &= mask - 1) {
      const std::size_t q = p + static_cast<std::size_t>(__builtin_ctz(mask));
      if (MatchesAt(t + q) && IsCharStartAfter(text, q, boundary)) return q;
    }
  }
#endif
  for (; p <= lastStart; ++p) {
    if ((t[p] == first_[0] || t[p] == first_[1]) && MatchesAt(t + p) &&
        IsCharStartAfter(text, p, boundary)) {
      return p;
    }
  }
  return std::string_view::npos;
}

}  // namespace qmq
