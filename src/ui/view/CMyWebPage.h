#pragma once
// The page view's browser page: locked down to the manual's files and off the network
// (CLocalOnlyRequestInterceptor, CPageLockdown), every navigation announced to the view first,
// no new windows.
#include <QWebEnginePage>
#include <functional>
#include <memory>
#include <string>

namespace qmq {
class FileLookup;
}
class CLocalOnlyRequestInterceptor;

class CMyWebPage : public QWebEnginePage {
  Q_OBJECT
 public:
  // Asked before every navigation (main frame or not); false cancels it.
  using NavigationHook =
      std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;

  // manualFolder: the folder the pages come from (native path bytes); files inside it may be
  // read. files: the manual's files, which a page's references are looked up in (may be null).
  CMyWebPage(const std::string& manualFolder, std::shared_ptr<const qmq::FileLookup> files,
             QObject* parent = nullptr);
  // Files inside folder (native path bytes) may be read too.
  void AllowFolder(const std::string& folder);

  void SetNavigationHook(NavigationHook hook) { hook_ = std::move(hook); }

  // Only editing and stopping run; the engine's actions that navigate (back, forward,
  // reload, open a link), save, download, print or show the page's source are refused, from
  // whichever menu or key they come.
  void triggerAction(WebAction action, bool checked = false) override;
  static bool IsAllowedAction(WebAction action);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  // Pages never open windows of their own.
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  CLocalOnlyRequestInterceptor* interceptor_;
  NavigationHook hook_;
};
