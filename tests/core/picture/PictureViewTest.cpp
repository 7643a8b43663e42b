/*
 * Tests the free layout and sampling functions behind the picture view, and the PictureView state
 * kept between mouse events. LayoutPicture turns a client rectangle, a scale and a pan offset into
 * a destination rectangle and the picture's place inside it, or flags the result black. SampleAxis
 * picks, for each window pixel, the source pixel to draw. PictureView tests set a mode, press,
 * move and release the mouse, then check scale, pan, down point, rubber band and mode, often
 * feeding the result back through LayoutPicture. The last tests cover where the picture window
 * goes and which files ReadPictureFile accepts.
 */
#include "picture/PictureView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/GifEncoder.h"
#include "support/GifFixtures.h"
#include "support/TestPaths.h"

namespace qmq {
// How failing comparisons print a rectangle.
inline void PrintTo(const EdgeRect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace qmq

using qmq::EdgeRect;
using qmq::LayoutPicture;
using qmq::PictureLayout;
using qmq::PictureView;

namespace {

// A 200 by 100 client area whose centre is (100, 50); most cases below use it.
const EdgeRect kClient{0, 0, 200, 100};

// At scale 1 the destination is the whole client, shifted by the pan, and grows or shrinks about
// its centre with the scale. The picture keeps its proportions inside it. For example, 40x40 at
// scale 2 gives a 400x200 destination from -100 to 300; the picture fits its height of 200, so it
// is 200 wide, with left edge (400 - 200) / 2 - 100 = 0.
TEST(PictureViewTest, LayoutAtScalesAndPans) {
  struct Case {
    const char* what;
    EdgeRect client;
    double scale;
    std::int64_t panX, panY;
    int pictureWidth, pictureHeight;
    EdgeRect destination, picture;
  };
  const Case cases[] = {
      {"fitted: white bands left and right",
       kClient,
       1.0,
       0,
       0,
       40,
       40,
       {0, 0, 200, 100},
       {50, 0, 150, 100}},
      {"fitted: white bands above and below",
       kClient,
       1.0,
       0,
       0,
       80,
       20,
       {0, 0, 200, 100},
       {0, 25, 200, 75}},
      {"grown about the centre",
       kClient,
       2.0,
       0,
       0,
       40,
       40,
       {-100, -50, 300, 150},
       {0, -50, 200, 150}},
      {"shrunk about the centre", kClient, 0.5, 0, 0, 40, 40, {50, 25, 150, 75}, {75, 25, 125, 75}},
      {"moved by the pan offset",
       kClient,
       1.0,
       30,
       -10,
       40,
       40,
       {30, -10, 230, 90},
       {80, -10, 180, 90}},
      // 201 * 1.5 = 301.5 and 101 * 1.5 = 151.5 truncate; 10 * 151 / 50 = 30.2 gives 30; the
      // left edge (301 - 30) / 2 - 50 = 85.5 gives 85.
      {"odd sizes truncate",
       {0, 0, 201, 101},
       1.5,
       0,
       0,
       10,
       50,
       {-50, -25, 251, 126},
       {85, -25, 115, 126}},
      // (400 - 205) / 2 - 100 = -2.5: truncated toward zero, not down.
      {"negative edge truncates toward zero",
       kClient,
       2.0,
       0,
       0,
       41,
       40,
       {-100, -50, 300, 150},
       {-2, -50, 203, 150}},
      {"touching the right edge is still drawn",
       kClient,
       1.0,
       200,
       0,
       40,
       40,
       {200, 0, 400, 100},
       {250, 0, 350, 100}},
      {"touching the left edge is still drawn",
       kClient,
       1.0,
       -200,
       0,
       40,
       40,
       {-200, 0, 0, 100},
       {-150, 0, -50, 100}},
      // 200 * 0.004 truncates to 0: an empty destination is white, not black.
      {"too small to show", kClient, 0.004, 0, 0, 40, 40, {100, 50, 100, 50}, {100, 50, 100, 50}},
      {"no picture yet", kClient, 1.0, 0, 0, 0, 0, {0, 0, 200, 100}, {0, 0, 0, 0}},
  };
  // Not one case here is black: an empty destination or a missing picture still gives a drawable
  // layout.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureLayout layout =
        LayoutPicture(c.client, c.scale, c.panX, c.panY, c.pictureWidth, c.pictureHeight);
    EXPECT_FALSE(layout.black);
    EXPECT_EQ(layout.destination, c.destination);
    EXPECT_EQ(layout.picture, c.picture);
  }
}

// Black means nothing of the picture can be shown. A pan of 201 puts the destination's left edge
// past the right edge at 200, while a pan of exactly 200 still draws, as shown above. Any negative
// scale is black too.
TEST(PictureViewTest, OutOfViewOrInvertedIsBlack) {
  struct Case {
    const char* what;
    double scale;
    std::int64_t panX, panY;
  };
  const Case cases[] = {
      {"right of the window", 1.0, 201, 0},
      {"left of the window", 1.0, -201, 0},
      {"below the window", 1.0, 0, 101},
      {"above the window", 1.0, 0, -101},
      {"negative scale", -1.0, 0, 0},
      {"negative small scale", -0.5, 0, 0},
      {"far out at a large scale", 1e6, std::int64_t{1} << 62, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(LayoutPicture(kClient, c.scale, c.panX, c.panY, 40, 40).black);
  }
  // Whatever scale it is given, the arithmetic does not overflow: the picture covers the
  // window.
  const PictureLayout huge = LayoutPicture(kClient, 1e30, 0, 0, 40, 40);
  EXPECT_FALSE(huge.black);
  EXPECT_LT(huge.picture.left, 0);
  EXPECT_GT(huge.picture.right, 200);
}

// The destination spans start to start + length and is clipped to from..to. Each pixel inside
// takes the source pixel under its centre. For example, when stretched, pixel 3 has its centre at
// 3.5, and 3.5 * 5 / 10 = 1.75 gives source 1. When starting at -3, pixel 0 lies 3.5 into the
// span, which also gives 1. Pixels outside the span produce no entries.
TEST(PictureViewTest, SampleAxisPicksThePixelUnderEachCentre) {
  struct Case {
    const char* what;
    std::int64_t start, length;
    int source;
    std::int64_t from, to;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"stretched", 0, 10, 5, 0, 10, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
      {"shrunk", 0, 4, 8, 0, 4, {1, 3, 5, 7}},
      {"starting left of the window", -3, 10, 5, 0, 4, {1, 2, 2, 3}},
      {"starting inside the window", 5, 4, 2, 0, 20, {0, 0, 1, 1}},
      {"huge zoom", -(std::int64_t{1} << 40), std::int64_t{1} << 42, 4, 0, 2, {1, 1}},
      {"outside the window", 30, 10, 5, 0, 20, {}},
      {"empty", 0, 0, 5, 0, 20, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(qmq::SampleAxis(c.start, c.length, c.source, c.from, c.to), c.expected);
  }
}

// Each pixel of vertical movement changes the scale by 0.01, and moving down lowers it. A refused
// move keeps the old down point, so the next move is measured from 50 again.
TEST(PictureViewTest, ZoomChangesScaleByVerticalMovement) {
  PictureView view;
  view.SetMode(qmq::kViewZoom);
  view.LeftButtonDown(100, 50);
  // 96 pixels down would give 0.04: refused, and the down point stays.
  EXPECT_EQ(view.MouseMove(100, 146, true), PictureView::Redraw::kNothing);
  EXPECT_EQ(view.Scale(), 1.0);
  EXPECT_EQ(view.DownY(), 50);
  // 90 pixels down from the same down point gives 0.1.
  EXPECT_EQ(view.MouseMove(100, 140, true), PictureView::Redraw::kPicture);
  EXPECT_NEAR(view.Scale(), 0.1, 1e-12);
  EXPECT_EQ(view.DownY(), 140);
  // Moving up zooms in, without an upper bound.
  view.MouseMove(100, -860, true);
  EXPECT_NEAR(view.Scale(), 10.1, 1e-9);
  EXPECT_EQ(view.Mode(), qmq::kViewZoom);
}

// In pan mode each move adds its distance to the pan offset and moves the down point. The second
// move adds (3, -3) to (40, -20). A later zoom multiplies the pan by the scale ratio, so the
// window centre stays on the same point of the picture.
TEST(PictureViewTest, ZoomScalesThePanOffset) {
  PictureView view;
  view.SetMode(qmq::kViewPan);
  view.LeftButtonDown(0, 0);
  EXPECT_EQ(view.MouseMove(40, -20, true), PictureView::Redraw::kPicture);
  view.MouseMove(43, -23, true);
  EXPECT_EQ(view.PanX(), 43);
  EXPECT_EQ(view.PanY(), -23);
  EXPECT_EQ(view.DownX(), 43);

  view.SetMode(qmq::kViewZoom);
  view.LeftButtonDown(10, 100);
  view.MouseMove(10, 50, true);  // scale 1.5: 64.5 and -34.5 truncate toward zero
  EXPECT_EQ(view.PanX(), 64);
  EXPECT_EQ(view.PanY(), -34);

  // The window centre keeps showing the same point of the picture.
  const auto centrePoint = [&] {
    const PictureLayout l = LayoutPicture(kClient, view.Scale(), view.PanX(), view.PanY(), 40, 40);
    return (100.0 - static_cast<double>(l.picture.left)) / static_cast<double>(l.picture.Width());
  };
  const double before = centrePoint();
  view.MouseMove(10, -50, true);  // scale 2.5
  EXPECT_NEAR(centrePoint(), before, 0.01);
}

// When the last argument is false, a move changes nothing in any mode. Scale, pan, down point and
// rubber band all stay as they were.
TEST(PictureViewTest, MovesWithOtherKeysOrButtonsDoNothing) {
  for (const int mode : {qmq::kViewPan, qmq::kViewZoom, qmq::kViewWindowZoomArmed}) {
    SCOPED_TRACE(mode);
    PictureView view;
    view.SetMode(mode);
    view.LeftButtonDown(10, 10);
    EXPECT_EQ(view.MouseMove(60, 40, false), PictureView::Redraw::kNothing);
    EXPECT_EQ(view.Scale(), 1.0);
    EXPECT_EQ(view.PanX(), 0);
    EXPECT_EQ(view.DownX(), 10);
    EXPECT_FALSE(view.RubberBand());
  }
}

// Pressing in the armed mode starts dragging. Releasing scales the window so the rectangle's
// longer side, relative to the window, fills it, and pans the rectangle's centre to the window
// centre. For example, the top-left quarter rectangle is 50x25, so the factor is 200 / 50 = 4. Its
// centre (25, 12.5) lies (75, 37.5) from the window centre, and times 4 this gives a pan of (300,
// 150). A rectangle of zero width uses its 40-pixel height instead: 100 / 40 = 2.5.
TEST(PictureViewTest, WindowZoomOfDraggedRectangles) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    double scale;
    std::int64_t panX, panY;
  };
  const Case cases[] = {
      {"centred rectangle", 50, 25, 150, 75, 2.0, 0, 0},
      {"top-left quarter", 0, 0, 50, 25, 4.0, 300, 150},
      {"zero width: by its height", 50, 20, 50, 60, 2.5, 125, 25},
      {"zero height: by its width", 20, 50, 100, 50, 2.5, 100, 0},
      {"a click changes nothing", 70, 30, 70, 30, 1.0, 0, 0},
      {"dragged up and left", 150, 75, 50, 25, -2.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureView view;
    view.SetMode(qmq::kViewWindowZoomArmed);
    view.LeftButtonDown(c.x0, c.y0);
    EXPECT_EQ(view.Mode(), qmq::kViewWindowZoomDragging);
    EXPECT_FALSE(view.RubberBand());  // nothing drawn before the first move
    EXPECT_EQ(view.MouseMove(c.x1, c.y1, true), PictureView::Redraw::kRubberBand);
    EXPECT_TRUE(view.LeftButtonUp(c.x1, c.y1, kClient));
    EXPECT_EQ(view.Mode(), qmq::kViewNone);  // each window zoom needs the command again
    EXPECT_DOUBLE_EQ(view.Scale(), c.scale);
    EXPECT_EQ(view.PanX(), c.panX);
    EXPECT_EQ(view.PanY(), c.panY);
  }
}

// Releasing 10 left and 5 up of the press gives a negative extent, so the scale becomes -20.
// Moving 50 pixels down in zoom mode leaves it negative, so it stays black. FitPicture resets the
// scale to 1 and the mode to none.
TEST(PictureViewTest, DraggedUpLeftIsBlackUntilFitted) {
  PictureView view;
  view.SetMode(qmq::kViewWindowZoomArmed);
  view.LeftButtonDown(150, 75);
  view.LeftButtonUp(140, 70, kClient);
  EXPECT_LT(view.Scale(), 0);
  EXPECT_TRUE(LayoutPicture(kClient, view.Scale(), view.PanX(), view.PanY(), 40, 40).black);
  // Zooming out leaves it black...
  view.SetMode(qmq::kViewZoom);
  view.LeftButtonDown(0, 0);
  view.MouseMove(0, 50, true);
  EXPECT_TRUE(LayoutPicture(kClient, view.Scale(), view.PanX(), view.PanY(), 40, 40).black);
  // ...fitting does.
  view.FitPicture();
  EXPECT_EQ(view.Scale(), 1.0);
  EXPECT_EQ(view.Mode(), qmq::kViewNone);
  EXPECT_FALSE(LayoutPicture(kClient, view.Scale(), view.PanX(), view.PanY(), 40, 40).black);
}

// Where a window position shows up after a change of scale and pan, through the picture
// position it shows before.
double MapThrough(double x, const PictureLayout& before, const PictureLayout& after) {
  // u is the fraction of the before destination's width at x. The same fraction of the after
  // destination gives the new window position.
  const double u = (x - static_cast<double>(before.destination.left)) /
                   static_cast<double>(before.destination.Width());
  return static_cast<double>(after.destination.left) +
         u * static_cast<double>(after.destination.Width());
}

// Each case first zooms by moving up zoomMouseUp pixels (100 up gives scale 2, 50 down gives 0.5)
// and then pans. The 200x100 picture exactly fills the client at scale 1. After the window zoom,
// the rectangle's centre and edges are mapped through both layouts.
TEST(PictureViewTest, WindowZoomCentresTheRectangleAndFillsTheWindow) {
  struct Case {
    double zoomMouseUp;  // pixels moved up in zoom mode first (scale + 0.01 each)
    int panX, panY;      // then panned by
    int x0, y0, x1, y1;
  };
  const Case cases[] = {
      {0, 0, 0, 20, 10, 60, 90},       // taller than the window's proportions
      {100, 30, -20, 40, 10, 90, 40},  // at scale 2, panned
      {-50, -15, 5, 10, 60, 170, 70},  // at scale 0.5, wider
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x0);
    PictureView view;
    view.SetMode(qmq::kViewZoom);
    view.LeftButtonDown(0, 0);
    view.MouseMove(0, static_cast<int>(-c.zoomMouseUp), true);
    view.SetMode(qmq::kViewPan);
    view.LeftButtonDown(0, 0);
    view.MouseMove(c.panX, c.panY, true);
    const PictureLayout before =
        LayoutPicture(kClient, view.Scale(), view.PanX(), view.PanY(), 200, 100);

    view.SetMode(qmq::kViewWindowZoomArmed);
    view.LeftButtonDown(c.x0, c.y0);
    view.LeftButtonUp(c.x1, c.y1, kClient);
    const PictureLayout after =
        LayoutPicture(kClient, view.Scale(), view.PanX(), view.PanY(), 200, 100);
    const auto mapX = [&](double x) { return MapThrough(x, before, after); };
    const auto mapY = [&](double y) {
      const double v = (y - static_cast<double>(before.destination.top)) /
                       static_cast<double>(before.destination.Height());
      return static_cast<double>(after.destination.top) +
             v * static_cast<double>(after.destination.Height());
    };
    EXPECT_NEAR(mapX((c.x0 + c.x1) / 2.0), 100, 2);
    EXPECT_NEAR(mapY((c.y0 + c.y1) / 2.0), 50, 2);
    const double width = mapX(c.x1) - mapX(c.x0);
    const double height = mapY(c.y1) - mapY(c.y0);
    // The longer side, relative to the window, fills it; the other fits inside.
    const bool byWidth = (c.x1 - c.x0) / 200.0 >= (c.y1 - c.y0) / 100.0;
    EXPECT_NEAR(byWidth ? width : height, byWidth ? 200 : 100, 3);
    EXPECT_LE(byWidth ? height : width, (byWidth ? 100 : 200) + 3);
  }
}

// The band is the ordered rectangle between the down point and the latest move, whichever way it
// was dragged. For example, a press at (10, 10) and a move to (30, 5) give (10, 5, 30, 10). There
// is no band before the first move, and releasing clears it.
TEST(PictureViewTest, RubberBandFollowsTheMouseWhileDragging) {
  PictureView view;
  view.SetMode(qmq::kViewWindowZoomArmed);
  EXPECT_FALSE(view.RubberBand());
  view.LeftButtonDown(10, 10);
  EXPECT_FALSE(view.RubberBand());
  view.MouseMove(30, 5, true);
  ASSERT_TRUE(view.RubberBand());
  EXPECT_EQ(*view.RubberBand(), (EdgeRect{10, 5, 30, 10}));
  view.MouseMove(4, 40, true);
  EXPECT_EQ(*view.RubberBand(), (EdgeRect{4, 10, 10, 40}));
  view.LeftButtonUp(4, 40, kClient);
  EXPECT_FALSE(view.RubberBand());
  // The next window zoom starts without the last one's band.
  view.SetMode(qmq::kViewWindowZoomArmed);
  view.LeftButtonDown(50, 50);
  EXPECT_FALSE(view.RubberBand());
  // Pan and zoom modes stay after the button goes up; nothing to redraw then.
  view.SetMode(qmq::kViewPan);
  view.LeftButtonDown(0, 0);
  // LeftButtonUp returns false here: in pan mode the release has nothing new to draw, and the mode
  // is kept.
  EXPECT_FALSE(view.LeftButtonUp(5, 5, kClient));
  EXPECT_EQ(view.Mode(), qmq::kViewPan);
}

TEST(PictureViewTest, ScaleStaysWithinItsLimit) {
  // Each 1-pixel rectangle multiplies the scale by 100; beyond a million the window zoom is
  // refused, and the window still shows the clicked spot at its centre.
  PictureView view;
  // Each 1-pixel rectangle is fitted by its height, 100 / 1, so three tries reach a million and
  // the rest are refused.
  for (int i = 0; i < 5; ++i) {
    view.SetMode(qmq::kViewWindowZoomArmed);
    view.LeftButtonDown(100, 50);
    view.LeftButtonUp(101, 51, kClient);
  }
  EXPECT_EQ(view.Scale(), qmq::kScaleLimit);
  const PictureLayout zoomed =
      LayoutPicture(kClient, view.Scale(), view.PanX(), view.PanY(), 200, 100);
  ASSERT_FALSE(zoomed.black);
  // The window centre is converted into a position on the 200-wide picture. 100.5 is the centre of
  // the first clicked pixel.
  const double centre = (100.0 - static_cast<double>(zoomed.destination.left)) /
                        static_cast<double>(zoomed.destination.Width()) * 200;
  EXPECT_NEAR(centre, 100.5, 0.01);

  // Zoom mode stops there too.
  view.SetMode(qmq::kViewZoom);
  view.LeftButtonDown(0, 0);
  // Moving up would raise the scale past the limit, so the move is refused and nothing is redrawn.
  EXPECT_EQ(view.MouseMove(0, -10, true), PictureView::Redraw::kNothing);
  EXPECT_EQ(view.Scale(), qmq::kScaleLimit);

  // A rectangle dragged far beyond a small window cannot shrink the picture to nothing.
  PictureView shrinking;
  // Each 20000x10000 rectangle alone would scale by 0.01, so five would reach 1e-10. The scale
  // stops at the inverse limit but still falls below 1e-3.
  for (int i = 0; i < 5; ++i) {
    shrinking.SetMode(qmq::kViewWindowZoomArmed);
    shrinking.LeftButtonDown(0, 0);
    shrinking.LeftButtonUp(20000, 10000, kClient);
  }
  EXPECT_GE(shrinking.Scale(), 1 / qmq::kScaleLimit);
  EXPECT_LT(shrinking.Scale(), 1e-3);
}

// A rectangle comes back only when both sides exceed 100. Its last two values are 4 and 27 less
// than the width and height: 400x300 gives 396 and 273.
TEST(PictureViewTest, PictureWindowPlacedOnlyAbove100Pixels) {
  struct Case {
    int width, height;
    std::optional<qmq::PixelRect> rect;
  };
  const Case cases[] = {
      {400, 300, qmq::PixelRect{2, 25, 396, 273}},
      {101, 101, qmq::PixelRect{2, 25, 97, 74}},
      {100, 300, std::nullopt},
      {300, 100, std::nullopt},
      {0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    // Width and height are combined into one number, such as 400300, to name the case.
    SCOPED_TRACE(c.width * 1000 + c.height);
    EXPECT_EQ(qmq::PictureWindowRect(c.width, c.height), c.rect);
  }
}

// Writes a 3x2 GIF under several names. A whole path of 199 bytes is read, but 200 bytes or more
// is refused. The extension must be lower case, and a missing file gives nothing.
TEST(PictureViewTest, ReadPictureFileRefusesLongPathsAndOtherNames) {
  qmqtest::TempDir dir;
  qmqtest::GifFixture fixture;
  fixture.width = 3;
  fixture.height = 2;
  fixture.pixels = {0, 1, 0, 1, 0, 1};
  const std::string gif = qmqtest::EncodeGif(fixture);
  const std::string folder = dir.Path().string() + "/";
  // pathOf needs room for the filler and the ending within 199 bytes, so the folder must stay
  // short.
  ASSERT_LT(folder.size(), 150u);
  // A file whose whole path has n bytes.
  const auto pathOf = [&](std::size_t n, const std::string& ending) {
    return folder + std::string(n - folder.size() - ending.size(), 'p') + ending;
  };
  struct Case {
    std::string path;
    bool written;
    bool read;
  };
  const Case cases[] = {
      {pathOf(199, ".gif"), true, true},      {pathOf(200, ".gif"), true, false},
      {pathOf(260, ".gif"), true, false},     {folder + "upper.GIF", true, false},
      {folder + "missing.gif", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The missing-file case is never written, so reading it must fail.
    if (c.written) qmqtest::WriteFileBytes(c.path, gif);
    const auto bitmap = qmq::ReadPictureFile(c.path);
    ASSERT_EQ(bitmap.has_value(), c.read);
    if (bitmap) {
      EXPECT_EQ(bitmap->width, 3);
    }
  }
  // A file that ends in .gif but holds other bytes is refused as well.
  qmqtest::WriteFileBytes(folder + "text.gif", "not a picture");
  EXPECT_FALSE(qmq::ReadPictureFile(folder + "text.gif"));
}

}  // namespace
