#pragma once
// The child frame in the middle of the main window. It holds the splitter with the
// navigation pane and the page view and passes the pane operations on to it.
#include <QWidget>

class CMySplitterWnd;

class CMyFrameWnd : public QWidget {
  Q_OBJECT
 public:
  // paneWidth: the navigation pane's initial width.
  explicit CMyFrameWnd(int paneWidth, QWidget* parent = nullptr);
  ~CMyFrameWnd() override;

  // 1 collapses the navigation pane, 0 restores it.
  void CollapseOrRestorePane(int collapse);
  // Widens (+1) or narrows (-1) the navigation pane; true when narrowing closed it.
  bool StepPaneWidth(int steps);
  int NavigationPaneWidth() const;
  CMySplitterWnd* Splitter() const { return splitter_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CMySplitterWnd* splitter_ = nullptr;
};
