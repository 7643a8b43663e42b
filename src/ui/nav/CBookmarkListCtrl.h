#pragma once
// The bookmark page's list: one row for each of the open manual's bookmarks (name, time,
// path), newest first. The rows are the manual's bookmark list; this control shows them and
// passes the user's operations on to it. Selecting or clicking a row shows its page
// (pageRequested); a double click asks for its node in the contents tree (nodeRequested).
#include <QTableWidget>
#include <optional>
#include <string>

namespace qmq {
class OpenManual;
}

class QComboBox;

class CBookmarkListCtrl : public QTableWidget {
  Q_OBJECT
 public:
  // Column widths in pixels: name, time, path.
  static constexpr int kNameWidth = 160;
  static constexpr int kTimeWidth = 100;
  static constexpr int kPathWidth = 800;

  // Shows the bookmarks of manual, which outlives the control.
  explicit CBookmarkListCtrl(qmq::OpenManual& manual, QWidget* parent = nullptr);
  ~CBookmarkListCtrl() override;

  // The pane's input box (not owned), which shows the name of the row selected.
  void SetInputBox(QComboBox* inputBox) { inputBox_ = inputBox; }

  // The first time: creates the columns and shows the bookmarks, read from their file.
  void LoadBookmarks();
  bool Loaded() const { return loaded_; }

  // Bookmarks the page shown now (loading the list first): nothing for the default page,
  // "不能保存书签!" when no node of the catalogue has the page.
  void AddBookmark();
  // Deletes the selected row and selects the row now at its place (the last row when it was
  // the last), showing that row's page.
  void DeleteBookmark();
  // Gives the selected row the name text (GB 2312). An empty text only brings the message
  // "请输入新的书签名称!" and returns false.
  bool RenameBookmark(const std::string& text);

  // The selected row; none when no row is selected.
  std::optional<std::size_t> SelectedRow() const;

 signals:
  // The page to show (GB 2312 reference).
  void pageRequested(const std::string& reference);
  // A text for the main window's status line (GB 2312).
  void statusTextChanged(const std::string& text);
  // Select the node of this page in the contents tree, on the contents tab.
  void nodeRequested(const std::string& reference);

 private:
  void SetRow(int row);
  // Shows row's bookmark: its name into the input box, its page asked for.
  void OpenBookmark(int row);
  // OpenBookmark, and the bookmark's path and name into the status line.
  void OpenBookmarkWithStatus(int row);
  // Asks for the node of the selected row's page in the contents tree.
  void RequestSelectedNode();

  qmq::OpenManual& manual_;
  QComboBox* inputBox_ = nullptr;
  bool loaded_ = false;
};
