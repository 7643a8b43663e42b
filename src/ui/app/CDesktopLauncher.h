#pragma once
// Opens the help file beside the manual folder and web or "mailto:" addresses with the
// desktop's handler. On Windows a help window that is open already is shown instead of a
// second one, and a web address the handler cannot open goes to the browser registered for
// web pages. Failures are silent.
#include <QUrl>
#include <functional>
#include <string>

class CDesktopLauncher {
 public:
  // What opens files and addresses; returns false on failure. Tests replace it so that no
  // browser or help viewer is started.
  using UrlLauncher = std::function<bool(const QUrl&)>;

  CDesktopLauncher();
  // A null launcher: the desktop's handler again.
  void SetUrlLauncher(UrlLauncher launcher);
  // manualFolder: native path bytes.
  void OpenHelpFile(const std::string& manualFolder) const;
  // address: GB 2312 bytes.
  void OpenAddress(const std::string& address) const;

 private:
  UrlLauncher launcher_;
};
