/*
 * Layout arithmetic for the main window, plus the screen fit of a restored placement. The layout
 * functions turn client sizes and the layout scale into {x, y, width, height} rectangles,
 * truncating fractions toward zero. PlaceOnScreens leaves a window where it is when some work area
 * can take it; otherwise it shrinks the window to fit the nearest area and moves it inside.
 */
#include "app/MainLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qmq {

namespace {
// Truncation toward zero, as every layout formula uses.
int Trunc(double value) { return static_cast<int>(value); }

// Width and height of the overlap of two rectangles; zero or negative when they do not meet.
int OverlapWidth(const PixelRect& a, const PixelRect& b) {
  return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
}
int OverlapHeight(const PixelRect& a, const PixelRect& b) {
  return std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
}

// Square of the gap between two rectangles; 0 when they touch or overlap.
std::int64_t GapSquared(const PixelRect& a, const PixelRect& b) {
  // A negative overlap is a gap: window x 0..100 and area x 150..250 overlap by -50, so dx is 50.
  // 64-bit squares keep large gaps from overflowing.
  const std::int64_t dx = std::max(0, -OverlapWidth(a, b));
  const std::int64_t dy = std::max(0, -OverlapHeight(a, b));
  return dx * dx + dy * dy;
}

bool CanBeTaken(const PixelRect& window, const PixelRect& area) {
  // Only the window's top band, at most kReachableBandHeight tall, must lie inside the area. The
  // area must cover the band's full height and at least kReachableWidth of its width, or all of it
  // when the window is narrower.
  const PixelRect band{window.x, window.y, window.width,
                       std::min(window.height, kReachableBandHeight)};
  return OverlapHeight(band, area) >= band.height &&
         OverlapWidth(band, area) >= std::min(window.width, kReachableWidth);
}

// start..start+length moved the least distance into from..from+room (length <= room).
int MoveInto(int start, int length, int from, int room) {
  // Example: start 1900, length 800, from 0 and room 1920 give 1120. PlaceOnScreens shrinks the
  // length first, so the clamp bounds never cross.
  return std::clamp(start, from, from + room - length);
}
}  // namespace

double LayoutScale(int toolbarClientHeight) {
  return toolbarClientHeight * (1.0 / kReferenceToolbarHeight);
}

PixelRect InitialToolbarRect(int windowWidth, double scale) {
  return {2, 1, (windowWidth + 500) - 2, Trunc(23 * scale + 1) - 1};
}

PixelRect InitialStatusRect(int clientWidth, int clientHeight, int statusClientHeight) {
  return {2, clientHeight - statusClientHeight - 2, clientWidth - 4, statusClientHeight};
}

PixelRect InitialFrameRect(int clientWidth, int clientHeight, int statusClientHeight, double scale,
                           bool toolbarShown) {
  const int top = toolbarShown ? Trunc(28 * scale) : 1;
  const int right = clientWidth - 2;
  const int bottom = Trunc(clientHeight - statusClientHeight - 6 * scale);
  return {2, top, right - 2, bottom - top};
}

PixelRect ResizedStatusRect(int cx, int cy, int statusClientHeight) {
  // On resize the status line sits 2 pixels higher and is 2 pixels taller than at first show.
  return {2, cy - statusClientHeight - 4, cx - 4, statusClientHeight + 2};
}

PixelRect ResizedFrameRect(int cx, int cy, int statusClientHeight, double scale,
                           bool toolbarShown) {
  if (toolbarShown)
    return {2, Trunc(28 * scale), cx - 4, Trunc((cy - statusClientHeight) - 35 * scale)};
  return {2, 1, cx - 4, Trunc((cy - statusClientHeight) - 11 * scale)};
}

bool NeedsWidthSnap(bool sizedOnce, int cx) { return sizedOnce && cx < kMinimumClientWidth; }

void StoreClosingPlacement(WindowPlacement& placement, bool maximised, bool minimised,
                           const PixelRect& normalRect) {
  if (maximised && !minimised) {
    placement.maximised = 1;
    return;
  }
  if (!minimised && normalRect.width > 100 && normalRect.height > 100) {
    placement.left = normalRect.x;
    placement.top = normalRect.y;
    placement.width = normalRect.width;
    placement.height = normalRect.height;
  }
  placement.maximised = 0;
}

PixelRect PlaceOnScreens(const PixelRect& window, const std::vector<PixelRect>& areas) {
  if (areas.empty()) return window;
  for (const PixelRect& area : areas) {
    if (CanBeTaken(window, area)) return window;
  }
  const PixelRect* nearest = nullptr;
  std::int64_t nearestGap = std::numeric_limits<std::int64_t>::max();
  for (const PixelRect& area : areas) {
    // Empty areas are never chosen; on equal gaps the earlier area wins.
    if (area.width <= 0 || area.height <= 0) continue;
    const std::int64_t gap = GapSquared(window, area);
    if (gap < nearestGap) {
      nearest = &area;
      nearestGap = gap;
    }
  }
  // When every area is empty, the window is returned unchanged.
  if (!nearest) return window;
  PixelRect placed = window;
  // A window larger than the area is cut to the area's size before it is moved in.
  placed.width = std::min(window.width, nearest->width);
  placed.height = std::min(window.height, nearest->height);
  placed.x = MoveInto(window.x, placed.width, nearest->x, nearest->width);
  placed.y = MoveInto(window.y, placed.height, nearest->y, nearest->height);
  return placed;
}

}  // namespace qmq
