#pragma once
// An open C stream that closes itself.
#include <cstdio>
#include <memory>

namespace qmq {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace qmq
