/*
 * Starts the built reader as a process of its own and checks what it leaves: a screenshot at the
 * saved window size, the settings file rewritten at close, and exit code 2 with usage text for an
 * argument it does not take.
 */
#include <QImage>
#include <QProcess>
#include <QtTest>

#include "support/TestPaths.h"

using qmqtest::Gb;

// Runs the reader as a separate process, the way a user starts it.
class CManualAppTest : public QObject {
  Q_OBJECT

 private:
  // Gives -1 when the reader is still running after two minutes (it is then killed) or ends
  // abnormally, otherwise its exit code; error output is read only when asked for.
  static int RunReader(const QStringList& args, QString* errors = nullptr) {
    QProcess reader;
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
    // The settings' empty second line comes back holding the path of manual.dat in the manual
    // folder.
    const std::string expected =
        Gb("样例手册\n") + manual / "manual.dat" + "\n \n0,140,150,500,400,220,1\n";
    QCOMPARE(cfg, expected);
  }

  void refusesOtherArguments() {
    QString errors;
    QCOMPARE(RunReader({QStringLiteral("manual.dat")}, &errors), 2);
    QVERIFY(errors.contains(QStringLiteral("--manual DIR")));
  }
};

QTEST_MAIN(CManualAppTest)
#include "CManualAppTest.moc"
