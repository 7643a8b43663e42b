#pragma once
// Pixel arithmetic of the main window: the toolbar, the status line and the frame between
// them, placed from the layout scale (toolbar client height / 27). All results truncate
// toward zero.
#include <vector>

#include "common/PixelRect.h"
#include "data/Settings.h"

namespace qmq {

// The toolbar client height that corresponds to a layout scale of 1.
inline constexpr int kReferenceToolbarHeight = 27;
// Below this client width (after the first size change) the window snaps back...
inline constexpr int kMinimumClientWidth = 200;
// ...to this window width.
inline constexpr int kSnapWindowWidth = 400;

double LayoutScale(int toolbarClientHeight);

// Initial placement of the toolbar: 500 pixels wider than the window, so that later size
// changes never need to move it.
PixelRect InitialToolbarRect(int windowWidth, double scale);
// Initial placement of the status line (statusClientHeight: its client height h).
PixelRect InitialStatusRect(int clientWidth, int clientHeight, int statusClientHeight);
// Initial placement of the frame between toolbar and status line.
PixelRect InitialFrameRect(int clientWidth, int clientHeight, int statusClientHeight, double scale,
                           bool toolbarShown);

// Placement of the status line and the frame after a size change to cx by cy.
PixelRect ResizedStatusRect(int cx, int cy, int statusClientHeight);
PixelRect ResizedFrameRect(int cx, int cy, int statusClientHeight, double scale, bool toolbarShown);

// True when a size change to client width cx must instead widen the window to
// kSnapWindowWidth (only once the window has been sized at least once).
bool NeedsWidthSnap(bool sizedOnce, int cx);

// Records the window's state at close into placement: maximised keeps the earlier normal
// rectangle; a minimised window, or one of 100 pixels or less in either dimension, leaves
// the rectangle unchanged.
void StoreClosingPlacement(WindowPlacement& placement, bool maximised, bool minimised,
                           const PixelRect& normalRect);

// A window can be taken by the mouse when this much of its top band lies on one screen area:
// the band's full height and this width (or the whole window when it is narrower).
inline constexpr int kReachableBandHeight = 24;
inline constexpr int kReachableWidth = 48;

// Where a window saved at window (position of its frame, size of its client area) opens,
// given the screens' available areas: unchanged while its top band can be taken on one of
// them; otherwise on the area nearest to it, made no larger than that area and moved the
// least distance that puts it wholly inside. Unchanged when no area is known.
PixelRect PlaceOnScreens(const PixelRect& window, const std::vector<PixelRect>& areas);

}  // namespace qmq
