/*
 * Gives the fuzz targets their files: each ScratchFolder claims a new folder under the temporary
 * folder and removes it with its contents when destroyed, and inputs are written and read whole as
 * raw bytes. A failed create or write ends in CheckInvariant, which prints and aborts.
 */
#include "FuzzFiles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace qmqfuzz {

// A new folder below the temporary folder, made with create_directory, which fails when the
// name is taken, so two processes never share one; portable where mkdtemp is not (Windows).
ScratchFolder::ScratchFolder() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  // Seeded from the clock so separate processes start from different names; each attempt steps the
  // seed, for up to 1000 tries.
  unsigned long long seed =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 1000 && path_.empty(); ++attempt) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const std::filesystem::path candidate = base / ("qmqfuzz-" + std::to_string(seed >> 16));
    std::error_code ec;
    // create_directory fails on a name already taken, so only a folder made by this call is kept.
    if (std::filesystem::create_directory(candidate, ec) && !ec) path_ = candidate.string();
  }
  CheckInvariant(!path_.empty(), "cannot create a scratch folder");
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string ScratchFolder::operator/(std::string_view name) const {
  std::string path = path_;
  path += '/';
  path += name;
  return path;
}

std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return size == 0 ? std::string_view()
                   : std::string_view(reinterpret_cast<const char*>(data), size);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  CheckInvariant(f != nullptr, "cannot create an input file");
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs even after a short write, so the file is closed before the check aborts.
  CheckInvariant(std::fclose(f) == 0 && written, "cannot write an input file");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckInvariant(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz target: broken invariant: %s\n", what);
  std::abort();
}

}  // namespace qmqfuzz
