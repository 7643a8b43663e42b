/*
 * Computes where the picture window draws its picture and how the mouse changes the view.
 * LayoutPicture turns a client rectangle, a scale and a pan into a destination rectangle and a
 * picture rectangle that keeps the picture's proportions. SampleAxis maps window pixels to picture
 * pixels along one axis. PictureView holds the mode, scale, pan, down point and corner that the
 * mouse handlers update. A window zoom needs LeftButtonDown in the armed mode, then MouseMove
 * calls that set the corner, then LeftButtonUp, which applies it.
 */
#include "picture/PictureView.h"

#include <algorithm>
#include <cmath>

namespace qmq {

namespace {

// Far beyond any window, yet leaves room for a few sums of such values in 64 bits.
constexpr std::int64_t kPositionLimit = std::int64_t{1} << 60;

// Saturates to the position limit first and then clamps into int, so a huge or infinite double
// gives INT32_MAX or INT32_MIN rather than an out-of-range cast.
int TruncateToInt(double value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(TruncateToPosition(value), INT32_MIN, INT32_MAX));
}

}  // namespace

std::int64_t TruncateToPosition(double value) {
  // NaN must be caught first because it fails both comparisons below.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(kPositionLimit)) return kPositionLimit;
  if (value <= -static_cast<double>(kPositionLimit)) return -kPositionLimit;
  return static_cast<std::int64_t>(value);
}

PictureLayout LayoutPicture(const EdgeRect& client, double scale, std::int64_t panX,
                            std::int64_t panY, int pictureWidth, int pictureHeight) {
  const std::int64_t L = client.left;
  const std::int64_t T = client.top;
  const std::int64_t R = client.right;
  const std::int64_t B = client.bottom;
  // Clamping the pan keeps every sum below inside 64 bits, whatever the caller passes.
  panX = std::clamp(panX, -kPositionLimit, kPositionLimit);
  panY = std::clamp(panY, -kPositionLimit, kPositionLimit);

  const std::int64_t cx = (L + R) / 2;
  const std::int64_t cy = (T + B) / 2;
  const std::int64_t scaledRight = TruncateToPosition(static_cast<double>(R) * scale);
  const std::int64_t scaledBottom = TruncateToPosition(static_cast<double>(B) * scale);
  // Example: client {0,0,100,80} at scale 2 with no pan gives cx 50, scaledRight 200, ox -100 and
  // oy -80, so the destination is {-50,-40,150,120}: the client doubled about its centre.
  const std::int64_t ox = panX - (scaledRight + L) / 2;
  const std::int64_t oy = panY - (scaledBottom + T) / 2;

  PictureLayout layout;
  EdgeRect& d = layout.destination;
  d = {L + ox + cx, T + oy + cy, scaledRight + ox + cx, scaledBottom + oy + cy};
  // A negative scale, which a window zoom dragged up or to the left produces, inverts the
  // destination and lands here.
  if (d.bottom < 0 || d.top > B || d.right < 0 || d.left > R || d.bottom < d.top ||
      d.right < d.left) {
    layout.black = true;
    return layout;
  }
  // Without picture dimensions the ratios below would divide by zero, so an empty picture
  // rectangle at the destination's corner is returned instead.
  if (pictureWidth <= 0 || pictureHeight <= 0) {
    layout.picture = {d.left, d.top, d.left, d.top};
    return layout;
  }

  const double width = static_cast<double>(d.Width());
  const double height = static_cast<double>(d.Height());
  const double rx = width / pictureWidth;
  const double ry = height / pictureHeight;
  std::int64_t x, y, w, h;
  // Example: a 200 x 100 destination and a 100 x 100 picture give rx 2 and ry 1, so the picture
  // becomes 100 x 100 at left + 50.
  if (rx > ry) {
    // As high as the destination, centred across.
    w = TruncateToPosition(pictureWidth * ry);
    h = d.Height();
    x = TruncateToPosition((width - static_cast<double>(w)) * 0.5 + static_cast<double>(d.left));
    y = d.top;
  } else {
    // As wide as the destination, centred up and down.
    w = d.Width();
    h = TruncateToPosition(pictureHeight * rx);
    x = d.left;
    y = TruncateToPosition((height - static_cast<double>(h)) * 0.5 + static_cast<double>(d.top));
  }
  layout.picture = {x, y, x + w, y + h};
  return layout;
}

std::vector<int> SampleAxis(std::int64_t start, std::int64_t length, int sourceLength,
                            std::int64_t from, std::int64_t to) {
  std::vector<int> map;
  if (length <= 0 || sourceLength <= 0) return map;
  from = std::max(from, start);
  to = std::min(to, start + length);
  if (from >= to) return map;
  map.reserve(static_cast<std::size_t>(to - from));
  // step is the number of picture pixels per window pixel. Example: 4 window pixels over 2 picture
  // pixels give step 0.5 and centres 0.25, 0.75, 1.25 and 1.75, so the map is 0, 0, 1, 1.
  const double step = static_cast<double>(sourceLength) / static_cast<double>(length);
  for (std::int64_t d = from; d < to; ++d) {
    const double centre = (static_cast<double>(d - start) + 0.5) * step;
    map.push_back(std::clamp(static_cast<int>(centre), 0, sourceLength - 1));
  }
  return map;
}

void PictureView::FitPicture() {
  scale_ = 1.0;
  panX_ = 0;
  panY_ = 0;
  mode_ = kViewNone;
}

