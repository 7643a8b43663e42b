#include "view/CLocalOnlyRequestInterceptor.h"

#include <QWebEngineUrlRequestInfo>

CLocalOnlyRequestInterceptor::CLocalOnlyRequestInterceptor(const QString& manualFolder,
                                                           QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent),
      manualHost_(manualFolder.isEmpty() ? QString() : QUrl::fromLocalFile(manualFolder).host()) {}

bool CLocalOnlyRequestInterceptor::IsLocalScheme(const QString& scheme) {
  const QString s = scheme.toLower();
  return s == QLatin1String("file") || s == QLatin1String("qrc") || s == QLatin1String("data") ||
         s == QLatin1String("blob");
}

bool CLocalOnlyRequestInterceptor::IsLocalRequest(const QUrl& url, const QString& manualHost) {
  if (!IsLocalScheme(url.scheme())) return false;
  if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) return true;
  // "file://server/share/..." is read over the network (a shared folder).
  const QString host = url.host();
  return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
         (!manualHost.isEmpty() && host.compare(manualHost, Qt::CaseInsensitive) == 0);
}

void CLocalOnlyRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (!IsLocalRequest(info.requestUrl(), manualHost_)) info.block(true);
}
