/*
 * Creates the navigation tab control on first request and keeps it covering the whole pane; until
 * CreateNavigationTabs runs, the pane stays empty.
 */
#include "nav/CMyLeftView.h"

#include <QResizeEvent>

#include "nav/CNavTabCtrl.h"

CMyLeftView::CMyLeftView(qmq::OpenManual& manual, QWidget* parent)
    : QWidget(parent), manual_(manual) {}

CMyLeftView::~CMyLeftView() = default;

void CMyLeftView::CreateNavigationTabs() {
  if (tabs_) return;
  tabs_ = new CNavTabCtrl(manual_, this);
  // Sized before CreatePages, whose controls start as wide as the tab control.
  tabs_->setGeometry(rect());
  tabs_->show();
  tabs_->CreatePages();
}

void CMyLeftView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (tabs_) tabs_->setGeometry(0, 0, event->size().width(), event->size().height());
}
