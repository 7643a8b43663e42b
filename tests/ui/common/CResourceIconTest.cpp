#include <QtTest>

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <filesystem>

#include "common/CResourceIcon.h"
#include "support/TestPaths.h"

// Runs with the display scaled by 2 (main below), as on a screen of device pixel ratio 2.
class CResourceIconTest : public QObject {
  Q_OBJECT

  static QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }
  // A picture file as a pixmap holds it (premultiplied, 8 bits a channel).
  static QImage Argb(const QString& path) { return Argb(QPixmap(path).toImage()); }

  // Whether the opaque pixels of picture appear unchanged somewhere in shot.
  static bool Contains(const QImage& shot, const QImage& picture) {
    const QImage s = Argb(shot);
    const QImage p = Argb(picture);
    for (int y = 0; y + p.height() <= s.height(); ++y) {
      for (int x = 0; x + p.width() <= s.width(); ++x) {
        bool same = true;
        for (int py = 0; same && py < p.height(); ++py) {
          for (int px = 0; same && px < p.width(); ++px) {
            const QRgb c = p.pixel(px, py);
            if (qAlpha(c) == 255 && (s.pixel(x + px, y + py) & 0xffffff) != (c & 0xffffff)) {
              same = false;
            }
          }
        }
        if (same) return true;
      }
    }
    return false;
  }

 private slots:
  void theDisplayIsScaled() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

  void everyPictureHoldsItsLargeDrawing_data() {
    QTest::addColumn<QString>("path");
    // Every icon the windows load: toolbar buttons, tree items, menu items, the picture
    // window's buttons and menu items, the program icon and the about box's banner. The
    // cursors keep the pointer's size, which is the platform's.
    for (const char* folder : {"toolbar", "tree", "menu", "picture", "app", "about"}) {
      int pictures = 0;
      QDirIterator it(QStringLiteral(":/%1").arg(QLatin1String(folder)), {QStringLiteral("*.png")});
      while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        if (name.endsWith(QLatin1String("@2x.png")) || name.startsWith(QLatin1String("cursor-"))) {
          continue;
        }
        QTest::newRow(qPrintable(path)) << path;
        ++pictures;
      }
      if (pictures == 0) QFAIL(qPrintable(QStringLiteral("no pictures in :/%1").arg(folder)));
    }
  }

  void everyPictureHoldsItsLargeDrawing() {
    QFETCH(QString, path);
    const QImage small(path);
    const QImage large(CResourceIcon::LargePath(path));
    QVERIFY(!small.isNull());
    QVERIFY2(!large.isNull(), qPrintable(CResourceIcon::LargePath(path) + " is missing"));
    const QSize size = small.size();
    QCOMPARE(large.size(), size * 2);

    const CResourceIcon icon(path);
    // Its size in a layout is the small picture's.
    QCOMPARE(icon.PictureSize(), size);
    QCOMPARE(icon.actualSize(size), size);
    // At ratio 1 the small picture, at ratio 2 the large drawing, each as it was drawn.
    const QPixmap normal = icon.pixmap(size, 1.0);
    QCOMPARE(normal.devicePixelRatio(), 1.0);
    QCOMPARE(Argb(normal.toImage()), Argb(path));
    const QPixmap sharp = icon.pixmap(size, 2.0);
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(sharp.size(), size * 2);
    QCOMPARE(Argb(sharp.toImage()), Argb(CResourceIcon::LargePath(path)));
    QCOMPARE(icon.Picture(2.0).deviceIndependentSize(), QSizeF(size));
    QCOMPARE(Argb(icon.Picture(2.0).toImage()), Argb(CResourceIcon::LargePath(path)));
  }

  void eachModeHoldsItsOwnLargeDrawing() {
    CResourceIcon icon(QStringLiteral(":/tree/page.png"));
    icon.AddPicture(QStringLiteral(":/tree/page-selected.png"), QIcon::Selected);
    const QSize size(16, 16);
    QCOMPARE(Argb(icon.pixmap(size, 2.0, QIcon::Normal).toImage()),
             Argb(QStringLiteral(":/tree/page@2x.png")));
    QCOMPARE(Argb(icon.pixmap(size, 2.0, QIcon::Selected).toImage()),
             Argb(QStringLiteral(":/tree/page-selected@2x.png")));
    QCOMPARE(icon.actualSize(size, QIcon::Selected), size);
  }

  void aPictureWithoutLargeDrawingKeepsItsSize() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plain.png"));
    QImage image(10, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
    const CResourceIcon icon(path);
    QCOMPARE(icon.actualSize(QSize(10, 8)), QSize(10, 8));
    const QPixmap pixmap = icon.pixmap(QSize(10, 8), 2.0);
    QCOMPARE(pixmap.size(), QSize(10, 8));
    QCOMPARE(pixmap.devicePixelRatio(), 1.0);
  }

  void largePathNamesTheLargeDrawing_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("large");
    QTest::newRow("picture") << ":/toolbar/back.png"
                             << ":/toolbar/back@2x.png";
    QTest::newRow("dashed name") << ":/tree/book-selected.png"
                                 << ":/tree/book-selected@2x.png";
    QTest::newRow("dot in a folder") << "/a.b/c"
                                     << "/a.b/c@2x";
  }

  void largePathNamesTheLargeDrawing() {
    QFETCH(QString, path);
    QFETCH(QString, large);
    QCOMPARE(CResourceIcon::LargePath(path), large);
  }

  // On the scaled display a toolbar button paints the large drawing pixel for pixel and takes
  // the room a button with only the small picture takes.
  void aToolbarButtonPaintsTheLargeDrawingInTheSameRoom() {
    const QString path = QStringLiteral(":/toolbar/back.png");
    QToolBar bar;
    bar.setIconSize(QSize(26, 17));
    QAction* sharp = bar.addAction(CResourceIcon(path), QStringLiteral("sharp"));
    QAction* plain = bar.addAction(QIcon(QPixmap(path)), QStringLiteral("plain"));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QWidget* sharpButton = bar.widgetForAction(sharp);
    QWidget* plainButton = bar.widgetForAction(plain);
    QCOMPARE(sharpButton->sizeHint(), plainButton->sizeHint());
    QCOMPARE(sharpButton->size(), plainButton->size());
    const QPixmap shot = sharpButton->grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QVERIFY(Contains(shot.toImage(), QImage(CResourceIcon::LargePath(path))));
    // The small picture alone is enlarged there, not painted as drawn.
    QVERIFY(!Contains(plainButton->grab().toImage(), QImage(CResourceIcon::LargePath(path))));
  }

  void aTreeRowAndTheBannerKeepTheirSizes() {
    const QString path = QStringLiteral(":/tree/book.png");
    QStandardItemModel model;
    model.appendRow(new QStandardItem(CResourceIcon(path), QStringLiteral("sharp")));
    model.appendRow(new QStandardItem(QIcon(QPixmap(path)), QStringLiteral("plain")));
    QTreeView tree;
    tree.setModel(&model);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QCOMPARE(tree.visualRect(model.index(0, 0)).height(),
             tree.visualRect(model.index(1, 0)).height());

    const CResourceIcon banner(QStringLiteral(":/about/banner.png"));
    QLabel sharpLabel;
    sharpLabel.setPixmap(banner.Picture(sharpLabel.devicePixelRatioF()));
    QLabel plainLabel;
    plainLabel.setPixmap(QPixmap(QStringLiteral(":/about/banner.png")));
    QCOMPARE(sharpLabel.sizeHint(), plainLabel.sizeHint());
    QCOMPARE(sharpLabel.pixmap().devicePixelRatio(), 2.0);
  }

  // The reader itself, on the sample manual, at scale 1 and at scale 2: the window has the same
  // layout, twice the pixels, and its toolbar shows the large drawings as drawn.
  void theReaderAtScaleTwoShowsTheLargeDrawingsInTheSameLayout() {
    namespace fs = std::filesystem;
    qmqtest::TempDir dir;
    // One screen large enough for the window at either scale.
    const QString screen = QString::fromStdString(dir / "screen.json");
    qmqtest::WriteFileBytes(screen.toStdString(),
                            R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2400,)"
                            R"( "height": 1800, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    QImage shots[2];
    for (const int scale : {1, 2}) {
      const fs::path manual = dir.Path() / qmqtest::Numbered("manual", scale);
      fs::copy(qmqtest::SampleManualDir(), manual, fs::copy_options::recursive);
      qmqtest::WriteFileBytes(manual / "qmqManual.cfg",
                              qmqtest::Gb("样例手册\n\n \n0,40,50,500,400,200,1\n"));
      const QString shot = QString::fromStdString((manual / "shot.png").string());
      QProcess reader;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
      environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                         QStringLiteral("offscreen:configfile=") + screen);
      reader.setProcessEnvironment(environment);
      reader.start(QStringLiteral(QMQMANUAL_PATH),
                   {QStringLiteral("--manual"), QString::fromStdString(manual.string()),
                    QStringLiteral("--screenshot"), shot});
      QVERIFY(reader.waitForFinished(120000));
      QCOMPARE(reader.exitCode(), 0);
      shots[scale - 1] = QImage(shot);
      QVERIFY(!shots[scale - 1].isNull());
    }
    QCOMPARE(shots[0].size(), QSize(500, 400));
    QCOMPARE(shots[1].size(), QSize(1000, 800));
    for (const char* name : {"expand", "search", "back", "addmark"}) {
      const QString path = QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(name));
      QVERIFY2(Contains(shots[0], QImage(path)), name);
      QVERIFY2(Contains(shots[1], QImage(CResourceIcon::LargePath(path))), name);
    }
  }
};

int main(int argc, char** argv) {
  // Every window of this test is shown as on a screen of device pixel ratio 2.
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  CResourceIconTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "CResourceIconTest.moc"
