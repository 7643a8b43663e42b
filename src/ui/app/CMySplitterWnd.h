#pragma once
// The splitter with one row and two columns: the navigation pane on the left, the page view
// on the right. It collapses, restores and steps the left pane, reopens a collapsed pane
// when the mouse rests on its edge, and toggles the pane on a double click on the bar.
#include <QSplitter>

#include "app/PaneLayout.h"

namespace qmq {
class OpenManual;
}

class CMyHtmlView;
class CMyLeftView;

class CMySplitterWnd : public QSplitter {
  Q_OBJECT
 public:
  // Creates both panes for manual (which outlives them) and has the navigation pane build its
  // tabs; the left pane starts at the width the manual's placement gives.
  explicit CMySplitterWnd(qmq::OpenManual& manual, QWidget* parent = nullptr);
  ~CMySplitterWnd() override;

  // Collapses the left pane to width 0, remembering its width, or reopens it to the
  // remembered width (100 before anything was collapsed).
  void CollapseOrRestorePane(bool collapse);
  // Widens or narrows the left pane by 104 pixels per step; narrowing a pane of 40 to 139
  // pixels closes it (true is returned: the caller marks it collapsed) and narrowing a
  // narrower one does nothing.
  bool StepPaneWidth(int steps);

  int LeftPaneWidth() const;
  int RestoreWidth() const { return rules_.RestoreWidth(); }
  CMyLeftView* LeftView() const { return leftView_; }
  CMyHtmlView* PageView() const { return pageView_; }

 signals:
  // The bar asks for the navigation pane to be restored (the mouse rested on the collapsed
  // pane's edge) or toggled (a double click).
  void navigationPaneRequested(qmq::PaneRequest request);

 protected:
  QSplitterHandle* createHandle() override;

 private:
  void SetLeftPaneWidth(int width);
  // A mouse move over the bar at point (splitter coordinates).
  void CountBarHover(const QPoint& point);

  qmq::PaneWidthRules rules_;
  qmq::HoverReopenCounter hoverCounter_;
  CMyLeftView* leftView_ = nullptr;
  CMyHtmlView* pageView_ = nullptr;
};
