/*
 * Tests check the picture toolbar and view menu tables against expected command ids and texts in
 * order. They also check how a toolbar string splits at its first line break into the part before
 * it and the tooltip after it, and which view mode each command selects or whether it fits the
 * picture instead.
 */
#include "picture/PictureCommands.h"

#include <gtest/gtest.h>

#include "picture/PictureView.h"
#include "support/TestPaths.h"

using qmqtest::Gb;

namespace {

// Command 0 marks a separator: it must have no picture and gets no string check. Every other
// button's string is an empty first line followed by the tooltip, so TooltipPart returns exactly
// the tooltip.
TEST(PictureCommandsTest, ToolbarButtonsAndTooltips) {
  struct Button {
    int command;
    const char* tooltip;
  };
  const Button expected[] = {
      {32798, "移动图形"},
      {32799, "缩放图形"},
      {32800, "窗口放大图形"},
      {32801, "显示全图"},
      {0, ""},
      {32803, "退出"},
  };
  const auto& layout = qmq::PictureToolbarLayout();
  ASSERT_EQ(layout.size(), std::size(expected));
  for (std::size_t i = 0; i < layout.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(layout[i].command, expected[i].command);
    EXPECT_EQ(layout[i].picture == nullptr, expected[i].command == 0);
    if (expected[i].command == 0) continue;
    const std::string text = qmq::PictureToolbarString(layout[i].command);
    EXPECT_EQ(text, "\n" + Gb(expected[i].tooltip));
    EXPECT_EQ(qmq::TooltipPart(text), Gb(expected[i].tooltip));
  }
  // 32802 lies between the listed toolbar ids but has no entry, and its string is empty.
  EXPECT_EQ(qmq::PictureToolbarString(32802), "");
}

// Only the first line break splits: later breaks stay in the tooltip. Input without a break, or
// empty input, gives an empty tooltip.
TEST(PictureCommandsTest, TooltipIsTheTextAfterTheFirstLineBreak) {
  EXPECT_EQ(qmq::TooltipPart("status\ntip"), "tip");
  EXPECT_EQ(qmq::TooltipPart("a\nb\nc"), "b\nc");
  EXPECT_EQ(qmq::TooltipPart("no line break"), "");
  EXPECT_EQ(qmq::TooltipPart(""), "");
}

// Each menu entry needs a picture. A mode of -1 means ViewModeOfCommand returns -1 for it and
// IsFitCommand is true, as for the fit entry.
TEST(PictureCommandsTest, ViewMenuItemsAndTheModesTheySelect) {
  struct Item {
    int command;
    const char* text;
    int mode;  // -1: fits the picture instead
  };
  const Item expected[] = {
      {32792, " 退出查看", qmq::kViewNone},
      {32793, " 移动图形", qmq::kViewPan},
      {32794, " 缩放图形", qmq::kViewZoom},
      {32796, " 窗口放大", qmq::kViewWindowZoomArmed},
      {32797, " 显示全图", -1},
  };
  const auto& layout = qmq::ViewMenuLayout();
  ASSERT_EQ(layout.size(), std::size(expected));
  for (std::size_t i = 0; i < layout.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(layout[i].command, expected[i].command);
    EXPECT_NE(layout[i].picture, nullptr);
    EXPECT_EQ(qmq::ViewMenuText(layout[i].command), Gb(expected[i].text));
    EXPECT_EQ(qmq::ViewModeOfCommand(layout[i].command), expected[i].mode);
    EXPECT_EQ(qmq::IsFitCommand(layout[i].command), expected[i].mode == -1);
  }
  // The toolbar selects the same modes.
  EXPECT_EQ(qmq::ViewModeOfCommand(32798), qmq::kViewPan);
  EXPECT_EQ(qmq::ViewModeOfCommand(32799), qmq::kViewZoom);
  EXPECT_EQ(qmq::ViewModeOfCommand(32800), qmq::kViewWindowZoomArmed);
  EXPECT_TRUE(qmq::IsFitCommand(32801));
  // The last toolbar command selects no mode and is not a fit command either.
  EXPECT_EQ(qmq::ViewModeOfCommand(32803), -1);
  EXPECT_FALSE(qmq::IsFitCommand(32803));
}

}  // namespace
