/*
 * Turns a command step into Qt signals: an optional tab switch first, then at most one signal for
 * the step's action. The connected receivers do the work, and the dispatcher keeps no state.
 */
#include "app/CCommandDispatcher.h"

#include "app/ToolbarButtons.h"

CCommandDispatcher::CCommandDispatcher(QObject* parent) : QObject(parent) {}

void CCommandDispatcher::Dispatch(const qmq::CommandStep& step) {
  using qmq::CommandAction;
  // A negative tab means no switch. The switch is emitted before the action's signal, so with
  // direct connections the tab has changed by the time the action is handled.
  if (step.switchToTab >= 0) emit tabSwitchRequested(step.switchToTab);
  switch (step.action) {
    // kNone emits nothing beyond a possible tab switch.
    case CommandAction::kNone:
      break;
    case CommandAction::kExpandAll:
      emit expandAllRequested();
      break;
    case CommandAction::kCollapseAll:
      emit collapseAllRequested();
      break;
    case CommandAction::kShowSearchDialog:
      emit searchDialogRequested();
      break;
    case CommandAction::kPreviousPage:
      emit previousPageRequested();
      break;
    case CommandAction::kNextPage:
      emit nextPageRequested();
      break;
    case CommandAction::kHistoryBack:
      // historyRequested carries the direction: 0 for back, 1 for forward.
      emit historyRequested(0);
      break;
    case CommandAction::kHistoryForward:
      emit historyRequested(1);
      break;
    case CommandAction::kAddBookmark:
      emit addBookmarkRequested();
      break;
    case CommandAction::kDeleteBookmark:
      emit deleteBookmarkRequested();
      break;
    case CommandAction::kCopy:
      emit copyRequested();
      break;
    case CommandAction::kFind:
      emit findRequested();
      break;
    case CommandAction::kOpenWebSite:
      // Both address actions share one signal and differ only in the address passed.
      emit addressRequested(qmq::kMakerWebSite);
      break;
    case CommandAction::kOpenEmail:
      emit addressRequested(qmq::kMakerMailAddress);
      break;
    case CommandAction::kShowHelpMenu:
      emit helpMenuRequested();
      break;
    case CommandAction::kToggleNavigationPane:
      emit navigationPaneToggleRequested();
      break;
    case CommandAction::kOpenHelpFile:
      emit helpFileRequested();
      break;
    case CommandAction::kShowAbout:
      emit aboutBoxRequested();
      break;
    case CommandAction::kZoomIn:
      // zoomRequested carries +1 to zoom in, -1 to zoom out and 0 to reset.
      emit zoomRequested(1);
      break;
    case CommandAction::kZoomOut:
      emit zoomRequested(-1);
      break;
    case CommandAction::kZoomReset:
      emit zoomRequested(0);
      break;
    case CommandAction::kPrint:
      emit printRequested();
      break;
    case CommandAction::kSavePdf:
      emit pdfRequested();
      break;
    case CommandAction::kOpenManual:
      emit openManualRequested();
      break;
  }
}
