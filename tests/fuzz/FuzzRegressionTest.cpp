// Inputs that once made a fuzz target crash, hang or allocate too much, kept in
// tests/fuzz/<target>/ and replayed through the same target without the fuzzer, so that
// each fix stays in place. A target stops the process on a broken invariant, which fails
// the test that replays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "FuzzTargets.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

fs::path RegressionRoot() { return qmqtest::SourceDir() / "tests" / "fuzz"; }

TEST(FuzzRegressions, EveryKeptInputRunsThroughItsTarget) {
  int replayed = 0;
  for (const qmqfuzz::FuzzTarget& target : qmqfuzz::FuzzTargets()) {
    const fs::path dir = RegressionRoot() / target.name;
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::path> inputs;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.is_regular_file()) inputs.push_back(e.path());
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
      SCOPED_TRACE(input.string());
      const std::string bytes = qmqtest::ReadFileBytes(input);
      target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++replayed;
    }
  }
  RecordProperty("replayed", replayed);
}

// The targets' own checks hold for the sample manual's files, so a change that breaks a
// check shows here and not only in a fuzz run.
TEST(FuzzRegressions, TargetsAcceptTheSampleManual) {
  const auto run = [](qmqfuzz::FuzzFunction target, const std::string& bytes) {
    target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  };
  const fs::path manual = qmqtest::SampleManualDir();
  const std::string catalogue = qmqtest::ReadFileBytes(manual / "manual.dat");
  run(qmqfuzz::FuzzCatalogue, catalogue);
  for (char use : {'\x00', '\x07'}) run(qmqfuzz::FuzzScrambledCatalogue, use + catalogue);
  for (const char* container : {"start.qsc", "operate.qsc", "care.qsc", "appendix/appendix.qsc"}) {
    const std::string bytes = qmqtest::ReadFileBytes(manual / "manual" / container);
    for (char placement : {'\x00', '\x01', '\x02'}) run(qmqfuzz::FuzzContainer, placement + bytes);
  }
  run(qmqfuzz::FuzzGif, qmqtest::ReadFileBytes(manual / "manual" / "keys.gif"));
  run(qmqfuzz::FuzzSettings, "Title\nproj\nRoot\\Chapter\\\n1,2,3,4,5,6,7\n");
  run(qmqfuzz::FuzzPageFile, "manual\n" + qmqtest::ReadFileBytes(manual / "qmqManualDef.htm"));
  run(qmqfuzz::FuzzBookmarkFile, "Name\t26.12.7 9:5\tA->B\tc(p)\r\nTop\t26.1.1 0:0\t \tc(q)\r\n");
  run(qmqfuzz::FuzzSearchListFile, "Title\tA->B\tc(p)\r\nNoRef\t \t\r\n");
  run(qmqfuzz::FuzzInputHistoryFile, "new\r\nOlder\r\nolder\r\n");
  run(qmqfuzz::FuzzPageSearch,
      "\x08QM-200 d" + qmqtest::ReadFileBytes(manual / "qmqManualDef.htm"));
}

TEST(FuzzRegressions, EveryFolderNamesATarget) {
  for (const auto& e : fs::directory_iterator(RegressionRoot())) {
    if (!e.is_directory()) continue;
    const std::string name = e.path().filename().string();
    const auto& targets = qmqfuzz::FuzzTargets();
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&name](const qmqfuzz::FuzzTarget& t) {
      return t.name == name;
    })) << name;
  }
}

}  // namespace
