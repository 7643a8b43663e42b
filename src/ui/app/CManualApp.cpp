#include "app/CManualApp.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CMyFrameWnd.h"
#include "app/CMyMainDlg.h"
#include "app/CMySplitterWnd.h"
#include "app/CUserSettings.h"
#include "app/CWindowSnapshot.h"
#include "app/CommandLine.h"
#include "app/ManualChoice.h"
#include "common/CGbString.h"
#include "common/CResourceIcon.h"
#include "common/CMessageBox.h"
#include "data/GbPath.h"
#include "data/ManualLayout.h"
#include "data/ManualLocation.h"
#include "data/SystemTexts.h"
#include "model/OpenManual.h"
#include "view/CMyHtmlView.h"
#include "view/CPageLockdown.h"

namespace {
// The longest wait for the first page before --screenshot takes its picture anyway.
constexpr int kScreenshotCeilingMs = 20000;
}  // namespace

CManualApp::CManualApp(int& argc, char** argv)
    : QApplication(argc, argv), argc_(argc), argv_(argv) {
  setWindowIcon(CResourceIcon(QStringLiteral(":/app/qmqmanual.png")));
  InstallQtTranslations(*this);
}

bool CManualApp::InstallQtTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

CManualApp::~CManualApp() = default;

int CManualApp::Run() {
  // QApplication has taken its own options out of argv already.
  const std::vector<std::string> args(argv_ + 1, argv_ + argc_);
  const qmq::CommandLine commandLine = qmq::ParseCommandLine(args);
  if (!commandLine.error.empty()) {
    std::fprintf(stderr, "qmqManual: %s\n%s", commandLine.error.c_str(), qmq::CommandLineUsage());
    return 2;
  }

  std::string manualFolder;
  std::optional<std::string> namedCatalogue;
  std::string openedPath;  // the folder or catalogue file, as the recent manuals list it
  if (commandLine.manualFolder) {
    const QString given = CGbString::FromPath(*commandLine.manualFolder);
    manualFolder = CGbString::ToNativePath(QDir::cleanPath(QFileInfo(given).absoluteFilePath()));
  } else if (commandLine.manualPath) {
    // A manual folder or its catalogue, as file managers and the desktop entry pass it.
    const QFileInfo given(CGbString::FromPath(*commandLine.manualPath));
    const qmq::NamedManual named = qmq::ResolveNamedManual(
        CGbString::ToNativePath(QDir::cleanPath(given.absoluteFilePath())), given.isDir());
    if (!named.understood) {
      std::fprintf(stderr, "qmqManual: not a manual folder or catalogue: %s\n",
                   commandLine.manualPath->c_str());
      CMessageBox::Show(std::string(qmq::kManualPathWrong), "qmqManual");
      return 1;
    }
    manualFolder = named.folder;
    namedCatalogue = named.catalogueBaseName;
    openedPath = CGbString::ToNativePath(QDir::cleanPath(given.absoluteFilePath()));
  } else {
    const std::optional<std::string> located = qmq::LocateManualFolder(
        CGbString::ToNativePath(applicationFilePath()), qmq::kPathSeparator);
    if (!located) {
      // No window exists yet; the box carries the program's name as its caption.
      CMessageBox::Show(std::string(qmq::kManualPathWrong), "qmqManual");
      return 1;
    }
    manualFolder = *located;
  }

  // Read once at start, before any window exists: the settings and the catalogue they name.
  // The reader's files go to the user's own folder when the manual folder cannot take them.
  const qmq::ReadManual read =
      qmq::ReadNamedManual({manualFolder, namedCatalogue, true}, qmq::UserConfigFolder());
  if (read.outcome == qmq::CatalogueReadOutcome::OpenFailed) {
    CMessageBox::Show(std::string(qmq::kCatalogueLoadFailed));
  }
  const std::unique_ptr<qmq::OpenManual>& manual = read.manual;
  CUserSettings::RememberOpenedManual(openedPath.empty() ? manualFolder : openedPath, *manual);

  bool screenshotFailed = false;
  {
    CMyMainDlg mainDialog(*manual);
    std::unique_ptr<CWindowSnapshot> snapshot;
    if (commandLine.screenshotFile) {
      snapshot = std::make_unique<CWindowSnapshot>(
          &mainDialog, mainDialog.Frame()->Splitter()->PageView(),
          CGbString::FromPath(*commandLine.screenshotFile), kScreenshotCeilingMs);
      snapshot->Start();
    }
    mainDialog.exec();
    mainDialog.ShutDown();
    screenshotFailed = snapshot && !snapshot->Saved();
    // Written once at close, after the windows inside have gone: the files of the manual open
    // last (the one opened before it were written when it replaced them).
    mainDialog.Manual().WriteFilesAtClose();
  }
  return screenshotFailed ? 1 : 0;
}

int RunManualApp(int argc, char** argv) {
  // The page view's web engine shares OpenGL contexts with the widgets.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The engine reads the switches that keep manual pages off the network when it starts.
  CPageLockdown::PrepareEngine();
  CManualApp app(argc, argv);
  return app.Run();
}
