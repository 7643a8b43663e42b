#pragma once
// Keeps the page view's browser off the network: every request whose scheme is not a local
// one (file, qrc, data, blob) is blocked before it leaves, and so is a file address that
// names another machine (a network share), unless the manual itself lies on that machine.
//
// A page's pictures, style sheets and links name the manual's files as the manual was made on
// Windows: a local file that is not there under the requested name is looked up as the manual's
// files are (any letter case, UTF-8 or GB names), and the request is redirected to it.
#include <QWebEngineUrlRequestInterceptor>
#include <memory>
#include <optional>
#include <string>

namespace qmq {
class FileLookup;
}

class CLocalOnlyRequestInterceptor : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
 public:
  // manualFolder: the folder the pages come from (may be empty); files: the manual's files
  // (may be null: requests are then never redirected).
  CLocalOnlyRequestInterceptor(const QString& manualFolder,
                               std::shared_ptr<const qmq::FileLookup> files,
                               QObject* parent = nullptr);

  static bool IsLocalScheme(const QString& scheme);
  // True when url may be requested by a page of the manual whose folder's file address has
  // the host manualHost (empty for a folder on this machine).
  static bool IsLocalRequest(const QUrl& url, const QString& manualHost);
  // The address a local file request is redirected to: the file the manual's lookup finds
  // for a path that does not exist as it is; nothing when it exists or none is found.
  static std::optional<QUrl> RedirectFor(const QUrl& url, const qmq::FileLookup& files);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  QString manualHost_;
  // Used on the browser's own thread: the lookup is safe for that.
  std::shared_ptr<const qmq::FileLookup> files_;
};
