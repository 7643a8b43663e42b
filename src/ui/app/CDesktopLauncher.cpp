#include "app/CDesktopLauncher.h"

#include <QDesktopServices>
#include <optional>

#include "app/Commands.h"
#include "common/CGbString.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include <QProcess>
#include <QSettings>

#include "app/ToolbarButtons.h"
#endif

namespace {

#ifdef Q_OS_WIN
// Shows the help window maximised if one is open already (its title, in any letter case);
// true when one was found.
bool MaximiseOpenHelpWindow() {
  struct Search {
    QString title;
    HWND found = nullptr;
  } search{QString::fromUtf8(qmq::kHelpWindowTitleUtf8), nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t text[51] = {};
        const int length = ::GetWindowTextW(window, text, 51);
        if (length > 0 &&
            QString::fromWCharArray(text, length).compare(s->title, Qt::CaseInsensitive) == 0) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.found) return false;
  ::ShowWindow(search.found, SW_SHOWMAXIMIZED);
  return true;
}

// Where the desktop's handler fails for a web address: the maker's site with the system's
// own browser, else the program registered for web pages. Every failure is silent.
bool OpenWithRegisteredBrowser(const QUrl& url) {
  const QString address = url.toString(QUrl::FullyEncoded);
  if (qmq::IsMakerWebAddress(CGbString::ToGb(address))) {
    const std::wstring parameter = address.toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(::ShellExecuteW(
        nullptr, L"open", L"IEXPLORE.EXE", parameter.c_str(), nullptr, SW_SHOWNORMAL));
    if (result > 32) return true;
  }
  const QSettings pages(QStringLiteral("HKEY_CLASSES_ROOT\\.htm"), QSettings::NativeFormat);
  const QString pageClass = pages.value(QStringLiteral("Default")).toString();
  if (pageClass.isEmpty()) return false;
  const QSettings command(
      QStringLiteral("HKEY_CLASSES_ROOT\\%1\\shell\\open\\command").arg(pageClass),
      QSettings::NativeFormat);
  const QString commandLine = command.value(QStringLiteral("Default")).toString();
  if (commandLine.isEmpty()) return false;
  const QString line =
      CGbString(qmq::BrowserCommandLine(CGbString::ToGb(commandLine), CGbString::ToGb(address)));
  QStringList arguments = QProcess::splitCommand(line);
  if (arguments.isEmpty()) return false;
  const QString program = arguments.takeFirst();
  return QProcess::startDetached(program, arguments);
}
#endif

// The desktop's handler for files and addresses.
bool OpenWithDesktop(const QUrl& url) {
  if (QDesktopServices::openUrl(url)) return true;
#ifdef Q_OS_WIN
  if (!url.isLocalFile()) return OpenWithRegisteredBrowser(url);
#endif
  return false;
}

}  // namespace

CDesktopLauncher::CDesktopLauncher() : launcher_(OpenWithDesktop) {}

void CDesktopLauncher::SetUrlLauncher(UrlLauncher launcher) {
  launcher_ = launcher ? std::move(launcher) : UrlLauncher(OpenWithDesktop);
}

void CDesktopLauncher::OpenHelpFile(const std::string& manualFolder) const {
#ifdef Q_OS_WIN
  if (MaximiseOpenHelpWindow()) return;
#endif
  // Elsewhere no program can find another program's window by its title: the handler
  // decides whether a second viewer opens.
  const std::optional<std::string> path = qmq::HelpFilePath(manualFolder);
  if (!path) return;
  launcher_(QUrl::fromLocalFile(CGbString::FromPath(*path)));
}

void CDesktopLauncher::OpenAddress(const std::string& address) const {
  const QUrl url(CGbString(address), QUrl::StrictMode);
  if (!url.isValid()) return;
  launcher_(url);
}
