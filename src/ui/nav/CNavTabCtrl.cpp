#include "nav/CNavTabCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <algorithm>
#include <iterator>

#include "common/CGbString.h"
#include "data/GbText.h"
#include "nav/CBookmarkListCtrl.h"
#include "nav/CIndexListBox.h"
#include "model/ListFiles.h"
#include "model/OpenManual.h"
#include "search/CSearchPage.h"
#include "tree/CCatalogueModel.h"
#include "tree/CMyTreeCtrl.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

const qmq::NavControl kAllControls[] = {
    qmq::NavControl::Tree,         qmq::NavControl::InputBox,
    qmq::NavControl::IndexList,    qmq::NavControl::FullTextRadio,
    qmq::NavControl::TitleRadio,   qmq::NavControl::WithinResultsCheck,
    qmq::NavControl::ActionButton, qmq::NavControl::ResultList,
    qmq::NavControl::RenameButton, qmq::NavControl::BookmarkList,
};

void SetId(QWidget* control, int id, const char* name) {
  control->setProperty("controlId", id);
  control->setObjectName(QString::fromLatin1(name));
}

// A list in report form: rows with columns, grid lines, whole-row single selection that
// stays visible without the focus.
QTableWidget* MakeReportList(QWidget* parent, int id, const char* name,
                             QTableWidget* list = nullptr) {
  if (!list) list = new QTableWidget(parent);
  SetId(list, id, name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setShowGrid(true);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setWordWrap(false);
  // Tab leaves the list instead of walking its cells. A list that has the focus when its page
  // is hidden is also asked for the next focus stop, which would otherwise move its current
  // cell (and with it the shown page) one column on.
  list->setTabKeyNavigation(false);
  list->verticalHeader()->hide();
  // Every row of the pane's lists has one height, that of a line of text with a little room:
  // the same in both lists, and never measured row by row, which a list of a great many hits
  // could not afford.
  list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
  QPalette pal = list->palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight,
               pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
               pal.color(QPalette::Active, QPalette::HighlightedText));
  list->setPalette(pal);
  list->setGeometry(0, 0, parent->width(), 0);
  // Hidden until its page shows: a list without height would still be a stop of the Tab key
  // that shows nothing.
  list->hide();
  return list;
}

}  // namespace

CNavTabCtrl::CNavTabCtrl(qmq::OpenManual& manual, QWidget* parent)
    : QTabWidget(parent), manual_(manual) {
  setProperty("controlId", kIdTabControl);
  setObjectName(QStringLiteral("navTabs"));
  // Tabs carry text only; the pages' controls are children of the tab control itself.
  // Narrow tabs, so that all four fit into the pane's usual width.
  tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 4px; }"));
  // The letters name the keys Alt+A, Alt+S, Alt+D and Alt+F, which the main window takes
  // before any control sees them; they are no mnemonics of the tab bar, which would make the
  // same keys shortcuts of its own.
  for (const char* text : {"目录(A)", "索引(S)", "搜索(D)", "书签(F)"}) {
    addTab(new QWidget(), Text(text));
  }
  connect(this, &QTabWidget::currentChanged, this, &CNavTabCtrl::ShowChosenTab);
  // The tab control's own keys arrive through its tab bar (its focus proxy). It is not watched
  // itself: keys its controls leave unhandled travel on to it and must not be seen twice.
  WatchKeys(tabBar());
}

CNavTabCtrl::~CNavTabCtrl() = default;

void CNavTabCtrl::WatchKeys(QWidget* control) { control->installEventFilter(this); }

QRect CNavTabCtrl::StartRect() const {
  // Controls start as wide as the tab control and without height: they take no room until a
  // page layout places them.
  return QRect(0, 0, width(), 0);
}

