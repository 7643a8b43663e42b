/*
 * Serves the catalogue tree to Qt views without copying it. Each index carries its node pointer
 * and the node's own row, and the root is the single row under the invalid parent. A node's
 * picture comes from the map of changed images and otherwise from its kind; a reset clears that
 * map along with the tree.
 */
#include "tree/CCatalogueModel.h"

#include "common/CGbString.h"
#include "common/CResourceIcon.h"

CCatalogueModel::CCatalogueModel(QObject* parent) : QAbstractItemModel(parent) {
  // Each pair is a normal and a selected picture loaded into one icon, in the order book, page,
  // open book, so that an image value halved gives the slot.
  const char* names[3][2] = {{":/tree/book.png", ":/tree/book-selected.png"},
                             {":/tree/page.png", ":/tree/page-selected.png"},
                             {":/tree/openbook.png", ":/tree/openbook-selected.png"}};
  for (int i = 0; i < 3; ++i) {
    CResourceIcon icon(QString::fromLatin1(names[i][0]));
    icon.AddPicture(QString::fromLatin1(names[i][1]), QIcon::Selected);
    icons_[i] = icon;
  }
}

CCatalogueModel::~CCatalogueModel() = default;

void CCatalogueModel::SetCatalogue(const qmq::CatalogueTree* tree) {
  beginResetModel();
  tree_ = tree;
  // The map is keyed by node pointers of the previous tree, so it is emptied before the new tree
  // is shown.
  changedImages_.clear();
  endResetModel();
}

const qmq::CatalogueNode* CCatalogueModel::Root() const { return tree_ ? tree_->Root() : nullptr; }

const qmq::CatalogueNode* CCatalogueModel::NodeOf(const QModelIndex& index) const {
  // An index of another model holds no node of this one, so its internal pointer is never cast.
  if (!index.isValid() || index.model() != this) return nullptr;
  return static_cast<const qmq::CatalogueNode*>(index.internalPointer());
}

QModelIndex CCatalogueModel::IndexOf(const qmq::CatalogueNode* node) const {
  if (!node) return {};
  return createIndex(node->Row(), 0, const_cast<qmq::CatalogueNode*>(node));
}

int CCatalogueModel::ImageOf(const qmq::CatalogueNode* node) const {
  if (!node) return kBook;
  auto it = changedImages_.find(node);
  if (it != changedImages_.end()) return it->second;
  return node->IsPageKind() ? kPage : kBook;
}

void CCatalogueModel::SetImage(const qmq::CatalogueNode* node, int image) {
  if (node) changedImages_[node] = static_cast<unsigned char>(image);
}

QModelIndex CCatalogueModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  if (!parent.isValid()) {
    return row == 0 && Root() ? IndexOf(Root()) : QModelIndex();
  }
  // NodeOf(parent) is used unchecked, so a valid parent must be an index of this model.
  const qmq::CatalogueNode* child = NodeOf(parent)->Child(static_cast<std::size_t>(row));
  return child ? IndexOf(child) : QModelIndex();
}

QModelIndex CCatalogueModel::parent(const QModelIndex& child) const {
  const qmq::CatalogueNode* node = NodeOf(child);
  return node ? IndexOf(node->Parent()) : QModelIndex();
}

int CCatalogueModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return Root() ? 1 : 0;
  if (parent.column() != 0) return 0;
  return static_cast<int>(NodeOf(parent)->ChildCount());
}

int CCatalogueModel::columnCount(const QModelIndex&) const { return 1; }

bool CCatalogueModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant CCatalogueModel::data(const QModelIndex& index, int role) const {
  const qmq::CatalogueNode* node = NodeOf(index);
  if (!node) return {};
  switch (role) {
    case Qt::DisplayRole:
      return CGbString(node->Title());
    case Qt::DecorationRole:
      // Dividing by two drops the selected bit: kOpenBookSelected, 5, gives 5 / 2 = 2, the
      // open-book icon, which also carries its selected form.
      return icons_[ImageOf(node) / 2];
    case kImageRole:
      return ImageOf(node);
    default:
      return {};
  }
}

Qt::ItemFlags CCatalogueModel::flags(const QModelIndex& index) const {
  const qmq::CatalogueNode* node = NodeOf(index);
  if (!node) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // A leaf is marked as never having children, so the view draws no expand button for it.
  if (node->ChildCount() == 0) f |= Qt::ItemNeverHasChildren;
  return f;
}
