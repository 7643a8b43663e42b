#pragma once
// The splitter's bar: drawn in the window's background colour, it reports mouse moves
// (also without a button pressed) and double clicks to its splitter.
#include <QSplitterHandle>

class CMySplitterWnd;

class CMySplitterHandle : public QSplitterHandle {
  Q_OBJECT
 public:
  CMySplitterHandle(Qt::Orientation orientation, CMySplitterWnd* parent);
  ~CMySplitterHandle() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  CMySplitterWnd* owner_;
};
