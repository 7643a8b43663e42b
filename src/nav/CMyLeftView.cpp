/*
 * Holds the navigation tab control as the pane's only child; it is created on demand and resized
 * to fill the pane whenever the pane is resized.
 */
#include "nav/CMyLeftView.h"

#include <QResizeEvent>

#include "app/ProgramLinks.h"
#include "nav/CNavTabCtrl.h"

CMyLeftView::CMyLeftView(QWidget* parent) : QWidget(parent) {}

CMyLeftView::~CMyLeftView() {
  // The control is deleted before QWidget's destructor deletes the remaining children; a deleted
  // child leaves its parent's child list, so it is not deleted twice.
  delete tabs_;
  tabs_ = nullptr;
}

void CMyLeftView::CreateNavigationTabs() {
  // The guard makes repeated calls harmless and keeps a single registration in the links.
  if (tabs_) return;
  tabs_ = new CNavTabCtrl(this);
  // The control is sized to the current rectangle at once, because resizeEvent only catches later
  // changes.
  tabs_->setGeometry(rect());
  tabs_->show();
  tabs_->CreatePages();
  qmq::Links().navigation = tabs_;
}

void CMyLeftView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (tabs_) tabs_->setGeometry(0, 0, event->size().width(), event->size().height());
}
