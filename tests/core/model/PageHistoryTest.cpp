/*
 * Checks a page history that records page references, keeps at most forty of them and moves a
 * current position back and forward. Step returns the entry it reaches, or null, and fills a
 * status text for the direction taken. Add records a page unless the page is null or arrives while
 * the stepping flag is set, and in that case Add clears the flag. A new page added after stepping
 * back goes after the newest entry, and the newer entries stay. The helpers read Entries and
 * CurrentIndex directly, so each test can compare the whole list and the current entry.
 */
#include "model/PageHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GbText.h"

namespace {

using qmq::PageHistory;

// Copies the entries into a vector so the test can compare the whole list against a literal at
// once.
std::vector<std::string> Entries(const PageHistory& h) {
  return {h.Entries().begin(), h.Entries().end()};
}

// Indexes Entries with CurrentIndex, so it is only meaningful once at least one page has been
// added.
std::string Current(const PageHistory& h) { return h.Entries()[h.CurrentIndex()]; }

// Each status constant is held GB-encoded, and converting it to UTF-8 must give exactly these
// strings.
TEST(PageHistoryTest, StatusTextsAreTheGbTexts) {
  EXPECT_EQ(qmq::GbToUtf8(qmq::kHistoryAtOldestText), "已经是在最末尾,不能再向后!");
  EXPECT_EQ(qmq::GbToUtf8(qmq::kHistoryAtNewestText), "已经是在最前头,不能再向前!");
  EXPECT_EQ(qmq::GbToUtf8(qmq::kHistoryBackText), "向后....");
  EXPECT_EQ(qmq::GbToUtf8(qmq::kHistoryForwardText), "向前....");
}

// Each direction fails with its own end text, and a direction that is neither kBack nor kForward
// fails with an empty text, so the text is written on every call.
TEST(PageHistoryTest, EmptyHistoryReportsBothEnds) {
  PageHistory h;
  std::string text;
  EXPECT_EQ(h.Step(PageHistory::kBack, &text), nullptr);
  EXPECT_EQ(text, qmq::kHistoryAtOldestText);
  EXPECT_EQ(h.Step(PageHistory::kForward, &text), nullptr);
  EXPECT_EQ(text, qmq::kHistoryAtNewestText);
  EXPECT_EQ(h.Step(7, &text), nullptr);
  EXPECT_EQ(text, "");
}

TEST(PageHistoryTest, NullIsNotRecorded) {
  PageHistory h;
  h.Add(nullptr);
  EXPECT_TRUE(h.Empty());
}

// Adding 41 pages drops c(p0), leaving c(p1)..c(p40). Thirty-nine back steps reach c(p1) at index
// 0, and the fortieth fails without moving, as the forward step landing on c(p2) shows.
TEST(PageHistoryTest, KeepsTheLastFortyOf41Pages) {
  PageHistory h;
  for (int i = 0; i < 41; ++i) h.Add(("c(p" + std::to_string(i) + ")").c_str());
  ASSERT_EQ(h.Count(), 40);
  EXPECT_EQ(h.Entries().front(), "c(p1)");
  EXPECT_EQ(Current(h), "c(p40)");
  std::string text;
  for (int i = 39; i >= 1; --i) {
    const std::string* ref = h.Step(PageHistory::kBack, &text);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(*ref, "c(p" + std::to_string(i) + ")");
    EXPECT_EQ(text, qmq::kHistoryBackText);
  }
  EXPECT_EQ(h.Step(PageHistory::kBack, &text), nullptr);
  EXPECT_EQ(text, qmq::kHistoryAtOldestText);
  EXPECT_EQ(Current(h), "c(p1)");
  ASSERT_NE(h.Step(PageHistory::kForward, &text), nullptr);
  EXPECT_EQ(text, qmq::kHistoryForwardText);
  EXPECT_EQ(Current(h), "c(p2)");
}

// After stepping back to a(1), adding a(1) with the flag set appends nothing, and the position
// stays at index 0.
TEST(PageHistoryTest, SteppingIsNotRecorded) {
  PageHistory h;
  h.Add("a(1)");
  h.Add("a(2)");
  h.Step(PageHistory::kBack, nullptr);
  h.SetStepping(true);
  h.Add("a(1)");
  EXPECT_FALSE(h.Stepping());
  EXPECT_EQ(Entries(h), (std::vector<std::string>{"a(1)", "a(2)"}));
  EXPECT_EQ(h.CurrentIndex(), 0u);
}

// Back twice from the newest entry, then a new page.
TEST(PageHistoryTest, NewPageAfterSteppingBackKeepsNewerEntries) {
  struct Case {
    const char* newPage;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a(4)", {"a(1)", "a(2)", "a(3)", "a(4)"}},
      // Equal to the newest entry (letter case ignored): nothing added, newest becomes current.
      {"A(3)", {"a(1)", "a(2)", "a(3)"}},
      // Equal to the entry stepped back to: still appended after the newest.
      {"a(1)", {"a(1)", "a(2)", "a(3)", "a(1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newPage);
    PageHistory h;
    for (const char* r : {"a(1)", "a(2)", "a(3)"}) h.Add(r);
    h.Step(PageHistory::kBack, nullptr);
    h.Step(PageHistory::kBack, nullptr);
    h.Add(c.newPage);
    EXPECT_EQ(Entries(h), c.expected);
    // In every case the added or matched page ends up newest and current, so a forward step has
    // nowhere to go.
    EXPECT_EQ(h.CurrentIndex(), c.expected.size() - 1);
    std::string text;
    EXPECT_EQ(h.Step(PageHistory::kForward, &text), nullptr);
    EXPECT_EQ(text, qmq::kHistoryAtNewestText);
  }
}

// Here the current entry is the oldest of 40, yet the new page still goes to the end, and c(p0) is
// dropped to keep the count at 40.
TEST(PageHistoryTest, FullHistoryDropsOldestWhenAppendingAfterSteppingBack) {
  PageHistory h;
  for (int i = 0; i < 40; ++i) h.Add(("c(p" + std::to_string(i) + ")").c_str());
  for (int i = 0; i < 39; ++i) h.Step(PageHistory::kBack, nullptr);
  EXPECT_EQ(h.CurrentIndex(), 0u);
  h.Add("c(new)");
  EXPECT_EQ(h.Count(), 40);
  EXPECT_EQ(h.Entries().front(), "c(p1)");
  EXPECT_EQ(Current(h), "c(new)");
}

}  // namespace
