/*
 * Builds the two-column splitter and sizes the left column from the manual's stored pane width.
 * Collapse, restore and step widths come from PaneWidthRules and are applied by SetLeftPaneWidth.
 * Each bar's mouse moves feed HoverReopenCounter, which may request a restore, and a double click
 * on the bar requests a toggle.
 */
#include "app/CMySplitterWnd.h"

#include "app/CMySplitterHandle.h"
#include "nav/CMyLeftView.h"
#include "model/OpenManual.h"
#include "view/CMyHtmlView.h"

namespace {
// Bar width in pixels.
constexpr int kBarWidth = 6;
}  // namespace

CMySplitterWnd::CMySplitterWnd(qmq::OpenManual& manual, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent) {
  setObjectName(QStringLiteral("splitter"));
  setHandleWidth(kBarWidth);
  setChildrenCollapsible(true);
  setOpaqueResize(true);

  // Both views are made without a parent; addWidget below reparents them into the splitter, which
  // then owns and deletes them.
  pageView_ = new CMyHtmlView(manual, nullptr);
  leftView_ = new CMyLeftView(manual, nullptr);
  addWidget(leftView_);
  addWidget(pageView_);
  // The left column keeps its width when the window changes size; the page view takes the
  // difference.
  setStretchFactor(0, 0);
  setStretchFactor(1, 1);
  setCollapsible(1, false);
  setSizes({manual.Placement().paneWidth, 1});

  leftView_->CreateNavigationTabs();
}

CMySplitterWnd::~CMySplitterWnd() = default;

QSplitterHandle* CMySplitterWnd::createHandle() {
  auto* bar = new CMySplitterHandle(orientation(), this);
  connect(bar, &CMySplitterHandle::mouseMoved, this, &CMySplitterWnd::CountBarHover);
  connect(bar, &CMySplitterHandle::doubleClicked, this,
          [this] { emit navigationPaneRequested(qmq::PaneRequest::kToggle); });
  return bar;
}

int CMySplitterWnd::LeftPaneWidth() const {
  const QList<int> widths = sizes();
  return widths.isEmpty() ? 0 : widths.front();
}

void CMySplitterWnd::SetLeftPaneWidth(int width) {
  const QList<int> widths = sizes();
  if (widths.size() < 2) return;
  // The two columns keep their sum, so only the split point moves. For example, with sizes 200 and
  // 600, a request for 900 is clamped to 800, giving {800, 0}. With fewer than two columns nothing
  // changes.
  const int total = widths[0] + widths[1];
  const int left = std::clamp(width, 0, total);
  setSizes({left, total - left});
}

void CMySplitterWnd::CollapseOrRestorePane(bool collapse) {
  SetLeftPaneWidth(rules_.CollapseOrRestore(collapse, LeftPaneWidth()));
}

bool CMySplitterWnd::StepPaneWidth(int steps) {
  const qmq::PaneStepResult step = rules_.Step(steps, LeftPaneWidth());
  if (step.changed) SetLeftPaneWidth(step.newWidth);
  return step.markedCollapsed;
}

void CMySplitterWnd::CountBarHover(const QPoint& point) {
  const QWidget* left = widget(0);
  // A missing left pane, or one with no height, falls back to the splitter's own height, so the
  // counter still gets a usable height.
  const int leftHeight = left && left->height() > 0 ? left->height() : height();
  if (hoverCounter_.OnMouseMove(point.x(), point.y(), LeftPaneWidth(), leftHeight)) {
    emit navigationPaneRequested(qmq::PaneRequest::kRestore);
  }
}
