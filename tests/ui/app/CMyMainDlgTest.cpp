#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "app/CAboutDlg.h"
#include "app/CCommandDispatcher.h"
#include "app/CMyFrameWnd.h"
#include "app/CMyMainDlg.h"
#include "app/CMySplitterHandle.h"
#include "app/CMySplitterWnd.h"
#include "app/CStatusLine.h"
#include "app/CUserSettings.h"
#include "app/Commands.h"
#include "common/CCommandToolBar.h"
#include "app/MainLayout.h"
#include "app/ToolbarButtons.h"
#include "data/GbText.h"
#include "nav/CMyLeftView.h"
#include "nav/CNavTabCtrl.h"
#include "picture/CBaseWnd.h"
#include "picture/CPictureBrowseDlg.h"
#include "picture/PictureCommands.h"
#include "model/OpenManual.h"
#include "support/TestManual.h"
#include "support/TestPaths.h"
#include "tree/CCatalogueModel.h"
#include "tree/CMyTreeCtrl.h"
#include "view/CMyHtmlView.h"
#include "view/PageZoom.h"

using qmqtest::Gb;

namespace {

// The page view's web engine needs shared OpenGL contexts, set before the application.
const bool kShareContexts = [] {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  return true;
}();

qmq::PixelRect RectOf(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }

std::string Line(const std::string& text, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

// A root with three pages below it, so that previous and next page have somewhere to go.
const char* const kCatalogue =
    "0\tRoot\n"
    "1\tA\n"
    "-2\tA1\tc(a1)\n"
    "-2\tA2\tc(a2)\n"
    "-1\tB\tc(b)\n";

}  // namespace

class CMyMainDlgTest : public QObject {
  Q_OBJECT

