// The catalogue targets: the file in either form through detection, the record readers and
// the tree builder, then the contents tree's walks over the result.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "FuzzTargets.h"
#include "data/Catalogue.h"
#include "data/CatalogueFields.h"
#include "data/CatalogueTree.h"
#include "data/ScrambledCatalogue.h"
#include "tree/TreeNavigation.h"

namespace qmqfuzz {

namespace {

// The walks the contents tree makes from a selected node, on the first nodes in pre-order
// (each walk may cost as much as the tree, so not on every node of a large one).
void WalkTree(const qmq::CatalogueTree& tree) {
  const qmq::CatalogueNode* root = tree.Root();
  if (root == nullptr) return;
  std::vector<const qmq::CatalogueNode*> nodes;
  qmq::VisitPreOrder(root, [&nodes](const qmq::CatalogueNode& n, int depth) {
    CheckInvariant(depth >= 0, "negative depth in the pre-order walk");
    nodes.push_back(&n);
  });
  CheckInvariant(nodes.size() == tree.Size(), "the pre-order walk misses nodes");
  const std::size_t walked = std::min<std::size_t>(nodes.size(), 200);
  for (std::size_t i = 0; i < walked; ++i) {
    const qmq::CatalogueNode* n = nodes[i];
    qmq::NextPageTarget(n, root);
    qmq::PreviousPageTarget(n, root);
    if (const qmq::CatalogueNode* page = qmq::PageNodeForSelection(n)) {
      CheckInvariant(page->HasPage(), "a selection shows a node without a page");
      qmq::SplitPageReferenceParts(page->PageReference());
      qmq::SameContainerReference(page->PageReference(), "x");
    }
    qmq::BuildNodePath(n);
    const qmq::CatalogueNode* found = qmq::FindNodeByPath(root, qmq::BuildSelectionPath(n));
    // Titles may hold "\\" or equal an earlier sibling's, so the path may lead elsewhere;
    // where it leads, the node's own path is the same text.
    if (found != nullptr) qmq::BuildSelectionPath(found);
    if (n->HasPage()) {
      qmq::FindNodeByEntry(root, qmq::SplitPageReference(n->PageReference(), false));
      CheckInvariant(qmq::FindNodeByReference(root, n->PageReference()) != nullptr,
                     "a node's own page reference is not found");
    }
  }
}

std::vector<qmq::CatalogueRecord> ReadRecords(const std::string& path) {
  std::vector<qmq::CatalogueRecord> records;
  qmq::ReadCatalogueRecords(path,
                            [&records](const qmq::CatalogueRecord& r) { records.push_back(r); });
  return records;
}

bool SameRecords(const std::vector<qmq::CatalogueRecord>& a,
                 const std::vector<qmq::CatalogueRecord>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const qmq::CatalogueRecord& x, const qmq::CatalogueRecord& y) {
                      return x.level == y.level && x.title == y.title && x.reference == y.reference;
                    });
}

void CheckRecordLimits(const std::vector<qmq::CatalogueRecord>& records) {
  for (const qmq::CatalogueRecord& r : records) {
    CheckInvariant(r.level.size() <= qmq::kCatalogueFieldLimit &&
                       r.title.size() <= qmq::kCatalogueFieldLimit &&
                       r.reference.size() <= qmq::kCatalogueFieldLimit,
                   "a record field over its limit");
    CheckInvariant(!r.title.empty(), "an empty title");
  }
}

void LoadAndWalk(const std::string& path) {
  const qmq::CatalogueLoad load = qmq::BuildCatalogueTree(path);
  WalkTree(*load.tree);
}

}  // namespace

void FuzzCatalogue(const std::uint8_t* data, std::size_t size) {
  ScratchFolder folder;
  const std::string path = folder / "manual.dat";
  WriteFile(path, Bytes(data, size));
  CheckRecordLimits(ReadRecords(path));
  LoadAndWalk(path);
}

void FuzzScrambledCatalogue(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const int mode = (data[0] & 3) + 1;
  const bool roundTrip = (data[0] & 4) != 0;
  const std::string_view rest = Bytes(data + 1, size - 1);
  ScratchFolder folder;
  const std::string path = folder / "manual.dat";

  // A valid header of the mode, as the writer makes it.
  const std::string header = *qmq::ScrambleCatalogueText("", mode, nullptr);
  if (!roundTrip) {
    WriteFile(path, header + std::string(rest));
    const qmq::CatalogueForm form = qmq::DetectCatalogueForm(path);
    CheckInvariant(form.form == mode && form.headerLength == header.size(),
                   "a valid header is not detected");
    CheckRecordLimits(ReadRecords(path));
    LoadAndWalk(path);
    return;
  }

  const std::optional<std::string> scrambled = qmq::ScrambleCatalogueText(rest, mode, nullptr);
  if (!scrambled) return;  // a text the form cannot hold
  const std::string plainPath = folder / "plain.dat";
  WriteFile(plainPath, rest);
  WriteFile(path, *scrambled);
  CheckInvariant(qmq::DetectCatalogueForm(path).form == mode, "the writer's header is not read");
  const std::vector<qmq::CatalogueRecord> records = ReadRecords(path);
  CheckRecordLimits(records);
  CheckInvariant(SameRecords(records, ReadRecords(plainPath)),
                 "the scrambled form reads other records than the plain text");
  LoadAndWalk(path);
}

}  // namespace qmqfuzz
