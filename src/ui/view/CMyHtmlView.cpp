#include "view/CMyHtmlView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QWebEngineFindTextResult>
#include <QWebEngineLoadingInfo>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <cstdio>
#include <cstdlib>

#include "common/CCommandMenu.h"
#include "common/CGbString.h"
#include "common/CMessageBox.h"
#include "data/GbText.h"
#include "data/ManualLayout.h"
#include "data/PageContainer.h"
#include "model/OpenManual.h"
#include "model/ReadingProblems.h"
#include "view/CFindDlg.h"
#include "view/CMyWebPage.h"
#include "view/PageFile.h"
#include "view/PageInteraction.h"
#include "view/SearchMarks.h"

const char* const CMyHtmlView::kBuiltInPageUrl = "qrc:/html/IDR_HTML_QMQ.htm";

namespace {

bool RemoveFile(const std::string& path) { return !path.empty() && std::remove(path.c_str()) == 0; }

// The page menu's commands.
constexpr int kCommandCopy = 57634;
constexpr int kCommandFind = 57636;
constexpr int kCommandBack = 32772;
constexpr int kCommandForward = 32771;
constexpr int kCommandPrint = 57607;
constexpr int kCommandSavePdf = 32890;

}  // namespace

CMyHtmlView::CMyHtmlView(qmq::OpenManual& manual, QWidget* parent)
    : QWebEngineView(parent),
      manual_(manual),
      page_(new CMyWebPage(manual.ManualFolder(), manual.SharedFiles(), this)),
      output_(new CPageOutput(this, manual)),
      input_(new CPageInputFilter(this)) {
  page_->SetNavigationHook(
      [this](const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        return BeforeNavigate(url, type, isMainFrame);
      });
  setPage(page_);
  connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    // The browser keeps the zoom from page to page; should a page have come with its own,
    // the view's is put back.
    ApplyZoom();
    // A cancelled navigation also finishes, unsuccessfully, with the old address.
    if (ok) NavigationComplete(page_->url());
  });
  connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    // A load superseded by the next page (which may rewrite the same file) is no failure.
    constexpr int kLoadAborted = -3;
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
        info.errorCode() != kLoadAborted && !pendingPageFile_.empty() &&
        LocalPathOf(info.url()) == pendingPageFile_) {
      PageLoadFailed();
    }
  });
  connect(page_->profile(), &QWebEngineProfile::downloadRequested, this,
          &CMyHtmlView::DownloadBegin);
  connect(output_, &CPageOutput::statusTextChanged, this, &CMyHtmlView::statusTextChanged);
  connect(output_, &CPageOutput::finished, this, &CMyHtmlView::pageOutputFinished);
  connect(input_, &CPageInputFilter::copyPressed, this, [this] { clipboardTimer_.start(); });
  connect(input_, &CPageInputFilter::zoomStepped, this, &CMyHtmlView::StepZoom);
  connect(input_, &CPageInputFilter::menuRequested, this, &CMyHtmlView::ShowPageMenu);
  connect(input_, &CPageInputFilter::mouseMoved, this, [this] { pictureLink_.MouseMoved(); });
  connect(input_, &CPageInputFilter::doubleClicked, this, [this] {
    // On a picture link just clicked the picture window shows it; elsewhere the navigation
    // pane is collapsed or restored.
    if (const auto link = pictureLink_.TakeForDoubleClick()) {
      ShowPicture(*link);
    } else {
      emit navigationPaneToggleRequested();
    }
  });
  deleteTimer_.setSingleShot(true);
  deleteTimer_.setInterval(kDeleteIntervalMs);
  connect(&deleteTimer_, &QTimer::timeout, this, &CMyHtmlView::DeleteLoadedFile);
  clipboardTimer_.setSingleShot(true);
  clipboardTimer_.setInterval(qmq::kClipboardGuardDelayMs);
  connect(&clipboardTimer_, &QTimer::timeout, this, &CMyHtmlView::GuardClipboard);
}

CMyHtmlView::~CMyHtmlView() {
  // The page outlives this object's own members while the base class goes down.
  page_->SetNavigationHook(nullptr);
  page_->disconnect(this);
  // Nothing the view wrote stays behind when it goes before the deletion timer ran.
  const bool deletionDue = deleteTimer_.isActive();
  deleteTimer_.stop();
  if (deletionDue) RemoveFile(lastLoadedAddress_);
  RemoveFile(pendingPageFile_);
}

