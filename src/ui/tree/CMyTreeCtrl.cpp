#include "tree/CMyTreeCtrl.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "common/CCommandMenu.h"
#include "data/CatalogueTree.h"
#include "data/GbText.h"
#include "model/OpenManual.h"
#include "tree/CCatalogueModel.h"
#include "tree/TreeNavigation.h"

namespace {

// The reference a node's page is asked for by: empty (the default page) for none.
std::string ReferenceOf(const qmq::CatalogueNode* pageNode) {
  return pageNode && pageNode->HasPage() ? std::string(pageNode->PageReference()) : std::string();
}

}  // namespace

CMyTreeCtrl::CMyTreeCtrl(qmq::OpenManual& manual, QWidget* parent)
    : QTreeView(parent), manual_(manual), model_(new CCatalogueModel(this)) {
  model_->SetCatalogue(manual_.Catalogue());
  setModel(model_);
  setHeaderHidden(true);
  // The column follows the widest label in sight, so long titles scroll sideways. Only the
  // rows in sight are measured, again after each vertical scroll: measuring a thousand rows
  // around them on every opened branch made selecting a node in a closed branch of a large
  // manual several times slower.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  header()->setResizeContentsPrecision(0);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, header(),
          [this] { header()->resizeSections(QHeaderView::ResizeToContents); });
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setRootIsDecorated(true);
  setItemsExpandable(true);
  setExpandsOnDoubleClick(true);
  setAnimated(false);
  setIconSize(QSize(16, 16));
  setContextMenuPolicy(Qt::PreventContextMenu);  // the right button is handled on press
  // The selection stays visible when the tree loses the focus.
  QPalette pal = palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight,
               pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
               pal.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(pal);

  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CMyTreeCtrl::OnSelectionChanged);
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    model_->SetImage(model_->NodeOf(index), CCatalogueModel::kOpenBook);
    viewport()->update();
  });
  connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    const qmq::CatalogueNode* node = model_->NodeOf(index);
    model_->SetImage(node, CCatalogueModel::kBook);
    viewport()->update();
    // A selection hidden by the collapse moves up to the collapsed node (which shows its
    // page), so that the selected item stays in sight.
    for (const qmq::CatalogueNode* n = SelectedNode(); n; n = n->Parent()) {
      if (n->Parent() == node) {
        SelectNode(node);
        break;
      }
    }
  });
}

CMyTreeCtrl::~CMyTreeCtrl() {
  // The selection model goes with the tree; its last changes are no user's selection.
  disconnect(selectionModel(), nullptr, this, nullptr);
}

const qmq::CatalogueNode* CMyTreeCtrl::RootNode() const { return model_->Root(); }

const qmq::CatalogueNode* CMyTreeCtrl::SelectedNode() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? nullptr : model_->NodeOf(selected.first());
}

