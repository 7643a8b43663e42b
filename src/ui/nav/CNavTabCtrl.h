#pragma once
// The navigation pane's tab control. Its four pages (contents, index, search, bookmarks) are
// made of controls that are all children of the tab control itself; switching the tab hides
// the other pages' controls and shows, lays out and focuses those of the new page. The input
// box and the action button serve several pages.
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "nav/NavLayout.h"

namespace qmq {
class OpenManual;
struct PanelResult;
}  // namespace qmq

class CBookmarkListCtrl;
class CIndexListBox;
class CMyTreeCtrl;
class CSearchSlices;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

class CNavTabCtrl : public QTabWidget {
  Q_OBJECT
 public:
  // Control ids, kept as the "controlId" property of each control.
  enum ControlId {
    kIdTree = 103,
    kIdInputBox = 104,
    kIdBookmarkList = 106,
    kIdResultList = 107,
    kIdActionButton = 108,
    kIdFullTextRadio = 109,
    kIdTabControl = 111,
    kIdRenameButton = 112,
    kIdWithinResultsCheck = 113,
    kIdTitleRadio = 114,
    kIdIndexList = 302,
  };

  // Creates the tab control with its four tabs (no pages yet) for manual, which outlives it.
  explicit CNavTabCtrl(qmq::OpenManual& manual, QWidget* parent = nullptr);
  ~CNavTabCtrl() override;

  // Creates the pages' controls and the contents tree with the manual's catalogue. Does
  // nothing when the controls exist already.
  void CreatePages();

  int CurrentTab() const;
  void ShowPage(int page);
  // Makes tab n current (when it is not) and shows its page.
  void SwitchToTab(int page);
  // Makes the contents tab current when another one is.
  void ShowContentsTab();
  // Puts the input box's entries into the open manual, which writes them at close with the
  // search results and bookmarks it keeps itself.
  void SaveLists();
  // The bookmark operations of the bookmark page and of the main window's commands.
  void AddBookmark();
  void DeleteBookmark();
  void RenameBookmark();

  // Puts text (GB 2312 bytes) at the top of the input box's list, dropping an older entry
  // equal to it regardless of letter case, and into its edit field.
  void AddInputHistory(const std::string& text);
  // The input box's entries, newest first.
  std::vector<std::string> InputHistory() const;

  // The panel search sets this while it runs; clearing it asks the search to stop.
  bool IsSearching() const { return searching_ != 0; }
  void SetSearching(bool searching) { searching_ = searching ? 1 : 0; }
  bool IndexLoaded() const { return indexLoaded_ != 0; }
  bool SearchListLoaded() const { return searchListLoaded_ != 0; }
  bool BookmarksLoaded() const { return bookmarksLoaded_ != 0; }

  CMyTreeCtrl* Tree() const { return tree_; }
  CIndexListBox* IndexList() const { return indexList_; }
  QComboBox* InputBox() const { return inputBox_; }
  QTableWidget* ResultList() const { return resultList_; }
  CBookmarkListCtrl* BookmarkList() const { return bookmarkList_; }
  QPushButton* ActionButton() const { return actionButton_; }
  QRadioButton* FullTextRadio() const { return fullTextRadio_; }
  QRadioButton* TitleRadio() const { return titleRadio_; }
  QCheckBox* WithinResultsCheck() const { return withinResultsCheck_; }
  QPushButton* RenameButton() const { return renameButton_; }
  QWidget* Control(qmq::NavControl control) const;

  // The search page's rows, in the order of the result list: the saved search list once the
  // page has been shown, then the hits of the latest search.
  const std::vector<qmq::PanelResult>& SearchResults() const;
  // Starts a search from the search page's controls (the action button and Enter do this).
  // A search over the tree runs in slices between the window's events and ends with
  // searchFinished; a search within the results ends before this returns.
  void RunPanelSearch();

 signals:
  // The panel search runs (false) or has ended (true): the main toolbar follows.
  void toolBarEnabled(bool enabled);
  // A status line text (GB 2312 bytes).
  void statusTextChanged(const std::string& text);
  // A search hit's page is to be shown (requested by the result list).
  void pageRequested(const std::string& reference);
  // A hit of the result list is opened, just before its page is requested: the text its page
  // marks (GB 2312; empty when the search was a title search or is not known).
  void searchHitOpened(const std::string& reference, const std::string& markText);
  // A panel search (or a search within the results) has ended.
  void searchFinished();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRect StartRect() const;
  // The rectangles of a page's controls: the layout table at the layout scale, fitted to
  // show each control's text whole inside the page.
  std::vector<qmq::NavPlacement> Placements(int page) const;
  std::vector<qmq::NavTextSize> TextSizes() const;
  void LayOutPage(int page);
  void OnTabChanged(int tab);
  void OnActionButton();
  // Returns true when the Enter key has been consumed.
  bool HandleEnter();
  void WatchKeys(QWidget* control);
  // Operations of the index, search and bookmark pages; see the .cpp file.
  void FinishPanelSearch();
  void AddResultRow(const qmq::PanelResult& row);
  void RemoveResultRow(int row);
  void EnsureResultColumns();
  // Fills the result list from the saved search list the first time the search page shows.
  void LoadFindList();
  void ShowResultRow(int index, const qmq::PanelResult& row);
  void OnResultClicked(int row);
  void OnResultDoubleClicked(int row);

  qmq::OpenManual& manual_;
  int indexLoaded_ = 0;
  int searchListLoaded_ = 0;
  int bookmarksLoaded_ = 0;
  CIndexListBox* indexList_ = nullptr;
  CMyTreeCtrl* tree_ = nullptr;
  QComboBox* inputBox_ = nullptr;
  QTableWidget* resultList_ = nullptr;
  CBookmarkListCtrl* bookmarkList_ = nullptr;
  QPushButton* actionButton_ = nullptr;
  QRadioButton* fullTextRadio_ = nullptr;
  QRadioButton* titleRadio_ = nullptr;
  QCheckBox* withinResultsCheck_ = nullptr;
  QPushButton* renameButton_ = nullptr;
  int searching_ = 0;
  int resultCount_ = 0;
  // The text the pages of the listed hits mark: that of the search that listed them. Rows of
  // the saved list from an earlier run mark nothing, their search is not kept.
  std::string listMarkText_;
  CSearchSlices* searchRun_ = nullptr;
  int rowMadeCurrent_ = -1;  // the row the latest change of the current row showed
};
