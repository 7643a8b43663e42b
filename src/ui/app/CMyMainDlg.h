#pragma once
// The main window: toolbar at the top, status line along the bottom, and between them the
// frame with the navigation pane and the page view. It creates the windows inside and wires
// them to each other (ConnectWindows, the program's flow), lays them out and collapses,
// restores and steps the navigation pane. Its keys (Commands.h) are taken before any control
// inside sees them.
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <string>

#include "app/CDesktopLauncher.h"
#include "app/CaptionZones.h"
#include "app/PaneLayout.h"

namespace qmq {
class OpenManual;
}

class QKeyEvent;
class CStatusLine;
class CCommandDispatcher;
class CCommandToolBar;
class CMyFrameWnd;
class CSearchDialog;

class CMyMainDlg : public QDialog {
  Q_OBJECT
 public:
  // Builds the window and the windows inside for manual (which outlives them all), from the
  // start-up values the manual read, and shows the page of the last selection.
  explicit CMyMainDlg(qmq::OpenManual& manual, QWidget* parent = nullptr);
  ~CMyMainDlg() override;

  // text: GB 2312 bytes.
  void SetStatusText(const std::string& text);
  void ToggleNavigationPane();
  void SetNavigationPane(qmq::PaneRequest request);
  void StepNavigationPane(int steps);
  void ShowSearchDialog();

  // The modal about box.
  void ShowAboutBox();

  // Acts on a toolbar or help-menu command id (ToolbarButtons.h, Commands.h): shows the
  // navigation pane's tab the command needs first, then acts.
  void RunCommand(int command);
  // The help menu under the help button (not modal; it goes when it closes).
  void ShowHelpMenu();
  // What opens the help file and addresses (CDesktopLauncher).
  void SetUrlLauncher(CDesktopLauncher::UrlLauncher launcher);
  // What the commands and keys ask of the windows.
  CCommandDispatcher* Commands() const { return commands_; }
  // The help menu while it is shown, else null.
  QMenu* HelpMenu() const { return helpMenu_; }

  // Ends the dialog through ShutDown.
  void done(int result) override;
  // Stores the placement and the navigation pane's width in the open manual, has the panes
  // put their lists there (closing) and destroys the windows inside, so that nothing changes
  // the manual after the close. Acts once; the application calls it again after the event
  // loop, for a loop that ended without a close.
  void ShutDown();

  bool NavigationPaneCollapsed() const { return navigationPaneCollapsed_; }
  CMyFrameWnd* Frame() const { return frame_; }
  CCommandToolBar* ToolBar() const { return toolBar_; }
  CStatusLine* StatusLine() const { return statusLine_; }
  // The search dialog; null until it is first opened.
  CSearchDialog* SearchDialog() const { return searchDialog_; }
  // The status line's text as GB 2312 bytes.
  std::string StatusText() const;

  // Shows the status text for a mouse move over the caption at (dx, dy) from the window's
  // top-left corner, where the platform reports such moves (Windows); clientWidth in the
  // same pixels.
  void ShowCaptionButtonText(int dx, int dy, int clientWidth);

 signals:
  // The window is closing: the panes put what they keep for the next run into the manual.
  void closing();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
#ifdef Q_OS_WIN
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

 private:
  void CreateToolBar();
  void ConnectWindows();
  // The tab control, the page view and the contents tree exist (not after the close).
  bool WindowsReady() const;
  int CurrentTab() const;
  // The window's keys, from the application's event filter; true when the key is consumed.
  bool HandleKey(const QKeyEvent* key);
  void ConnectSearchDialog();
  // A search hit is opened from the search page or the search dialog: reference is its page,
  // markText the text that page marks (GB 2312; empty: none).
  void ShowSearchHit(const std::string& reference, const std::string& markText);

  qmq::OpenManual& manual_;
  bool navigationPaneCollapsed_ = false;
  bool sizedOnce_ = false;
  bool shutDown_ = false;
  bool systemMenuExtended_ = false;
  CMyFrameWnd* frame_ = nullptr;
  CCommandToolBar* toolBar_ = nullptr;
  CStatusLine* statusLine_ = nullptr;
  CSearchDialog* searchDialog_ = nullptr;
  CCommandDispatcher* commands_ = nullptr;
  qmq::CaptionHover captionHover_;
  CDesktopLauncher launcher_;
  QPointer<QMenu> helpMenu_;
};
