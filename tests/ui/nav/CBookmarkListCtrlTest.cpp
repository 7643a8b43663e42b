/*
 * Drives the bookmark page of the navigation tabs inside a left pane, over a small generated
 * catalogue in a temporary folder. Each test builds the manual and the pane through Open, acts
 * through the tab control as the user or main window would, and reads the list's columns, the
 * bookmark model, spied signals or files on disk. Close and Restart replay an exit and the next
 * start, so saving, the fifty-row limit and files left untouched can be checked across them.
 * Message boxes are caught into messages_ instead of being shown.
 */
#include "nav/CBookmarkListCtrl.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/CMessageBox.h"
#include "model/Bookmarks.h"
#include "nav/CMyLeftView.h"
#include "nav/CNavTabCtrl.h"
#include "model/OpenManual.h"
#include "support/TestManual.h"
#include "support/TestPaths.h"

using qmqtest::Gb;

namespace {

// Root
//   Book
//     Page 0 .. Page <pages - 1>   c(p0) ..
//   Top   c(top)
std::string Catalogue(int pages) {
  // For Catalogue(2) the text names Root and Book with no reference, then Page 0 and Page 1 with
  // c(p0) and c(p1), then Top with c(top).
  std::string text = "0\tRoot\n1\tBook\n";
  for (int i = 0; i < pages; ++i) {
    text += "-2\tPage " + std::to_string(i) + "\tc(p" + std::to_string(i) + ")\n";
  }
  return text + "1\tTop\tc(top)\n";
}

// Ref(3) is "c(p3)", the reference Catalogue gives Page 3.
std::string Ref(int page) { return "c(p" + std::to_string(page) + ")"; }

// The first argument of emission number call, read as a std::string.
std::string Arg(const QSignalSpy& spy, int call) { return spy.at(call).at(0).value<std::string>(); }

std::size_t LineCount(const std::string& bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

}  // namespace

class CBookmarkListCtrlTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qmqtest::TempDir> dir_;
  // Released after pane_ in both cleanup and Close, because the pane is made from *manual_.
  std::unique_ptr<qmq::OpenManual> manual_;
  std::unique_ptr<CMyLeftView> pane_;
  // Texts of caught message boxes, in the order shown.
  std::vector<std::string> messages_;

  CNavTabCtrl* Tabs() const { return pane_->NavTabs(); }
  CBookmarkListCtrl* List() const { return Tabs()->BookmarkList(); }
  std::string Folder() const { return dir_->Path().string(); }
  std::string MarkFile() const { return *dir_ / "qmqManualMark.cfg"; }

