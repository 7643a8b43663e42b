#include "nav/CIndexListBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>

#include "common/CGbString.h"
#include "common/CMessageBox.h"
#include "data/SystemTexts.h"

CIndexListBox::CIndexListBox(QWidget* parent) : QListWidget(parent) {
  // The entries come in the index's own order (case-insensitive, the GB 2312 characters in
  // their pinyin order whatever the system's language); the list must not sort them again.
  setSortingEnabled(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

CIndexListBox::~CIndexListBox() = default;

void CIndexListBox::LoadIndex() {
  if (entries_.Loaded()) return;
  const std::optional<qmq::CatalogueReadOutcome> outcome = entries_.Load(cataloguePath_);
  if (outcome == qmq::CatalogueReadOutcome::OpenFailed) {
    CMessageBox::Show(std::string(qmq::kCatalogueLoadFailed));
  }
  const QFontMetrics metrics = fontMetrics();
  for (const qmq::IndexEntry& entry : entries_.Entries()) {
    auto* item = new QListWidgetItem(CGbString(entry.title), this);
    // Wide enough for the title, so that the horizontal scroll bar reaches the longest one.
    item->setSizeHint(QSize(metrics.horizontalAdvance(item->text()) + 8, kItemHeight));
  }
}

std::optional<std::size_t> CIndexListBox::SelectedEntry() const {
  const int row = currentRow();
  if (row < 0 || !currentItem() || !currentItem()->isSelected()) return std::nullopt;
  if (static_cast<std::size_t>(row) >= entries_.Size()) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void CIndexListBox::SelectByPrefix() {
  if (!inputBox_) return;
  if (const auto found = entries_.FindByPrefix(CGbString::ToGb(inputBox_->currentText()))) {
    setCurrentRow(static_cast<int>(*found));
    scrollToItem(currentItem());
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
  QListWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) OpenIndexEntry();
}

void CIndexListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OpenIndexEntry();
  QListWidget::mouseReleaseEvent(event);
}

void CIndexListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  OpenIndexEntry();
  if (const std::optional<std::size_t> selected = SelectedEntry()) {
    const qmq::IndexEntry& entry = entries_.Entries()[*selected];
    if (inputBox_) inputBox_->setEditText(CGbString(entry.title));
    emit nodeRequested(entry.reference);
  }
}

void CIndexListBox::keyPressEvent(QKeyEvent* event) {
  QListWidget::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      OpenIndexEntry();
      break;
    default:
      break;
  }
}
