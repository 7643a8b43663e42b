#pragma once
// The picture browse dialog "浏览图形": a resizable window with a toolbar (pan, zoom, window
// zoom, fit, exit) above the picture window. The page view creates it once, hidden, and hands
// it each picture to show; exit and the close box only hide it, so the picture window keeps
// its scale, pan offset and mode for the next picture.
#include <QDialog>
#include <string>

class CBaseWnd;
class CCommandToolBar;

class CPictureBrowseDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CPictureBrowseDlg(QWidget* parent = nullptr);

  // Loads the picture file (native path bytes: GB 2312 on Windows) into the picture window:
  // 1, or 0 when it was refused (path of 200 bytes or more, a name not ending in "gif", an
  // unreadable file, no picture in it).
  int OpenPicture(const std::string& path);
  // Opens the picture and, when that worked, shows the dialog in front: OpenPicture's result.
  // A refused picture leaves the dialog as it was.
  int ShowPictureFile(const std::string& path);

  // The toolbar's commands (qmq::PictureCommand): exit hides the dialog, the others go to the
  // picture window.
  void OnCommand(int command);

  CBaseWnd* PictureWindow() const { return pictureWindow_; }
  CCommandToolBar* ToolBar() const { return toolBar_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateToolBar();

  CBaseWnd* pictureWindow_ = nullptr;
  CCommandToolBar* toolBar_ = nullptr;
};
