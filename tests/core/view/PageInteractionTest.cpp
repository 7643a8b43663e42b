/*
 * Checks the page interaction helpers. The clipboard guards return a replacement text, or nothing
 * when the copied text may stand. Other helpers map Shift plus the wheel to sideways scroll steps
 * and decide whether a page reference may open pictures. PictureLinkMemory holds one remembered
 * picture link across mouse moves until a double click takes it. Its state depends on call order:
 * Remember starts the count anew, MouseMoved counts only while a link is held, and
 * TakeForDoubleClick or Forget leave it empty with Pending at 0.
 */
#include "view/PageInteraction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/TestPaths.h"

using qmqtest::Gb;

namespace {

// No text gives two spaces, a lone "\r\n" gives a message, and text over 500 bytes is cut back to
// 500 without splitting a character: 499 'a' plus a two-byte character would straddle the limit,
// so the cut falls at 499.
TEST(PageInteractionTest, ClipboardGuard) {
  const std::string chinese = Gb("中");  // two bytes
  // A four-byte character; the cut must step back over all four bytes.
  const std::string fourByte = "\x81\x30\x81\x30";
  struct Case {
    const char* what;
    std::optional<std::string> text;
    std::optional<std::string> replacement;
  };
  const Case cases[] = {
      {"no text: a picture was copied", std::nullopt, std::string("  ")},
      {"empty text stays", std::string(), std::nullopt},
      {"short text stays", std::string("abc"), std::nullopt},
      {"500 bytes stay", std::string(500, 'a'), std::nullopt},
      {"501 bytes are cut", std::string(501, 'a'), std::string(500, 'a')},
      {"600 bytes are cut", std::string(600, 'a'), std::string(500, 'a')},
      {"a character across the cut goes whole", std::string(499, 'a') + chinese + "zz",
       std::string(499, 'a')},
      {"a character ending at the cut stays", std::string(498, 'a') + chinese + "zz",
       std::string(498, 'a') + chinese},
      {"a four-byte character across the cut goes whole", std::string(497, 'a') + fourByte,
       std::string(497, 'a')},
      {"a lone line break", std::string("\r\n"), Gb("只能复制文字!")},
      {"two line breaks stay", std::string("\r\n\r\n"), std::nullopt},
      {"a lone line feed stays", std::string("\n"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty optional means the clipboard text is left as it is.
    EXPECT_EQ(qmq::GuardClipboardText(c.text), c.replacement);
  }
}

// This variant counts each line feed as two bytes, as if it were CR LF, so 100 lines of "abc\n"
// weigh exactly 500 and stay. A cut text keeps its bare line feeds, and a line feed whose two
// counted bytes would pass 500 is dropped: 499 'a' plus "\n" counts 501.
TEST(PageInteractionTest, ClipboardGuardWithLineFeeds) {
  struct Case {
    const char* what;
    std::optional<std::string> text;
    std::optional<std::string> replacement;
  };
  std::string lines;  // 100 lines of "abc" and a line break: 400 bytes, 500 with CR LF
  for (int i = 0; i < 100; ++i) lines += "abc\n";
  const Case cases[] = {
      {"no text", std::nullopt, std::string("  ")},
      {"a lone line break", std::string("\n"), Gb("只能复制文字!")},
      {"a lone line break as CR LF", std::string("\r\n"), Gb("只能复制文字!")},
      {"two line breaks stay", std::string("\n\n"), std::nullopt},
      {"line breaks count two bytes: 500 stay", lines, std::nullopt},
      {"one byte more is cut, line feeds come back", lines + "x", lines},
      {"a line break halved by the cut is dropped", std::string(499, 'a') + "\nb",
       std::string(499, 'a')},
      {"a line break just before the cut stays", std::string(498, 'a') + "\nb",
       std::string(498, 'a') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(qmq::GuardLineFeedClipboardText(c.text), c.replacement);
  }
}

// Only a delta of exactly 120 or -120 with Shift alone scrolls: +120 gives -25 (left) and -120
// gives +25. Ctrl, another button, 240 or 15 give 0 steps, while without Shift the result is
// empty.
TEST(PageInteractionTest, ShiftWheelScrollsSidewaysByOneNotch) {
  struct Case {
    const char* what;
    int delta;
    bool shift, ctrl, other;
    std::optional<int> steps;
  };
  const Case cases[] = {
      {"up with Shift: left", 120, true, false, false, -25},
      {"down with Shift: right", -120, true, false, false, 25},
      {"with Ctrl and Shift: nothing", 120, true, true, false, 0},
      {"with a button down: nothing", -120, true, false, true, 0},
      {"two notches at once: nothing", 240, true, false, false, 0},
      {"a fine step: nothing", 15, true, false, false, 0},
      {"without Shift: the usual scrolling", 120, false, false, false, std::nullopt},
      {"Ctrl alone: the usual handling", 120, false, true, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(qmq::SidewaysScrollSteps(c.delta, c.shift, c.ctrl, c.other), c.steps);
  }
}

// The default page names NULL and IDR_HTML_QMQ are matched in any letter case and only as the
// whole reference, so "NULL(page.htm)" may still open pictures.
TEST(PageInteractionTest, PicturesAreNeverOpenedFromTheDefaultPages) {
  EXPECT_FALSE(qmq::PageOpensPictures("NULL"));
  EXPECT_FALSE(qmq::PageOpensPictures("null"));
  EXPECT_FALSE(qmq::PageOpensPictures("IDR_HTML_QMQ"));
  EXPECT_FALSE(qmq::PageOpensPictures("idr_Html_qmq"));
  EXPECT_TRUE(qmq::PageOpensPictures("box(page.htm)"));
  EXPECT_TRUE(qmq::PageOpensPictures("NULL(page.htm)"));
}

// A link still held after up to two moves is taken; from the third move on it has already been
// dropped.
TEST(PageInteractionTest, PictureLinkSurvivesTwoMovesAndGoesAtTheThird) {
  for (int moves = 0; moves <= 5; ++moves) {
    SCOPED_TRACE(moves);
    qmq::PictureLinkMemory link;
    link.Remember("C:\\m\\a.gif");
    for (int i = 0; i < moves; ++i) link.MouseMoved();
    const auto taken = link.TakeForDoubleClick();
    EXPECT_EQ(taken.has_value(), moves <= 2);
    // Once taken or forgotten, a further double click finds nothing.
    EXPECT_FALSE(link.TakeForDoubleClick());
    EXPECT_EQ(link.Pending(), 0);
  }
}

TEST(PageInteractionTest, PictureLinkClickedAgainStartsCountingAnew) {
  qmq::PictureLinkMemory link;
  // With no link held, a move leaves Pending at 0.
  link.MouseMoved();  // nothing remembered: nothing counts
  EXPECT_EQ(link.Pending(), 0);
  link.Remember("a.gif");
  link.MouseMoved();
  link.MouseMoved();
  link.Remember("b.gif");
  link.MouseMoved();
  link.MouseMoved();
  // The second Remember restarts the count, so one Remember and two moves read 3.
  EXPECT_EQ(link.Pending(), 3);
  EXPECT_EQ(link.TakeForDoubleClick(), "b.gif");
  link.Remember("c.gif");
  // Forget drops a link that was just remembered.
  link.Forget();
  EXPECT_FALSE(link.TakeForDoubleClick());
}

}  // namespace
