#include "search/CSearchPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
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
  // then, not a second time by the click itself. A click on the row that already is current
  // opens its page: every press forgets which row an earlier change made current.
  list->viewport()->installEventFilter(this);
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

bool CSearchPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched == controls_.resultList->viewport()) {
    rowMadeCurrent_ = -1;
  }
  return QObject::eventFilter(watched, event);
}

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
  if (!root) {
    // An empty catalogue has nothing to search: the status line says so as after a search.
    emit statusTextChanged(qmq::SearchCountText(0));
    return;
  }
  // The rows of this search replace the saved list, so the saved list is read first: what is
  // written at close is then always what the list shows.
  LoadSavedList();

  searching_ = true;
  emit searchingChanged(true);
  emit searchTextUsed(request.text);
  emit statusTextChanged(std::string(qmq::kSearchingText));
  listMarkText_ = qmq::HitMarkText(request);

  if (!slices_) {
    slices_ = new CSearchSlices(this);
    connect(slices_, &CSearchSlices::sliceEnded, this, &CSearchPage::ShowPendingRows);
    connect(slices_, &CSearchSlices::finished, this, &CSearchPage::FinishSearch);
  }
  std::vector<qmq::PanelResult>& rows = manual_.SearchResults().Rows();
  refining_ = withinResults;
  if (withinResults) {
    // A row not kept leaves the list at once; a stopped search within the results keeps the
    // rows it has not tested. The results keep the listed rows until it ends, so that a list
    // written meanwhile loses none.
    slices_->StartRefine(rows, std::move(request),
                         [this](std::size_t row) { RemoveRow(static_cast<int>(row)); });
    return;
  }

  controls_.resultList->setRowCount(0);
  rows.clear();
  slices_->Start(std::move(request), [this, root](const qmq::SearchHit& hit) {
    if (auto row = qmq::MakePanelResult(hit.node, root)) {
      pending_.push_back(std::move(*row));
      // The first hit shows at once; the others come in batches, at the end of their slice
      // or when a batch is full, whose listing then counts in the slice's time.
      if (controls_.resultList->rowCount() == 0 ||
          pending_.size() >= static_cast<std::size_t>(CSearchSlices::kListBatch)) {
        ShowPendingRows();
      }
    }
  });
}

void CSearchPage::StopSearch() {
  searching_ = false;  // the running search stops at its next check
  if (slices_) slices_->Stop();
}

void CSearchPage::FinishSearch() {
  if (refining_) manual_.SearchResults().Rows() = slices_->TakeRefinedRows();
  refining_ = false;
  emit statusTextChanged(
      qmq::SearchCountText(static_cast<std::size_t>(controls_.resultList->rowCount())));
  searching_ = false;
  emit searchingChanged(false);
  emit searchFinished();
}

void CSearchPage::ShowPendingRows() {
  if (pending_.empty()) return;
  // A search over the tree starts with an empty list: the hits of a slice come last, added
  // together, so that a search with a great many hits never waits on the list.
  QTableWidget* list = controls_.resultList;
  const int first = list->rowCount();
  list->setRowCount(first + static_cast<int>(pending_.size()));
  std::vector<qmq::PanelResult>& rows = manual_.SearchResults().Rows();
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    ShowRow(first + static_cast<int>(i), pending_[i]);
    rows.push_back(std::move(pending_[i]));
  }
  pending_.clear();
}

void CSearchPage::ShowRow(int index, const qmq::PanelResult& row) {
  controls_.resultList->setItem(index, 0, new QTableWidgetItem(CGbString(row.title)));
  controls_.resultList->setItem(index, 1, new QTableWidgetItem(CGbString(row.path)));
}

void CSearchPage::RemoveRow(int row) {
  QTableWidget* list = controls_.resultList;
  if (row < 0 || row >= list->rowCount()) return;
  list->removeRow(row);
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
