/*
 * Checks how a pointer position, given as an offset from the client's left and top plus the client
 * width, maps to the three caption-button zones. It also checks that a CaptionHover reports status
 * text only when the zone under the pointer changes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/CaptionZones.h"
#include "support/TestPaths.h"

using qmqtest::Gb;

namespace {

TEST(CaptionZonesTest, ZonesFromTheRight) {
  // Client width 600: close [584, 604), maximise [562, 582), minimise [540, 560), y [5, 25).
  struct Case {
    int dx;
    int dy;
    qmq::CaptionZone zone;
  };
  // The pairs 583/584, 561/562 and 539/540 probe the two-pixel gaps and the outer edge, and y 4
  // and 25 the band's ends; each of these falls to kZoneNone.
  const Case cases[] = {
      {603, 10, qmq::kZoneClose}, {584, 10, qmq::kZoneClose},    {604, 10, qmq::kZoneNone},
      {583, 10, qmq::kZoneNone},  {581, 10, qmq::kZoneMaximise}, {562, 24, qmq::kZoneMaximise},
      {561, 10, qmq::kZoneNone},  {540, 10, qmq::kZoneMinimise}, {539, 10, qmq::kZoneNone},
      {590, 25, qmq::kZoneNone},  {590, 4, qmq::kZoneNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qmq::CaptionZoneAt(c.dx, c.dy, 600), c.zone) << c.dx << "," << c.dy;
  }
}

TEST(CaptionZonesTest, StatusTextChangesOncePerZone) {
  qmq::CaptionHover hover;
  struct Step {
    int dx;
    int dy;
    std::optional<std::string> text;
  };
  const Step steps[] = {
      {600, 10, Gb("关闭手册窗口")},
      {590, 12, std::nullopt},  // same zone: unchanged
      {570, 12, Gb("最大化窗口")},
      {565, 20, std::nullopt},
      {550, 12, Gb("最小化手册窗口")},
      {545, 30, std::nullopt},  // below the caption band: nothing happens
      {520, 12, Gb("欢迎使用Tavoleni电子手册.....")},
      {550, 12, Gb("最小化手册窗口")},
  };
  // OnMove yields nullopt while the zone stays the same or the pointer is outside the band, so
  // text is produced once per zone entered. Returning to the band outside every button counts as a
  // change and yields the welcome text.
  for (const Step& s : steps) EXPECT_EQ(hover.OnMove(s.dx, s.dy, 600, false), s.text) << s.dx;
}

TEST(CaptionZonesTest, MaximisedWindowNamesRestore) {
  qmq::CaptionHover hover;
  // With the last argument true, the maximise zone keeps its index but reports the restore text.
  EXPECT_EQ(hover.OnMove(570, 10, 600, true), Gb("还原窗口大小"));
  EXPECT_EQ(hover.Index(), qmq::kZoneMaximise);
}

}  // namespace
