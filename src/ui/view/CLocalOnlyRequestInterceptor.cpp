#include "view/CLocalOnlyRequestInterceptor.h"

#include <QWebEngineUrlRequestInfo>

#include "data/FileLookup.h"
#include "data/GbPath.h"

CLocalOnlyRequestInterceptor::CLocalOnlyRequestInterceptor(
    const std::string& manualFolder, std::shared_ptr<const qmq::FileLookup> files, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), files_(std::move(files)) {
  if (!manualFolder.empty()) rule_.AllowFolder(manualFolder);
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
  // Percent-encoded, as the rule reads addresses.
  const QByteArray encoded = url.toEncoded();
  if (!rule_.MayLoad(
          std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())))) {
    info.block(true);
    return;
  }
  // The file found for a misnamed one lies in the same folder tree, which the rule allows.
  if (files_ && url.isLocalFile()) {
    if (const std::optional<QUrl> target = RedirectFor(url, *files_)) info.redirect(*target);
  }
}
