#pragma once
// Where the navigation pane puts the controls of each of its pages, in pixels of the tab
// control's client area.
#include "common/PixelRect.h"
#include <vector>

namespace qmq {

// Navigation tab indexes.
enum NavigationTab { kTabContents = 0, kTabIndex = 1, kTabSearch = 2, kTabBookmarks = 3 };

enum class NavControl {
  Tree,
  InputBox,
  IndexList,
  FullTextRadio,
  TitleRadio,
  WithinResultsCheck,
  ActionButton,
  ResultList,
  RenameButton,
  BookmarkList,
};

struct NavPlacement {
  NavControl control;
  PixelRect rect;
};

// The controls of page (0 contents, 1 index, 2 search, 3 bookmarks) and their rectangles in a
// client area of width x height at the layout scale. Fixed lengths are multiplied by the
// scale; every product or difference is truncated toward zero. Empty for another page.
std::vector<NavPlacement> LayOutNavigationPage(int page, int width, int height, double scale);

}  // namespace qmq
