#pragma once
// The catalogue as a tree of nodes, built from the records by the level placement rule.
// One copy of the catalogue serves the whole program; the contents tree's model reads it
// directly.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalogue.h"

namespace qmq {

class CatalogueTree;

class CatalogueNode {
 public:
  std::string_view Title() const;
  // The page reference; empty when the record had none.
  std::string_view PageReference() const;
  bool HasPage() const { return !PageReference().empty(); }
  // True when the record's level was negative (page icon); never for the root.
  bool IsPageKind() const { return pageKind_ != 0; }

  CatalogueNode* Parent() const { return parent_; }
  std::span<CatalogueNode* const> Children() const { return {children_, childCount_}; }
  std::size_t ChildCount() const { return childCount_; }
  CatalogueNode* Child(std::size_t i) const { return i < childCount_ ? children_[i] : nullptr; }
  CatalogueNode* FirstChild() const { return childCount_ == 0 ? nullptr : children_[0]; }
  // Index among the parent's children (0 for the root).
  int Row() const { return static_cast<int>(row_); }
  CatalogueNode* NextSibling() const;
  CatalogueNode* PreviousSibling() const;

 private:
  friend class CatalogueTree;
  // 32 bytes a node: a manual may have a million of them. The tree keeps the nodes, the
  // arrays of children (capacity: the child count rounded up to a power of two) and the
  // texts: for each node the sizes of its title and page reference (seven bits a byte, low
  // bits first, the high bit set on every byte but the last), then the title's bytes and the
  // page reference's.
  const char* text_ = nullptr;
  CatalogueNode* parent_ = nullptr;
  CatalogueNode** children_ = nullptr;
  std::uint32_t childCount_ = 0;
  std::uint32_t row_ : 31 = 0;
  std::uint32_t pageKind_ : 1 = 0;
};

class CatalogueTree {
 public:
  CatalogueTree();
  ~CatalogueTree();
  CatalogueTree(const CatalogueTree&) = delete;
  CatalogueTree& operator=(const CatalogueTree&) = delete;

  // Places one record by the level rule (the first record becomes the root).
  void AddRecord(const CatalogueRecord& record);

  CatalogueNode* Root() const { return root_; }
  std::size_t Size() const;

 private:
  struct Storage;
  std::unique_ptr<Storage> storage_;
  CatalogueNode* root_ = nullptr;
  CatalogueNode* current_ = nullptr;
  CatalogueNode* currentParent_ = nullptr;
};

struct CatalogueLoad {
  std::unique_ptr<CatalogueTree> tree;  // never null; empty (no root) when nothing was read
  CatalogueReadOutcome outcome = CatalogueReadOutcome::Unusable;
};

// Reads the catalogue at path (either form) into a tree.
CatalogueLoad BuildCatalogueTree(const std::string& path);

// Visits root and every node below it in pre-order (a node before its children, children in
// their order) with the node's depth below root. Works without recursion, so any depth is
// fine.
void VisitPreOrder(const CatalogueNode* root,
                   const std::function<void(const CatalogueNode&, int depth)>& visit);

}  // namespace qmq
