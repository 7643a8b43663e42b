#pragma once
// The search's own texts (GB 2312 bytes) and the status and caption texts it forms.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qmq {

class CatalogueNode;

// "请输入要搜索的数据!": a search was asked for without a search text.
inline constexpr std::string_view kEnterSearchText =
    "\xC7\xEB\xCA\xE4\xC8\xEB\xD2\xAA\xCB\xD1\xCB\xF7\xB5\xC4\xCA\xFD\xBE\xDD!";
// "  --->>> 正在搜索，请稍侯 .....": shown while a search runs (status line; dialog title
// after the title text).
inline constexpr std::string_view kSearchingText =
    "  --->>> \xD5\xFD\xD4\xDA\xCB\xD1\xCB\xF7\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xEE .....";
// "停止": the search button while a search runs.
inline constexpr std::string_view kStopButtonText = "\xCD\xA3\xD6\xB9";
// "搜索": the panel's action button when idle.
inline constexpr std::string_view kPanelSearchButtonText = "\xCB\xD1\xCB\xF7";
// "搜索(&F)": the dialog's search button when idle.
inline constexpr std::string_view kDialogSearchButtonText = "\xCB\xD1\xCB\xF7(&F)";
// "搜索手册资料数据": the dialog's title without a scope item.
inline constexpr std::string_view kDialogDefaultTitle =
    "\xCB\xD1\xCB\xF7\xCA\xD6\xB2\xE1\xD7\xCA\xC1\xCF\xCA\xFD\xBE\xDD";

// "总共搜索到: %d 项": the panel's status line after a search or a refinement.
std::string SearchCountText(std::size_t count);
// "%s -->> 总共搜索到: %d 项": the dialog's title after a search.
std::string DialogFinalTitle(std::string_view titleText, std::size_t count);
// The dialog's title while it searches: the title text followed by kSearchingText.
std::string DialogSearchingTitle(std::string_view titleText);
// The dialog's title text on opening: "在'%s'下查找数据" with the scope item's title (its first
// 199 bytes), kDialogDefaultTitle without a scope item, nothing (keep the current one) when
// the scope item's title is empty.
std::optional<std::string> DialogTitleForScope(const CatalogueNode* scope);

}  // namespace qmq
