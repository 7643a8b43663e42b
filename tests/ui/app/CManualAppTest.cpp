#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <filesystem>

#include "app/CManualApp.h"
#include "data/ManualLayout.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestPaths.h"

using qmqtest::Gb;

// Runs the reader as a separate process, the way a user starts it.
class CManualAppTest : public QObject {
  Q_OBJECT

 private:
  // The user's configuration for runs that name none: the reader lists every manual it opens
  // there, and never in the real one.
  qmqtest::TempDir config_;

  int RunReader(const QStringList& args, QString* errors = nullptr,
                const QString& configHome = QString()) {
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"),
        configHome.isEmpty() ? QString::fromStdString(config_.Path().string()) : configHome);
    reader.setProcessEnvironment(environment);
    reader.start(QStringLiteral(QMQMANUAL_PATH), args);
    if (!reader.waitForFinished(120000)) {
      reader.kill();
      reader.waitForFinished();
      return -1;
    }
    if (errors) *errors = QString::fromLocal8Bit(reader.readAllStandardError());
    return reader.exitStatus() == QProcess::NormalExit ? reader.exitCode() : -1;
  }

 private slots:
  void opensAtTheSavedPlacementAndWritesTheSettingsAtClose() {
    qmqtest::TempDir manual;
    qmqtest::WriteFileBytes(manual.Path() / "qmqManual.cfg",
                            Gb("样例手册\n\n \n0,140,150,500,400,220,1\n"));
    const QString shot = QString::fromStdString(manual / "shot.png");
    QCOMPARE(RunReader({QStringLiteral("--manual"), QString::fromStdString(manual.Path().string()),
                        QStringLiteral("--screenshot"), shot}),
             0);
    const QImage picture(shot);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), QSize(500, 400));
    const std::string cfg = qmqtest::ReadFileBytes(manual.Path() / "qmqManual.cfg");
    const std::string expected =
        Gb("样例手册\n") + manual / "manual.dat" + "\n \n0,140,150,500,400,220,1\n";
    QCOMPARE(cfg, expected);
  }

  void qtsOwnDialogsSpeakChinese() {
    QVERIFY(CManualApp::InstallQtTranslations(*QCoreApplication::instance()));
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(QFileDialog(nullptr).labelText(QFileDialog::Accept), QStringLiteral("打开(&O)"));
  }

  void refusesOtherArguments() {
    QString errors;
    QCOMPARE(RunReader({QStringLiteral("--help")}, &errors), 2);
    QVERIFY(errors.contains(QStringLiteral("--manual DIR")));
    QCOMPARE(RunReader({QStringLiteral("/a/base"), QStringLiteral("/b/base")}, &errors), 2);
  }

  // The sample manual copied onto "read-only media", opened by its catalogue and then by its
  // folder as a file manager would: the window, the pane width and the last node outlive the
  // runs in the user's configuration folder; the manual's own settings file stays as shipped.
  void aReadOnlyManualRemembersItsStateAcrossRuns() {
    namespace fs = std::filesystem;
    qmqtest::TempDir dir;
    const fs::path base = dir.Path() / "disc" / "base";
    fs::create_directories(base.parent_path());
    fs::copy(qmqtest::SampleManualDir(), base, fs::copy_options::recursive);
    const std::string shipped = Gb("光盘手册\n\n \n0,140,150,500,400,220,1\n");
    qmqtest::WriteFileBytes(base / "qmqManual.cfg", shipped);
    fs::last_write_time(base / "qmqManual.cfg",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    qmqtest::ReadOnlyFolder readOnly(base);
    if (!readOnly.Active()) QSKIP("no way to make a folder read-only here");
    const QString config = QString::fromStdString((dir.Path() / "config").string());
    const fs::path userCfg =
        fs::path(qmq::UserFilesFolder(config.toStdString(), base.string())) / "qmqManual.cfg";

    const QString shot = QString::fromStdString(dir / "shot.png");
    QCOMPARE(RunReader({QString::fromStdString((base / "manual.dat").string()),
                        QStringLiteral("--screenshot"), shot},
                       nullptr, config),
             0);
    QCOMPARE(qmqtest::ReadFileBytes(base / "qmqManual.cfg"), shipped);
    QVERIFY(fs::exists(userCfg));
    // The manual opened heads the recent manuals in the user's configuration.
    const QSettings recent(config + QStringLiteral("/qmqManual/qmqManual.conf"),
                           QSettings::IniFormat);
    QCOMPARE(recent.value(QStringLiteral("recentManuals/1/path")).toString(),
             QString::fromStdString((base / "manual.dat").string()));
    std::string saved = qmqtest::ReadFileBytes(userCfg);
    QVERIFY(saved.starts_with(Gb("光盘手册\n")));
    QVERIFY(saved.ends_with("\n0,140,150,500,400,220,1\n"));
    QVERIFY(saved.find("\n \n") == std::string::npos);  // the node shown last is kept

    // The user moves and widens the window: the next run opens where it was left.
    saved.replace(saved.rfind("0,140,150,500,400,220,1"), 23, "0,120,130,560,420,240,1");
    qmqtest::WriteFileBytes(userCfg, saved);
    QCOMPARE(
        RunReader({QString::fromStdString(base.string()), QStringLiteral("--screenshot"), shot},
                  nullptr, config),
        0);
    QCOMPARE(QImage(shot).size(), QSize(560, 420));
    QVERIFY(qmqtest::ReadFileBytes(userCfg).ends_with("\n0,120,130,560,420,240,1\n"));
    QCOMPARE(qmqtest::ReadFileBytes(base / "qmqManual.cfg"), shipped);
  }
};

QTEST_MAIN(CManualAppTest)
#include "CManualAppTest.moc"
