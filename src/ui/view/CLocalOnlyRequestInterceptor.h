#pragma once
// Keeps the page view's browser to the open manual: every request a page makes (its pictures
// and style sheets, its frames, its scripts' requests, a navigation) is let through only when
// the manual's load rule (PageLoadRule) allows its address: the program's own resources,
// inline content, and files inside the manual's folder or the program's temporary folder.
// Everything else is blocked before it is read or leaves the machine.
//
// A page's pictures, style sheets and links name the manual's files as the manual was made on
// Windows: a local file that is not there under the requested name is looked up as the manual's
// files are (any letter case, UTF-8 or GB names), and the request is redirected to it.
#include <QWebEngineUrlRequestInterceptor>
#include <memory>
#include <optional>
#include <string>

#include "view/PageLoadRule.h"

namespace qmq {
class FileLookup;
}

class CLocalOnlyRequestInterceptor : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
 public:
  // manualFolder: the folder the pages come from, native path bytes (may be empty); files: the
  // manual's files (may be null: requests are then never redirected).
  CLocalOnlyRequestInterceptor(const std::string& manualFolder,
                               std::shared_ptr<const qmq::FileLookup> files,
                               QObject* parent = nullptr);

  // Files inside folder (native path bytes) may be loaded too.
  void AllowFolder(const std::string& folder) { rule_.AllowFolder(folder); }
  // The address a local file request is redirected to: the file the manual's lookup finds
  // for a path that does not exist as it is; nothing when it exists or none is found.
  static std::optional<QUrl> RedirectFor(const QUrl& url, const qmq::FileLookup& files);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  qmq::PageLoadRule rule_;
  // Used on the browser's own thread: the lookup is safe for that.
  std::shared_ptr<const qmq::FileLookup> files_;
};
