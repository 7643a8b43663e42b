#include "app/CMyMainDlg.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "app/CAboutDlg.h"
#include "app/CCommandDispatcher.h"
#include "app/CMyFrameWnd.h"
#include "app/CManualFileDialog.h"
#include "app/CMySplitterWnd.h"
#include "app/CStatusLine.h"
#include "app/CUserSettings.h"
#include "app/CWindowPlacement.h"
#include "app/Commands.h"
#include "app/MainLayout.h"
#include "app/ManualChoice.h"
#include "app/RecentManuals.h"
#include "app/ToolbarButtons.h"
#include "common/CDialogFont.h"
#include "common/CCommandMenu.h"
#include "common/CCommandToolBar.h"
#include "common/CGbString.h"
#include "common/CMessageBox.h"
#include "common/CResourceIcon.h"
#include "data/GbText.h"
#include "data/ManualLocation.h"
#include "nav/CBookmarkListCtrl.h"
#include "nav/CIndexListBox.h"
#include "nav/CMyLeftView.h"
#include "nav/CNavTabCtrl.h"
#include "picture/CPictureBrowseDlg.h"
#include "model/OpenManual.h"
#include "search/CSearchDialog.h"
#include "search/CSearchPage.h"
#include "tree/CMyTreeCtrl.h"
#include "view/CMyHtmlView.h"
#include "view/PageZoom.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

// The window's template: 396 x 250 dialog units, a status line of 392 x 11 units at (2, 237).
constexpr int kTemplateWidthUnits = 396;
constexpr int kTemplateHeightUnits = 250;
constexpr int kStatusHeightUnits = 11;
// Command id of the about entry in the system menu.
constexpr unsigned kSystemMenuAbout = 16;

void Place(QWidget* widget, const qmq::PixelRect& r) {
  widget->setGeometry(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
}

qmq::PathKind KindOf(const QFileInfo& info) {
  if (!info.exists()) return qmq::PathKind::Missing;
  return info.isDir() ? qmq::PathKind::Folder : qmq::PathKind::File;
}

}  // namespace

CMyMainDlg::CMyMainDlg(qmq::OpenManual& manual, QWidget* parent)
    : QDialog(parent), manual_(&manual) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setWindowIcon(CResourceIcon(QStringLiteral(":/app/qmqmanual.png")));
  CDialogFont::Apply(this);
  const CDialogFont font;
  resize(font.HorizontalUnits(kTemplateWidthUnits), font.VerticalUnits(kTemplateHeightUnits));

  statusLine_ = new CStatusLine(this);
  statusLine_->setText(QStringLiteral("欢迎使用Tavoleni电子手册"));
  statusLine_->resize(font.HorizontalUnits(392), font.VerticalUnits(kStatusHeightUnits));

  commands_ = new CCommandDispatcher(this);
  CreateToolBar();
  CreateManualWindows();
  ConnectWindows();
  // A manual folder or catalogue dropped anywhere on the window opens (eventFilter).
  setAcceptDrops(true);
  // The window's keys are taken before any control inside sees them, the page view's web
  // engine included.
  qApp->installEventFilter(this);
}

CMyMainDlg::~CMyMainDlg() { qApp->removeEventFilter(this); }

void CMyMainDlg::CreateManualWindows() {
  manual_->SetLayoutScale(qmq::LayoutScale(toolBar_->sizeHint().height()));
  const double scale = manual_->LayoutScale();
  const bool toolbarShown = manual_->Placement().toolbarShown != 0;

  // The toolbar is made 500 pixels wider than the window so that size changes never need
  // to move it.
  Place(toolBar_, qmq::InitialToolbarRect(width(), scale));
  toolBar_->setHidden(!toolbarShown);
  // A search of the manual before, ended by the switch, had disabled it.
  toolBar_->setEnabled(true);

  const int statusClientHeight = statusLine_->contentsRect().height();
  Place(statusLine_, qmq::InitialStatusRect(width(), height(), statusClientHeight));

  frame_ = new CMyFrameWnd(*manual_, this);
  Place(frame_, qmq::InitialFrameRect(width(), height(), statusClientHeight, scale, toolbarShown));
  frame_->show();  // a frame made after the window was shown
  navigationPaneCollapsed_ = false;

  setWindowTitle(manual_->WindowTitle().empty() ? QStringLiteral("Tavoleni电子手册")
                                                : CGbString(manual_->WindowTitle()));
  CWindowPlacement::Apply(*this, manual_->Placement());
  // Before the first page is asked for, and before a change is announced and stored.
  frame_->Splitter()->PageView()->SetZoomPercent(CUserSettings::ZoomPercent());
}

