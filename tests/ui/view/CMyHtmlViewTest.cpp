/*
 * Tests the page view by writing a manual into a fresh temporary folder, showing its pages and
 * checking what follows: the loaded address, the history, the status texts and followed links, the
 * temporary page files, and values read back from the page with script. init builds the folder and
 * a view for each test, and cleanup tears them down in the reverse order. Two plain structs record
 * what the view sends out on statusTextChanged and linkClicked. The connections are kept so that a
 * test can cut one and play a main window or contents tree that is missing. Most checks first wait
 * for NavigationCompleted, because loading happens after DisplayPage or GoHistory returns.
 */
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/Catalogue.h"
#include "data/GbText.h"
#include "data/PageContainerWriter.h"
#include "data/FileLookup.h"
#include "support/CPageScript.h"
#include "support/GifFixtures.h"
#include "support/RenamedManual.h"
#include "support/TestPaths.h"
#include "view/CLocalOnlyRequestInterceptor.h"
#include "view/CMyHtmlView.h"
#include "view/CPageLockdown.h"
#include "view/PageFile.h"
#include "model/OpenManual.h"
#include "model/PageHistory.h"

namespace fs = std::filesystem;
using qmqtest::TempDir;

namespace {

// The status line the view reports to.
struct FakeMainWindow {
  // Every text the view sent, in order; tests compare the whole sequence, so init clears it.
  std::vector<std::string> statusTexts;
};

// The contents tree the view hands clicked links to.
struct FakeContentsTree {
  // Each address the view handed on as a clicked link, in the order received.
  std::vector<std::string> followed;
};

// A page that uses a picture and a style sheet from the container's folder.
std::string PageText(const std::string& title) {
  // The title goes both into <title> and into the paragraph, so view_->title() of p1.htm is
  // "p1.htm". The picture and style sheet are relative addresses, so VerifyPictureAndStyleResolve
  // shows whether they still reach the container's folder, even when the temporary page is written
  // somewhere else.
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
         "<link rel=\"stylesheet\" href=\"style.css\"><title>" +
         title + "</title></head><body><img id=\"pic\" src=\"pic.gif\"><p>" + title +
         "</p></body></html>";
}

}  // namespace

class CMyHtmlViewTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<qmq::OpenManual> manual_;
  std::unique_ptr<CMyHtmlView> view_;
  FakeMainWindow mainWindow_;
  FakeContentsTree tree_;
  // Kept, not dropped, so a test can disconnect the main window or the tree in the middle of the
  // test.
  QMetaObject::Connection toMainWindow_;
  QMetaObject::Connection toTree_;

  // A view of the manual in manualFolder, wired to the stand-ins as the main window wires it.
  void MakeView(const fs::path& manualFolder) {
    // The old view goes before manual_ is replaced, because the view is built from *manual_.
    view_.reset();
    qmq::StartupValues values;
    values.manualFolder = manualFolder.string();
    values.catalogueBaseName = "manual";
    manual_ = std::make_unique<qmq::OpenManual>(values);
    view_ = std::make_unique<CMyHtmlView>(*manual_);
    toMainWindow_ =
        connect(view_.get(), &CMyHtmlView::statusTextChanged, this,
                [this](const std::string& text) { mainWindow_.statusTexts.push_back(text); });
    toTree_ = connect(view_.get(), &CMyHtmlView::linkClicked, this,
                      [this](const std::string& address) { tree_.followed.push_back(address); });
    // The fixed size places the page's content predictably: the click at (30, 25) lands inside the
    // link box at left 10, top 10, 100 by 40.
    view_->resize(400, 300);
    view_->show();
  }

  // Manual() is the manual folder passed to the view; pages live in its subfolder named after
  // catalogueBaseName.
  fs::path Manual() const { return dir_->Path() / "base"; }
  fs::path PageFolder() const { return Manual() / "manual"; }
  // The temporary page for container "box": the container's name plus "_qmqsc.htm", beside
  // box.qsc.
  fs::path TemporaryFile() const { return PageFolder() / "box_qmqsc.htm"; }
  fs::path DefaultFile() const { return Manual() / "qmqManualDef.htm"; }

  // The container "box" with pages p0.htm .. p<count-1>.htm, its picture and style sheet.
  void MakeManual(int count) {
    // The picture and the style sheet are written loose in the folder, not into the container, so
    // a page only gets them if its relative addresses reach this folder.
    fs::create_directories(PageFolder());
    std::vector<qmq::PageSource> pages;
    for (int i = 0; i < count; ++i) {
      // Names run p0.htm, p1.htm, and so on; each page's title is its own file name.
      const std::string name = qmqtest::Numbered("p", i) + ".htm";
      pages.push_back({name, PageText(name)});
    }
    std::string error;
    QVERIFY2(qmq::WritePageContainer((PageFolder() / "box.qsc").string(), 20041, pages, &error),
             error.c_str());
    qmqtest::WriteFileBytes(PageFolder() / "pic.gif", qmqtest::OnePixelGif());
    // The unusual colour shows that this sheet, and no default style, styled the paragraph.
    qmqtest::WriteFileBytes(PageFolder() / "style.css", "p { color: rgb(1, 2, 3); }");
  }

  void WriteDefaultPage(const std::string& body) {
    qmqtest::WriteFileBytes(DefaultFile(), "<html><body>" + body + "</body></html>");
  }

  QVariant Eval(const QString& script) { return CPageScript::Eval(view_->page(), script); }

  // Calls display and waits until the view has handled the completed navigation.
  bool DisplayAndWait(const char* reference, QWidget* requester = nullptr) {
    // The spy must exist before DisplayPage so that a completion signalled soon after the call is
    // not missed.
    QSignalSpy completed(view_.get(), &CMyHtmlView::NavigationCompleted);
    view_->DisplayPage(reference, requester);
    // False after 15 s without completion; callers wrap this in QVERIFY.
    return completed.wait(15000);
  }

  void GoAndWait(int direction) {
    QSignalSpy completed(view_.get(), &CMyHtmlView::NavigationCompleted);
    view_->GoHistory(direction);
    // A failure here only returns from this helper; the calling test goes on.
    QVERIFY(completed.wait(15000));
  }

  std::vector<std::string> HistoryEntries() const {
    // Copied into a vector so that QCOMPARE can print and compare whole lists.
    return {view_->History().Entries().begin(), view_->History().Entries().end()};
  }

  std::string Current() const { return view_->GetCurrentPageReference(); }

  // Waits until the page shows a picture and the style sheet's colour.
  void VerifyPictureAndStyleResolve() {
    // Polled, because the picture loads after navigation completes; OnePixelGif is one pixel wide,
    // so a width of 1 means it arrived.
    QTRY_COMPARE_WITH_TIMEOUT(Eval("document.getElementById('pic').naturalWidth").toInt(), 1,
                              10000);
    QCOMPARE(Eval("getComputedStyle(document.querySelector('p')).color").toString(),
             QStringLiteral("rgb(1, 2, 3)"));
  }

 private slots:
  // Each test gets a new folder, empty recordings and a view of the still empty manual.
  void init() {
    dir_ = std::make_unique<TempDir>();
    fs::create_directories(Manual());
    mainWindow_.statusTexts.clear();
    tree_.followed.clear();
    MakeView(Manual());
  }

  // Reverse order of construction: the view, which removes its temporary page when destroyed, goes
  // while its folder still exists.
  void cleanup() {
    view_.reset();
    manual_.reset();
    dir_.reset();
  }

  void pageShownFromTemporaryFileThatIsDeletedAfterLoading() {
    MakeManual(2);
    QWidget window;
    // A focused widget outside the view asks for the page, to check that it keeps the focus
    // afterwards.
    auto* requester = new QLineEdit(&window);
    window.show();
    QSignalSpy completed(view_.get(), &CMyHtmlView::NavigationCompleted);
    view_->DisplayPage("box(p1.htm)", requester);
    // Written before the browser loads it, with exactly the page's bytes.
    QCOMPARE(qmqtest::ReadFileBytes(TemporaryFile()), PageText("p1.htm"));
    QVERIFY(completed.wait(15000));
    // The browser loads the temporary file itself, and LastLoadedAddress names it as the file to
    // delete.
    QCOMPARE(view_->url(), QUrl::fromLocalFile(QString::fromStdString(TemporaryFile().string())));
    QCOMPARE(view_->LastLoadedAddress(), TemporaryFile().string());
    // Deletion happens after the load and is not immediate, hence the polling.
    QTRY_VERIFY_WITH_TIMEOUT(!fs::exists(TemporaryFile()), 10000);
    QCOMPARE(window.focusWidget(), requester);
    QCOMPARE(Current(), std::string("box(p1.htm)"));
    QCOMPARE(HistoryEntries(), std::vector<std::string>{"box(p1.htm)"});
    QCOMPARE(view_->title(), QStringLiteral("p1.htm"));
    VerifyPictureAndStyleResolve();
  }

  void noTemporaryFileLeftBehind() {
    MakeManual(2);
    // A second container with the same pages, so that "cat" pages have a temporary file of their
    // own.
    fs::copy_file(PageFolder() / "box.qsc", PageFolder() / "cat.qsc");
    const fs::path catFile = PageFolder() / "cat_qmqsc.htm";
    // A page superseded before the browser reported it loaded.
    view_->DisplayPage("box(p0.htm)", nullptr);
    QVERIFY(DisplayAndWait("cat(p1.htm)"));
    QTRY_COMPARE_WITH_TIMEOUT(view_->url().toLocalFile(), QString::fromStdString(catFile.string()),
                              10000);
    // A page that replaces another is not taken for a clicked link.
    QVERIFY(tree_.followed.empty());
    QTRY_VERIFY_WITH_TIMEOUT(!fs::exists(catFile), 10000);
    // The superseded page's file goes as well.
    QVERIFY(!fs::exists(TemporaryFile()));
    // The view going away before its deletion timer ran.
    QVERIFY(DisplayAndWait("box(p1.htm)"));
    view_->DisplayPage("box(p0.htm)", nullptr);
    // The view is destroyed while a load is running and before any deletion timer has fired; the
    // file must be gone at once, with no polling.
    view_.reset();
    QVERIFY(!fs::exists(TemporaryFile()));
  }

  void sameReferenceTwiceDoesNothing() {
    MakeManual(2);
    QVERIFY(DisplayAndWait("box(p1.htm)"));
    QTRY_VERIFY_WITH_TIMEOUT(!fs::exists(TemporaryFile()), 10000);
    // References match without regard to case; Current keeps the first spelling and the history
    // stays at one entry.
    for (const char* again : {"box(p1.htm)", "BOX(P1.HTM)", "Box(p1.Htm)"}) {
      view_->DisplayPage(again, nullptr);
      // No file means nothing was extracted and nothing was loaded again.
      QVERIFY2(!fs::exists(TemporaryFile()), again);  // nothing extracted, nothing loaded
      QCOMPARE(Current(), std::string("box(p1.htm)"));
      QCOMPARE(view_->History().Count(), 1);
    }
  }

  void referencesThatShowTheDefaultPage_data() {
    QTest::addColumn<QByteArray>("reference");
    // Needed because constData() of a null QByteArray is not a null pointer; only this column lets
    // the test pass a real nullptr.
    QTest::addColumn<bool>("isNull");
    // What the status line says: nothing when the default page was asked for.
    QTest::addColumn<QString>("status");
    // Null, empty and one-byte references give the default page with no status text; the malformed
    // and unknown ones give a status naming the reference and the reason.
    QTest::newRow("null") << QByteArray() << true << QString();
    QTest::newRow("empty") << QByteArray("") << false << QString();
    QTest::newRow("one byte") << QByteArray("x") << false << QString();
    QTest::newRow("no parentheses")
        << QByteArray("box") << false << "无法显示页面box: 页面引用无效";
    QTest::newRow("( first") << QByteArray("(p0.htm)") << false
                             << "无法显示页面(p0.htm): 页面引用无效";
    QTest::newRow("no final )") << QByteArray("box(p0.htm") << false
                                << "无法显示页面box(p0.htm: 页面引用无效";
    QTest::newRow("unknown entry") << QByteArray("box(none.htm)") << false
                                   << "无法显示页面box(none.htm): 页面文件box.qsc中没有none.htm";
    QTest::newRow("unknown container") << QByteArray("nobox(p0.htm)") << false
                                       << "无法显示页面nobox(p0.htm): 找不到页面文件nobox.qsc";
  }

  void referencesThatShowTheDefaultPage() {
    QFETCH(QByteArray, reference);
    QFETCH(bool, isNull);
    QFETCH(QString, status);
    MakeManual(1);
    WriteDefaultPage("default");
    // A real page first, so the test can see that the bad reference leaves the history alone.
    QVERIFY(DisplayAndWait("box(p0.htm)"));
    QVERIFY(DisplayAndWait(isNull ? nullptr : reference.constData()));
    // "NULL" is the current reference for the default page, whichever bad reference led to it.
    QCOMPARE(Current(), std::string("NULL"));
    const std::vector<std::string> expected =
        status.isEmpty() ? std::vector<std::string>{}
                         : std::vector<std::string>{qmq::Utf8ToGb(status.toStdString())};
    QCOMPARE(mainWindow_.statusTexts, expected);
    QCOMPARE(view_->url(), QUrl::fromLocalFile(QString::fromStdString(DefaultFile().string())));
    QCOMPARE(HistoryEntries(), std::vector<std::string>{"box(p0.htm)"});
    // The default page file is not scheduled for deletion and stays.
    QVERIFY(view_->LastLoadedAddress() != DefaultFile().string());
    QVERIFY(fs::exists(DefaultFile()));
  }

  // With neither a container nor a default page file, the view falls back to its built-in page:
  // GBK, an empty body and no history entry.
  void missingDefaultFileShowsTheBuiltInPage() {
    QVERIFY(DisplayAndWait("none(x.htm)"));
    QCOMPARE(Current(), std::string("IDR_HTML_QMQ"));
    QCOMPARE(view_->url(), QUrl(QString::fromLatin1(CMyHtmlView::kBuiltInPageUrl)));
    QCOMPARE(Eval("document.characterSet").toString(), QStringLiteral("GBK"));
    QCOMPARE(Eval("document.body.childNodes.length").toInt(), 0);
    QCOMPARE(view_->History().Count(), 0);
  }

  // The built-in page has no file behind it: the page shown before it stays the file to
  // delete, and goes.
  void builtInPageLeavesTheTemporaryFileTheOneToDelete() {
    MakeManual(1);
    QVERIFY(DisplayAndWait("box(p0.htm)"));
    QVERIFY(DisplayAndWait("none(x.htm)"));
    QCOMPARE(Current(), std::string("IDR_HTML_QMQ"));
    // The built-in page replaces no entry for deletion, so the earlier temporary page is still the
    // one to delete.
    QCOMPARE(view_->LastLoadedAddress(), TemporaryFile().string());
    QTRY_VERIFY_WITH_TIMEOUT(!fs::exists(TemporaryFile()), 10000);
  }

  // 41 pages into a 40-entry history drop p0; entries are p1..p40 with p40 current at index 39, so
  // 39 steps back reach p1.
  void historyKeepsTheLast40Pages() {
    MakeManual(41);
    for (int i = 0; i < 41; ++i) {
      const std::string ref = "box(p" + std::to_string(i) + ".htm)";
      QVERIFY(DisplayAndWait(ref.c_str()));
    }
    QCOMPARE(view_->History().Count(), 40);
    QCOMPARE(HistoryEntries().front(), std::string("box(p1.htm)"));
    for (int i = 39; i >= 1; --i) GoAndWait(qmq::PageHistory::kBack);
    QCOMPARE(Current(), std::string("box(p1.htm)"));
    QCOMPARE(view_->title(), QStringLiteral("p1.htm"));
    QCOMPARE(mainWindow_.statusTexts.back(), std::string(qmq::kHistoryBackText));
    // Plain GoHistory: at the oldest entry nothing loads, so no completion would arrive to wait
    // for.
    view_->GoHistory(qmq::PageHistory::kBack);
    QCOMPARE(mainWindow_.statusTexts.back(), std::string(qmq::kHistoryAtOldestText));
    QCOMPARE(Current(), std::string("box(p1.htm)"));
    QCOMPARE(view_->History().Count(), 40);
    // Forward from index 0 gives index 1, p2.
    GoAndWait(qmq::PageHistory::kForward);
    QCOMPARE(mainWindow_.statusTexts.back(), std::string(qmq::kHistoryForwardText));
    QCOMPARE(Current(), std::string("box(p2.htm)"));
    QTRY_VERIFY_WITH_TIMEOUT(!fs::exists(TemporaryFile()), 10000);
  }

  // With an empty history, forward and back only report that each end has been reached.
  void emptyHistoryAndMissingMainWindow() {
    view_->GoHistory(qmq::PageHistory::kForward);
    view_->GoHistory(qmq::PageHistory::kBack);
    QCOMPARE(mainWindow_.statusTexts,
             (std::vector<std::string>{qmq::kHistoryAtNewestText, qmq::kHistoryAtOldestText}));
    // A direction that is neither kBack nor kForward adds no text; the final size of two proves
    // this, and proves that the back step after disconnect reached no one.
    view_->GoHistory(2);
    disconnect(toMainWindow_);
    view_->GoHistory(qmq::PageHistory::kBack);
    QCOMPARE(mainWindow_.statusTexts.size(), std::size_t(2));
  }

  void backTwiceThenANewPage() {
    MakeManual(4);
    for (const char* ref : {"box(p0.htm)", "box(p1.htm)", "box(p2.htm)"})
      QVERIFY(DisplayAndWait(ref));
    GoAndWait(qmq::PageHistory::kBack);
    GoAndWait(qmq::PageHistory::kBack);
    QCOMPARE(Current(), std::string("box(p0.htm)"));
    QCOMPARE(view_->History().Count(), 3);
    // A new page after going back is appended after the existing entries; they are not cut off, so
    // back from p3 gives p2.
    QVERIFY(DisplayAndWait("box(p3.htm)"));
    QCOMPARE(HistoryEntries(), (std::vector<std::string>{"box(p0.htm)", "box(p1.htm)",
                                                         "box(p2.htm)", "box(p3.htm)"}));
    GoAndWait(qmq::PageHistory::kBack);
    QCOMPARE(Current(), std::string("box(p2.htm)"));
  }

  void clickedLinksAreCancelledAndHandedOn() {
    WriteDefaultPage(
        "<a id=\"page\" href=\"manual/other.htm\" style=\"position: absolute; left: 10px; "
        "top: 10px; width: 100px; height: 40px; display: block\">page</a>"
        "<a id=\"pic\" href=\"manual/pic.gif\" style=\"position: absolute; top: "
        "100px\">picture</a>");
    // Shown twice: the second, identical load is announced too and leaves nothing accepted.
    QVERIFY(DisplayAndWait(nullptr));
    // Both loads must complete; DisplayAndWait fails if the identical second one is not announced.
    QVERIFY(DisplayAndWait(nullptr));
    const QUrl shown = view_->url();

    // A click with the mouse, as the user makes it.
    QSignalSpy cancelled(view_.get(), &CMyHtmlView::NavigationCancelled);
    QVERIFY(view_->focusProxy() != nullptr);
    QTest::mouseClick(view_->focusProxy(), Qt::LeftButton, {}, QPoint(30, 25));
    // The signal may already have fired during the click, so the count is checked before waiting.
    QVERIFY(cancelled.count() == 1 || cancelled.wait(10000));
    const std::string otherPath = (Manual() / "manual" / "other.htm").string();
    // Addresses are resolved against the default page's folder and handed on as local paths.
    QCOMPARE(tree_.followed, std::vector<std::string>{otherPath});
    QVERIFY(view_->PictureLinkAddress().empty());
    QVERIFY(!view_->NavigationAccepted());

    Eval("document.getElementById('pic').click()");
    QVERIFY(cancelled.count() == 2 || cancelled.wait(10000));
    // A link to a picture is not handed to the tree; the view keeps its address and counts it as
    // pending, and the page stays.
    QCOMPARE(view_->PictureLinkAddress(), (Manual() / "manual" / "pic.gif").string());
    QCOMPARE(view_->PictureLinkPending(), 1);
    QCOMPARE(tree_.followed.size(), std::size_t(1));
    QCOMPARE(view_->url(), shown);

    // Without a contents tree the link is still cancelled; nothing else happens.
    disconnect(toTree_);
    // With the tree disconnected the page link is still cancelled, and the pending picture address
    // is cleared.
    Eval("document.getElementById('page').click()");
    QVERIFY(cancelled.count() == 3 || cancelled.wait(10000));
    QVERIFY(view_->PictureLinkAddress().empty());
    QCOMPARE(view_->url(), shown);
  }

  void scriptsCannotNavigateAwayOrOpenWindows() {
    WriteDefaultPage("<p>x</p>");
    QVERIFY(DisplayAndWait(nullptr));
    const QUrl shown = view_->url();
    QSignalSpy cancelled(view_.get(), &CMyHtmlView::NavigationCancelled);
    // A script changing the location is cancelled like a click and handed to the tree, resolved
    // against the default page's folder.
    Eval("window.location.href = 'away.htm'");
    QVERIFY(cancelled.count() == 1 || cancelled.wait(10000));
    // Opening a window yields null in the page.
    QCOMPARE(Eval("window.open('away.htm') === null").toBool(), true);
    QCOMPARE(view_->url(), shown);
    QCOMPARE(tree_.followed, std::vector<std::string>{(Manual() / "away.htm").string()});
    QCOMPARE(Current(), std::string("NULL"));
  }

  // A frame is no link: it loads inside the page; a form sent from the page itself is
  // refused without being taken for a link.
  void framesLoadInsideThePage() {
    fs::create_directories(PageFolder());
    // The frame posts its text to the parent, which puts it in the title; this proves the frame
    // loaded and ran inside the page.
    qmqtest::WriteFileBytes(PageFolder() / "frame.htm",
                            "<html><body><p>in the frame</p><script>parent.postMessage("
                            "document.querySelector('p').textContent, '*');</script></body>"
                            "</html>");
    WriteDefaultPage(
        "<script>addEventListener('message', e => document.title = e.data);</script>"
        "<iframe src=\"manual/frame.htm\"></iframe><form action=\"manual/form.htm\"></form>");
    QSignalSpy cancelled(view_.get(), &CMyHtmlView::NavigationCancelled);
    QVERIFY(DisplayAndWait(nullptr));
    const QUrl shown = view_->url();
    QTRY_COMPARE_WITH_TIMEOUT(view_->title(), QStringLiteral("in the frame"), 10000);
    // Loading the frame cancelled nothing.
    QCOMPARE(cancelled.count(), 0);
    Eval("document.forms[0].submit()");
    QVERIFY(cancelled.count() == 1 || cancelled.wait(10000));
    QCOMPARE(view_->url(), shown);
    QCOMPARE(Current(), std::string("NULL"));
    // A refused form submission is not taken for a link.
    QVERIFY(tree_.followed.empty());
    QCOMPARE(Eval("document.querySelector('iframe').contentDocument.querySelector('p').textContent")
                 .toString(),
             QStringLiteral("in the frame"));
  }

  void remoteRequestsAndDownloadsAreRefused_data() {
    QTest::addColumn<bool>("remoteAllowedBySettings");
    QTest::newRow("as configured") << false;
    // The request filter refuses remote addresses even when the settings would let one pass.
    QTest::newRow("filter alone") << true;
  }

  void remoteRequestsAndDownloadsAreRefused() {
    QFETCH(bool, remoteAllowedBySettings);
    // Set on this view's page only, before the page is shown.
    view_->page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls,
                                            remoteAllowedBySettings);
    // A local server stands for a remote host; with no pending connection, no request reached it.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString remote = QStringLiteral("http://127.0.0.1:%1/x.gif").arg(server.serverPort());
    // An unanswered remote picture would keep loading; a refused one fails at once.
    WriteDefaultPage(
        "<img id=\"remote\" src=\"" + remote.toStdString() +
        "\" onerror=\"document.title='refused'\"><a id=\"save\" href=\"data:application/"
        "octet-stream,x\" download=\"x.bin\">save</a>");
    QVERIFY(DisplayAndWait(nullptr));
    // onerror sets the title, so the picture was refused at once instead of waiting on the server.
    QTRY_COMPARE_WITH_TIMEOUT(view_->title(), QStringLiteral("refused"), 10000);
    QVERIFY(!server.hasPendingConnections());

    QSignalSpy requested(view_->page()->profile(), &QWebEngineProfile::downloadRequested);
    Eval("document.getElementById('save').click()");
    QVERIFY(requested.count() == 1 || requested.wait(10000));
    auto* request = requested.first().first().value<QWebEngineDownloadRequest*>();
    QVERIFY(request != nullptr);
    // The download is still requested through the profile but ends cancelled.
    QCOMPARE(request->state(), QWebEngineDownloadRequest::DownloadCancelled);
  }

  // The sample manual, also as users get copies of a manual made on Windows: files named in
  // capitals, Chinese container and folder names in UTF-8 or in GB bytes. The page's pictures
  // and style sheets are found whatever case or encoding their names have.
  void everySamplePageShowsWithPicturesAndStyles_data() {
    using qmqtest::ManualNames;
    // The ManualNames value goes through the test data as an int and is cast back below.
    QTest::addColumn<int>("names");
    QTest::newRow("as made") << int(ManualNames::AsMade);
    QTest::newRow("capitals") << int(ManualNames::Capitals);
    QTest::newRow("Chinese names in GB bytes") << int(ManualNames::ChineseGb);
    QTest::newRow("Chinese names in UTF-8, capitals") << int(ManualNames::ChineseUtf8Capitals);
  }

  void everySamplePageShowsWithPicturesAndStyles() {
    QFETCH(int, names);
    // A copy, so that nothing is written into the build's own sample manual.
    QVERIFY(fs::is_directory(qmqtest::SampleManualDir()));
    const fs::path sample = dir_->Path() / "sample";
    qmqtest::CopySampleManual(sample, static_cast<qmqtest::ManualNames>(names));
    MakeView(sample);
    std::vector<qmq::CatalogueRecord> records;
    // The catalogue file is found through the manual's own file lookup, so its name may differ in
    // case or encoding on disk.
    qmq::ReadCatalogueRecords(manual_->Files().PathOf("manual.dat"),
                              [&](const qmq::CatalogueRecord& r) { records.push_back(r); });
    int shown = 0;
    for (const qmq::CatalogueRecord& r : records) {
      // Records without a reference are skipped.
      if (r.reference.empty()) continue;
      QVERIFY2(DisplayAndWait(r.reference.c_str()), r.reference.c_str());
      QCOMPARE(Current(), r.reference);
      const QString title = QString::fromStdString(qmq::GbToUtf8(r.title));
      // Catalogue titles are GB bytes, converted before comparing with the page's title.
      QVERIFY2(view_->title().startsWith(title), qPrintable(view_->title()));
      QTRY_COMPARE_WITH_TIMEOUT(
          Eval("Array.from(document.images).every(i => i.complete && i.naturalWidth > 0)").toBool(),
          true, 10000);
      // Each sample page must be styled by the sample's sheet, whose body colour is this one.
      QCOMPARE(Eval("getComputedStyle(document.body).color").toString(),
               QStringLiteral("rgb(0, 50, 100)"));
      ++shown;
    }
    QVERIFY(shown >= 15);
    // Each shown page is one history entry.
    QCOMPARE(view_->History().Count(), shown);
    // Back walks the history.
    GoAndWait(qmq::PageHistory::kBack);
    // Entry shown-1 is the current page, so back gives entry shown-2.
    QCOMPARE(Current(), view_->History().Entries()[std::size_t(shown) - 2]);
    // No temporary page stays anywhere in the manual.
    const auto leftovers = [&] {
      int n = 0;
      for (const auto& e : fs::recursive_directory_iterator(sample)) {
        // Upper-cased so that a temporary page counts in any case.
        if (qmq::GbUpper(e.path().filename().string()).find("_QMQSC.HTM") != std::string::npos) {
          ++n;
        }
      }
      return n;
    };
    QTRY_COMPARE_WITH_TIMEOUT(leftovers(), 0, 10000);
  }

  // A temporary page the browser cannot load gives the default page and the view's own status
  // text, never the engine's error page; the history does not record it and the file goes.
  void pageThatCannotBeLoadedShowsTheDefaultPage() {
    MakeManual(1);
    WriteDefaultPage("<p id=\"def\">default</p>");
    QSignalSpy completed(view_.get(), &CMyHtmlView::NavigationCompleted);
    view_->DisplayPage("box(p0.htm)", nullptr);
    // Gone before the browser comes to read it.
    QVERIFY(fs::remove(TemporaryFile()));
    QVERIFY(completed.wait(15000));
    QVERIFY(qmq::IsDefaultPageAddress(CMyHtmlView::LocalPathOf(view_->url())));
    QCOMPARE(Current(), std::string(qmq::kDefaultPageFileReference));
    QCOMPARE(Eval("document.getElementById('def') !== null").toBool(), true);
    // The failed page is not recorded, and the history began empty.
    QVERIFY(view_->History().Empty());
    QVERIFY(!mainWindow_.statusTexts.empty());
    QCOMPARE(mainWindow_.statusTexts.back(),
             qmq::Utf8ToGb("无法显示页面box(p0.htm): 无法加载临时页面文件"));
    // The view's attempt to delete the missing file leaves nothing behind.
    QVERIFY(!fs::exists(TemporaryFile()));
  }

  // A reference to a local file that is not there under its name leads to the file the
  // manual's lookup finds; files that exist and other addresses are left alone.
  void requestsForMisnamedFilesAreRedirected() {
    fs::create_directories(PageFolder());
    qmqtest::WriteFileBytes(PageFolder() / "KEYS.GIF", qmqtest::OnePixelGif());
    qmqtest::WriteFileBytes(PageFolder() / (qmq::Utf8ToGb("维护") + ".css"), "p {}");
    // A lookup over the whole manual folder, as the view uses to find files.
    const qmq::FileLookup files(Manual().string());
    const std::string page = PageFolder().string();
    const auto redirect = [&](const std::string& path) {
      const std::optional<QUrl> to = CLocalOnlyRequestInterceptor::RedirectFor(
          QUrl::fromEncoded(QByteArray::fromStdString(qmq::FileUrl(path))), files);
      // "(none)" marks the case where RedirectFor gives no address.
      return to ? CMyHtmlView::LocalPathOf(*to) : std::string("(none)");
    };
    // A wrong case is redirected to the file as it is named on disk.
    QCOMPARE(redirect(page + "/keys.gif"), page + "/KEYS.GIF");
    QCOMPARE(redirect(page + "/" + qmq::Utf8ToGb("维护") + ".CSS"),
             page + "/" + qmq::Utf8ToGb("维护") + ".css");
    // An existing file, a file with no match and a non-file address are not redirected.
    QCOMPARE(redirect(page + "/KEYS.GIF"), std::string("(none)"));
    QCOMPARE(redirect(page + "/other.gif"), std::string("(none)"));
    QCOMPARE(CLocalOnlyRequestInterceptor::RedirectFor(QUrl("qrc:/html/a.htm"), files),
             std::optional<QUrl>());
  }

  void readOnlyManualUsesTheProgramsTemporaryFolder() {
    MakeManual(1);
    // Read-only; because a privileged user may write there anyway, a folder also stands
    // where the temporary file would go.
    fs::create_directories(TemporaryFile());
    // Only read and search for the owner, so the page folder cannot be written.
    fs::permissions(PageFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    QSignalSpy completed(view_.get(), &CMyHtmlView::NavigationCompleted);
    view_->DisplayPage("box(p0.htm)", nullptr);
    QVERIFY(completed.wait(15000));
    QCOMPARE(Current(), std::string("box(p0.htm)"));
    const QString loaded = view_->url().toLocalFile();
    QVERIFY(loaded.endsWith(QStringLiteral("/box_qmqsc.htm")));
    // Loaded from another folder, with the same file name.
    QVERIFY(!loaded.startsWith(QString::fromStdString(PageFolder().string())));
    // The relative picture and style sheet still resolve from there.
    VerifyPictureAndStyleResolve();
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(loaded), 10000);
    // Write permission comes back so that the temporary folder can be removed afterwards.
    fs::permissions(PageFolder(), fs::perms::owner_all);
  }
};

int main(int argc, char** argv) {
  // Qt WebEngine needs this attribute before the application object exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // Called before QApplication is created, in the order this program keeps.
  CPageLockdown::PrepareEngine();
  QApplication app(argc, argv);
  CMyHtmlViewTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "CMyHtmlViewTest.moc"
