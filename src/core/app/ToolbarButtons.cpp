/*
 * Holds the toolbar's fixed order of buttons and separators and the GB 2312 tooltip text for each
 * command id. ToolbarLayout and ToolbarText are keyed by the same ids from the header, so a new
 * button needs an entry in both.
 */
#include "app/ToolbarButtons.h"

#include "data/GbText.h"

namespace qmq {

const std::array<ToolbarButton, 22>& ToolbarLayout() {
  // Built once, on the first call, and returned by reference. {0, nullptr} entries are separators;
  // a list shorter than 22 would fill the tail with default entries, which also read as
  // separators.
  static const std::array<ToolbarButton, 22> layout = {{
      {kCmdExpand, "expand"},
      {kCmdCollapse, "collapse"},
      {kCmdSearch, "search"},
      {0, nullptr},
      {kCmdPreviousPage, "previous"},
      {kCmdNextPage, "next"},
      {0, nullptr},
      {kCmdBack, "back"},
      {kCmdForward, "forward"},
      {0, nullptr},
      {kCmdAddBookmark, "addmark"},
      {kCmdDeleteBookmark, "delmark"},
      {0, nullptr},
      {kCmdCopy, "copy"},
      {kCmdFind, "find"},
      {0, nullptr},
      {kCmdWebSite, "website"},
      {kCmdEmail, "email"},
      {0, nullptr},
      {kCmdHelpMenu, "help"},
      {0, nullptr},
      {kCmdNavigationPane, "navpane"},
  }};
  return layout;
}

std::string ToolbarText(int command) {
  switch (command) {
    case kCmdExpand:
      return Utf8ToGb("展开目录(Alt + Q)");
    case kCmdCollapse:
      return Utf8ToGb("闭合目录(Alt + W)");
    case kCmdSearch:
      return Utf8ToGb("在指定目录下搜索数据(Alt + E)");
    case kCmdPreviousPage:
      return Utf8ToGb("上一页 (F5键)");
    case kCmdNextPage:
      return Utf8ToGb("下一页 (F6键)");
    case kCmdBack:
      return Utf8ToGb("后退 (F7键)");
    case kCmdForward:
      return Utf8ToGb("前进 (F8键)");
    case kCmdAddBookmark:
      return Utf8ToGb("添加书签 (F4键)");
    case kCmdDeleteBookmark:
      return Utf8ToGb("删除书签");
    case kCmdCopy:
      return Utf8ToGb("复制 (Ctrl + C)");
    case kCmdFind:
      return Utf8ToGb("在当前页查找 (F3键)");
    case kCmdWebSite:
      // The converted label is followed by the site address in plain ASCII inside parentheses.
      return Utf8ToGb("打开Tavoleni网站") + "(" + kMakerWebSite + ")";
    case kCmdEmail:
      return Utf8ToGb("给TavoleniE-mail");
    case kCmdHelpMenu:
      return Utf8ToGb("帮助");
    case kCmdNavigationPane:
      return Utf8ToGb("显/隐导航区 (在资料区双击鼠标左键或F2键]");
    // Separators (command 0) and any id not listed give an empty string.
    default:
      return std::string();
  }
}

}  // namespace qmq
