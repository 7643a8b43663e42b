// The sample manual that the build packs into build/base: every page the catalogue names can
// be extracted, and every relative link in its pages reaches a page or a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/Catalogue.h"
#include "data/GbText.h"
#include "data/PageContainer.h"
#include "data/Settings.h"
#include "support/TestPaths.h"

using qmqtest::ReadFileBytes;
using qmqtest::SampleManualDir;
namespace fs = std::filesystem;

namespace {

// Collects every record of the sample catalogue in the order the reader delivers them; both link
// and page tests build their expectations from this list.
std::vector<qmq::CatalogueRecord> SampleRecords() {
  std::vector<qmq::CatalogueRecord> records;
  qmq::ReadCatalogueRecords((SampleManualDir() / "manual.dat").string(),
                            [&](const qmq::CatalogueRecord& r) { records.push_back(r); });
  return records;
}

// The targets of href="..." and src="..." attributes that are relative file names (no
// scheme, no fragment).
std::vector<std::string> RelativeLinks(const std::string& html) {
  std::vector<std::string> links;
  // Each attribute is scanned on its own, so a page's href targets come before its src targets;
  // resuming at pos + 1 counts each occurrence once.
  for (const std::string attribute : {"href=\"", "src=\""}) {
    for (std::size_t pos = html.find(attribute); pos != std::string::npos;
         pos = html.find(attribute, pos + 1)) {
      const std::size_t start = pos + attribute.size();
      const std::size_t end = html.find('"', start);
      // A quote that is never closed ends the scan for this attribute only; the other attribute is
      // still scanned.
      if (end == std::string::npos) break;
      const std::string target = html.substr(start, end - start);
      if (target.find_first_of("#:") == std::string::npos) links.push_back(target);
    }
  }
  return links;
}

// The base has no extension; ExtractPage and ListContainer take it as the container's location.
std::string PageBase(const std::string& container) {
  return (SampleManualDir() / "manual").string() + qmq::kPathSeparator + container;
}

}  // namespace

TEST(SampleManual, EveryCataloguePageIsInItsContainer) {
  const std::vector<qmq::CatalogueRecord> records = SampleRecords();
  // At least 20 records means an empty or cut catalogue cannot let the counts below pass
  // vacuously.
  ASSERT_GE(records.size(), 20u);
  int pages = 0;
  int booksWithoutPage = 0;
  bool longPage = false;
  std::set<int> versions;
  for (const qmq::CatalogueRecord& r : records) {
    // A record without a reference is a book with no page of its own; it is counted, not
    // extracted.
    if (r.reference.empty()) {
      ++booksWithoutPage;
      continue;
    }
    // The same reference split two ways gives the container's name (true) and the entry inside it
    // (false).
    const std::string container = qmq::SplitPageReference(r.reference, true);
    const std::string entry = qmq::SplitPageReference(r.reference, false);
    auto page = qmq::ExtractPage(PageBase(container), entry);
    ASSERT_TRUE(page) << r.reference;
    // The text leaves out the buffer's last byte, as the link test does.
    const std::string text(page->data(), page->size() - 1);
    EXPECT_NE(qmq::GbFind(text, "charset=gb2312"), std::string::npos) << r.reference;
    // At least one page of 4020 bytes or more must exist, so the sample covers long pages.
    longPage = longPage || text.size() >= 4020;
    versions.insert(qmq::ListContainer(PageBase(container))->version);
    ++pages;
  }
  EXPECT_GE(pages, 15);
  EXPECT_GE(booksWithoutPage, 2);  // the root and at least one chapter
  EXPECT_TRUE(longPage);
  // The set must be exactly these three container versions, no more and no fewer.
  EXPECT_EQ(versions, (std::set<int>{20031, 20041, 20050}));
  EXPECT_TRUE(fs::is_regular_file(SampleManualDir() / "qmqManualDef.htm"));
}

TEST(SampleManual, RelativeLinksReachPagesOrFiles) {
  // A link names a page by its file name; the entry is that name without its extension.
  std::set<std::string> entries;
  std::vector<std::string> containers;
  for (const qmq::CatalogueRecord& r : SampleRecords()) {
    if (r.reference.empty()) continue;
    // Entries are upper-cased so a link matches its page whatever case either is written in.
    entries.insert(qmq::GbUpper(qmq::SplitPageReference(r.reference, false)));
    containers.push_back(qmq::SplitPageReference(r.reference, true));
  }
  int pageLinks = 0;
  int fileLinks = 0;
  std::set<std::string> checked;
  for (const std::string& container : containers) {
    // Containers repeat once per page; insert's second is false on a repeat, so each container is
    // read once.
    if (!checked.insert(container).second) continue;
    auto listing = qmq::ListContainer(PageBase(container));
    ASSERT_TRUE(listing) << container;
    for (const qmq::ContainerEntry& e : listing->entries) {
      auto page = qmq::ReadContainerEntry(*listing, e);
      ASSERT_TRUE(page);
      const std::string text(page->data(), page->size() - 1);
      for (const std::string& target : RelativeLinks(text)) {
        // Targets resolve against the folder the listing actually opened, which matters for a
        // container in its own subfolder.
        const fs::path file = fs::path(listing->usedBase).parent_path() / target;
        if (fs::is_regular_file(file)) {
          ++fileLinks;
        } else {
          // A target that is not a file must name a page: "P3.HTM" gives the stem "P3", which must
          // be among the entries.
          EXPECT_TRUE(entries.count(qmq::GbUpper(fs::path(target).stem().string())))
              << e.name << " links to " << target;
          ++pageLinks;
        }
      }
    }
  }
  EXPECT_GE(pageLinks, 10);
  EXPECT_GE(fileLinks, 20);  // pictures and the style sheet
}

TEST(SampleManual, OneContainerLiesInItsOwnSubFolder) {
  std::string used;
  // `used` receives the base that was opened; it must end in ".../appendix/appendix", while no
  // appendix.qsc sits beside the other containers.
  auto page = qmq::ExtractPage(PageBase("appendix"), "glossary", &used);
  ASSERT_TRUE(page);
  const std::string twice =
      std::string(1, qmq::kPathSeparator) + "appendix" + qmq::kPathSeparator + "appendix";
  EXPECT_EQ(used.substr(used.size() - twice.size()), twice);
  EXPECT_FALSE(fs::exists(PageBase("appendix") + ".qsc"));
}
