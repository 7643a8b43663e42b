/*
 * Drives a CMyTreeCtrl over a small fixture catalogue and checks what the tree asks of the other
 * windows. Before each test, init makes a fresh temp folder and Requests. MakeTree then loads the
 * catalogue into an OpenManual, builds the tree on it and hooks Requests to the tree's signals, so
 * each emitted signal lands in a vector or counter that the test compares. Nodes are found by
 * title paths ending in a backslash. Some tests only call the tree's methods; others show it and
 * send real mouse and key events to its viewport.
 */
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "data/GbText.h"
#include "model/OpenManual.h"
#include "support/TestManual.h"
#include "support/TestPaths.h"
#include "tree/CCatalogueModel.h"
#include "tree/CMyTreeCtrl.h"
#include "tree/TreeNavigation.h"

namespace {

// Root
//   A               (no page)
//     A1   c(a1)
//     A2   c(a2)
//   B      c(b)
//     B1            (no page)
//       B1x  c(b1x)
//       说明  book(P12)
//   C               (no page)
const char* const kCatalogue =
    "0\tRoot\n"
    "1\tA\n"
    "-2\tA1\tc(a1)\n"
    "-2\tA2\tc(a2)\n"
    "1\tB\tc(b)\n"
    "2\tB1\n"
    "-3\tB1x\tc(b1x)\n"
    "-3\t说明\tbook(P12)\n"
    "1\tC\n";

// The fixture text, the title paths and the expected status lines all pass through qmqtest::Gb,
// because the tree's strings are compared byte for byte with what it emits.
std::string Gb(const char* utf8) { return qmqtest::Gb(utf8); }

// What the tree asks of the other windows through its signals.
struct Requests {
  // Each pageRequested reference, in order; tests compare the whole vector, so a second request
  // for the same node fails them.
  std::vector<std::string> shown;  // "(null)" stands for the default page
  std::vector<std::string> statusTexts;
  // +1 for a double click beside a label or in empty space, -1 for a right press in empty space,
  // as the mouse tests expect.
  std::vector<int> paneSteps;
  // The menu's first action records 0 here and its second records 1.
  std::vector<int> history;
  int searchDialogs = 0;
  int contentsTab = 0;

  // Signals emitted before this call are not seen. The lambdas capture this, so the Requests must
  // still exist whenever the tree can emit.
  void Record(CMyTreeCtrl* tree) {
    QObject::connect(tree, &CMyTreeCtrl::pageRequested, [this](const std::string& reference) {
      // An empty reference is stored as (null), so data rows can name the default-page request as
      // a plain string.
      shown.push_back(reference.empty() ? "(null)" : reference);
    });
    QObject::connect(tree, &CMyTreeCtrl::statusTextChanged,
                     [this](const std::string& text) { statusTexts.push_back(text); });
    QObject::connect(tree, &CMyTreeCtrl::paneStepRequested,
                     [this](int steps) { paneSteps.push_back(steps); });
    QObject::connect(tree, &CMyTreeCtrl::historyRequested,
                     [this](int direction) { history.push_back(direction); });
    QObject::connect(tree, &CMyTreeCtrl::searchDialogRequested, [this] { ++searchDialogs; });
    QObject::connect(tree, &CMyTreeCtrl::contentsTabRequested, [this] { ++contentsTab; });
  }
};

}  // namespace