// The program's flow between its windows. The contents tree asks for pages, the page view
// shows them and hands clicked links back to the tree; both report to the status line; the
// tree and the splitter bar ask the main window to resize the navigation pane; the toolbar's
// commands and the window's keys reach the windows through the dispatcher.
void CMyMainDlg::ConnectWindows() {
  // The window's own commands.
  connect(commands_, &CCommandDispatcher::searchDialogRequested, this,
          &CMyMainDlg::ShowSearchDialog);
  connect(commands_, &CCommandDispatcher::addressRequested, this,
          [this](const std::string& address) { launcher_.OpenAddress(address); });
  connect(commands_, &CCommandDispatcher::helpFileRequested, this,
          [this] { launcher_.OpenHelpFile(manual_->ManualFolder()); });
  connect(commands_, &CCommandDispatcher::helpMenuRequested, this, &CMyMainDlg::ShowHelpMenu);
  connect(commands_, &CCommandDispatcher::navigationPaneToggleRequested, this,
          &CMyMainDlg::ToggleNavigationPane);
  connect(commands_, &CCommandDispatcher::aboutBoxRequested, this, &CMyMainDlg::ShowAboutBox);
  connect(commands_, &CCommandDispatcher::openManualRequested, this, &CMyMainDlg::ShowOpenDialog);
  ConnectManualWindows();
}

