#pragma once
// The contents tree: the open manual's catalogue as a tree of books and pages in the
// navigation pane's first tab. Selecting a node asks for its page (pageRequested); F5/F6 step
// through the pages in catalogue order; links followed in a page select their nodes; the
// selected node is kept in the open manual, which saves it at close.
#include <QTreeView>
#include <string>

namespace qmq {
class CatalogueNode;
class OpenManual;
}  // namespace qmq

class CCatalogueModel;
class QMenu;

class CMyTreeCtrl : public QTreeView {
  Q_OBJECT
 public:
  // Menu commands of the tree.
  enum Command {
    kCommandForward = 32771,
    kCommandBack = 32772,
    kCommandSearch = 32773,
    kCommandExpandAll = 32819,
    kCommandCollapseAll = 32820,
  };

  // Shows the catalogue of manual, which outlives the tree.
  explicit CMyTreeCtrl(qmq::OpenManual& manual, QWidget* parent = nullptr);
  ~CMyTreeCtrl() override;

  // url: the address of a link the page view cancelled (GB 2312). Selects the node whose
  // entry the link names (on the contents tab), or shows that entry of the current page's
  // container. Returns 0 only for null.
  int FollowNavigatedPage(const char* url);
  void NextPage();
  void PreviousPage();
  void ExpandAll();
  void CollapseAll();
  void SelectNodeByReference(const char* reference);
  const qmq::CatalogueNode* RootNode() const;
  const qmq::CatalogueNode* SelectedNode() const;
  // Selects node (null clears the selection); the page follows through ShowNodePage.
  void SelectNode(const qmq::CatalogueNode* node);

  // Reselects the node saved at the last exit, else the root. Without a catalogue it asks
  // for the default page and reports why there is none.
  void RestoreLastSelection();
  // Runs one of the tree's menu commands.
  void RunCommand(int command);

  CCatalogueModel* CatalogueModel() const { return model_; }
  // The area around an item's label that answers the mouse: the text widened 30 pixels to
  // the left so that it covers the picture. Empty for an invalid index.
  QRect LabelHitRect(const QModelIndex& index) const;
  // The item's full title when the pane's width cuts its label off (the tooltip it shows);
  // empty when the whole label is in sight.
  QString CutOffTitle(const QModelIndex& index) const;

 signals:
  // The page to show (GB 2312 reference; empty: the manual's default page).
  void pageRequested(const std::string& reference);
  // A text for the main window's status line (GB 2312).
  void statusTextChanged(const std::string& text);
  // Widen (+1) or narrow (-1) the navigation pane.
  void paneStepRequested(int steps);
  // Step the page history: 0 back, 1 forward.
  void historyRequested(int direction);
  void searchDialogRequested();
  // A followed link selects its node on the contents tab: the pane shows that tab.
  void contentsTabRequested();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(
      const QModelIndex& index, const QEvent* event = nullptr) const override;
  bool viewportEvent(QEvent* event) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  void OnSelectionChanged();
  void ShowNodePage();
  void ReportNode(const qmq::CatalogueNode* node);
  void SetBranchExpanded(const qmq::CatalogueNode* node, bool expanded);
  bool IsOnLabel(const QPoint& point, QModelIndex* index) const;
  // True when point lies on the open/close button left of an item that has children.
  bool IsOnBranchButton(const QPoint& point) const;
  void ShowTreeMenu(const QPoint& globalPos);

  qmq::OpenManual& manual_;
  CCatalogueModel* model_ = nullptr;
};
