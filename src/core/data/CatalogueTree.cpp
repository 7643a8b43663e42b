#include "data/CatalogueTree.h"

#include <cstdlib>
#include <cstring>
#include <deque>

#include "data/CatalogueFields.h"

namespace qmq {

// Nodes live in a deque (stable addresses, no allocation per node) and their texts in
// large chunks of characters, so a catalogue of a million records stays compact.
struct CatalogueTree::Storage {
  static constexpr std::size_t kChunk = 1 << 16;

  std::deque<CatalogueNode> nodes;
  std::vector<std::unique_ptr<char[]>> chunks;
  char* free = nullptr;
  std::size_t left = 0;

  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > left) {
      std::size_t size = text.size() > kChunk ? text.size() : kChunk;
      chunks.push_back(std::make_unique<char[]>(size));
      free = chunks.back().get();
      left = size;
    }
    std::memcpy(free, text.data(), text.size());
    std::string_view kept(free, text.size());
    free += text.size();
    left -= text.size();
    return kept;
  }
};

CatalogueNode* CatalogueNode::NextSibling() const {
  return parent_ != nullptr ? parent_->Child(static_cast<std::size_t>(row_) + 1) : nullptr;
}

CatalogueNode* CatalogueNode::PreviousSibling() const {
  return parent_ != nullptr && row_ > 0 ? parent_->children_[static_cast<std::size_t>(row_) - 1]
                                        : nullptr;
}

CatalogueTree::CatalogueTree() : storage_(std::make_unique<Storage>()) {}
CatalogueTree::~CatalogueTree() = default;

std::size_t CatalogueTree::Size() const { return storage_->nodes.size(); }

// Placement by level. Every node keeps its normalised level; all children of one node share
// one level, so walking back over earlier siblings and up to parents amounts to walking up
// the parents.
void CatalogueTree::AddRecord(const CatalogueRecord& record) {
  CatalogueNode& node = storage_->nodes.emplace_back();
  node.title_ = storage_->Keep(record.title);
  node.reference_ = storage_->Keep(record.reference);
  const long level = ParseCatalogueLevel(record.level);

  auto append = [&node](CatalogueNode* parent, int normalisedLevel) {
    node.parent_ = parent;
    node.row_ = static_cast<int>(parent->children_.size());
    node.level_ = normalisedLevel;
    parent->children_.push_back(&node);
  };

  if (root_ == nullptr) {
    // The first record is the root, always of the book kind.
    root_ = current_ = currentParent_ = &node;
    return;
  }
  node.pageKind_ = level < 0;
  long a = level < 0 ? -level : level;
  if (a == 0) a = current_->level_;
  if (a == current_->level_) {
    // A sibling of the current node (right after the root: a child of the root).
    append(currentParent_, static_cast<int>(a));
  } else if (a > current_->level_) {
    // Deeper: the first child of the current node, one level down however far a jumps.
    append(current_, current_->level_ + 1);
    currentParent_ = current_;
  } else {
    CatalogueNode* f = current_;
    while (f->parent_ != nullptr && a < f->level_) f = f->parent_;
    if (f->level_ == a && f->parent_ != nullptr) {
      append(f->parent_, static_cast<int>(a));
      currentParent_ = f->parent_;
    } else {
      append(f, f->level_ + 1);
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