void CMyHtmlView::DisplayPage(const char* reference, QWidget* requester) {
  requestingWindow_ = requester;
  if (reference == nullptr || std::string_view(reference).size() < 2) {
    ownNavigation_ = true;
    ShowDefaultPage();
    return;
  }
  if (qmq::GbEqualsNoCase(reference, manual_.CurrentPageReference())) return;
  ownNavigation_ = true;
  const auto address = manual_.PageAddressOf(reference);
  if (address && WritePageFile(address->containerBase.c_str(), address->entry.c_str()) == 1) {
    historyBeforePending_ = manual_.History();
    pendingReference_ = reference;
    AddHistory(reference);
    manual_.SetCurrentPageReference(reference);
    return;
  }
  ShowDefaultPage();
  // The default page alone would say nothing: the status line names the page and the reason.
  emit statusTextChanged(
      qmq::PageProblemText(reference, address ? &*address : nullptr, &manual_.Files()));
}

void CMyHtmlView::PageLoadFailed() {
  RemoveFile(pendingPageFile_);
  pendingPageFile_.clear();
  if (historyBeforePending_) manual_.History() = *historyBeforePending_;
  historyBeforePending_.reset();
  const std::string reference = std::move(pendingReference_);
  pendingReference_.clear();
  ownNavigation_ = true;
  ShowDefaultPage();
  emit statusTextChanged(qmq::PageLoadFailedText(reference));
}

void CMyHtmlView::ShowDefaultPage() {
  const std::string path = manual_.Files().PathOf(qmq::kDefaultPageFileName);
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    NavigateToFile(path);
    manual_.SetCurrentPageReference(std::string(qmq::kDefaultPageFileReference));
  } else {
    load(QUrl(QString::fromLatin1(kBuiltInPageUrl)));
    manual_.SetCurrentPageReference(std::string(qmq::kBuiltInPageReference));
  }
}

int CMyHtmlView::WritePageFile(const char* containerPath, const char* entryName) {
  if (containerPath == nullptr || entryName == nullptr) return 0;
  std::string usedBase;
  const auto page = qmq::ExtractPage(containerPath, entryName, &usedBase, &manual_.Files());
  if (!page) return 0;
  const auto written = qmq::WriteTemporaryPage(
      usedBase, std::string_view(page->data(), page->size()), [this] { return FallbackFolder(); });
  if (!written) return 0;
  // The file just rewritten may be the one whose deletion is still due from its previous
  // load: it now holds the new page and is deleted once that has loaded.
  if (deleteTimer_.isActive() && lastLoadedAddress_ == written->path) {
    deleteTimer_.stop();
    deleteRetries_ = 0;
  }
  // A page written for a navigation that never completed (superseded by this one) is
  // removed now; the same file is simply rewritten.
  if (pendingPageFile_ != written->path) RemoveFile(pendingPageFile_);
  pendingPageFile_ = written->path;
  NavigateToFile(written->path);
  return 1;
}

void CMyHtmlView::NavigateToFile(const std::string& path) {
  // Built from the path's bytes: a name in GB bytes read as UTF-8 would name another file.
  load(QUrl::fromEncoded(QByteArray::fromStdString(qmq::FileUrl(path)), QUrl::StrictMode));
}

std::string CMyHtmlView::FallbackFolder() {
  if (!fallbackDir_) {
    fallbackDir_ =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qmqManual-XXXXXX"));
    // Its pages are the manual's: the browser may read them.
    if (fallbackDir_->isValid()) page_->AllowFolder(CGbString::ToPath(fallbackDir_->path()));
  }
  return fallbackDir_->isValid() ? CGbString::ToPath(fallbackDir_->path()) : std::string();
}

void CMyHtmlView::AddHistory(const char* reference) { manual_.History().Add(reference); }

const qmq::PageHistory& CMyHtmlView::History() const { return manual_.History(); }

void CMyHtmlView::GoHistory(int direction) {
  if (direction != qmq::PageHistory::kBack && direction != qmq::PageHistory::kForward) return;
  qmq::PageHistory& history = manual_.History();
  std::string status;
  const std::string* reference = history.Step(direction, &status);
  emit statusTextChanged(status);
  if (reference == nullptr) return;
  const std::string target = *reference;
  history.SetStepping(true);
  DisplayPage(target.c_str(), this);
  history.SetStepping(false);
}

std::string CMyHtmlView::GetCurrentPageReference() const { return manual_.CurrentPageReference(); }

void CMyHtmlView::ClearPictureLink() { pictureLink_.Forget(); }