  void OpenPane() {
    manual_->SetLayoutScale(1.0);
    pane_ = std::make_unique<CMyLeftView>(*manual_);
    pane_->resize(300, 400);
    pane_->CreateNavigationTabs();
    pane_->show();
  }
  // The manual with its folder, as the application opens it.
  void Open(int pages) {
    manual_ = qmqtest::LoadTestManual(Folder(), Catalogue(pages), true);
    OpenPane();
  }
  // What the main window and the application do at close.
  void Close() {
    // The order of a real close: the tab control hands its lists over, the pane is destroyed, and
    // only then are the files written and the manual released.
    Tabs()->SaveLists();
    pane_.reset();
    QVERIFY(manual_->WriteFilesAtClose());
    manual_.reset();
  }
  // The next start: the settings written at close name the catalogue.
  void Restart() {
    // Reads the folder afresh. LoadCatalogue must report Read, which needs the settings written by
    // Close to name the catalogue.
    manual_ = qmq::OpenManual::Read(Folder());
    QCOMPARE(manual_->LoadCatalogue(), qmq::CatalogueReadOutcome::Read);
    OpenPane();
  }
  // The view has shown page (as the page view records it), then the user adds a bookmark.
  void Bookmark(const std::string& reference) {
    // AddBookmark takes its page from the manual's current page reference, so setting that
    // reference is all the view would have done.
    manual_->SetCurrentPageReference(reference);
    Tabs()->AddBookmark();
  }
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> texts;
    // Row 0 first; columns are 0 name, 1 time and 2 path.
    for (int row = 0; row < List()->rowCount(); ++row) {
      texts.push_back(List()->item(row, column)->text().toStdString());
    }
    return texts;
  }
  void SetInput(const QString& text) { Tabs()->InputBox()->setEditText(text); }

 private slots:
  void init() {
    dir_ = std::make_unique<qmqtest::TempDir>();
    messages_.clear();
    // Installed for every test so that no message box blocks; cleanup removes it.
    CMessageBox::SetInterceptor(
        [this](const std::string&, const std::string& text) { messages_.push_back(text); });
  }
  void cleanup() {
    CMessageBox::SetInterceptor(nullptr);
    pane_.reset();
    manual_.reset();
    dir_.reset();
  }

  void theFirstVisitCreatesTheColumnsAndReadsTheFile() {
    // One row of name, time, path and reference, converted to GB and ending in CRLF.
    qmqtest::WriteFileBytes(MarkFile(), Gb("书\t26.1.2 3:4\tBook\tc(p1)\r\n"));
    Open(3);
    // Until the bookmark tab, index 3, is first visited, the list has no columns and the file is
    // unread.
    QCOMPARE(List()->columnCount(), 0);
    QVERIFY(!manual_->Bookmarks().Loaded());
    Tabs()->SwitchToTab(3);
    QCOMPARE(List()->columnCount(), 3);
    const QStringList headers{"名称", "时间", "路径"};
    const int widths[] = {160, 100, 800};
    for (int c = 0; c < 3; ++c) {
      QCOMPARE(List()->horizontalHeaderItem(c)->text(), headers[c]);
      QCOMPARE(List()->columnWidth(c), widths[c]);
    }
    QCOMPARE(Column(0), std::vector<std::string>{"书"});
    QCOMPARE(Column(1), std::vector<std::string>{"26.1.2 3:4"});
    QCOMPARE(Column(2), std::vector<std::string>{"Book"});
  }

  void addingAPageTwiceLeavesOneRowAtTheTop() {
    Open(3);
    Bookmark(Ref(0));
    Bookmark(Ref(1));
    // The old row for this page is removed and a new row goes to the top, so two rows remain and
    // the top row keeps this spelling.
    Bookmark("C(P0)");  // the same page, letter case aside
    QCOMPARE(Column(0), (std::vector<std::string>{"Page 0", "Page 1"}));
    QCOMPARE(Column(2), (std::vector<std::string>{"Book", "Book"}));
    QCOMPARE(manual_->Bookmarks().Rows().front().reference, std::string("C(P0)"));
    const QRegularExpression time(
        QStringLiteral("^\\d\\d\\.\\d{1,2}\\.\\d{1,2} \\d{1,2}:\\d{1,2}$"));
    QVERIFY(time.match(QString::fromStdString(Column(1)[0])).hasMatch());
    // Adding loaded the list: its columns exist although the page was never shown.
    QCOMPARE(List()->columnCount(), 3);
    QVERIFY(messages_.empty());
  }

  void pagesWithoutANodeAreRefused() {
    Open(3);
    // NULL and an empty reference are dropped without a message. A reference that names no
    // catalogue node is refused with kCannotSaveBookmark.
    Bookmark("NULL");  // the default page: nothing at all
    Bookmark("");
    QCOMPARE(List()->rowCount(), 0);
    QVERIFY(messages_.empty());
    Bookmark("c(nowhere)");
    QCOMPARE(List()->rowCount(), 0);
    QCOMPARE(messages_, std::vector<std::string>{std::string(qmq::kCannotSaveBookmark)});
  }

  void deletingSelectsTheRowThatTookItsPlace() {
    struct Case {
      int selected;
      int selectedAfter;
      std::string shown;  // the page of the row selected afterwards
    };
    // Rows, newest first: Page 4, 3, 2, 1, 0.
    const Case cases[] = {{4, 3, Ref(1)}, {2, 2, Ref(1)}, {0, 0, Ref(3)}};
    for (const Case& c : cases) {
      // init and cleanup are called by hand so each case gets a fresh folder, manual and pane; the
      // framework runs them only once around the whole slot.
      init();
      Open(5);
      Tabs()->SwitchToTab(3);
      for (int i = 0; i < 5; ++i) Bookmark(Ref(i));
      List()->selectRow(c.selected);
      // Made after selectRow, so only the page shown after the deletion is counted.
      QSignalSpy pages(List(), &CBookmarkListCtrl::pageRequested);
      // On the bookmark page the action button deletes the selected row.
      QTest::mouseClick(Tabs()->ActionButton(), Qt::LeftButton);
      QCOMPARE(List()->rowCount(), 4);
      QCOMPARE(manual_->Bookmarks().Size(), 4u);
      QCOMPARE(List()->SelectedRow(), std::optional<std::size_t>(c.selectedAfter));
      QCOMPARE(pages.count(), 1);
      QCOMPARE(Arg(pages, 0), c.shown);
      cleanup();
    }
    init();
    Open(1);
    Tabs()->SwitchToTab(3);
    Bookmark(Ref(0));
    Tabs()->DeleteBookmark();  // nothing selected: nothing deleted
    QCOMPARE(List()->rowCount(), 1);
    List()->selectRow(0);
    Tabs()->DeleteBookmark();
    QCOMPARE(List()->rowCount(), 0);
    QCOMPARE(List()->SelectedRow(), std::nullopt);
  }

  void renameTakesTheInputBoxText() {
    Open(3);
    Tabs()->SwitchToTab(3);
    Bookmark(Ref(0));
    Bookmark(Ref(1));
    List()->selectRow(1);
    // Length of the input history, which a refused rename must leave unchanged.
    const int historyBefore = Tabs()->InputBox()->count();

    SetInput(QString());
    // An empty name is refused with kEnterBookmarkName and changes neither the rows nor the
    // history.
    QTest::mouseClick(Tabs()->RenameButton(), Qt::LeftButton);
    QCOMPARE(messages_, std::vector<std::string>{std::string(qmq::kEnterBookmarkName)});
    QCOMPARE(Column(0), (std::vector<std::string>{"Page 1", "Page 0"}));
    QCOMPARE(Tabs()->InputBox()->count(), historyBefore);

    SetInput(QStringLiteral("新名字"));
    QTest::mouseClick(Tabs()->RenameButton(), Qt::LeftButton);
    QCOMPARE(Column(0), (std::vector<std::string>{"Page 1", "新名字"}));
    // The model keeps the name in GB, and the new name also goes to the head of the input history.
    QCOMPARE(manual_->Bookmarks().Rows()[1].name, Gb("新名字"));
    QCOMPARE(Tabs()->InputBox()->itemText(0), QStringLiteral("新名字"));

    // Enter on the bookmark page renames too.
    List()->selectRow(0);
    SetInput(QStringLiteral("Enter"));
    // Return in the input box renames while the bookmark page is current; no second message
    // appears.
    QTest::keyClick(Tabs()->InputBox()->lineEdit(), Qt::Key_Return);
    QCOMPARE(Column(0), (std::vector<std::string>{"Enter", "新名字"}));
    QCOMPARE(messages_.size(), 1u);
  }

  void selectingAndClickingShowTheRowsPage() {
    Open(3);
    Tabs()->SwitchToTab(3);
    Bookmark(Ref(2));
    Bookmark(Ref(1));
    QSignalSpy pages(List(), &CBookmarkListCtrl::pageRequested);
    QSignalSpy status(List(), &CBookmarkListCtrl::statusTextChanged);
    QSignalSpy nodes(List(), &CBookmarkListCtrl::nodeRequested);
    QCOMPARE(pages.count(), 0);  // adding selects nothing

    List()->selectRow(1);
    // Selecting emits pageRequested with the row's reference and statusTextChanged with its path
    // joined to its name, such as Book->Page 2, and puts the name into the input box.
    QCOMPARE(pages.count(), 1);
    QCOMPARE(Arg(pages, 0), Ref(2));
    QCOMPARE(Arg(status, 0), std::string("Book->Page 2"));
    QCOMPARE(Tabs()->InputBox()->currentText(), QStringLiteral("Page 2"));

    // A click on the selected row shows its page again (the view ignores the same page).
    const QPoint row1 = List()->visualItemRect(List()->item(1, 0)).center();
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, row1);
    QCOMPARE(Arg(pages, pages.count() - 1), Ref(2));
    // A double click instead asks once for the tree node of the row's page.
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, row1);
    QCOMPARE(nodes.count(), 1);
    QCOMPARE(Arg(nodes, 0), Ref(2));
  }

  void onlyTheFirstFiftyOfSixtyAreSaved() {
    // All sixty rows stay in the list while the manual is open. Close writes only the 50 newest,
    // so after Restart the rows run from Page 59 down to Page 10.
    Open(60);
    for (int i = 0; i < 60; ++i) Bookmark(Ref(i));
    QCOMPARE(List()->rowCount(), 60);
    Close();
    QCOMPARE(LineCount(qmqtest::ReadFileBytes(MarkFile())), 50u);
    Restart();
    Tabs()->SwitchToTab(3);
    QCOMPARE(List()->rowCount(), 50);
    QCOMPARE(Column(0).front(), std::string("Page 59"));
    QCOMPARE(Column(0).back(), std::string("Page 10"));
  }

  void bookmarksAndHistorySurviveARestartExactly() {
    Open(3);
    Bookmark(Ref(0));
    // Top sits directly under the root, so its path column is empty; the check is made at the end.
    Bookmark("c(top)");  // a row with an empty path
    Bookmark(Ref(2));
    Tabs()->SwitchToTab(3);
    List()->selectRow(0);
    SetInput(QStringLiteral("名字"));
    Tabs()->RenameBookmark();
    // After the restart the history lists the newest entry first: this one, then the rename's
    // text.
    Tabs()->AddInputHistory("second");
    const std::vector<qmq::BookmarkRow> rows = manual_->Bookmarks().Rows();
    const std::vector<std::string> names = Column(0), times = Column(1), paths = Column(2);
    Close();

    Restart();
    QCOMPARE(Tabs()->InputBox()->count(), 2);
    QCOMPARE(Tabs()->InputBox()->itemText(0), QStringLiteral("second"));
    QCOMPARE(Tabs()->InputBox()->itemText(1), QStringLiteral("名字"));
    QCOMPARE(Tabs()->InputBox()->currentText(), QString());  // the edit line starts empty
    // The bookmarks stay unread until the tab is visited; then the rows, times and paths must
    // equal those from before the close.
    QVERIFY(!manual_->Bookmarks().Loaded());
    Tabs()->SwitchToTab(3);
    QVERIFY(manual_->Bookmarks().Rows() == rows);
    QCOMPARE(Column(0), names);
    QCOMPARE(Column(1), times);
    QCOMPARE(Column(2), paths);
    QCOMPARE(paths[1], std::string());
  }

  void listsNeverOpenedKeepTheirFiles() {
    const std::string find = *dir_ / "qmqManualFind.cfg";
    // Bytes the writers would never produce, so that any rewrite shows.
    qmqtest::WriteFileBytes(find, "Hit\t\tc(p0)\n\n");
    qmqtest::WriteFileBytes(MarkFile(), "Mark\tT\t\tc(p0)\n\n");
    Open(2);
    // Visiting only the index tab, 1, reads neither file, so Close must write neither.
    Tabs()->SwitchToTab(1);
    Close();
    QCOMPARE(qmqtest::ReadFileBytes(find), std::string("Hit\t\tc(p0)\n\n"));
    QCOMPARE(qmqtest::ReadFileBytes(MarkFile()), std::string("Mark\tT\t\tc(p0)\n\n"));

    // Opened, the bookmarks are written back; the search list still is not.
    Restart();
    Tabs()->SwitchToTab(3);
    Close();
    QCOMPARE(qmqtest::ReadFileBytes(find), std::string("Hit\t\tc(p0)\n\n"));
    // Once the bookmark tab has been visited, the file is rewritten in the writer's own layout,
    // with a CRLF ending and no blank line, so its bytes differ from those that were read.
    QCOMPARE(qmqtest::ReadFileBytes(MarkFile()), std::string("Mark\tT\tc(p0)\t\r\n"));
  }
};

QTEST_MAIN(CBookmarkListCtrlTest)
#include "CBookmarkListCtrlTest.moc"
