#pragma once
// Page containers (.qsc): finding a page by entry name and returning its bytes.
#include <optional>
#include <string>
#include <vector>

namespace qmq {

// The page's bytes followed by one zero byte (the content never holds a zero byte itself;
// consumers stop at the first one). size() includes that terminator.
using PageBytes = std::vector<char>;

// basePath: container path without ".qsc". entryName: the entry to find (Latin letter case
// ignored). usedBase, when given, receives the base path actually opened (the second-choice
// sub-folder "<basePath><sep><name>" when the first choice does not exist).
// Returns nothing on any failure.
std::optional<PageBytes> ExtractPage(const std::string& basePath, const std::string& entryName,
                                     std::string* usedBase = nullptr);

}  // namespace qmq
