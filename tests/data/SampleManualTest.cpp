// The sample manual that the build packs into build/base: every page the catalogue names can
// be extracted, and every relative link in its pages reaches a page or a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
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

// Collects every record that ReadCatalogueRecords passes to its callback, in the order they are
// passed, from the sample manual's manual.dat.
std::vector<qmq::CatalogueRecord> SampleRecords() {
  std::vector<qmq::CatalogueRecord> records;
  qmq::ReadCatalogueRecords((SampleManualDir() / "manual.dat").string(),
                            [&](const qmq::CatalogueRecord& r) { records.push_back(r); });
  return records;
}

// Joins the manual's page folder and a container name with the platform separator, giving the base
// that ExtractPage and ListContainer take.
std::string PageBase(const std::string& container) {
  return (SampleManualDir() / "manual").string() + qmq::kPathSeparator + container;
}

}  // namespace

TEST(SampleManual, EveryCataloguePageIsInItsContainer) {
  const std::vector<qmq::CatalogueRecord> records = SampleRecords();
  ASSERT_GE(records.size(), 20u);
  int pages = 0;
  int booksWithoutPage = 0;
  bool longPage = false;
  std::set<int> versions;
  for (const qmq::CatalogueRecord& r : records) {
    // A record with an empty reference is a book, such as the root or a chapter, with no page of
    // its own.
    if (r.reference.empty()) {
      ++booksWithoutPage;
      continue;
    }
    // SplitPageReference gives the container part when its flag is true and the entry part when it
    // is false.
    const std::string container = qmq::SplitPageReference(r.reference, true);
    const std::string entry = qmq::SplitPageReference(r.reference, false);
    auto page = qmq::ExtractPage(PageBase(container), entry);
    ASSERT_TRUE(page) << r.reference;
    // The last byte of the extracted buffer is left out, so text holds only the page bytes
    // searched below.
    const std::string text(page->data(), page->size() - 1);
    EXPECT_NE(qmq::GbFind(text, "charset=gb2312"), std::string::npos) << r.reference;
    longPage = longPage || text.size() >= 4020;
    // The container is listed again for each of its pages only to read its format version. The
    // sample must span exactly the three versions in the check below.
    versions.insert(qmq::ListContainer(PageBase(container))->version);
    ++pages;
  }
  EXPECT_GE(pages, 15);
  EXPECT_GE(booksWithoutPage, 2);  // the root and at least one chapter
  EXPECT_TRUE(longPage);
  EXPECT_EQ(versions, (std::set<int>{20031, 20041, 20050}));
  EXPECT_TRUE(fs::is_regular_file(SampleManualDir() / "qmqManualDef.htm"));
}

TEST(SampleManual, RelativeLinksReachPagesOrFiles) {
  // A link names a page by its file name; the entry is that name without its extension.
  std::set<std::string> entries;
  std::vector<std::string> containers;
  for (const qmq::CatalogueRecord& r : SampleRecords()) {
    if (r.reference.empty()) continue;
    // Entries are upper-cased with GbUpper so that a link differing only in letter case still
    // matches. Containers may repeat here; the checked set below reads each one only once.
    entries.insert(qmq::GbUpper(qmq::SplitPageReference(r.reference, false)));
    containers.push_back(qmq::SplitPageReference(r.reference, true));
  }
  // Only quoted href or src values with no '#' or ':' are taken, so anchors and links with a
  // scheme or drive are left out. Group 2 holds the target.
  const std::regex link("(href|src)=\"([^\"#:]+)\"");
  int pageLinks = 0;
  int fileLinks = 0;
  std::set<std::string> checked;
  for (const std::string& container : containers) {
    // insert reports false for a container already seen, so its entries are not read twice.
    if (!checked.insert(container).second) continue;
    auto listing = qmq::ListContainer(PageBase(container));
    ASSERT_TRUE(listing) << container;
    for (const qmq::ContainerEntry& e : listing->entries) {
      auto page = qmq::ReadContainerEntry(*listing, e);
      ASSERT_TRUE(page);
      const std::string text(page->data(), page->size() - 1);
      for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
        const std::string target = (*it)[2];
        const fs::path file = SampleManualDir() / "manual" / target;
        // A target that exists as a file under the manual folder is a file link. Any other target
        // must name a catalogue entry by its stem: a link to p0.htm needs an entry that
        // upper-cases to P0.
        if (fs::is_regular_file(file)) {
          ++fileLinks;
        } else {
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