void CMyTreeCtrl::SelectNode(const qmq::CatalogueNode* node) {
  if (!node) {
    selectionModel()->clearSelection();
    return;
  }
  const QModelIndex index = model_->IndexOf(node);
  scrollTo(index);  // opens the ancestors, as selecting a hidden item does
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void CMyTreeCtrl::OnSelectionChanged() {
  manual_.SetSelectedNode(SelectedNode());
  ShowNodePage();
}

void CMyTreeCtrl::ShowNodePage() {
  const qmq::CatalogueNode* node = SelectedNode();
  if (!node) return;
  // The node's path goes to the status line first: a page that cannot be shown then puts
  // its reason after it.
  ReportNode(node);
  // The root shows the manual's default page; a book without a page the first page in reach.
  emit pageRequested(ReferenceOf(qmq::PageNodeForSelection(node)));
}

void CMyTreeCtrl::ReportNode(const qmq::CatalogueNode* node) {
  emit statusTextChanged(qmq::BuildNodePath(node));
  manual_.SetSearchScope(node);
}

void CMyTreeCtrl::NextPage() {
  const qmq::CatalogueNode* target = manual_.NextPage();
  if (!target) return;
  SelectNode(target);
  expand(model_->IndexOf(target));
}

void CMyTreeCtrl::PreviousPage() {
  const qmq::CatalogueNode* target = manual_.PreviousPage();
  if (!target) return;
  SelectNode(target);
  expand(model_->IndexOf(target));
}

void CMyTreeCtrl::ExpandAll() {
  const qmq::CatalogueNode* node = SelectedNode();
  if (node && node->ChildCount() > 0) SetBranchExpanded(node, true);
}

void CMyTreeCtrl::CollapseAll() {
  const qmq::CatalogueNode* node = SelectedNode();
  if (node && node->ChildCount() > 0) SetBranchExpanded(node, false);
}

void CMyTreeCtrl::SetBranchExpanded(const qmq::CatalogueNode* top, bool expanded) {
  // With a layout pending the view only records each change; the rows are laid out once
  // afterwards instead of once per node.
  scheduleDelayedItemsLayout();
  const int image = expanded ? CCatalogueModel::kOpenBook : CCatalogueModel::kBook;
  std::vector<const qmq::CatalogueNode*> pending{top};
  while (!pending.empty()) {
    const qmq::CatalogueNode* node = pending.back();
    pending.pop_back();
    const QModelIndex index = model_->IndexOf(node);
    if (expanded) {
      expand(index);
    } else {
      collapse(index);
    }
    model_->SetImage(node, image);
    for (const qmq::CatalogueNode* child : node->Children()) {
      if (child->ChildCount() > 0) pending.push_back(child);
    }
  }
  viewport()->update();
}

void CMyTreeCtrl::SelectNodeByReference(const char* reference) {
  if (!reference) return;
  const qmq::CatalogueNode* node = qmq::FindNodeByReference(RootNode(), reference);
  // A node selected already is no new selection; its path goes to the status line all the
  // same, over whatever the list that asked for it showed there.
  if (node && node == SelectedNode()) ReportNode(node);
  SelectNode(node);
}

int CMyTreeCtrl::FollowNavigatedPage(const char* url) {
  if (!url) return 0;
  const std::string name = qmq::NavigatedFileName(url);
  emit contentsTabRequested();
  const qmq::CatalogueNode* match = qmq::FindNodeByEntry(RootNode(), name);
  if (match && match == SelectedNode()) {
    ReportNode(match);
    emit pageRequested(ReferenceOf(match));
  } else if (match) {
    SelectNode(match);
  } else {
    // No node names that page: keep the link inside the current page's container.
    const std::string reference = qmq::SameContainerReference(manual_.CurrentPageReference(), name);
    if (!reference.empty()) emit pageRequested(reference);
  }
  return 1;
}

void CMyTreeCtrl::RestoreLastSelection() {
  const qmq::CatalogueNode* root = RootNode();
  if (!root) {
    // A manual whose catalogue cannot be read: the default page, and the reason in the
    // status line.
    emit pageRequested(std::string());
    const std::string problem = manual_.CatalogueProblemText();
    if (!problem.empty()) emit statusTextChanged(problem);
    return;
  }
  if (!manual_.LastSelectionPath().empty()) {
    if (const qmq::CatalogueNode* node = manual_.FindSavedSelection()) {
      expand(model_->IndexOf(node));
      SelectNode(node);
    } else {
      SelectNode(root);
    }
  } else {
    SelectNode(root);
    expand(model_->IndexOf(root));
  }
}

void CMyTreeCtrl::RunCommand(int command) {
  switch (command) {
    case kCommandBack:
    case kCommandForward:
      emit historyRequested(command == kCommandBack ? 0 : 1);
      break;
    case kCommandSearch:
      emit searchDialogRequested();
      break;
    case kCommandExpandAll:
      ExpandAll();
      break;
    case kCommandCollapseAll:
      CollapseAll();
      break;
    default:
      break;
  }
}

QRect CMyTreeCtrl::LabelHitRect(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  option.index = index;
  option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
  option.text = index.data(Qt::DisplayRole).toString();
  option.icon = index.data(Qt::DecorationRole).value<QIcon>();
  QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  text.setWidth(
      std::min(text.width(), option.fontMetrics.horizontalAdvance(option.text) + 2 * margin));
  text.setLeft(text.left() - 30);
  return text;
}

QString CMyTreeCtrl::CutOffTitle(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  const QRect label = LabelHitRect(index).adjusted(30, 0, 0, 0);  // the text alone
  if (label.left() >= 0 && label.right() < viewport()->width()) return {};
  return index.data(Qt::DisplayRole).toString();
}

bool CMyTreeCtrl::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // Only a title the pane cuts off gets a tooltip: it shows the whole title.
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString title = CutOffTitle(index);
    if (title.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), title, viewport(), visualRect(index));
    }
    return true;
  }
  return QTreeView::viewportEvent(event);
}

bool CMyTreeCtrl::IsOnLabel(const QPoint& point, QModelIndex* index) const {
  *index = indexAt(point);
  return index->isValid() && LabelHitRect(*index).contains(point);
}

void CMyTreeCtrl::mousePressEvent(QMouseEvent* event) {
  QModelIndex index;
  const bool onLabel = IsOnLabel(event->position().toPoint(), &index);
  if (event->button() == Qt::RightButton) {
    event->accept();
    if (!onLabel && !IsOnBranchButton(event->position().toPoint())) {
      emit paneStepRequested(-1);
      return;
    }
    SelectNode(model_->NodeOf(index));
    ShowTreeMenu(event->globalPosition().toPoint());
    return;
  }
  // A click right of a label selects nothing (the branch buttons lie left of the label).
  if (index.isValid() && !onLabel &&
      event->position().toPoint().x() > LabelHitRect(index).right()) {
    event->accept();
    return;
  }
  QTreeView::mousePressEvent(event);
}

