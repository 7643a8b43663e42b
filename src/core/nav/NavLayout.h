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

// The smallest size in which a control shows its text whole (for the input box: its one
// edit line, its list dropping down as a popup of its own).
struct NavTextSize {
  NavControl control;
  int width = 0;
  int height = 0;
};

// Makes the placements of one page (as LayOutNavigationPage gives them for a client area of
// this width) show every control whole and inside the page, changing as little as it
// can; a page whose texts fit keeps its rectangles. pageTop is where the page begins below
// the tab headers: when the headers need more than the page's band, the page moves down.
// - The input box is one edit line high.
// - A control of fixed size grows to its text size.
// - One that runs past the right edge gives up width it does not need, then moves left.
// - One that then overlaps a control placed before it takes width from that control (down
//   to the text size) and, when that is not enough, goes below it.
// - The list below the controls starts below the lowest of them and fills the page.
// gap: the space kept between controls moved apart.
std::vector<NavPlacement> FitNavigationPage(std::vector<NavPlacement> placements, int width,
                                            int pageTop, int gap,
                                            const std::vector<NavTextSize>& textSizes);

}  // namespace qmq
