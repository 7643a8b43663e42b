#pragma once
// The navigation pane's search page: a search of the input box's text over the whole tree,
// its hits listed in the result list as they are found, or a search within the listed rows;
// a click on a row opens its page. The controls belong to the tab control, which lays them out
// and shows them; this class gives them their behaviour.
#include <QObject>
#include <string>
#include <vector>

#include "search/PanelResult.h"

namespace qmq {
class OpenManual;
}  // namespace qmq

class CSearchSlices;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QTableWidget;

class CSearchPage : public QObject {
  Q_OBJECT
 public:
  // The page's controls; the input box is shared with other pages.
  struct Controls {
    QComboBox* inputBox = nullptr;
    QRadioButton* fullTextRadio = nullptr;
    QCheckBox* withinResultsCheck = nullptr;
    QTableWidget* resultList = nullptr;
  };

  // The page of manual, which outlives it, working with controls.
  CSearchPage(qmq::OpenManual& manual, const Controls& controls, QObject* parent);
  ~CSearchPage() override;

  // Fills the result list from the saved search list, the first time only; the result list
  // gets its columns.
  void LoadSavedList();
  bool SavedListLoaded() const { return savedListLoaded_; }

  // Starts a search with the input box's text, over the tree or, with the check box set,
  // within the listed rows; it runs in slices between the window's events and ends with
  // searchFinished.
  void StartSearch();
  // Asks the running search to stop: it is no longer searching at once and finishes the item
  // in hand.
  void StopSearch();
  bool IsSearching() const { return searching_; }

  // The rows of the result list: the saved search list once loaded, then the hits of the
  // latest search.
  const std::vector<qmq::PanelResult>& Results() const;

 signals:
  // A search starts (true) or has ended (false).
  void searchingChanged(bool searching);
  // The text of a search that starts (GB 2312), for the input history.
  void searchTextUsed(const std::string& text);
  // A status line text (GB 2312 bytes).
  void statusTextChanged(const std::string& text);
  // A row is opened, just before its page is requested: the text its page marks (GB 2312;
  // empty when the search was a title search or is not known).
  void searchHitOpened(const std::string& reference, const std::string& markText);
  // A row's page is to be shown.
  void pageRequested(const std::string& reference);
  // A row's node is to be selected in the contents tree (a double click).
  void nodeRequested(const std::string& reference);
  // A search (or a search within the results) has ended.
  void searchFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FinishSearch();
  // Adds the hits of the slice that has ended to the list and the results.
  void ShowPendingRows();
  void ShowRow(int index, const qmq::PanelResult& row);
  void RemoveRow(int row);
  void OpenRow(int row);
  void SelectRowNode(int row);

  qmq::OpenManual& manual_;
  Controls controls_;
  bool savedListLoaded_ = false;
  bool searching_ = false;
  // The text the pages of the listed rows mark: that of the search that listed them. Rows of
  // the saved list from an earlier run mark nothing, their search is not kept.
  std::string listMarkText_;
  CSearchSlices* slices_ = nullptr;
  bool refining_ = false;                  // the running search is one within the results
  std::vector<qmq::PanelResult> pending_;  // hits of the running slice, not listed yet
  int rowMadeCurrent_ = -1;  // the row the current mouse press made current and opened
};
