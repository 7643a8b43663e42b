// The search page of the navigation pane: searches over the sample manual, stopping, searching
// within the results, and what a click and a double click on a hit do.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "common/CGbString.h"
#include "common/CMessageBox.h"
#include "nav/CMyLeftView.h"
#include "nav/CNavTabCtrl.h"
#include "nav/NavLayout.h"
#include "model/OpenManual.h"
#include "search/CSearchPage.h"
#include "search/SearchEngine.h"
#include "support/TestManual.h"
#include "support/TestPaths.h"
#include "tree/CMyTreeCtrl.h"

namespace {

std::string Gb(const char* utf8) { return CGbString::ToGb(QString::fromUtf8(utf8)); }

QStringList Column(const QTableWidget* list, int column) {
  QStringList texts;
  for (int row = 0; row < list->rowCount(); ++row) texts << list->item(row, column)->text();
  return texts;
}

}  // namespace

class CNavTabCtrlSearchTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qmqtest::TempDir> dir_;
  std::unique_ptr<qmq::OpenManual> manual_;
  std::unique_ptr<CMyLeftView> pane_;
  std::vector<std::string> messages_;
  std::vector<std::string> status_;
  std::vector<bool> toolBar_;

  CNavTabCtrl* Tabs() const { return pane_->NavTabs(); }
  CSearchPage* Page() const { return Tabs()->SearchPage(); }

  void Open(std::unique_ptr<qmq::OpenManual> manual, bool showSearchPage = true) {
    manual_ = std::move(manual);
    manual_->SetLayoutScale(1.0);
    pane_ = std::make_unique<CMyLeftView>(*manual_);
    pane_->resize(300, 500);
    pane_->CreateNavigationTabs();
    pane_->show();
    connect(Page(), &CSearchPage::statusTextChanged, this,
            [this](const std::string& text) { status_.push_back(text); });
    // The main window's toolbar is disabled while a search runs.
    connect(Page(), &CSearchPage::searchingChanged, this,
            [this](bool searching) { toolBar_.push_back(!searching); });
    if (showSearchPage) Tabs()->SwitchToTab(qmq::kTabSearch);
    QVERIFY(QTest::qWaitForWindowActive(pane_.get()));
    status_.clear();
  }
  void OpenSample() {
    auto manual = qmq::OpenManual::Read(qmqtest::SampleManualDir().string());
    QVERIFY(manual);
    manual->LoadCatalogue();
    QVERIFY(manual->Root());
    Open(std::move(manual));
  }
  // Starts a search with the action button and waits for its end.
  void Search(const char* text, bool fullText, bool withinResults = false) {
    Tabs()->InputBox()->setEditText(QString::fromUtf8(text));
    (fullText ? Tabs()->FullTextRadio() : Tabs()->TitleRadio())->setChecked(true);
    Tabs()->WithinResultsCheck()->setChecked(withinResults);
    QSignalSpy finished(Page(), &CSearchPage::searchFinished);
    Tabs()->ActionButton()->click();
    if (finished.isEmpty()) QVERIFY(finished.wait(20000));
    QCOMPARE(finished.size(), 1);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<qmqtest::TempDir>();
    messages_.clear();
    status_.clear();
    toolBar_.clear();
    CMessageBox::SetInterceptor(
        [this](const std::string&, const std::string& text) { messages_.push_back(text); });
  }
  void cleanup() {
    CMessageBox::SetInterceptor(nullptr);
    pane_.reset();
    manual_.reset();
    dir_.reset();
  }

  void titleAndFullTextSearchListTheHitsInWalkOrder() {
    OpenSample();
    Search("安装", false);
    QCOMPARE(Column(Tabs()->ResultList(), 0), QStringList({"1.3 安装", "1.3.1 安装电池"}));
    QCOMPARE(Column(Tabs()->ResultList(), 1),
             QStringList({"第一章 入门 Getting started", "第一章 入门 Getting started->1.3 安装"}));
    QCOMPARE(Tabs()->ResultList()->horizontalHeaderItem(0)->text(), QString::fromUtf8("名称"));
    QCOMPARE(Tabs()->ResultList()->horizontalHeaderItem(1)->text(), QString::fromUtf8("路径"));
    QCOMPARE(status_.front(), Gb("  --->>> 正在搜索，请稍侯 ....."));
    QCOMPARE(status_.back(), Gb("总共搜索到: 2 项"));
    QCOMPARE(toolBar_, std::vector<bool>({false, true}));
    QCOMPARE(Tabs()->ActionButton()->text(), QString::fromUtf8("搜索"));

    // Full text: the rows are those of the engine's own walk over the same manual.
    Search("BATTERY", true);
    qmq::SearchRequest request;
    request.text = "BATTERY";
    request.fullText = true;
    request.root = manual_->Root();
    request.manualFolder = manual_->ManualFolder();
    request.pageFolder = manual_->CatalogueBaseName();
    qmq::SearchRun run(request);
    QStringList expected;
    run.Run({[&](const qmq::SearchHit& hit) {
               if (auto row = qmq::MakePanelResult(hit.node, manual_->Root())) {
                 expected << CGbString(row->title);
               }
             },
             {}});
    QVERIFY(expected.size() >= 3);
    QCOMPARE(Column(Tabs()->ResultList(), 0), expected);
    QCOMPARE(Page()->Results().size(), static_cast<std::size_t>(expected.size()));
    QCOMPARE(Tabs()->InputBox()->itemText(0), QString::fromUtf8("BATTERY"));
  }

  void anEmptySearchTextIsReported() {
    OpenSample();
    Tabs()->InputBox()->setEditText(QString());
    Tabs()->ActionButton()->click();
    QCOMPARE(messages_, std::vector<std::string>({Gb("请输入要搜索的数据!")}));
    QVERIFY(toolBar_.empty());
  }

  // A catalogue without any node has nothing to search; the status line still gives the count.
  void aSearchOverAnEmptyCatalogueReportsNoHits() {
    Open(qmqtest::LoadTestManual(dir_->Path().string(), ""));
    Tabs()->InputBox()->setEditText(QStringLiteral("x"));
    Tabs()->ActionButton()->click();
    QCOMPARE(status_, std::vector<std::string>({Gb("总共搜索到: 0 项")}));
    QVERIFY(messages_.empty());
  }

  void stopAfterTheFirstHitKeepsIt() {
    OpenSample();
    // While the search runs, a click on a hit shows nothing; the action button stops it.
    QSignalSpy pages(Page(), &CSearchPage::pageRequested);
    int tabDuringSearch = -1;
    connect(Tabs()->ResultList()->model(), &QAbstractItemModel::rowsInserted, this, [&] {
      Tabs()->ResultList()->setCurrentCell(0, 0);
      QCOMPARE(Tabs()->ActionButton()->text(), QString::fromUtf8("停止"));
      Tabs()->setCurrentIndex(qmq::kTabContents);  // snaps back
      tabDuringSearch = Tabs()->currentIndex();
      Tabs()->ActionButton()->click();
    });
    Search("e", true);
    QCOMPARE(Tabs()->ResultList()->rowCount(), 1);
    QCOMPARE(status_.back(), Gb("总共搜索到: 1 项"));
    QCOMPARE(tabDuringSearch, static_cast<int>(qmq::kTabSearch));
    QCOMPARE(pages.size(), 0);
  }

  void searchWithinTheResultsKeepsEqualAndExactlyContainedTitles() {
    Open(qmqtest::LoadTestManual(dir_->Path().string(),
                                 "0\tRoot\n1\tAB\ta(a)\n1\txAB\tb(b)\n1\tyab\tc(c)\n1\tq\td(d)\n"));
    Search("ab", false);
    QCOMPARE(Column(Tabs()->ResultList(), 0), QStringList({"AB", "xAB", "yab"}));
    Search("ab", false, true);
    QCOMPARE(Column(Tabs()->ResultList(), 0), QStringList({"AB", "yab"}));
    QCOMPARE(Page()->Results().size(), std::size_t{2});
    QCOMPARE(Page()->Results()[1].reference, std::string("c(c)"));
    QCOMPARE(status_.back(), Gb("总共搜索到: 2 项"));
    // Within an empty list nothing changes and the count is 0.
    Search("zz", false);
    Search("ab", false, true);
    QCOMPARE(Tabs()->ResultList()->rowCount(), 0);
    QCOMPARE(status_.back(), Gb("总共搜索到: 0 项"));
  }

  // A search within the results runs between the window's events, and its stop is live: a
  // stop before any row is tested keeps them all.
  void searchWithinTheResultsCanBeStopped() {
    Open(qmqtest::LoadTestManual(dir_->Path().string(),
                                 "0\tRoot\n1\tAB\ta(a)\n1\txAB\tb(b)\n1\tyab\tc(c)\n"));
    Search("ab", false);
    Tabs()->WithinResultsCheck()->setChecked(true);
    QSignalSpy finished(Page(), &CSearchPage::searchFinished);
    Tabs()->ActionButton()->click();
    QVERIFY(Page()->IsSearching());
    QCOMPARE(Tabs()->ActionButton()->text(), QString::fromUtf8("停止"));
    QCOMPARE(Page()->Results().size(), std::size_t{3});  // what a close would write meanwhile
    Tabs()->ActionButton()->click();
    if (finished.isEmpty()) QVERIFY(finished.wait(20000));
    QCOMPARE(Column(Tabs()->ResultList(), 0), QStringList({"AB", "xAB", "yab"}));
    QCOMPARE(Page()->Results().size(), std::size_t{3});
    QCOMPARE(status_.back(), Gb("总共搜索到: 3 项"));
  }

  // The saved search list fills the result list when the search page first shows; its rows
  // open their pages, a new search replaces them, and the file gets what the list shows.
  void theSavedSearchListComesBackAndGoesBack() {
    const std::string file = (dir_->Path() / "qmqManualFind.cfg").string();
    const std::string saved = "AB\tRoot\ta(a)\r\nGone\t \tz(z)\r\n";
    qmqtest::WriteFileBytes(file, saved);
    Open(qmqtest::LoadTestManual(dir_->Path().string(), "0\tRoot\n1\tAB\ta(a)\n1\txAB\tb(b)\n",
                                 true),
         false);
    // The search page never shown: the list is not read, and its file stays as it is.
    QCOMPARE(Tabs()->ResultList()->rowCount(), 0);
    QVERIFY(manual_->WriteFilesAtClose());
    QCOMPARE(qmqtest::ReadFileBytes(file), saved);

    Tabs()->SwitchToTab(qmq::kTabSearch);
    QTableWidget* list = Tabs()->ResultList();
    QCOMPARE(Column(list, 0), QStringList({"AB", "Gone"}));
    QCOMPARE(Column(list, 1), QStringList({"Root", ""}));
    QSignalSpy pages(Page(), &CSearchPage::pageRequested);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1, 0)).center());
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.at(0).at(0).value<std::string>(), std::string("z(z)"));

    Search("xab", false);
    QCOMPARE(Column(list, 0), QStringList({"xAB"}));
    QVERIFY(manual_->WriteFilesAtClose());
    QCOMPARE(qmqtest::ReadFileBytes(file), std::string("xAB\t \tb(b)\r\n"));
  }

  void aHitShowsItsPageAndADoubleClickSelectsItsNode() {
    OpenSample();
    Search("安装", false);
    QSignalSpy pages(Page(), &CSearchPage::pageRequested);
    QTableWidget* list = Tabs()->ResultList();
    const QRect cell = list->visualItemRect(list->item(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.at(0).at(0).value<std::string>(), std::string("start(battery)"));
    QCOMPARE(status_.back(), Gb("第一章 入门 Getting started->1.3 安装->1.3.1 安装电池"));

    // A row made current with the keyboard, then clicked: the click shows its page again.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(pages.size(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0, 0)).center());
    QCOMPARE(pages.size(), 3);
    QCOMPARE(pages.at(2).at(0).value<std::string>(), pages.at(1).at(0).value<std::string>());
    // A click that makes its row current shows that page once.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(pages.size(), 4);

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(Tabs()->currentIndex(), static_cast<int>(qmq::kTabContents));
    QVERIFY(Tabs()->Tree()->SelectedNode());
    QCOMPARE(CGbString(Tabs()->Tree()->SelectedNode()->Title()),
             QString::fromUtf8("1.3.1 安装电池"));
  }
};

QTEST_MAIN(CNavTabCtrlSearchTest)
#include "CNavTabCtrlSearchTest.moc"
