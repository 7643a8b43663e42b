#include "nav/IndexEntries.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/TestPaths.h"

using qmq::CatalogueReadOutcome;
using qmq::IndexEntries;
using qmqtest::Gb;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

namespace {

std::vector<std::string> Shown(const IndexEntries& index) {
  std::vector<std::string> out;
  for (const auto& e : index.Entries()) out.push_back(e.title + "|" + e.reference);
  return out;
}

// The index of a catalogue with these titles below its root, each with a page of its own.
IndexEntries FromTitles(const std::vector<std::string>& titles) {
  TempDir dir;
  std::string catalogue = "0\tRoot\n";
  for (std::size_t i = 0; i < titles.size(); ++i)
    catalogue += "1\t" + titles[i] + "\tc(" + std::to_string(i) + ")\n";
  WriteFileBytes(dir / "manual.dat", catalogue);
  IndexEntries index;
  EXPECT_EQ(index.Load(dir / "manual.dat"), CatalogueReadOutcome::Read);
  return index;
}

std::vector<std::string> Titles(const IndexEntries& index) {
  std::vector<std::string> out;
  for (const auto& e : index.Entries()) out.push_back(e.title);
  return out;
}

}  // namespace

TEST(IndexEntries, LoadTakesRecordsWithAPageInSortedOrder) {
  TempDir dir;
  WriteFileBytes(dir / "manual.dat",
                 "0\tManual\n"
                 "1\tBeta\tc(beta)\r\n"
                 "1\tChapter\n"             // no page: not indexed
                 "-2\talpha\t\tc(alpha)\n"  // runs of TABs are one separator
                 "-2\t\tc(untitled)\n"      // an empty title is no field: the page is the title
                 "-2\tGamma\tc(gamma)\n"
                 "-2\tBeta\tc(beta2)\n"  // duplicates stay, in catalogue order
                 "-2\tLast\tc(last)");   // no line feed: the last field is lost
  IndexEntries index;
  EXPECT_FALSE(index.Loaded());
  EXPECT_EQ(index.Load(dir / "manual.dat"), CatalogueReadOutcome::Read);
  EXPECT_TRUE(index.Loaded());
  EXPECT_EQ(Shown(index), (std::vector<std::string>{"alpha|c(alpha)", "Beta|c(beta)",
                                                    "Beta|c(beta2)", "Gamma|c(gamma)"}));
  // Loaded once: a second call reads nothing.
  EXPECT_EQ(index.Load(dir / "manual.dat"), std::nullopt);
  EXPECT_EQ(index.Size(), 4u);

  IndexEntries missing;
  EXPECT_EQ(missing.Load(dir / "none.dat"), CatalogueReadOutcome::Unusable);
  EXPECT_EQ(missing.Load(dir / "manual.dat"), std::nullopt);  // counts as loaded
  EXPECT_EQ(missing.Size(), 0u);
  IndexEntries noPath;
  EXPECT_EQ(noPath.Load(""), CatalogueReadOutcome::Unusable);
  EXPECT_TRUE(noPath.Loaded());
}

TEST(IndexEntries, Order) {
  struct Case {
    std::vector<std::string> titles;
    std::vector<std::string> sorted;
  } cases[] = {
      {{"Beta", "alpha", "Gamma"}, {"alpha", "Beta", "Gamma"}},
      {{"b", "B", "b"}, {"b", "B", "b"}},  // equal but for case: in catalogue order
      {{"item2", "Item10", "item1"}, {"item1", "Item10", "item2"}},
      {{"z", "_a", "9", "A"}, {"9", "_a", "A", "z"}},          // signs before letters
      {{"~", "B", "{", "!", "a"}, {"!", "a", "B", "{", "~"}},  // but these four after them
      {{"Zeta", "apple"}, {"apple", "Zeta"}},
      {{Gb("目录"), "Zeta", Gb("安装"), Gb("版本")}, {"Zeta", Gb("安装"), Gb("版本"), Gb("目录")}},
      {{"ab", "a", "AB"}, {"a", "ab", "AB"}},
      // The trail byte of 书 lies in the lead range; the letter behind it is folded.
      {{Gb("书B"), Gb("书a")}, {Gb("书a"), Gb("书B")}},
  };
  for (const auto& c : cases) EXPECT_EQ(Titles(FromTitles(c.titles)), c.sorted);
}

TEST(IndexEntries, PrefixSearchWrapsRoundToTheFirstEntry) {
  const IndexEntries index =
      FromTitles({"alpha", "Beta", "Gamma", "gamut", Gb("安装说明"), "Alps", "Beta"});
  // Sorted: alpha, Alps, Beta, Beta, Gamma, gamut, 安装说明
  struct Case {
    std::string prefix;
    std::optional<std::size_t> found;
  } cases[] = {
      {"alph", 0},  // only the first entry matches: reached after wrapping round
      {"ALP", 1},   // both match: the search starts after the first entry
      {"al", 1},
      {"b", 2},
      {"GAM", 4},
      {"gamu", 5},
      {Gb("安装"), 6},
      {"x", std::nullopt},
      {"alphabet", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(index.FindByPrefix(c.prefix), c.found) << c.prefix;
  EXPECT_EQ(IndexEntries().FindByPrefix("a"), std::nullopt);
  EXPECT_EQ(FromTitles({"only"}).FindByPrefix("ON"), 0u);
}

// Many titles equal but for case, among others: the equal ones keep catalogue order however
// the sort splits the work.
TEST(IndexEntries, EqualTitlesKeepCatalogueOrderAtAnySize) {
  const char* const forms[] = {"same", "Same", "SAME", "sAmE", "other"};
  std::vector<std::string> titles;
  for (int i = 0; i < 500; ++i) titles.push_back(forms[(i * 7) % 5]);
  std::vector<std::string> expected;  // "other" before "same", each in catalogue order
  for (const bool other : {true, false}) {
    for (std::size_t i = 0; i < titles.size(); ++i) {
      if ((titles[i] == "other") == other) expected.push_back("c(" + std::to_string(i) + ")");
    }
  }
  const IndexEntries index = FromTitles(titles);
  std::vector<std::string> references;
  for (const auto& e : index.Entries()) references.push_back(e.reference);
  EXPECT_EQ(references, expected);
}