// The windows of the open manual, wired again for each manual opened in the window; every
// connection here goes with the windows it joins.
void CMyMainDlg::ConnectManualWindows() {
  CMySplitterWnd* splitter = frame_->Splitter();
  CNavTabCtrl* tabs = splitter->LeftView()->NavTabs();
  CMyTreeCtrl* tree = tabs->Tree();
  CMyHtmlView* view = splitter->PageView();

  // Selection -> page: the tree asks for the page of the node selected (empty: the default
  // page); the view writes it from its container and loads it, then gives the tree the focus.
  connect(tree, &CMyTreeCtrl::pageRequested, view, [view, tree](const std::string& reference) {
    view->DisplayPage(reference.c_str(), tree);
  });
  // Link -> selection: a link clicked in the page selects the node of its page, on the
  // contents tab.
  connect(view, &CMyHtmlView::linkClicked, tree,
          [tree](const std::string& address) { tree->FollowNavigatedPage(address.c_str()); });
  connect(tree, &CMyTreeCtrl::contentsTabRequested, tabs, &CNavTabCtrl::ShowContentsTab);
  // Back and forward from the tree's menu step the page history.
  connect(tree, &CMyTreeCtrl::historyRequested, view, &CMyHtmlView::GoHistory);
  connect(tree, &CMyTreeCtrl::searchDialogRequested, this, &CMyMainDlg::ShowSearchDialog);

  // Index entries and bookmarks -> page: the rows carry page references; the view shows
  // them and gives the focus back to the list. A double click selects the row's node in the
  // contents tree, on the contents tab.
  CIndexListBox* index = tabs->IndexList();
  CBookmarkListCtrl* bookmarks = tabs->BookmarkList();
  connect(index, &CIndexListBox::pageRequested, view, [view, index](const std::string& reference) {
    view->DisplayPage(reference.c_str(), index);
  });
  connect(bookmarks, &CBookmarkListCtrl::pageRequested, view,
          [view, bookmarks](const std::string& reference) {
            view->DisplayPage(reference.c_str(), bookmarks);
          });
  const auto selectNode = [tabs, tree](const std::string& reference) {
    tabs->ShowContentsTab();
    tree->SelectNodeByReference(reference.c_str());
  };
  connect(index, &CIndexListBox::nodeRequested, tree, selectNode);
  connect(bookmarks, &CBookmarkListCtrl::nodeRequested, tree, selectNode);

  // Status texts: the selected node's path, its page reference, the history's steps, the
  // index entry's title, the bookmark's path and name.
  connect(tree, &CMyTreeCtrl::statusTextChanged, this, &CMyMainDlg::SetStatusText);
  connect(view, &CMyHtmlView::statusTextChanged, this, &CMyMainDlg::SetStatusText);
  connect(index, &CIndexListBox::statusTextChanged, this, &CMyMainDlg::SetStatusText);
  connect(bookmarks, &CBookmarkListCtrl::statusTextChanged, this, &CMyMainDlg::SetStatusText);

  // The navigation pane's width: clicks beside the tree's labels step it, the splitter bar
  // collapses and restores it.
  connect(tree, &CMyTreeCtrl::paneStepRequested, this, &CMyMainDlg::StepNavigationPane);
  connect(splitter, &CMySplitterWnd::navigationPaneRequested, this, &CMyMainDlg::SetNavigationPane);

  // A double click in the page: on a picture link just clicked, the picture browse dialog
  // (made on first use, owned by the page view and kept hidden between pictures) shows the
  // picture; elsewhere the navigation pane is collapsed or restored.
  connect(view, &CMyHtmlView::pictureRequested, view, [view](const std::string& path) {
    auto* dialog = view->findChild<CPictureBrowseDlg*>(QString(), Qt::FindDirectChildrenOnly);
    if (dialog == nullptr) dialog = new CPictureBrowseDlg(view);
    dialog->ShowPictureFile(path);
  });
  connect(view, &CMyHtmlView::navigationPaneToggleRequested, this,
          &CMyMainDlg::ToggleNavigationPane);

  // At close the navigation pane puts its lists into the manual, which the application
  // writes to the manual folder.
  connect(this, &CMyMainDlg::closing, tabs, &CNavTabCtrl::SaveLists);

  // The toolbar's commands and the window's keys: the tab they need first, then the tree's,
  // the view's and the pane's operations.
  connect(commands_, &CCommandDispatcher::tabSwitchRequested, tabs, &CNavTabCtrl::SwitchToTab);
  connect(commands_, &CCommandDispatcher::expandAllRequested, tree, &CMyTreeCtrl::ExpandAll);
  connect(commands_, &CCommandDispatcher::collapseAllRequested, tree, &CMyTreeCtrl::CollapseAll);
  connect(commands_, &CCommandDispatcher::previousPageRequested, tree, &CMyTreeCtrl::PreviousPage);
  connect(commands_, &CCommandDispatcher::nextPageRequested, tree, &CMyTreeCtrl::NextPage);
  connect(commands_, &CCommandDispatcher::historyRequested, view, &CMyHtmlView::GoHistory);
  connect(commands_, &CCommandDispatcher::addBookmarkRequested, tabs, &CNavTabCtrl::AddBookmark);
  connect(commands_, &CCommandDispatcher::deleteBookmarkRequested, tabs,
          &CNavTabCtrl::DeleteBookmark);
  connect(commands_, &CCommandDispatcher::copyRequested, view, &CMyHtmlView::SimulateCopy);
  connect(commands_, &CCommandDispatcher::findRequested, view, &CMyHtmlView::SimulateFind);
  connect(commands_, &CCommandDispatcher::zoomRequested, view, [view](int steps) {
    if (steps == 0) {
      view->ResetZoom();
    } else {
      view->StepZoom(steps);
    }
  });
  connect(commands_, &CCommandDispatcher::printRequested, view, &CMyHtmlView::PrintPage);
  connect(commands_, &CCommandDispatcher::pdfRequested, view, &CMyHtmlView::SavePageAsPdf);
  // A changed zoom shows in the status line for a moment and is kept for the next run.
  connect(view, &CMyHtmlView::zoomChanged, this, [this](int percent) {
    statusLine_->ShowPassing(qmq::ZoomStatusText(percent), qmq::kZoomStatusMs);
    CUserSettings::SetZoomPercent(percent);
  });
  // The keyboard works in the tree from the start: it takes the focus once the first page
  // has been shown (the default page gives no requester the focus).
  connect(
      view, &CMyHtmlView::NavigationCompleted, tree, [tree] { tree->setFocus(); },
      Qt::SingleShotConnection);

  // The search page: a hit selected in its result list names the text its page marks
  // (ShowSearchHit) and shows its page; while its search runs the toolbar is disabled; its
  // progress and counts go to the status line.
  CSearchPage* searchPage = tabs->SearchPage();
  connect(searchPage, &CSearchPage::searchHitOpened, this, &CMyMainDlg::ShowSearchHit);
  connect(searchPage, &CSearchPage::pageRequested, view,
          [view, tabs](const std::string& reference) {
            view->DisplayPage(reference.c_str(), tabs->ResultList());
          });
  connect(searchPage, &CSearchPage::searchingChanged, toolBar_,
          [this](bool searching) { toolBar_->setEnabled(!searching); });
  connect(searchPage, &CSearchPage::statusTextChanged, this, &CMyMainDlg::SetStatusText);

  // Start: the node selected at the last close (else the root) is selected again and its
  // page shown.
  tree->RestoreLastSelection();
}

