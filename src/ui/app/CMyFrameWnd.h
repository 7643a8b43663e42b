#pragma once
// The child frame in the middle of the main window. It holds the splitter with the
// navigation pane and the page view and passes the pane operations on to it.
#include <QWidget>

namespace qmq {
class OpenManual;
}

class CMySplitterWnd;

class CMyFrameWnd : public QWidget {
  Q_OBJECT
 public:
  // Holds the panes of manual, which outlives them.
  explicit CMyFrameWnd(qmq::OpenManual& manual, QWidget* parent = nullptr);
  ~CMyFrameWnd() override;

  void CollapseOrRestorePane(bool collapse);
  // Widens (+1) or narrows (-1) the navigation pane; true when narrowing closed it.
  bool StepPaneWidth(int steps);
  int NavigationPaneWidth() const;
  CMySplitterWnd* Splitter() const { return splitter_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CMySplitterWnd* splitter_ = nullptr;
};
