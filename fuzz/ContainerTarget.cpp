// The page container target: the container in the page folder or its second-choice
// sub-folder, listed, and every listed entry extracted by name as a page reference asks for
// it; names that are not there are asked for as well.
#include <filesystem>
#include <optional>
#include <string>

#include "FuzzFiles.h"
#include "FuzzTargets.h"
#include "data/GbPath.h"
#include "data/GbText.h"
#include "data/PageContainer.h"

namespace qmqfuzz {

namespace {

bool SamePage(const std::optional<qmq::PageBytes>& a, const std::optional<qmq::PageBytes>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

void CheckPage(const std::optional<qmq::PageBytes>& page) {
  CheckInvariant(!page || (!page->empty() && page->back() == '\0'),
                 "an extracted page without its final zero byte");
}

}  // namespace

void FuzzContainer(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const int placement = data[0] % 3;
  ScratchFolder folder;
  const std::string pages = folder / "manual";
  const std::string base = pages + "/c";
  std::filesystem::create_directories(placement == 0 ? pages : base);
  if (placement == 2) std::filesystem::create_directories(base + ".qsc");
  const std::string file = placement == 0 ? base + ".qsc" : base + "/c.qsc";
  WriteFile(file, Bytes(data + 1, size - 1));

  const std::optional<qmq::ContainerListing> listing = qmq::ListContainer(base);
  std::string usedBase;
  const std::optional<qmq::PageBytes> missing = qmq::ExtractPage(base, "no such entry", &usedBase);
  CheckPage(missing);
  // The second choice is named with the system's own separator, as the reader builds it.
  CheckInvariant(usedBase == (placement == 0 ? base : base + qmq::kPathSeparator + "c"),
                 "the container was looked for in the wrong place");
  qmq::ExtractPage(base, "\xB0\xA1.htm");
  if (!listing) return;
  CheckInvariant(listing->usedBase == usedBase, "listing and extraction open different files");

  for (const qmq::ContainerEntry& entry : listing->entries) {
    const std::optional<qmq::PageBytes> page = qmq::ExtractPage(base, entry.name);
    CheckPage(page);
    CheckInvariant(page.has_value(), "a listed entry cannot be extracted");
    // The first listed entry of that name (ignoring Latin letter case) is the one found.
    for (const qmq::ContainerEntry& first : listing->entries) {
      if (!qmq::GbEqualsNoCase(first.name, entry.name)) continue;
      CheckInvariant(SamePage(page, qmq::ReadContainerEntry(*listing, first)),
                     "extraction by name differs from the listed entry");
      break;
    }
    // The same name in other letter cases, and a longer name that is not there.
    CheckInvariant(SamePage(page, qmq::ExtractPage(base, qmq::GbUpper(entry.name))),
                   "the upper-case name finds another page");
    qmq::ExtractPage(base, entry.name + "x");
  }
}

}  // namespace qmqfuzz
