/*
 * Forms the search's status and caption texts by joining fixed GB 2312 pieces with a decimal count
 * or a title. The count line is shared by the panel's status and the dialog's final title, the
 * searching title appends kSearchingText, and the scope title wraps the scope item's shortened
 * title.
 */
#include "search/SearchTexts.h"

#include "data/CatalogueTree.h"
#include "data/GbText.h"

namespace qmq {

namespace {
// "总共搜索到: "
constexpr std::string_view kCountBefore = "\xD7\xDC\xB9\xB2\xCB\xD1\xCB\xF7\xB5\xBD: ";
// " 项"
constexpr std::string_view kCountAfter = " \xCF\xEE";
// "在'" and "'下查找数据"
constexpr std::string_view kScopeBefore = "\xD4\xDA'";
constexpr std::string_view kScopeAfter = "'\xCF\xC2\xB2\xE9\xD5\xD2\xCA\xFD\xBE\xDD";
// A scope item's title is read into a buffer of 200 bytes.
constexpr std::size_t kScopeTitleLimit = 199;
}  // namespace

std::string SearchCountText(std::size_t count) {
  std::string text(kCountBefore);
  // std::to_string gives plain decimal digits, so a count of 12 yields kCountBefore, then "12",
  // then kCountAfter.
  text += std::to_string(count);
  text += kCountAfter;
  return text;
}

std::string DialogFinalTitle(std::string_view titleText, std::size_t count) {
  std::string text(titleText);
  text += " -->> ";
  text += SearchCountText(count);
  return text;
}

std::string DialogSearchingTitle(std::string_view titleText) {
  std::string text(titleText);
  text += kSearchingText;
  return text;
}

std::optional<std::string> DialogTitleForScope(const CatalogueNode* scope) {
  if (scope == nullptr) return std::string(kDialogDefaultTitle);
  const std::string_view title = CutAtCharBoundary(scope->Title(), kScopeTitleLimit);
  // An empty title, whether empty in the node or after the cut, gives nullopt, which tells the
  // caller to keep its current caption.
  if (title.empty()) return std::nullopt;
  std::string text(kScopeBefore);
  text += title;
  text += kScopeAfter;
  return text;
}

}  // namespace qmq
