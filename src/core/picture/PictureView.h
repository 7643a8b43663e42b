#pragma once
// The picture window's arithmetic, without the toolkit: where a picture is drawn for a scale
// and a pan offset, which picture pixel each window pixel shows, and what the mouse does in
// each view mode (pan, zoom, window zoom with a rubber band). The window class paints what
// LayoutPicture says and hands its mouse messages to a PictureView.
//
// Positions are 64-bit, scales are kept within kScaleLimit and every conversion of a double to
// a position saturates, so that nothing the user does can overflow.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/PixelRect.h"
#include "picture/GifDecoder.h"

namespace qmq {

enum PictureViewMode {
  kViewNone = 0,
  kViewPan = 1,
  kViewZoom = 2,
  kViewWindowZoomArmed = 3,
  kViewWindowZoomDragging = 4,
};

// Rubber-band corner coordinate meaning "no rectangle drawn yet".
inline constexpr int kNoRubberBand = -10000;
// Zoom mode: scale change per pixel of vertical movement, and the smallest scale accepted.
inline constexpr double kZoomPerPixel = 0.01;
inline constexpr double kMinimumZoomScale = 0.05;
// Scales beyond this factor, or window zooms to a scale below its inverse, are refused: at
// such a scale the window shows a fraction of one picture pixel, or the picture shrinks to
// nothing, and the positions would outgrow any arithmetic.
inline constexpr double kScaleLimit = 1e6;
// Picture paths are handled in a buffer of this many bytes: longer paths are refused.
inline constexpr std::size_t kPicturePathBuffer = 200;

// A rectangle by its edges, right and bottom exclusive, in window pixels.
struct EdgeRect {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;
  std::int64_t Width() const { return right - left; }
  std::int64_t Height() const { return bottom - top; }
  bool operator==(const EdgeRect&) const = default;
};

// What the picture window shows in its client rectangle.
struct PictureLayout {
  // The destination lies wholly outside the client area or is inverted: all black.
  bool black = false;
  // Otherwise the client area is white except for the picture, stretched whole into
  // `picture`, which is fitted into `destination` with its proportions kept and centred
  // along the other axis.
  EdgeRect destination;
  EdgeRect picture;
};

// Truncates toward zero like an integer conversion, saturating far beyond any window size
// (NaN gives 0).
std::int64_t TruncateToPosition(double value);

// The layout for client rectangle `client`, scale and pan offset. The destination is the
// client rectangle grown about its centre by the scale and moved by the pan offset. Without
// a picture (a width or height of 0) `picture` is empty.
PictureLayout LayoutPicture(const EdgeRect& client, double scale, std::int64_t panX,
                            std::int64_t panY, int pictureWidth, int pictureHeight);

// Along one axis: which picture pixel each window pixel from `from` to `to` - 1 shows when
// `sourceLength` picture pixels are stretched over `length` window pixels starting at
// `start` (the pixel whose centre falls in it). Window pixels outside the stretched picture
// are left out: the result starts at max(from, start).
std::vector<int> SampleAxis(std::int64_t start, std::int64_t length, int sourceLength,
                            std::int64_t from, std::int64_t to);

// The view state of the picture window and its mouse handling. A new picture keeps it.
class PictureView {
 public:
  // What a mouse message asks the window to draw again.
  enum class Redraw { kNothing, kPicture, kRubberBand };

  int Mode() const { return mode_; }
  double Scale() const { return scale_; }
  std::int64_t PanX() const { return panX_; }
  std::int64_t PanY() const { return panY_; }
  int DownX() const { return downX_; }
  int DownY() const { return downY_; }
  int CornerX() const { return cornerX_; }
  int CornerY() const { return cornerY_; }

  void SetMode(int mode) { mode_ = mode; }
  // Scale 1, no pan, mode none.
  void FitPicture();

  // The left button went down at (x, y): it becomes the down point; an armed window zoom
  // starts dragging with no rectangle drawn yet.
  void LeftButtonDown(int x, int y);
  // The mouse moved to (x, y); leftButtonOnly: the left button is the only button down and
  // neither Shift nor Ctrl is held. Pan moves the picture with the mouse, zoom changes the
  // scale by kZoomPerPixel per pixel of vertical movement (up zooms in; a scale below
  // kMinimumZoomScale or above kScaleLimit is refused and the down point stays), a window zoom
  // being dragged moves the rubber band's corner.
  Redraw MouseMove(int x, int y, bool leftButtonOnly);
  // The left button went up at (x, y): a window zoom being dragged is applied to the client
  // rectangle and the mode returns to none. True when the picture must be drawn again.
  bool LeftButtonUp(int x, int y, const EdgeRect& client);

  // Moves the rubber band's corner (the band runs from the down point to the corner).
  void SetRubberBandCorner(int x, int y);
  // The rubber band on screen, if one is: its corners, both included.
  std::optional<EdgeRect> RubberBand() const;

  // Zooms the rectangle from the down point to the corner into the client rectangle: its
  // centre comes to the window centre and it grows until its longer side, relative to the
  // window, fills the window. A rectangle dragged up or to the left gives a negative scale
  // (nothing is drawn until the picture is fitted again). False, with nothing changed, for a
  // rectangle with neither width nor height, for a client area without size and for a scale
  // whose size is beyond kScaleLimit or below its inverse.
  bool ApplyWindowZoom(const EdgeRect& client);

 private:
  int mode_ = kViewNone;
  int cornerX_ = kNoRubberBand;
  int cornerY_ = kNoRubberBand;
  int downX_ = 0;
  int downY_ = 0;
  std::int64_t panX_ = 0;
  std::int64_t panY_ = 0;
  double scale_ = 1.0;
};

// Where the browse dialog puts its picture window for a client size: only when both are
// greater than 100 pixels, below the toolbar with a small margin.
std::optional<PixelRect> PictureWindowRect(int clientWidth, int clientHeight);

// The picture at path (native path bytes: GB 2312 on Windows), as the picture window loads
// it: nothing for a path of kPicturePathBuffer bytes or more, a name not ending in "gif" (in
// lower case), a file that cannot be read, or no picture in it.
std::optional<GifBitmap> ReadPictureFile(const std::string& path);

}  // namespace qmq
