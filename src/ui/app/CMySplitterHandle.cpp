#include "app/CMySplitterHandle.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/CMySplitterWnd.h"

namespace {
const QColor kBarColour(224, 223, 227);
const QColor kBarEdgeColour(160, 160, 164);
}  // namespace

CMySplitterHandle::CMySplitterHandle(Qt::Orientation orientation, CMySplitterWnd* parent)
    : QSplitterHandle(orientation, parent), owner_(parent) {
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
  owner_->OnBarMouseMove(mapToParent(event->position().toPoint()));
  QSplitterHandle::mouseMoveEvent(event);
}

void CMySplitterHandle::mouseDoubleClickEvent(QMouseEvent* event) {
  QSplitterHandle::mouseDoubleClickEvent(event);
  owner_->OnBarDoubleClick();
}
