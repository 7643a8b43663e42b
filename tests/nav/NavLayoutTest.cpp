/*
 * Checks LayOutNavigationPage, which lists the controls of one navigation tab page with their
 * pixel rectangles for a pane of a given width and height at a display scale. RectOf picks one
 * control's rectangle out of that list.
 */
#include "nav/NavLayout.h"

#include <gtest/gtest.h>

namespace {

using qmq::NavControl;
using qmq::PixelRect;

// When the page lacks the control, RectOf records a failure and returns an empty rectangle. The
// caller's comparison then fails as well, rather than passing by chance.
PixelRect RectOf(int page, NavControl control, int width, int height, double scale) {
  for (const auto& p : qmq::LayOutNavigationPage(page, width, height, scale)) {
    if (p.control == control) return p.rect;
  }
  ADD_FAILURE() << "control not on page " << page;
  return {};
}

TEST(NavLayout, RectanglesAtScaleOne) {
  struct Case {
    int page;
    NavControl control;
    PixelRect rect;
  };
  // Rectangles read as x, y, width, height. In a 200 by 400 pane the tree starts below a 25-pixel
  // band and takes the remaining 375. The search page's result list starts at 112 and keeps the
  // remaining 288.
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
  EXPECT_EQ(RectOf(2, NavControl::ResultList, 200, 400, 1.3), (PixelRect{0, 145, 200, 254}));
  // Each length is scaled then truncated: 140 * 1.3 = 182, 70 * 1.3 = 91, 60 * 1.3 = 78 and 20 *
  // 1.3 = 26. The result list keeps the full width, and its height 400 - 145.6 = 254.4 becomes
  // 254.
  EXPECT_EQ(RectOf(2, NavControl::ActionButton, 200, 400, 1.3), (PixelRect{182, 91, 78, 26}));
  // A pane lower than the tab band gives a negative height; the truncation goes toward zero.
  EXPECT_EQ(RectOf(0, NavControl::Tree, 50, 10, 1.5), (PixelRect{0, 37, 50, -27}));
}

// Page 0 holds only the tree, page 1 the input box and index list, page 2 six controls and page 3
// four. Page 4 gives an empty list.
TEST(NavLayout, PagesListTheirControlsOnly) {
  EXPECT_EQ(qmq::LayOutNavigationPage(0, 200, 400, 1.0).size(), 1u);
  EXPECT_EQ(qmq::LayOutNavigationPage(1, 200, 400, 1.0).size(), 2u);
  EXPECT_EQ(qmq::LayOutNavigationPage(2, 200, 400, 1.0).size(), 6u);
  EXPECT_EQ(qmq::LayOutNavigationPage(3, 200, 400, 1.0).size(), 4u);
  EXPECT_TRUE(qmq::LayOutNavigationPage(4, 200, 400, 1.0).empty());
}

}  // namespace
