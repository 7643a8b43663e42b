/*
 * Tests that CWindowSnapshot saves a window's image to a file, emits taken with whether the save
 * worked, and then closes the window. With a web view it waits for the first loaded page before
 * capturing. Without one it captures once the window is idle. A file path it cannot write is
 * reported as false, and Saved() then returns false.
 */
#include <QDialog>
#include <QImage>
#include <QWebEngineView>
#include <QtTest>

#include "app/CWindowSnapshot.h"
#include "support/TestPaths.h"

namespace {
// Qt WebEngine needs this attribute set before the application object exists, so it runs during
// static initialization, ahead of the main that QTEST_MAIN generates.
const bool kShareContexts = [] {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  return true;
}();
}  // namespace

class CWindowSnapshotTest : public QObject {
  Q_OBJECT
 private slots:
  void waitsForTheFirstPageThenClosesTheWindow() {
    qmqtest::TempDir dir;
    const QString file = QString::fromStdString(dir / "window.png");
    QDialog window;
    window.resize(300, 200);
    auto* view = new QWebEngineView(&window);
    view->setGeometry(0, 0, 300, 200);
    CWindowSnapshot snapshot(&window, view, file, 60000);
    QSignalSpy taken(&snapshot, &CWindowSnapshot::taken);
    QSignalSpy closed(&window, &QDialog::finished);
    snapshot.Start();
    window.show();
    view->setHtml(QStringLiteral("<html><body style='background:#00ff00'></body></html>"));
    QVERIFY(taken.wait(60000));
    QCOMPARE(taken.front().front().toBool(), true);
    // The close can arrive after taken, so the count is polled rather than checked once.
    QTRY_COMPARE(closed.count(), 1);
    const QImage picture(file);
    QCOMPARE(picture.size(), QSize(300, 200));
    // A green centre pixel shows the page was drawn before capture, not a blank view.
    QCOMPARE(picture.pixelColor(150, 100), QColor(0, 255, 0));
  }

  void withoutAPageTheWindowIsTakenWhenIdle() {
    qmqtest::TempDir dir;
    const QString file = QString::fromStdString(dir / "plain.png");
    QDialog window;
    window.resize(120, 80);
    CWindowSnapshot snapshot(&window, nullptr, file, 60000);
    QSignalSpy taken(&snapshot, &CWindowSnapshot::taken);
    snapshot.Start();
    window.show();
    QVERIFY(taken.wait(60000));
    QVERIFY(!window.isVisible());
    QCOMPARE(QImage(file).size(), QSize(120, 80));
  }

  void unwritableFileIsReported() {
    QDialog window;
    window.resize(50, 50);
    // The parent directory does not exist, so writing the image fails.
    CWindowSnapshot snapshot(&window, nullptr, QStringLiteral("/nonexistent-dir/x.png"), 60000);
    QSignalSpy taken(&snapshot, &CWindowSnapshot::taken);
    snapshot.Start();
    window.show();
    QVERIFY(taken.wait(60000));
    QCOMPARE(taken.front().front().toBool(), false);
    QVERIFY(!snapshot.Saved());
  }
};

QTEST_MAIN(CWindowSnapshotTest)
#include "CWindowSnapshotTest.moc"
