/*
 * Mirrors the manual's bookmark list row for row: table row n is Rows()[n], so each insert or
 * removal in the list is repeated here at the same index. The list is loaded on first use by
 * LoadBookmarks, which AddBookmark also calls. Changes made by the code itself run under a
 * QSignalBlocker, so they are not taken for the user selecting a row and ask for no page.
 */
#include "nav/CBookmarkListCtrl.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>

#include "common/CGbString.h"
#include "common/CMessageBox.h"
#include "model/Bookmarks.h"
#include "model/OpenManual.h"

CBookmarkListCtrl::CBookmarkListCtrl(qmq::OpenManual& manual, QWidget* parent)
    : QTableWidget(parent), manual_(manual) {
  // A sort would break the match between table rows and list indices.
  setSortingEnabled(false);  // the rows keep the list's order, newest first
  // A row that becomes the selected one shows its page; so does a click on a row.
  connect(this, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int previousRow, int) {
            // Only a move to a different real row opens it; row -1 comes when the current cell is
            // cleared.
            if (row >= 0 && row != previousRow) OpenBookmarkWithStatus(row);
          });
  // A click on the row that is already current fires no currentCellChanged, so the click opens it
  // again, without the status text.
  connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { OpenBookmark(row); });
  connect(this, &QTableWidget::cellDoubleClicked, this,
          [this](int, int) { RequestSelectedNode(); });
}

CBookmarkListCtrl::~CBookmarkListCtrl() = default;

void CBookmarkListCtrl::LoadBookmarks() {
  if (loaded_) return;
  loaded_ = true;
  setColumnCount(3);
  setHorizontalHeaderLabels(
      {QStringLiteral("名称"), QStringLiteral("时间"), QStringLiteral("路径")});
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setColumnWidth(0, kNameWidth);
  setColumnWidth(1, kTimeWidth);
  setColumnWidth(2, kPathWidth);

  qmq::BookmarkList& bookmarks = manual_.Bookmarks();
  bookmarks.Load();
  // Blocked so that filling the rows selects nothing and asks for no page.
  const QSignalBlocker quiet(this);
  setRowCount(static_cast<int>(bookmarks.Size()));
  for (int row = 0; row < rowCount(); ++row) SetRow(row);
}

void CBookmarkListCtrl::SetRow(int row) {
  // row must be below the list's size. The columns take name, time and path, in that order.
  const qmq::BookmarkRow& bookmark = manual_.Bookmarks().Rows()[static_cast<std::size_t>(row)];
  const std::string* texts[] = {&bookmark.name, &bookmark.time, &bookmark.path};
  for (int column = 0; column < 3; ++column) {
    setItem(row, column, new QTableWidgetItem(CGbString(*texts[column])));
  }
}

void CBookmarkListCtrl::AddBookmark() {
  LoadBookmarks();
  const qmq::AddBookmarkResult result = manual_.Bookmarks().AddBookmark(
      manual_.CurrentPageReference(), manual_.SelectedNode(), manual_.Root(), qmq::LocalTimeNow());
  if (result.outcome == qmq::AddBookmarkOutcome::NoNode) {
    CMessageBox::Show(std::string(qmq::kCannotSaveBookmark));
    return;
  }
  // Any outcome other than Added and NoNode changes nothing shown.
  if (result.outcome != qmq::AddBookmarkOutcome::Added) return;
  // The new row comes unselected; moving the others down selects nothing new.
  const QSignalBlocker quiet(this);
  insertRow(0);
  SetRow(0);
  // removedRow is applied after the insert, so it counts rows with the new bookmark already at 0.
  if (result.removedRow) removeRow(static_cast<int>(*result.removedRow));
}

void CBookmarkListCtrl::DeleteBookmark() {
  const std::optional<std::size_t> selected = SelectedRow();
  const qmq::DeleteBookmarkResult result = manual_.Bookmarks().DeleteBookmark(selected);
  if (!result.deleted) return;
  {
    const QSignalBlocker quiet(this);
    // Removal and clearing run blocked, so the row that slides into place is not opened before the
    // list has chosen the next selection.
    removeRow(static_cast<int>(*selected));
    clearSelection();
    setCurrentCell(-1, -1);
  }
  // The chosen row is made current with signals on. The current cell was just cleared to -1, so
  // the change always passes the different-row test and opens the page and status text.
  if (result.selection) setCurrentCell(static_cast<int>(*result.selection), 0);
}

bool CBookmarkListCtrl::RenameBookmark(const std::string& text) {
  const std::optional<std::size_t> selected = SelectedRow();
  const qmq::RenameBookmarkOutcome outcome = manual_.Bookmarks().RenameBookmark(selected, text);
  // An empty name leaves the row unchanged and is the only case that returns false.
  if (outcome == qmq::RenameBookmarkOutcome::EmptyName) {
    CMessageBox::Show(std::string(qmq::kEnterBookmarkName));
    return false;
  }
  if (outcome == qmq::RenameBookmarkOutcome::Renamed) {
    item(static_cast<int>(*selected), 0)->setText(CGbString(text));
  }
  return true;
}

std::optional<std::size_t> CBookmarkListCtrl::SelectedRow() const {
  const QList<QTableWidgetItem*> items = selectedItems();
  if (items.isEmpty()) return std::nullopt;
  const int row = items.front()->row();
  // An index past the list's size counts as no selection.
  if (row < 0 || static_cast<std::size_t>(row) >= manual_.Bookmarks().Size()) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void CBookmarkListCtrl::OpenBookmark(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= manual_.Bookmarks().Size()) return;
  const qmq::BookmarkRow& bookmark = manual_.Bookmarks().Rows()[static_cast<std::size_t>(row)];
  if (inputBox_) inputBox_->setEditText(CGbString(bookmark.name));
  emit pageRequested(bookmark.reference);
}

void CBookmarkListCtrl::OpenBookmarkWithStatus(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= manual_.Bookmarks().Size()) return;
  OpenBookmark(row);
  const qmq::BookmarkRow& bookmark = manual_.Bookmarks().Rows()[static_cast<std::size_t>(row)];
  // Path and name are joined by "->": path A and name B give "A->B".
  emit statusTextChanged(bookmark.path + "->" + bookmark.name);
}

void CBookmarkListCtrl::RequestSelectedNode() {
  const std::optional<std::size_t> selected = SelectedRow();
  if (!selected) return;
  const std::string& reference = manual_.Bookmarks().Rows()[*selected].reference;
  // A bookmark with an empty reference asks for no node.
  if (!reference.empty()) emit nodeRequested(reference);
}
