/*
 * Shows the index entries through a list model that reads this control's entries object; LoadIndex
 * fills that object once and then tells the model. Each way of making an entry current (left
 * press, release, arrow keys) opens its page through OpenIndexEntry. A double click also asks for
 * the tree node and sets a flag so that the release which follows it opens nothing.
 */
#include "nav/CIndexListBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

#include "common/CGbString.h"
#include "common/CMessageBox.h"
#include "nav/CIndexListModel.h"
#include "data/SystemTexts.h"

CIndexListBox::CIndexListBox(QWidget* parent)
    : QListView(parent), model_(new CIndexListModel(entries_, kItemHeight, this)) {
  // The entries come in the index's own order (case-insensitive, the GB 2312 characters in
  // their pinyin order whatever the system's language), and are shown as the model has them.
  setModel(model_);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

CIndexListBox::~CIndexListBox() = default;

void CIndexListBox::LoadIndex() {
  if (entries_.Loaded()) return;
  const std::optional<qmq::CatalogueReadOutcome> outcome = entries_.Load(cataloguePath_);
  // Only OpenFailed brings a message; any other outcome, or none, passes silently.
  if (outcome == qmq::CatalogueReadOutcome::OpenFailed) {
    CMessageBox::Show(std::string(qmq::kCatalogueLoadFailed));
  }
  // The model is told even after a failed read, so the view resets and the widest title is
  // measured in the list's own font.
  model_->EntriesLoaded(fontMetrics());
}

void CIndexListBox::SetCurrentRow(int row) { setCurrentIndex(model_->index(row, 0)); }

std::optional<std::size_t> CIndexListBox::SelectedEntry() const {
  const QModelIndex current = currentIndex();
  // An entry that is current but not selected counts as none.
  if (!current.isValid() || !selectionModel()->isSelected(current)) return std::nullopt;
  if (static_cast<std::size_t>(current.row()) >= entries_.Size()) return std::nullopt;
  return static_cast<std::size_t>(current.row());
}

void CIndexListBox::SelectByPrefix() {
  if (!inputBox_) return;
  if (const auto found = entries_.FindByPrefix(CGbString::ToGb(inputBox_->currentText()))) {
    SetCurrentRow(static_cast<int>(*found));
    scrollTo(currentIndex());
  }
}

void CIndexListBox::OpenIndexEntry() {
  const std::optional<std::size_t> selected = SelectedEntry();
  if (!selected) return;
  const qmq::IndexEntry& entry = entries_.Entries()[*selected];
  if (inputBox_) inputBox_->setEditText(CGbString(entry.title));
  emit statusTextChanged(entry.title);
  emit pageRequested(entry.reference);
}

void CIndexListBox::mousePressEvent(QMouseEvent* event) {
  QListView::mousePressEvent(event);
  // A left press opens the entry the base class has just made current.
  if (event->button() == Qt::LeftButton) OpenIndexEntry();
}

void CIndexListBox::mouseReleaseEvent(QMouseEvent* event) {
  // std::exchange reads and clears the flag together, so only the one release right after a double
  // click is skipped.
  if (event->button() == Qt::LeftButton && !std::exchange(doubleClicked_, false)) {
    OpenIndexEntry();
  }
  QListView::mouseReleaseEvent(event);
}

void CIndexListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QListView::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  doubleClicked_ = true;
  OpenIndexEntry();
  if (const std::optional<std::size_t> selected = SelectedEntry()) {
    const qmq::IndexEntry& entry = entries_.Entries()[*selected];
    if (inputBox_) inputBox_->setEditText(CGbString(entry.title));
    emit nodeRequested(entry.reference);
  }
}

void CIndexListBox::keyPressEvent(QKeyEvent* event) {
  QListView::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      // The base class handles the key first, so the entry opened is the one just moved to.
      OpenIndexEntry();
      break;
    default:
      break;
  }
}
