/*
 * Pure rectangle arithmetic for the main window's toolbar, status line and frame, both at first
 * show and on each resize, plus the placement stored on close. Results are {x, y, width, height},
 * and every fractional term is truncated toward zero.
 */
#include "app/MainLayout.h"

namespace qmq {

namespace {
// Truncation toward zero, as every layout formula uses.
int Trunc(double value) { return static_cast<int>(value); }
}  // namespace

double LayoutScale(int toolbarClientHeight) {
  return toolbarClientHeight * (1.0 / kReferenceToolbarHeight);
}

PixelRect InitialToolbarRect(int windowWidth, double scale) {
  // With windowWidth 800 and scale 1.0 this gives {2, 1, 1298, 23}.
  return {2, 1, (windowWidth + 500) - 2, Trunc(23 * scale + 1) - 1};
}

PixelRect InitialStatusRect(int clientWidth, int clientHeight, int statusClientHeight) {
  return {2, clientHeight - statusClientHeight - 2, clientWidth - 4, statusClientHeight};
}

PixelRect InitialFrameRect(int clientWidth, int clientHeight, int statusClientHeight, double scale,
                           bool toolbarShown) {
  const int top = toolbarShown ? Trunc(28 * scale) : 1;
  const int right = clientWidth - 2;
  // The subtraction is done in double and truncated once. Client height 600, status 20 and scale
  // 1.5 give bottom 571; with the toolbar's top of 42, the height is 529.
  const int bottom = Trunc(clientHeight - statusClientHeight - 6 * scale);
  return {2, top, right - 2, bottom - top};
}

PixelRect ResizedStatusRect(int cx, int cy, int statusClientHeight) {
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
  // A minimised window, or a normal rectangle of 100 pixels or less on either side, leaves the
  // stored position and size as they were.
  if (!minimised && normalRect.width > 100 && normalRect.height > 100) {
    placement.left = normalRect.x;
    placement.top = normalRect.y;
    placement.width = normalRect.width;
    placement.height = normalRect.height;
  }
  placement.maximised = 0;
}

}  // namespace qmq
