#include "common/CKeptPlacement.h"

#include <QEvent>
#include <QWidget>

CKeptPlacement::CKeptPlacement(QWidget* window) : QObject(window), window_(window) {
  window->installEventFilter(this);
}

bool CKeptPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && !window_->isMinimized()) {
    // A spontaneous hide or show is the window system's (minimising, another desktop):
    // nothing to keep or restore then.
    if (event->type() == QEvent::Hide && !event->spontaneous()) {
      placement_ = window_->saveGeometry();
    } else if (event->type() == QEvent::Show && !event->spontaneous() && !placement_.isEmpty()) {
      window_->restoreGeometry(placement_);
    }
  }
  return QObject::eventFilter(watched, event);
}
