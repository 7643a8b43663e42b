/*
 * Drives CBaseWnd the way a user would: it loads GIF files written into a temporary folder, sends
 * mouse, context-menu and command events, and then reads back the rendered client image, the
 * PictureView state (scale, pan, mode, down point), the cursor and the view menu. The helpers at
 * the top build GIF fixtures, size the window so that its client area is exactly 200 x 100, and
 * turn client coordinates into widget coordinates before sending events. Most expected pixel
 * positions below are worked out from that 200 x 100 area and the fitted scale it gives each
 * picture.
 */
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/GbText.h"
#include "picture/CBaseWnd.h"
#include "picture/GifDecoder.h"
#include "picture/PictureCommands.h"
#include "picture/PictureView.h"
#include "support/GifEncoder.h"
#include "support/GifFixtures.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Opaque ARGB values in the form QImage::pixel returns, so they compare directly with rendered
// pixels.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// A picture of width x height whose left half has colour 0 (red) and right half colour 1
// (blue).
qmqtest::GifFixture Halves(int width, int height) {
  qmqtest::GifFixture f;
  f.width = width;
  f.height = height;
  f.globalTable = true;
  f.screenSizeBits = 1;
  f.globalColours = {0xFF0000, 0x0000FF};
  for (int y = 0; y < height; ++y) {
    // Columns below width / 2 take index 0: for width 40, x 0 to 19 are red and x 20 to 39 are
    // blue.
    for (int x = 0; x < width; ++x) f.pixels.push_back(x < width / 2 ? 0 : 1);
  }
  return f;
}

// A picture of 4 x 2 pixels, each of its own colour (4 bits per pixel).
const std::vector<std::uint32_t> kQuadColours = {0x100000, 0x200000, 0x300000, 0x400000,
                                                 0x500000, 0x600000, 0x700000, 0x800000};
qmqtest::GifFixture Quads() {
  qmqtest::GifFixture f;
  f.width = 4;
  f.height = 2;
  f.globalTable = true;
  f.screenSizeBits = 3;
  f.globalColours = kQuadColours;
  // Each pixel index 0 to 7 selects its own entry of kQuadColours, so a rendered colour tells
  // which picture pixel is shown.
  f.pixels = {0, 1, 2, 3, 4, 5, 6, 7};
  return f;
}

// A 200 x 100 client area (the window has a one-pixel frame).
void SizeWindow(CBaseWnd& window) {
  // The one-pixel frame on each side takes 2 from each dimension; the QCOMPARE stops the test if
  // the frame is different.
  window.resize(202, 102);
  QCOMPARE(window.contentsRect().size(), QSize(200, 100));
}

QPoint WidgetPoint(const CBaseWnd& window, QPoint client) {
  // Mouse events use widget coordinates, which start at the frame's outer corner, so the contents
  // offset is added to client points.
  return client + window.contentsRect().topLeft();
}

void Send(CBaseWnd& window, QEvent::Type type, QPoint client, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF local = WidgetPoint(window, client);
  // The global position is mapped from the same local point, so handlers that read either one see
  // the same location.
  QMouseEvent event(type, local, window.mapToGlobal(local), button, buttons, modifiers);
  QApplication::sendEvent(&window, &event);
}
void Press(CBaseWnd& window, QPoint p) {
  Send(window, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
}
void Move(CBaseWnd& window, QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
          Qt::MouseButtons buttons = Qt::LeftButton) {
  // A move event has no triggering button; the held buttons default to the left one, so after
  // Press the move counts as a drag.
  Send(window, QEvent::MouseMove, p, Qt::NoButton, buttons, modifiers);
}
void Release(CBaseWnd& window, QPoint p) {
  // After the release no button is held any more.
  Send(window, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

bool AllOf(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != colour) return false;
    }
  }
  return true;
}

// Cursors are compared by the pixels of their bitmaps.
QImage CursorImage(const QCursor& cursor) { return cursor.pixmap().toImage(); }

}  // namespace

