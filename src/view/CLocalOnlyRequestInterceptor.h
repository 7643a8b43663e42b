#pragma once
// Keeps the page view's browser off the network: every request whose scheme is not a local
// one (file, qrc, data, blob) is blocked before it leaves.
#include <QWebEngineUrlRequestInterceptor>

class CLocalOnlyRequestInterceptor : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
 public:
  explicit CLocalOnlyRequestInterceptor(QObject* parent = nullptr);

  static bool IsLocalScheme(const QString& scheme);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};
