/*
 * Splits one catalogue line on TAB runs into level, title and reference, each cut at a character
 * boundary. It also reads a level field as a clamped integer.
 */
#include "data/CatalogueFields.h"

#include "data/SystemTexts.h"
#include "data/GbText.h"

namespace qmq {

void SplitCatalogueLine(std::string_view content, bool lineEnded, CatalogueRecord& record) {
  std::string_view fields[3];
  int count = 0;
  std::size_t start = 0;
  const std::size_t n = content.size();
  // i runs to n inclusive, one step past the content, so the last field closes only when lineEnded
  // is true.
  for (std::size_t i = 0; i <= n && count < 3; ++i) {
    if (i == n && !lineEnded) break;
    // The end of the content stands for the line feed.
    if (i < n && content[i] != '\t') continue;
    // A TAB at index 0 or right after another TAB closes no field, so "a\t\tb" gives just "a" and
    // "b".
    if (i != 0 && content[i - 1] != '\t') {
      fields[count++] = content.substr(start, i - start);
    }
    start = i + 1;
  }
  record.level.assign(CutAtCharBoundary(fields[0], kCatalogueFieldLimit));
  // An absent title field is empty too, so a line holding only a level still gets the untitled
  // text.
  if (fields[1].empty()) {
    record.title.assign(kUntitledTitle);
  } else {
    record.title.assign(CutAtCharBoundary(fields[1], kCatalogueFieldLimit));
  }
  record.reference.assign(CutAtCharBoundary(fields[2], kCatalogueFieldLimit));
}

long ParseCatalogueLevel(std::string_view level) {
  constexpr long kLimit = 1000000000;
  std::size_t i = 0;
  while (i < level.size() && (level[i] == ' ' || (level[i] >= '\t' && level[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < level.size() && (level[i] == '+' || level[i] == '-')) negative = level[i++] == '-';
  long value = 0;
  // Clamped before it could pass the limit: long may have only 32 bits.
  for (; i < level.size() && level[i] >= '0' && level[i] <= '9'; ++i) {
    // Once value reaches 100000000, the next digit pins it at kLimit: 9999999999 reads as
    // 1000000000.
    value = value >= kLimit / 10 ? kLimit : value * 10 + (level[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace qmq
