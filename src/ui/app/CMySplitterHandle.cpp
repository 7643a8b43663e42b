/*
 * Paints the splitter bar as a flat fill with a darker line down its left and right edges. It also
 * passes mouse moves and double clicks to the splitter as signals, while the base class still does
 * the dragging.
 */
#include "app/CMySplitterHandle.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kBarColour(224, 223, 227);
const QColor kBarEdgeColour(160, 160, 164);
}  // namespace

CMySplitterHandle::CMySplitterHandle(Qt::Orientation orientation, QSplitter* parent)
    : QSplitterHandle(orientation, parent) {
  // Without tracking, mouseMoveEvent would fire only while a button is held, and the splitter
  // could not see the pointer resting on the bar.
  setMouseTracking(true);
}

CMySplitterHandle::~CMySplitterHandle() = default;

void CMySplitterHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBarColour);
  painter.setPen(kBarEdgeColour);
  painter.drawLine(0, 0, 0, height() - 1);
  painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

void CMySplitterHandle::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved(mapToParent(event->position().toPoint()));
  QSplitterHandle::mouseMoveEvent(event);
}

void CMySplitterHandle::mouseDoubleClickEvent(QMouseEvent* event) {
  // The base handler runs first, so the signal is emitted after QSplitterHandle has handled the
  // double click.
  QSplitterHandle::mouseDoubleClickEvent(event);
  emit doubleClicked();
}
