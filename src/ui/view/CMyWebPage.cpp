#include "view/CMyWebPage.h"

#include <QWebEngineSettings>

#include "view/CLocalOnlyRequestInterceptor.h"
#include "view/CPageLockdown.h"

CMyWebPage::CMyWebPage(const std::string& manualFolder,
                       std::shared_ptr<const qmq::FileLookup> files, QObject* parent)
    : QWebEnginePage(parent),
      interceptor_(new CLocalOnlyRequestInterceptor(manualFolder, std::move(files), this)) {
  CPageLockdown::Apply(this);
  // A page that cannot be loaded is the view's to report (the default page and a status
  // text); the engine's own English error page never shows.
  settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  setUrlRequestInterceptor(interceptor_);
}

void CMyWebPage::AllowFolder(const std::string& folder) { interceptor_->AllowFolder(folder); }

bool CMyWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  return hook_ ? hook_(url, type, isMainFrame) : false;
}

bool CMyWebPage::IsAllowedAction(WebAction action) {
  switch (action) {
    case Stop:
    case Cut:
    case Copy:
    case Paste:
    case Undo:
    case Redo:
    case SelectAll:
    case PasteAndMatchStyle:
    case Unselect:
      return true;
    default:
      return false;
  }
}

void CMyWebPage::triggerAction(WebAction action, bool checked) {
  if (IsAllowedAction(action)) QWebEnginePage::triggerAction(action, checked);
}

QWebEnginePage* CMyWebPage::createWindow(WebWindowType) { return nullptr; }
