// Decoding speed of the reader's GIF decoder against giflib's DGifSlurp on the same bytes:
// a 4000 x 4000 picture at 8 bits per pixel and one at 1 bit per pixel, both encoded by
// giflib and decoded from memory. Prints the time ratio ours / giflib for each; 1.0 or
// less means ours is no slower.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture/GifDecoder.h"

namespace {

constexpr int kSide = 4000;

int WriteToString(GifFileType* gif, const GifByteType* data, int n) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), n);
  return n;
}

struct Reader {
  const std::string* bytes;
  std::size_t pos;
};

int ReadFromString(GifFileType* gif, GifByteType* dst, int n) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const std::size_t count = std::min<std::size_t>(n, r->bytes->size() - r->pos);
  std::memcpy(dst, r->bytes->data() + r->pos, count);
  r->pos += count;
  return static_cast<int>(count);
}

std::uint32_t Noise(std::uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

// The picture as giflib encodes it: a global table of 1 << bits colours.
std::string Encode(int bits, const std::vector<GifPixelType>& pixels) {
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToString, &error);
  if (gif == nullptr) throw std::runtime_error("EGifOpen failed");
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  for (int i = 0; i < (1 << bits); ++i) {
    map->Colors[i] = {static_cast<GifByteType>(i * 37), static_cast<GifByteType>(255 - i),
                      static_cast<GifByteType>(i)};
  }
  bool ok = EGifPutScreenDesc(gif, kSide, kSide, bits, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, kSide, kSide, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < kSide; ++y) {
    ok = EGifPutLine(gif, const_cast<GifPixelType*>(pixels.data()) + y * kSide, kSide) == GIF_OK;
  }
  GifFreeMapObject(map);
  if (EGifCloseFile(gif, &error) != GIF_OK || !ok) throw std::runtime_error("encoding failed");
  return out;
}

// 8 bits: smooth rings with a little noise, a photograph-like mix of runs and detail.
const std::string& Picture8() {
  static const std::string bytes = [] {
    std::vector<GifPixelType> p(static_cast<std::size_t>(kSide) * kSide);
    std::uint32_t s = 12345;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const int dx = x - kSide / 2, dy = y - kSide / 3;
        p[static_cast<std::size_t>(y) * kSide + x] =
            static_cast<GifPixelType>(((dx * dx + dy * dy) / 4096 + Noise(s) % 3) & 255);
      }
    }
    return Encode(8, p);
  }();
  return bytes;
}

// 1 bit: a line drawing: a grid, circles and a hatched area.
const std::string& Picture1() {
  static const std::string bytes = [] {
    std::vector<GifPixelType> p(static_cast<std::size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const int dx = x - 1700, dy = y - 2100;
        const int r2 = dx * dx + dy * dy;
        const bool grid = x % 200 < 2 || y % 250 < 2;
        const bool ring = (r2 / 3000) % 97 == 0;
        const bool hatch = x > 2600 && y > 2600 && (x + y) % 11 == 0;
        p[static_cast<std::size_t>(y) * kSide + x] = grid || ring || hatch;
      }
    }
    return Encode(1, p);
  }();
  return bytes;
}

void Ours(benchmark::State& state, const std::string& (*picture)()) {
  const std::string& bytes = picture();
  for (auto _ : state) {
    qmq::GifMemorySource source(bytes);
    auto bitmap = qmq::DecodeGif(source);
    if (!bitmap) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(bitmap->dib.data());
  }
}

void Giflib(benchmark::State& state, const std::string& (*picture)()) {
  const std::string& bytes = picture();
  for (auto _ : state) {
    Reader reader{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromString, &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) state.SkipWithError("DGifSlurp failed");
    benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
    DGifCloseFile(gif, &error);
  }
}

// Keeps the processor time per iteration of every run next to the usual console output
// (processor time, so that other work on a shared machine does not skew the ratio).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times[run.benchmark_name()] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("ours/8bit", Ours, &Picture8)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("giflib/8bit", Giflib, &Picture8)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ours/1bit", Ours, &Picture1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("giflib/1bit", Giflib, &Picture1)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  std::printf("4000 x 4000 GIFs: 8 bits %zu bytes, 1 bit %zu bytes\n", Picture8().size(),
              Picture1().size());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double worst = 0;
  for (const char* depth : {"8bit", "1bit"}) {
    const auto ours = reporter.times.find(std::string("ours/") + depth);
    const auto theirs = reporter.times.find(std::string("giflib/") + depth);
    if (ours != reporter.times.end() && theirs != reporter.times.end() && theirs->second > 0) {
      const double ratio = ours->second / theirs->second;
      std::printf("ratio %s (ours / giflib, CPU time): %.2f\n", depth, ratio);
      worst = std::max(worst, ratio);
    }
  }
  benchmark::Shutdown();
  std::printf("ratio ours / giflib, worst depth: %.2f (target 1.0 or less): %s\n", worst,
              worst > 0 && worst <= 1.0 ? "ok" : "TOO SLOW");
  return 0;
}
