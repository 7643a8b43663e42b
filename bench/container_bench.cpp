// Page extraction throughput: every page of a generated manual of 200 containers x 100 pages
// of 8 KB is extracted with ExtractPage (which reopens the container and scans its directory
// from the start for every page), and the same bytes are read from 20,000 plain files as the
// floor. Both passes read from a warm file cache (the files were just written).
//
// usage: container_bench [CONTAINERS [PAGES [PAGE_BYTES [VERSION]]]]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/PageContainer.h"
#include "data/PageContainerWriter.h"
#include "data/Settings.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
  fs::path path;
  Scratch() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("qmq-container-bench-" + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// "c<number>", the name of a container and the prefix of its plain page files. Built by
// appending: g++ 12 at -O2 and above warns falsely (-Wrestrict) on "c" + std::to_string(c).
std::string ContainerName(int c) {
  std::string name = "c";
  name += std::to_string(c);
  return name;
}

std::string PageText(std::mt19937& rng, std::size_t bytes) {
  static const char kAlphabet[] = "<p>abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ 0123456789.,</p>\n";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::string s(bytes, ' ');
  for (char& c : s) c = kAlphabet[pick(rng)];
  return s;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int containers = argc > 1 ? std::atoi(argv[1]) : 200;
  const int pagesPer = argc > 2 ? std::atoi(argv[2]) : 100;
  const std::size_t pageBytes = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 8192;
  const int version = argc > 4 ? std::atoi(argv[4]) : 20050;
  if (containers <= 0 || pagesPer <= 0 || pagesPer > 1000 || pageBytes == 0) {
    std::fputs("usage: container_bench [CONTAINERS [PAGES(1-1000) [PAGE_BYTES [VERSION]]]]\n",
               stderr);
    return 2;
  }

  Scratch scratch;
  const fs::path pageFolder = scratch.path / "manual";
  const fs::path plainFolder = scratch.path / "plain";
  fs::create_directories(pageFolder);
  fs::create_directories(plainFolder);

  std::printf("generating %d containers x %d pages of %zu bytes (version %d)...\n", containers,
              pagesPer, pageBytes, version);
  std::mt19937 rng(12345);
  for (int c = 0; c < containers; ++c) {
    std::vector<qmq::PageSource> pages;
    for (int p = 0; p < pagesPer; ++p) {
      std::string name = "page" + std::to_string(p);
      std::string text = PageText(rng, pageBytes);
      std::ofstream(plainFolder / (ContainerName(c) + "_" + name + ".htm"), std::ios::binary)
          .write(text.data(), static_cast<std::streamsize>(text.size()));
      pages.push_back({std::move(name), std::move(text)});
    }
    std::string error;
    const fs::path out = pageFolder / (ContainerName(c) + ".qsc");
    if (!qmq::WritePageContainer(out.string(), version, pages, &error)) {
      std::fprintf(stderr, "cannot write %s: %s\n", out.string().c_str(), error.c_str());
      return 1;
    }
  }

  const double totalPages = static_cast<double>(containers) * pagesPer;
  const double totalMb = totalPages * static_cast<double>(pageBytes) / (1024.0 * 1024.0);

  // Extraction as the reader does it: one ExtractPage per page.
  std::size_t extractedBytes = 0;
  auto start = std::chrono::steady_clock::now();
  for (int c = 0; c < containers; ++c) {
    const std::string base = pageFolder.string() + qmq::kPathSeparator + ContainerName(c);
    for (int p = 0; p < pagesPer; ++p) {
      auto page = qmq::ExtractPage(base, "page" + std::to_string(p));
      if (!page) {
        std::fprintf(stderr, "page %d of container %d not found\n", p, c);
        return 1;
      }
      extractedBytes += page->size() - 1;
    }
  }
  const double extractSeconds = Seconds(std::chrono::steady_clock::now() - start);

  // The floor: the same bytes from one plain file per page.
  std::size_t plainBytes = 0;
  std::vector<char> buffer(pageBytes + 1);
  start = std::chrono::steady_clock::now();
  for (int c = 0; c < containers; ++c) {
    for (int p = 0; p < pagesPer; ++p) {
      const fs::path file = plainFolder / (ContainerName(c) + "_page" + std::to_string(p) + ".htm");
      std::FILE* f = std::fopen(file.string().c_str(), "rb");
      if (!f) return 1;
      plainBytes += std::fread(buffer.data(), 1, buffer.size(), f);
      std::fclose(f);
    }
  }
  const double plainSeconds = Seconds(std::chrono::steady_clock::now() - start);
  if (extractedBytes != plainBytes) {
    std::fprintf(stderr, "byte counts differ: %zu extracted, %zu plain\n", extractedBytes,
                 plainBytes);
    return 1;
  }

  std::printf("extract: %.0f pages in %.3f s: %.0f pages/s, %.1f MB/s\n", totalPages,
              extractSeconds, totalPages / extractSeconds, totalMb / extractSeconds);
  std::printf("plain files (floor): %.0f files in %.3f s: %.0f files/s, %.1f MB/s\n", totalPages,
              plainSeconds, totalPages / plainSeconds, totalMb / plainSeconds);
  // Each extraction reopens its container and scans the directory from the start, as the
  // reader does for one page; built to stay within twice the plain files' time.
  const double ratio = extractSeconds / plainSeconds;
  std::printf("ratio extract / plain files: %.2f (target 2.0 or less): %s\n", ratio,
              ratio <= 2.0 ? "ok" : "TOO SLOW");
  return 0;
}
