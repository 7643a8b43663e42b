/*
 * Checks the main window's geometry: a scale taken from the toolbar height, and the first and
 * resized rectangles of toolbar, status bar and frame. It also covers the narrow-width snap rule,
 * the placement stored on closing, and moving a saved window onto the known screen areas.
 * PixelRect reads as x, y, width, height, as the two side-by-side screens below show.
 */
#include <gtest/gtest.h>

#include "app/MainLayout.h"

using qmq::PixelRect;

namespace {

TEST(MainLayoutTest, ScaleIsToolbarHeightOver27) {
  EXPECT_DOUBLE_EQ(qmq::LayoutScale(27), 1.0);
  EXPECT_DOUBLE_EQ(qmq::LayoutScale(54), 2.0);
  // 33 / 27 = 1.2222...
  EXPECT_NEAR(qmq::LayoutScale(33), 1.2222, 1e-4);
}

TEST(MainLayoutTest, InitialPlacementAtKnownScales) {
  EXPECT_EQ(qmq::InitialToolbarRect(600, 1.0), (PixelRect{2, 1, 1098, 23}));
  EXPECT_EQ(qmq::InitialToolbarRect(600, 1.5), (PixelRect{2, 1, 1098, 34}));
  // The status bar sits 2 pixels in from the left and bottom: y = 375 - 15 - 2 = 358 and width =
  // 596 - 4 = 592.
  EXPECT_EQ(qmq::InitialStatusRect(596, 375, 15), (PixelRect{2, 358, 592, 15}));
  // The frame's top is 28 at scale 1, 42 at 1.5, and 1 with no toolbar. Below it stays the status
  // height plus 6 pixels per scale unit: 400 - 28 - 15 - 6 = 351, 400 - 42 - 15 - 9 = 334, and 400
  // - 1 - 15 - 9 = 375.
  EXPECT_EQ(qmq::InitialFrameRect(600, 400, 15, 1.0, true), (PixelRect{2, 28, 596, 351}));
  EXPECT_EQ(qmq::InitialFrameRect(600, 400, 15, 1.5, true), (PixelRect{2, 42, 596, 334}));
  EXPECT_EQ(qmq::InitialFrameRect(600, 400, 15, 1.5, false), (PixelRect{2, 1, 596, 375}));
}

TEST(MainLayoutTest, PlacementAfterSizeChange) {
  struct Case {
    double scale;
    bool toolbarShown;
    PixelRect frame;
  };
  const Case cases[] = {
      {1.0, true, {2, 28, 596, 350}},
      {1.1, true, {2, 30, 596, 346}},
      {1.5, true, {2, 42, 596, 332}},
      {1.5, false, {2, 1, 596, 368}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qmq::ResizedFrameRect(600, 400, 15, c.scale, c.toolbarShown), c.frame)
        << "scale " << c.scale << " toolbar " << c.toolbarShown;
  }
  // After a resize, the status bar spans the inner width 596 and is 17 high, at y = 400 - 17 - 2 =
  // 381.
  EXPECT_EQ(qmq::ResizedStatusRect(600, 400, 15), (PixelRect{2, 381, 596, 17}));
}

TEST(MainLayoutTest, NarrowWindowSnapsOnlyAfterFirstSizing) {
  EXPECT_FALSE(qmq::NeedsWidthSnap(false, 150));
  EXPECT_TRUE(qmq::NeedsWidthSnap(true, 150));
  EXPECT_TRUE(qmq::NeedsWidthSnap(true, 199));
  // Snapping needs both a first sizing done and a width under 200; 200 itself is left.
  EXPECT_FALSE(qmq::NeedsWidthSnap(true, 200));
}

TEST(MainLayoutTest, ClosingPlacement) {
  struct Case {
    const char* what;
    bool maximised;
    bool minimised;
    PixelRect rect;
    qmq::WindowPlacement expected;
  };
  // Starting from a stored placement of 10,20 300x200 (not maximised, pane 150).
  const Case cases[] = {
      {"normal window stored", false, false, {50, 60, 640, 480}, {0, 50, 60, 640, 480, 150, 1}},
      {"maximised keeps normal rect",
       true,
       false,
       {0, 0, 1920, 1080},
       {1, 10, 20, 300, 200, 150, 1}},
      {"100 wide leaves it", false, false, {50, 60, 100, 480}, {0, 10, 20, 300, 200, 150, 1}},
      {"100 high leaves it", false, false, {50, 60, 640, 100}, {0, 10, 20, 300, 200, 150, 1}},
      {"minimised leaves it", false, true, {50, 60, 640, 480}, {0, 10, 20, 300, 200, 150, 1}},
  };
  for (const Case& c : cases) {
    // The stored flag starts opposite to the case's state, so each expectation proves the flag is
    // written even when the rectangle is left.
    qmq::WindowPlacement placement{c.maximised ? 0 : 1, 10, 20, 300, 200, 150, 1};
    qmq::StoreClosingPlacement(placement, c.maximised, c.minimised, c.rect);
    EXPECT_EQ(placement.maximised, c.expected.maximised) << c.what;
    EXPECT_EQ(placement.left, c.expected.left) << c.what;
    EXPECT_EQ(placement.top, c.expected.top) << c.what;
    EXPECT_EQ(placement.width, c.expected.width) << c.what;
    EXPECT_EQ(placement.height, c.expected.height) << c.what;
    EXPECT_EQ(placement.paneWidth, 150) << c.what;
    EXPECT_EQ(placement.toolbarShown, 1) << c.what;
  }
}

// A window saved where no screen shows its caption opens on the nearest screen area, as
// large as it was where that fits.
TEST(MainLayoutTest, PlacementOnScreens) {
  const PixelRect screen{0, 0, 1280, 900};
  // A second screen right of the first, and one whose area starts below a top panel.
  const PixelRect right{1280, 0, 1920, 1080};
  const PixelRect paneled{0, 30, 1280, 870};
  struct Case {
    const char* what;
    PixelRect window;
    std::vector<PixelRect> areas;
    PixelRect placed;
  };
  // The 600 by 500 window pushed back onto the 1280 by 900 area lands at 1280 - 600 = 680 and 900
  // - 500 = 400, and on the second area at 1280 + 1920 - 600 = 2600. A window larger than the area
  // takes the area's size.
  const Case cases[] = {
      {"on screen stays", {100, 100, 600, 500}, {screen}, {100, 100, 600, 500}},
      {"partly off but caption reachable stays",
       {1000, 600, 600, 500},
       {screen},
       {1000, 600, 600, 500}},
      {"below and right of the screen", {1900, 1500, 600, 500}, {screen}, {680, 400, 600, 500}},
      {"only a sliver shows", {1260, 100, 600, 500}, {screen}, {680, 100, 600, 500}},
      {"caption above the screen", {100, -50, 600, 500}, {screen}, {100, 0, 600, 500}},
      {"left of and above the screen", {-700, -600, 600, 500}, {screen}, {0, 0, 600, 500}},
      {"larger than the screen shrinks to it",
       {2000, 100, 1500, 1000},
       {screen},
       {0, 0, 1280, 900}},
      {"beyond the second screen goes there",
       {3500, 200, 600, 500},
       {screen, right},
       {2600, 200, 600, 500}},
      {"on the second screen stays", {1900, 500, 600, 500}, {screen, right}, {1900, 500, 600, 500}},
      {"under a top panel", {100, 0, 600, 500}, {paneled}, {100, 30, 600, 500}},
      {"no screen known", {1900, 1500, 600, 500}, {}, {1900, 1500, 600, 500}},
  };
  for (const Case& c : cases) {
    // With no areas, the window keeps its rectangle unchanged.
    EXPECT_EQ(qmq::PlaceOnScreens(c.window, c.areas), c.placed) << c.what;
  }
}

}  // namespace
