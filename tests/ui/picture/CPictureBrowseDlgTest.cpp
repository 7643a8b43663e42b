/*
 * Checks the picture browsing dialog around its CBaseWnd: the toolbar actions and their tooltips,
 * the commands they send to the picture window, how the picture window is laid out on resize, when
 * the dialog shows or hides, and that the view and the dialog's position outlast hiding. Pictures
 * are GIFs encoded into a temporary folder owned by the test object.
 */
#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <string>

#include "picture/CBaseWnd.h"
#include "common/CCommandToolBar.h"
#include "picture/CPictureBrowseDlg.h"
#include "picture/PictureCommands.h"
#include "picture/PictureView.h"
#include "support/GifEncoder.h"
#include "support/TestPaths.h"

namespace {

qmqtest::GifFixture Picture(int width, int height) {
  qmqtest::GifFixture f;
  f.width = width;
  f.height = height;
  // Pixel indices come from StripePixels with the argument 2; the tests only rely on the picture's
  // size.
  f.pixels = qmqtest::StripePixels(width, height, 2);
  return f;
}

}  // namespace

class CPictureBrowseDlgTest : public QObject {
  Q_OBJECT

 private:
  qmqtest::TempDir dir_;

  std::string Write(const std::string& name, const qmqtest::GifFixture& fixture) {
    const std::string path = dir_ / name;
    qmqtest::WriteFileBytes(path, qmqtest::EncodeGif(fixture));
    return path;
  }

