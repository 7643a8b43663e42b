#include "view/CMyWebPage.h"

#include <QWebEngineSettings>

#include "view/CLocalOnlyRequestInterceptor.h"

CMyWebPage::CMyWebPage(const std::string& manualFolder,
                       std::shared_ptr<const qmq::FileLookup> files, QObject* parent)
    : QWebEnginePage(parent),
      interceptor_(new CLocalOnlyRequestInterceptor(manualFolder, std::move(files), this)) {
  // Pages are local files of the manual: they may read their own pictures and style sheets
  // but nothing remote, and they may not open windows, paste, or navigate on a drop.
  QWebEngineSettings* s = settings();
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
  s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
  s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
  s->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
  s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
  s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
  s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
  // A page that cannot be loaded is the view's to report (the default page and a status
  // text); the engine's own English error page never shows.
  s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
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
