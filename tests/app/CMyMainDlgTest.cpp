/*
 * Drives the main dialog over an open manual in a temporary folder and checks placement and layout
 * at the scale, snapping, the hidden toolbar, what is stored at close, the order of the closing
 * signal, keys, toolbar and caption texts, collapsing and reopening the navigation pane, literal
 * status text and the about box. init gives each slot a manual with a default placement, Prepare
 * replaces it where a slot needs its own, and cleanup releases the manual before its folder.
 */
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "app/CAboutDlg.h"
#include "app/CMyFrameWnd.h"
#include "app/CMyMainDlg.h"
#include "app/CMySplitterHandle.h"
#include "app/CMySplitterWnd.h"
#include "app/MainLayout.h"
#include "app/ToolbarButtons.h"
#include "data/GbText.h"
#include "nav/CMyLeftView.h"
#include "nav/CNavTabCtrl.h"
#include "reader/OpenManual.h"
#include "support/TestPaths.h"
#include "tree/CMyTreeCtrl.h"
#include "view/CMyHtmlView.h"

using qmqtest::Gb;

namespace {

// The page view's web engine needs shared OpenGL contexts, set before the application.
const bool kShareContexts = [] {
  // A namespace-scope initialiser runs before main, so before QTEST_MAIN creates the application;
  // the bool itself is never read.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  return true;
}();

// Position within the parent, then size, in the brace order the layout functions' results are
// compared with.
qmq::PixelRect RectOf(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }

// The zero-based line index without its newline: for "a\nb\nc" and index 1, start moves past the
// first '\n' to 2 and "b" is returned.
std::string Line(const std::string& text, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

class CMyMainDlgTest : public QObject {
  Q_OBJECT

 private:
  // A fresh folder per test; the OpenManual in manual_ is opened on it, and both Prepare and
  // cleanup reset manual_ before folder_.
  std::unique_ptr<qmqtest::TempDir> folder_;
  std::unique_ptr<qmq::OpenManual> manual_;

  // The open manual as the settings reader leaves it for a given placement; the catalogue is
  // loaded when the folder has one.
  void Prepare(const qmq::WindowPlacement& placement, bool withCatalogue = false) {
    manual_.reset();
    folder_ = std::make_unique<qmqtest::TempDir>();
    qmq::StartupValues values;
    values.manualFolder = folder_->Path().string();
    values.windowTitle = Gb("测试手册");
    values.placement = placement;
    if (withCatalogue) {
      // A one-entry catalogue naming Root, so the tree gets a root node that the settings written
      // at close can name.
      qmqtest::WriteFileBytes(folder_->Path() / "manual.dat", "0\tRoot\n");
      values.cataloguePath = (folder_->Path() / "manual.dat").string();
    }
    manual_ = std::make_unique<qmq::OpenManual>(values);
    manual_->LoadCatalogue();
  }

 private slots:
  // Slots that need another placement call Prepare again, which discards this manual and folder.
  void init() { Prepare(qmq::WindowPlacement{}); }
  void cleanup() {
    manual_.reset();
    folder_.reset();
  }

  void opensAtSavedPlacementWithTitle() {
    // As the checks read it: not maximised, left 120, top 130, width 640, height 480, navigation
    // pane 230 wide, toolbar shown (a last field of 0 hides it).
    Prepare({0, 120, 130, 640, 480, 230, 1});
    CMyMainDlg dlg(*manual_);
    QVERIFY(dlg.Frame()->Splitter()->PageView() != nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("测试手册"));
    QCOMPARE(dlg.pos(), QPoint(120, 130));
    QCOMPARE(dlg.size(), QSize(640, 480));
    QCOMPARE(dlg.Frame()->Splitter()->LeftPaneWidth(), 230);
    QCOMPARE(dlg.StatusText(), Gb("欢迎使用Tavoleni电子手册"));
  }

  void layoutFollowsTheScale() {
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const double scale = manual_->LayoutScale();
    // The scale is the toolbar's preferred height over 27; its placed height is 23 scaled plus 1,
    // truncated, minus 1, so at scale 1 it is 24 - 1 = 23.
    QCOMPARE(scale, dlg.ToolBar()->sizeHint().height() / 27.0);
    QCOMPARE(dlg.ToolBar()->pos(), QPoint(2, 1));
    QCOMPARE(dlg.ToolBar()->height(), static_cast<int>(23 * scale + 1) - 1);
    QVERIFY(dlg.ToolBar()->width() > dlg.width() + 400);

    for (const QSize size : {QSize(640, 480), QSize(900, 300)}) {
      dlg.resize(size);
      QTRY_COMPARE(dlg.size(), size);
      const int h = dlg.StatusLine()->contentsRect().height();
      QCOMPARE(RectOf(dlg.StatusLine()), qmq::ResizedStatusRect(size.width(), size.height(), h));
      QCOMPARE(RectOf(dlg.Frame()),
               qmq::ResizedFrameRect(size.width(), size.height(), h, scale, true));
    }
  }

  void narrowWindowSnapsTo400() {
    Prepare({0, 100, 110, 600, 450, 200, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // A width under 400 is raised to 400 while height and position stay: 150 x 420 ends as 400 x
    // 420 at 100, 110.
    dlg.resize(150, 420);
    QTRY_COMPARE(dlg.size(), QSize(400, 420));
    QCOMPARE(dlg.pos(), QPoint(100, 110));
  }

  void hiddenToolbarMovesTheFrameUp() {
    Prepare({0, 100, 100, 600, 500, 200, 0});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(dlg.ToolBar()->isHidden());
    // Without the toolbar the frame starts at y 1, and the layout function is asked for the
    // no-toolbar case.
    QCOMPARE(dlg.Frame()->y(), 1);
    const int h = dlg.StatusLine()->contentsRect().height();
    QCOMPARE(RectOf(dlg.Frame()),
             qmq::ResizedFrameRect(600, 500, h, manual_->LayoutScale(), false));
  }

  void placementStoredAtClose_data() {
    QTest::addColumn<int>("state");  // 0 normal, 1 maximised, 2 too small
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<int>("maximised");
    QTest::newRow("normal") << 0 << QRect(150, 160, 700, 450) << 0;
    // Both other rows expect the rectangle the dialog opened with: maximising keeps it and only
    // sets the flag, and a window cut to 90 high does not overwrite it.
    QTest::newRow("maximised keeps the normal rectangle") << 1 << QRect(100, 100, 600, 500) << 1;
    QTest::newRow("100 high leaves it") << 2 << QRect(100, 100, 600, 500) << 0;
  }
  void placementStoredAtClose() {
    QFETCH(int, state);
    QFETCH(QRect, expected);
    QFETCH(int, maximised);
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (state == 0) {
      dlg.move(150, 160);
      dlg.resize(700, 450);
      QTRY_COMPARE(dlg.size(), QSize(700, 450));
    } else if (state == 1) {
      dlg.showMaximized();
      QTRY_VERIFY(dlg.isMaximized());
    } else {
      dlg.resize(500, 90);
      QTRY_COMPARE(dlg.height(), 90);
    }
    dlg.close();
    const qmq::WindowPlacement& p = manual_->Placement();
    QCOMPARE(QRect(p.left, p.top, p.width, p.height), expected);
    QCOMPARE(p.maximised, maximised);
  }

  void maximisedPlacementOpensMaximised() {
    Prepare({1, 100, 100, 600, 500, 200, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QTRY_VERIFY(dlg.isMaximized());
  }

  void settingsWrittenAtCloseWithoutTree() {
    Prepare({0, 100, 100, 600, 500, 180, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.move(130, 140);
    dlg.Frame()->StepPaneWidth(+1);  // 180 -> 284
    dlg.close();
    QVERIFY(dlg.Frame() == nullptr);
    QVERIFY(manual_->WriteFilesAtClose());  // as the application does after the close
    const std::string cfg = qmqtest::ReadFileBytes(folder_->Path() / "qmqManual.cfg");
    QCOMPARE(Line(cfg, 0), Gb("Tavoleni电子手册"));
    QCOMPARE(Line(cfg, 2), std::string(" "));
    QCOMPARE(Line(cfg, 3), std::string("0,130,140,600,500,284,1"));
  }

  void theTreesSelectionIsWrittenAtClose() {
    // The frame's navigation pane holds the contents tree, whose selection the settings keep
    // (with nothing selected they keep " ").
    Prepare(qmq::WindowPlacement{}, true);
    CMyMainDlg dlg(*manual_);
    // The root node exists only because Prepare wrote a catalogue for this slot.
    QVERIFY(dlg.Frame()->Splitter()->LeftView()->NavTabs()->Tree()->RootNode() != nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.close();
    QVERIFY(manual_->WriteFilesAtClose());  // as the application does after the close
    const std::string cfg = qmqtest::ReadFileBytes(folder_->Path() / "qmqManual.cfg");
    // No selection is made in the test, yet the root is stored, with a trailing backslash.
    QCOMPARE(Line(cfg, 2), std::string("Root\\"));
  }

  void closingStoresPlacementAndSavesListsBeforeTheFrameGoes() {
    CMyMainDlg dlg(*manual_);
    // What the program looks like when the panes are asked to save their lists.
    int saves = 0;
    bool frameAlive = false;
    int storedLeft = 0;
    // Runs during close and records how often the signal came, whether the frame still existed and
    // which left edge the placement already held.
    connect(&dlg, &CMyMainDlg::closing, this, [&] {
      ++saves;
      frameAlive = dlg.Frame() != nullptr;
      storedLeft = manual_->Placement().left;
    });
    // The QPointer turns null once the page view is deleted, showing that the close destroys it
    // with the frame.
    const QPointer<CMyHtmlView> view = dlg.Frame()->Splitter()->PageView();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.move(171, 120);
    dlg.close();
    QCOMPARE(saves, 1);
    QVERIFY(frameAlive);
    QCOMPARE(storedLeft, 171);
    QVERIFY(dlg.Frame() == nullptr);
    QVERIFY(view.isNull());
  }

  void enterAndEscapeDoNotClose() {
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // None of the keys a dialog usually takes as accept or reject may close the manual window.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
      QTest::keyClick(&dlg, key);
      QVERIFY(dlg.isVisible());
    }
    QVERIFY(dlg.Frame() != nullptr);
  }

  void toolbarButtonsShowTheirTextsInTheStatusLine() {
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QList<QAction*> actions = dlg.ToolBar()->actions();
    int buttons = 0;
    int separators = 0;
    for (QAction* action : actions) {
      if (action->isSeparator()) {
        ++separators;
        continue;
      }
      ++buttons;
      QVERIFY(!action->icon().isNull());
      auto* button = qobject_cast<QToolButton*>(dlg.ToolBar()->widgetForAction(action));
      QVERIFY(button);
      // A tooltip event inside the button is what puts its text in the status line; the tooltip
      // itself holds that text converted from GB to UTF-8.
      QHelpEvent tip(QEvent::ToolTip, QPoint(3, 3), button->mapToGlobal(QPoint(3, 3)));
      QApplication::sendEvent(button, &tip);
      const std::string expected = qmq::ToolbarText(action->data().toInt());
      QCOMPARE(dlg.StatusText(), expected);
      QCOMPARE(action->toolTip(), QString::fromStdString(qmq::GbToUtf8(expected)));
    }
    QCOMPARE(buttons, 15);
    QCOMPARE(separators, 7);
    QCOMPARE(actions.front()->data().toInt(), 32821);
    QCOMPARE(actions.back()->data().toInt(), 32788);
  }

  void toggleCollapsesAndRestoresThePane() {
    Prepare({0, 100, 100, 600, 500, 210, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    CMySplitterWnd* splitter = dlg.Frame()->Splitter();
    // The first toggle keeps the width 210 that the second restores; each time the status line
    // names the opposite action.
    dlg.ToggleNavigationPane();
    QCOMPARE(splitter->LeftPaneWidth(), 0);
    QCOMPARE(dlg.NavigationPaneCollapsed(), 1);
    QCOMPARE(dlg.StatusText(), Gb("还原导航区窗口大小"));
    dlg.ToggleNavigationPane();
    QCOMPARE(splitter->LeftPaneWidth(), 210);
    QCOMPARE(dlg.NavigationPaneCollapsed(), 0);
    QCOMPARE(dlg.StatusText(), Gb("最小化导航区窗口"));
  }

  void narrowingClosesAndMarksThePane() {
    Prepare({0, 100, 100, 600, 500, 120, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // One step narrower from 120 closes the pane entirely; reopening with 1 gives 200, not the 120
    // it had.
    dlg.StepNavigationPane(-1);
    QCOMPARE(dlg.Frame()->Splitter()->LeftPaneWidth(), 0);
    QCOMPARE(dlg.NavigationPaneCollapsed(), 1);
    dlg.SetNavigationPane(1);
    QCOMPARE(dlg.Frame()->Splitter()->LeftPaneWidth(), 200);
    QCOMPARE(dlg.NavigationPaneCollapsed(), 0);
  }

  void restingOnTheCollapsedEdgeReopensThePane() {
    Prepare({0, 100, 100, 600, 500, 190, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    CMySplitterWnd* splitter = dlg.Frame()->Splitter();
    dlg.SetNavigationPane(2);
    QTRY_COMPARE(splitter->LeftPaneWidth(), 0);
    QSplitterHandle* bar = splitter->handle(1);
    QTRY_COMPARE(bar->x(), 0);
    auto move = [bar](int y) {
      QMouseEvent event(QEvent::MouseMove, QPointF(2, y), bar->mapToGlobal(QPointF(2, y)),
                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(bar, &event);
    };
    // Moves over the collapsed bar are counted; the move at y 5 near the top resets the count, so
    // two more leave the pane shut and the third reopens it at 190.
    move(50);
    move(60);
    move(5);  // near the top: the count starts again
    move(50);
    move(60);
    QCOMPARE(splitter->LeftPaneWidth(), 0);
    move(70);
    QCOMPARE(splitter->LeftPaneWidth(), 190);
    QCOMPARE(dlg.NavigationPaneCollapsed(), 0);
  }

  void doubleClickOnTheBarToggles() {
    Prepare({0, 100, 100, 600, 500, 170, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    CMySplitterWnd* splitter = dlg.Frame()->Splitter();
    QSplitterHandle* bar = splitter->handle(1);
    // A double click on the bar collapses the pane, a second one restores 170.
    auto doubleClick = [bar] {
      QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 40),
                        bar->mapToGlobal(QPointF(2, 40)), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QApplication::sendEvent(bar, &event);
    };
    doubleClick();
    QCOMPARE(splitter->LeftPaneWidth(), 0);
    QCOMPARE(dlg.NavigationPaneCollapsed(), 1);
    doubleClick();
    QCOMPARE(splitter->LeftPaneWidth(), 170);
    QCOMPARE(dlg.NavigationPaneCollapsed(), 0);
  }

  // Titles and references from a manual may look like markup; the status line shows them
  // as they are, on one line.
  void statusLineShowsTextLiterally() {
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QLabel* status = dlg.StatusLine();
    dlg.SetStatusText(Gb("手册->第一章"));
    const QSize plain = status->sizeHint();
    // The <br> is shown as text: the label stays one line high and grows wider by the tag.
    dlg.SetStatusText(Gb("手册-><br>第一章"));
    QCOMPARE(dlg.StatusText(), Gb("手册-><br>第一章"));
    QCOMPARE(status->sizeHint().height(), plain.height());
    QVERIFY(status->sizeHint().width() > plain.width());
  }

  void captionMovesShowButtonTexts() {
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const int w = dlg.width();
    // At x equal to the width the status line shows the close button's text; 80 pixels in from the
    // right it shows the welcome text with trailing dots.
    dlg.OnCaptionMouseMove(w, 10, w);
    QCOMPARE(dlg.StatusText(), Gb("关闭手册窗口"));
    dlg.OnCaptionMouseMove(w - 80, 10, w);
    QCOMPARE(dlg.StatusText(), Gb("欢迎使用Tavoleni电子手册....."));
  }

  void aboutBoxHasBannerTitleAndOk() {
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), QStringLiteral("关于Tavoleni电子手册"));
    auto* banner = about.findChild<QLabel*>(QStringLiteral("banner"));
    // Found by object name: a banner label with a picture, and an OK button whose click accepts
    // the dialog.
    QVERIFY(banner && !banner->pixmap().isNull());
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("ok"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("确定"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
  }
};

QTEST_MAIN(CMyMainDlgTest)
#include "CMyMainDlgTest.moc"
