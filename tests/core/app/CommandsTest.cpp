/*
 * Checks the routing of toolbar commands and keys to a CommandStep, which holds a tab to show
 * first (-1 for none) and an action, given the tab shown now. Commands that need a tab either
 * switch and act in one step, or, for expand, collapse and delete bookmark, only switch, so acting
 * takes a second press. RouteMainWindowKey sits above the Alt, function and Ctrl routers and
 * returns nullopt for keys it leaves to the focused control. The file also covers the help-file
 * path, the maker-site check and the browser command line.
 */
#include "app/Commands.h"

#include <gtest/gtest.h>

#include "app/ToolbarButtons.h"

namespace qmq {
namespace {

using A = CommandAction;

// One table row: the command id, the tab shown when it arrives, and the step expected back.
struct Route {
  int command;
  int currentTab;
  CommandStep expected;
};

TEST(RouteCommand, SwitchesTheTabFirstAsEachCommandNeeds) {
  const Route cases[] = {
      // Expand and collapse with another tab shown only bring the contents forward.
      {kCmdExpand, kIndexTab, {kContentsTab, A::kNone}},
      {kCmdExpand, kContentsTab, {-1, A::kExpandAll}},
      {kCmdCollapse, kBookmarksTab, {kContentsTab, A::kNone}},
      {kCmdCollapse, kContentsTab, {-1, A::kCollapseAll}},
      // Search, previous and next page switch and act in the same step.
      {kCmdSearch, kSearchTab, {kContentsTab, A::kShowSearchDialog}},
      {kCmdSearch, kContentsTab, {-1, A::kShowSearchDialog}},
      {kCmdPreviousPage, kIndexTab, {kContentsTab, A::kPreviousPage}},
      {kCmdNextPage, kBookmarksTab, {kContentsTab, A::kNextPage}},
      {kCmdNextPage, kContentsTab, {-1, A::kNextPage}},
      // Delete bookmark acts only once the bookmarks are shown.
      {kCmdDeleteBookmark, kContentsTab, {kBookmarksTab, A::kNone}},
      {kCmdDeleteBookmark, kBookmarksTab, {-1, A::kDeleteBookmark}},
      // The rest never change the tab.
      {kCmdBack, kIndexTab, {-1, A::kHistoryBack}},
      {kCmdForward, kIndexTab, {-1, A::kHistoryForward}},
      {kCmdAddBookmark, kIndexTab, {-1, A::kAddBookmark}},
      {kCmdCopy, kIndexTab, {-1, A::kCopy}},
      {kCmdFind, kIndexTab, {-1, A::kFind}},
      {kCmdWebSite, kIndexTab, {-1, A::kOpenWebSite}},
      {kCmdEmail, kIndexTab, {-1, A::kOpenEmail}},
      {kCmdHelpMenu, kIndexTab, {-1, A::kShowHelpMenu}},
      {kCmdNavigationPane, kIndexTab, {-1, A::kToggleNavigationPane}},
      {kCmdHelp, kIndexTab, {-1, A::kOpenHelpFile}},
      {kCmdAbout, kIndexTab, {-1, A::kShowAbout}},
      {kCmdOpenManual, kIndexTab, {-1, A::kOpenManual}},
      {0, kIndexTab, {-1, A::kNone}},
      {32819, kIndexTab, {-1, A::kNone}},  // the tree menu's own expand is not the toolbar's
  };
  // Search from the search tab itself still switches to contents and opens its dialog in the same
  // step.
  for (const Route& c : cases) {
    EXPECT_EQ(RouteCommand(c.command, c.currentTab), c.expected)
        << "command " << c.command << " on tab " << c.currentTab;
  }
}

// Every button acts on the tab it belongs to (deleting a bookmark acts on the bookmark page;
// from another page its first press only switches there).
TEST(RouteCommand, EveryToolbarButtonHasAnAction) {
  for (const ToolbarButton& button : ToolbarLayout()) {
    // Entries with command 0 are skipped, since the first table routes 0 to no action.
    if (button.command == 0) continue;
    // Each command is routed from the tab it acts on, so a switch-only first step (action kNone)
    // cannot fail the check; 32815 is the one command routed from the bookmarks tab.
    const int tab = button.command == 32815 ? kBookmarksTab : kContentsTab;
    EXPECT_NE(RouteCommand(button.command, tab).action, A::kNone) << button.command;
  }
}

// Alt A, S, D and F show the contents, index, search and bookmarks tabs without acting, and give
// {-1, kNone} when that tab is already shown. E, Q and W act as search, expand and collapse do in
// RouteCommand, and other letters give no step.
TEST(RouteKeys, AltLettersAndFunctionKeys) {
  struct AltCase {
    char letter;
    int currentTab;
    CommandStep expected;
  };
  const AltCase alt[] = {
      {'A', kBookmarksTab, {kContentsTab, A::kNone}},
      {'A', kContentsTab, {-1, A::kNone}},
      {'S', kContentsTab, {kIndexTab, A::kNone}},
      {'D', kContentsTab, {kSearchTab, A::kNone}},
      {'F', kSearchTab, {kBookmarksTab, A::kNone}},
      {'F', kBookmarksTab, {-1, A::kNone}},
      {'E', kSearchTab, {kContentsTab, A::kShowSearchDialog}},
      {'Q', kIndexTab, {kContentsTab, A::kNone}},
      {'Q', kContentsTab, {-1, A::kExpandAll}},
      {'W', kIndexTab, {kContentsTab, A::kNone}},
      {'W', kContentsTab, {-1, A::kCollapseAll}},
      {'C', kIndexTab, {-1, A::kNone}},
      {'Z', kContentsTab, {-1, A::kNone}},
  };
  for (const AltCase& c : alt) {
    EXPECT_EQ(RouteAltKey(c.letter, c.currentTab), c.expected) << "Alt+" << c.letter;
  }

  struct FunctionCase {
    int n;
    CommandStep expected;
  };
  const FunctionCase function[] = {
      {1, {-1, A::kOpenHelpFile}},
      {2, {-1, A::kToggleNavigationPane}},
      {3, {-1, A::kFind}},
      {4, {-1, A::kAddBookmark}},
      {5, {kContentsTab, A::kPreviousPage}},
      {6, {kContentsTab, A::kNextPage}},
      {7, {-1, A::kHistoryBack}},
      {8, {-1, A::kHistoryForward}},
      {9, {-1, A::kNone}},
      {0, {-1, A::kNone}},
  };
  for (const FunctionCase& c : function) {
    // Every function key here starts from the index tab, so F5 and F6 carry a switch to contents.
    EXPECT_EQ(RouteFunctionKey(c.n, kIndexTab), c.expected) << "F" << c.n;
  }
  // On the contents tab, F5 acts without a switch.
  EXPECT_EQ(RouteFunctionKey(5, kContentsTab), (CommandStep{-1, A::kPreviousPage}));
}

// '=' and '+' zoom in with or without Shift; '-', '0', 'P' and 'O' act only without Shift, and 'S'
// only with it. Any other key gives kNone, and no control key ever switches tabs.
TEST(RouteKeys, ControlKeysZoomPrintAndSave) {
  struct Case {
    char key;
    bool shift;
    CommandAction expected;
  };
  const Case cases[] = {
      {'=', false, A::kZoomIn},    {'+', true, A::kZoomIn},   {'+', false, A::kZoomIn},
      {'=', true, A::kZoomIn},     {'-', false, A::kZoomOut}, {'-', true, A::kNone},
      {'0', false, A::kZoomReset}, {'0', true, A::kNone},     {'P', false, A::kPrint},
      {'P', true, A::kNone},       {'S', true, A::kSavePdf},  {'S', false, A::kNone},
      {'C', false, A::kNone},      {'9', false, A::kNone},    {'O', false, A::kOpenManual},
      {'O', true, A::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RouteControlKey(c.key, c.shift), (CommandStep{-1, c.expected}))
        << "Ctrl+" << (c.shift ? "Shift+" : "") << c.key;
  }
}

// Which keys the main window takes before the focused control, and which it leaves to it.
TEST(RouteKeys, TheMainWindowTakesItsKeysWithTheirModifiers) {
  struct Case {
    const char* name;
    // As the case names show, the fields are the letter, the function-key number (0 for none),
    // Alt, Ctrl and Shift.
    KeyPress key;
    std::optional<CommandStep> expected;
  };
  using Step = CommandStep;
  // Alt letters are taken with Shift but not with Ctrl, and an unmapped Alt letter is left to the
  // control instead of being routed to kNone. Function keys 1 to 8 are taken with Ctrl or Shift
  // but not with Alt. Unmapped Ctrl keys such as C and R are left alone, while Alt+S returns a
  // kNone step because it still switches tabs.
  const Case cases[] = {
      {"Alt+S", {'S', 0, true, false, false}, Step{kIndexTab, A::kNone}},
      {"Alt+Shift+W", {'W', 0, true, false, true}, Step{-1, A::kCollapseAll}},
      {"Alt+B", {'B', 0, true, false, false}, std::nullopt},
      {"Alt+1", {'1', 0, true, false, false}, std::nullopt},
      {"Ctrl+Alt+S", {'S', 0, true, true, false}, std::nullopt},
      {"S", {'S', 0, false, false, false}, std::nullopt},
      {"F5", {0, 5, false, false, false}, Step{-1, A::kPreviousPage}},
      {"Ctrl+F5", {0, 5, false, true, false}, Step{-1, A::kPreviousPage}},
      {"Shift+F2", {0, 2, false, false, true}, Step{-1, A::kToggleNavigationPane}},
      {"Alt+F4", {0, 4, true, false, false}, std::nullopt},
      {"F9", {0, 9, false, false, false}, std::nullopt},
      {"Ctrl+=", {'=', 0, false, true, false}, Step{-1, A::kZoomIn}},
      {"Ctrl+Shift+S", {'S', 0, false, true, true}, Step{-1, A::kSavePdf}},
      {"Ctrl+P", {'P', 0, false, true, false}, Step{-1, A::kPrint}},
      {"Ctrl+O", {'O', 0, false, true, false}, Step{-1, A::kOpenManual}},
      {"Ctrl+Alt+P", {'P', 0, true, true, false}, std::nullopt},
      {"Ctrl+C", {'C', 0, false, true, false}, std::nullopt},
      {"Ctrl+R", {'R', 0, false, true, false}, std::nullopt},
      {"Escape", {0, 0, false, false, false}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RouteMainWindowKey(c.key, kContentsTab), c.expected) << c.name;
  }
}

// The folder's last component is dropped and qmqManual.CHM is named in the parent, keeping the
// separator when the parent is a root: "/base" gives "/qmqManual.CHM". A folder with no separator,
// or an empty one, gives nullopt.
TEST(HelpFilePath, LiesInTheFolderAboveTheManualFolder) {
  struct Case {
    const char* folder;
    char separator;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"D:\\Prog\\base", '\\', "D:\\Prog\\qmqManual.CHM"},
      {"D:\\Prog\\base\\qmqmanual", '\\', "D:\\Prog\\base\\qmqManual.CHM"},
      {"D:\\base", '\\', "D:\\qmqManual.CHM"},
      // A "\" that is the second byte of a double-byte character separates nothing.
      {"D:\\Prog\\a\x81\x5c", '\\', "D:\\Prog\\qmqManual.CHM"},
      {"base", '\\', std::nullopt},
      {"", '\\', std::nullopt},
      {"/opt/manuals/base", '/', "/opt/manuals/qmqManual.CHM"},
      {"/base", '/', "/qmqManual.CHM"},
      // UTF-8 paths are not walked as GB text.
      {"/opt/\xe6\x89\x8b\xe5\x86\x8c/base", '/', "/opt/\xe6\x89\x8b\xe5\x86\x8c/qmqManual.CHM"},
      {"base", '/', std::nullopt},
  };
  // With '\\', the trailing 0x81 0x5C is one character, so the last real separator is the one
  // before "a" and the whole "a\x81\x5c" component is dropped.
  for (const Case& c : cases) {
    EXPECT_EQ(HelpFilePath(c.folder, c.separator), c.expected) << c.folder;
  }
}

// An address counts only when the maker's domain is found after its first character, so the domain
// at index 0 is refused.
TEST(IsMakerWebAddress, TheDomainAfterTheFirstCharacter) {
  EXPECT_TRUE(IsMakerWebAddress(kMakerWebSite));
  EXPECT_TRUE(IsMakerWebAddress("http://www.tavoleni.example/products/manual.htm"));
  EXPECT_TRUE(IsMakerWebAddress("https://tavoleni.example"));
  EXPECT_FALSE(IsMakerWebAddress("tavoleni.example/"));  // at the very start
  EXPECT_FALSE(IsMakerWebAddress("http://a.example/"));
}

TEST(BrowserCommandLine, CutsAtThePlaceholderAndAppendsTheAddress) {
  struct Case {
    const char* command;
    const char* expected;
  };
  // Each expected line keeps the command up to the placeholder and drops everything from the "%1"
  // on, together with a double quote right before it. It then appends a space and the address,
  // which is all a command without a placeholder gains.
  const Case cases[] = {
      {"\"C:\\Web\\browse.exe\" -nohome \"%1\"",
       "\"C:\\Web\\browse.exe\" -nohome  http://a.example/"},
      {"C:\\Web\\browse.exe %1", "C:\\Web\\browse.exe  http://a.example/"},
      {"\"C:\\Web\\browse.exe\"", "\"C:\\Web\\browse.exe\" http://a.example/"},
      // A "%1" inside a double-byte character is no placeholder.
      {"C:\\\x81%1x.exe", "C:\\\x81%1x.exe http://a.example/"},
      {"", " http://a.example/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BrowserCommandLine(c.command, "http://a.example/"), c.expected) << c.command;
  }
}

}  // namespace
}  // namespace qmq