 private slots:
  void toolbarButtonsWithTheirTooltips() {
    CPictureBrowseDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("浏览图形"));
    QToolBar* toolBar = dialog.ToolBar();
    QVERIFY(toolBar);
    QCOMPARE(toolBar->iconSize(), QSize(22, 15));
    const QList<QAction*> actions = toolBar->actions();
    // Zero marks the separator's slot; the other values are the ids each action must carry in its
    // data.
    const int commands[] = {32798, 32799, 32800, 32801, 0, 32803};
    const char* const tooltips[] = {"移动图形", "缩放图形", "窗口放大图形", "显示全图", "", "退出"};
    QCOMPARE(actions.size(), 6);
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(actions[i]->isSeparator(), commands[i] == 0);
      if (commands[i] == 0) continue;
      QCOMPARE(actions[i]->data().toInt(), commands[i]);
      // Only the text after the line break, and nothing for a status line.
      QCOMPARE(actions[i]->toolTip(), QString::fromUtf8(tooltips[i]));
      QVERIFY(actions[i]->statusTip().isEmpty());
      QCOMPARE(actions[i]->icon().pixmap(QSize(22, 15), 2.0).devicePixelRatio(), 2.0);
      auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(actions[i]));
      QVERIFY(button);
      // Buttons keep their raised frame all the time, not only under the mouse.
      QVERIFY(!button->autoRaise());
    }
  }

  void toolbarCommandsReachThePictureWindow() {
    CPictureBrowseDlg dialog;
    CBaseWnd* window = dialog.PictureWindow();
    const struct {
      int command;
      int mode;
    } cases[] = {{32798, qmq::kViewPan},
                 {32799, qmq::kViewZoom},
                 {32800, qmq::kViewWindowZoomArmed},
                 {32801, qmq::kViewNone}};
    for (const auto& c : cases) {
      // Actions are found by the object name "command" followed by the id, the same lookup the
      // exit tests use for 32803.
      dialog.ToolBar()->findChild<QAction*>(QStringLiteral("command%1").arg(c.command))->trigger();
      QCOMPARE(window->View().Mode(), c.mode);
    }
  }

  void sizeRuleAbove100Pixels() {
    CPictureBrowseDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(400, 300);
    // QTRY_COMPARE waits for the resize to reach the layout. Below the 25-pixel toolbar with a
    // 2-pixel margin, the window is 400 − 2 × 2 = 396 wide and 300 − 25 − 2 = 273 high.
    QTRY_COMPARE(dialog.PictureWindow()->geometry(), QRect(2, 25, 396, 273));
    QCOMPARE(dialog.ToolBar()->geometry(), QRect(0, 0, 400, 25));
    // 100 pixels or less in either direction: the picture window stays where it was.
    dialog.resize(100, 250);
    QTRY_COMPARE(dialog.size(), QSize(100, 250));
    QCOMPARE(dialog.PictureWindow()->geometry(), QRect(2, 25, 396, 273));
    dialog.resize(300, 100);
    QTRY_COMPARE(dialog.size(), QSize(300, 100));
    QCOMPARE(dialog.PictureWindow()->geometry(), QRect(2, 25, 396, 273));
    dialog.resize(101, 101);
    // At 101 x 101 both sides are above 100 again: 101 − 4 = 97 and 101 − 25 − 2 = 74.
    QTRY_COMPARE(dialog.PictureWindow()->geometry(), QRect(2, 25, 97, 74));
  }

  void shownOnlyForPicturesItCouldOpen() {
    CPictureBrowseDlg dialog;
    // A failed load returns 0 and leaves the dialog hidden.
    QCOMPARE(dialog.ShowPictureFile(dir_ / "missing.gif"), 0);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.ShowPictureFile(Write("first.gif", Picture(30, 20))), 1);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.PictureWindow()->Picture().size(), QSize(30, 20));
  }

  void exitHidesAndKeepsTheViewForTheNextPicture() {
    CPictureBrowseDlg dialog;
    QCOMPARE(dialog.ShowPictureFile(Write("a.gif", Picture(30, 20))), 1);
    CBaseWnd* window = dialog.PictureWindow();
    window->OnViewCommand(qmq::kCmdToolZoom);
    // No frame offset is added, so these points are in the picture window's widget coordinates;
    // rising 50 pixels gives scale 1.5.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 60),
                      window->mapToGlobal(QPointF(10, 60)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), window->mapToGlobal(QPointF(10, 10)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QCOMPARE(window->View().Scale(), 1.5);

    // The exit action hides the dialog with a rejected result.
    dialog.ToolBar()->findChild<QAction*>(QStringLiteral("command32803"))->trigger();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The close box hides it too.
    QCOMPARE(dialog.ShowPictureFile(Write("b.gif", Picture(10, 40))), 1);
    QVERIFY(dialog.isVisible());
    // The scale and zoom mode set on the first picture carry over to the next one.
    QCOMPARE(window->View().Scale(), 1.5);
    QCOMPARE(window->View().Mode(), int(qmq::kViewZoom));
    QVERIFY(dialog.close());
    QVERIFY(!dialog.isVisible());
    // A refused picture does not show it again.
    QCOMPARE(dialog.ShowPictureFile(dir_ / "picture.png"), 0);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(window->PicturePath(), dir_ / "b.gif");
  }

  void comesBackWhereTheUserLeftIt() {
    QWidget parent;
    parent.setGeometry(100, 100, 800, 600);
    parent.show();
    CPictureBrowseDlg dialog(&parent);
    QCOMPARE(dialog.ShowPictureFile(Write("c.gif", Picture(30, 20))), 1);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Moved and resized by the user through the window system, not by the program.
    const QRect placed(40, 70, 500, 420);
    // Setting the geometry on the native window stands for a move by the window system; QTRY waits
    // until the widget reports it.
    dialog.windowHandle()->setGeometry(placed);
    QTRY_COMPARE(dialog.geometry(), placed);
    dialog.ToolBar()->findChild<QAction*>(QStringLiteral("command32803"))->trigger();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.ShowPictureFile(Write("d.gif", Picture(10, 40))), 1);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Showing again after exit restores the geometry the user left.
    QCOMPARE(dialog.geometry(), placed);
  }
};

QTEST_MAIN(CPictureBrowseDlgTest)
#include "CPictureBrowseDlgTest.moc"
