/*
 * Tests the navigation tab control that the left pane builds over a small test catalogue: which
 * tabs and controls it creates, where it lays them out at several scales and sizes, which controls
 * each page shows, and how tabs, keys, focus, row heights and the input history behave. Each test
 * gets a fresh temporary folder, manual and pane from init, and cleanup drops them again.
 * WhileSearching starts a title search and runs a callback at the first inserted result row, so a
 * test can act while the search is still running. The contents tree's page requests are recorded
 * in shown_ for the tests that check which page was asked for.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "data/GbText.h"
#include "nav/CBookmarkListCtrl.h"
#include "nav/CIndexListBox.h"
#include "nav/CMyLeftView.h"
#include "nav/CNavTabCtrl.h"
#include "model/OpenManual.h"
#include "search/CSearchPage.h"
#include "support/TestManual.h"
#include "support/TestPaths.h"
#include "tree/CCatalogueModel.h"
#include "tree/CMyTreeCtrl.h"
#include "tree/TreeNavigation.h"

class CNavTabCtrlTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qmqtest::TempDir> dir_;
  // Declared before pane_, which is built on a reference to *manual_; cleanup resets pane_ first,
  // so the pane is gone before the manual it refers to.
  std::unique_ptr<qmq::OpenManual> manual_;
  std::unique_ptr<CMyLeftView> pane_;
  // Pages the contents tree asked for; "(null)" stands for the default page.
  std::vector<std::string> shown_;

  CNavTabCtrl* Tabs() const { return pane_->NavTabs(); }
  static QRect Rect(int x, int y, int w, int h) { return QRect(x, y, w, h); }
  // Runs a title search from the search page and calls during at its first hit, while the
  // search runs; during stops it.
  void WhileSearching(const std::function<void()>& during) {
    CNavTabCtrl* tabs = Tabs();
    tabs->SwitchToTab(qmq::kTabSearch);
    tabs->InputBox()->setEditText(QStringLiteral("A"));
    // Rows go on arriving after the first one, so this flag makes during run only once.
    bool called = false;
    // The connection is kept so that it can be removed before returning: the lambda captures
    // called, tabs and during by reference, and these die with this call.
    const QMetaObject::Connection firstHit =
        connect(tabs->ResultList()->model(), &QAbstractItemModel::rowsInserted, this, [&] {
          if (called) return;
          called = true;
          // The first row must arrive while the page still reports a running search, or during
          // would not test what it claims to.
          QVERIFY(tabs->SearchPage()->IsSearching());
          during();
        });
    QSignalSpy finished(tabs->SearchPage(), &CSearchPage::searchFinished);
    tabs->ActionButton()->click();
    // If during stops the search and searchFinished is emitted within the click itself, the spy
    // already holds it and waiting would time out, so the wait happens only when the spy is empty.
    if (finished.isEmpty()) QVERIFY(finished.wait(20000));
    disconnect(firstHit);
    // Fails when the search finished without inserting any row, which would mean during never ran.
    QVERIFY(called);
    QVERIFY(!tabs->SearchPage()->IsSearching());
  }

 private slots:
  // Every test starts from a 200 by 400 pane over the same four-line catalogue at layout scale 1.
  void init() {
    dir_ = std::make_unique<qmqtest::TempDir>();
    manual_ = qmqtest::LoadTestManual(dir_->Path().string(),
                                      "0\tRoot\n1\tA\ta(a)\n-2\tA1\ta(a1)\n1\tB\tb(b)\n");
    manual_->SetLayoutScale(1.0);
    shown_.clear();
    pane_ = std::make_unique<CMyLeftView>(*manual_);
    pane_->resize(200, 400);
    pane_->CreateNavigationTabs();
    // As the main window does once it has wired the windows: the last node is selected again.
    connect(Tabs()->Tree(), &CMyTreeCtrl::pageRequested, this,
            [this](const std::string& ref) { shown_.push_back(ref.empty() ? "(null)" : ref); });
    // followedLinksShowTheContentsTab depends on this link: the tree asks for the contents tab and
    // the tab control shows it.
    connect(Tabs()->Tree(), &CMyTreeCtrl::contentsTabRequested, Tabs(),
            &CNavTabCtrl::ShowContentsTab);
    // Must come after the pageRequested connection so that the page request caused by reselecting
    // lands in shown_; createsTheTabsAndControls expects exactly that one empty reference,
    // recorded as "(null)".
    Tabs()->Tree()->RestoreLastSelection();
  }
  // Resets in the reverse order of init: the pane before the manual it refers to, the folder last.
  void cleanup() {
    pane_.reset();
    manual_.reset();
    dir_.reset();
  }

  void createsTheTabsAndControls() {
    CNavTabCtrl* tabs = Tabs();
    QVERIFY(tabs);
    QCOMPARE(tabs->geometry(), Rect(0, 0, 200, 400));
    QCOMPARE(tabs->count(), 4);
    const QStringList texts{"目录(A)", "索引(S)", "搜索(D)", "书签(F)"};
    for (int i = 0; i < 4; ++i) QCOMPARE(tabs->tabText(i), texts[i]);
    // The tab control itself carries a control id, as each control below does.
    QCOMPARE(tabs->property("controlId").toInt(), 111);

    struct Expected {
      QWidget* control;
      int id;
      QString text;
    };
    const Expected controls[] = {
        {tabs->Tree(), 103, {}},
        {tabs->InputBox(), 104, {}},
        {tabs->BookmarkList(), 106, {}},
        {tabs->ResultList(), 107, {}},
        {tabs->ActionButton(), 108, QString::fromUtf8("搜索")},
        {tabs->FullTextRadio(), 109, QString::fromUtf8("搜索全部文字")},
        {tabs->RenameButton(), 112, QString::fromUtf8("改名")},
        {tabs->WithinResultsCheck(), 113, QString::fromUtf8("在结果中再搜索")},
        {tabs->TitleRadio(), 114, QString::fromUtf8("搜索目录标题")},
        {tabs->IndexList(), 302, {}},
    };
    // Every control must be a direct child of the tab control rather than of a page widget; only
    // buttons have their text checked, so the empty texts given for the other controls are never
    // compared.
    for (const Expected& e : controls) {
      QVERIFY(e.control);
      QCOMPARE(e.control->parentWidget(), static_cast<QWidget*>(tabs));
      QCOMPARE(e.control->property("controlId").toInt(), e.id);
      if (auto* button = qobject_cast<QAbstractButton*>(e.control))
        QCOMPARE(button->text(), e.text);
    }
    QVERIFY(tabs->TitleRadio()->isChecked());
    QVERIFY(!tabs->FullTextRadio()->isChecked());
    QVERIFY(tabs->InputBox()->isEditable());
    // The index list reads the catalogue file from the temporary folder that init loaded the
    // manual from.
    QCOMPARE(tabs->IndexList()->CataloguePath(), *dir_ / "manual.dat");
    // The tree has loaded the catalogue and reselected the root.
    QCOMPARE(tabs->Tree()->SelectedNode(), tabs->Tree()->RootNode());
    QCOMPARE(shown_, std::vector<std::string>{"(null)"});
  }

  // At scale 1 the pages start 25 pixels down, below the tab headers: the tree fills 400 - 25 =
  // 375 and the result list 400 - 112 = 288. The action button is shared by pages, so the
  // bookmarks page moves it to (85, 50) and changes its text.
  void layOutThePagesAtScaleOne() {
    CNavTabCtrl* tabs = Tabs();
    tabs->SwitchToTab(qmq::kTabContents);
    QCOMPARE(tabs->Tree()->geometry(), Rect(0, 25, 200, 375));
    tabs->SwitchToTab(qmq::kTabSearch);
    QCOMPARE(tabs->currentIndex(), int(qmq::kTabSearch));
    QCOMPARE(tabs->ResultList()->geometry(), Rect(0, 112, 200, 288));
    QCOMPARE(tabs->ActionButton()->geometry(), Rect(140, 70, 60, 20));
    // The input box is as high as its size hint, capped at 250.
    QCOMPARE(tabs->InputBox()->geometry(),
             Rect(0, 25, 200, std::min(250, tabs->InputBox()->sizeHint().height())));
    tabs->SwitchToTab(qmq::kTabBookmarks);
    QCOMPARE(tabs->BookmarkList()->geometry(), Rect(0, 75, 200, 325));
    QCOMPARE(tabs->ActionButton()->geometry(), Rect(85, 50, 60, 20));
    QCOMPARE(tabs->ActionButton()->text(), QString::fromUtf8("删除"));
  }

  void showPageShowsOnlyThePagesControls_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("visible");
    QTest::newRow("contents") << 0 << QStringList{"contentsTree"};
    QTest::newRow("index") << 1 << QStringList{"inputBox", "indexList"};
    QTest::newRow("search") << 2
                            << QStringList{"inputBox",           "fullTextRadio", "titleRadio",
                                           "withinResultsCheck", "actionButton",  "resultList"};
    QTest::newRow("bookmarks") << 3
                               << QStringList{"inputBox", "renameButton", "actionButton",
                                              "bookmarkList"};
  }
  void showPageShowsOnlyThePagesControls() {
    QFETCH(int, page);
    QFETCH(QStringList, visible);
    pane_->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane_.get()));
    Tabs()->SwitchToTab(page);
    QStringList shown;
    // Only direct children that carry a controlId count, which leaves out the tab bar and the
    // widgets Qt builds inside the controls.
    for (QObject* child : Tabs()->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (w && w->property("controlId").isValid() && w->isVisible()) shown << w->objectName();
    }
    shown.sort();
    visible.sort();
    QCOMPARE(shown, visible);
    // Each page but the contents page loads its list the first time it shows; the contents entry
    // is never checked because of the page > 0 guard.
    const bool loaded[] = {false, Tabs()->IndexList()->Loaded(),
                           Tabs()->SearchPage()->SavedListLoaded(),
                           Tabs()->BookmarkList()->Loaded()};
    if (page > 0) QVERIFY(loaded[page]);
  }

  void resizeMovesOnlyTheCurrentPagesControls() {
    CNavTabCtrl* tabs = Tabs();
    pane_->show();  // a hidden widget gets its resize only when shown
    QVERIFY(QTest::qWaitForWindowExposed(pane_.get()));
    // Resizes in the middle of a search, when the search page is current and the button reads as a
    // stop button.
    WhileSearching([&] {
      tabs->ActionButton()->setText(QStringLiteral("unchanged"));
      const QRect bookmarks = tabs->BookmarkList()->geometry();
      const QRect tree = tabs->Tree()->geometry();
      pane_->resize(300, 500);
      QCOMPARE(tabs->size(), QSize(300, 500));
      // Only the current page is laid out again: 300 wide and 500 - 112 = 388 high, while the
      // bookmark list and the tree keep the geometry they had.
      QCOMPARE(tabs->ResultList()->geometry(), Rect(0, 112, 300, 388));
      QCOMPARE(tabs->InputBox()->geometry(),
               Rect(0, 25, 300, std::min(250, tabs->InputBox()->sizeHint().height())));
      QCOMPARE(tabs->BookmarkList()->geometry(), bookmarks);
      QCOMPARE(tabs->Tree()->geometry(), tree);
      // The relayout must not reset the button's text while the search is running.
      QCOMPARE(tabs->ActionButton()->text(), QStringLiteral("unchanged"));
      // Stops the search so that WhileSearching's wait ends at once.
      tabs->ActionButton()->click();
    });
  }

  // The input box's list drops down as a popup: the box itself is one edit line high, and
  // that line is in sight above the page's other controls.
  void theInputBoxEditLineIsInSight_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("scale");
    QTest::newRow("index") << 1 << 1.0;
    QTest::newRow("search") << 2 << 1.0;
    QTest::newRow("bookmarks") << 3 << 1.0;
    QTest::newRow("search, larger scale") << 2 << 1.5;
  }
  void theInputBoxEditLineIsInSight() {
    QFETCH(int, page);
    QFETCH(double, scale);
    manual_->SetLayoutScale(scale);
    pane_->resize(300, 500);
    pane_->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane_.get()));
    CNavTabCtrl* tabs = Tabs();
    tabs->SwitchToTab(page);
    QComboBox* box = tabs->InputBox();
    // The top scales with the layout and is truncated to whole pixels: 25 * 1.5 = 37.5 gives 37.
    const int top = static_cast<int>(25 * scale);
    QCOMPARE(box->geometry(),
             Rect(0, top, 300, std::min(static_cast<int>(250 * scale), box->sizeHint().height())));
    QVERIFY(box->lineEdit());
    // The edit line's rectangle in the tab control's coordinates, so it can be compared with the
    // geometry of the sibling controls.
    const QRect edit(box->lineEdit()->mapTo(tabs, QPoint(0, 0)), box->lineEdit()->size());
    for (QObject* child : tabs->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w || w == box || !w->property("controlId").isValid() || !w->isVisible()) continue;
      // The failure message names the control that covers the edit line.
      QVERIFY2(!w->geometry().intersects(edit), qPrintable(w->objectName()));
    }
  }

  void scaledLayout() {
    manual_->SetLayoutScale(1.5);
    Tabs()->SwitchToTab(qmq::kTabSearch);
    // 112 * 1.5 = 168; 400 - 168 = 232.
    QCOMPARE(Tabs()->ResultList()->geometry(), Rect(0, 168, 200, 232));
    // 140 * 1.5 = 210 would start the button beyond the pane's right edge: it ends there.
    const QRect button = Tabs()->ActionButton()->geometry();
    // 70 * 1.5 = 105 and 20 * 1.5 = 30; right() is x + width - 1, so 199 is the last pixel column
    // of the 200-pixel pane.
    QCOMPARE(button.y(), 105);
    QCOMPARE(button.height(), 30);
    QCOMPARE(button.right(), 199);
  }

  // At the usual pane width every control of every page lies inside its page (below the tab
  // headers), shows its whole text and covers no other control.
  void everyControlIsWholeInsideItsPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("scale");
    // Two scales times four pages give eight rows.
    for (const double scale : {1.0, 2.0}) {
      for (int page = 0; page < 4; ++page) {
        QTest::addRow("page %d, scale %g", page, scale) << page << scale;
      }
    }
  }
  void everyControlIsWholeInsideItsPage() {
    QFETCH(int, page);
    QFETCH(double, scale);
    manual_->SetLayoutScale(scale);
    pane_->resize(200, 400);
    pane_->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane_.get()));
    CNavTabCtrl* tabs = Tabs();
    tabs->SwitchToTab(page);
    // The page area starts on the row just below the tab bar's last pixel row.
    const int top = tabs->tabBar()->geometry().bottom() + 1;
    const QRect pageRect(0, top, tabs->width(), tabs->height() - top);
    QList<QWidget*> shown;
    for (QObject* child : tabs->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (w && w->property("controlId").isValid() && w->isVisible()) shown << w;
    }
    QVERIFY(!shown.isEmpty());
    for (QWidget* w : shown) {
      const QString name = w->objectName();
      const QRect r = w->geometry();
      const QString where = QStringLiteral("%1 at %2,%3 %4x%5")
                                .arg(name)
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height());
      QVERIFY2(pageRect.contains(r), qPrintable(where));
      if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        const QFontMetrics metrics(button->font());
        // The text, and for a radio or check box its mark before it, fit.
        const int needed = qobject_cast<QPushButton*>(w)
                               ? metrics.horizontalAdvance(button->text()) + 8
                               : button->sizeHint().width();
        QVERIFY2(r.width() >= needed, qPrintable(where));
        QVERIFY2(r.height() >= metrics.height(), qPrintable(where));
      }
      // Checks every ordered pair, so each overlap is reported from both of its controls.
      for (QWidget* other : shown) {
        if (other == w) continue;
        QVERIFY2(!r.intersects(other->geometry()), qPrintable(where + " / " + other->objectName()));
      }
    }
  }

  void tabClicksSnapBackWhileASearchRuns() {
    CNavTabCtrl* tabs = Tabs();
    WhileSearching([&] {
      // setCurrentIndex goes through the same path as a click on a tab header, so the running
      // search snaps it back.
      tabs->setCurrentIndex(qmq::kTabContents);  // as a click on the tab header does
      QCOMPARE(tabs->currentIndex(), int(qmq::kTabSearch));
      QVERIFY(!tabs->ResultList()->isHidden());
      QVERIFY(tabs->Tree()->isHidden());
      // The action button asks the running search to stop.
      tabs->ActionButton()->click();
      // Stopping takes effect within the click: the page reports no search right after it, and the
      // switch that follows is let through.
      QVERIFY(!tabs->SearchPage()->IsSearching());
      tabs->setCurrentIndex(qmq::kTabContents);
      QCOMPARE(tabs->currentIndex(), int(qmq::kTabContents));
      QVERIFY(!tabs->Tree()->isHidden());
    });
  }

  void theContentsTabShowsTheSelectedPageAgain() {
    CNavTabCtrl* tabs = Tabs();
    CMyTreeCtrl* tree = tabs->Tree();
    tree->SelectNodeByReference("a(a1)");
    // Leaving the contents page and coming back asks for the selected node's page again; shown_ is
    // cleared between the two steps so that only the request on return is counted.
    tabs->setCurrentIndex(qmq::kTabIndex);
    shown_.clear();
    tabs->setCurrentIndex(qmq::kTabContents);
    QCOMPARE(shown_, std::vector<std::string>{"a(a1)"});
  }

  // A link followed in the page selects its node on the contents tab.
  void followedLinksShowTheContentsTab() {
    CNavTabCtrl* tabs = Tabs();
    tabs->SwitchToTab(qmq::kTabSearch);
    // The navigated page maps to node A1's reference; the call returns 1 and brings the contents
    // tab forward through the connection made in init.
    QCOMPARE(tabs->Tree()->FollowNavigatedPage("/m/base/manual/a1.htm"), 1);
    QCOMPARE(tabs->currentIndex(), int(qmq::kTabContents));
    QVERIFY(!tabs->Tree()->isHidden());
    QVERIFY(tabs->ResultList()->isHidden());
    QCOMPARE(tabs->Tree()->SelectedNode(), qmq::FindNodeByReference(manual_->Root(), "a(a1)"));
  }

  void enterOnTheContentsPageOpensAndClosesTheNode() {
    CNavTabCtrl* tabs = Tabs();
    CMyTreeCtrl* tree = tabs->Tree();
    tabs->SwitchToTab(qmq::kTabContents);
    tree->SelectNodeByReference("a(a)");
    const QModelIndex a = tree->CatalogueModel()->IndexOf(tree->SelectedNode());
    QVERIFY(!tree->isExpanded(a));
    // Each Return toggles the current node: the first one opens it and the second one closes it
    // again.
    QTest::keyClick(tree, Qt::Key_Return);
    QVERIFY(tree->isExpanded(a));
    QTest::keyClick(tree, Qt::Key_Return);
    QVERIFY(!tree->isExpanded(a));
  }

  void enterOnTheIndexPageKeepsTheInputInTheHistory() {
    CNavTabCtrl* tabs = Tabs();
    tabs->SwitchToTab(qmq::kTabIndex);
    tabs->InputBox()->setEditText(QStringLiteral("word"));
    // Return in the index list adds the input box's text as the first history entry.
    QTest::keyClick(tabs->IndexList(), Qt::Key_Return);
    QCOMPARE(tabs->InputBox()->count(), 1);
    QCOMPARE(tabs->InputBox()->itemText(0), QStringLiteral("word"));
  }

  // Showing a list's page by key (as Alt+A and Alt+F do) moves, shows and focuses the list;
  // its current cell, its scroll position and the shown page stay as they were.
  void showingAListPageAgainLeavesItsSelectionAlone_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("bookmarks") << int(qmq::kTabBookmarks);
    QTest::newRow("results") << int(qmq::kTabSearch);
  }
  void showingAListPageAgainLeavesItsSelectionAlone() {
    QFETCH(int, page);
    CNavTabCtrl* tabs = Tabs();
    pane_->show();
    QVERIFY(QTest::qWaitForWindowActive(pane_.get()));
    tabs->SwitchToTab(page);
    QTableWidget* list = nullptr;
    if (page == qmq::kTabBookmarks) {
      // Each bookmark takes the manual's current page reference, so the reference is set before
      // each AddBookmark.
      for (const char* reference : {"a(a)", "a(a1)", "b(b)"}) {
        manual_->SetCurrentPageReference(reference);
        tabs->AddBookmark();
      }
      list = tabs->BookmarkList();
    } else {
      // The title search for "A" must give at least two rows for the click on row 1 below.
      tabs->InputBox()->setEditText(QStringLiteral("A"));
      QSignalSpy finished(tabs->SearchPage(), &CSearchPage::searchFinished);
      tabs->ActionButton()->click();
      if (finished.isEmpty()) QVERIFY(finished.wait(20000));
      list = tabs->ResultList();
    }
    QVERIFY(list->rowCount() >= 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1, 0)).center());
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(list->hasFocus());
    shown_.clear();
    QSignalSpy bookmarkPages(tabs->BookmarkList(), &CBookmarkListCtrl::pageRequested);
    QSignalSpy resultPages(tabs->SearchPage(), &CSearchPage::pageRequested);
    // Four rounds catch state that drifts over repeated switches, not just over the first one.
    for (int i = 0; i < 4; ++i) {
      tabs->SwitchToTab(qmq::kTabContents);
      tabs->SwitchToTab(page);
      QVERIFY(list->hasFocus());
      QCOMPARE(list->currentRow(), 1);
      QCOMPARE(list->currentColumn(), 0);
      QCOMPARE(list->horizontalScrollBar()->value(), 0);
      // Switching to the page that is already current must not move the current cell either.
      tabs->SwitchToTab(page);  // the page that shows already
      QCOMPARE(list->currentColumn(), 0);
    }
    // Showing a list again must not ask for the page of its current row.
    QCOMPARE(bookmarkPages.size() + resultPages.size(), 0);
  }

  // The result list and the bookmark list have one row height, that of a line of text.
  void bothListsHaveOneRowHeight() {
    CNavTabCtrl* tabs = Tabs();
    tabs->SwitchToTab(qmq::kTabSearch);
    tabs->InputBox()->setEditText(QStringLiteral("A"));
    QSignalSpy finished(tabs->SearchPage(), &CSearchPage::searchFinished);
    tabs->ActionButton()->click();
    if (finished.isEmpty()) QVERIFY(finished.wait(20000));
    tabs->SwitchToTab(qmq::kTabBookmarks);
    manual_->SetCurrentPageReference("a(a)");
    tabs->AddBookmark();
    QVERIFY(tabs->ResultList()->rowCount() > 0);
    QCOMPARE(tabs->BookmarkList()->rowCount(), 1);
    const int line = tabs->ResultList()->fontMetrics().height();
    for (QTableWidget* list :
         {tabs->ResultList(), static_cast<QTableWidget*>(tabs->BookmarkList())}) {
      // Both lists use the font's line height plus 4 pixels for their rows.
      QCOMPARE(list->rowHeight(0), line + 4);
    }
  }

  // The input box takes what is typed as it is: no entry of the history completes it.
  void typedTextIsNotCompletedFromTheHistory() {
    QComboBox* box = Tabs()->InputBox();
    // With this entry in the history, the typed prefix "Glossary" could be completed to it, with
    // the added part selected; the test checks that the text stays as typed and nothing is
    // selected.
    Tabs()->AddInputHistory("Glossary mark");
    box->setEditText(QString());
    Tabs()->SwitchToTab(qmq::kTabSearch);
    pane_->show();
    QVERIFY(QTest::qWaitForWindowActive(pane_.get()));
    box->lineEdit()->setFocus();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Glossary"));
    QCOMPARE(box->currentText(), QStringLiteral("Glossary"));
    QVERIFY(!box->lineEdit()->hasSelectedText());
  }

  // Tab walks the shown page in order, from the input box through the choices and buttons
  // to the list and on to the tab headers; it never stops on a control that is not shown.
  void tabWalksTheShownPageInOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("stops");
    // Qt gives the tab bar of a QTabWidget this object name.
    const QString bar = QStringLiteral("qt_tabwidget_tabbar");
    // The value -1 leaves the page that init showed; the walk wraps from the tab bar back to the
    // tree.
    QTest::newRow("contents at start") << -1 << QStringList{"contentsTree", bar, "contentsTree"};
    QTest::newRow("index") << int(qmq::kTabIndex) << QStringList{"inputBox", "indexList", bar};
    QTest::newRow("search") << int(qmq::kTabSearch)
                            << QStringList{"inputBox",     "fullTextRadio", "withinResultsCheck",
                                           "actionButton", "resultList",    bar};
    QTest::newRow("bookmarks") << int(qmq::kTabBookmarks)
                               << QStringList{"inputBox", "renameButton", "actionButton",
                                              "bookmarkList", bar};
  }
  void tabWalksTheShownPageInOrder() {
    QFETCH(int, page);
    QFETCH(QStringList, stops);
    pane_->show();
    QVERIFY(QTest::qWaitForWindowActive(pane_.get()));
    if (page >= 0) Tabs()->SwitchToTab(page);
    // Starts at the first stop; the loop then records the focus and presses Tab once per expected
    // stop, so the last press leaves the walk unchecked.
    Tabs()->findChild<QWidget*>(stops.front())->setFocus();
    QStringList walked;
    for (int i = 0; i < stops.size(); ++i) {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus);
      walked << focus->objectName();
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(walked, stops);
    // The buttons are drawn as having the focus only when they have it.
    QVERIFY(!Tabs()->ActionButton()->autoDefault());
    QVERIFY(!Tabs()->RenameButton()->autoDefault());
  }

  void addInputHistoryReplacesAnEntryDifferingInCase() {
    QComboBox* box = Tabs()->InputBox();
    box->addItems({"one", "two", "three", "four", "ABC", "six"});
    Tabs()->AddInputHistory("abc");
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    // "ABC" differs from the new entry only in case, so it goes; "abc" goes to the top and the
    // rest keep their order, so there are still six entries.
    QCOMPARE(items, (QStringList{"abc", "one", "two", "three", "four", "six"}));
    QCOMPARE(box->currentText(), QStringLiteral("abc"));
    // Chinese text goes in as GB 2312 bytes and shows as itself.
    Tabs()->AddInputHistory(qmqtest::Gb("目录"));
    QCOMPARE(box->itemText(0), QString::fromUtf8("目录"));
    // A new entry adds one row: seven entries.
    QCOMPARE(box->count(), 7);
    // The first entry is compared last: adding it again leaves one copy at the top.
    Tabs()->AddInputHistory(qmqtest::Gb("目录"));
    // The count stays at seven, and "abc" remains second, so neither the top nor the rest of the
    // list moved.
    QCOMPARE(box->count(), 7);
    QCOMPARE(box->itemText(1), QStringLiteral("abc"));
  }
};

QTEST_MAIN(CNavTabCtrlTest)
#include "CNavTabCtrlTest.moc"