void PictureView::LeftButtonDown(int x, int y) {
  if (mode_ == kViewWindowZoomArmed) {
    mode_ = kViewWindowZoomDragging;
    cornerX_ = kNoRubberBand;
    // The corner is reset, so RubberBand reports no band until the mouse has moved after the
    // press.
    cornerY_ = kNoRubberBand;
  }
  downX_ = x;
  downY_ = y;
}

PictureView::Redraw PictureView::MouseMove(int x, int y, bool leftButtonOnly) {
  if (!leftButtonOnly) return Redraw::kNothing;
  switch (mode_) {
    case kViewPan:
      // Pan adds the movement since the last message and then makes the current point the new down
      // point, so each movement is counted once.
      panX_ = std::clamp(panX_ + (std::int64_t{x} - downX_), -kPositionLimit, kPositionLimit);
      panY_ = std::clamp(panY_ + (std::int64_t{y} - downY_), -kPositionLimit, kPositionLimit);
      downX_ = x;
      downY_ = y;
      return Redraw::kPicture;
    case kViewZoom: {
      // Moving up raises the scale: 100 pixels up from scale 1 gives 1 - (-100 x 0.01) = 2.
      const double newScale = scale_ - (static_cast<double>(y) - downY_) * kZoomPerPixel;
      // A refused scale returns before the down point is updated, so further movement is measured
      // from the last accepted point.
      if (newScale < kMinimumZoomScale || newScale > kScaleLimit) return Redraw::kNothing;
      // The point at the window centre stays where it is.
      const double ratio = newScale / scale_;
      panX_ = TruncateToPosition(static_cast<double>(panX_) * ratio);
      panY_ = TruncateToPosition(static_cast<double>(panY_) * ratio);
      scale_ = newScale;
      downX_ = x;
      downY_ = y;
      return Redraw::kPicture;
    }
    case kViewWindowZoomDragging:
      SetRubberBandCorner(x, y);
      return Redraw::kRubberBand;
    default:
      return Redraw::kNothing;
  }
}

bool PictureView::LeftButtonUp(int x, int y, const EdgeRect& client) {
  if (mode_ != kViewWindowZoomDragging) return false;
  SetRubberBandCorner(x, y);
  // The result is not used: whether or not the zoom changed the view, the mode returns to none.
  ApplyWindowZoom(client);
  mode_ = kViewNone;
  // The rubber band goes in any case.
  return true;
}

void PictureView::SetRubberBandCorner(int x, int y) {
  cornerX_ = x;
  cornerY_ = y;
}

std::optional<EdgeRect> PictureView::RubberBand() const {
  if (mode_ != kViewWindowZoomDragging || cornerX_ == kNoRubberBand) return std::nullopt;
  return EdgeRect{std::min(downX_, cornerX_), std::min(downY_, cornerY_),
                  std::max(downX_, cornerX_), std::max(downY_, cornerY_)};
}

bool PictureView::ApplyWindowZoom(const EdgeRect& client) {
  const int x0 = downX_;
  const int y0 = downY_;
  const double w = static_cast<double>(cornerX_) - x0;
  const double h = static_cast<double>(cornerY_) - y0;
  // A click without movement has no rectangle to zoom into.
  if (w == 0 && h == 0) return false;
  const double cw = static_cast<double>(client.Width());
  const double ch = static_cast<double>(client.Height());
  if (cw <= 0 || ch <= 0) return false;
  // A side of zero length gives an infinite ratio: the other side decides.
  const double f = std::min(cw / w, ch / h);
  const double newScale = f * scale_;
  const double size = std::fabs(newScale);
  // The condition is written negated so that a NaN also fails. Taking the absolute size lets a
  // negative scale from a reversed drag pass when its size is in range.
  if (!(size <= kScaleLimit && size >= 1 / kScaleLimit)) return false;

  const double cx = static_cast<double>((client.left + client.right) / 2);
  const double cy = static_cast<double>((client.top + client.bottom) / 2);
  const int x0New = TruncateToInt(cx - (cx - x0) / scale_);
  const int y0New = TruncateToInt(cy - (cy - y0) / scale_);
  const double panX = static_cast<double>(panX_);
  const double panY = static_cast<double>(panY_);
  // The old pan is divided by the old scale and the result is multiplied by the new scale, so the
  // pan is carried over to the new scale.
  panX_ = TruncateToPosition(((cx - w / (2 * scale_)) - x0New + panX / scale_) * newScale);
  panY_ = TruncateToPosition(((cy - h / (2 * scale_)) - y0New + panY / scale_) * newScale);
  downX_ = x0New;
  downY_ = y0New;
  scale_ = newScale;
  return true;
}

std::optional<PixelRect> PictureWindowRect(int clientWidth, int clientHeight) {
  // A client of 100 pixels or less in either direction gets no picture window.
  if (clientWidth <= 100 || clientHeight <= 100) return std::nullopt;
  return PixelRect{2, 25, clientWidth - 4, clientHeight - 27};
}

std::optional<GifBitmap> ReadPictureFile(const std::string& path) {
  // The longest path accepted is 199 bytes, so the path and its terminating zero fit the
  // kPicturePathBuffer buffer. Longer paths are refused before any file access.
  if (path.size() >= kPicturePathBuffer) return std::nullopt;
  return DecodePictureFile(path);
}

}  // namespace qmq