bool CMyTreeCtrl::IsOnBranchButton(const QPoint& point) const {
  const QModelIndex index = indexAt(point);
  const qmq::CatalogueNode* node = model_->NodeOf(index);
  if (!node || node->ChildCount() == 0) return false;
  const QRect item = visualRect(index);
  return point.x() < item.left() && point.x() >= item.left() - indentation();
}

void CMyTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  QModelIndex index;
  // The button of a book answers as the book itself (here as on a right click): the label
  // rectangle widened over the picture does not reach it, the picture standing further right.
  if (event->button() == Qt::LeftButton && !IsOnLabel(event->position().toPoint(), &index) &&
      !IsOnBranchButton(event->position().toPoint())) {
    event->accept();
    emit paneStepRequested(+1);
    return;
  }
  QTreeView::mouseDoubleClickEvent(event);
}

QItemSelectionModel::SelectionFlags CMyTreeCtrl::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
  // The user moves the selection from node to node but never takes it away: a click on empty
  // space, or Ctrl with a click or the space bar on the selected node, leaves it as it is. The
  // selected node is the reading position that Ctrl+S reports and the next start reopens.
  if (!index.isValid()) return QItemSelectionModel::NoUpdate;
  const QItemSelectionModel::SelectionFlags command = QTreeView::selectionCommand(index, event);
  if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
    return QItemSelectionModel::NoUpdate;
  }
  return command;
}

void CMyTreeCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_S && (event->modifiers() & Qt::ControlModifier)) {
    const qmq::CatalogueNode* node = SelectedNode();
    if (!node) {
      emit statusTextChanged(qmq::Utf8ToGb("请先选择一个子库节点!"));
    } else if (node->HasPage()) {
      emit statusTextChanged(std::string(node->PageReference()));
    }
  }
  QTreeView::keyPressEvent(event);
}

void CMyTreeCtrl::ShowTreeMenu(const QPoint& globalPos) {
  static const CCommandMenu::Item kItems[] = {
      {kCommandBack, " 回退(&H)", ":/menu/back.png"},
      {kCommandForward, " 前进(&Q)", ":/menu/forward.png"},
      {0, nullptr, nullptr},
      {kCommandSearch, " 搜索(&S)", ":/menu/search.png"},
      {0, nullptr, nullptr},
      {kCommandExpandAll, " 展开(&E)", ":/menu/expand.png"},
      {kCommandCollapseAll, " 闭合(&C)", ":/menu/collapse.png"},
  };
  auto* menu = new CCommandMenu(QStringLiteral("treeMenu"), kItems, this);
  connect(menu, &CCommandMenu::commandChosen, this, &CMyTreeCtrl::RunCommand);
  menu->popup(globalPos);
}

void CMyTreeCtrl::drawBranches(QPainter* painter, const QRect& rect,
                               const QModelIndex& index) const {
  const qmq::CatalogueNode* node = model_->NodeOf(index);
  if (!node) return;
  // One column of indentation per level; the last column belongs to the item itself.
  std::vector<const qmq::CatalogueNode*> chain;
  for (const qmq::CatalogueNode* n = node; n; n = n->Parent()) chain.push_back(n);
  std::reverse(chain.begin(), chain.end());
  const int step = indentation();
  const int midY = rect.top() + rect.height() / 2;
  painter->save();
  painter->setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
  for (std::size_t level = 0; level < chain.size(); ++level) {
    const qmq::CatalogueNode* n = chain[level];
    const int x = rect.left() + static_cast<int>(level) * step + step / 2;
    if (level + 1 < chain.size()) {
      if (n->NextSibling()) painter->drawLine(x, rect.top(), x, rect.bottom());
      continue;
    }
    if (n->Parent() || n->PreviousSibling()) painter->drawLine(x, rect.top(), x, midY);
    if (n->NextSibling()) painter->drawLine(x, midY, x, rect.bottom());
    painter->drawLine(x, midY, rect.left() + static_cast<int>(level + 1) * step - 1, midY);
    if (n->ChildCount() > 0) {
      const QRect box(x - 4, midY - 4, 8, 8);
      painter->setPen(QColor(128, 128, 128));
      painter->fillRect(box, palette().base());
      painter->drawRect(box);
      painter->setPen(palette().color(QPalette::Text));
      painter->drawLine(x - 2, midY, x + 2, midY);
      if (!isExpanded(index)) painter->drawLine(x, midY - 2, x, midY + 2);
    }
  }
  painter->restore();
}