void CMyMainDlg::CreateToolBar() {
  std::vector<CCommandToolBar::Button> buttons;
  for (const qmq::ToolbarButton& button : qmq::ToolbarLayout()) {
    if (button.command == 0) {
      buttons.push_back({});
      continue;
    }
    buttons.push_back({button.command, CGbString(qmq::ToolbarText(button.command)),
                       QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(button.picture))});
  }
  toolBar_ =
      new CCommandToolBar(QStringLiteral("mainToolBar"),
                          QSize(qmq::kToolbarIconWidth, qmq::kToolbarIconHeight), buttons, this);
  // A button's tooltip also goes into the status line (eventFilter).
  for (QAction* action : toolBar_->actions()) {
    if (QWidget* widget = toolBar_->widgetForAction(action)) widget->installEventFilter(this);
  }
  connect(toolBar_, &CCommandToolBar::commandChosen, this, &CMyMainDlg::RunCommand);
  toolBar_->installEventFilter(this);
}

void CMyMainDlg::SetStatusText(const std::string& text) { statusLine_->SetText(text); }

std::string CMyMainDlg::StatusText() const { return statusLine_->Text(); }

void CMyMainDlg::ToggleNavigationPane() {
  if (!frame_) return;
  navigationPaneCollapsed_ = !navigationPaneCollapsed_;
  frame_->CollapseOrRestorePane(navigationPaneCollapsed_);
  SetStatusText(
      qmq::Utf8ToGb(navigationPaneCollapsed_ ? "还原导航区窗口大小" : "最小化导航区窗口"));
}

void CMyMainDlg::SetNavigationPane(qmq::PaneRequest request) {
  navigationPaneCollapsed_ = qmq::CollapsedAfter(request, navigationPaneCollapsed_);
  if (frame_) frame_->CollapseOrRestorePane(navigationPaneCollapsed_);
}

void CMyMainDlg::StepNavigationPane(int steps) {
  if (!frame_) return;
  if (frame_->StepPaneWidth(steps)) navigationPaneCollapsed_ = true;
}

void CMyMainDlg::ShowSearchDialog() {
  // One dialog for the window's lifetime, made on its first opening.
  if (!frame_) return;
  if (!searchDialog_) {
    searchDialog_ = new CSearchDialog(*manual_, this);
    ConnectSearchDialog();
  }
  searchDialog_->Open();
}

// The search dialog exists from its first opening on; it joins the program's flow here.
void CMyMainDlg::ConnectSearchDialog() {
  CNavTabCtrl* tabs = frame_->Splitter()->LeftView()->NavTabs();
  CMyTreeCtrl* tree = tabs->Tree();
  // A hit selected in the dialog names the text its page marks (ShowSearchHit) and is selected
  // in the contents tree, which shows its page.
  connect(searchDialog_, &CSearchDialog::searchHitOpened, this, &CMyMainDlg::ShowSearchHit);
  connect(searchDialog_, &CSearchDialog::nodeSelected, tree, &CMyTreeCtrl::SelectNode);
  // The dialog's search texts join the navigation pane's input history.
  connect(searchDialog_, &CSearchDialog::searchTextUsed, tabs, &CNavTabCtrl::AddInputHistory);
}

