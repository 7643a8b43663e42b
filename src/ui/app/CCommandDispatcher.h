#pragma once
// Carries out the steps of the toolbar's and the help menu's commands and of the main
// window's keys (Commands.h) as requests, which the main window connects to the windows that
// act on them: the tab a step needs first, then its action.
#include <QObject>
#include <string>

#include "app/Commands.h"

class CCommandDispatcher : public QObject {
  Q_OBJECT
 public:
  explicit CCommandDispatcher(QObject* parent);

  void Dispatch(const qmq::CommandStep& step);

 signals:
  void tabSwitchRequested(int tab);
  void expandAllRequested();
  void collapseAllRequested();
  void previousPageRequested();
  void nextPageRequested();
  // 0 back, 1 forward.
  void historyRequested(int direction);
  void searchDialogRequested();
  void addBookmarkRequested();
  void deleteBookmarkRequested();
  void copyRequested();
  void findRequested();
  // Steps up (positive) or down the zoom ladder; 0 returns to 100 %.
  void zoomRequested(int steps);
  void printRequested();
  void pdfRequested();
  // A web or "mailto:" address to open (GB 2312).
  void addressRequested(const std::string& address);
  void helpFileRequested();
  void helpMenuRequested();
  void navigationPaneToggleRequested();
  void aboutBoxRequested();
  void openManualRequested();
};
