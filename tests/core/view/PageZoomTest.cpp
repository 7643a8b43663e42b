/*
 * Tests the zoom helpers. StepZoom moves a percentage a number of levels along qmq::kZoomLevels
 * and holds at 25 and 300. ZoomLevelNear snaps a stored value to a level. ZoomStatusText formats
 * the status bar text. WheelZoomNotches turns raw wheel deltas into whole zoom steps and keeps the
 * remainder between calls.
 */
#include "view/PageZoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestPaths.h"

using qmqtest::Gb;

namespace {

TEST(PageZoomTest, StepsAlongTheLadderAndStopsAtItsEnds) {
  struct Case {
    int percent;
    int steps;
    int expected;
  };
  // Some traced rows: 100 up two levels passes 110 and lands on 125, and 100 down three lands on
  // 75. A value between levels counts reaching its neighbour as the first step, so 105 up two is
  // 125. A value outside 25..300 goes to the nearer end whatever the step's sign, so 10 gives 25
  // and 500 gives 300.
  const Case cases[] = {
      {100, 1, 110},
      {100, -1, 90},
      {100, 2, 125},
      {100, -3, 75},
      {110, -1, 100},
      {67, 1, 75},
      {33, -1, 25},
      {250, 1, 300},
      {100, 0, 100},
      // Held at the ends, however far a step would go.
      {25, -1, 25},
      {300, 1, 300},
      {100, 40, 300},
      {100, -40, 25},
      // Between two levels: one step to either of them.
      {105, 1, 110},
      {105, -1, 100},
      {105, 2, 125},
      {26, -1, 25},
      {299, 1, 300},
      // Outside the ladder: onto its ends.
      {10, -1, 25},
      {10, 1, 25},
      {500, 1, 300},
      {500, -1, 300},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qmq::StepZoom(c.percent, c.steps), c.expected)
        << c.percent << "% " << c.steps << " steps";
  }
}

// Stepping from 25 up to 300, and from 300 down to 25, one level at a time must reproduce
// kZoomLevels exactly in each order. This shows no level is skipped or visited twice. Each loop
// stops only on reaching the far end.
TEST(PageZoomTest, TheLadderUpAndDownVisitsEveryLevel) {
  std::vector<int> up{25};
  while (up.back() != 300) up.push_back(qmq::StepZoom(up.back(), 1));
  EXPECT_EQ(up, std::vector<int>(qmq::kZoomLevels.begin(), qmq::kZoomLevels.end()));
  std::vector<int> down{300};
  while (down.back() != 25) down.push_back(qmq::StepZoom(down.back(), -1));
  EXPECT_EQ(down, std::vector<int>(qmq::kZoomLevels.rbegin(), qmq::kZoomLevels.rend()));
}

// Values inside the ladder snap to the nearest level: 149 and 140 go to 150, 120 goes to 125, 30
// to 33 and 29 to 25. Zero, negatives, 24 and 301 all give 100.
TEST(PageZoomTest, StoredValuesBecomeLevels) {
  struct Case {
    int stored;
    int expected;
  };
  // 137 is nearer to 125 than to 150; values outside the ladder are no zoom.
  const Case cases[] = {
      {150, 150}, {25, 25}, {300, 300}, {149, 150},  {140, 150}, {137, 125}, {120, 125},
      {30, 33},   {29, 25}, {0, 100},   {-150, 100}, {24, 100},  {301, 100}, {100000, 100},
  };
  for (const Case& c : cases) EXPECT_EQ(qmq::ZoomLevelNear(c.stored), c.expected) << c.stored;
}

TEST(PageZoomTest, StatusText) {
  EXPECT_EQ(qmq::ZoomStatusText(150), Gb("缩放 150%"));
  EXPECT_EQ(qmq::ZoomStatusText(25), Gb("缩放 25%"));
}

// A notch is 120 units and gives one step, with the sign giving the direction. Quarter turns of 30
// add up to a step on the fourth call and leave nothing for the fifth. Reversing direction drops
// any kept remainder, so 60, -60, -60 yields 0, 0, -1. 200 gives one step and keeps 80; another 40
// brings it to 120 for a second step.
TEST(PageZoomTest, WheelNotchesAddUp) {
  struct Case {
    const char* what;
    std::vector<int> turns;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {"a notch away zooms in", {120}, {1}},
      {"a notch towards zooms out", {-120}, {-1}},
      {"two notches at once", {240}, {2}},
      {"quarter notches make one step", {30, 30, 30, 30, 30}, {0, 0, 0, 1, 0}},
      {"a turn back starts afresh", {60, -60, -60}, {0, 0, -1}},
      {"and so does a turn forward", {-60, 60, 60}, {0, 0, 1}},
      {"the rest of a step is kept", {200, 40}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh WheelZoomNotches for each row, because the object carries its remainder from one
    // Turn to the next.
    qmq::WheelZoomNotches wheel;
    std::vector<int> steps;
    for (const int turn : c.turns) steps.push_back(wheel.Turn(turn));
    EXPECT_EQ(steps, c.steps);
  }
}

}  // namespace
