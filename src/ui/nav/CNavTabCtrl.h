#pragma once
// The navigation pane's tab control. Its four pages (contents, index, search, bookmarks) are
// made of controls that are all children of the tab control itself; switching the tab hides
// the other pages' controls and shows, lays out and focuses those of the new page. The input
// box and the action button serve several pages; the search page's behaviour is CSearchPage's.
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "nav/NavLayout.h"

namespace qmq {
class OpenManual;
}  // namespace qmq

class CBookmarkListCtrl;
class CIndexListBox;
class CMyTreeCtrl;
class CSearchPage;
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
  // Makes tab page current (when it is not) and shows it.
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
  // The search page; none before CreatePages.
  CSearchPage* SearchPage() const { return searchPage_; }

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
  // A tab chosen by the user: the contents page selects its node again to show its page; the
  // search page stays while its search runs.
  void ShowChosenTab(int tab);
  // Deletes a bookmark on the bookmark page; starts or stops a search on the search page.
  void ClickActionButton();
  // Returns true when the Enter key has been consumed.
  bool HandleEnter();
  void WatchKeys(QWidget* control);

  qmq::OpenManual& manual_;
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
  CSearchPage* searchPage_ = nullptr;
};