std::string CMyHtmlView::LocalPathOf(const QUrl& url) {
  return qmq::PathOfFileUrl(url.toEncoded(QUrl::FullyEncoded).toStdString())
      .value_or(std::string());
}

std::string CMyHtmlView::AddressOf(const QUrl& url) {
  const QString text =
      url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
  return CGbString::ToGb(text);
}

bool CMyHtmlView::BeforeNavigate(const QUrl& url, int type, bool isMainFrame) {
  // A frame inside the page loads what it points at, within the request filter's rule: that
  // is neither a link the user followed nor a page for the contents tree.
  if (!isMainFrame) return true;
  pictureLink_.Forget();
  const std::string address = AddressOf(url);
  if (ownNavigation_) {
    navigationAccepted_ = true;
    ownNavigation_ = false;
    return true;
  }
  navigationAccepted_ = false;
  // The browser's own history and reload never act: they would show pages the contents tree
  // and the history know nothing of, or temporary files that are gone.
  if (type == QWebEnginePage::NavigationTypeBackForward ||
      type == QWebEnginePage::NavigationTypeReload) {
    return false;
  }
  // Only a followed link is handed on; a form sent or a page that sends itself elsewhere
  // (a redirect) is simply refused.
  if (type != QWebEnginePage::NavigationTypeLinkClicked) {
    emit NavigationCancelled(CGbString(address));
    return false;
  }
  if (qmq::IsPictureLinkAddress(address)) {
    // The picture is opened by the file functions: the path's own bytes, not its text.
    pictureLink_.Remember(url.isLocalFile() ? LocalPathOf(url) : address);
  } else {
    emit linkClicked(address);
  }
  emit NavigationCancelled(CGbString(address));
  return false;
}

void CMyHtmlView::NavigationComplete(const QUrl& url) {
  // With the platform's separators, as the view wrote the file: compared with the paths of
  // the temporary files below.
  const std::string address = url.isLocalFile() ? LocalPathOf(url) : url.toString().toStdString();
  const QString shown = CGbString(AddressOf(url));
  // A page opened from a search hit shows the searched text marked.
  if (!manual_.SearchMarkText().empty()) ShowSearchMarks();
  if (qmq::IsDefaultPageAddress(address)) {
    emit NavigationCompleted(shown);
    return;
  }
  if (requestingWindow_) requestingWindow_->setFocus();
  if (address == pendingPageFile_) {
    pendingPageFile_.clear();
    historyBeforePending_.reset();
  }
  // Only a temporary page file is ever deleted: the built-in page has no file behind it,
  // and whatever else a page might make the browser report stays untouched. A deletion still
  // due for the page before it goes on.
  if (!url.isLocalFile() || !address.ends_with(qmq::kTemporaryPageSuffix)) {
    emit NavigationCompleted(shown);
    return;
  }
  // A page loaded just before this one whose deletion is still due goes now: the browser
  // has read it.
  if (deleteTimer_.isActive() && lastLoadedAddress_ != address) RemoveFile(lastLoadedAddress_);
  lastLoadedAddress_ = address;
  deleteRetries_ = 0;
  deleteTimer_.start();
  emit NavigationCompleted(shown);
}

void CMyHtmlView::DeleteLoadedFile() {
  deleteTimer_.stop();
  if (!RemoveFile(lastLoadedAddress_) && deleteRetries_ < kMaxDeleteRetries) {
    ++deleteRetries_;
    deleteTimer_.start();
  } else {
    deleteRetries_ = 0;
  }
}

void CMyHtmlView::DownloadBegin(QWebEngineDownloadRequest* request) {
  if (request == nullptr || request->page() != page_) return;
  // A download is never accepted: pages may not save files anywhere. One that this view did
  // not start also stops the browser.
  request->cancel();
  if (!navigationAccepted_) triggerPageAction(QWebEnginePage::Stop);
}

void CMyHtmlView::SimulateCopy() {
  triggerPageAction(QWebEnginePage::Copy);
  clipboardTimer_.start();
}

void CMyHtmlView::GuardClipboard() {
  clipboardTimer_.stop();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return;
  std::optional<std::string> text;
  const QMimeData* data = clipboard->mimeData();
  if (data != nullptr && data->hasText()) text = CGbString::ToGb(data->text());
  if (const auto replacement = qmq::GuardLineFeedClipboardText(text)) {
    clipboard->setText(CGbString(*replacement));
  }
}

