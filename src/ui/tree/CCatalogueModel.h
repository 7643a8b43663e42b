#pragma once
// The item model of the contents tree. It reads the open manual's catalogue nodes directly: an
// index's internal pointer is its CatalogueNode and its row is the node's row, so the model holds
// no copy of the catalogue and no per-node items. The only per-node state is the picture of nodes
// whose picture changed since loading (expanded or collapsed books).
#include <QAbstractItemModel>
#include <QIcon>
#include <memory>
#include <unordered_map>

#include "data/CatalogueTree.h"

class CCatalogueModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  // The tree's pictures; each odd index is the selected form of the even one before it.
  enum TreeImage {
    kBook = 0,
    kBookSelected = 1,
    kPage = 2,
    kPageSelected = 3,
    kOpenBook = 4,
    kOpenBookSelected = 5,
  };
  // data() role giving a node's normal picture (kBook, kPage or kOpenBook) as an int.
  static constexpr int kImageRole = Qt::UserRole + 1;

  explicit CCatalogueModel(QObject* parent = nullptr);
  ~CCatalogueModel() override;

  // Shows tree (not owned; it outlives the model, null for none); the model is reset.
  void SetCatalogue(const qmq::CatalogueTree* tree);
  const qmq::CatalogueNode* Root() const;

  const qmq::CatalogueNode* NodeOf(const QModelIndex& index) const;
  QModelIndex IndexOf(const qmq::CatalogueNode* node) const;

  // The normal picture of node: page nodes start with kPage, books and the root with kBook.
  int ImageOf(const qmq::CatalogueNode* node) const;
  // Changes a node's picture (kBook, kPage or kOpenBook) without a change signal; the view
  // repaints itself once after changing many.
  void SetImage(const qmq::CatalogueNode* node, int image);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const qmq::CatalogueTree* tree_ = nullptr;
  std::unordered_map<const qmq::CatalogueNode*, unsigned char> changedImages_;
  QIcon icons_[3];  // book, page, open book; each with its selected form
};
