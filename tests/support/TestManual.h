#pragma once
// Manuals for tests. LoadTestManual: a catalogue written into a folder and loaded, as the
// application does at start, without a settings file. TestManual: a manual folder built record
// by record, with page containers in the page folder "manual".
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/CatalogueTree.h"
#include "data/PageContainerWriter.h"
#include "model/OpenManual.h"
#include "support/TestPaths.h"

namespace qmqtest {

// Writes catalogueGb (GB 2312 bytes) as "manual.dat" into folder and loads it. The manual
// folder stays empty unless manualFolder is set: then the settings file goes there at close.
std::unique_ptr<qmq::OpenManual> LoadTestManual(const std::string& folder,
                                                const std::string& catalogueGb,
                                                bool manualFolder = false);

class TestManual {
 public:
  TestManual() = default;

  std::string Folder() const { return dir_.Path().string(); }
  static constexpr const char* kPageFolder = "manual";
  std::filesystem::path PageFolder() const { return dir_.Path() / kPageFolder; }

  // Adds one catalogue record (the first one is the root) and returns its node.
  const qmq::CatalogueNode* Add(const std::string& level, const std::string& title,
                                const std::string& reference = "");
  const qmq::CatalogueTree& Tree() const { return tree_; }
  const qmq::CatalogueNode* Root() const { return tree_.Root(); }
  // The first node in pre-order with this title; fails the test when there is none.
  const qmq::CatalogueNode* Node(const std::string& title) const;
  // Writes the records added so far as the plain catalogue manual.dat.
  void WriteCatalogue() const;

  // Writes a page container into the page folder, or into a sub-folder of its own name.
  void Container(const std::string& name, int version, const std::vector<qmq::PageSource>& pages,
                 bool subFolder = false) const;

 private:
  TempDir dir_;
  qmq::CatalogueTree tree_;
  std::string catalogue_;
};

}  // namespace qmqtest
