/*
 * Checks that ParseCommandLine accepts no arguments and both options together, and reports an
 * error for a bare argument, a missing or empty value, a repeated option or --help.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, AcceptedForms) {
  EXPECT_TRUE(qmq::ParseCommandLine({}).error.empty());
  const auto both = qmq::ParseCommandLine({"--screenshot", "a.png", "--manual", "/m/base"});
  EXPECT_TRUE(both.error.empty());
  EXPECT_EQ(both.manualFolder, "/m/base");
  EXPECT_EQ(both.screenshotFile, "a.png");
}

TEST(CommandLineTest, RejectedForms) {
  const std::vector<std::vector<std::string>> rejected = {
      {"manual.dat"},   {"--manual"},
      {"--manual", ""}, {"--screenshot", "a.png", "--screenshot", "b.png"},
      {"--help"},
  };
  for (const auto& args : rejected) {
    EXPECT_FALSE(qmq::ParseCommandLine(args).error.empty()) << args.front();
  }
}

}  // namespace