void CMyMainDlg::ShowSearchHit(const std::string& reference, const std::string& markText) {
  // The open manual keeps the text for the hit's page; the page view marks it in each page
  // it loads while there is one, and here in the page it shows already.
  if (manual_->OpenSearchHit(reference, markText) && frame_) {
    frame_->Splitter()->PageView()->ShowSearchMarks();
  }
}

void CMyMainDlg::ShowAboutBox() {
  CAboutDlg about(this);
  about.exec();
}

bool CMyMainDlg::WindowsReady() const {
  if (!frame_) return false;
  const CMySplitterWnd* splitter = frame_->Splitter();
  const CNavTabCtrl* tabs = splitter->LeftView()->NavTabs();
  return tabs && tabs->Tree() && splitter->PageView();
}

int CMyMainDlg::CurrentTab() const {
  return frame_ ? frame_->Splitter()->LeftView()->NavTabs()->CurrentTab() : qmq::kContentsTab;
}

void CMyMainDlg::RunCommand(int command) {
  commands_->Dispatch(qmq::RouteCommand(command, CurrentTab()));
}

void CMyMainDlg::ShowHelpMenu() {
  if (helpMenu_) helpMenu_->close();
  static const CCommandMenu::Item kItems[] = {
      {qmq::kCmdOpenManual, "打开手册...  (Ctrl+O)", nullptr}, {0, nullptr, nullptr},
      {qmq::kCmdHelp, "帮助  (F1)", ":/menu/help.png"},        {0, nullptr, nullptr},
      {qmq::kCmdAbout, "关    于", ":/menu/about.png"},
  };
  auto* menu = new CCommandMenu(QStringLiteral("helpMenu"), kItems, this);
  // The command runs once the menu has gone (the about box is modal).
  connect(menu, &CCommandMenu::commandChosen, this, &CMyMainDlg::RunCommand, Qt::QueuedConnection);
  AddRecentManuals(menu, menu->actions().at(1));
  connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
  helpMenu_ = menu;
  // Under the help button, at its left edge.
  QPoint at = mapToGlobal(QPoint(0, 0));
  for (QAction* action : toolBar_->actions()) {
    if (action->data().toInt() != qmq::kCmdHelpMenu) continue;
    if (QWidget* button = toolBar_->widgetForAction(action)) {
      at = button->mapToGlobal(QPoint(0, button->height()));
    }
  }
  menu->popup(at);
}

void CMyMainDlg::AddRecentManuals(QMenu* menu, QAction* before) {
  const std::vector<qmq::RecentManual> recent = CUserSettings::RecentManuals();
  if (recent.empty()) return;
  menu->insertSeparator(before);
  bool missing = false;
  int number = 0;
  for (const qmq::RecentManual& entry : recent) {
    const QString path = CGbString::FromPath(entry.path);
    auto* action = new QAction(
        QStringLiteral("&%1 %2  (%3)").arg(++number).arg(CGbString(entry.title), path), menu);
    // A folder that is gone (a disc not inserted) stays listed but cannot be opened.
    action->setEnabled(qmq::RecentManualPresent(entry));
    missing = missing || !action->isEnabled();
    action->setData(path);
    // The manual opens once the menu has gone.
    connect(
        action, &QAction::triggered, this, [this, path] { OpenManualPath(path); },
        Qt::QueuedConnection);
    menu->insertAction(before, action);
  }
  if (missing) {
    auto* remove = new QAction(QStringLiteral("移除找不到的手册"), menu);
    remove->setObjectName(QStringLiteral("removeMissingManuals"));
    connect(remove, &QAction::triggered, this, [] {
      CUserSettings::SetRecentManuals(qmq::WithoutMissingManuals(CUserSettings::RecentManuals()));
    });
    menu->insertAction(before, remove);
  }
}

