// Loads a generated plain catalogue of 1,000,000 records (nested chapters, GB 2312 titles)
// into the catalogue tree and reports records per second and memory per record.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/CatalogueTree.h"

namespace {

// The generator stops at exactly this many lines, the level-0 cover line included, so the tree's
// node count should equal it.
constexpr long kRecords = 1000000;

// "第", "章", "节", "页面" in GB 2312.
const std::string kDi = "\xB5\xDA";
const std::string kZhang = "\xD5\xC2";
const std::string kJie = "\xBD\xDA";
const std::string kPage = "\xD2\xB3\xC3\xE6";

// Chapters (1) hold sections (2), which hold subsections (3), which hold 97 pages (-4).
std::string GenerateCatalogue() {
  // The process id in the name keeps parallel runs apart; main rebuilds the same name to delete
  // the file.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("qmq-catalogue-bench-" + std::to_string(::getpid()) + ".dat"))
                         .string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // An empty path tells BM_LoadCatalogue to skip with an error.
  if (file == nullptr) return {};
  // Every loop checks written, so the file ends at exactly kRecords lines even mid-chapter: a
  // chapter is 1 + 10 * (1 + 10 * (1 + 97)) = 9811 lines, so after the cover and 101 chapters
  // (990,912 lines) chapter 102 gets only 9,088.
  long written = 0;
  auto line = [&](const std::string& text) {
    std::fputs(text.c_str(), file);
    ++written;
  };
  line("0\t" + kPage + " benchmark manual\tcover(index.htm)\n");
  for (long chapter = 1; written < kRecords; ++chapter) {
    std::string c = std::to_string(chapter);
    line("1\t" + kDi + c + kZhang + " chapter " + c + "\n");
    for (int section = 1; section <= 10 && written < kRecords; ++section) {
      std::string s = c + "." + std::to_string(section);
      line("2\t" + kDi + s + kJie + "\tch" + c + "(s" + s + ".htm)\n");
      for (int sub = 1; sub <= 10 && written < kRecords; ++sub) {
        std::string u = s + "." + std::to_string(sub);
        line("3\t" + u + " " + kJie + "\n");
        for (int page = 1; page <= 97 && written < kRecords; ++page) {
          std::string p = u + "." + std::to_string(page);
          line("-4\t" + kPage + " " + p + "\tch" + c + "(p" + p + ".htm)\n");
        }
      }
    }
  }
  std::fclose(file);
  return path;
}

// Returns the number after field in /proc/self/status (kilobytes for the fields used here), or -1
// when the field is absent.
long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = -1;
  while (status >> key) {
    if (key == field) {
      status >> value;
      break;
    }
    // Skips the rest of the line so that values and units are never compared as keys.
    status.ignore(1 << 12, '\n');
  }
  return value;
}

// Starts a new peak-memory measurement (Linux: resets the high-water mark).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The figures of the last run, for the verdict after the benchmark's own report.
struct Figures {
  double seconds = 0;
  double peakPerRecord = 0;
};

void BM_LoadCatalogue(benchmark::State& state, Figures* figures) {
  // Static, so the file is written once and shared by every iteration.
  static const std::string path = GenerateCatalogue();
  if (path.empty()) {
    state.SkipWithError("cannot write the generated catalogue");
    return;
  }
  double peakPerRecord = 0;
  double heapPerRecord = 0;
  std::size_t nodes = 0;
  for (auto _ : state) {
    // Hands memory freed by the previous iteration's tree back to the system, so the resident-size
    // baseline starts low.
    malloc_trim(0);
    // Resetting the peak before reading VmRSS makes the later VmHWM cover only this load.
    ResetPeak();
    const long rssBefore = StatusKilobytes("VmRSS:");
    const std::size_t heapBefore = mallinfo2().uordblks;
    const auto start = std::chrono::steady_clock::now();
    qmq::CatalogueLoad load = qmq::BuildCatalogueTree(path);
    figures->seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::size_t heapAfter = mallinfo2().uordblks;
    const long peak = StatusKilobytes("VmHWM:");
    nodes = load.tree->Size();
    benchmark::DoNotOptimize(load.tree->Root());
    state.PauseTiming();
    // Growth of the peak over the baseline, in kilobytes, turned into bytes per node: 95,000 kB
    // over 1,000,000 nodes is about 97 bytes.
    peakPerRecord = 1024.0 * static_cast<double>(peak - rssBefore) / static_cast<double>(nodes);
    heapPerRecord = static_cast<double>(heapAfter - heapBefore) / static_cast<double>(nodes);
    // Freeing the tree happens with timing paused, so only the build is timed.
    load.tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(nodes));
  state.counters["records"] = static_cast<double>(nodes);
  state.counters["records_per_s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_bytes_per_record"] = peakPerRecord;
  state.counters["heap_bytes_per_record"] = heapPerRecord;
  // Both figures come from the last of the iterations, not an average.
  figures->peakPerRecord = peakPerRecord;
}

}  // namespace

int main(int argc, char** argv) {
  Figures figures;
  benchmark::RegisterBenchmark("BM_LoadCatalogue", BM_LoadCatalogue, &figures)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3)
      ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("load of 1,000,000 records: %.3f s (target under 1 s): %s\n", figures.seconds,
              figures.seconds < 1 ? "ok" : "TOO SLOW");
  std::printf("peak memory per record: %.0f bytes (target 100 or less): %s\n",
              figures.peakPerRecord,
              figures.peakPerRecord > 0 && figures.peakPerRecord <= 100 ? "ok" : "TOO BIG");
  std::error_code ec;
  // The name is rebuilt because GenerateCatalogue keeps its path local.
  std::filesystem::remove(std::filesystem::temp_directory_path() /
                              ("qmq-catalogue-bench-" + std::to_string(::getpid()) + ".dat"),
                          ec);
  return 0;
}
