#pragma once
// The page view's zoom, without the toolkit: the ladder of zoom levels the keys and the wheel
// step along, the stored value read back at the next start, and the status text.
#include <array>
#include <string>

namespace qmq {

// The zoom levels in percent, smallest first.
inline constexpr std::array<int, 15> kZoomLevels = {25,  33,  50,  67,  75,  80,  90, 100,
                                                    110, 125, 150, 175, 200, 250, 300};
inline constexpr int kDefaultZoomPercent = 100;
// How long the status line shows a changed zoom.
inline constexpr int kZoomStatusMs = 3000;

// The level steps levels above percent (below for negative steps), held at the ends of the
// ladder. A percent between two levels is one step from each of them.
int StepZoom(int percent, int steps);

// The level nearest to percent, the smaller of two equally near ones; percents outside the
// ladder's range (a stored value that is no zoom) give the default.
int ZoomLevelNear(int percent);

// "缩放 150%" (GB 2312 bytes).
std::string ZoomStatusText(int percent);

// The wheel's turns with Ctrl held: every whole notch (120 units, positive away from the
// user) is one step up; smaller turns, as fine wheels and touchpads send them, add up until
// they make a notch. A turn against the direction of the turns before starts afresh.
class WheelZoomNotches {
 public:
  static constexpr int kNotch = 120;
  // The steps this turn completes (negative: down).
  int Turn(int angleDelta);

 private:
  int pending_ = 0;
};

}  // namespace qmq
