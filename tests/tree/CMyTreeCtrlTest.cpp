/*
 * Drives CMyTreeCtrl over a small catalogue written to a temporary folder, while
 * treetest::InstalledLinks records what the tree sends through qmq::Links(). init resets the
 * shared startup values and search scope, and each test builds a fresh tree with MakeTree, so
 * paths or selections consumed in one test never reach the next. The checks read what reached the
 * links: pages shown, status texts, pane steps, history and search dialogs, and, on close, the
 * settings file the tree writes. Mouse tests show the widget and wait until it is exposed before
 * clicking at points computed from item rectangles.
 */
#include <QMenu>
#include <QtTest>
#include <memory>

#include "support/TestPaths.h"
#include "data/GbText.h"
#include "tree/CCatalogueModel.h"
#include "tree/CMyTreeCtrl.h"
#include "tree/TreeNavigation.h"
#include "tree/TreeTestLinks.h"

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

// Test strings are written in UTF-8 and turned into the GB bytes that the catalogue and the tree
// lookups use.
std::string Gb(const char* utf8) { return qmqtest::Gb(utf8); }

}  // namespace

class CMyTreeCtrlTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qmqtest::TempDir> dir_;
  // Created after dir_ in init and destroyed before it in cleanup.
  std::unique_ptr<treetest::InstalledLinks> links_;

  // A tree over the fixture catalogue; the settings file is written only when a test sets a
  // manual folder.
  std::unique_ptr<CMyTreeCtrl> MakeTree() {
    // The catalogue is written in GB, and its path is handed over through startup.cataloguePath,
    // which the constructor reads and clears.
    const std::string path = *dir_ / "manual.dat";
    qmqtest::WriteFileBytes(path, Gb(kCatalogue));
    qmq::Links().startup.cataloguePath = path;
    return std::make_unique<CMyTreeCtrl>();
  }
  static const qmq::CatalogueNode* Node(const CMyTreeCtrl& tree, const char* path) {
    return qmq::FindNodeByPath(tree.RootNode(), Gb(path));
  }
  static int Image(const CMyTreeCtrl& tree, const qmq::CatalogueNode* node) {
    return tree.CatalogueModel()->ImageOf(node);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<qmqtest::TempDir>();
    links_ = std::make_unique<treetest::InstalledLinks>();
    // The startup values and the search scope live in the shared links, so each test starts from
    // defaults.
    qmq::Links().startup = qmq::StartupValues();
    qmq::Links().searchScopeItem = nullptr;
  }
  void cleanup() {
    links_.reset();
    dir_.reset();
  }

  void loadsTheCatalogueAndConsumesItsPath() {
    auto tree = MakeTree();
    // Building the tree consumed the catalogue path and registered the tree as the contents tree,
    // and destroying it removes that registration.
    QVERIFY(!qmq::Links().startup.cataloguePath.has_value());
    QCOMPARE(qmq::Links().contentsTree, static_cast<qmq::ContentsTreeLink*>(tree.get()));
    QCOMPARE(tree->model()->rowCount(), 1);
    const QModelIndex root = tree->model()->index(0, 0);
    QCOMPARE(tree->model()->rowCount(root), 3);
    // Row 1 under the root is B, B's row 0 is B1, and B1's row 1 is the GB-titled page, which the
    // model gives back as UTF-8 text.
    const QModelIndex b1 = tree->model()->index(0, 0, tree->model()->index(1, 0, root));
    QCOMPARE(tree->model()->index(1, 0, b1).data().toString(), QString::fromUtf8("说明"));
    tree.reset();
    QVERIFY(qmq::Links().contentsTree == nullptr);
  }

  void selectionShowsPage_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("status");
    // shown is the page reference passed to the view, with (null) where no page is in reach; a
    // book without a page shows the first page below it. The status line joins titles with -> and
    // is compared in GB.
    QTest::newRow("root shows the default page") << "Root\\"
                                                 << "(null)"
                                                 << "Root";
    QTest::newRow("book without page: first page below") << "Root\\A\\"
                                                         << "c(a1)"
                                                         << "Root->A";
    QTest::newRow("book with its own page") << "Root\\B\\"
                                            << "c(b)"
                                            << "Root->B";
    QTest::newRow("nested book") << "Root\\B\\B1\\"
                                 << "c(b1x)"
                                 << "Root->B->B1";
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
    tree->SelectNode(node);
    // Each selection shows exactly one page.
    QCOMPARE(links_->view.shown, std::vector<std::string>{shown.toStdString()});
    QCOMPARE(links_->main.statusTexts.back(), qmq::Utf8ToGb(status.toStdString()));
    // Selecting also makes the node the search scope.
    QCOMPARE(qmq::Links().searchScopeItem, node);
    QCOMPARE(tree->SelectedNode(), node);
  }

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
    auto tree = MakeTree();
    if (saved) qmq::Links().startup.lastSelectionPath = savedPath.toStdString();
    tree->RestoreLastSelection();
    // The saved path is consumed whether or not it matched a node.
    QVERIFY(!qmq::Links().startup.lastSelectionPath.has_value());
    const qmq::CatalogueNode* expected = Node(*tree, selected.toUtf8().constData());
    QCOMPARE(tree->SelectedNode(), expected);
    QCOMPARE(links_->view.shown.size(), std::size_t{1});
    // A found node and a root restored without a saved path are opened.
    const bool opened = (saved && expected != tree->RootNode()) || !saved;
    QCOMPARE(tree->isExpanded(tree->CatalogueModel()->IndexOf(expected)), opened);
  }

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
    auto tree = MakeTree();
    qmq::Links().startup.manualFolder = dir_->Path().string();
    if (!select.isEmpty()) tree->SelectNode(Node(*tree, select.toUtf8().constData()));
    QWidget pane;  // the tree's width on the next run is the width of the pane holding it
    pane.resize(240, 300);
    tree->setParent(&pane);
    tree->setGeometry(0, 25, 240, 275);
    // Destroying the tree writes the settings and clears the tree and the search scope from the
    // links.
    tree.reset();
    const std::string text = qmqtest::ReadFileBytes(dir_->Path() / "qmqManual.cfg");
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on newlines, so only lines ended by \n are counted, and the file must hold four of
    // them.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
      lines.push_back(text.substr(start, nl - start));
    }
    QCOMPARE(lines.size(), std::size_t{4});
    // The third line is the selected path in GB, or a single space when nothing is selected.
    QCOMPARE(lines[2], qmq::Utf8ToGb(line3.toStdString()));
    QCOMPARE(qmq::Links().startup.placement.paneWidth, 240);
    QVERIFY(qmq::Links().contentsTree == nullptr);
    QVERIFY(qmq::Links().searchScopeItem == nullptr);
  }

  void ctrlSShowsThePageReference() {
    auto tree = MakeTree();
    QTest::keyClick(tree.get(), Qt::Key_S, Qt::ControlModifier);
    // With no selection, Ctrl+S only puts a prompt on the status line.
    QCOMPARE(links_->main.statusTexts.back(), Gb("请先选择一个子库节点!"));
    tree->SelectNode(Node(*tree, "Root\\A\\"));
    const std::size_t texts = links_->main.statusTexts.size();
    QTest::keyClick(tree.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(links_->main.statusTexts.size(), texts);  // no page: the line stays
    tree->SelectNode(Node(*tree, "Root\\A\\A2\\"));
    QTest::keyClick(tree.get(), Qt::Key_S, Qt::ControlModifier);
    // A node with a page puts its reference on the status line.
    QCOMPARE(links_->main.statusTexts.back(), std::string("c(a2)"));
  }

  void stepsWrapAround() {
    auto tree = MakeTree();
    tree->SelectNode(Node(*tree, "Root\\B\\B1\\说明\\"));
    // From the last page, 说明, the next step wraps round to A1, the first page of the tree, and the
    // previous step wraps back.
    tree->NextPage();
    QCOMPARE(tree->SelectedNode(), Node(*tree, "Root\\A\\A1\\"));
    QCOMPARE(links_->view.shown.back(), std::string("c(a1)"));
    tree->PreviousPage();
    QCOMPARE(tree->SelectedNode(), Node(*tree, "Root\\B\\B1\\说明\\"));
    QCOMPARE(links_->view.shown.back(), std::string("book(P12)"));
  }

  void expandAndCollapseAllOnTheSelectedBranch() {
    auto tree = MakeTree();
    const auto* b = Node(*tree, "Root\\B\\");
    const auto* b1 = Node(*tree, "Root\\B\\B1\\");
    const auto* b1x = Node(*tree, "Root\\B\\B1\\B1x\\");
    const auto* a = Node(*tree, "Root\\A\\");
    QCOMPARE(Image(*tree, b1x), int(CCatalogueModel::kPage));
    tree->SelectNode(b);
    // ExpandAll works on the selected branch only: B and B1 open, A stays closed, and the opened
    // books switch to the open-book picture.
    tree->ExpandAll();
    QVERIFY(tree->isExpanded(tree->CatalogueModel()->IndexOf(b1)));
    QVERIFY(!tree->isExpanded(tree->CatalogueModel()->IndexOf(a)));
    QCOMPARE(Image(*tree, b), int(CCatalogueModel::kOpenBook));
    QCOMPARE(Image(*tree, b1), int(CCatalogueModel::kOpenBook));
    QCOMPARE(Image(*tree, b1x), int(CCatalogueModel::kPage));  // no children: unchanged
    // CollapseAll closes B and everything below it, and B1 returns to the closed-book picture.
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
    // The Normal and Selected forms of a page picture render differently at 16 pixels.
    QVERIFY(icon.pixmap(16, QIcon::Normal).toImage() != icon.pixmap(16, QIcon::Selected).toImage());
  }

  void collapsingMovesAHiddenSelectionUp() {
    auto tree = MakeTree();
    const auto* b = Node(*tree, "Root\\B\\");
    tree->SelectNode(Node(*tree, "Root\\B\\B1\\B1x\\"));
    // Collapsing B hides B1x, so the selection moves to B and B's own page, c(b), is shown.
    tree->collapse(tree->CatalogueModel()->IndexOf(b));
    QCOMPARE(tree->SelectedNode(), b);
    QCOMPARE(links_->view.shown.back(), std::string("c(b)"));
    // Collapsing a branch that does not hold the selection leaves it alone.
    tree->expand(tree->CatalogueModel()->IndexOf(Node(*tree, "Root\\A\\")));
    tree->collapse(tree->CatalogueModel()->IndexOf(Node(*tree, "Root\\A\\")));
    QCOMPARE(tree->SelectedNode(), b);
  }

  void followsLinksToTheirNodes() {
    auto tree = MakeTree();
    links_->nav.tab = qmq::kTabSearch;
    qmq::Links().navigation = &links_->nav;
    // nullptr gives 0 and a found page gives 1. The page is matched by file name regardless of
    // letter case, so p12.htm finds book(P12), and the navigation switches from the search tab to
    // the contents tab.
    QCOMPARE(tree->FollowNavigatedPage(nullptr), 0);
    QCOMPARE(tree->FollowNavigatedPage("/m/base/manual/p12.htm"), 1);
    QCOMPARE(links_->nav.switches, std::vector<int>{qmq::kTabContents});
    QCOMPARE(tree->SelectedNode(), Node(*tree, "Root\\B\\B1\\说明\\"));
    QCOMPARE(links_->view.shown.back(), std::string("book(P12)"));
    // Following a link to the selected node shows its page again.
    links_->view.shown.clear();
    tree->FollowNavigatedPage("/elsewhere/P12.HTM");
    QCOMPARE(links_->view.shown, std::vector<std::string>{"book(P12)"});
    // No node for the page: it is looked for in the current page's container.
    links_->view.current = "book(p7)";
    tree->FollowNavigatedPage("/m/p13.htm");
    QCOMPARE(links_->view.shown.back(), std::string("book(p13)"));
    links_->view.current = "p7";
    links_->view.shown.clear();
    tree->FollowNavigatedPage("/m/p13.htm");
    QVERIFY(links_->view.shown.empty());
  }

  void selectsNodesByReference() {
    auto tree = MakeTree();
    // References match regardless of letter case, and an unknown one leaves nothing selected.
    tree->SelectNodeByReference("C(A2)");
    QCOMPARE(tree->SelectedNode(), Node(*tree, "Root\\A\\A2\\"));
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
    QTest::mouseClick(viewport, Qt::LeftButton, {}, beside);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, beside);
    // A double click beside the label widens the pane by one step and does not open A. On the
    // label it opens A with no pane step.
    QCOMPARE(links_->main.paneSteps, std::vector<int>{+1});
    QVERIFY(!tree->isExpanded(a));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, label.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, label.center());
    QVERIFY(tree->isExpanded(a));
    QCOMPARE(links_->main.paneSteps.size(), std::size_t{1});

    // Empty space below the rows: a double click widens, a right click narrows.
    const QPoint empty(10, viewport->height() - 5);
    QVERIFY(!tree->indexAt(empty).isValid());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, empty);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
    QTest::mousePress(viewport, Qt::RightButton, {}, empty);
    // Two widenings and one narrowing, in that order; the right click on empty space creates no
    // menu.
    QCOMPARE(links_->main.paneSteps, (std::vector<int>{+1, +1, -1}));
    // The lines, buttons and pictures paint without the style's own branch drawing.
    QVERIFY(!tree->grab().isNull());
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
    // Half an indentation left of the item rectangle is where the branch button sits, outside the
    // label's hit area.
    const QPoint button(item.left() - tree->indentation() / 2, item.center().y());
    QVERIFY(!tree->LabelHitRect(a).contains(button));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, button);
    QVERIFY(tree->isExpanded(a));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, button);
    QVERIFY(links_->main.paneSteps.empty());
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, button);
    QVERIFY(links_->main.paneSteps.empty());
    // The right click on the button selects A and opens the menu, as a right click on A's label
    // does.
    QCOMPARE(tree->SelectedNode(), Node(*tree, "Root\\A\\"));
    auto* menu = tree->findChild<QMenu*>(QStringLiteral("treeMenu"));
    QVERIFY(menu);
    menu->close();
    // Beside a page (no button) the double click still steps the pane.
    const QModelIndex a1 = tree->CatalogueModel()->IndexOf(Node(*tree, "Root\\A\\A1\\"));
    // The same offset beside a page hits no button, so this double click counts as one beside the
    // label.
    const QPoint besidePage(tree->visualRect(a1).left() - tree->indentation() / 2,
                            tree->visualRect(a1).center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, besidePage);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, besidePage);
    QCOMPARE(links_->main.paneSteps, std::vector<int>{+1});
  }

  void rightClickOnALabelSelectsAndShowsTheMenu() {
    auto tree = MakeTree();
    tree->resize(400, 300);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    tree->RestoreLastSelection();
    const auto* b = Node(*tree, "Root\\B\\");
    const QRect label = tree->LabelHitRect(tree->CatalogueModel()->IndexOf(b));
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, label.center());
    QCOMPARE(tree->SelectedNode(), b);
    QCOMPARE(links_->view.shown.back(), std::string("c(b)"));
    auto* menu = tree->findChild<QMenu*>(QStringLiteral("treeMenu"));
    QVERIFY(menu);
    QStringList texts;
    QList<int> commands;
    for (QAction* action : menu->actions()) {
      texts << action->text();
      // Separators give empty texts and are left out of the command list.
      if (action->isSeparator()) continue;
      commands << action->data().toInt();
      QVERIFY(!action->icon().isNull());
    }
    QCOMPARE(texts, (QStringList{QString::fromUtf8(" 回退(&H)"), QString::fromUtf8(" 前进(&Q)"), "",
                                 QString::fromUtf8(" 搜索(&S)"), "", QString::fromUtf8(" 展开(&E)"),
                                 QString::fromUtf8(" 闭合(&C)")}));
    // The command numbers belong to the five non-separator actions, in menu order.
    QCOMPARE(commands, (QList<int>{32772, 32771, 32773, 32819, 32820}));
    // Action 5 is the expand entry; it expands the selected node B's branch, so B1 opens.
    menu->actions().at(5)->trigger();
    QVERIFY(tree->isExpanded(tree->CatalogueModel()->IndexOf(Node(*tree, "Root\\B\\B1\\"))));
    menu->actions().at(0)->trigger();
    menu->actions().at(1)->trigger();
    menu->actions().at(3)->trigger();
    // Back and then forward reach the view's history as 0 and 1, and the search entry opens one
    // dialog.
    QCOMPARE(links_->view.history, (std::vector<int>{0, 1}));
    QCOMPARE(links_->main.searchDialogs, 1);
    menu->close();
  }
};

// QTEST_MAIN supplies main with an application object, and the moc include below compiles the
// Q_OBJECT class defined in this file.
QTEST_MAIN(CMyTreeCtrlTest)
#include "CMyTreeCtrlTest.moc"
