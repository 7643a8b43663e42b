// The searched text marked in the page a full-text hit opens, through the main window's
// wiring: hits of the search page and of the search dialog, a hit on the page already shown,
// title searches and saved rows (nothing marked), and the marks going with the next page.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/CMyFrameWnd.h"
#include "app/CMyMainDlg.h"
#include "app/CMySplitterWnd.h"
#include "common/CMessageBox.h"
#include "data/PageContainerWriter.h"
#include "nav/CMyLeftView.h"
#include "nav/CNavTabCtrl.h"
#include "nav/NavLayout.h"
#include "model/OpenManual.h"
#include "search/CSearchDialog.h"
#include "search/CSearchPage.h"
#include "support/CPageScript.h"
#include "support/TestManual.h"
#include "support/TestPaths.h"
#include "tree/CMyTreeCtrl.h"
#include "view/CMyHtmlView.h"

using qmqtest::Gb;

namespace {

// The page view's web engine needs shared OpenGL contexts, set before the application.
const bool kShareContexts = [] {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  return true;
}();

const char* const kCatalogue =
    "0\tRoot\n"
    "1\tProbe hit\tc(hit)\n"
    "1\tOther\tc(other)\n";

std::string Page(const std::string& head, const std::string& body) {
  return Gb(
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
      "charset=gb2312\">" +
      head + "</head><body>" + body + "</body></html>");
}

// The hit's page: the text in several letter cases far down the page, in full-width letters,
// split by a tag, in the title and in scripts; the Chinese text twice.
const std::string kHitPage =
    Page("<title>probe</title><script>var probe = 1;</script>",
         "<div style=\"height:3000px\">探头</div>"
         "<p>Probe 探头 PROBE</p><p>pRoBe ｐｒｏｂｅ pro<b>be</b></p>"
         "<script>var probe = 2;</script><div style=\"height:3000px\"></div>");
const std::string kOtherPage = Page("<title>other</title>", "<p>probe 探头</p>");

}  // namespace

class CMyMainDlgSearchMarksTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qmqtest::TempDir> folder_;
  std::unique_ptr<qmq::OpenManual> manual_;
  std::unique_ptr<CMyMainDlg> dlg_;
  CNavTabCtrl* tabs_ = nullptr;
  CMyHtmlView* view_ = nullptr;

  // The window on the two-page manual, its first page loaded.
  void Open() {
    std::string error;
    const std::filesystem::path pages = folder_->Path() / "manual";
    std::filesystem::create_directories(pages);
    QVERIFY2(qmq::WritePageContainer((pages / "c.qsc").string(), 20050,
                                     {{"hit", kHitPage}, {"other", kOtherPage}}, &error),
             error.c_str());
    manual_ = qmqtest::LoadTestManual(folder_->Path().string(), kCatalogue, true);
    dlg_ = std::make_unique<CMyMainDlg>(*manual_);
    tabs_ = dlg_->Frame()->Splitter()->LeftView()->NavTabs();
    view_ = dlg_->Frame()->Splitter()->PageView();
    QSignalSpy loaded(view_, &CMyHtmlView::NavigationCompleted);
    dlg_->resize(700, 500);
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    if (loaded.isEmpty()) QVERIFY(loaded.wait(15000));
  }

  // A search on the search page, run to its end.
  void Search(const char* text, bool fullText) {
    tabs_->SwitchToTab(qmq::kTabSearch);
    tabs_->InputBox()->setEditText(QString::fromUtf8(text));
    (fullText ? tabs_->FullTextRadio() : tabs_->TitleRadio())->setChecked(true);
    QSignalSpy finished(tabs_->SearchPage(), &CSearchPage::searchFinished);
    tabs_->ActionButton()->click();
    if (finished.isEmpty()) QVERIFY(finished.wait(20000));
  }

  void ClickResult(int row) {
    QTableWidget* list = tabs_->ResultList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row, 0)).center());
  }

  // Runs an action that shows another page and waits until the view has handled its load.
  template <typename Action>
  bool ShowsAPage(Action action) {
    QSignalSpy loaded(view_, &CMyHtmlView::NavigationCompleted);
    action();
    return !loaded.isEmpty() || loaded.wait(15000);
  }

  QVariant Eval(const QString& script) { return CPageScript::Eval(view_->page(), script); }

  // The marked texts of the page shown, in page order, joined by "|".
  QString Marks() {
    return Eval(QStringLiteral("Array.from(document.querySelectorAll('span.qmq-hit'))"
                               ".map(function (e) { return e.textContent; }).join('|')"))
        .toString();
  }

  const qmq::CatalogueNode* Node(int child) const {
    return tabs_->Tree()->RootNode()->Child(static_cast<std::size_t>(child));
  }

 private slots:
  void init() {
    folder_ = std::make_unique<qmqtest::TempDir>();
    CMessageBox::SetInterceptor([](const std::string&, const std::string&) {});
  }
  void cleanup() {
    dlg_.reset();
    manual_.reset();
    folder_.reset();
    CMessageBox::SetInterceptor(nullptr);
  }

  // Every occurrence in the page's text, in any letter case of the Latin letters, is marked
  // and the first is scrolled into view; the view reports their number.
  void aFullTextHitOfTheSearchPageMarksItsPage() {
    Open();
    Search("PROBE", true);
    QCOMPARE(tabs_->ResultList()->rowCount(), 2);
    QSignalSpy reported(view_, &CMyHtmlView::searchMarksShown);
    QVERIFY(ShowsAPage([this] { ClickResult(0); }));
    QCOMPARE(manual_->CurrentPageReference(), std::string("c(hit)"));
    QTRY_COMPARE_WITH_TIMEOUT(Marks(), QStringLiteral("Probe|PROBE|pRoBe"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty(), 15000);
    QCOMPARE(reported.last().at(0).toInt(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(
        Eval(QStringLiteral("(function () {"
                            "  var r = document.querySelector('span.qmq-hit')"
                            "      .getBoundingClientRect();"
                            "  return scrollY > 1000 && r.top >= 0 && r.bottom <= innerHeight;"
                            "})()"))
            .toBool(),
        15000);
    // The title and the scripts are untouched.
    QCOMPARE(Eval(QStringLiteral("document.title")).toString(), QStringLiteral("probe"));
    QCOMPARE(Eval(QStringLiteral("document.scripts[1].text")).toString(),
             QStringLiteral("var probe = 2;"));

    // The other hit marks its own page.
    QVERIFY(ShowsAPage([this] { ClickResult(1); }));
    QTRY_COMPARE_WITH_TIMEOUT(Marks(), QStringLiteral("probe"), 15000);
  }

  // The marks go with the next page, however it is shown, and the hit's page shown again by
  // other means has none; opening the hit again marks the page, loaded or not.
  void theMarksGoWhenAnotherPageIsShown() {
    Open();
    Search("probe", true);
    QVERIFY(ShowsAPage([this] { ClickResult(0); }));
    QTRY_COMPARE_WITH_TIMEOUT(Marks(), QStringLiteral("Probe|PROBE|pRoBe"), 15000);

    QVERIFY(ShowsAPage([this] { tabs_->Tree()->SelectNode(Node(1)); }));
    QCOMPARE(manual_->CurrentPageReference(), std::string("c(other)"));
    QCOMPARE(Marks(), QString());
    QVERIFY(ShowsAPage([this] { view_->GoHistory(qmq::PageHistory::kBack); }));
    QCOMPARE(manual_->CurrentPageReference(), std::string("c(hit)"));
    QCOMPARE(Marks(), QString());

    // The hit on the page shown: marked without a new load.
    QSignalSpy loads(view_, &QWebEngineView::loadStarted);
    ClickResult(0);
    QTRY_COMPARE_WITH_TIMEOUT(Marks(), QStringLiteral("Probe|PROBE|pRoBe"), 15000);
    QCOMPARE(loads.size(), 0);

    // A title search's hit on that page removes its marks.
    QSignalSpy reported(view_, &CMyHtmlView::searchMarksShown);
    Search("probe", false);
    QCOMPARE(tabs_->ResultList()->rowCount(), 1);
    ClickResult(0);
    QTRY_COMPARE_WITH_TIMEOUT(Marks(), QString(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty(), 15000);
    QCOMPARE(reported.last().at(0).toInt(), 0);
  }

  // Rows of a title search, and saved rows whose search is not known, mark nothing.
  void titleSearchesAndSavedRowsMarkNothing() {
    qmqtest::WriteFileBytes(folder_->Path() / "qmqManualFind.cfg", "Other\t \tc(other)\r\n");
    Open();
    tabs_->SwitchToTab(qmq::kTabSearch);
    QCOMPARE(tabs_->ResultList()->rowCount(), 1);
    QVERIFY(ShowsAPage([this] { ClickResult(0); }));
    QCOMPARE(manual_->CurrentPageReference(), std::string("c(other)"));
    QCOMPARE(Marks(), QString());

    Search("probe", false);
    QVERIFY(ShowsAPage([this] { ClickResult(0); }));
    QCOMPARE(manual_->CurrentPageReference(), std::string("c(hit)"));
    QCOMPARE(Marks(), QString());
  }

  // A full-text hit selected in the search dialog marks the page the contents tree shows for it.
  void aFullTextHitOfTheSearchDialogMarksItsPage() {
    Open();
    dlg_->ShowSearchDialog();
    CSearchDialog* dialog = dlg_->SearchDialog();
    QVERIFY(dialog);
    dialog->InputCombo()->setEditText(QString::fromUtf8("探头"));
    dialog->FullTextCheck()->setChecked(true);
    QSignalSpy finished(dialog, &CSearchDialog::searchFinished);
    dialog->SearchButton()->click();
    if (finished.isEmpty()) QVERIFY(finished.wait(20000));
    QCOMPARE(dialog->ResultList()->count(), 2);

    QVERIFY(ShowsAPage([dialog] { dialog->ResultList()->setCurrentRow(0); }));
    QCOMPARE(manual_->CurrentPageReference(), std::string("c(hit)"));
    QTRY_COMPARE_WITH_TIMEOUT(Marks(), QString::fromUtf8("探头|探头"), 15000);
    QVERIFY(ShowsAPage([dialog] { dialog->ResultList()->setCurrentRow(1); }));
    QTRY_COMPARE_WITH_TIMEOUT(Marks(), QString::fromUtf8("探头"), 15000);
  }
};

QTEST_MAIN(CMyMainDlgSearchMarksTest)
#include "CMyMainDlgSearchMarksTest.moc"
