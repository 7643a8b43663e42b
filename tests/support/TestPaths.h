#pragma once
// Paths of the source tree, the build tree and the tools, and a scratch folder for tests.
#include <filesystem>
#include <string>

namespace qmqtest {

std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();
std::filesystem::path QmqtoolPath();
// The sample manual that the build packs beside the executables (build/base).
std::filesystem::path SampleManualDir();

// A fresh empty folder below the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // The bytes of name are kept as they are: on Windows a path object would read them one
  // character per byte and give them back as UTF-8, naming another file.
  std::string operator/(const std::string& name) const {
    return path_.string() + static_cast<char>(std::filesystem::path::preferred_separator) + name;
  }

 private:
  std::filesystem::path path_;
};

// Whole-file helpers working on raw bytes.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// prefix followed by the decimal digits of n: Numbered("p", 7) is "p7". Built by appending,
// since g++ 12 at -O3 warns falsely (-Wrestrict) on a one-character literal + std::to_string(n).
std::string Numbered(const std::string& prefix, long long n);

// Converts UTF-8 test text to GB 2312 bytes (tests write their Chinese fixtures in UTF-8).
std::string Gb(const std::string& utf8);

}  // namespace qmqtest
