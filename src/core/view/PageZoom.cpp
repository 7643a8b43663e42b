#include "view/PageZoom.h"

#include <algorithm>
#include <cstdlib>

#include "data/GbText.h"

namespace qmq {

namespace {

constexpr int kLevelCount = static_cast<int>(kZoomLevels.size());

}  // namespace

int StepZoom(int percent, int steps) {
  // Index of the first level not below percent.
  const int above = static_cast<int>(
      std::lower_bound(kZoomLevels.begin(), kZoomLevels.end(), percent) - kZoomLevels.begin());
  const bool onLevel = above < kLevelCount && kZoomLevels[above] == percent;
  int index = 0;
  if (steps > 0) {
    // From between two levels the first step up lands on the upper one.
    index = onLevel ? above + steps : above + steps - 1;
  } else if (steps < 0) {
    index = above + steps;  // the lower level is above - 1
  } else {
    return percent;
  }
  index = std::clamp(index, 0, kLevelCount - 1);
  return kZoomLevels[index];
}

int ZoomLevelNear(int percent) {
  if (percent < kZoomLevels.front() || percent > kZoomLevels.back()) return kDefaultZoomPercent;
  int best = kZoomLevels.front();
  for (const int level : kZoomLevels) {
    if (std::abs(level - percent) < std::abs(best - percent)) best = level;
  }
  return best;
}

std::string ZoomStatusText(int percent) {
  return Utf8ToGb("缩放 ") + std::to_string(percent) + "%";
}

int WheelZoomNotches::Turn(int angleDelta) {
  if ((angleDelta > 0 && pending_ < 0) || (angleDelta < 0 && pending_ > 0)) pending_ = 0;
  pending_ += angleDelta;
  const int steps = pending_ / kNotch;
  pending_ -= steps * kNotch;
  return steps;
}

}  // namespace qmq
