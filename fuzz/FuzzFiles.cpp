#include "FuzzFiles.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace qmqfuzz {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qmqfuzz-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  CheckInvariant(::mkdtemp(buffer.data()) != nullptr, "cannot create a scratch folder");
  path_ = buffer.data();
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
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
