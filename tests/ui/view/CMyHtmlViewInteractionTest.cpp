// What the user does inside a shown page: the page menu, copying with the clipboard guard,
// finding, sideways scrolling, double clicks on picture links and elsewhere, and the keys the
// browser may not act on.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/CGbString.h"
#include "data/PageContainerWriter.h"
#include "model/OpenManual.h"
#include "support/CPageScript.h"
#include "support/GifFixtures.h"
#include "support/TestPaths.h"
#include "view/CFindDlg.h"
#include "view/CMyHtmlView.h"
#include "view/CPageInputFilter.h"
#include "view/CMyWebPage.h"

namespace fs = std::filesystem;
using qmqtest::Gb;
using qmqtest::TempDir;

namespace {

// A page of the manual: a picture link high up, the body's text below, wide and tall enough
// to scroll both ways.
std::string PageText(const std::string& body) {
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
         "</head><body style=\"margin: 0\"><a id=\"piclink\" href=\"pic.gif\">picture</a>"
         "<p id=\"text\">" +
         body + "</p><div style=\"width: 6000px; height: 6000px\"></div></body></html>";
}

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

}  // namespace

class CMyHtmlViewInteractionTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<qmq::OpenManual> manual_;
  std::unique_ptr<CMyHtmlView> view_;
  std::string manualName_ = "base";
  std::vector<std::string> pictures_;
  int paneToggles_ = 0;
  // Counts the key presses that reach the browser's own handling.
  struct KeyCounter : QObject {
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress) ++presses;
      return false;
    }
  } browserKeys_;

  fs::path Manual() const { return dir_->Path() / manualName_; }
  fs::path PageFolder() const { return Manual() / "manual"; }

  // The manual with one container "box" holding page p0.htm with body, and its picture; a
  // view of it, wired to the stand-ins for the main window.
  void MakeView(const std::string& body) {
    fs::create_directories(PageFolder());
    std::string error;
    QVERIFY2(qmq::WritePageContainer((PageFolder() / "box.qsc").string(), 20041,
                                     {{"p0.htm", PageText(body)}}, &error),
             error.c_str());
    qmqtest::WriteFileBytes(PageFolder() / "pic.gif", qmqtest::OnePixelGif());
    qmqtest::WriteFileBytes(Manual() / "qmqManualDef.htm", PageText(body));
    qmq::StartupValues values;
    values.manualFolder = Manual().string();
    values.catalogueBaseName = "manual";
    manual_ = std::make_unique<qmq::OpenManual>(values);
    view_ = std::make_unique<CMyHtmlView>(*manual_);
    connect(view_.get(), &CMyHtmlView::pictureRequested, this,
            [this](const std::string& path) { pictures_.push_back(path); });
    connect(view_.get(), &CMyHtmlView::navigationPaneToggleRequested, this,
            [this] { ++paneToggles_; });
    view_->resize(400, 300);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
  }

  // reference null: the default page.
  bool Show(const char* reference) {
    QSignalSpy completed(view_.get(), &CMyHtmlView::NavigationCompleted);
    view_->DisplayPage(reference, nullptr);
    return completed.wait(15000) && view_->focusProxy() != nullptr;
  }

  QVariant Eval(const QString& script) { return CPageScript::Eval(view_->page(), script); }

  QWidget* Proxy() const { return view_->focusProxy(); }

  // Clicks the page's picture link as the page would (the browser asks to follow it).
  void ClickPictureLink() {
    QSignalSpy cancelled(view_.get(), &CMyHtmlView::NavigationCancelled);
    Eval("document.getElementById('piclink').click()");
    QVERIFY(cancelled.count() == 1 || cancelled.wait(10000));
    QCOMPARE(view_->PictureLinkPending(), 1);
  }

  // Sends a mouse event to the page; true when the page's handling used it up.
  bool SendMouse(QEvent::Type type, Qt::MouseButton button, QPoint at = QPoint(200, 150),
                 Qt::MouseButtons buttons = Qt::NoButton,
                 Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent event(type, at, Proxy()->mapToGlobal(at), button, buttons, mods);
    return QCoreApplication::sendEvent(Proxy(), &event);
  }

  // Sends a key press and release to the page; true when the page's handling used it up.
  bool SendKey(int key, Qt::KeyboardModifiers mods) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(Proxy(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QCoreApplication::sendEvent(Proxy(), &release);
    return press.isAccepted();
  }

  int ScrollX() { return Eval("window.scrollX").toInt(); }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    manualName_ = "base";
    pictures_.clear();
    paneToggles_ = 0;
    browserKeys_.presses = 0;
  }

  void cleanup() {
    view_.reset();
    manual_.reset();
    dir_.reset();
  }

  void rightPressShowsOnlyThePageMenu() {
    MakeView("text");
    QVERIFY(Show("box(p0.htm)"));
    SendMouse(QEvent::MouseButtonPress, Qt::RightButton, QPoint(200, 150), Qt::RightButton);
    SendMouse(QEvent::MouseButtonRelease, Qt::RightButton);
    QMenu* menu = view_->PageMenu();
    QVERIFY(menu != nullptr);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->objectName(), QStringLiteral("rightMenu"));
    QStringList texts;
    for (QAction* action : menu->actions()) {
      texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
      if (action->isSeparator()) continue;
      QVERIFY2(action->icon().pixmap(QSize(16, 16), 2.0).devicePixelRatio() == 2.0,
               qPrintable(action->text()));
    }
    // The four commands of the page, then printing and saving as PDF.
    QCOMPARE(
        texts,
        (QStringList{QStringLiteral(" 复制(&C)"), QStringLiteral(" 查找(&F)"), QStringLiteral("-"),
                     QStringLiteral(" 回退(&H)"), QStringLiteral(" 前进(&Q)"), QStringLiteral("-"),
                     QStringLiteral(" 打印(&P)..."), QStringLiteral(" 另存为PDF(&S)...")}));
    // Opened at the cursor.
    QVERIFY((menu->pos() - Proxy()->mapToGlobal(QPoint(200, 150))).manhattanLength() <= 2);
    menu->close();
    QTRY_VERIFY(view_->PageMenu() == nullptr);

    // When the browser asks for its context menu (the menu key), the page menu comes instead.
    SendKey(Qt::Key_Menu, Qt::NoModifier);
    QTRY_VERIFY_WITH_TIMEOUT(view_->PageMenu() != nullptr, 10000);
    // It is the only menu: the browser's own never opened.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<QMenu*>(w) && w->isVisible()) QCOMPARE(w, view_->PageMenu());
    }
    view_->PageMenu()->close();
  }

  void browserActionsThatLeaveOrSaveThePageAreRefused() {
    MakeView("text");
    QVERIFY(Show("box(p0.htm)"));
    const QUrl shown = view_->url();
    QSignalSpy started(view_->page(), &QWebEnginePage::loadStarted);
    for (auto action : {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload,
                        QWebEnginePage::ReloadAndBypassCache, QWebEnginePage::SavePage,
                        QWebEnginePage::ViewSource, QWebEnginePage::OpenLinkInThisWindow,
                        QWebEnginePage::OpenLinkInNewWindow, QWebEnginePage::DownloadLinkToDisk,
                        QWebEnginePage::InspectElement}) {
      QVERIFY(!CMyWebPage::IsAllowedAction(action));
      view_->page()->triggerAction(action);
    }
    QVERIFY(CMyWebPage::IsAllowedAction(QWebEnginePage::Copy));
    QVERIFY(CMyWebPage::IsAllowedAction(QWebEnginePage::Stop));
    QTest::qWait(300);
    QCOMPARE(started.count(), 0);
    QCOMPARE(view_->url(), shown);
  }

  // F1 to F8 and Alt keys (the main window's), and the browser's own keys for leaving,
  // reloading, saving and printing the page, never reach the browser.
  void keysOfTheMainWindowAndOfTheBrowser() {
    MakeView("text");
    QVERIFY(Show("box(p0.htm)"));
    const QUrl shown = view_->url();
    // The counter stands behind the view's own filter (the filter installed last runs first).
    QObject* filter = view_->findChild<CPageInputFilter*>();
    QVERIFY(filter);
    Proxy()->removeEventFilter(filter);
    Proxy()->installEventFilter(&browserKeys_);
    Proxy()->installEventFilter(filter);
    QSignalSpy started(view_->page(), &QWebEnginePage::loadStarted);
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const QKeyCombination keys[] = {
        Qt::Key_F5,
        Qt::Key_F1,
        Qt::ControlModifier | Qt::Key_F5,
        Qt::AltModifier | Qt::Key_F,
        Qt::AltModifier | Qt::Key_Left,
        Qt::AltModifier | Qt::Key_Right,
        ctrl | Qt::Key_R,
        ctrl | Qt::ShiftModifier | Qt::Key_R,
        Qt::MetaModifier | Qt::Key_R,
        ctrl | Qt::Key_S,
        ctrl | Qt::Key_P,
        Qt::Key_Refresh,
        Qt::Key_Reload,
        Qt::Key_Back,
        Qt::Key_Backspace,
        Qt::Key_HomePage,
    };
    for (const QKeyCombination key : keys) {
      QVERIFY2(SendKey(key.key(), key.keyboardModifiers()),
               qPrintable(QKeySequence(key).toString()));
      QVERIFY2(browserKeys_.presses == 0, qPrintable(QKeySequence(key).toString()));
    }
    QTest::qWait(300);
    QCOMPARE(started.count(), 0);
    QCOMPARE(view_->url(), shown);
    // F9 and plain keys are the browser's.
    SendKey(Qt::Key_F9, Qt::NoModifier);
    SendKey(Qt::Key_Down, Qt::NoModifier);
    QCOMPARE(browserKeys_.presses, 2);
  }

  void clipboardGuardAfterACopy_data() {
    QTest::addColumn<QVariant>("before");  // QString, or QImage for a copied picture
    QTest::addColumn<QString>("after");
    QTest::newRow("600 bytes are cut to 500") << QVariant(QString(600, 'a')) << QString(500, 'a');
    QTest::newRow("300 Chinese characters: 250 stay")
        << QVariant(QString(300, QChar(0x4E2D))) << QString(250, QChar(0x4E2D));
    QTest::newRow("a picture alone leaves two spaces")
        << QVariant(QImage(4, 4, QImage::Format_RGB32)) << QStringLiteral("  ");
    QTest::newRow("a lone line break")
        << QVariant(QStringLiteral("\n")) << QStringLiteral("只能复制文字!");
  }

  // The copy finds nothing selected and leaves the clipboard as it was; the guard acts on it.
  void clipboardGuardAfterACopy() {
    QFETCH(QVariant, before);
    QFETCH(QString, after);
    MakeView("text");
    QVERIFY(Show("box(p0.htm)"));
    for (int way = 0; way < 2; ++way) {
      auto* data = new QMimeData;
      if (before.typeId() == QMetaType::QImage) {
        data->setImageData(before);
      } else {
        data->setText(before.toString());
      }
      QGuiApplication::clipboard()->setMimeData(data);
      if (way == 0) {
        view_->SimulateCopy();  // the menu's and the toolbar's copy
      } else {
        SendKey(Qt::Key_C, Qt::ControlModifier);
      }
      QTRY_COMPARE_WITH_TIMEOUT(ClipboardText(), after, 10000);
    }
  }

  void copiedPageTextIsGuarded() {
    MakeView(std::string(300, 'x') + "<br>" + std::string(300, 'y'));
    QVERIFY(Show("box(p0.htm)"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Eval("getSelection().selectAllChildren(document.getElementById('text'))");
    view_->SimulateCopy();
    // 300 + 2 for the line break + 198.
    QTRY_COMPARE_WITH_TIMEOUT(ClipboardText(), QString(300, 'x') + '\n' + QString(198, 'y'), 10000);
    // A short selection stays whole.
    Eval("getSelection().selectAllChildren(document.getElementById('piclink'))");
    view_->SimulateCopy();
    QTRY_COMPARE_WITH_TIMEOUT(ClipboardText(), QStringLiteral("picture"), 10000);
  }

  void shiftWheelScrollsSideways_data() {
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("arrowSteps");  // negative: to the left
    QTest::newRow("Shift, a notch up: left") << 120 << int(Qt::ShiftModifier) << -25;
    QTest::newRow("Shift, a notch down: right") << -120 << int(Qt::ShiftModifier) << 25;
    QTest::newRow("Ctrl and Shift: nothing")
        << -120 << int(Qt::ShiftModifier | Qt::ControlModifier) << 0;
    QTest::newRow("Shift, two notches at once: nothing") << -240 << int(Qt::ShiftModifier) << 0;
  }

  void shiftWheelScrollsSideways() {
    QFETCH(int, delta);
    QFETCH(int, modifiers);
    QFETCH(int, arrowSteps);
    MakeView("text");
    QVERIFY(Show("box(p0.htm)"));
    // One arrow-key step, measured on the page.
    Eval("window.scrollTo(2000, 0)");
    QTRY_COMPARE_WITH_TIMEOUT(ScrollX(), 2000, 10000);
    Proxy()->setFocus();
    SendKey(Qt::Key_Right, Qt::NoModifier);
    QTRY_VERIFY_WITH_TIMEOUT(ScrollX() > 2000, 10000);
    QTest::qWait(300);
    const int step = ScrollX() - 2000;
    Eval("window.scrollTo(2000, 0)");
    QTRY_COMPARE_WITH_TIMEOUT(ScrollX(), 2000, 10000);

    const QPointF at(200, 150);
    QWheelEvent wheel(at, Proxy()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Proxy(), &wheel);
    QVERIFY(wheel.isAccepted());
    if (arrowSteps != 0) {
      QTRY_COMPARE_WITH_TIMEOUT(ScrollX(), 2000 + arrowSteps * step, 10000);
    } else {
      QTest::qWait(500);
      QCOMPARE(ScrollX(), 2000);
      QCOMPARE(Eval("window.scrollY").toInt(), 0);
      QCOMPARE(view_->zoomFactor(), 1.0);
    }
  }

  void wheelWithoutShiftIsTheBrowsers() {
    MakeView("text");
    QVERIFY(Show("box(p0.htm)"));
    const QPointF at(200, 150);
    // The renderer may drop a wheel that arrives before its input handling is ready after the
    // load, so the notch is repeated until the page moves; a view that kept the wheel from the
    // browser never moves it.
    bool scrolled = false;
    for (int tries = 0; tries < 20 && !scrolled; ++tries) {
      QWheelEvent wheel(at, Proxy()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(Proxy(), &wheel);
      QTest::qWait(500);
      scrolled = Eval("window.scrollY").toInt() > 0;
    }
    QVERIFY(scrolled);
    QCOMPARE(ScrollX(), 0);
  }

  // While Alt is held the mouse belongs to the main window: the page neither toggles the
  // pane, nor shows its menu, nor lets the browser see a button.
  void mouseButtonsWithAltHeldDoNothingInThePage() {
    MakeView("text");
    QVERIFY(Show("box(p0.htm)"));
    const QPoint at(200, 150);
    QVERIFY(SendMouse(QEvent::MouseButtonDblClick, Qt::LeftButton, at, Qt::LeftButton,
                      Qt::AltModifier));
    QVERIFY(
        SendMouse(QEvent::MouseButtonPress, Qt::RightButton, at, Qt::RightButton, Qt::AltModifier));
    QVERIFY(
        SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton, Qt::AltModifier));
    QVERIFY(
        SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, at, Qt::NoButton, Qt::AltModifier));
    QCOMPARE(paneToggles_, 0);
    QVERIFY(view_->PageMenu() == nullptr);
    // Without Alt the double click is the page's again.
    SendMouse(QEvent::MouseButtonDblClick, Qt::LeftButton, at, Qt::LeftButton);
    QCOMPARE(paneToggles_, 1);
  }

  void doubleClickOnAPictureLink_data() {
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("opens");
    QTest::newRow("no move") << 0 << true;
    QTest::newRow("two moves") << 2 << true;
    QTest::newRow("three moves") << 3 << false;
    QTest::newRow("ten moves") << 10 << false;
  }

  void doubleClickOnAPictureLink() {
    QFETCH(int, moves);
    QFETCH(bool, opens);
    MakeView("text");
    QVERIFY(Show("box(p0.htm)"));
    ClickPictureLink();
    for (int i = 0; i < moves; ++i) SendMouse(QEvent::MouseMove, Qt::NoButton, QPoint(10 + i, 10));
    SendMouse(QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(10, 10), Qt::LeftButton);
    if (opens) {
      QCOMPARE(pictures_, std::vector<std::string>{(PageFolder() / "pic.gif").string()});
      QCOMPARE(paneToggles_, 0);
    } else {
      QVERIFY(pictures_.empty());
      QCOMPARE(paneToggles_, 1);
    }
    // The link is used once: the next double click toggles the pane.
    QVERIFY(view_->PictureLinkAddress().empty());
    SendMouse(QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(10, 10), Qt::LeftButton);
    QCOMPARE(paneToggles_, opens ? 1 : 2);
  }

  void picturesNeverOpenFromTheDefaultPage() {
    MakeView("text");
    QVERIFY(Show(nullptr));
    QCOMPARE(view_->GetCurrentPageReference(), std::string("NULL"));
    ClickPictureLink();
    SendMouse(QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(10, 10), Qt::LeftButton);
    QVERIFY(pictures_.empty());
    view_->ShowPicture((PageFolder() / "pic.gif").string());
    QVERIFY(pictures_.empty());
  }

  // The picture is opened by its path's own bytes, whatever the folder's name.
  void pictureLinkUnderANonAsciiFolder() {
    manualName_ = "图纸 手册";
    MakeView("text");
    QVERIFY(Show("box(p0.htm)"));
    ClickPictureLink();
    SendMouse(QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(10, 10), Qt::LeftButton);
    QCOMPARE(pictures_.size(), std::size_t(1));
    QCOMPARE(CGbString::FromPath(pictures_[0]),
             QString::fromStdString((PageFolder() / "pic.gif").string()));
    std::FILE* f = std::fopen(pictures_[0].c_str(), "rb");
    QVERIFY(f != nullptr);
    std::fclose(f);
  }

  // A picture the page names in another letter case than its file's opens the file.
  void pictureLinkToAFileNamedInCapitals() {
    MakeView("text");
    fs::rename(PageFolder() / "pic.gif", PageFolder() / "PIC.GIF");
    QVERIFY(Show("box(p0.htm)"));
    ClickPictureLink();
    SendMouse(QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(10, 10), Qt::LeftButton);
    QCOMPARE(pictures_, std::vector<std::string>{(PageFolder() / "PIC.GIF").string()});
  }

  void findDialogDrivesTheBrowsersFind() {
    MakeView("abc ABC abc Abc");
    QVERIFY(Show("box(p0.htm)"));
    view_->SimulateFind();
    CFindDlg* find = view_->FindDialog();
    QVERIFY(find != nullptr);
    QVERIFY(find->isVisible());
    QSignalSpy finished(view_->page(), &QWebEnginePage::findTextFinished);
    const auto press = [&](QPushButton* button) {
      finished.clear();
      button->click();
      if (!finished.wait(10000)) return QWebEngineFindTextResult();
      return finished.takeLast().at(0).value<QWebEngineFindTextResult>();
    };
    find->TextBox()->setText(QStringLiteral("abc"));
    QWebEngineFindTextResult r = press(find->NextButton());
    QCOMPARE(r.numberOfMatches(), 4);
    QCOMPARE(r.activeMatch(), 1);
    QCOMPARE(press(find->NextButton()).activeMatch(), 2);
    QCOMPARE(press(find->PreviousButton()).activeMatch(), 1);
    find->CaseBox()->setChecked(true);
    r = press(find->NextButton());
    QCOMPARE(r.numberOfMatches(), 2);
    QVERIFY(find->ResultLine()->text().isEmpty());
    find->TextBox()->setText(QStringLiteral("xyz"));
    QCOMPARE(press(find->NextButton()).numberOfMatches(), 0);
    QTRY_VERIFY(!find->ResultLine()->text().isEmpty());
    // Opened again from the menu, the same dialog comes back.
    find->hide();
    view_->SimulateFind();
    QCOMPARE(view_->FindDialog(), find);
    QVERIFY(find->isVisible());
  }
};

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  CMyHtmlViewInteractionTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "CMyHtmlViewInteractionTest.moc"
