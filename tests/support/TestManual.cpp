/*
 * Provides catalogue-based manuals for tests. LoadTestManual writes a catalogue, points
 * StartupValues at it and loads it through OpenManual. TestManual builds a manual in its own
 * TempDir. Add grows a CatalogueTree and the catalogue text in step, so Tree and Node show exactly
 * what WriteCatalogue later writes. Container puts page containers under the page folder.
 */
#include "support/TestManual.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qmqtest {

std::unique_ptr<qmq::OpenManual> LoadTestManual(const std::string& folder,
                                                const std::string& catalogueGb, bool manualFolder) {
  const std::string path = (std::filesystem::path(folder) / "manual.dat").string();
  // WriteFileBytes throws when the folder cannot be written.
  WriteFileBytes(path, catalogueGb);
  qmq::StartupValues values;
  values.cataloguePath = path;
  // When manualFolder is left unset, the manual has no folder to write its settings file into.
  if (manualFolder) values.manualFolder = folder;
  auto manual = std::make_unique<qmq::OpenManual>(std::move(values));
  manual->LoadCatalogue();
  return manual;
}

const qmq::CatalogueNode* TestManual::Add(const std::string& level, const std::string& title,
                                          const std::string& reference) {
  tree_.AddRecord(qmq::CatalogueRecord{level, title, reference});
  // Each record becomes one line of level, title and reference separated by tabs.
  catalogue_ += level + "\t" + title + "\t" + reference + "\n";
  // The record just placed is the last node in pre-order.
  const qmq::CatalogueNode* last = nullptr;
  // Every call walks the whole tree to reach its last node.
  qmq::VisitPreOrder(tree_.Root(), [&last](const qmq::CatalogueNode& n, int) { last = &n; });
  return last;
}

const qmq::CatalogueNode* TestManual::Node(const std::string& title) const {
  const qmq::CatalogueNode* found = nullptr;
  qmq::VisitPreOrder(tree_.Root(), [&](const qmq::CatalogueNode& n, int) {
    // The found == nullptr check keeps the first match in pre-order, even when later nodes share
    // the title.
    if (found == nullptr && n.Title() == title) found = &n;
  });
  // EXPECT rather than ASSERT records the failure but lets the test go on, so callers can receive
  // nullptr.
  EXPECT_NE(found, nullptr) << "no node titled " << title;
  return found;
}

void TestManual::WriteCatalogue() const { WriteFileBytes(dir_.Path() / "manual.dat", catalogue_); }

void TestManual::Container(const std::string& name, int version,
                           const std::vector<qmq::PageSource>& pages, bool subFolder) const {
  std::filesystem::path folder = PageFolder();
  if (subFolder) folder /= name;
  std::filesystem::create_directories(folder);
  std::string error;
  // An ASSERT failure here returns only from Container. The caller's test keeps running with the
  // failure recorded.
  ASSERT_TRUE(qmq::WritePageContainer((folder / (name + ".qsc")).string(), version, pages, &error))
      << error;
}

}  // namespace qmqtest
