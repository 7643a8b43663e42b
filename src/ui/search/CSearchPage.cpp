#include "search/CSearchPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>
#include <utility>

#include "common/CGbString.h"
#include "common/CMessageBox.h"
#include "model/ListFiles.h"
#include "model/OpenManual.h"
#include "search/CSearchSlices.h"
#include "search/SearchEngine.h"
#include "search/SearchTexts.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

CSearchPage::CSearchPage(qmq::OpenManual& manual, const Controls& controls, QObject* parent)
    : QObject(parent), manual_(manual), controls_(controls) {
  QTableWidget* list = controls_.resultList;
  // A click on a row that is not the current one makes it current first: its page is opened
  // then, not a second time by the click itself.
  connect(list, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (rowMadeCurrent_ == row) {
      rowMadeCurrent_ = -1;
      return;
    }
    OpenRow(row);
  });
  connect(list, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int previousRow, int) {
            if (row == previousRow) return;
            rowMadeCurrent_ = row;
            OpenRow(row);
          });
  connect(list, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { SelectRowNode(row); });
}

CSearchPage::~CSearchPage() = default;

void CSearchPage::LoadSavedList() {
  QTableWidget* list = controls_.resultList;
  if (list->columnCount() == 0) {
    list->setColumnCount(2);
    list->setHorizontalHeaderLabels({Text("名称"), Text("路径")});
    list->setColumnWidth(0, 160);
    list->setColumnWidth(1, 800);
    for (int c = 0; c < 2; ++c) {
      if (QTableWidgetItem* header = list->horizontalHeaderItem(c)) {
        header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      }
    }
  }
  if (savedListLoaded_) return;
  savedListLoaded_ = true;
  qmq::SearchResultList& saved = manual_.SearchResults();
  saved.Load();
  list->setRowCount(0);
  for (const qmq::PanelResult& row : saved.Rows()) {
    const int index = list->rowCount();
    list->insertRow(index);
    ShowRow(index, row);
  }
}

const std::vector<qmq::PanelResult>& CSearchPage::Results() const {
  return manual_.SearchResults().Rows();
}

void CSearchPage::StartSearch() {
  if (searching_) return;
  qmq::SearchRequest request = qmq::MakeSearchRequest(
      qmq::SearchFrontEnd::Panel, CGbString::ToGb(controls_.inputBox->currentText()),
      controls_.fullTextRadio->isChecked(), manual_.ForSearch());
  const bool withinResults = controls_.withinResultsCheck->isChecked();
  if (request.text.empty()) {
    CMessageBox::Show(std::string(qmq::kEnterSearchText));
    return;
  }
  const qmq::CatalogueNode* root = request.root;
  if (!root) return;
  // The rows of this search replace the saved list, so the saved list is read first: what is
  // written at close is then always what the list shows.
  LoadSavedList();

  searching_ = true;
  emit searchingChanged(true);
  emit searchTextUsed(request.text);
  emit statusTextChanged(std::string(qmq::kSearchingText));
  listMarkText_ = qmq::HitMarkText(request);

  std::vector<qmq::PanelResult>& rows = manual_.SearchResults().Rows();
  if (withinResults) {
    // Searching within the results always runs to its end: a row not kept leaves the list at
    // once. The list holds the hits of one search, so it runs without letting events through.
    qmq::RefineCallbacks callbacks;
    callbacks.drop = [this](std::size_t row) { RemoveRow(static_cast<int>(row)); };
    rows = qmq::RefinePanelResults(std::move(rows), request, callbacks);
    FinishSearch();
    return;
  }

  controls_.resultList->setRowCount(0);
  rows.clear();
  if (!slices_) {
    slices_ = new CSearchSlices(this);
    connect(slices_, &CSearchSlices::finished, this, &CSearchPage::FinishSearch);
  }
  slices_->Start(std::move(request), [this, root](const qmq::SearchHit& hit) {
    if (auto row = qmq::MakePanelResult(hit.node, root)) AddRow(*row);
  });
}

void CSearchPage::StopSearch() {
  searching_ = false;  // the running search stops at its next check
  if (slices_) slices_->Stop();
}

void CSearchPage::FinishSearch() {
  emit statusTextChanged(
      qmq::SearchCountText(static_cast<std::size_t>(controls_.resultList->rowCount())));
  searching_ = false;
  emit searchingChanged(false);
  emit searchFinished();
}

void CSearchPage::AddRow(const qmq::PanelResult& row) {
  // A search over the tree starts with an empty list: each hit comes last.
  const int index = controls_.resultList->rowCount();
  controls_.resultList->insertRow(index);
  ShowRow(index, row);
  manual_.SearchResults().Rows().push_back(row);
}

void CSearchPage::ShowRow(int index, const qmq::PanelResult& row) {
  controls_.resultList->setItem(index, 0, new QTableWidgetItem(CGbString(row.title)));
  controls_.resultList->setItem(index, 1, new QTableWidgetItem(CGbString(row.path)));
}

void CSearchPage::RemoveRow(int row) {
  QTableWidget* list = controls_.resultList;
  if (row < 0 || row >= list->rowCount()) return;
  list->removeRow(row);
  list->repaint();
}

void CSearchPage::OpenRow(int row) {
  if (searching_ || !savedListLoaded_) return;
  const std::vector<qmq::PanelResult>& rows = Results();
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  const qmq::PanelResult& hit = rows[static_cast<std::size_t>(row)];
  emit searchHitOpened(hit.reference, listMarkText_);
  emit pageRequested(hit.reference);
  emit statusTextChanged(hit.path + "->" + hit.title);
}

void CSearchPage::SelectRowNode(int row) {
  if (searching_ || !savedListLoaded_) return;
  const std::vector<qmq::PanelResult>& rows = Results();
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  if (controls_.resultList->currentRow() != row) return;
  const std::string reference = rows[static_cast<std::size_t>(row)].reference;
  if (!reference.empty()) emit nodeRequested(reference);
}
