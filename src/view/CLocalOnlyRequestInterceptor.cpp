/*
 * Blocks every request whose URL scheme, compared without regard to letter case, is not file, qrc,
 * data or blob.
 */
#include "view/CLocalOnlyRequestInterceptor.h"

#include <QWebEngineUrlRequestInfo>

CLocalOnlyRequestInterceptor::CLocalOnlyRequestInterceptor(QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent) {}

bool CLocalOnlyRequestInterceptor::IsLocalScheme(const QString& scheme) {
  // Lower-cased first, so "QRC" or "File" also count as local.
  const QString s = scheme.toLower();
  return s == QLatin1String("file") || s == QLatin1String("qrc") || s == QLatin1String("data") ||
         s == QLatin1String("blob");
}

void CLocalOnlyRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (!IsLocalScheme(info.requestUrl().scheme())) info.block(true);
}
