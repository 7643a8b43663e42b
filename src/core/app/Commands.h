#pragma once
// What the main window's commands and keys do: which tab of the navigation pane they show
// first and which operation follows. Most commands are thin: they bring the right page of
// the navigation pane forward and call an operation of another window.
#include <optional>
#include <string>
#include <string_view>

#include "data/GbPath.h"

namespace qmq {

// Tabs of the navigation pane.
inline constexpr int kContentsTab = 0;
inline constexpr int kIndexTab = 1;
inline constexpr int kSearchTab = 2;
inline constexpr int kBookmarksTab = 3;

// Commands of the help menu (besides the toolbar's, see ToolbarButtons.h).
inline constexpr int kCmdHelp = 57670;
inline constexpr int kCmdAbout = 32818;
// Opens another manual in the window (the open dialog; Ctrl+O).
inline constexpr int kCmdOpenManual = 57601;

// The help file, looked for in the folder above the manual folder, and the title of the
// window that shows it.
inline constexpr const char* kHelpFileName = "qmqManual.CHM";
inline constexpr const char* kHelpWindowTitleUtf8 = "Tavoleni电子手册：帮助文档";

enum class CommandAction {
  kNone,
  kExpandAll,
  kCollapseAll,
  kShowSearchDialog,
  kPreviousPage,
  kNextPage,
  kHistoryBack,
  kHistoryForward,
  kAddBookmark,
  kDeleteBookmark,
  kCopy,
  kFind,
  kOpenWebSite,
  kOpenEmail,
  kShowHelpMenu,
  kToggleNavigationPane,
  kOpenHelpFile,
  kShowAbout,
  kZoomIn,
  kZoomOut,
  kZoomReset,
  kPrint,
  kSavePdf,
  kOpenManual,
};

// One command or key: the tab to make current first (-1: none, the tab is current already
// or the command does not care), then the action (kNone: the switch was all of it).
struct CommandStep {
  int switchToTab = -1;
  CommandAction action = CommandAction::kNone;
  bool operator==(const CommandStep&) const = default;
};

// A toolbar or help-menu command, with currentTab the tab shown now. Unknown ids: nothing.
CommandStep RouteCommand(int command, int currentTab);

// Alt with a letter ('A'..'Z', upper case). Letters without a meaning: nothing.
CommandStep RouteAltKey(char letter, int currentTab);

// Function key n (1 for F1 ... 8 for F8). Other numbers: nothing.
CommandStep RouteFunctionKey(int n, int currentTab);

// Ctrl with the character of a key ('=', '+', '-', '0', letters 'A'..'Z' upper case), shift
// when Shift was held too: Ctrl+= and Ctrl++ zoom in, Ctrl+- out, Ctrl+0 back to 100 %;
// Ctrl+P prints the page, Ctrl+Shift+S saves it as a PDF file and Ctrl+O opens another
// manual. Others: nothing.
CommandStep RouteControlKey(char key, bool shift);

// A key press as the main window sees it, before the control that has the focus.
struct KeyPress {
  // The key's character: 'A'..'Z' for a letter key (upper case), '0'..'9', '=', '+', '-' and
  // the other printable ASCII keys as themselves; 0 for any other key.
  char character = 0;
  int functionKey = 0;  // n for Fn; 0 for any other key
  bool alt = false;
  bool control = false;  // Ctrl or Meta
  bool shift = false;
};

// The main window's keys, whichever control has the focus: the step for a key the window
// takes, nothing for a key that goes on to the control. Alt with A, S, D, F, E, Q or W (not
// with Ctrl) and F1 to F8 (not with Alt) are always taken; Ctrl keys without Alt only when
// RouteControlKey gives them an action.
std::optional<CommandStep> RouteMainWindowKey(const KeyPress& key, int currentTab);

// The help file beside the manual folder: the folder cut after its last separator, then the
// file name. Nothing when the folder has no separator.
std::optional<std::string> HelpFilePath(std::string_view manualFolder,
                                        char separator = kPathSeparator);

// Whether an address is the maker's site, which the system's own browser may open when the
// desktop's handler fails: the maker's domain occurs in it after its first character.
bool IsMakerWebAddress(std::string_view address);

// The command line that opens address with the program registered for web pages: the
// registered command cut before its "%1" (quoted or not), then a space and the address.
// Without "%1" the whole command is kept. commandLine and address are GB 2312 bytes.
std::string BrowserCommandLine(std::string_view commandLine, std::string_view address);

}  // namespace qmq