void CMyHtmlView::SimulateFind() {
  if (findDialog_ == nullptr) {
    findDialog_ = new CFindDlg(this);
    connect(findDialog_, &CFindDlg::findRequested, this, &CMyHtmlView::FindText);
  }
  findDialog_->Open();
}

void CMyHtmlView::FindText(const QString& text, bool backward, bool caseSensitive) {
  QWebEnginePage::FindFlags flags;
  if (backward) flags |= QWebEnginePage::FindBackward;
  if (caseSensitive) flags |= QWebEnginePage::FindCaseSensitively;
  // The browser goes on with its last search while the text stays the same: a changed letter
  // case starts a new one.
  if (caseSensitive != findCaseSensitive_) page()->findText(QString());
  findCaseSensitive_ = caseSensitive;
  const QPointer<CFindDlg> dialog = findDialog_;
  page()->findText(text, flags, [dialog, text](const QWebEngineFindTextResult& result) {
    if (dialog && !text.isEmpty()) dialog->ShowMatchCount(result.numberOfMatches());
  });
}

void CMyHtmlView::SetZoomPercent(int percent) {
  const int level = qmq::ZoomLevelNear(percent);
  if (level == zoomPercent_) return;
  zoomPercent_ = level;
  ApplyZoom();
  emit zoomChanged(zoomPercent_);
}

void CMyHtmlView::StepZoom(int steps) { SetZoomPercent(qmq::StepZoom(zoomPercent_, steps)); }

void CMyHtmlView::ResetZoom() { SetZoomPercent(qmq::kDefaultZoomPercent); }

void CMyHtmlView::ApplyZoom() {
  const qreal factor = zoomPercent_ / 100.0;
  if (!qFuzzyCompare(zoomFactor(), factor)) setZoomFactor(factor);
}

void CMyHtmlView::ShowSearchMarks() {
  // The script runs in a world of its own: the page's scripts neither see nor disturb it.
  const QString script = QString::fromUtf8(qmq::SearchMarkScript(manual_.SearchMarkText()));
  const QPointer<CMyHtmlView> self = this;
  page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [self](const QVariant& count) {
    if (self) emit self->searchMarksShown(count.toInt());
  });
}

void CMyHtmlView::ShowPicture(const std::string& path) {
  if (!qmq::PageOpensPictures(manual_.CurrentPageReference())) return;
  // The page names the picture as the manual was made; the file may differ in case or in
  // the encoding of its name.
  emit pictureRequested(manual_.Files().ResolvePath(path));
}

void CMyHtmlView::ShowPageMenu(const QPoint& globalPos) {
  if (pageMenu_) return;
  static const CCommandMenu::Item kItems[] = {
      {kCommandCopy, " 复制(&C)", ":/menu/copy.png"},
      {kCommandFind, " 查找(&F)", ":/menu/find.png"},
      {0, nullptr, nullptr},
      {kCommandBack, " 回退(&H)", ":/menu/back.png"},
      {kCommandForward, " 前进(&Q)", ":/menu/forward.png"},
      {0, nullptr, nullptr},
      {kCommandPrint, " 打印(&P)...", ":/menu/print.png"},
      {kCommandSavePdf, " 另存为PDF(&S)...", ":/menu/pdf.png"},
  };
  auto* menu = new CCommandMenu(QStringLiteral("rightMenu"), kItems, this);
  connect(menu, &CCommandMenu::commandChosen, this, [this](int command) {
    switch (command) {
      case kCommandCopy:
        SimulateCopy();
        break;
      case kCommandFind:
        SimulateFind();
        break;
      case kCommandBack:
        GoHistory(qmq::PageHistory::kBack);
        break;
      case kCommandForward:
        GoHistory(qmq::PageHistory::kForward);
        break;
      case kCommandPrint:
        PrintPage();
        break;
      case kCommandSavePdf:
        SavePageAsPdf();
        break;
      default:
        break;
    }
  });
  pageMenu_ = menu;
  menu->popup(globalPos);
}

void CMyHtmlView::childEvent(QChildEvent* event) {
  // The browser's focus proxy, which gets the page's mouse and keys, is a child created once
  // the first page loads; every child widget is watched, only the proxy's input is handled.
  if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(input_);
  QWebEngineView::childEvent(event);
}

void CMyHtmlView::contextMenuEvent(QContextMenuEvent* event) {
  // Whatever makes the browser ask for its context menu (the menu key) gets the view's own.
  event->accept();
  ShowPageMenu(event->globalPos());
}
