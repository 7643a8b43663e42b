#pragma once
// The catalogue as a tree of nodes, built from the records by the level placement rule.
// One copy of the catalogue serves the whole program; the contents tree's model reads it
// directly.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalogue.h"

namespace qmq {

class CatalogueTree;

class CatalogueNode {
 public:
  std::string_view Title() const { return title_; }
  // The page reference; empty when the record had none.
  std::string_view PageReference() const { return reference_; }
  bool HasPage() const { return !reference_.empty(); }
  // True when the record's level was negative (page icon); never for the root.
  bool IsPageKind() const { return pageKind_; }

  CatalogueNode* Parent() const { return parent_; }
  const std::vector<CatalogueNode*>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  CatalogueNode* Child(std::size_t i) const {
    return i < children_.size() ? children_[i] : nullptr;
  }
  CatalogueNode* FirstChild() const { return children_.empty() ? nullptr : children_.front(); }
  // Index among the parent's children (0 for the root).
  int Row() const { return row_; }
  CatalogueNode* NextSibling() const;
  CatalogueNode* PreviousSibling() const;

 private:
  friend class CatalogueTree;
  std::string_view title_;
  std::string_view reference_;
  CatalogueNode* parent_ = nullptr;
  std::vector<CatalogueNode*> children_;
  int row_ = 0;
  int level_ = 0;  // normalised level, used while placing records
  bool pageKind_ = false;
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