void CNavTabCtrl::CreatePages() {
  if (indexList_ || tree_) return;  // built once

  inputBox_ = new QComboBox(this);
  SetId(inputBox_, kIdInputBox, "inputBox");
  inputBox_->setEditable(true);
  inputBox_->setInsertPolicy(QComboBox::NoInsert);  // the history is kept by AddInputHistory
  // A plain drop-down: what is typed is searched as typed, never completed from the history.
  inputBox_->setCompleter(nullptr);
  inputBox_->setGeometry(StartRect());
  inputBox_->hide();
  WatchKeys(inputBox_);
  if (inputBox_->lineEdit()) WatchKeys(inputBox_->lineEdit());
  // The texts typed at the last runs, most recent first; the edit line starts empty.
  std::vector<std::string> history;
  qmq::LoadInputHistory(manual_.ManualFolder(), manual_.UserFolder(), history);
  for (const std::string& entry : history) inputBox_->addItem(CGbString(entry));
  inputBox_->setCurrentIndex(-1);

  indexList_ = new CIndexListBox(this);
  SetId(indexList_, kIdIndexList, "indexList");
  indexList_->setGeometry(StartRect());
  indexList_->hide();
  indexList_->SetCataloguePath(manual_.CataloguePath());
  indexList_->SetInputBox(inputBox_);
  WatchKeys(indexList_);
  // Typing into the input box moves the index list's selection, whichever page shows.
  if (inputBox_->lineEdit()) {
    connect(inputBox_->lineEdit(), &QLineEdit::textEdited, indexList_,
            &CIndexListBox::SelectByPrefix);
  }

  tree_ = new CMyTreeCtrl(manual_, this);
  SetId(tree_, kIdTree, "contentsTree");
  tree_->setGeometry(StartRect());
  tree_->show();
  WatchKeys(tree_);

  actionButton_ = new QPushButton(Text("搜索"), this);
  SetId(actionButton_, kIdActionButton, "actionButton");
  actionButton_->hide();
  connect(actionButton_, &QPushButton::clicked, this, &CNavTabCtrl::ClickActionButton);

  fullTextRadio_ = new QRadioButton(Text("搜索全部文字"), this);
  SetId(fullTextRadio_, kIdFullTextRadio, "fullTextRadio");
  fullTextRadio_->hide();

  titleRadio_ = new QRadioButton(Text("搜索目录标题"), this);
  SetId(titleRadio_, kIdTitleRadio, "titleRadio");
  titleRadio_->setChecked(true);  // a title search is the default
  titleRadio_->hide();

  withinResultsCheck_ = new QCheckBox(Text("在结果中再搜索"), this);
  SetId(withinResultsCheck_, kIdWithinResultsCheck, "withinResultsCheck");
  withinResultsCheck_->hide();

  renameButton_ = new QPushButton(Text("改名"), this);
  SetId(renameButton_, kIdRenameButton, "renameButton");
  renameButton_->hide();
  connect(renameButton_, &QPushButton::clicked, this, &CNavTabCtrl::RenameBookmark);

  resultList_ = MakeReportList(this, kIdResultList, "resultList");
  searchPage_ =
      new CSearchPage(manual_, {inputBox_, fullTextRadio_, withinResultsCheck_, resultList_}, this);
  connect(searchPage_, &CSearchPage::searchingChanged, this, [this](bool searching) {
    // The action button stops a running search; it is the bookmark page's too, whose text it
    // keeps when the search ends there.
    if (searching) {
      actionButton_->setText(Text("停止"));
    } else if (currentIndex() == qmq::kTabSearch) {
      actionButton_->setText(Text("搜索"));
    }
  });
  connect(searchPage_, &CSearchPage::searchTextUsed, this, &CNavTabCtrl::AddInputHistory);
  connect(searchPage_, &CSearchPage::nodeRequested, this, [this](const std::string& reference) {
    SwitchToTab(qmq::kTabContents);
    tree_->SelectNodeByReference(reference.c_str());
  });
  bookmarkList_ = new CBookmarkListCtrl(manual_, this);
  MakeReportList(this, kIdBookmarkList, "bookmarkList", bookmarkList_);
  bookmarkList_->SetInputBox(inputBox_);
  // Tab walks each page from the input box through its choices and buttons to its list.
  QWidget* const tabOrder[] = {inputBox_,           fullTextRadio_, titleRadio_,
                               withinResultsCheck_, renameButton_,  actionButton_,
                               resultList_,         bookmarkList_,  indexList_};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
    setTabOrder(tabOrder[i - 1], tabOrder[i]);
  }
  // The buttons show a frame when they have the focus only: Enter is the pane's own key
  // (HandleEnter), no button is pressed by it as a dialog's default button.
  for (QPushButton* button : {actionButton_, renameButton_}) button->setAutoDefault(false);
  // A list shows that it has the focus even without rows or a current row: its frame takes
  // the colour of a selection.
  for (QTableWidget* list : {resultList_, static_cast<QTableWidget*>(bookmarkList_)}) {
    list->setStyleSheet(
        QStringLiteral("QTableWidget { border: 1px solid palette(mid); }"
                       "QTableWidget:focus { border: 1px solid palette(highlight); }"));
  }
  for (QWidget* control :
       {static_cast<QWidget*>(actionButton_), static_cast<QWidget*>(fullTextRadio_),
        static_cast<QWidget*>(titleRadio_), static_cast<QWidget*>(withinResultsCheck_),
        static_cast<QWidget*>(renameButton_), static_cast<QWidget*>(resultList_),
        static_cast<QWidget*>(bookmarkList_)}) {
    WatchKeys(control);
  }
}

