/*
 * Maps caption moves to button zones and turns zone changes into status texts. CaptionHover
 * remembers the last zone, so the same button's text is not sent again.
 */
#include "app/CaptionZones.h"

#include "data/GbText.h"

namespace qmq {

namespace {
constexpr int kZoneWidth = 20;
constexpr int kZoneGap = 2;
constexpr int kBandTop = 5;
constexpr int kBandBottom = 25;
}  // namespace

CaptionZone CaptionZoneAt(int dx, int dy, int clientWidth) {
  if (dy < kBandTop || dy >= kBandBottom) return kZoneNone;
  int right = clientWidth + 4;
  // Zones are laid right to left. With clientWidth 800, close covers x 784..803, maximise 762..781
  // and minimise 740..759, with 2-pixel gaps between them.
  for (int zone = kZoneClose; zone <= kZoneMinimise; ++zone) {
    const int left = right - kZoneWidth;
    if (dx >= left && dx < right) return static_cast<CaptionZone>(zone);
    right = left - kZoneGap;
  }
  return kZoneNone;
}

std::optional<std::string> CaptionHover::OnMove(int dx, int dy, int clientWidth, bool maximised) {
  if (!(dy > kBandTop && dy < kBandBottom)) return std::nullopt;
  const CaptionZone zone = CaptionZoneAt(dx, dy, clientWidth);
  // Inside the band but off the buttons, the zone is forgotten and the fixed text is returned on
  // every such move.
  if (zone == kZoneNone) {
    index_ = kZoneNone;
    return Utf8ToGb("欢迎使用Tavoleni电子手册.....");
  }
  if (zone == index_) return std::nullopt;
  index_ = zone;
  switch (zone) {
    case kZoneClose:
      return Utf8ToGb("关闭手册窗口");
    case kZoneMaximise:
      return Utf8ToGb(maximised ? "还原窗口大小" : "最大化窗口");
    default:
      return Utf8ToGb("最小化手册窗口");
  }
}

}  // namespace qmq