 private:
  // The user's own configuration, for the whole run: no test reads or writes the real one.
  qmqtest::TempDir configFolder_;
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
      qmqtest::WriteFileBytes(folder_->Path() / "manual.dat", "0\tRoot\n");
      values.cataloguePath = (folder_->Path() / "manual.dat").string();
    }
    manual_ = std::make_unique<qmq::OpenManual>(values);
    manual_->LoadCatalogue();
  }

 private slots:
  void initTestCase() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(configFolder_.Path().string()));
  }
  void init() { Prepare(qmq::WindowPlacement{}); }
  void cleanup() {
    manual_.reset();
    folder_.reset();
  }

  void opensAtSavedPlacementWithTitle() {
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

  // A window that opened maximised returns to the saved normal placement when restored, and
  // a close after that keeps it.
  void restoringAMaximisedStartGivesTheSavedPlacement() {
    Prepare({1, 120, 130, 640, 480, 200, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QTRY_VERIFY(dlg.isMaximized());
    dlg.showNormal();
    QTRY_VERIFY(!dlg.isMaximized());
    QTRY_COMPARE(dlg.size(), QSize(640, 480));
    QCOMPARE(dlg.pos(), QPoint(120, 130));
    dlg.close();
    const qmq::WindowPlacement& p = manual_->Placement();
    QCOMPARE(QRect(p.left, p.top, p.width, p.height), QRect(120, 130, 640, 480));
    QCOMPARE(p.maximised, 0);
  }

  // A placement no screen shows (another screen setup, an edited file) opens on the screen.
  void placementOffEveryScreenOpensOnTheScreen() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Prepare({0, area.right() + 600, area.bottom() + 600, 300, 200, 200, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.size(), QSize(300, 200));
    QVERIFY2(area.contains(QRect(dlg.pos(), dlg.size())),
             qPrintable(QStringLiteral("%1,%2").arg(dlg.x()).arg(dlg.y())));
  }

  // The keyboard works in the contents tree once the first page is there, also when that is
  // the manual's default page file.
  void theTreeHasTheFocusOnceTheFirstPageIsShown() {
    Prepare(qmq::WindowPlacement{}, true);
    qmqtest::WriteFileBytes(folder_->Path() / "qmqManualDef.htm", "<html><body>x</body></html>");
    CMyMainDlg dlg(*manual_);
    CMyHtmlView* view = dlg.Frame()->Splitter()->PageView();
    QSignalSpy shown(view, &CMyHtmlView::NavigationCompleted);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(shown.count() > 0 || shown.wait(15000));
    CMyTreeCtrl* tree = dlg.Frame()->Splitter()->LeftView()->NavTabs()->Tree();
    QTRY_COMPARE(dlg.focusWidget(), static_cast<QWidget*>(tree));
  }

  // A toolbar text stays in the status line only while the pointer is on the toolbar.
  void leavingTheToolbarPutsBackTheStatusText() {
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.SetStatusText(Gb("Root->A"));
    const QList<QAction*> actions = dlg.ToolBar()->actions();
    int tips = 0;
    for (QAction* action : actions) {
      if (action->isSeparator() || tips == 2) continue;
      auto* button = qobject_cast<QToolButton*>(dlg.ToolBar()->widgetForAction(action));
      QHelpEvent tip(QEvent::ToolTip, QPoint(3, 3), button->mapToGlobal(QPoint(3, 3)));
      QApplication::sendEvent(button, &tip);
      ++tips;
    }
    QVERIFY(dlg.StatusText() != Gb("Root->A"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(dlg.ToolBar(), &leave);
    QCOMPARE(dlg.StatusText(), Gb("Root->A"));
    // A text reported while the pointer was there stays.
    QToolButton* first = nullptr;
    for (QAction* action : actions) {
      if (!action->isSeparator()) {
        first = qobject_cast<QToolButton*>(dlg.ToolBar()->widgetForAction(action));
        break;
      }
    }
    QHelpEvent tip(QEvent::ToolTip, QPoint(3, 3), first->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(first, &tip);
    dlg.SetStatusText(Gb("Root->B"));
    QApplication::sendEvent(dlg.ToolBar(), &leave);
    QCOMPARE(dlg.StatusText(), Gb("Root->B"));
  }

  // A manual whose catalogue cannot be read: the default page and the reason, no blank window.
  void unreadableCatalogueShowsTheDefaultPageAndWhy() {
    Prepare(qmq::WindowPlacement{});
    // The settings name the folder's manual.dat, which is not there.
    qmq::StartupValues values;
    values.manualFolder = folder_->Path().string();
    values.cataloguePath = (folder_->Path() / "manual.dat").string();
    manual_ = std::make_unique<qmq::OpenManual>(values);
    manual_->LoadCatalogue();
    CMyMainDlg dlg(*manual_);
    CMyHtmlView* view = dlg.Frame()->Splitter()->PageView();
    QCOMPARE(view->GetCurrentPageReference(), std::string("IDR_HTML_QMQ"));
    QCOMPARE(dlg.StatusText(), manual_->CatalogueProblemText());
    QVERIFY(!dlg.StatusText().empty());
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
    QVERIFY(dlg.Frame()->Splitter()->LeftView()->NavTabs()->Tree()->RootNode() != nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.close();
    QVERIFY(manual_->WriteFilesAtClose());  // as the application does after the close
    const std::string cfg = qmqtest::ReadFileBytes(folder_->Path() / "qmqManual.cfg");
    QCOMPARE(Line(cfg, 2), std::string("Root\\"));
  }

  void closingStoresPlacementAndSavesListsBeforeTheFrameGoes() {
    CMyMainDlg dlg(*manual_);
    // What the program looks like when the panes are asked to save their lists.
    int saves = 0;
    bool frameAlive = false;
    int storedLeft = 0;
    connect(&dlg, &CMyMainDlg::closing, this, [&] {
      ++saves;
      frameAlive = dlg.Frame() != nullptr;
      storedLeft = manual_->Placement().left;
    });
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
    // The buttons' texts in toolbar order.
    const char* const texts[] = {
        "展开目录(Alt + Q)",
        "闭合目录(Alt + W)",
        "在指定目录下搜索数据(Alt + E)",
        "上一页 (F5键)",
        "下一页 (F6键)",
        "后退 (F7键)",
        "前进 (F8键)",
        "添加书签 (F4键)",
        "删除书签",
        "复制 (Ctrl + C)",
        "在当前页查找 (F3键)",
        "打开Tavoleni网站(http://www.tavoleni.example/)",
        "给TavoleniE-mail",
        "帮助",
        "显/隐导航区 (在资料区双击鼠标左键或F2键]",
    };
    int buttons = 0;
    int separators = 0;
    for (QAction* action : actions) {
      if (action->isSeparator()) {
        ++separators;
        continue;
      }
      QVERIFY(buttons < 15);
      const char* text = texts[buttons];
      ++buttons;
      // Each picture also drawn at twice the size, for screens of device pixel ratio 2.
      QCOMPARE(action->icon().pixmap(dlg.ToolBar()->iconSize(), 2.0).devicePixelRatio(), 2.0);
      auto* button = qobject_cast<QToolButton*>(dlg.ToolBar()->widgetForAction(action));
      QVERIFY(button);
      QHelpEvent tip(QEvent::ToolTip, QPoint(3, 3), button->mapToGlobal(QPoint(3, 3)));
      QApplication::sendEvent(button, &tip);
      QCOMPARE(dlg.StatusText(), Gb(text));
      QCOMPARE(action->toolTip(), QString::fromUtf8(text));
    }
    QCOMPARE(buttons, 15);
    QCOMPARE(separators, 7);
    // The program icon, also drawn at twice the size.
    QCOMPARE(dlg.windowIcon().actualSize(QSize(48, 48)), QSize(48, 48));
    QCOMPARE(dlg.windowIcon().pixmap(QSize(48, 48), 2.0).devicePixelRatio(), 2.0);
    QCOMPARE(actions.front()->data().toInt(), 32821);
    QCOMPARE(actions.back()->data().toInt(), 32788);
  }

  void toggleCollapsesAndRestoresThePane() {
    Prepare({0, 100, 100, 600, 500, 210, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    CMySplitterWnd* splitter = dlg.Frame()->Splitter();
    dlg.ToggleNavigationPane();
    QCOMPARE(splitter->LeftPaneWidth(), 0);
    QVERIFY(dlg.NavigationPaneCollapsed());
    QCOMPARE(dlg.StatusText(), Gb("还原导航区窗口大小"));
    dlg.ToggleNavigationPane();
    QCOMPARE(splitter->LeftPaneWidth(), 210);
    QVERIFY(!dlg.NavigationPaneCollapsed());
    QCOMPARE(dlg.StatusText(), Gb("最小化导航区窗口"));
  }

  void narrowingClosesAndMarksThePane() {
    Prepare({0, 100, 100, 600, 500, 120, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.StepNavigationPane(-1);
    QCOMPARE(dlg.Frame()->Splitter()->LeftPaneWidth(), 0);
    QVERIFY(dlg.NavigationPaneCollapsed());
    dlg.SetNavigationPane(qmq::PaneRequest::kRestore);
    QCOMPARE(dlg.Frame()->Splitter()->LeftPaneWidth(), 200);
    QVERIFY(!dlg.NavigationPaneCollapsed());
  }

  void restingOnTheCollapsedEdgeReopensThePane() {
    Prepare({0, 100, 100, 600, 500, 190, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    CMySplitterWnd* splitter = dlg.Frame()->Splitter();
    dlg.SetNavigationPane(qmq::PaneRequest::kCollapse);
    QTRY_COMPARE(splitter->LeftPaneWidth(), 0);
    QSplitterHandle* bar = splitter->handle(1);
    QTRY_COMPARE(bar->x(), 0);
    auto move = [bar](int y) {
      QMouseEvent event(QEvent::MouseMove, QPointF(2, y), bar->mapToGlobal(QPointF(2, y)),
                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(bar, &event);
    };
    move(50);
    move(60);
    move(5);  // near the top: the count starts again
    move(50);
    move(60);
    QCOMPARE(splitter->LeftPaneWidth(), 0);
    move(70);
    QCOMPARE(splitter->LeftPaneWidth(), 190);
    QVERIFY(!dlg.NavigationPaneCollapsed());
  }

  void doubleClickOnTheBarToggles() {
    Prepare({0, 100, 100, 600, 500, 170, 1});
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    CMySplitterWnd* splitter = dlg.Frame()->Splitter();
    QSplitterHandle* bar = splitter->handle(1);
    auto doubleClick = [bar] {
      QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 40),
                        bar->mapToGlobal(QPointF(2, 40)), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QApplication::sendEvent(bar, &event);
    };
    doubleClick();
    QCOMPARE(splitter->LeftPaneWidth(), 0);
    QVERIFY(dlg.NavigationPaneCollapsed());
    doubleClick();
    QCOMPARE(splitter->LeftPaneWidth(), 170);
    QVERIFY(!dlg.NavigationPaneCollapsed());
  }

  // Titles and references from a manual may look like markup; the status line shows them
  // as they are, on one line.
  // The page view's double clicks: a picture link opens the picture browse dialog, made once
  // and kept; elsewhere the navigation pane is collapsed or restored.
  void pageDoubleClicksReachThePictureDialogAndThePane() {
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    CMyHtmlView* view = dlg.Frame()->Splitter()->PageView();
    const std::string picture = (folder_->Path() / "a.gif").string();
    qmqtest::WriteFileBytes(
        picture,
        std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x2c\x00\x00"
                    "\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                    35));
    const auto dialog = [view] {
      return view->findChild<CPictureBrowseDlg*>(QString(), Qt::FindDirectChildrenOnly);
    };
    // A picture that cannot be read shows nothing.
    emit view->pictureRequested((folder_->Path() / "missing.gif").string());
    QVERIFY(dialog() == nullptr || !dialog()->isVisible());
    emit view->pictureRequested(picture);
    QVERIFY(dialog() != nullptr);
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->PictureWindow()->PicturePath(), picture);
    CPictureBrowseDlg* first = dialog();
    first->OnCommand(qmq::kCmdToolExit);
    QVERIFY(!first->isVisible());
    emit view->pictureRequested(picture);
    QCOMPARE(dialog(), first);
    QVERIFY(first->isVisible());

    emit view->navigationPaneToggleRequested();
    QVERIFY(dlg.NavigationPaneCollapsed());
    emit view->navigationPaneToggleRequested();
    QVERIFY(!dlg.NavigationPaneCollapsed());
  }

  void statusLineShowsTextLiterally() {
    CMyMainDlg dlg(*manual_);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QLabel* status = dlg.StatusLine();
    dlg.SetStatusText(Gb("手册->第一章"));
    const QSize plain = status->sizeHint();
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
    dlg.ShowCaptionButtonText(w, 10, w);
    QCOMPARE(dlg.StatusText(), Gb("关闭手册窗口"));
    dlg.ShowCaptionButtonText(w - 80, 10, w);
    QCOMPARE(dlg.StatusText(), Gb("欢迎使用Tavoleni电子手册....."));
  }

 private:
  // The window with a catalogue and the index tab shown; launches are recorded, not run.
  struct Reader {
    std::unique_ptr<CMyMainDlg> dlg;
    CNavTabCtrl* tabs = nullptr;
    CMyTreeCtrl* tree = nullptr;
    QStringList launched;
  };
  void OpenReader(Reader& r) {
    manual_ = qmqtest::LoadTestManual(folder_->Path().string(), Gb(kCatalogue), true);
    r.dlg = std::make_unique<CMyMainDlg>(*manual_);
    r.dlg->SetUrlLauncher([&r](const QUrl& url) {
      r.launched << url.toString();
      return true;
    });
    r.tabs = r.dlg->Frame()->Splitter()->LeftView()->NavTabs();
    r.tree = r.tabs->Tree();
    r.dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(r.dlg.get()));
    r.tabs->SwitchToTab(qmq::kIndexTab);
  }
  // The zoom the shown page is rendered with, in percent; 0 before a page has loaded.
  static int RenderedPercent(CMyHtmlView* view) {
    QVariant ratio;
    view->page()->runJavaScript(
        QStringLiteral("location.protocol == 'about:' ? 0 : window.devicePixelRatio"),
        [&ratio](const QVariant& v) { ratio = v; });
    if (!QTest::qWaitFor([&ratio] { return ratio.isValid(); }, 10000)) return -1;
    return qRound(ratio.toDouble() * 100);
  }
  static QString Title(const CMyTreeCtrl* tree) {
    const qmq::CatalogueNode* node = tree->SelectedNode();
    return node ? QString::fromStdString(qmq::GbToUtf8(node->Title())) : QString();
  }

 private slots:
  // Each command from the index tab: the tab it leaves the pane on and what it did.
  void commandsShowTheirTabFirst() {
    Reader r;
    OpenReader(r);
    CMyMainDlg& dlg = *r.dlg;
    auto run = [&](int command) {
      for (QAction* action : dlg.ToolBar()->actions()) {
        if (action->data().toInt() == command) action->trigger();
      }
    };

    // Next and previous page switch to the contents and move in the same press.
    r.tree->SelectNode(r.tree->RootNode()->Child(0)->Child(0));
    run(qmq::kCmdNextPage);
    QCOMPARE(r.tabs->CurrentTab(), qmq::kContentsTab);
    QCOMPARE(Title(r.tree), QStringLiteral("A2"));
    r.tabs->SwitchToTab(qmq::kBookmarksTab);
    run(qmq::kCmdPreviousPage);
    QCOMPARE(r.tabs->CurrentTab(), qmq::kContentsTab);
    QCOMPARE(Title(r.tree), QStringLiteral("A1"));

    // Expand with another tab shown only switches; the second press expands.
    r.tree->SelectNode(r.tree->RootNode());
    r.tree->CollapseAll();
    const QModelIndex a = r.tree->CatalogueModel()->IndexOf(r.tree->RootNode()->Child(0));
    r.tabs->SwitchToTab(qmq::kIndexTab);
    run(qmq::kCmdExpand);
    QCOMPARE(r.tabs->CurrentTab(), qmq::kContentsTab);
    QVERIFY(!r.tree->isExpanded(a));
    run(qmq::kCmdExpand);
    QVERIFY(r.tree->isExpanded(a));
    r.tabs->SwitchToTab(qmq::kSearchTab);
    run(qmq::kCmdCollapse);
    QCOMPARE(r.tabs->CurrentTab(), qmq::kContentsTab);
    QVERIFY(r.tree->isExpanded(a));
    run(qmq::kCmdCollapse);
    QVERIFY(!r.tree->isExpanded(a));

    // Delete bookmark switches the first time and deletes the second.
    QSignalSpy deletes(dlg.Commands(), &CCommandDispatcher::deleteBookmarkRequested);
    run(qmq::kCmdDeleteBookmark);
    QCOMPARE(r.tabs->CurrentTab(), qmq::kBookmarksTab);
    QCOMPARE(deletes.count(), 0);
    run(qmq::kCmdDeleteBookmark);
    QCOMPARE(deletes.count(), 1);

    // Search switches to the contents and asks for the dialog.
    QSignalSpy search(dlg.Commands(), &CCommandDispatcher::searchDialogRequested);
    run(qmq::kCmdSearch);
    QCOMPARE(r.tabs->CurrentTab(), qmq::kContentsTab);
    QCOMPARE(search.count(), 1);

    // The others leave the tab as it is.
    r.tabs->SwitchToTab(qmq::kIndexTab);
    QSignalSpy history(dlg.Commands(), &CCommandDispatcher::historyRequested);
    QSignalSpy add(dlg.Commands(), &CCommandDispatcher::addBookmarkRequested);
    QSignalSpy copy(dlg.Commands(), &CCommandDispatcher::copyRequested);
    QSignalSpy find(dlg.Commands(), &CCommandDispatcher::findRequested);
    run(qmq::kCmdBack);
    run(qmq::kCmdForward);
    run(qmq::kCmdAddBookmark);
    run(qmq::kCmdCopy);
    run(qmq::kCmdFind);
    QCOMPARE(history.count(), 2);
    QCOMPARE(history.at(0).at(0).toInt(), 0);
    QCOMPARE(history.at(1).at(0).toInt(), 1);
    QCOMPARE(add.count(), 1);
    QCOMPARE(copy.count(), 1);
    QCOMPARE(find.count(), 1);
    run(qmq::kCmdNavigationPane);
    QVERIFY(dlg.NavigationPaneCollapsed());
    run(qmq::kCmdNavigationPane);
    QVERIFY(!dlg.NavigationPaneCollapsed());
    QCOMPARE(r.tabs->CurrentTab(), qmq::kIndexTab);

    // Web site and e-mail go to the launcher, never to a browser.
    run(qmq::kCmdWebSite);
    run(qmq::kCmdEmail);
    QCOMPARE(r.launched, (QStringList{QStringLiteral("http://www.tavoleni.example/"),
                                      QStringLiteral("mailto:support@tavoleni.example")}));
  }

  // The window's keys act whichever control has the focus, the page view included.
  void keysActBeforeTheFocusedControl() {
    Reader r;
    OpenReader(r);
    CMyMainDlg& dlg = *r.dlg;
    CMyHtmlView* view = dlg.Frame()->Splitter()->PageView();
    QSignalSpy search(dlg.Commands(), &CCommandDispatcher::searchDialogRequested);
    QSignalSpy history(dlg.Commands(), &CCommandDispatcher::historyRequested);
    QSignalSpy add(dlg.Commands(), &CCommandDispatcher::addBookmarkRequested);
    QSignalSpy find(dlg.Commands(), &CCommandDispatcher::findRequested);

    // What the page's keys reach: the browser's focus proxy, once the first page is shown.
    QTRY_VERIFY_WITH_TIMEOUT(view->focusProxy() != nullptr, 15000);
    QWidget* page = view->focusProxy();

    // Alt+A/S/D/F from the input box, the tree, the view and the page.
    struct AltCase {
      Qt::Key key;
      int tab;
    };
    for (const AltCase c :
         {AltCase{Qt::Key_S, qmq::kIndexTab}, AltCase{Qt::Key_D, qmq::kSearchTab},
          AltCase{Qt::Key_F, qmq::kBookmarksTab}, AltCase{Qt::Key_A, qmq::kContentsTab}}) {
      for (QWidget* target : {static_cast<QWidget*>(r.tabs->InputBox()),
                              static_cast<QWidget*>(r.tree), static_cast<QWidget*>(view), page}) {
        r.tabs->SwitchToTab(c.tab == qmq::kContentsTab ? qmq::kIndexTab : qmq::kContentsTab);
        QTest::keyClick(target, c.key, Qt::AltModifier);
        QCOMPARE(r.tabs->CurrentTab(), c.tab);
      }
    }

    // Alt+E: contents, then the search dialog.
    r.tabs->SwitchToTab(qmq::kSearchTab);
    QTest::keyClick(r.tabs->ResultList(), Qt::Key_E, Qt::AltModifier);
    QCOMPARE(r.tabs->CurrentTab(), qmq::kContentsTab);
    QCOMPARE(search.count(), 1);

    // Alt+Q and Alt+W only switch when another tab is shown.
    const QModelIndex a = r.tree->CatalogueModel()->IndexOf(r.tree->RootNode()->Child(0));
    r.tree->SelectNode(r.tree->RootNode());
    r.tree->CollapseAll();
    r.tabs->SwitchToTab(qmq::kIndexTab);
    QTest::keyClick(view, Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(r.tabs->CurrentTab(), qmq::kContentsTab);
    QVERIFY(!r.tree->isExpanded(a));
    QTest::keyClick(view, Qt::Key_Q, Qt::AltModifier);
    QVERIFY(r.tree->isExpanded(a));
    QTest::keyClick(r.tree, Qt::Key_W, Qt::AltModifier);
    QVERIFY(!r.tree->isExpanded(a));

    // F5 and F6 switch and move in one press, from the page.
    r.tree->SelectNode(r.tree->RootNode()->Child(0)->Child(0));
    r.tabs->SwitchToTab(qmq::kBookmarksTab);
    QTest::keyClick(page, Qt::Key_F6);
    QCOMPARE(r.tabs->CurrentTab(), qmq::kContentsTab);
    QCOMPARE(Title(r.tree), QStringLiteral("A2"));
    r.tabs->SwitchToTab(qmq::kIndexTab);
    QTest::keyClick(r.tabs->InputBox(), Qt::Key_F5);
    QCOMPARE(r.tabs->CurrentTab(), qmq::kContentsTab);
    QCOMPARE(Title(r.tree), QStringLiteral("A1"));

    // F2, F3, F4, F7, F8 leave the tab alone.
    r.tabs->SwitchToTab(qmq::kIndexTab);
    QTest::keyClick(page, Qt::Key_F2);
    QVERIFY(dlg.NavigationPaneCollapsed());
    QTest::keyClick(view, Qt::Key_F2);
    QVERIFY(!dlg.NavigationPaneCollapsed());
    QTest::keyClick(view, Qt::Key_F3);
    QTest::keyClick(r.tabs->InputBox(), Qt::Key_F4);
    QTest::keyClick(page, Qt::Key_F7);
    QTest::keyClick(r.tree, Qt::Key_F8);
    QCOMPARE(find.count(), 1);
    QCOMPARE(add.count(), 1);
    QCOMPARE(history.count(), 2);
    QCOMPARE(history.at(0).at(0).toInt(), 0);
    QCOMPARE(history.at(1).at(0).toInt(), 1);
    QCOMPARE(r.tabs->CurrentTab(), qmq::kIndexTab);

    // F1 opens the help file beside the manual folder.
    QTest::keyClick(r.tree, Qt::Key_F1);
    QCOMPARE(r.launched.size(), 1);
    const std::string help = (folder_->Path().parent_path() / "qmqManual.CHM").string();
    QCOMPARE(r.launched.front(), QUrl::fromLocalFile(QString::fromStdString(help)).toString());

    // Enter, Esc and Space in any control never end the window.
    for (QWidget* target : {static_cast<QWidget*>(r.tree), static_cast<QWidget*>(view),
                            static_cast<QWidget*>(r.tabs->InputBox())}) {
      for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QTest::keyClick(target, key);
        QVERIFY(dlg.isVisible());
      }
    }
    QVERIFY(dlg.Frame() != nullptr);
  }

  // Backspace, which the page view keeps from the browser, is the input box's own.
  void backspaceEditsTheInputBox() {
    Reader r;
    OpenReader(r);
    r.tabs->InputBox()->setEditText(QStringLiteral("ab"));
    QTest::keyClick(r.tabs->InputBox(), Qt::Key_Backspace);
    QCOMPARE(r.tabs->InputBox()->currentText(), QStringLiteral("a"));
  }

  // Ctrl with =, +, - and 0 zooms the page, whichever control has the focus; the zoom shows in
  // the status line for a moment and comes back at the next start.
  void zoomKeysAndTheZoomKeptForTheNextStart() {
    CUserSettings::SetZoomPercent(qmq::kDefaultZoomPercent);
    {
      Reader r;
      OpenReader(r);
      CMyMainDlg& dlg = *r.dlg;
      CMyHtmlView* view = dlg.Frame()->Splitter()->PageView();
      QCOMPARE(view->ZoomPercent(), 100);
      QTRY_VERIFY_WITH_TIMEOUT(view->focusProxy() != nullptr, 15000);
      dlg.SetStatusText(Gb("之前"));
      struct Case {
        QWidget* target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int percent;
      };
      QWidget* page = view->focusProxy();
      const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
      for (const Case& c : {
               Case{r.tree, Qt::Key_Equal, ctrl, 110},
               Case{page, Qt::Key_Plus, ctrl | Qt::ShiftModifier, 125},
               Case{r.tabs->InputBox(), Qt::Key_Minus, ctrl, 110},
               Case{view, Qt::Key_0, ctrl, 100},
               Case{page, Qt::Key_Plus, ctrl | Qt::KeypadModifier, 110},
               Case{page, Qt::Key_Minus, ctrl | Qt::KeypadModifier, 100},
               Case{r.tree, Qt::Key_Minus, ctrl, 90},
               Case{r.tree, Qt::Key_Equal, ctrl, 100},
               Case{r.tree, Qt::Key_Equal, ctrl, 110},
               Case{page, Qt::Key_Equal, ctrl, 125},
               Case{page, Qt::Key_Equal, ctrl, 150},
           }) {
        QTest::keyClick(c.target, c.key, c.modifiers);
        QCOMPARE(view->ZoomPercent(), c.percent);
        QCOMPARE(dlg.StatusText(), Gb("缩放 ") + std::to_string(c.percent) + "%");
      }
      QCOMPARE(view->zoomFactor(), 1.5);
      QTRY_COMPARE_WITH_TIMEOUT(RenderedPercent(view), 150, 15000);
      // A few seconds later the line says again what it said before.
      QTRY_COMPARE_WITH_TIMEOUT(dlg.StatusText(), Gb("之前"), 15000);
      // Ctrl+Shift+- and Ctrl+Shift+0 are no zoom keys.
      QTest::keyClick(r.tree, Qt::Key_Minus, ctrl | Qt::ShiftModifier);
      QTest::keyClick(r.tree, Qt::Key_0, ctrl | Qt::ShiftModifier);
      QCOMPARE(view->ZoomPercent(), 150);
      dlg.close();
    }
    const QSettings stored(QSettings::UserScope, QStringLiteral("qmqManual"),
                           QStringLiteral("qmqManual"));
    QCOMPARE(stored.value(QStringLiteral("pageView/zoomPercent")).toInt(), 150);
    QVERIFY2(stored.fileName().startsWith(QString::fromStdString(configFolder_.Path().string())),
             qPrintable(stored.fileName()));
    // Nothing of it in the manual folder's settings file: its lines keep their format (the
    // placement line its seven numbers, where 150 may well be a place on the screen) and no
    // other line holds the zoom.
    manual_->WriteFilesAtClose();
    const QStringList lines =
        QString::fromStdString(qmqtest::ReadFileBytes(folder_->Path() / "qmqManual.cfg"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() <= 4);
    for (const QString& line : lines) {
      if (line.contains(QLatin1Char(','))) {
        QCOMPARE(line.trimmed().split(QLatin1Char(',')).size(), 7);
      } else {
        QVERIFY2(!line.contains(QStringLiteral("150")), qPrintable(line));
      }
    }

    // The next start shows its first page at the kept zoom, without announcing it.
    Reader r;
    OpenReader(r);
    CMyHtmlView* view = r.dlg->Frame()->Splitter()->PageView();
    QCOMPARE(view->ZoomPercent(), 150);
    QVERIFY(r.dlg->StatusText() != Gb("缩放 150%"));
    QCOMPARE(view->zoomFactor(), 1.5);
    // As the page itself sees it, once it has loaded.
    QTRY_COMPARE_WITH_TIMEOUT(RenderedPercent(view), 150, 15000);
    CUserSettings::SetZoomPercent(qmq::kDefaultZoomPercent);
  }

  // Ctrl+P prints and Ctrl+Shift+S saves a PDF file, whichever control has the focus.
  void printAndPdfKeys() {
    Reader r;
    OpenReader(r);
    CMyHtmlView* view = r.dlg->Frame()->Splitter()->PageView();
    QTRY_VERIFY_WITH_TIMEOUT(view->focusProxy() != nullptr, 15000);
    int printers = 0;
    int pdfs = 0;
    view->SetPrinterChooser([&](QPrinter*) {
      ++printers;
      return false;
    });
    view->SetPdfPathChooser([&](const QString&) {
      ++pdfs;
      return QString();
    });
    QTest::keyClick(r.tree, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(view->focusProxy(), Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(r.tabs->InputBox(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(view->focusProxy(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(printers, 2);
    QCOMPARE(pdfs, 2);
    // Ctrl+S alone is no command.
    QTest::keyClick(r.tree, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(pdfs, 2);
  }

  void helpMenuOpensTheHelpFileUnderTheHelpButton() {
    Reader r;
    OpenReader(r);
    CMyMainDlg& dlg = *r.dlg;
    QAction* helpButton = nullptr;
    for (QAction* action : dlg.ToolBar()->actions()) {
      if (action->data().toInt() == qmq::kCmdHelpMenu) helpButton = action;
    }
    QVERIFY(helpButton);
    helpButton->trigger();
    QMenu* menu = dlg.HelpMenu();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    const QList<QAction*> items = menu->actions();
    // No manual was opened before: the open command, the help file and the about box.
    QCOMPARE(items.size(), 5);
    QCOMPARE(items[0]->text(), QStringLiteral("打开手册...  (Ctrl+O)"));
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2]->text(), QStringLiteral("帮助  (F1)"));
    QVERIFY(items[3]->isSeparator());
    QCOMPARE(items[4]->text(), QStringLiteral("关    于"));
    for (const QAction* item : {items[2], items[4]}) {
      QCOMPARE(item->icon().pixmap(QSize(16, 16), 2.0).devicePixelRatio(), 2.0);
    }
    QWidget* button = dlg.ToolBar()->widgetForAction(helpButton);
    QCOMPARE(menu->pos(), button->mapToGlobal(QPoint(0, button->height())));
    // The help item opens the help file once the menu has gone.
    items[2]->trigger();
    QTRY_COMPARE(r.launched.size(), 1);
    QVERIFY(r.launched.front().endsWith(QStringLiteral("/qmqManual.CHM")));
  }

  void aboutBoxHasBannerTitleAndOk() {
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), QStringLiteral("关于Tavoleni电子手册"));
    auto* banner = about.findChild<QLabel*>(QStringLiteral("banner"));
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