QWidget* CNavTabCtrl::Control(qmq::NavControl control) const {
  switch (control) {
    case qmq::NavControl::Tree:
      return tree_;
    case qmq::NavControl::InputBox:
      return inputBox_;
    case qmq::NavControl::IndexList:
      return indexList_;
    case qmq::NavControl::FullTextRadio:
      return fullTextRadio_;
    case qmq::NavControl::TitleRadio:
      return titleRadio_;
    case qmq::NavControl::WithinResultsCheck:
      return withinResultsCheck_;
    case qmq::NavControl::ActionButton:
      return actionButton_;
    case qmq::NavControl::ResultList:
      return resultList_;
    case qmq::NavControl::RenameButton:
      return renameButton_;
    case qmq::NavControl::BookmarkList:
      return bookmarkList_;
  }
  return nullptr;
}

int CNavTabCtrl::CurrentTab() const { return currentIndex(); }

std::vector<qmq::NavTextSize> CNavTabCtrl::TextSizes() const {
  std::vector<qmq::NavTextSize> sizes;
  // The input box's rectangle includes its drop-down list. Here the list drops down as a
  // popup of its own, so the box is one edit line high; at the full height its edit line
  // would sit in the middle of the rectangle, hidden behind the page's other controls.
  if (inputBox_) sizes.push_back({qmq::NavControl::InputBox, 0, inputBox_->sizeHint().height()});
  // A radio or check box needs its mark and text beside each other; its height is that of
  // the taller of the two (the style's size adds room for a focus frame it does not need).
  for (QAbstractButton* choice :
       {static_cast<QAbstractButton*>(fullTextRadio_), static_cast<QAbstractButton*>(titleRadio_),
        static_cast<QAbstractButton*>(withinResultsCheck_)}) {
    if (!choice) continue;
    const bool radio = choice != withinResultsCheck_;
    const int mark = choice->style()->pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, choice);
    sizes.push_back({choice == fullTextRadio_ ? qmq::NavControl::FullTextRadio
                     : radio                  ? qmq::NavControl::TitleRadio
                                              : qmq::NavControl::WithinResultsCheck,
                     choice->sizeHint().width(),
                     std::max(mark, QFontMetrics(choice->font()).height())});
  }
  // A push button needs its text and its frame; the style's usual minimum width for a
  // button is not needed to read it. The action button fits each of its three texts.
  auto buttonSize = [this](QPushButton* button, std::initializer_list<const char*> texts) {
    const QFontMetrics metrics(button->font());
    const int frame =
        2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    int width = 0;
    for (const char* text : texts) width = std::max(width, metrics.horizontalAdvance(Text(text)));
    return QSize(width + 2 * margin + frame, metrics.height() + frame);
  };
  if (actionButton_) {
    const QSize size = buttonSize(actionButton_, {"搜索", "停止", "删除"});
    sizes.push_back({qmq::NavControl::ActionButton, size.width(), size.height()});
  }
  if (renameButton_) {
    const QSize size = buttonSize(renameButton_, {"改名"});
    sizes.push_back({qmq::NavControl::RenameButton, size.width(), size.height()});
  }
  return sizes;
}

std::vector<qmq::NavPlacement> CNavTabCtrl::Placements(int page) const {
  const double scale = manual_.LayoutScale();
  // The tab headers run along the top edge.
  const int pageTop = tabBar()->isHidden() ? 0 : tabBar()->sizeHint().height();
  return qmq::FitNavigationPage(qmq::LayOutNavigationPage(page, width(), height(), scale), width(),
                                pageTop, std::max(1, static_cast<int>(2 * scale)), TextSizes());
}

void CNavTabCtrl::LayOutPage(int page) {
  for (const qmq::NavPlacement& p : Placements(page)) {
    if (QWidget* control = Control(p.control)) {
      control->setGeometry(p.rect.x, p.rect.y, std::max(0, p.rect.width),
                           std::max(0, p.rect.height));
    }
  }
}

