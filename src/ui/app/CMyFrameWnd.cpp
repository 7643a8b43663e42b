/*
 * Wraps the splitter of the manual's panes, passes the pane-width calls on to it, and stretches it
 * over the whole frame on each resize.
 */
#include "app/CMyFrameWnd.h"

#include <QResizeEvent>

#include "app/CMySplitterWnd.h"

CMyFrameWnd::CMyFrameWnd(qmq::OpenManual& manual, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frame"));
  splitter_ = new CMySplitterWnd(manual, this);
}

CMyFrameWnd::~CMyFrameWnd() = default;

void CMyFrameWnd::CollapseOrRestorePane(bool collapse) {
  splitter_->CollapseOrRestorePane(collapse);
}

bool CMyFrameWnd::StepPaneWidth(int steps) { return splitter_->StepPaneWidth(steps); }

int CMyFrameWnd::NavigationPaneWidth() const { return splitter_->LeftPaneWidth(); }

void CMyFrameWnd::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout manages the splitter, so it is placed by hand to fill the frame.
  splitter_->setGeometry(rect());
}
