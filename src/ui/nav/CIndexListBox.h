#pragma once
// The index page's list: the titles of every catalogue entry that has a page, in the index's
// order, each carrying its page reference. Built once, on the first visit of the index page,
// from the catalogue file itself. Selecting an entry with the mouse or the arrow keys shows
// its page (pageRequested); a double click also asks for its node in the contents tree
// (nodeRequested).
#include <QListView>
#include <optional>
#include <string>

#include "nav/IndexEntries.h"

class CIndexListModel;
class QComboBox;

class CIndexListBox : public QListView {
  Q_OBJECT
 public:
  explicit CIndexListBox(QWidget* parent = nullptr);
  ~CIndexListBox() override;

  // The catalogue the index reads (GB 2312 bytes) and the pane's input box (not owned).
  void SetCataloguePath(const std::string& path) { cataloguePath_ = path; }
  const std::string& CataloguePath() const { return cataloguePath_; }
  void SetInputBox(QComboBox* inputBox) { inputBox_ = inputBox; }

  // Reads the catalogue's entries that have a page, the first time only (a failed reading
  // counts too): "加载数据文件失败!" when the file is there but cannot be opened; an empty
  // path or an unusable file leave the index empty without a word.
  void LoadIndex();
  bool Loaded() const { return entries_.Loaded(); }
  const qmq::IndexEntries& Entries() const { return entries_; }
  // The row of the current entry, -1 without one; makes row the current entry.
  int CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
  void SetCurrentRow(int row);

  // Selects the first entry whose title begins with the input box's text, ignoring Latin
  // letter case, trying the first entry last. No match or an empty text leaves the
  // selection. Shows no page.
  void SelectByPrefix();
  // Shows the page of the selected entry: its title into the input box and the status line,
  // its page asked for. Nothing without a selection.
  void OpenIndexEntry();

 signals:
  // The page to show (GB 2312 reference).
  void pageRequested(const std::string& reference);
  // A text for the main window's status line (GB 2312).
  void statusTextChanged(const std::string& text);
  // Select the node of this page in the contents tree, on the contents tab.
  void nodeRequested(const std::string& reference);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The height of every entry, in pixels.
  static constexpr int kItemHeight = 14;

  std::optional<std::size_t> SelectedEntry() const;

  std::string cataloguePath_;
  QComboBox* inputBox_ = nullptr;
  // The release that ends a double click opens nothing: the double click has handed the
  // entry's node to the tree, whose status text stays.
  bool doubleClicked_ = false;
  qmq::IndexEntries entries_;
  CIndexListModel* model_;
};
