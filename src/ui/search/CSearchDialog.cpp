#include "search/CSearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/CDialogFont.h"
#include "common/CGbString.h"
#include "common/CKeptPlacement.h"
#include "common/CMessageBox.h"
#include "common/CResourceIcon.h"
#include "model/ListFiles.h"
#include "model/OpenManual.h"
#include "search/CSearchSlices.h"
#include "search/SearchEngine.h"
#include "search/SearchTexts.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

void SetId(QWidget* control, int id, const char* name) {
  control->setProperty("controlId", id);
  control->setObjectName(QString::fromLatin1(name));
}

}  // namespace

CSearchDialog::CSearchDialog(qmq::OpenManual& manual, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      manual_(manual),
      titleText_(qmq::kDialogDefaultTitle) {
  setModal(false);
  setObjectName(QStringLiteral("searchDialog"));
  new CKeptPlacement(this);  // hidden, not closed: it comes back where the user left it
  const CDialogFont font;
  setFont(font);
  SetCaption(titleText_);
  setWindowIcon(CResourceIcon(QStringLiteral(":/app/qmqmanual.png")));

  resultList_ = new QListWidget(this);
  SetId(resultList_, kIdResultList, "resultList");
  resultList_->setGeometry(font.UnitsRect(0, 1, 383, 61));
  resultList_->setSelectionMode(QAbstractItemView::SingleSelection);
  resultList_->setSortingEnabled(false);
  // Every line has the same size, the width of the longest line shown so far (FitLineWidth): a
  // long line is never cut, and a scroll bar reaches its end.
  resultList_->setUniformItemSizes(true);
  resultList_->setTextElideMode(Qt::ElideNone);
  resultList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  label_ = new QLabel(Text("搜索内容:"), this);
  SetId(label_, kIdLabel, "searchLabel");
  label_->setGeometry(font.UnitsRect(1, 69, 36, 8));

  inputCombo_ = new QComboBox(this);
  SetId(inputCombo_, kIdInputCombo, "inputCombo");
  inputCombo_->setEditable(true);
  inputCombo_->setInsertPolicy(QComboBox::NoInsert);  // the history is kept by AddHistory
  // A plain drop-down: what is typed is searched as typed, never completed from the history.
  inputCombo_->setCompleter(nullptr);
  const QRect comboRect = font.UnitsRect(37, 66, 179, 125);
  inputCombo_->setGeometry(comboRect.x(), comboRect.y(), comboRect.width(),
                           inputCombo_->sizeHint().height());
  // The texts typed at the last runs, most recent first; the edit line starts empty.
  std::vector<std::string> history;
  qmq::LoadInputHistory(manual_.ManualFolder(), manual_.UserFolder(), history);
  for (const std::string& entry : history) inputCombo_->addItem(CGbString(entry));
  inputCombo_->setCurrentIndex(-1);

  fullTextCheck_ = new QCheckBox(Text("全文搜索(&D)"), this);
  SetId(fullTextCheck_, kIdFullTextCheck, "fullTextCheck");
  fullTextCheck_->setGeometry(font.UnitsRect(224, 68, 56, 10));

  searchButton_ = new QPushButton(CGbString(qmq::kDialogSearchButtonText), this);
  SetId(searchButton_, kIdSearchButton, "searchButton");
  searchButton_->setGeometry(font.UnitsRect(282, 66, 50, 14));

  closeButton_ = new QPushButton(Text("关闭(&C)"), this);
  SetId(closeButton_, kIdCloseButton, "closeButton");
  closeButton_->setGeometry(font.UnitsRect(333, 66, 50, 14));

  // Enter belongs to the search command, never to a default button.
  for (QPushButton* button : {searchButton_, closeButton_}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  for (QWidget* control :
       {static_cast<QWidget*>(resultList_), static_cast<QWidget*>(inputCombo_),
        static_cast<QWidget*>(fullTextCheck_), static_cast<QWidget*>(searchButton_),
        static_cast<QWidget*>(closeButton_)}) {
    control->installEventFilter(this);
  }
  if (inputCombo_->lineEdit()) inputCombo_->lineEdit()->installEventFilter(this);

  connect(searchButton_, &QPushButton::clicked, this, &CSearchDialog::RunSearchCommand);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(resultList_, &QListWidget::currentRowChanged, this, &CSearchDialog::FollowCurrentRow);
  connect(resultList_, &QListWidget::itemDoubleClicked, this, &CSearchDialog::SelectHitAndHide);

  run_ = new CSearchSlices(this);
  connect(run_, &CSearchSlices::sliceEnded, this, &CSearchDialog::ShowPendingLines);
  connect(resultList_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          &CSearchDialog::FitLineWidth);
  connect(run_, &CSearchSlices::finished, this, &CSearchDialog::FinishSearch);

  const QRect dialogRect = font.UnitsRect(0, 0, 384, 81);
  resize(dialogRect.width(), dialogRect.height());
  FitFullTextCheck();
}

CSearchDialog::~CSearchDialog() = default;

void CSearchDialog::SetCaption(const std::string& text) { setWindowTitle(CGbString(text)); }

void CSearchDialog::Open() {
  if (std::optional<std::string> title = qmq::DialogTitleForScope(manual_.SearchScope())) {
    titleText_ = *title;
    SetCaption(titleText_);
  }
  show();
  raise();
  activateWindow();
  // The focus goes to the input box, as a dialog gives it to its first control, so that the
  // user can type the search text at once.
  inputCombo_->setFocus(Qt::ActiveWindowFocusReason);
}

void CSearchDialog::RunSearchCommand() {
  if (searching_) {
    searching_ = false;  // the same button stops the search
    run_->Stop();
    return;
  }
  qmq::SearchRequest request = qmq::MakeSearchRequest(
      qmq::SearchFrontEnd::Dialog, CGbString::ToGb(inputCombo_->currentText()),
      fullTextCheck_->isChecked(), manual_.ForSearch());
  if (request.text.empty()) {
    CMessageBox::Show(std::string(qmq::kEnterSearchText));
    return;
  }
  if (!request.root) return;
  searchText_ = request.text;

  searching_ = true;
  searchButton_->setText(CGbString(qmq::kStopButtonText));
  emit searchTextUsed(searchText_);
  AddHistory(searchText_);
  SetCaption(qmq::DialogSearchingTitle(titleText_));
  resultList_->clear();
  hitNodes_.clear();
  pendingLines_.clear();
  lineWidth_ = 0;
  resultList_->setGridSize(QSize());
  resultList_->repaint();

  markText_ = qmq::HitMarkText(request);
  run_->Start(std::move(request), [this](const qmq::SearchHit& hit) {
    const qmq::DialogResult line = qmq::MakeDialogResult(hit);
    pendingLines_ << CGbString(line.text);
    hitNodes_.push_back(line.node);
    // The first hit shows at once; the others come in batches, at the end of their slice
    // or when a batch is full, whose listing then counts in the slice's time.
    if (resultList_->count() == 0 || pendingLines_.size() >= CSearchSlices::kListBatch) {
      ShowPendingLines();
    }
  });
}

void CSearchDialog::ShowPendingLines() {
  if (pendingLines_.isEmpty()) return;
  resultList_->addItems(pendingLines_);
  pendingLines_.clear();
  FitLineWidth();
}

void CSearchDialog::FitLineWidth() {
  if (resultList_->count() == 0) return;
  // Measuring every line of a great many would keep the window waiting; the lines in sight
  // are measured whenever they change, so that every line the user sees is whole.
  const QFontMetrics metrics(resultList_->font());
  const QSize item = resultList_->sizeHintForIndex(resultList_->model()->index(0, 0));
  const int lineHeight = std::max(1, item.height());
  // The line's own size gives the room around its text.
  const int margins =
      std::max(0, item.width() - metrics.horizontalAdvance(resultList_->item(0)->text()));
  const int top = std::max(0, resultList_->indexAt(QPoint(1, 1)).row());
  const int end =
      std::min(resultList_->count(), top + resultList_->viewport()->height() / lineHeight + 2);
  int widest = lineWidth_;
  for (int row = top; row < end; ++row) {
    widest = std::max(widest, metrics.horizontalAdvance(resultList_->item(row)->text()) + margins);
  }
  if (widest > lineWidth_ || !resultList_->gridSize().isValid()) {
    lineWidth_ = widest;
    resultList_->setGridSize(QSize(lineWidth_, lineHeight));
  }
}

void CSearchDialog::FinishSearch() {
  inputCombo_->setEditText(CGbString(searchText_));
  SetCaption(qmq::DialogFinalTitle(titleText_, static_cast<std::size_t>(resultList_->count())));
  searchButton_->setText(CGbString(qmq::kDialogSearchButtonText));
  searching_ = false;
  emit searchFinished();
}

void CSearchDialog::AddHistory(const std::string& text) {
  std::vector<std::string> entries;
  for (int i = 0; i < inputCombo_->count(); ++i) {
    entries.push_back(CGbString::ToGb(inputCombo_->itemText(i)));
  }
  const std::optional<std::size_t> removed = qmq::InsertDialogHistory(entries, text);
  const CGbString shown(text);
  inputCombo_->insertItem(0, shown);
  if (removed) inputCombo_->removeItem(static_cast<int>(*removed) + 1);
  inputCombo_->setEditText(shown);
}

void CSearchDialog::SelectHit() {
  const int row = resultList_->currentRow();
  if (row < 0 || row >= static_cast<int>(hitNodes_.size())) return;
  const qmq::CatalogueNode* node = hitNodes_[static_cast<std::size_t>(row)];
  if (!node) return;
  emit searchHitOpened(node->HasPage() ? std::string(node->PageReference()) : std::string(),
                       markText_);
  if (node != manual_.SelectedNode()) emit nodeSelected(node);
}

void CSearchDialog::FollowCurrentRow(int row) {
  if (row < 0) return;
  SelectHit();
  // Keep a few lines of context above the selected one: one line further when it is more
  // than four lines below the first visible one.
  const int first = resultList_->indexAt(QPoint(1, 1)).row();
  if (first >= 0 && row > first + 4 && first + 1 < resultList_->count()) {
    resultList_->scrollToItem(resultList_->item(first + 1), QAbstractItemView::PositionAtTop);
  }
  // The keyboard stays in the list while the page view changes.
  activateWindow();
  resultList_->setFocus();
}

void CSearchDialog::SelectHitAndHide() {
  SelectHit();
  accept();  // hidden; the lines stay for the next opening
}

void CSearchDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    RunSearchCommand();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool CSearchDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      RunSearchCommand();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CSearchDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!firstSizeSeen_) {
    firstSizeSeen_ = true;
    return;
  }
  const QSize size = event->size();
  if (size.width() < kMinimumWidth) {
    // The window itself becomes 250 pixels wide, at its place and height.
    const int frameWidth = frameGeometry().width() - geometry().width();
    resize(std::max(1, kMinimumWidth - frameWidth), height());
    return;
  }
  LayOut(size.width(), size.height());
}