void CNavTabCtrl::ShowPage(int page) {
  if (!indexList_ || !inputBox_ || !tree_ || !bookmarkList_ || !resultList_) return;
  if (page < qmq::kTabContents || page > qmq::kTabBookmarks) return;

  // Lists that fill themselves on the first visit of their page.
  if (page == qmq::kTabIndex) indexList_->LoadIndex();
  if (page == qmq::kTabSearch) searchPage_->LoadSavedList();
  if (page == qmq::kTabBookmarks) bookmarkList_->LoadBookmarks();

  const std::vector<qmq::NavPlacement> placements = Placements(page);
  LayOutPage(page);
  for (const qmq::NavPlacement& p : placements) {
    if (QWidget* w = Control(p.control)) {
      w->show();
      w->raise();
    }
  }
  QWidget* focus = nullptr;
  switch (page) {
    case qmq::kTabContents:
      focus = tree_;
      break;
    case qmq::kTabIndex:
      focus = indexList_;
      break;
    case qmq::kTabSearch:
      actionButton_->setText(Text(searchPage_->IsSearching() ? "停止" : "搜索"));
      focus = resultList_;
      break;
    case qmq::kTabBookmarks:
      actionButton_->setText(Text("删除"));
      focus = bookmarkList_;
      break;
    default:
      break;
  }
  // The new page takes the focus before the other pages' controls are hidden: a hidden
  // control that had the focus would otherwise hand it on along the focus chain, and a list
  // given the focus that way moves its current row and scroll position.
  if (focus) focus->setFocus();
  for (qmq::NavControl control : kAllControls) {
    const bool onPage = std::any_of(placements.begin(), placements.end(),
                                    [control](const auto& p) { return p.control == control; });
    if (!onPage) {
      if (QWidget* w = Control(control)) w->hide();
    }
  }
}

void CNavTabCtrl::SwitchToTab(int page) {
  if (currentIndex() != page) {
    const QSignalBlocker quiet(this);  // making the tab current is no user's tab change
    setCurrentIndex(page);
  }
  ShowPage(page);
}

void CNavTabCtrl::ShowContentsTab() {
  if (CurrentTab() != qmq::kTabContents) SwitchToTab(qmq::kTabContents);
}

void CNavTabCtrl::ShowChosenTab(int tab) {
  if (searchPage_ && searchPage_->IsSearching()) {
    // The search page cannot be left while its search runs.
    const QSignalBlocker quiet(this);
    setCurrentIndex(qmq::kTabSearch);
    return;
  }
  if (tab == qmq::kTabContents && tree_) {
    // Reselecting the node shows its page again.
    if (const qmq::CatalogueNode* node = tree_->SelectedNode()) {
      tree_->SelectNode(nullptr);
      tree_->SelectNode(node);
    }
  }
  ShowPage(tab);
}

void CNavTabCtrl::resizeEvent(QResizeEvent* event) {
  QTabWidget::resizeEvent(event);
  LayOutPage(currentIndex());
}

void CNavTabCtrl::ClickActionButton() {
  if (currentIndex() == qmq::kTabBookmarks) {
    DeleteBookmark();
  } else if (!searchPage_->IsSearching()) {
    searchPage_->StartSearch();
  } else {
    searchPage_->StopSearch();
  }
}

bool CNavTabCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && tree_) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && HandleEnter()) return true;
  }
  return QTabWidget::eventFilter(watched, event);
}

bool CNavTabCtrl::HandleEnter() {
  switch (currentIndex()) {
    case qmq::kTabContents:
      if (const qmq::CatalogueNode* node = tree_->SelectedNode()) {
        const QModelIndex index = tree_->CatalogueModel()->IndexOf(node);
        if (tree_->isExpanded(index)) {
          tree_->collapse(index);
        } else {
          tree_->expand(index);
        }
      }
      return false;
    case qmq::kTabIndex:
      indexList_->OpenIndexEntry();
      if (inputBox_) AddInputHistory(CGbString::ToGb(inputBox_->currentText()));
      return true;
    case qmq::kTabSearch:
      if (searchPage_->IsSearching()) return false;
      searchPage_->StartSearch();
      return true;
    case qmq::kTabBookmarks:
      RenameBookmark();
      return true;
    default:
      return false;
  }
}

void CNavTabCtrl::AddInputHistory(const std::string& text) {
  if (!inputBox_) return;
  std::vector<std::string> entries = InputHistory();
  const std::optional<std::size_t> removed = qmq::InsertInputHistory(entries, text);
  const CGbString shown(text);
  inputBox_->insertItem(0, shown);
  if (removed) inputBox_->removeItem(static_cast<int>(*removed) + 1);
  inputBox_->setEditText(shown);
}

void CNavTabCtrl::AddBookmark() {
  if (!bookmarkList_) return;
  bookmarkList_->AddBookmark();
}

void CNavTabCtrl::DeleteBookmark() {
  if (bookmarkList_) bookmarkList_->DeleteBookmark();
}

void CNavTabCtrl::RenameBookmark() {
  if (!bookmarkList_ || !inputBox_) return;
  const std::string name = CGbString::ToGb(inputBox_->currentText());
  if (bookmarkList_->RenameBookmark(name)) AddInputHistory(name);
}

std::vector<std::string> CNavTabCtrl::InputHistory() const {
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(inputBox_->count()));
  for (int i = 0; i < inputBox_->count(); ++i) {
    entries.push_back(CGbString::ToGb(inputBox_->itemText(i)));
  }
  return entries;
}

void CNavTabCtrl::SaveLists() {
  if (inputBox_) manual_.SetInputHistory(InputHistory());
}