// QtTest runs init before each private slot and cleanup after it, so every test starts with its
// own folder, manual and Requests.
class CMyTreeCtrlTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qmqtest::TempDir> dir_;
  // The tree takes the manual by reference, so manual_ must outlive any tree built on it.
  std::unique_ptr<qmq::OpenManual> manual_;
  std::unique_ptr<Requests> requests_;

  // A tree over the fixture catalogue, loaded as the application loads it; the settings file
  // can be written only when a test asks for a manual folder.
  std::unique_ptr<CMyTreeCtrl> MakeTree(bool manualFolder = false,
                                        const std::string& savedSelection = {}) {
    // Writes the fixture into the temp folder and loads it. manualFolder decides whether a
    // settings file can be written at close; writesTheSelectionPathAtClose needs that.
    manual_ = qmqtest::LoadTestManual(dir_->Path().string(), Gb(kCatalogue), manualFolder);
    // A saved selection enters only through StartupValues, so the manual is built again on the
    // same catalogue file with the path set. LoadCatalogue must run before the tree reads the
    // root.
    if (!savedSelection.empty()) {
      qmq::StartupValues values;
      values.cataloguePath = manual_->CataloguePath();
      values.lastSelectionPath = savedSelection;
      manual_ = std::make_unique<qmq::OpenManual>(values);
      manual_->LoadCatalogue();
    }
    // Record runs after construction, so anything the constructor emits is not recorded. The tests
    // call RestoreLastSelection themselves.
    auto tree = std::make_unique<CMyTreeCtrl>(*manual_);
    requests_->Record(tree.get());
    return tree;
  }
  // Example: "Root\\B\\B1\\" gives B1. An unknown path gives null, which the data-driven test
  // guards with QVERIFY.
  static const qmq::CatalogueNode* Node(const CMyTreeCtrl& tree, const char* path) {
    return qmq::FindNodeByPath(tree.RootNode(), Gb(path));
  }
  // The picture index the model gives a node, compared against CCatalogueModel's kPage, kBook and
  // kOpenBook.
  static int Image(const CMyTreeCtrl& tree, const qmq::CatalogueNode* node) {
    return tree.CatalogueModel()->ImageOf(node);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<qmqtest::TempDir>();
    requests_ = std::make_unique<Requests>();
  }
  void cleanup() {
    requests_.reset();
    manual_.reset();
    dir_.reset();
  }

  void showsTheManualsCatalogue() {
    auto tree = MakeTree();
    QCOMPARE(tree->RootNode(), manual_->Root());
    QCOMPARE(tree->model()->rowCount(), 1);
    const QModelIndex root = tree->model()->index(0, 0);
    QCOMPARE(tree->model()->rowCount(root), 3);
    // Row 1 under the root is B, B's row 0 is B1, and B1's row 1 is the page 说明, as in the drawing
    // above.
    const QModelIndex b1 = tree->model()->index(0, 0, tree->model()->index(1, 0, root));
    QCOMPARE(tree->model()->index(1, 0, b1).data().toString(), QString::fromUtf8("说明"));
    // The catalogue is the manual's: it outlives the tree.
    tree.reset();
    QVERIFY(manual_->Root() != nullptr);
  }

  // The status line joins the titles from the root with ->, for example Root->B->B1->说明 for the
  // page row.
  void selectionShowsPage_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("status");
    QTest::newRow("root shows the default page") << "Root\\"
                                                 << "(null)"
                                                 << "Root";
    // A has no reference of its own, so the first page below it, A1, is shown.
    QTest::newRow("book without page: first page below") << "Root\\A\\"
                                                         << "c(a1)"
                                                         << "Root->A";
    QTest::newRow("book with its own page") << "Root\\B\\"
                                            << "c(b)"
                                            << "Root->B";
    QTest::newRow("nested book") << "Root\\B\\B1\\"
                                 << "c(b1x)"
                                 << "Root->B->B1";
    // C has no reference and nothing below it, so the default page is asked for.
    QTest::newRow("no page in reach") << "Root\\C\\"
                                      << "(null)"
                                      << "Root->C";
    QTest::newRow("page") << "Root\\B\\B1\\说明\\"
                          << "book(P12)"
                          << "Root->B->B1->说明";
  }
  void selectionShowsPage() {
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QFETCH(QString, status);
    auto tree = MakeTree();
    const qmq::CatalogueNode* node = Node(*tree, path.toUtf8().constData());
    QVERIFY(node);
    // One SelectNode gives exactly one page request. It also makes the node the tree's selection,
    // the manual's selection and the manual's search scope.
    tree->SelectNode(node);
    QCOMPARE(requests_->shown, std::vector<std::string>{shown.toStdString()});
    QCOMPARE(requests_->statusTexts.back(), qmq::Utf8ToGb(status.toStdString()));
    QCOMPARE(manual_->SearchScope(), node);
    QCOMPARE(tree->SelectedNode(), node);
    QCOMPARE(manual_->SelectedNode(), node);
  }

  // The first two rows find a node, the second despite the different letter case; the last two
  // fall back to the root.
  void restoresTheLastSelection_data() {
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("savedPath");
    QTest::addColumn<QString>("selected");
    QTest::newRow("saved node") << true << "Root\\B\\B1\\"
                                << "Root\\B\\B1\\";
    QTest::newRow("titles ignore letter case") << true << "root\\b\\"
                                               << "Root\\B\\";
    QTest::newRow("changed titles select the root") << true << "Root\\Gone\\"
                                                    << "Root\\";
    QTest::newRow("nothing saved selects the root") << false << ""
                                                    << "Root\\";
  }
  void restoresTheLastSelection() {
    QFETCH(bool, saved);
    QFETCH(QString, savedPath);
    QFETCH(QString, selected);
    // An empty string makes MakeTree keep the manual as it was first loaded, with no saved path.
    auto tree = MakeTree(false, saved ? savedPath.toStdString() : std::string());
    tree->RestoreLastSelection();
    const qmq::CatalogueNode* expected = Node(*tree, selected.toUtf8().constData());
    QCOMPARE(tree->SelectedNode(), expected);
    // Every row, including the fallbacks, asks for exactly one page.
    QCOMPARE(requests_->shown.size(), std::size_t{1});
    // A found node and a root restored without a saved path are opened.
    const bool opened = (saved && expected != tree->RootNode()) || !saved;
    QCOMPARE(tree->isExpanded(tree->CatalogueModel()->IndexOf(expected)), opened);
  }

  // line3 is the third line of the settings file: the selected node's path, or a single space when
  // nothing is selected.
  void writesTheSelectionPathAtClose_data() {
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("line3");
    QTest::newRow("selected node") << "Root\\B\\B1\\说明\\"
                                   << "Root\\B\\B1\\说明\\";
    QTest::newRow("nothing selected") << ""
                                      << " ";
  }
  void writesTheSelectionPathAtClose() {
    QFETCH(QString, select);
    QFETCH(QString, line3);
    // true lets the manual write its settings file at close.
    auto tree = MakeTree(true);
    if (!select.isEmpty()) tree->SelectNode(Node(*tree, select.toUtf8().constData()));
    QWidget pane;  // the tree's width on the next run is the width of the pane holding it
    pane.resize(240, 300);
    tree->setParent(&pane);
    // The tree sits 25 pixels down in the 240-pixel pane; the width that gets stored is the one
    // passed to SetClosingPaneWidth.
    tree->setGeometry(0, 25, 240, 275);
    // The close as the main window and the application make it.
    manual_->SetClosingPaneWidth(pane.width());
    // The tree is destroyed before WriteFilesAtClose, as at the application's close, so the manual
    // must already hold the selection path by then.
    tree.reset();
    QVERIFY(manual_->WriteFilesAtClose());
    const std::string text = qmqtest::ReadFileBytes(dir_->Path() / "qmqManual.cfg");
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on newline and drops any text after the last one; the file must hold exactly four
    // complete lines.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
      lines.push_back(text.substr(start, nl - start));
    }
    QCOMPARE(lines.size(), std::size_t{4});
    QCOMPARE(lines[2], qmq::Utf8ToGb(line3.toStdString()));
    // Placement reflects the width handed over at close, the pane's 240.
    QCOMPARE(manual_->Placement().paneWidth, 240);
  }

  // The selection is the reading position: no click, Ctrl+click or Ctrl+Space takes it away,
  // so Ctrl+S still names the page and the close still writes the node.
  void theUserNeverClearsTheSelection() {
    auto tree = MakeTree(true);
    tree->resize(400, 300);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    tree->RestoreLastSelection();
    const auto* a2 = Node(*tree, "Root\\A\\A2\\");
    tree->SelectNode(a2);
    QWidget* viewport = tree->viewport();
    // Five pixels above the bottom of the 300-pixel view lies below the last row of this short
    // catalogue; the next line checks it.
    const QPoint empty(10, viewport->height() - 5);
    QVERIFY(!tree->indexAt(empty).isValid());
    // The tests try, in turn: a plain click and a Ctrl click on empty space, a Ctrl click on the
    // selected label, and Ctrl+Space.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, empty);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, empty);
    const QRect label = tree->LabelHitRect(tree->CatalogueModel()->IndexOf(a2));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, label.center());
    QTest::keyClick(tree.get(), Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(tree->SelectedNode(), a2);
    QCOMPARE(manual_->SelectedNode(), a2);
    // A2 is still selected, so Ctrl+S puts its reference on the status line.
    QTest::keyClick(tree.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(requests_->statusTexts.back(), std::string("c(a2)"));
    // Clicking another node still moves the selection there.
    const auto* b = Node(*tree, "Root\\B\\");
    QTest::mouseClick(viewport, Qt::LeftButton, {},
                      tree->LabelHitRect(tree->CatalogueModel()->IndexOf(b)).center());
    QCOMPARE(tree->SelectedNode(), b);
    // The click also updates the path the close will write.
    QCOMPARE(manual_->ClosingSelectionPath(), std::string("Root\\B\\"));
  }

  // A title the pane's width cuts off has the whole title as its tooltip; one in sight none.
  void cutOffTitlesHaveTheirTitleAsTooltip() {
    auto tree = MakeTree();
    tree->resize(400, 300);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    tree->RestoreLastSelection();
    tree->SelectNode(Node(*tree, "Root\\B\\B1\\说明\\"));
    const QModelIndex root = tree->CatalogueModel()->IndexOf(tree->RootNode());
    const QModelIndex deep = tree->CatalogueModel()->IndexOf(Node(*tree, "Root\\B\\B1\\说明\\"));
    // At 400 pixels every title fits, so even the deepest page has no cut-off title.
    QVERIFY(tree->CutOffTitle(deep).isEmpty());
    // Narrow enough for the root's title, not for the title three levels further in.
    const int rootRight = tree->LabelHitRect(root).right();
    // Adds back the difference between the widget's width and the viewport's width (frame and
    // scroll bar), so the viewport itself ends 8 pixels past the root's label.
    tree->resize(rootRight + 8 + tree->width() - tree->viewport()->width(), 300);
    // The resize settles through events, hence the retrying compare.
    QTRY_COMPARE(tree->viewport()->width(), rootRight + 8);
    QVERIFY(tree->CutOffTitle(root).isEmpty());
    QCOMPARE(tree->CutOffTitle(deep), QString::fromUtf8("说明"));
    // A point inside the deep row, past its left edge, where the view looks up the tooltip.
    const QPoint at = tree->visualRect(deep).topLeft() + QPoint(30, 3);
    QHelpEvent tip(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &tip);
    QCOMPARE(QToolTip::text(), QString::fromUtf8("说明"));
    // Hidden so the tooltip does not carry over into later tests.
    QToolTip::hideText();
  }

  // The column is as wide as the widest label in sight: a long title below the pane's
  // bottom widens it (and the sideways scroll range) once it is scrolled into sight.
  void aLongTitleScrolledIntoSightWidensTheColumn() {
    // 300 short pages under one book, then a 120-letter title at the end, so it lies far below the
    // 300-pixel view.
    std::string catalogue = "0\tRoot\n1\tBook\n";
    for (int i = 0; i < 300; ++i) catalogue += "-2\tP" + std::to_string(i) + "\tc(p)\n";
    catalogue += "-2\t" + std::string(120, 'W') + "\tc(w)\n";
    manual_ = qmqtest::LoadTestManual(dir_->Path().string(), catalogue);
    // Built directly rather than through MakeTree, so no Requests are recorded.
    CMyTreeCtrl tree(*manual_);
    tree.resize(200, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.expandAll();
    QCoreApplication::processEvents();
    const int narrow = tree.header()->sectionSize(0);
    // Before scrolling, only short titles are in sight and the column stays narrower than the
    // viewport.
    QVERIFY(narrow < tree.viewport()->width());
    tree.verticalScrollBar()->setValue(tree.verticalScrollBar()->maximum());
    // After scrolling to the bottom the long title is in sight, and the column grows to more than
    // twice the viewport's width.
    QTRY_VERIFY(tree.header()->sectionSize(0) > 2 * tree.viewport()->width());
    QTRY_VERIFY(tree.horizontalScrollBar()->maximum() > 0);
  }

  void ctrlSShowsThePageReference() {
    auto tree = MakeTree();
    QTest::keyClick(tree.get(), Qt::Key_S, Qt::ControlModifier);
    // With nothing selected, Ctrl+S reports a fixed message instead of a reference.
    QCOMPARE(requests_->statusTexts.back(), Gb("请先选择一个子库节点!"));
    tree->SelectNode(Node(*tree, "Root\\A\\"));
    // A has no reference of its own, so Ctrl+S emits nothing, even though selecting A showed A1.
    const std::size_t texts = requests_->statusTexts.size();
    QTest::keyClick(tree.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(requests_->statusTexts.size(), texts);  // no page: the line stays
    tree->SelectNode(Node(*tree, "Root\\A\\A2\\"));
    QTest::keyClick(tree.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(requests_->statusTexts.back(), std::string("c(a2)"));
  }

  void stepsWrapAround() {
    auto tree = MakeTree();
    tree->SelectNode(Node(*tree, "Root\\B\\B1\\说明\\"));
    // 说明 is the last page in catalogue order, so NextPage wraps to the first page, A1;
    // PreviousPage wraps back.
    tree->NextPage();
    QCOMPARE(tree->SelectedNode(), Node(*tree, "Root\\A\\A1\\"));
    QCOMPARE(requests_->shown.back(), std::string("c(a1)"));
    tree->PreviousPage();
    QCOMPARE(tree->SelectedNode(), Node(*tree, "Root\\B\\B1\\说明\\"));
    QCOMPARE(requests_->shown.back(), std::string("book(P12)"));
  }

  void expandAndCollapseAllOnTheSelectedBranch() {
    auto tree = MakeTree();
    const auto* b = Node(*tree, "Root\\B\\");
    const auto* b1 = Node(*tree, "Root\\B\\B1\\");
    const auto* b1x = Node(*tree, "Root\\B\\B1\\B1x\\");
    const auto* a = Node(*tree, "Root\\A\\");
    // A leaf draws as kPage before anything is expanded.
    QCOMPARE(Image(*tree, b1x), int(CCatalogueModel::kPage));
    tree->SelectNode(b);
    // ExpandAll acts only below the selected node: B and B1 open, A stays closed.
    tree->ExpandAll();
    QVERIFY(tree->isExpanded(tree->CatalogueModel()->IndexOf(b1)));
    QVERIFY(!tree->isExpanded(tree->CatalogueModel()->IndexOf(a)));
    QCOMPARE(Image(*tree, b), int(CCatalogueModel::kOpenBook));
    QCOMPARE(Image(*tree, b1), int(CCatalogueModel::kOpenBook));
    QCOMPARE(Image(*tree, b1x), int(CCatalogueModel::kPage));  // no children: unchanged
    // CollapseAll closes B and the books under it, and B1 goes back to the closed-book picture.
    tree->CollapseAll();
    QVERIFY(!tree->isExpanded(tree->CatalogueModel()->IndexOf(b)));
    QVERIFY(!tree->isExpanded(tree->CatalogueModel()->IndexOf(b1)));
    QCOMPARE(Image(*tree, b1), int(CCatalogueModel::kBook));
    // On a node without children nothing happens.
    tree->SelectNode(b1x);
    tree->ExpandAll();
    QCOMPARE(Image(*tree, b1x), int(CCatalogueModel::kPage));
    // Each picture has its own selected form.
    const QIcon icon = tree->model()
                           ->data(tree->CatalogueModel()->IndexOf(b1x), Qt::DecorationRole)
                           .value<QIcon>();
    // The normal and selected pixmaps of a page picture must differ.
    QVERIFY(icon.pixmap(16, QIcon::Normal).toImage() != icon.pixmap(16, QIcon::Selected).toImage());
    // Each form also drawn at twice the size, for screens of device pixel ratio 2.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Selected}) {
      QCOMPARE(icon.actualSize(QSize(16, 16), mode), QSize(16, 16));
      QCOMPARE(icon.pixmap(QSize(16, 16), 2.0, mode).devicePixelRatio(), 2.0);
    }
    QVERIFY(icon.pixmap(QSize(16, 16), 2.0, QIcon::Normal).toImage() !=
            icon.pixmap(QSize(16, 16), 2.0, QIcon::Selected).toImage());
  }

  void collapsingMovesAHiddenSelectionUp() {
    auto tree = MakeTree();
    const auto* b = Node(*tree, "Root\\B\\");
    // B1x is two levels under B. Collapsing B hides it, so the selection moves up to B, whose own
    // page c(b) is asked for.
    tree->SelectNode(Node(*tree, "Root\\B\\B1\\B1x\\"));
    tree->collapse(tree->CatalogueModel()->IndexOf(b));
    QCOMPARE(tree->SelectedNode(), b);
    QCOMPARE(requests_->shown.back(), std::string("c(b)"));
    // Collapsing a branch that does not hold the selection leaves it alone.
    tree->expand(tree->CatalogueModel()->IndexOf(Node(*tree, "Root\\A\\")));
    tree->collapse(tree->CatalogueModel()->IndexOf(Node(*tree, "Root\\A\\")));
    QCOMPARE(tree->SelectedNode(), b);
  }

  void followsLinksToTheirNodes() {
    auto tree = MakeTree();
    // A null address finds nothing: the call returns 0 and does not ask for the contents tab.
    QCOMPARE(tree->FollowNavigatedPage(nullptr), 0);
    QCOMPARE(requests_->contentsTab, 0);
    // Only the file name counts: p12.htm matches book(P12) whatever the folder. The later call
    // with P12.HTM shows that letter case does not count either.
    QCOMPARE(tree->FollowNavigatedPage("/m/base/manual/p12.htm"), 1);
    QCOMPARE(requests_->contentsTab, 1);
    QCOMPARE(tree->SelectedNode(), Node(*tree, "Root\\B\\B1\\说明\\"));
    QCOMPARE(requests_->shown.back(), std::string("book(P12)"));
    // Following a link to the selected node shows its page again.
    requests_->shown.clear();
    tree->FollowNavigatedPage("/elsewhere/P12.HTM");
    QCOMPARE(requests_->shown, std::vector<std::string>{"book(P12)"});
    // No node for the page: it is looked for in the current page's container.
    manual_->SetCurrentPageReference("book(p7)");
    tree->FollowNavigatedPage("/m/p13.htm");
    QCOMPARE(requests_->shown.back(), std::string("book(p13)"));
    // A current reference without a container gives nowhere to look, so nothing is shown.
    manual_->SetCurrentPageReference("p7");
    requests_->shown.clear();
    tree->FollowNavigatedPage("/m/p13.htm");
    QVERIFY(requests_->shown.empty());
  }

  // Without a catalogue the tree asks for the default page and reports why.
  void anUnreadableCatalogueShowsTheDefaultPageAndWhy() {
    qmq::StartupValues values;
    values.cataloguePath = (dir_->Path() / "manual.dat").string();  // not written
    manual_ = std::make_unique<qmq::OpenManual>(values);
    manual_->LoadCatalogue();
    CMyTreeCtrl tree(*manual_);
    requests_->Record(&tree);
    tree.RestoreLastSelection();
    // With no catalogue, restoring asks for the default page once. The only status line is the
    // fixed message followed by the catalogue path.
    QCOMPARE(requests_->shown, std::vector<std::string>{"(null)"});
    QCOMPARE(requests_->statusTexts,
             std::vector<std::string>{Gb("找不到目录文件") + values.cataloguePath.value()});
  }

  void selectsNodesByReference() {
    auto tree = MakeTree();
    // References match regardless of letter case: C(A2) finds c(a2).
    tree->SelectNodeByReference("C(A2)");
    QCOMPARE(tree->SelectedNode(), Node(*tree, "Root\\A\\A2\\"));
    // An unmatched reference clears the selection rather than keeping A2.
    tree->SelectNodeByReference("c(none)");
    QVERIFY(tree->SelectedNode() == nullptr);
  }

  void mouseBesideALabelStepsThePane() {
    auto tree = MakeTree();
    tree->resize(400, 300);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    tree->RestoreLastSelection();  // root selected and open
    const QModelIndex a = tree->CatalogueModel()->IndexOf(Node(*tree, "Root\\A\\"));
    const QRect label = tree->LabelHitRect(a);
    QVERIFY(label.isValid());
    QWidget* viewport = tree->viewport();

    // A real double click is a press and release followed by the double click.
    const QPoint beside(label.right() + 40, label.center().y());
    // Forty pixels right of A's label is on A's row but off the label. The double click there
    // steps the pane once and leaves A closed.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, beside);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, beside);
    QCOMPARE(requests_->paneSteps, std::vector<int>{+1});
    QVERIFY(!tree->isExpanded(a));
    // On the label itself the double click opens A and adds no step.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, label.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, label.center());
    QVERIFY(tree->isExpanded(a));
    QCOMPARE(requests_->paneSteps.size(), std::size_t{1});

    // Empty space below the rows: a double click widens, a right click narrows.
    const QPoint empty(10, viewport->height() - 5);
    QVERIFY(!tree->indexAt(empty).isValid());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, empty);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
    // A right press in empty space narrows the pane, adding -1 after the two widening steps.
    QTest::mousePress(viewport, Qt::RightButton, {}, empty);
    QCOMPARE(requests_->paneSteps, (std::vector<int>{+1, +1, -1}));
    // The lines, buttons and pictures paint without the style's own branch drawing.
    QVERIFY(!tree->grab().isNull());
    // A right press in empty space builds no tree menu.
    QVERIFY(tree->findChild<QMenu*>(QStringLiteral("treeMenu")) == nullptr);
  }

  // The button of a book lies left of its picture: a double click there opens or closes the
  // book like a single click and never widens the pane; a right click there is one on the book.
  void theBranchButtonAnswersAsItsBook() {
    auto tree = MakeTree();
    tree->resize(400, 300);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    tree->RestoreLastSelection();  // root selected and open
    const QModelIndex a = tree->CatalogueModel()->IndexOf(Node(*tree, "Root\\A\\"));
    const QRect item = tree->visualRect(a);
    // Half an indentation left of the row's rectangle is the branch button's column, outside the
    // label.
    const QPoint button(item.left() - tree->indentation() / 2, item.center().y());
    QVERIFY(!tree->LabelHitRect(a).contains(button));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, button);
    QVERIFY(tree->isExpanded(a));
    // The double click on the button opens or closes A as a click would, and asks for no pane
    // step.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, button);
    QVERIFY(requests_->paneSteps.empty());
    // The right press on the button acts on A: it selects A and opens the tree menu, with no
    // narrowing step.
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, button);
    QVERIFY(requests_->paneSteps.empty());
    QCOMPARE(tree->SelectedNode(), Node(*tree, "Root\\A\\"));
    auto* menu = tree->findChild<QMenu*>(QStringLiteral("treeMenu"));
    QVERIFY(menu);
    menu->close();
    // Beside a page (no button) the double click still steps the pane.
    const QModelIndex a1 = tree->CatalogueModel()->IndexOf(Node(*tree, "Root\\A\\A1\\"));
    // A1 has no children, so the same spot beside it is no button, and the double click counts as
    // beside a label.
    const QPoint besidePage(tree->visualRect(a1).left() - tree->indentation() / 2,
                            tree->visualRect(a1).center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, besidePage);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, besidePage);
    QCOMPARE(requests_->paneSteps, std::vector<int>{+1});
  }

  void rightClickOnALabelSelectsAndShowsTheMenu() {
    auto tree = MakeTree();
    tree->resize(400, 300);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    tree->RestoreLastSelection();
    const auto* b = Node(*tree, "Root\\B\\");
    const QRect label = tree->LabelHitRect(tree->CatalogueModel()->IndexOf(b));
    // The right press selects B and shows c(b) before the menu opens.
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, label.center());
    QCOMPARE(tree->SelectedNode(), b);
    QCOMPARE(requests_->shown.back(), std::string("c(b)"));
    auto* menu = tree->findChild<QMenu*>(QStringLiteral("treeMenu"));
    QVERIFY(menu);
    QStringList texts;
    QList<int> commands;
    for (QAction* action : menu->actions()) {
      texts << action->text();
      // Separators have empty text and are left out of commands, so texts holds seven entries and
      // commands five.
      if (action->isSeparator()) continue;
      commands << action->data().toInt();
      // Each command's icon must also render at device pixel ratio 2.
      QCOMPARE(action->icon().pixmap(QSize(16, 16), 2.0).devicePixelRatio(), 2.0);
    }
    QCOMPARE(texts, (QStringList{QString::fromUtf8(" 回退(&H)"), QString::fromUtf8(" 前进(&Q)"), "",
                                 QString::fromUtf8(" 搜索(&S)"), "", QString::fromUtf8(" 展开(&E)"),
                                 QString::fromUtf8(" 闭合(&C)")}));
    QCOMPARE(commands, (QList<int>{32772, 32771, 32773, 32819, 32820}));
    // Action 5 is 展开; with B selected it expands below B, which opens B1.
    menu->actions().at(5)->trigger();
    QVERIFY(tree->isExpanded(tree->CatalogueModel()->IndexOf(Node(*tree, "Root\\B\\B1\\"))));
    // Actions 0 and 1 emit historyRequested with 0 and then 1; action 3, after the separator, asks
    // for the search dialog once.
    menu->actions().at(0)->trigger();
    menu->actions().at(1)->trigger();
    menu->actions().at(3)->trigger();
    QCOMPARE(requests_->history, (std::vector<int>{0, 1}));
    QCOMPARE(requests_->searchDialogs, 1);
    menu->close();
  }
};

// QTEST_MAIN supplies main with the application object these widget tests need, then runs every
// private slot.
QTEST_MAIN(CMyTreeCtrlTest)
#include "CMyTreeCtrlTest.moc"
