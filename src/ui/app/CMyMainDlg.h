#pragma once
// The main window: toolbar at the top, status line along the bottom, and between them the
// frame with the navigation pane and the page view. It creates the windows inside and wires
// them to each other (ConnectWindows, the program's flow), lays them out and collapses,
// restores and steps the navigation pane. Its keys (Commands.h) are taken before any control
// inside sees them.
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <string>

#include "app/CDesktopLauncher.h"
#include "app/CaptionZones.h"
#include "app/PaneLayout.h"

namespace qmq {
class OpenManual;
struct ManualChoice;
}  // namespace qmq

class QKeyEvent;
class QMimeData;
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

  // The manual open in the window: the one it was built for, or one opened since, which the
  // window owns. The application writes its files at the close.
  qmq::OpenManual& Manual() const { return *manual_; }
  // The open dialog (Ctrl+O, the help menu's first entry); not modal for the program. A path
  // chosen there goes to OpenManualPath.
  void ShowOpenDialog();
  // Opens the manual at path (a manual folder, its manual.dat or NAME_pj.dat; any letter case)
  // in place of the open one: the new manual is read first, and one that cannot be shown leaves
  // the open one as it was, with the reason in the status line and a message. Else the open
  // manual is closed as at the end of the run (its settings and list files written) and the new
  // one shown at its own saved placement, node and lists, with windows of its own, and listed
  // first among the recent manuals. False when the open manual stays.
  bool OpenManualPath(const QString& path);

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
  // The windows that show the open manual (the frame and all inside), laid out for its saved
  // placement, and the window's title and placement from it.
  void CreateManualWindows();
  void ConnectWindows();
  void ConnectManualWindows();
  // What the open manual's windows keep goes into it, and the windows go (the close, and
  // before another manual is opened).
  void CloseManualWindows();
  // A drop onto the window: one manual folder or catalogue opens, anything else is refused
  // with the reason in the status line; both once the drop event has returned.
  void DropManual(const QMimeData* data);
  bool OpenChosenManual(const qmq::ManualChoice& choice, const std::string& path);
  // The recent manuals in menu before the action before; an entry whose folder is gone is
  // disabled, and an entry that removes those follows.
  void AddRecentManuals(QMenu* menu, QAction* before);
  // The tab control, the page view and the contents tree exist (not after the close).
  bool WindowsReady() const;
  int CurrentTab() const;
  // The window's keys, from the application's event filter; true when the key is consumed.
  bool HandleKey(const QKeyEvent* key);
  void ConnectSearchDialog();
  // A search hit is opened from the search page or the search dialog: reference is its page,
  // markText the text that page marks (GB 2312; empty: none).
  void ShowSearchHit(const std::string& reference, const std::string& markText);

  qmq::OpenManual* manual_;
  // A manual opened in the window after the one it was built for.
  std::unique_ptr<qmq::OpenManual> openedManual_;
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