class CBaseWndTest : public QObject {
  Q_OBJECT

 private:
  qmqtest::TempDir dir_;

  // Encodes the fixture into the test object's temporary folder and returns the full path for
  // LoadPictureFile.
  std::string Write(const std::string& name, const qmqtest::GifFixture& fixture) {
    const std::string path = dir_ / name;
    qmqtest::WriteFileBytes(path, qmqtest::EncodeGif(fixture));
    return path;
  }

 private slots:
  void imagesKeepEveryPixelAndColour() {
    // For each valid fixture, decoding and conversion must keep the size, pick Format_Mono for
    // 1-bit pictures and Format_Indexed8 otherwise, and reproduce the palette colour of every
    // pixel.
    for (const qmqtest::NamedGif& gif : qmqtest::ValidGifs()) {
      qmq::GifMemorySource source(gif.bytes);
      const auto bitmap = qmq::DecodeGif(source);
      QVERIFY2(bitmap, gif.name.c_str());
      const QImage image = CBaseWnd::ImageFromBitmap(*bitmap);
      QVERIFY2(!image.isNull(), gif.name.c_str());
      QCOMPARE(image.size(), QSize(bitmap->width, bitmap->height));
      QCOMPARE(image.format(),
               bitmap->bitsPerPixel == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
      for (int y = 0; y < bitmap->height; ++y) {
        for (int x = 0; x < bitmap->width; ++x) {
          // The palette colour is OR-ed with an opaque alpha byte to match the ARGB form of
          // QImage::pixel.
          const QRgb expected = 0xFF000000u | bitmap->ColourRgb(bitmap->PixelIndex(x, y));
          if (image.pixel(x, y) != expected) {
            QFAIL(qPrintable(QStringLiteral("%1: pixel %2,%3")
                                 .arg(QString::fromStdString(gif.name))
                                 .arg(x)
                                 .arg(y)));
          }
        }
      }
    }
  }

  void samplePicturesLoad() {
    const fs::path manual = qmqtest::SampleManualDir();
    int loaded = 0;
    // Every .gif at any depth under the sample manual must load and record its path; the count
    // keeps the test from passing on a folder with no pictures.
    for (const auto& entry : fs::recursive_directory_iterator(manual)) {
      if (entry.path().extension() != ".gif") continue;
      CBaseWnd window;
      QCOMPARE(window.LoadPictureFile(entry.path().string()), 1);
      QVERIFY(!window.Picture().isNull());
      QCOMPARE(window.PicturePath(), entry.path().string());
      ++loaded;
    }
    QVERIFY(loaded > 0);
  }

  void fittedPictureIsCentredBetweenWhiteBands() {
    CBaseWnd window;
    SizeWindow(window);
    // Square picture in a wide window: bands left and right.
    QCOMPARE(window.LoadPictureFile(Write("square.gif", Halves(40, 40))), 1);
    // Fitting 40 x 40 into 200 x 100 scales by min(200/40, 100/40) = 2.5, giving 100 x 100 with
    // (200 − 100) / 2 = 50 white columns on each side: x 50 to 99 red, x 100 to 149 blue.
    QImage shown = window.ClientImage();
    QCOMPARE(shown.pixel(49, 50), kWhite);
    QCOMPARE(shown.pixel(50, 50), kRed);
    QCOMPARE(shown.pixel(99, 0), kRed);
    QCOMPARE(shown.pixel(100, 99), kBlue);
    QCOMPARE(shown.pixel(149, 50), kBlue);
    QCOMPARE(shown.pixel(150, 50), kWhite);
    // Wide picture: bands above and below.
    QCOMPARE(window.LoadPictureFile(Write("wide.gif", Halves(80, 20))), 1);
    // For 80 x 20 the scale is min(200/80, 100/20) = 2.5, giving 200 x 50 with (100 − 50) / 2 = 25
    // white rows above and below, so rows 25 to 74 hold the picture.
    shown = window.ClientImage();
    QCOMPARE(shown.pixel(0, 24), kWhite);
    QCOMPARE(shown.pixel(0, 25), kRed);
    QCOMPARE(shown.pixel(199, 74), kBlue);
    QCOMPARE(shown.pixel(199, 75), kWhite);
  }

  void zoomedAndPannedShowsThePartAtTheCentre() {
    CBaseWnd window;
    SizeWindow(window);
    QCOMPARE(window.LoadPictureFile(Write("quads.gif", Quads())), 1);
    // Fitted: each picture pixel is a 50 x 50 block.
    QImage shown = window.ClientImage();
    // At scale min(200/4, 100/2) = 50 the 4 x 2 picture fills the client area exactly, and (25 +
    // 50·column, 25 + 50·row) is the centre of pixel i's block; the alpha byte is masked off
    // before comparing.
    for (int i = 0; i < 8; ++i) {
      QCOMPARE(shown.pixel(25 + 50 * (i % 4), 25 + 50 * (i / 4)) & 0xFFFFFF, kQuadColours[i]);
    }
    // Pan right and down by half the window, then zoom in to scale 2 (100 pixels up): the
    // top-left quarter of the picture fills the window.
    window.OnViewCommand(qmq::kCmdToolPan);
    Press(window, {0, 0});
    Move(window, {50, 25});
    Release(window, {50, 25});
    window.OnViewCommand(qmq::kCmdToolZoom);
    Press(window, {10, 150});
    Move(window, {10, 50});
    Release(window, {10, 50});
    // The zoom drag rose 100 pixels and the scale went from 1 to 2; the earlier pan of 50,25
    // doubled with it to 100,50.
    QCOMPARE(window.View().Scale(), 2.0);
    QCOMPARE(window.View().PanX(), std::int64_t{100});
    QCOMPARE(window.View().PanY(), std::int64_t{50});
    shown = window.ClientImage();
    // At scale 2 each picture pixel covers 100 x 100, so only pixels 0 and 1 of the top row are
    // visible.
    QCOMPARE(shown.pixel(50, 50) & 0xFFFFFF, kQuadColours[0]);
    QCOMPARE(shown.pixel(150, 50) & 0xFFFFFF, kQuadColours[1]);
    QCOMPARE(shown.pixel(50, 99) & 0xFFFFFF, kQuadColours[0]);  // row 1 starts at y 100
  }

  void zoomBy90PixelsDownAnd96Ignored() {
    CBaseWnd window;
    SizeWindow(window);
    QCOMPARE(window.LoadPictureFile(Write("z.gif", Halves(40, 40))), 1);
    window.OnViewCommand(qmq::kCmdViewZoom);
    QCOMPARE(window.View().Mode(), int(qmq::kViewZoom));
    // The test's numbers fit scale = 1 + (down y − current y) / 100: 50 up gives 1.5, 100 up gives
    // 2 and 90 down gives 0.1.
    Press(window, {100, 5});
    Move(window, {100, 101});  // 96 pixels: ignored, the down point stays
    // 1 − 96/100 would be 0.04; the scale stays at 1.
    QCOMPARE(window.View().Scale(), 1.0);
    QCOMPARE(window.View().DownY(), 5);
    // With Shift or Ctrl held, or another button down, nothing happens.
    Move(window, {100, 95}, Qt::ShiftModifier);
    Move(window, {100, 95}, Qt::ControlModifier);
    Move(window, {100, 95}, Qt::NoModifier, Qt::LeftButton | Qt::RightButton);
    QCOMPARE(window.View().Scale(), 1.0);
    Move(window, {100, 95});  // 90 pixels
    // Compared with a tolerance because 1 − 90/100 is not exact in floating point.
    QVERIFY(qAbs(window.View().Scale() - 0.1) < 1e-12);
    Release(window, {100, 95});
    QCOMPARE(window.View().Mode(), int(qmq::kViewZoom));  // zoom mode stays
    // At 0.1 the picture is a square of about 9 pixels about the centre.
    const QImage shown = window.ClientImage();
    // The fitted 100-pixel square shrinks to about a tenth, centred on (100, 50), so x 90 and 108
    // fall outside it while x 97 and 103 land on its red and blue halves.
    QCOMPARE(shown.pixel(90, 50), kWhite);
    QCOMPARE(shown.pixel(97, 50), kRed);
    QCOMPARE(shown.pixel(103, 50), kBlue);
    QCOMPARE(shown.pixel(108, 50), kWhite);
  }

  void windowZoomOfLinesAndClicks() {
    struct Case {
      QPoint from, to;
      double scale;
      std::int64_t panX, panY;
    };
    // Each case uses a fresh window, so scale and pan start at 1 and 0. First line: client centre
    // (100, 50) minus midpoint (50, 40) is (50, 10); the 40-pixel height scaled to 100 gives 2.5,
    // and (50, 10) × 2.5 = (125, 25). Second line: 200/80 = 2.5 and (100 − 60, 0) × 2.5 = (100,
    // 0).
    const Case cases[] = {
        {{50, 20}, {50, 60}, 2.5, 125, 25},  // zero width: by its height
        {{20, 50}, {100, 50}, 2.5, 100, 0},  // zero height: by its width
        {{70, 30}, {70, 30}, 1.0, 0, 0},     // a click changes nothing
    };
    for (const Case& c : cases) {
      CBaseWnd window;
      SizeWindow(window);
      QCOMPARE(window.LoadPictureFile(Write("w.gif", Halves(40, 40))), 1);
      window.OnViewCommand(qmq::kCmdToolWindowZoom);
      Press(window, c.from);
      // A press in the armed window-zoom mode switches to the dragging mode; the release ends in
      // kViewNone, even after a plain click.
      QCOMPARE(window.View().Mode(), int(qmq::kViewWindowZoomDragging));
      // The move is sent only when the end point differs, so the click case sends just a press and
      // a release.
      if (c.to != c.from) Move(window, c.to);
      Release(window, c.to);
      QCOMPARE(window.View().Mode(), int(qmq::kViewNone));
      QCOMPARE(window.View().Scale(), c.scale);
      QCOMPARE(window.View().PanX(), c.panX);
      QCOMPARE(window.View().PanY(), c.panY);
    }
  }

  void draggedUpLeftIsBlackUntilFitted() {
    CBaseWnd window;
    SizeWindow(window);
    QCOMPARE(window.LoadPictureFile(Write("b.gif", Halves(40, 40))), 1);
    const QImage fitted = window.ClientImage();
    window.OnViewCommand(qmq::kCmdViewWindowZoom);
    Press(window, {150, 75});
    // The band is drawn only once the mouse moves, so right after the press the image still equals
    // the fitted one.
    QCOMPARE(window.ClientImage(), fitted);  // no rubber band before the first move
    Move(window, {60, 30});
    // The rubber band inverts what it covers: its corners, and nothing inside it.
    QImage banded = window.ClientImage();
    // Inversion flips the RGB bits and keeps the pixel opaque, hence ~pixel | 0xFF000000.
    QCOMPARE(banded.pixel(60, 30), ~fitted.pixel(60, 30) | 0xFF000000);
    QCOMPARE(banded.pixel(150, 75), ~fitted.pixel(150, 75) | 0xFF000000);
    QCOMPARE(banded.pixel(100, 50), fitted.pixel(100, 50));
    Move(window, {50, 25});
    banded = window.ClientImage();
    // Each move erases the previous band before drawing the new one.
    QCOMPARE(banded.pixel(60, 30), fitted.pixel(60, 30));  // the old band is gone
    QCOMPARE(banded.pixel(50, 25), ~fitted.pixel(50, 25) | 0xFF000000);
    Release(window, {50, 25});
    // A band dragged from lower right to upper left gives a negative scale, and the whole client
    // area then renders black.
    QVERIFY(window.View().Scale() < 0);
    QVERIFY(AllOf(window.ClientImage(), kBlack));
    // Panning does not bring it back; "显示全图" does.
    window.OnViewCommand(qmq::kCmdViewPan);
    Press(window, {0, 0});
    Move(window, {30, 30});
    Release(window, {30, 30});
    QVERIFY(AllOf(window.ClientImage(), kBlack));
    // Fitting resets the scale to 1 and the mode to none, which brings back the image seen before
    // the window zoom.
    window.OnViewCommand(qmq::kCmdViewFit);
    QCOMPARE(window.View().Scale(), 1.0);
    QCOMPARE(window.View().Mode(), int(qmq::kViewNone));
    QCOMPARE(window.ClientImage(), fitted);
  }

  void secondPictureKeepsZoomAndPan() {
    CBaseWnd window;
    SizeWindow(window);
    QCOMPARE(window.LoadPictureFile(Write("first.gif", Halves(40, 40))), 1);
    window.OnViewCommand(qmq::kCmdViewZoom);
    // A zoom drag of 50 pixels up sets scale 1.5; no release is sent before the switch to pan
    // mode.
    Press(window, {0, 100});
    Move(window, {0, 50});  // scale 1.5
    window.OnViewCommand(qmq::kCmdViewPan);
    Press(window, {0, 0});
    Move(window, {-20, 10});
    Release(window, {-20, 10});
    // Copy of the view taken before loading, so the checks below show that the new picture leaves
    // scale, pan and mode as they were.
    const qmq::PictureView before = window.View();
    QCOMPARE(window.LoadPictureFile(Write("second.gif", Quads())), 1);
    QCOMPARE(window.PicturePath(), dir_ / "second.gif");
    QCOMPARE(window.View().Scale(), before.Scale());
    QCOMPARE(window.View().PanX(), before.PanX());
    QCOMPARE(window.View().PanY(), before.PanY());
    QCOMPARE(window.View().Mode(), int(qmq::kViewPan));
    // FitPicture resets scale and pan, so block 0 of the new 4 x 2 picture is again centred at
    // (25, 25).
    window.FitPicture();
    QCOMPARE(window.View().Scale(), 1.0);
    QCOMPARE(window.View().PanX(), std::int64_t{0});
    QCOMPARE(window.ClientImage().pixel(25, 25) & 0xFFFFFF, kQuadColours[0]);
  }

  void refusedPicturesChangeNothing() {
    CBaseWnd window;
    SizeWindow(window);
    const std::string good = Write("good.gif", Halves(40, 40));
    QCOMPARE(window.LoadPictureFile(good), 1);
    window.OnViewCommand(qmq::kCmdViewZoom);
    Press(window, {0, 100});
    Move(window, {0, 80});
    // The scale after a 20-pixel zoom drag (1.2) and the image's cache key record the current
    // state; each refused load below must leave both unchanged.
    const double scale = window.View().Scale();
    const qint64 key = window.Picture().cacheKey();

    const std::string folder = dir_.Path().string() + "/";
    // The length comes to exactly 200 characters: the folder, 200 − folder length − 4 filler
    // letters, and the 4 characters of ".gif".
    std::string longPath = folder + std::string(200 - folder.size() - 4, 'l') + ".gif";
    qmqtest::WriteFileBytes(longPath, qmqtest::EncodeGif(Quads()));
    qmqtest::WriteFileBytes(folder + "text.gif", "GIF89a but not really");
    qmqtest::WriteFileBytes(folder + "upper.GIF", qmqtest::EncodeGif(Quads()));
    // Refused here: the 200-character path, a file that is not a valid GIF, an upper-case
    // extension, a missing file and an empty path; each returns 0.
    for (const std::string& path : {longPath, folder + "text.gif", folder + "upper.GIF",
                                    folder + "missing.gif", std::string()}) {
      QCOMPARE(window.LoadPictureFile(path), 0);
      QCOMPARE(window.Picture().cacheKey(), key);
      QCOMPARE(window.PicturePath(), good);
      QCOMPARE(window.View().Scale(), scale);
    }
  }

  void cursorsFollowTheMode() {
    CBaseWnd window;
    // A new window starts with the arrow cursor.
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    struct Case {
      int command;
      const char* picture;
      int hotSpot;
    };
    const Case cases[] = {
        {qmq::kCmdViewPan, "cursor-pan", CBaseWnd::kPanHotSpot},
        {qmq::kCmdToolZoom, "cursor-zoom", CBaseWnd::kZoomHotSpot},
        {qmq::kCmdViewWindowZoom, "cursor-windowzoom", CBaseWnd::kWindowZoomHotSpot},
    };
    for (const Case& c : cases) {
      // Each mode command installs a bitmap cursor whose image must match its resource picture and
      // whose hot spot lies on the diagonal at the window's constant.
      window.OnViewCommand(c.command);
      QCOMPARE(window.cursor().shape(), Qt::BitmapCursor);
      QCOMPARE(CursorImage(window.cursor()),
               QPixmap(QStringLiteral(":/picture/%1.png").arg(c.picture)).toImage());
      QCOMPARE(window.cursor().hotSpot(), QPoint(c.hotSpot, c.hotSpot));
    }
    // Dragging a window zoom keeps its cursor; once applied the arrow returns.
    SizeWindow(window);
    // The window is still in window-zoom mode from the last case, so this press starts a
    // window-zoom drag.
    Press(window, {10, 10});
    QCOMPARE(CursorImage(window.cursor()),
             QPixmap(QStringLiteral(":/picture/cursor-windowzoom.png")).toImage());
    Move(window, {40, 30});
    Release(window, {40, 30});
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    window.OnViewCommand(qmq::kCmdViewZoom);
    // Leaving a mode through kCmdViewNone also brings the arrow back.
    window.OnViewCommand(qmq::kCmdViewNone);
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
  }

  void contextMenuItemsSetTheModes() {
    CBaseWnd window;
    // The test takes ownership of the returned menu through the unique_ptr.
    std::unique_ptr<QMenu> menu(window.CreateViewMenu());
    const QList<QAction*> actions = menu->actions();
    const char* const texts[] = {" 退出查看", " 移动图形", " 缩放图形", " 窗口放大", " 显示全图"};
    const int modes[] = {qmq::kViewNone, qmq::kViewPan, qmq::kViewZoom, qmq::kViewWindowZoomArmed,
                         qmq::kViewNone};
    QCOMPARE(actions.size(), 5);
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(actions[i]->text(), QString::fromUtf8(texts[i]));
      // Each icon must supply a pixmap at device pixel ratio 2.
      QCOMPARE(actions[i]->icon().pixmap(QSize(16, 16), 2.0).devicePixelRatio(), 2.0);
      // The mode is set to zoom before each trigger, so even the items that end in kViewNone show
      // a visible change.
      window.SetViewMode(qmq::kViewZoom);
      actions[i]->trigger();
      QCOMPARE(window.View().Mode(), modes[i]);
    }
  }

  void rightClickShowsTheViewMenuAtTheCursor() {
    CBaseWnd window;
    window.resize(202, 102);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString shownMenu;
    QPoint shownAt;
    // The zero timer fires from the event loop that runs while the menu is open; it records the
    // menu's object name and position and closes it, so sendEvent can return and the checks below
    // read the recorded values.
    QTimer::singleShot(0, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        shownMenu = menu->objectName();
        shownAt = menu->pos();
        menu->close();
      }
    });
    const QPoint local(30, 40);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, window.mapToGlobal(local));
    QApplication::sendEvent(&window, &event);
    QCOMPARE(shownMenu, QStringLiteral("VIEW_MENU"));
    // The menu opens at the global position of the event.
    QCOMPARE(shownAt, window.mapToGlobal(local));
  }
};

QTEST_MAIN(CBaseWndTest)
#include "CBaseWndTest.moc"
