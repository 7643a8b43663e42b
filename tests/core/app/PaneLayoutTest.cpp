/*
 * Checks PaneWidthRules, which turns collapse, restore and width steps into a new pane width while
 * remembering the width to restore. It also checks CollapsedAfter for the three requests, and
 * HoverReopenCounter, which reports a reopen on the third pointer move inside a strip along the
 * collapsed pane's edge.
 */
#include <gtest/gtest.h>

#include "app/PaneLayout.h"

namespace {

TEST(PaneLayoutTest, CollapseRemembersWidthAndRestoreReturnsIt) {
  qmq::PaneWidthRules rules;
  // Collapsing returns 0 and keeps the open width 237 for the next restore.
  EXPECT_EQ(rules.CollapseOrRestore(true, 237), 0);
  EXPECT_EQ(rules.CollapseOrRestore(false, 0), 237);
}

TEST(PaneLayoutTest, CollapsingAClosedPaneKeepsItsRestoreWidth) {
  qmq::PaneWidthRules rules;
  rules.CollapseOrRestore(true, 180);
  // Collapsing at width 0 keeps the earlier restore width: 180 here, or 100 for a fresh object.
  // Any nonzero width, even 2, replaces it.
  EXPECT_EQ(rules.CollapseOrRestore(true, 0), 0);
  EXPECT_EQ(rules.CollapseOrRestore(false, 0), 180);
  qmq::PaneWidthRules fresh;
  fresh.CollapseOrRestore(true, 0);
  EXPECT_EQ(fresh.CollapseOrRestore(false, 0), 100);
  qmq::PaneWidthRules narrow;  // a pane of 2 pixels is open: its width is remembered
  narrow.CollapseOrRestore(true, 2);
  EXPECT_EQ(narrow.CollapseOrRestore(false, 0), 2);
}

TEST(PaneLayoutTest, RequestsCollapseRestoreOrToggle) {
  using qmq::PaneRequest;
  const struct {
    PaneRequest request;
    bool before;
    bool after;
  } cases[] = {
      {PaneRequest::kRestore, true, false},  {PaneRequest::kRestore, false, false},
      {PaneRequest::kCollapse, false, true}, {PaneRequest::kCollapse, true, true},
      {PaneRequest::kToggle, false, true},   {PaneRequest::kToggle, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qmq::CollapsedAfter(c.request, c.before), c.after)
        << static_cast<int>(c.request) << " " << c.before;
  }
}

TEST(PaneLayoutTest, RestoreWithoutCollapseOpensTo100) {
  qmq::PaneWidthRules rules;
  EXPECT_EQ(rules.CollapseOrRestore(false, 0), 100);
}

TEST(PaneLayoutTest, StepRules) {
  struct Case {
    int width;
    int steps;
    bool changed;
    int newWidth;
    bool collapsed;
    int restoreWidth;
  };
  // One step is 104 pixels, clamped at 0: 300 + 104 = 404, 140 - 104 = 36, and 150 - 208 stops at
  // 0. A narrowing step from a width of 40 to 139 instead closes the pane and sets the restore
  // width to 200; below 40 nothing changes.
  const Case cases[] = {
      {300, +1, true, 404, false, 100},  // widening
      {0, +1, true, 104, false, 100},    // widening a closed pane
      {300, -1, true, 196, false, 100},  // narrowing
      {140, -1, true, 36, false, 100},   // 140 is still wide enough for a step
      {150, -2, true, 0, false, 100},    // two steps below zero stop at zero
      {139, -1, true, 0, true, 200},     // 40..139 closes, reopening at 200
      {40, -1, true, 0, true, 200},
      {39, -1, false, 0, false, 100},  // narrower than 40: nothing
      {0, -1, false, 0, false, 100},
  };
  for (const Case& c : cases) {
    qmq::PaneWidthRules rules;
    const qmq::PaneStepResult r = rules.Step(c.steps, c.width);
    EXPECT_EQ(r.changed, c.changed) << c.width << " " << c.steps;
    // newWidth means something only when the step changed the width.
    if (r.changed) {
      EXPECT_EQ(r.newWidth, c.newWidth) << c.width << " " << c.steps;
    }
    EXPECT_EQ(r.markedCollapsed, c.collapsed) << c.width << " " << c.steps;
    EXPECT_EQ(rules.RestoreWidth(), c.restoreWidth) << c.width << " " << c.steps;
  }
}

TEST(PaneLayoutTest, NarrowCloseThenRestoreOpensTo200) {
  qmq::PaneWidthRules rules;
  ASSERT_TRUE(rules.Step(-1, 120).markedCollapsed);
  EXPECT_EQ(rules.CollapseOrRestore(false, 0), 200);
}

TEST(PaneLayoutTest, ThirdMoveNearCollapsedEdgeReopens) {
  qmq::HoverReopenCounter counter;
  // From the cases, the zone is x under 10 and y from 11 to 389 for a height of 400, with the
  // third argument 0 or 1.
  EXPECT_FALSE(counter.OnMouseMove(3, 50, 0, 400));
  EXPECT_FALSE(counter.OnMouseMove(9, 389, 1, 400));
  EXPECT_TRUE(counter.OnMouseMove(0, 11, 0, 400));
  // The third move returns true and restarts the count at 0.
  EXPECT_EQ(counter.Count(), 0);  // counting starts again
}

TEST(PaneLayoutTest, MoveOutsideTheEdgeZoneResetsTheCount) {
  // Each of these moves lies outside the zone: too high, too low, too far right, or the
  // pane is open.
  const int outside[][4] = {{3, 10, 0, 400}, {3, 390, 0, 400}, {10, 50, 0, 400}, {3, 50, 2, 400}};
  for (const auto& o : outside) {
    qmq::HoverReopenCounter counter;
    counter.OnMouseMove(3, 50, 0, 400);
    counter.OnMouseMove(3, 60, 0, 400);
    // One move outside the zone resets the count, so three moves inside are needed again.
    EXPECT_FALSE(counter.OnMouseMove(o[0], o[1], o[2], o[3]));
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_FALSE(counter.OnMouseMove(3, 50, 0, 400));
    EXPECT_FALSE(counter.OnMouseMove(3, 50, 0, 400));
    EXPECT_TRUE(counter.OnMouseMove(3, 50, 0, 400));
  }
}

}  // namespace
