#include "view/CMyHtmlView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <cstdio>

#include "common/CGbString.h"
#include "data/GbText.h"
#include "data/ManualLayout.h"
#include "data/PageContainer.h"
#include "reader/OpenManual.h"
#include "reader/ReadingProblems.h"
#include "view/CMyWebPage.h"
#include "view/PageFile.h"

const char* const CMyHtmlView::kBuiltInPageUrl = "qrc:/html/IDR_HTML_QMQ.htm";

namespace {

bool RemoveFile(const std::string& path) { return !path.empty() && std::remove(path.c_str()) == 0; }

}  // namespace

CMyHtmlView::CMyHtmlView(qmq::OpenManual& manual, QWidget* parent)
    : QWebEngineView(parent),
      manual_(manual),
      page_(new CMyWebPage(CGbString::FromPath(manual.ManualFolder()), this)) {
  page_->SetNavigationHook([this](const QUrl& url, QWebEnginePage::NavigationType, bool) {
    return BeforeNavigate(url);
  });
  setPage(page_);
  connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    // A cancelled navigation also finishes, unsuccessfully, with the old address.
    if (ok) NavigationComplete(page_->url());
  });
  connect(page_->profile(), &QWebEngineProfile::downloadRequested, this,
          &CMyHtmlView::DownloadBegin);
  deleteTimer_.setSingleShot(true);
  deleteTimer_.setInterval(kDeleteIntervalMs);
  connect(&deleteTimer_, &QTimer::timeout, this, &CMyHtmlView::DeleteLoadedFile);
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
    AddHistory(reference);
    manual_.SetCurrentPageReference(reference);
    return;
  }
  ShowDefaultPage();
  // The default page alone would say nothing: the status line names the page and the reason.
  emit statusTextChanged(qmq::PageProblemText(reference, address ? &*address : nullptr));
}

void CMyHtmlView::ShowDefaultPage() {
  const std::string path = qmq::DefaultPageFilePath(manual_.ManualFolder());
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
  const auto page = qmq::ExtractPage(containerPath, entryName, &usedBase);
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
  load(QUrl::fromLocalFile(CGbString::FromPath(path)));
}

std::string CMyHtmlView::FallbackFolder() {
  if (!fallbackDir_) {
    fallbackDir_ =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qmqManual-XXXXXX"));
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

void CMyHtmlView::ClearPictureLink() {
  pictureLinkAddress_.clear();
  pictureLinkPending_ = 0;
}

std::string CMyHtmlView::AddressOf(const QUrl& url) {
  const QString text =
      url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
  return CGbString::ToGb(text);
}

bool CMyHtmlView::BeforeNavigate(const QUrl& url) {
  pictureLinkAddress_.clear();
  const std::string address = AddressOf(url);
  if (ownNavigation_) {
    navigationAccepted_ = true;
    ownNavigation_ = false;
    return true;
  }
  navigationAccepted_ = false;
  if (qmq::IsPictureLinkAddress(address)) {
    pictureLinkPending_ = 1;
    pictureLinkAddress_ = address;
  } else {
    emit linkClicked(address);
  }
  emit NavigationCancelled(CGbString(address));
  return false;
}

void CMyHtmlView::NavigationComplete(const QUrl& url) {
  // With the platform's separators, as the view wrote the file: compared with the paths of
  // the temporary files below.
  const std::string address =
      url.isLocalFile() ? CGbString::ToNativePath(url.toLocalFile()) : url.toString().toStdString();
  const QString shown = CGbString(AddressOf(url));
  if (qmq::IsDefaultPageAddress(address)) {
    emit NavigationCompleted(shown);
    return;
  }
  if (requestingWindow_) requestingWindow_->setFocus();
  if (address == pendingPageFile_) pendingPageFile_.clear();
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
