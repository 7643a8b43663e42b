/*
 * Resolves the source, build and tool paths from macros defined at build time, and implements
 * TempDir and the raw-byte file helpers. TempDir creates a uniquely named folder under the system
 * temporary folder and removes it in its destructor, making it writable again first.
 */
#include "support/TestPaths.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "data/GbText.h"

namespace qmqtest {

std::filesystem::path SourceDir() { return QMQ_SOURCE_DIR; }
std::filesystem::path BinaryDir() { return QMQ_BINARY_DIR; }
std::filesystem::path QmqtoolPath() { return QMQTOOL_PATH; }
std::filesystem::path SampleManualDir() { return BinaryDir() / "base"; }

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  std::ostringstream name;
  // Process id, a per-process counter and a random number together keep names distinct, both
  // between concurrent test processes and between TempDirs in one process.
  name << "qmqtest-" << ::getpid() << "-" << counter++ << "-" << rd();
  path_ = std::filesystem::temp_directory_path() / name.str();
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner permissions are added back first, so remove_all can descend into a folder whose write
  // bit a test removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  // Errors go into ec and are ignored, so the destructor never throws.
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  // trunc replaces any existing content instead of overwriting only its start.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Numbered(const std::string& prefix, long long n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

std::string Gb(const std::string& utf8) { return qmq::Utf8ToGb(utf8); }

}  // namespace qmqtest
