#include "view/CLocalOnlyRequestInterceptor.h"

#include <QWebEngineUrlRequestInfo>

#include "data/FileLookup.h"
#include "data/GbPath.h"

CLocalOnlyRequestInterceptor::CLocalOnlyRequestInterceptor(
    const QString& manualFolder, std::shared_ptr<const qmq::FileLookup> files, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent),
      manualHost_(manualFolder.isEmpty() ? QString() : QUrl::fromLocalFile(manualFolder).host()),
      files_(std::move(files)) {}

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

std::optional<QUrl> CLocalOnlyRequestInterceptor::RedirectFor(const QUrl& url,
                                                              const qmq::FileLookup& files) {
  // The path's own bytes: a name in GB bytes is no UTF-8 text.
  const std::optional<std::string> path =
      qmq::PathOfFileUrl(url.toEncoded(QUrl::FullyEncoded).toStdString());
  if (!path) return std::nullopt;
  // A file there under its own name is found as it is.
  const std::optional<std::string> found = files.FindPath(*path);
  if (!found || *found == *path) return std::nullopt;
  return QUrl::fromEncoded(QByteArray::fromStdString(qmq::FileUrl(*found)), QUrl::StrictMode);
}

void CLocalOnlyRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (!IsLocalRequest(url, manualHost_)) {
    info.block(true);
    return;
  }
  if (files_ && url.isLocalFile()) {
    if (const std::optional<QUrl> target = RedirectFor(url, *files_)) info.redirect(*target);
  }
}
