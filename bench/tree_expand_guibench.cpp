// Times the contents tree on a large catalogue: loading it into the tree, then opening and
// closing every branch below the root (the tree's ExpandAll and CollapseAll on the selected
// root), each including the layout and the first paint that follow.
//
// usage: tree_expand_guibench CATALOGUE [RUNS]
// Run with QT_QPA_PLATFORM=offscreen when there is no display (bench/tree_bench.sh does).
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "model/OpenManual.h"
#include "tree/CCatalogueModel.h"
#include "tree/CMyTreeCtrl.h"

namespace {

// Expanded rows below index, counted through the view (so the view has laid them out).
long VisibleRows(const CMyTreeCtrl& tree, const QModelIndex& index) {
  long rows = 1;
  if (!tree.isExpanded(index)) return rows;
  const QAbstractItemModel* model = tree.model();
  for (int r = 0, n = model->rowCount(index); r < n; ++r) {
    rows += VisibleRows(tree, model->index(r, 0, index));
  }
  return rows;
}

// Lays out the rows now (asking for the place of the last row needs them) and paints.
void ForceLayout(CMyTreeCtrl& tree) {
  const qmq::CatalogueNode* last = tree.RootNode();
  while (last->ChildCount() > 0) last = last->Child(last->ChildCount() - 1);
  (void)tree.visualRect(tree.CatalogueModel()->IndexOf(last));
  tree.viewport()->repaint();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CATALOGUE [RUNS]\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

  QElapsedTimer timer;
  timer.start();
  qmq::StartupValues values;  // no manual folder: the bench writes no settings file
  values.cataloguePath = std::string(argv[1]);
  qmq::OpenManual manual(values);
  manual.LoadCatalogue();
  CMyTreeCtrl tree(manual);
  tree.resize(300, 700);
  tree.show();
  tree.RestoreLastSelection();  // the root, selected and open
  QCoreApplication::processEvents();
  tree.viewport()->repaint();
  const double loadMs = timer.nsecsElapsed() / 1e6;
  const qmq::CatalogueNode* root = tree.RootNode();
  if (!root) {
    std::fprintf(stderr, "no catalogue read from %s\n", argv[1]);
    return 1;
  }
  std::printf("load and show: %.1f ms\n", loadMs);

  double worstExpand = 0;
  for (int run = 0; run < runs; ++run) {
    timer.restart();
    tree.ExpandAll();
    ForceLayout(tree);
    const double expandMs = timer.nsecsElapsed() / 1e6;
    const long rows = VisibleRows(tree, tree.CatalogueModel()->IndexOf(root));
    const int scrollRange = tree.verticalScrollBar()->maximum();  // rows laid out, less a page
    timer.restart();
    tree.CollapseAll();
    ForceLayout(tree);
    const double collapseMs = timer.nsecsElapsed() / 1e6;
    std::printf("run %d: ExpandAll %.1f ms (%ld rows open, scroll range %d), CollapseAll %.1f ms\n",
                run + 1, expandMs, rows, scrollRange, collapseMs);
    worstExpand = std::max(worstExpand, expandMs);
  }
  std::printf("ExpandAll, worst of %d runs: %.1f ms (target under 1000 ms): %s\n", runs,
              worstExpand, worstExpand < 1000 ? "ok" : "TOO SLOW");
  return worstExpand < 1000 ? 0 : 1;
}
