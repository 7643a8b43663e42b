#include "common/DialogUnits.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, BaseUnitsFromTheFontsLetters) {
  // The average letter width is rounded to the nearest pixel.
  EXPECT_EQ(qmq::DialogBaseUnitsOf(312, 12), (qmq::DialogBaseUnits{6, 12}));
  EXPECT_EQ(qmq::DialogBaseUnitsOf(338, 14), (qmq::DialogBaseUnits{7, 14}));
  EXPECT_EQ(qmq::DialogBaseUnitsOf(337, 14), (qmq::DialogBaseUnits{6, 14}));
}

TEST(DialogUnits, PixelsRoundToTheNearestHalvesUp) {
  struct Case {
    int units;
    int x;  // with base width 6
    int y;  // with base height 12
  };
  const qmq::DialogBaseUnits base{6, 12};
  for (const Case& c : {Case{0, 0, 0}, Case{1, 2, 2}, Case{3, 5, 5}, Case{11, 17, 17},
                        Case{272, 408, 408}, Case{396, 594, 594}, Case{250, 375, 375}}) {
    SCOPED_TRACE(c.units);
    EXPECT_EQ(qmq::HorizontalDialogUnits(base, c.units), c.x);
    EXPECT_EQ(qmq::VerticalDialogUnits(base, c.units), c.y);
  }
  // Other fractions go to the nearest pixel: 1.25 -> 1, 1.625 -> 2, 4.875 -> 5.
  EXPECT_EQ(qmq::HorizontalDialogUnits({5, 12}, 1), 1);
  EXPECT_EQ(qmq::VerticalDialogUnits({6, 13}, 1), 2);
  EXPECT_EQ(qmq::VerticalDialogUnits({6, 13}, 3), 5);
}

}  // namespace