void CSearchDialog::LayOut(int cx, int cy) {
  const double s = manual_.LayoutScale();
  const double wB = closeButton_->width();
  const double hB = closeButton_->height();
  auto place = [](QWidget* control, double x, double y, double w, double h) {
    control->setGeometry(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                         static_cast<int>(h));
  };
  place(resultList_, 2, 2, cx - 4, cy - hB - 10 * s);
  place(label_, 2, cy - hB - 1, 0.85 * wB, hB);
  place(inputCombo_, 0.87 * wB, cy - hB - 3, cx - 4 * wB - 8, hB);
  place(fullTextCheck_, cx - 3 * wB - 15 * s, cy - hB - 3, wB + 8, hB);
  place(searchButton_, cx - 2 * wB - 4 * s, cy - hB - 3, wB, hB);
  place(closeButton_, cx - wB - 2, cy - hB - 3, wB, hB);
  FitFullTextCheck();
  FitLineWidth();
}

// The check box's place is measured for the dialog's own font; where the text needs more
// room (another font, a larger scale) the box grows to the left, taking the room from the
// input box, so that its whole text shows.
void CSearchDialog::FitFullTextCheck() {
  const QRect box = fullTextCheck_->geometry();
  const int extra = fullTextCheck_->sizeHint().width() - box.width();
  if (extra <= 0) return;
  fullTextCheck_->setGeometry(box.x() - extra, box.y(), box.width() + extra, box.height());
  const QRect combo = inputCombo_->geometry();
  inputCombo_->setGeometry(combo.x(), combo.y(), std::max(0, combo.width() - extra),
                           combo.height());
}
