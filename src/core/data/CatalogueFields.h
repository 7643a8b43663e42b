#pragma once
// Splitting one catalogue line into the fields of a record.
#include <cstddef>
#include <string_view>

#include "data/Catalogue.h"

namespace qmq {

// Longest line (line feed included) and longest field the catalogue readers keep; longer
// ones are cut, never between the two bytes of a double-byte character.
inline constexpr std::size_t kCatalogueLineLimit = 297;
inline constexpr std::size_t kCatalogueFieldLimit = 249;

// Fills record from one line's content (without its line feed). Fields are separated by
// TAB; a run of TABs counts as one separator and TABs at the start are skipped. When
// lineEnded is true the end of content ends the last field, otherwise (the last line of a
// plain file without a line feed) the unfinished last field is dropped. Only the first three
// fields are used; an empty title becomes "未命名".
void SplitCatalogueLine(std::string_view content, bool lineEnded, CatalogueRecord& record);

// The level field's value as the C library's atoi reads it (leading white space, sign,
// digits; anything else reads as 0), kept within +-1000000000.
long ParseCatalogueLevel(std::string_view level);

}  // namespace qmq
