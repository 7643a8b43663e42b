#pragma once
// The picture window of the browse dialog: shows one picture fitted into its client area and
// lets the user pan it, zoom it by dragging the mouse up or down, zoom into a rectangle
// dragged with a rubber band, and fit it again. The view modes come from the dialog's toolbar
// and from this window's context menu; the arithmetic is qmq::PictureView's. A new picture
// keeps the scale, the pan offset and the mode.
#include <QCursor>
#include <QFrame>
#include <QImage>
#include <string>

#include "picture/GifDecoder.h"
#include "picture/PictureView.h"

class QMenu;

class CBaseWnd : public QFrame {
  Q_OBJECT
 public:
  // Hot spots of the cursors (pan and window zoom at the centre, zoom in the lens).
  static constexpr int kPanHotSpot = 16;
  static constexpr int kZoomHotSpot = 11;
  static constexpr int kWindowZoomHotSpot = 16;

  explicit CBaseWnd(QWidget* parent = nullptr);

  // Loads a GIF file (native path bytes: GB 2312 on Windows) as the picture and draws it with
  // the current scale and pan: 1, or 0 when the path (200 bytes or more, a name not ending in
  // "gif"), the file or its content is refused; the previous picture then stays.
  int LoadPictureFile(const std::string& path);
  // Scale 1, no pan, mode none; drawn again.
  void FitPicture();
  // Draws the client area again from the picture, the scale and the pan offset.
  void DrawPicture();
  // Moves the rubber band's far corner to (x, y), client coordinates.
  void DrawRubberBand(int x, int y);
  // Zooms into the rectangle from the down point to the rubber band's corner.
  void ApplyWindowZoom();
  void SetViewMode(int mode);
  // The context menu's and the toolbar's view commands (qmq::PictureCommand); others are
  // ignored.
  void OnViewCommand(int command);

  // The context menu "VIEW_MENU", its items carrying their pictures and wired to
  // OnViewCommand. The caller owns it.
  QMenu* CreateViewMenu();

  // The client area as it is painted: white with the picture, or black when the picture is
  // out of view, with the rubber band inverted over it.
  QImage ClientImage() const;
  const qmq::PictureView& View() const { return view_; }
  // The picture (1 bit per pixel as QImage::Format_Mono, 4 and 8 bits as Format_Indexed8,
  // with the colour table); null before the first picture.
  const QImage& Picture() const { return picture_; }
  const std::string& PicturePath() const { return picturePath_; }

  // The decoder's bottom-up bitmap as an image with the top row first; a null image when the
  // memory cannot be had.
  static QImage ImageFromBitmap(const qmq::GifBitmap& bitmap);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  qmq::EdgeRect ClientEdges() const;
  QPoint ClientPoint(const QPointF& widgetPoint) const;
  void UpdateCursor();

  qmq::PictureView view_;
  QCursor zoomCursor_;
  QCursor panCursor_;
  QCursor windowZoomCursor_;
  QImage picture_;
  std::string picturePath_;
};
