#pragma once
// The main window: toolbar at the top, status line along the bottom, and between them the
// frame with the navigation pane and the page view. It lays these out itself from the
// layout scale, remembers its placement for the settings file, and collapses, restores and
// steps the navigation pane.
#include <QDialog>
#include <string>

#include "app/CaptionZones.h"
#include "app/ProgramLinks.h"

class QLabel;
class QToolBar;
class CMyFrameWnd;

class CMyMainDlg : public QDialog, public qmq::MainWindowLink {
  Q_OBJECT
 public:
  // Builds the window from qmq::Links().startup and registers it as the main window.
  explicit CMyMainDlg(QWidget* parent = nullptr);
  ~CMyMainDlg() override;

  // qmq::MainWindowLink
  void SetStatusText(const std::string& text) override;
  void ToggleNavigationPane() override;
  void SetNavigationPane(int mode) override;
  void StepNavigationPane(int steps) override;
  void ShowSearchDialog() override;

  // The modal about box.
  void ShowAboutBox();

  // Ends the dialog: stores the placement, has the navigation pane save its lists and
  // destroys the frame (whose contents tree writes the settings file) before the dialog
  // returns.
  void done(int result) override;

  int NavigationPaneCollapsed() const { return navigationPaneCollapsed_; }
  CMyFrameWnd* Frame() const { return frame_; }
  QToolBar* ToolBar() const { return toolBar_; }
  QLabel* StatusLine() const { return statusLine_; }
  // The status line's text as GB 2312 bytes.
  std::string StatusText() const;

  // Shows the status text for a mouse move over the caption at (dx, dy) from the window's
  // top-left corner, where the platform reports such moves (Windows); clientWidth in the
  // same pixels.
  void OnCaptionMouseMove(int dx, int dy, int clientWidth);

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
  void ApplyStartupPlacement();
  void ShutDown();

  int navigationPaneCollapsed_ = 0;
  bool sizedOnce_ = false;
  bool shutDown_ = false;
  bool systemMenuExtended_ = false;
  CMyFrameWnd* frame_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QLabel* statusLine_ = nullptr;
  qmq::CaptionHover captionHover_;
};
