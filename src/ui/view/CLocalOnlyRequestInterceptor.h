#pragma once
// Keeps the page view's browser off the network: every request whose scheme is not a local
// one (file, qrc, data, blob) is blocked before it leaves, and so is a file address that
// names another machine (a network share), unless the manual itself lies on that machine.
#include <QWebEngineUrlRequestInterceptor>

class CLocalOnlyRequestInterceptor : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
 public:
  // manualFolder: the folder the pages come from (may be empty).
  explicit CLocalOnlyRequestInterceptor(const QString& manualFolder, QObject* parent = nullptr);

  static bool IsLocalScheme(const QString& scheme);
  // True when url may be requested by a page of the manual whose folder's file address has
  // the host manualHost (empty for a folder on this machine).
  static bool IsLocalRequest(const QUrl& url, const QString& manualHost);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  QString manualHost_;
};
