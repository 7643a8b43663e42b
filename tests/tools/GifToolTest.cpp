// qmqtool gif: the BMP file it writes and its exit codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "picture/GifDecoder.h"
#include "support/GifEncoder.h"
#include "support/GifFixtures.h"
#include "support/TestPaths.h"
#include "support/ToolRun.h"

namespace {

// Prepends the "gif" sub-command to the caller's arguments.
qmqtest::ToolRun RunGif(std::vector<std::string> args) {
  args.insert(args.begin(), "gif");
  return qmqtest::RunQmqtool(args);
}

// Reads four bytes as a little-endian number: bytes 36 00 00 00 give 54. The cast through unsigned
// char stops bytes of 0x80 and above from sign-extending.
std::uint32_t Le32(const std::string& b, std::size_t at) {
  auto u = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i]));
  };
  return u(at) | u(at + 1) << 8 | u(at + 2) << 16 | u(at + 3) << 24;
}

}  // namespace

TEST(QmqtoolGif, WritesTheDecodersBitmapAsBmp) {
  // The names must match the fixture names exactly. If a fixture is renamed, ASSERT_NE below
  // fails.
  for (const char* name : {"global table, size bits 1", "global table, size bits 3",
                           "no table, size bits 8", "interlaced, height 9"}) {
    SCOPED_TRACE(name);
    const qmqtest::NamedGif* gif = nullptr;
    for (const auto& g : qmqtest::ValidGifs()) {
      if (g.name == name) gif = &g;
    }
    ASSERT_NE(gif, nullptr);
    qmqtest::TempDir dir;
    qmqtest::WriteFileBytes(dir / "in.gif", gif->bytes);
    const qmqtest::ToolRun run = RunGif({dir / "in.gif", dir / "out.bmp"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    qmq::GifMemorySource source(gif->bytes);
    // The tool's output is checked against the in-process decoder's bitmap, not against fixed
    // bytes.
    const auto bitmap = qmq::DecodeGif(source);
    ASSERT_TRUE(bitmap.has_value());
    const std::string bmp = qmqtest::ReadFileBytes(dir / "out.bmp");
    // The file is a 14-byte BMP file header followed by the decoder's DIB, unchanged.
    ASSERT_EQ(bmp.size(), 14 + bitmap->dib.size());
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    EXPECT_EQ(Le32(bmp, 6), 0u);
    // The pixel offset is 14 + 40 + 4 per colour, so a 2-colour bitmap gives 62.
    EXPECT_EQ(Le32(bmp, 10), 14 + 40 + 4u * bitmap->colours);
    EXPECT_EQ(bmp.substr(14), std::string(bitmap->dib.begin(), bitmap->dib.end()));
  }
}

TEST(QmqtoolGif, FailureWritesNoFile) {
  qmqtest::TempDir dir;
  // "GIF88a" is not a GIF signature, so decoding must fail.
  qmqtest::WriteFileBytes(dir / "bad.gif", "GIF88a not a picture");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{dir / "bad.gif", dir / "out.bmp"}, 1},
      {{dir / "missing.gif", dir / "out.bmp"}, 1},
      {{dir / "bad.gif"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const qmqtest::ToolRun run = RunGif(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // No case may leave out.bmp behind: not for bad input, a missing input, or a missing output
    // argument (exit 2).
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bmp"));
    if (c.exitCode == 1) {
      // One line on stderr.
      ASSERT_FALSE(run.err.empty());
      // The only newline is the last character, so stderr holds exactly one line.
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
  }
}
