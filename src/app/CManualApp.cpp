#include "app/CManualApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QWebEngineView>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CMessageBox.h"
#include "app/CMyMainDlg.h"
#include "app/CWindowSnapshot.h"
#include "app/CommandLine.h"
#include "app/ProgramLinks.h"
#include "data/GbText.h"
#include "data/ManualLocation.h"
#include "data/Settings.h"

namespace {
// The longest wait for the first page before --screenshot takes its picture anyway.
constexpr int kScreenshotCeilingMs = 20000;

// A path as the bytes the file functions take (the platform's 8-bit file-name encoding),
// with the platform's separators.
std::string FileNameBytes(const QString& path) {
  return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}
}  // namespace

CManualApp::CManualApp(int& argc, char** argv)
    : QApplication(argc, argv), argc_(argc), argv_(argv) {
  setWindowIcon(QIcon(QStringLiteral(":/app/qmqmanual.png")));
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
  if (commandLine.manualFolder) {
    const QString given = QFile::decodeName(QByteArray::fromStdString(*commandLine.manualFolder));
    manualFolder = FileNameBytes(QDir::cleanPath(QFileInfo(given).absoluteFilePath()));
  } else {
    const std::optional<std::string> located =
        qmq::LocateManualFolder(FileNameBytes(applicationFilePath()), qmq::kPathSeparator);
    if (!located) {
      // No window exists yet; the box carries the program's name as its caption.
      CMessageBox::Show(qmq::Utf8ToGb("电子手册路径错误!"), "qmqManual");
      return 1;
    }
    manualFolder = *located;
  }

  qmq::ProgramLinks& links = qmq::Links();
  links.startup = qmq::ReadSettings(manualFolder);
  links.startup.manualFolder = manualFolder;

  bool screenshotFailed = false;
  {
    CMyMainDlg mainDialog;
    std::unique_ptr<CWindowSnapshot> snapshot;
    if (commandLine.screenshotFile) {
      auto* view = dynamic_cast<QWebEngineView*>(links.pageView);
      snapshot = std::make_unique<CWindowSnapshot>(
          &mainDialog, view,
          QFile::decodeName(QByteArray::fromStdString(*commandLine.screenshotFile)),
          kScreenshotCeilingMs);
      snapshot->Start();
    }
    mainDialog.exec();
    screenshotFailed = snapshot && !snapshot->Saved();
  }

  // Whatever start-up value its consumer has not taken is released here.
  links.startup.cataloguePath.reset();
  links.startup.windowTitle.reset();
  links.startup.lastSelectionPath.reset();
  return screenshotFailed ? 1 : 0;
}

int RunManualApp(int argc, char** argv) {
  // The page view's web engine shares OpenGL contexts with the widgets.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  CManualApp app(argc, argv);
  return app.Run();
}
