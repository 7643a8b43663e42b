#pragma once
// The splitter's bar: drawn in the window's background colour, it reports mouse moves
// (also without a button pressed) and double clicks to its splitter.
#include <QSplitterHandle>

class CMySplitterHandle : public QSplitterHandle {
  Q_OBJECT
 public:
  CMySplitterHandle(Qt::Orientation orientation, QSplitter* parent);
  ~CMySplitterHandle() override;

 signals:
  // The mouse moved over the bar; point in the splitter's coordinates.
  void mouseMoved(const QPoint& point);
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};
