/*
 * Checks the navigation pane layout. LayOutNavigationPage gives, for a tab page number, pane size
 * and scale, a fixed rectangle for each control on that page. FitNavigationPage then adjusts those
 * rectangles to measured text sizes and the page's actual top. RectOf picks one control's
 * rectangle out of a page's list and records a failure when the page lacks that control. The
 * fitting test compares selected rectangles exactly, then checks for every case that no two fitted
 * controls overlap and that none crosses the pane's sides.
 */
#include "nav/NavLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using qmq::NavControl;
using qmq::PixelRect;

// Scans the page's list for the first entry with this control.
PixelRect RectOf(int page, NavControl control, int width, int height, double scale) {
  for (const auto& p : qmq::LayOutNavigationPage(page, width, height, scale)) {
    if (p.control == control) return p.rect;
  }
  // After reporting, returns a value-initialised rectangle so the caller's comparison still runs
  // and fails.
  ADD_FAILURE() << "control not on page " << page;
  return {};
}

// Rectangles read as x, y, width, height. A control reaching the pane's bottom takes the remaining
// height: the tree starts at 25 and is 400 - 25 = 375 high, the result list 400 - 112 = 288.
TEST(NavLayout, RectanglesAtScaleOne) {
  struct Case {
    int page;
    NavControl control;
    PixelRect rect;
  };
  const Case cases[] = {
      {0, NavControl::Tree, {0, 25, 200, 375}},
      {1, NavControl::InputBox, {0, 25, 200, 250}},
      {1, NavControl::IndexList, {0, 50, 200, 350}},
      {2, NavControl::FullTextRadio, {10, 50, 96, 15}},
      {2, NavControl::TitleRadio, {10, 68, 96, 15}},
      {2, NavControl::WithinResultsCheck, {10, 90, 110, 20}},
      {2, NavControl::ActionButton, {140, 70, 60, 20}},
      {2, NavControl::ResultList, {0, 112, 200, 288}},
      {3, NavControl::RenameButton, {10, 50, 60, 20}},
      {3, NavControl::ActionButton, {85, 50, 60, 20}},
      {3, NavControl::BookmarkList, {0, 75, 200, 325}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RectOf(c.page, c.control, 200, 400, 1.0), c.rect) << "page " << c.page;
  }
}

TEST(NavLayout, ScaledLengthsAreTruncatedTowardZero) {
  // 25 * 1.3 = 32.5 -> 32; 400 - 32.5 = 367.5 -> 367; 112 * 1.3 = 145.6 -> 145.
  EXPECT_EQ(RectOf(0, NavControl::Tree, 200, 400, 1.3), (PixelRect{0, 32, 200, 367}));
  // The height comes from the unrounded top: 400 - 145.6 = 254.4 gives 254, not 400 - 145 = 255.
  EXPECT_EQ(RectOf(2, NavControl::ResultList, 200, 400, 1.3), (PixelRect{0, 145, 200, 254}));
  // Every value of the button scales (140, 70, 60 and 20 become 182, 91, 78 and 26) even though
  // 182 + 78 passes the 200-pixel width; only fitting brings it back inside.
  EXPECT_EQ(RectOf(2, NavControl::ActionButton, 200, 400, 1.3), (PixelRect{182, 91, 78, 26}));
  // A pane lower than the tab band gives a negative height; the truncation goes toward zero.
  EXPECT_EQ(RectOf(0, NavControl::Tree, 50, 10, 1.5), (PixelRect{0, 37, 50, -27}));
}

// Page 0 lists one control, page 1 two, page 2 six and page 3 four. An unknown page number gives
// an empty list rather than a failure.
TEST(NavLayout, PagesListTheirControlsOnly) {
  EXPECT_EQ(qmq::LayOutNavigationPage(0, 200, 400, 1.0).size(), 1u);
  EXPECT_EQ(qmq::LayOutNavigationPage(1, 200, 400, 1.0).size(), 2u);
  EXPECT_EQ(qmq::LayOutNavigationPage(2, 200, 400, 1.0).size(), 6u);
  EXPECT_EQ(qmq::LayOutNavigationPage(3, 200, 400, 1.0).size(), 4u);
  EXPECT_TRUE(qmq::LayOutNavigationPage(4, 200, 400, 1.0).empty());
}

