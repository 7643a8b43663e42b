#pragma once
// The contents tree: the catalogue as a tree of books and pages in the navigation pane's first
// tab. Selecting a node shows its page; F5/F6 step through the pages in catalogue order;
// links followed in a page select their nodes; the selection is kept between runs.
#include <QTreeView>
#include <string>

#include "app/ProgramLinks.h"

class CCatalogueModel;
class QMenu;

class CMyTreeCtrl : public QTreeView, public qmq::ContentsTreeLink {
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

  // Loads the catalogue named by the start-up values (and consumes that path), registers the
  // tree in the program links.
  explicit CMyTreeCtrl(QWidget* parent = nullptr);
  // Writes the settings file (selection path, width) and leaves the program links.
  ~CMyTreeCtrl() override;

  int FollowNavigatedPage(const char* url) override;
  void NextPage() override;
  void PreviousPage() override;
  void ExpandAll() override;
  void CollapseAll() override;
  void SelectNodeByReference(const char* reference) override;
  const qmq::CatalogueNode* RootNode() const override;
  const qmq::CatalogueNode* SelectedNode() const override;
  // Selects node (null clears the selection); the page follows through ShowNodePage.
  void SelectNode(const qmq::CatalogueNode* node) override;

  // Reselects the node saved at the last exit (consumes the start-up path), else the root.
  void RestoreLastSelection();
  // Runs one of the tree's menu commands.
  void RunCommand(int command);

  CCatalogueModel* CatalogueModel() const { return model_; }
  // The area around an item's label that answers the mouse: the text widened 30 pixels to
  // the left so that it covers the picture. Empty for an invalid index.
  QRect LabelHitRect(const QModelIndex& index) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  void LoadCatalogue();
  void ShowNodePage();
  void ReportNode(const qmq::CatalogueNode* node);
  void SetBranchExpanded(const qmq::CatalogueNode* node, bool expanded);
  bool IsOnLabel(const QPoint& point, QModelIndex* index) const;
  // True when point lies on the open/close button left of an item that has children.
  bool IsOnBranchButton(const QPoint& point) const;
  void ShowTreeMenu(const QPoint& globalPos);

  CCatalogueModel* model_ = nullptr;
};
