#include "app/PaneLayout.h"

namespace qmq {

bool CollapsedAfter(PaneRequest request, bool collapsed) {
  switch (request) {
    case PaneRequest::kRestore:
      return false;
    case PaneRequest::kCollapse:
      return true;
    case PaneRequest::kToggle:
      break;
  }
  return !collapsed;
}

int PaneWidthRules::CollapseOrRestore(bool collapse, int currentWidth) {
  if (collapse) {
    // Collapsing a pane that is closed already (e.g. dragged shut by the user) keeps the
    // width it reopens to; remembering 0 would leave no way to reopen it.
    if (currentWidth >= 2) restoreWidth_ = currentWidth;
    return 0;
  }
  return restoreWidth_;
}

PaneStepResult PaneWidthRules::Step(int steps, int currentWidth) {
  PaneStepResult result;
  if (currentWidth < kCloseWhenNarrowerThan && steps < 0) {
    if (currentWidth < kNarrowestSteppedPane) return result;
    // Too narrow for another step: the pane closes and reopens at a usable width.
    restoreWidth_ = kRestoreAfterNarrowClose;
    result.changed = true;
    result.newWidth = 0;
    result.markedCollapsed = true;
    return result;
  }
  result.changed = true;
  result.newWidth = currentWidth + kPaneStep * steps;
  if (result.newWidth < 0) result.newWidth = 0;
  return result;
}

bool HoverReopenCounter::OnMouseMove(int x, int y, int leftWidth, int leftHeight) {
  const bool nearCollapsedEdge = leftWidth < 2 && y > 10 && y < leftHeight - 10 && x < 10;
  if (!nearCollapsedEdge) {
    count_ = 0;
    return false;
  }
  if (++count_ < 3) return false;
  count_ = 0;
  return true;
}

}  // namespace qmq
