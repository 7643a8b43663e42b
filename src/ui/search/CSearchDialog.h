#pragma once
// The search dialog: a modeless, resizable window that searches the titles, or the pages as
// well, below the contents-tree node selected last and lists each hit as one line. Selecting
// a line selects its node in the contents tree, which shows its page. Closing it only hides
// it; its lines, title and input list stay for the next opening.
#include <QDialog>
#include <QStringList>
#include <string>
#include <vector>

namespace qmq {
class CatalogueNode;
class OpenManual;
}  // namespace qmq

class CSearchSlices;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class CSearchDialog : public QDialog {
  Q_OBJECT
 public:
  // Control ids, kept as the "controlId" property of each control.
  enum ControlId {
    kIdCloseButton = 2,
    kIdInputCombo = 197,
    kIdResultList = 200,
    kIdSearchButton = 201,
    kIdLabel = 1009,
    kIdFullTextCheck = 1011,
  };

  // The dialog for manual, which outlives it; hidden until Open.
  explicit CSearchDialog(qmq::OpenManual& manual, QWidget* parent = nullptr);
  ~CSearchDialog() override;

  // Each opening: the title names the search scope (the node selected last), then the dialog
  // shows and takes the focus.
  void Open();
  // The search button and Enter: starts a search, or stops the running one. A search runs in
  // slices between the window's events and ends with searchFinished.
  void RunSearchCommand();
  // Selects the node of the current line in the contents tree (when it is not selected).
  void SelectHit();

  // The title without the progress or count text (GB 2312 bytes).
  const std::string& TitleText() const { return titleText_; }
  // The hits' nodes, one per line of the result list.
  const std::vector<const qmq::CatalogueNode*>& HitNodes() const { return hitNodes_; }

  QListWidget* ResultList() const { return resultList_; }
  QComboBox* InputCombo() const { return inputCombo_; }
  QCheckBox* FullTextCheck() const { return fullTextCheck_; }
  QPushButton* SearchButton() const { return searchButton_; }
  QPushButton* CloseButton() const { return closeButton_; }

 signals:
  // A hit is opened, just before its node is selected: its page (reference) and the text that
  // page marks (GB 2312; empty for a title search).
  void searchHitOpened(const std::string& reference, const std::string& markText);
  // A hit's node is to be selected in the contents tree.
  void nodeSelected(const qmq::CatalogueNode* node);
  // The text of a search that starts, for the navigation pane's input history (GB 2312).
  void searchTextUsed(const std::string& text);
  // A search has ended (run to its end or stopped).
  void searchFinished();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Below this client width the window is made this wide again.
  static constexpr int kMinimumWidth = 250;

  void AddHistory(const std::string& text);
  void FinishSearch();
  // Adds the lines waiting to the list.
  void ShowPendingLines();
  // Widens the list's lines to the widest line in sight.
  void FitLineWidth();
  void LayOut(int cx, int cy);
  void FitFullTextCheck();
  // A row made current: selects its hit, keeps a few lines above it in sight and the keyboard
  // in the list.
  void FollowCurrentRow(int row);
  void SelectHitAndHide();
  void SetCaption(const std::string& text);

  qmq::OpenManual& manual_;
  bool searching_ = false;
  bool firstSizeSeen_ = false;
  std::string titleText_;
  std::string searchText_;
  std::string markText_;  // what the pages of the listed hits mark
  QCheckBox* fullTextCheck_ = nullptr;
  QComboBox* inputCombo_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QLabel* label_ = nullptr;
  QPushButton* searchButton_ = nullptr;
  QListWidget* resultList_ = nullptr;
  std::vector<const qmq::CatalogueNode*> hitNodes_;
  QStringList pendingLines_;  // lines of the running slice, not listed yet
  int lineWidth_ = 0;         // the width every line of the list has, once it has lines
  CSearchSlices* run_ = nullptr;
};