void CMyMainDlg::ShowOpenDialog() {
  // Starts beside the open manual, where other manuals of a shelf lie. Not modal for the
  // program: the window goes on drawing while the dialog is up.
  const QString folder = CGbString::FromPath(manual_->ManualFolder());
  auto* dialog = new CManualFileDialog(QFileInfo(folder).absolutePath(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this, &CMyMainDlg::OpenManualPath,
          Qt::QueuedConnection);
  dialog->open();
}

bool CMyMainDlg::OpenManualPath(const QString& path) {
  // A name typed in capitals finds the manual's file as the manual names it.
  const std::string native = qmq::FindTypedPath(
      CGbString::ToNativePath(QDir::cleanPath(QFileInfo(path).absoluteFilePath())));
  return OpenChosenManual(
      qmq::ChooseManualPath(native, KindOf(QFileInfo(CGbString::FromPath(native)))), native);
}

void CMyMainDlg::DropManual(const QMimeData* data) {
  std::vector<qmq::DroppedItem> items;
  if (data) {
    for (const QUrl& url : data->urls()) {
      qmq::DroppedItem item;
      if (url.isLocalFile()) {
        const QFileInfo info(url.toLocalFile());
        item.path = CGbString::ToNativePath(QDir::cleanPath(info.absoluteFilePath()));
        item.kind = KindOf(info);
      }
      items.push_back(std::move(item));
    }
  }
  // Opened once the drop has been delivered: opening replaces the windows, the one the drop
  // was delivered to among them.
  QMetaObject::invokeMethod(
      this,
      [this, items] {
        OpenChosenManual(qmq::ChooseDroppedManual(items),
                         items.empty() ? std::string() : items.front().path);
      },
      Qt::QueuedConnection);
}

bool CMyMainDlg::OpenChosenManual(const qmq::ManualChoice& choice, const std::string& path) {
  if (!choice.named.understood) {
    SetStatusText(choice.refusal);
    return false;
  }
  // The new manual is read before anything of the open one changes: one that cannot be shown
  // leaves the window as it was.
  qmq::ReadManual read = qmq::ReadNamedManual(choice.named, qmq::UserConfigFolder());
  const std::string problem = qmq::UnreadableManualText(read);
  if (!problem.empty()) {
    SetStatusText(problem);
    CMessageBox::Show(problem);
    return false;
  }
  // The open manual is closed as at the end of the run: its windows put their lists into it
  // and go, and its settings and list files are written.
  CloseManualWindows();
  manual_->WriteFilesAtClose();
  // The same folder again (another of its catalogues) reads the settings just written.
  if (read.manual->ManualFolder() == manual_->ManualFolder()) {
    read = qmq::ReadNamedManual(choice.named, qmq::UserConfigFolder());
  }
  openedManual_ = std::move(read.manual);
  manual_ = openedManual_.get();
  // New windows for it, at its own placement: nothing of the manual before stays.
  setWindowState(windowState() & ~Qt::WindowMaximized);
  CreateManualWindows();
  ConnectManualWindows();
  CUserSettings::RememberOpenedManual(path, *manual_);
  return true;
}

void CMyMainDlg::SetUrlLauncher(CDesktopLauncher::UrlLauncher launcher) {
  launcher_.SetUrlLauncher(std::move(launcher));
}

void CMyMainDlg::done(int result) {
  ShutDown();
  QDialog::done(result);
}

void CMyMainDlg::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  CloseManualWindows();
}

void CMyMainDlg::CloseManualWindows() {
  CWindowPlacement::Store(*this, manual_->Placement());
  if (frame_) manual_->SetClosingPaneWidth(frame_->NavigationPaneWidth());
  emit closing();
  // The windows inside go now: none of them changes the manual after the close, and the page
  // view removes the temporary page it still has.
  delete searchDialog_;  // a search it still runs ends with it
  searchDialog_ = nullptr;
  delete frame_;
  frame_ = nullptr;
}

void CMyMainDlg::resizeEvent(QResizeEvent* event) {
  const int cx = event->size().width();
  const int cy = event->size().height();
  if (qmq::NeedsWidthSnap(sizedOnce_, cx)) {
    resize(qmq::kSnapWindowWidth, height());
    return;
  }
  sizedOnce_ = true;
  QDialog::resizeEvent(event);
  const int statusClientHeight = statusLine_->contentsRect().height();
  Place(statusLine_, qmq::ResizedStatusRect(cx, cy, statusClientHeight));
  if (frame_) {
    Place(frame_, qmq::ResizedFrameRect(cx, cy, statusClientHeight, manual_->LayoutScale(),
                                        !toolBar_->isHidden()));
  }
}

