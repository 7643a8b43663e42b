#pragma once
// The main toolbar's buttons, left to right: command id, picture and tooltip text. The
// tooltip text is also what the status line shows while the button's tooltip is up.
#include <array>
#include <string>

namespace qmq {

// The maker's web site and e-mail address, opened by the web-site and e-mail buttons.
inline constexpr const char* kMakerWebSite = "http://www.tavoleni.example/";
inline constexpr const char* kMakerMailAddress = "mailto:support@tavoleni.example";
// The domain that marks an address as the maker's own site.
inline constexpr const char* kMakerDomain = "tavoleni.example";

// Command ids of the toolbar buttons.
enum ToolbarCommand {
  kCmdExpand = 32821,
  kCmdCollapse = 32823,
  kCmdSearch = 32787,
  kCmdPreviousPage = 32809,
  kCmdNextPage = 32813,
  kCmdBack = 32784,
  kCmdForward = 32785,
  kCmdAddBookmark = 32814,
  kCmdDeleteBookmark = 32815,
  kCmdCopy = 32824,
  kCmdFind = 32825,
  kCmdWebSite = 32807,
  kCmdEmail = 32808,
  kCmdHelpMenu = 32816,
  kCmdNavigationPane = 32788,
};

struct ToolbarButton {
  int command = 0;                // 0 marks a separator
  const char* picture = nullptr;  // base name of the 26 x 17 picture below toolbar/
};

inline constexpr int kToolbarButtonCount = 15;
inline constexpr int kToolbarIconWidth = 26;
inline constexpr int kToolbarIconHeight = 17;

// The buttons and separators in toolbar order (15 buttons, 7 separators).
const std::array<ToolbarButton, 22>& ToolbarLayout();

// The tooltip and status text of a command (GB 2312); empty for an unknown id.
std::string ToolbarText(int command);

}  // namespace qmq
