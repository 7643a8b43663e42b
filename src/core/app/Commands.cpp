/*
 * Maps toolbar and help-menu command ids, Alt letters, F1 to F8 and Ctrl keys to a CommandStep:
 * which navigation tab to show first and which action follows, for the caller to carry out. Two
 * helpers set the tab rule: ActOnTab switches when needed and still acts, while ShowTabElseAct
 * only switches when the tab is not shown. The file also builds the help file path and the browser
 * command line.
 */
#include "app/Commands.h"

#include "app/ToolbarButtons.h"
#include "data/GbText.h"

namespace qmq {

namespace {

// Switches to tab first when another one is shown, then acts.
CommandStep ActOnTab(int tab, int currentTab, CommandAction action) {
  // -1 means no switch, so the caller acts at once when tab is already current.
  return {currentTab == tab ? -1 : tab, action};
}

// Shows tab when another one is shown; acts only when it was shown already.
CommandStep ShowTabElseAct(int tab, int currentTab, CommandAction action) {
  // A first press only brings the tab forward; a second press, on the now current tab, acts.
  if (currentTab != tab) return {tab, CommandAction::kNone};
  return {-1, action};
}

}  // namespace

CommandStep RouteCommand(int command, int currentTab) {
  switch (command) {
    case kCmdExpand:
      // Expand with the index tab shown gives {0, kNone}; with the contents tab shown it gives
      // {-1, kExpandAll}.
      return ShowTabElseAct(kContentsTab, currentTab, CommandAction::kExpandAll);
    case kCmdCollapse:
      return ShowTabElseAct(kContentsTab, currentTab, CommandAction::kCollapseAll);
    case kCmdSearch:
      return ActOnTab(kContentsTab, currentTab, CommandAction::kShowSearchDialog);
    case kCmdPreviousPage:
      return ActOnTab(kContentsTab, currentTab, CommandAction::kPreviousPage);
    case kCmdNextPage:
      return ActOnTab(kContentsTab, currentTab, CommandAction::kNextPage);
    case kCmdBack:
      return {-1, CommandAction::kHistoryBack};
    case kCmdForward:
      return {-1, CommandAction::kHistoryForward};
    case kCmdAddBookmark:
      return {-1, CommandAction::kAddBookmark};
    case kCmdDeleteBookmark:
      return ShowTabElseAct(kBookmarksTab, currentTab, CommandAction::kDeleteBookmark);
    case kCmdCopy:
      return {-1, CommandAction::kCopy};
    case kCmdFind:
      return {-1, CommandAction::kFind};
    case kCmdWebSite:
      return {-1, CommandAction::kOpenWebSite};
    case kCmdEmail:
      return {-1, CommandAction::kOpenEmail};
    case kCmdHelpMenu:
      return {-1, CommandAction::kShowHelpMenu};
    case kCmdNavigationPane:
      return {-1, CommandAction::kToggleNavigationPane};
    case kCmdHelp:
      return {-1, CommandAction::kOpenHelpFile};
    case kCmdAbout:
      return {-1, CommandAction::kShowAbout};
    case kCmdOpenManual:
      return {-1, CommandAction::kOpenManual};
    // Unknown ids return the default step {-1, kNone}, which does nothing.
    default:
      return {};
  }
}

CommandStep RouteAltKey(char letter, int currentTab) {
  switch (letter) {
    case 'A':
      // The first four letters only switch tabs; on the tab already shown they give {-1, kNone}.
      return ActOnTab(kContentsTab, currentTab, CommandAction::kNone);
    case 'S':
      return ActOnTab(kIndexTab, currentTab, CommandAction::kNone);
    case 'D':
      return ActOnTab(kSearchTab, currentTab, CommandAction::kNone);
    case 'F':
      return ActOnTab(kBookmarksTab, currentTab, CommandAction::kNone);
    case 'E':
      return ActOnTab(kContentsTab, currentTab, CommandAction::kShowSearchDialog);
    case 'Q':
      return ShowTabElseAct(kContentsTab, currentTab, CommandAction::kExpandAll);
    case 'W':
      return ShowTabElseAct(kContentsTab, currentTab, CommandAction::kCollapseAll);
    default:
      return {};
  }
}

CommandStep RouteFunctionKey(int n, int currentTab) {
  switch (n) {
    case 1:
      return {-1, CommandAction::kOpenHelpFile};
    case 2:
      return {-1, CommandAction::kToggleNavigationPane};
    case 3:
      return {-1, CommandAction::kFind};
    case 4:
      return {-1, CommandAction::kAddBookmark};
    case 5:
      return ActOnTab(kContentsTab, currentTab, CommandAction::kPreviousPage);
    case 6:
      return ActOnTab(kContentsTab, currentTab, CommandAction::kNextPage);
    case 7:
      return {-1, CommandAction::kHistoryBack};
    case 8:
      return {-1, CommandAction::kHistoryForward};
    default:
      return {};
  }
}

CommandStep RouteControlKey(char key, bool shift) {
  switch (key) {
    // Plus and equals zoom in whether or not Shift is held. The other keys require Shift to be up,
    // except S, which requires it down.
    case '=':
    case '+':
      // Ctrl++ is Ctrl+Shift+= on most keyboards.
      return {-1, CommandAction::kZoomIn};
    case '-':
      return {-1, shift ? CommandAction::kNone : CommandAction::kZoomOut};
    case '0':
      return {-1, shift ? CommandAction::kNone : CommandAction::kZoomReset};
    case 'P':
      return {-1, shift ? CommandAction::kNone : CommandAction::kPrint};
    case 'S':
      return {-1, shift ? CommandAction::kSavePdf : CommandAction::kNone};
    case 'O':
      return {-1, shift ? CommandAction::kNone : CommandAction::kOpenManual};
    default:
      return {};
  }
}

std::optional<CommandStep> RouteMainWindowKey(const KeyPress& key, int currentTab) {
  // Alt letters are checked first and need Ctrl up. Alt with an F-key or another letter matches
  // none of the branches and goes on to the control.
  const std::string_view altLetters = "ASDFEQW";
  if (key.alt && !key.control && key.character != 0 &&
      altLetters.find(key.character) != std::string_view::npos) {
    return RouteAltKey(key.character, currentTab);
  }
  if (!key.alt && key.functionKey >= 1 && key.functionKey <= 8) {
    return RouteFunctionKey(key.functionKey, currentTab);
  }
  if (key.control && !key.alt) {
    const CommandStep step = RouteControlKey(key.character, key.shift);
    // A Ctrl key whose step has no action, such as Ctrl+Shift+P or Ctrl+A, is left to the control.
    if (step.action != CommandAction::kNone) return step;
  }
  return std::nullopt;
}

std::optional<std::string> HelpFilePath(std::string_view manualFolder, char separator) {
  const std::size_t cut = FindLastPathSeparator(manualFolder, separator);
  if (cut == std::string_view::npos) return std::nullopt;
  // The file goes into the parent of the manual folder: "/a/b" gives "/a/qmqManual.CHM", and "/b"
  // gives "/qmqManual.CHM".
  return std::string(manualFolder.substr(0, cut + 1)) + kHelpFileName;
}

bool IsMakerWebAddress(std::string_view address) {
  // The search starts at index 1, so an address that begins with the domain does not count.
  return address.find(kMakerDomain, 1) != std::string_view::npos;
}

std::string BrowserCommandLine(std::string_view commandLine, std::string_view address) {
  std::size_t cut = GbFind(commandLine, "\"%1\"");
  // The quoted form is looked for first so that its opening quote is cut too. Without either form,
  // cut stays npos and the whole command is kept.
  if (cut == std::string_view::npos) cut = GbFind(commandLine, "%1");
  std::string result(commandLine.substr(0, cut));
  result += ' ';
  // The address is appended unquoted.
  result += address;
  return result;
}

}  // namespace qmq