void CMyMainDlg::keyPressEvent(QKeyEvent* event) {
  // Enter and Esc never end the main window.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

bool CMyMainDlg::HandleKey(const QKeyEvent* key) {
  if (!WindowsReady()) return false;
  const int k = key->key();
  const Qt::KeyboardModifiers modifiers = key->modifiers();
  qmq::KeyPress press;
  // Qt's codes of the printable ASCII keys are their characters (letters upper case).
  if (k >= 0x20 && k <= 0x7e) press.character = static_cast<char>(k);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F35) press.functionKey = k - Qt::Key_F1 + 1;
  press.alt = modifiers & Qt::AltModifier;
  press.control = modifiers & (Qt::ControlModifier | Qt::MetaModifier);
  press.shift = modifiers & Qt::ShiftModifier;
  if (const std::optional<qmq::CommandStep> step = qmq::RouteMainWindowKey(press, CurrentTab())) {
    commands_->Dispatch(*step);
    return true;
  }
  // Enter, Esc and Space reach the control that has the focus; the window itself never ends
  // on them (keyPressEvent).
  return false;
}

bool CMyMainDlg::eventFilter(QObject* watched, QEvent* event) {
  // Anything dragged over the window is taken, whichever control is under it (the page view
  // would take it for itself); what is dropped opens as a manual or is refused with the reason
  // in the status line.
  const QEvent::Type type = event->type();
  if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
      watched->isWidgetType()) {
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver == this || isAncestorOf(receiver)) {
      auto* drop = static_cast<QDropEvent*>(event);
      drop->acceptProposedAction();
      if (type == QEvent::Drop) DropManual(drop->mimeData());
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* receiver = static_cast<QWidget*>(watched);
    if ((receiver == this || isAncestorOf(receiver)) && HandleKey(static_cast<QKeyEvent*>(event))) {
      return true;
    }
  }
  // A toolbar button about to show its tooltip also puts the text into the status line...
  if (event->type() == QEvent::ToolTip) {
    if (auto* button = qobject_cast<QToolButton*>(watched)) {
      if (QAction* action = button->defaultAction()) {
        statusLine_->ShowToolbarText(qmq::ToolbarText(action->data().toInt()));
      }
    }
  }
  // ...until the pointer leaves the toolbar.
  if (event->type() == QEvent::Leave && watched == toolBar_) statusLine_->EndToolbarText();
  return QDialog::eventFilter(watched, event);
}

void CMyMainDlg::ShowCaptionButtonText(int dx, int dy, int clientWidth) {
  if (auto text = captionHover_.OnMove(dx, dy, clientWidth, isMaximized())) SetStatusText(*text);
}

void CMyMainDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (systemMenuExtended_) return;
  systemMenuExtended_ = true;
#ifdef Q_OS_WIN
  // The about entry at the end of the system menu.
  HMENU menu = ::GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
  if (menu) {
    const std::wstring text = QStringLiteral("关于 qmqManual(&A)...").toStdWString();
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kSystemMenuAbout, text.c_str());
  }
#else
  // On X11 and Wayland the window manager owns the window menu and draws the caption; the
  // program neither extends that menu nor sees mouse moves over the caption.
  (void)kSystemMenuAbout;
#endif
}

#ifdef Q_OS_WIN
bool CMyMainDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  MSG* msg = static_cast<MSG*>(message);
  if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == kSystemMenuAbout) {
    ShowAboutBox();
    *result = 0;
    return true;
  }
  if (msg->message == WM_NCMOUSEMOVE) {
    RECT window;
    RECT client;
    if (::GetWindowRect(msg->hwnd, &window) && ::GetClientRect(msg->hwnd, &client)) {
      const int px = static_cast<short>(LOWORD(msg->lParam));
      const int py = static_cast<short>(HIWORD(msg->lParam));
      ShowCaptionButtonText(px - window.left, py - window.top, client.right - client.left);
    }
  }
  return QDialog::nativeEvent(eventType, message, result);
}
#endif