// Fitting a page: rectangles whose texts fit stay as the table has them; a control the pane
// cuts off moves inside and, where it would cover another one, beside or below it.
TEST(NavLayout, FittingShowsEveryControlWholeInsideThePage) {
  using C = NavControl;
  struct Case {
    const char* what;
    int page;
    int width;
    double scale;
    // Where the page's controls start: 25 times the scale, truncated, except in the last case,
    // where taller tab headers push it to 30.
    int pageTop;
    // Measured text width and height per control; the input box is given width 0 and still spans
    // the pane.
    std::vector<qmq::NavTextSize> texts;
    std::vector<qmq::NavPlacement> expected;  // the controls checked
  };
  // Text sizes as the reader's font gives them, roughly.
  const std::vector<qmq::NavTextSize> search = {{C::InputBox, 0, 22},
                                                {C::FullTextRadio, 93, 18},
                                                {C::TitleRadio, 93, 18},
                                                {C::WithinResultsCheck, 101, 18},
                                                {C::ActionButton, 40, 20}};
  const std::vector<qmq::NavTextSize> bookmarks = {
      {C::InputBox, 0, 22}, {C::RenameButton, 40, 20}, {C::ActionButton, 40, 20}};
  // At scale 1 the radios grow from the table's 15 to their text's 18 pixels high and still meet
  // without overlap, since 50 + 18 = 68. At scale 1.3 the button, ending at 182 + 78 = 260,
  // shrinks to its text width 40 and moves to x = 200 - 40 = 160. At scale 2 the title radio
  // narrows to 136, ending at 156, 4 pixels before the button at 160, where 4 is the value passed
  // for that scale.
  const Case cases[] = {
      {"scale 1: the table, the input box one line high",
       2,
       200,
       1.0,
       25,
       search,
       {{C::InputBox, {0, 25, 200, 22}},
        {C::FullTextRadio, {10, 50, 96, 18}},
        {C::TitleRadio, {10, 68, 96, 18}},
        {C::WithinResultsCheck, {10, 90, 110, 20}},
        {C::ActionButton, {140, 70, 60, 20}},
        {C::ResultList, {0, 112, 200, 288}}}},
      {"scale 1.3: the button past the edge moves left",
       2,
       200,
       1.3,
       32,
       search,
       {{C::TitleRadio, {13, 88, 124, 19}}, {C::ActionButton, {160, 91, 40, 26}}}},
      {"scale 2: the button takes width from the radio beside it",
       2,
       200,
       2.0,
       50,
       search,
       {{C::FullTextRadio, {20, 100, 180, 30}},
        {C::TitleRadio, {20, 136, 136, 30}},
        {C::WithinResultsCheck, {20, 180, 180, 40}},
        {C::ActionButton, {160, 140, 40, 40}},
        {C::ResultList, {0, 224, 200, 176}}}},
      {"a radio that cannot give way: the button goes below it",
       2,
       150,
       1.0,
       25,
       {{C::InputBox, 0, 22},
        {C::TitleRadio, 110, 15},
        {C::WithinResultsCheck, 100, 20},
        {C::ActionButton, 40, 20}},
       {{C::TitleRadio, {10, 68, 110, 15}},
        {C::ActionButton, {110, 85, 40, 20}},
        {C::WithinResultsCheck, {10, 90, 100, 20}},
        {C::ResultList, {0, 112, 150, 288}}}},
      {"scale 2 bookmarks: the delete button moves inside",
       3,
       200,
       2.0,
       50,
       bookmarks,
       {{C::RenameButton, {20, 100, 120, 40}},
        {C::ActionButton, {160, 100, 40, 40}},
        {C::BookmarkList, {0, 150, 200, 250}}}},
      {"tab headers taller than their band move the page down",
       3,
       200,
       1.0,
       30,
       bookmarks,
       {{C::InputBox, {0, 30, 200, 22}},
        {C::RenameButton, {10, 55, 60, 20}},
        {C::BookmarkList, {0, 80, 200, 320}}}},
  };
  // In the 150-pixel pane the title radio keeps its text width 110 and ends at 120, so the button
  // goes below it at y = 68 + 15 + 2. With the page top at 30 instead of 25, the bookmark controls
  // move 5 down and the list loses 5 pixels of height.
  for (const Case& c : cases) {
    // The fourth argument is twice the scale, truncated and at least 1: 2 at scales 1.0 and 1.3,
    // and 4 at scale 2.
    const auto fitted =
        qmq::FitNavigationPage(qmq::LayOutNavigationPage(c.page, c.width, 400, c.scale), c.width,
                               c.pageTop, std::max(1, static_cast<int>(2 * c.scale)), c.texts);
    for (const qmq::NavPlacement& e : c.expected) {
      bool found = false;
      for (const qmq::NavPlacement& f : fitted) {
        if (f.control != e.control) continue;
        found = true;
        EXPECT_EQ(f.rect, e.rect) << c.what << ", control " << static_cast<int>(e.control);
      }
      EXPECT_TRUE(found) << c.what;
    }
    // Whatever the case, no two controls overlap and each lies inside the pane's width.
    for (std::size_t i = 0; i < fitted.size(); ++i) {
      const PixelRect& a = fitted[i].rect;
      EXPECT_GE(a.x, 0) << c.what;
      EXPECT_LE(a.x + a.width, c.width) << c.what;
      for (std::size_t j = i + 1; j < fitted.size(); ++j) {
        const PixelRect& b = fitted[j].rect;
        // Rectangles overlap only when they intersect on both axes. Touching edges do not count,
        // such as the button starting at x 110 beside the check box that ends there.
        const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                             b.y < a.y + a.height;
        EXPECT_FALSE(overlap) << c.what << ", controls " << static_cast<int>(fitted[i].control)
                              << " and " << static_cast<int>(fitted[j].control);
      }
    }
  }
}

}  // namespace
