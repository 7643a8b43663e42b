#pragma once
// The catalogue file: form detection, the record reader (plain and scrambled forms) and
// page references.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qmq {

// One record of the catalogue: level text, title ("未命名" already substituted for an empty
// one, as GB 2312 bytes), page reference (possibly empty).
struct CatalogueRecord {
  std::string level;
  std::string title;
  std::string reference;
};

using CatalogueSink = std::function<void(const CatalogueRecord&)>;

// form: 0 plain, 1..13 scrambled with that mode (only 1..4 can be read), -1 unusable.
// headerLength: the byte length of the first line as text-mode reading counts it, line feed
// included.
struct CatalogueForm {
  int form = -1;
  std::size_t headerLength = 0;
};

CatalogueForm DetectCatalogueForm(const std::string& path);

enum class CatalogueReadOutcome {
  Read,        // records (possibly none) were handed to the sink
  Unusable,    // missing, empty, or an unaccepted form: no records, no message
  OpenFailed,  // the form was detected but the second open failed: "加载数据文件失败!"
};

CatalogueReadOutcome ReadCatalogueRecords(const std::string& path, const CatalogueSink& sink);

// The split form container(entry): a reference that ends with ")" (a character of its own)
// and has its last "(" before that at index 1 or later; a(b)(c) gives container "a(b)" and
// entry "c". Anything else gives nothing.
struct PageReferenceParts {
  std::string container;
  std::string entry;
};
std::optional<PageReferenceParts> SplitPageReferenceParts(std::string_view reference);

// Container name (container == true) or entry name of a page reference; see the rules for
// references without ")" (whole reference) and with ")" but no "(" at index >= 1 (empty).
std::string SplitPageReference(std::string_view reference, bool container);

}  // namespace qmq
