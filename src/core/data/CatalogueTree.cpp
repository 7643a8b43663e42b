#include "data/CatalogueTree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/CatalogueFields.h"

namespace qmq {

// Nodes live in chunks of 4096 (stable addresses, no allocation per node) and their texts
// in chunks of 64 KB, so a catalogue of a million records stays compact.
struct CatalogueTree::Storage {
  static constexpr std::size_t kTextChunk = 1 << 16;
  static constexpr std::size_t kNodeChunk = 1 << 12;

  std::vector<std::unique_ptr<CatalogueNode[]>> nodeChunks;
  std::size_t nodeCount = 0;
  std::vector<std::unique_ptr<char[]>> textChunks;
  char* free = nullptr;
  std::size_t left = 0;
  // The normalised levels of the last node placed and of its ancestors, by depth (the root's
  // first): the placement rule compares the next record's level with them.
  std::vector<int> levels;

  CatalogueNode& At(std::size_t i) const { return nodeChunks[i / kNodeChunk][i % kNodeChunk]; }

  CatalogueNode& NewNode() {
    if (nodeCount % kNodeChunk == 0) {
      nodeChunks.push_back(std::make_unique<CatalogueNode[]>(kNodeChunk));
    }
    return At(nodeCount++);
  }

  // Keeps the sizes of first and second, then their bytes (the node's text); returns where
  // the sizes start.
  const char* Keep(std::string_view first, std::string_view second) {
    char sizes[20];
    char* end = PutSize(PutSize(sizes, first.size()), second.size());
    const std::size_t header = static_cast<std::size_t>(end - sizes);
    const std::size_t size = header + first.size() + second.size();
    if (size > left) {
      const std::size_t chunk = size > kTextChunk ? size : kTextChunk;
      textChunks.push_back(std::make_unique<char[]>(chunk));
      free = textChunks.back().get();
      left = chunk;
    }
    char* kept = free;
    std::memcpy(kept, sizes, header);
    if (!first.empty()) std::memcpy(kept + header, first.data(), first.size());
    if (!second.empty()) std::memcpy(kept + header + first.size(), second.data(), second.size());
    free += size;
    left -= size;
    return kept;
  }

  static char* PutSize(char* out, std::size_t size) {
    for (; size >= 0x80; size >>= 7) *out++ = static_cast<char>(0x80 | (size & 0x7F));
    *out++ = static_cast<char>(size);
    return out;
  }
};

namespace {

const char* GetSize(const char* in, std::size_t& size) {
  size = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*in++);
    size |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return in;
  }
}

}  // namespace

std::string_view CatalogueNode::Title() const {
  if (text_ == nullptr) return {};
  std::size_t titleSize = 0, referenceSize = 0;
  const char* bytes = GetSize(GetSize(text_, titleSize), referenceSize);
  return {bytes, titleSize};
}

std::string_view CatalogueNode::PageReference() const {
  if (text_ == nullptr) return {};
  std::size_t titleSize = 0, referenceSize = 0;
  const char* bytes = GetSize(GetSize(text_, titleSize), referenceSize);
  return {bytes + titleSize, referenceSize};
}

CatalogueNode* CatalogueNode::NextSibling() const {
  return parent_ != nullptr ? parent_->Child(static_cast<std::size_t>(row_) + 1) : nullptr;
}

CatalogueNode* CatalogueNode::PreviousSibling() const {
  return parent_ != nullptr && row_ > 0 ? parent_->children_[row_ - 1] : nullptr;
}

CatalogueTree::CatalogueTree() : storage_(std::make_unique<Storage>()) {}

CatalogueTree::~CatalogueTree() {
  for (std::size_t i = 0; i < storage_->nodeCount; ++i) delete[] storage_->At(i).children_;
}

std::size_t CatalogueTree::Size() const { return storage_->nodeCount; }

// Placement by level. All children of one node share one level, so walking back over
// earlier siblings and up to parents amounts to walking up the parents of the last node
// placed, whose levels the storage keeps by depth.
void CatalogueTree::AddRecord(const CatalogueRecord& record) {
  Storage& storage = *storage_;
  std::vector<int>& levels = storage.levels;
  CatalogueNode& node = storage.NewNode();
  node.text_ = storage.Keep(record.title, record.reference);
  const long level = ParseCatalogueLevel(record.level);

  // parentDepth: the depth of parent among the last node's ancestors (or the last node).
  auto append = [&node, &levels](CatalogueNode* parent, std::size_t parentDepth,
                                 int normalisedLevel) {
    node.parent_ = parent;
    node.row_ = parent->childCount_;
    const std::uint32_t count = parent->childCount_;
    if ((count & (count - 1)) == 0) {  // 0 or a power of two: the array is full
      auto** grown = new CatalogueNode*[count == 0 ? 1 : 2 * std::size_t{count}];
      std::copy(parent->children_, parent->children_ + count, grown);
      delete[] parent->children_;
      parent->children_ = grown;
    }
    parent->children_[count] = &node;
    parent->childCount_ = count + 1;
    levels.resize(parentDepth + 1);
    levels.push_back(normalisedLevel);
  };

  if (root_ == nullptr) {
    // The first record is the root, always of the book kind.
    root_ = current_ = currentParent_ = &node;
    levels.assign(1, 0);
    return;
  }
  node.pageKind_ = level < 0 ? 1 : 0;
  const std::size_t depth = levels.size() - 1;  // of the last node placed
  const int currentLevel = levels.back();
  long a = level < 0 ? -level : level;
  if (a == 0) a = currentLevel;
  if (a == currentLevel) {
    // A sibling of the current node (right after the root: a child of the root).
    append(currentParent_, current_ == root_ ? 0 : depth - 1, static_cast<int>(a));
  } else if (a > currentLevel) {
    // Deeper: the first child of the current node, one level down however far a jumps.
    append(current_, depth, currentLevel + 1);
    currentParent_ = current_;
  } else {
    CatalogueNode* f = current_;
    std::size_t d = depth;
    while (f->parent_ != nullptr && a < levels[d]) {
      f = f->parent_;
      --d;
    }
    if (levels[d] == a && f->parent_ != nullptr) {
      append(f->parent_, d - 1, static_cast<int>(a));
      currentParent_ = f->parent_;
    } else {
      append(f, d, levels[d] + 1);
      currentParent_ = f;
    }
  }
  current_ = &node;
}

CatalogueLoad BuildCatalogueTree(const std::string& path) {
  CatalogueLoad load;
  load.tree = std::make_unique<CatalogueTree>();
  CatalogueTree* tree = load.tree.get();
  load.outcome =
      ReadCatalogueRecords(path, [tree](const CatalogueRecord& r) { tree->AddRecord(r); });
  return load;
}

}  // namespace qmq

namespace qmq {

void VisitPreOrder(const CatalogueNode* root,
                   const std::function<void(const CatalogueNode&, int depth)>& visit) {
  if (root == nullptr) return;
  int depth = 0;
  const CatalogueNode* node = root;
  for (;;) {
    visit(*node, depth);
    if (node->FirstChild() != nullptr) {
      node = node->FirstChild();
      ++depth;
      continue;
    }
    // Up until a node with a next sibling, never above root.
    while (node != root && node->NextSibling() == nullptr) {
      node = node->Parent();
      --depth;
    }
    if (node == root) return;
    node = node->NextSibling();
  }
}

}  // namespace qmq
