#pragma once
// Writing page containers (.qsc) in any of the three format versions.
#include <string>
#include <vector>

namespace qmq {

struct PageSource {
  std::string name;     // entry name, GB 2312 bytes, 1 to 79 bytes, no zero byte
  std::string content;  // page bytes, no zero byte
};

// Writes a container of the given version (20031, 20041 or 20050) holding pages in the
// given order: the 25-byte header, the directory, then the contents. When the directory
// holds fewer than 1000 entries an all-zero entry marks its end for listing tools.
// Refuses, with *error set and no file written or replaced, an unknown version, an empty
// name, a name over 79 bytes or with a zero byte, two names equal but for Latin letter case,
// a content with a zero byte, more than 1000 pages, or a file over 4 GiB.
bool WritePageContainer(const std::string& path, int version, const std::vector<PageSource>& pages,
                        std::string* error);

}  // namespace qmq
