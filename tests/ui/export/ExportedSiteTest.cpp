// The site qmqtool export makes of the sample manual, opened from its file address in a real
// browser engine: the contents tree with the page shown marked, a page's picture loaded, the
// contents folded behind a button on a narrow screen, and the search giving the rows of
// qmqtool search --full for a Chinese word and a Latin word in either case.
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>
#include <memory>
#include <string>

#include "data/GbText.h"
#include "support/CPageScript.h"
#include "support/TestPaths.h"
#include "support/ToolRun.h"

using qmqtest::Gb;

// All slots share one exported site and one browser view, both made once in initTestCase. A slot
// that resizes the view sets it back to 1000 by 700 at its end, so the next slot starts wide.
class ExportedSiteTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<qmqtest::TempDir> dir_;
  std::unique_ptr<QWebEngineView> view_;

  // Callers whose script only acts end it with 0, so the value returned is a plain number rather
  // than a page object.
  QVariant Eval(const QString& script) { return CPageScript::Eval(view_->page(), script); }

  // Waits until script gives expected (events handled meanwhile).
  bool WaitFor(const QString& script, const QVariant& expected, int timeoutMs = 15000) {
    // Polls every 50 ms and handles events between tries, because the page's own scripts may still
    // be working after load. With the default 15000 ms that is at most about 300 tries.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
      if (Eval(script) == expected) return true;
      QTest::qWait(50);
    }
    return false;
  }

  bool Load(const QString& path) {
    // The spy exists before load starts, so a loadFinished emitted quickly is still caught; the
    // signal's first argument is the success flag.
    QSignalSpy loaded(view_.get(), &QWebEngineView::loadFinished);
    view_->load(QUrl::fromLocalFile(path));
    return loaded.wait(30000) && loaded.first().first().toBool();
  }

  QString Site(const char* name) const {
    // Site("index.html") gives <temp folder>/site/index.html, inside the folder initTestCase
    // exported to.
    return QString::fromStdString((dir_->Path() / "site" / name).string());
  }

  // The rows qmqtool search --full prints for word (UTF-8), as "title TAB path" lines.
  static QString ToolRows(const std::string& word) {
    const qmqtest::ToolRun run =
        qmqtest::RunQmqtool({"search", qmqtest::SampleManualDir().string(), Gb(word), "--full"});
    QString rows;
    for (const QString& line : QString::fromStdString(qmq::GbToUtf8(run.out)).split('\n')) {
      if (line.isEmpty()) continue;
      // Keeps the first two tab-separated fields, title and path, so each row matches the site's
      // two fields; "A\tB\tC" becomes "A\tB".
      rows += line.section('\t', 0, 1) + '\n';
    }
    return rows;
  }

  QString SiteRows(const std::string& word) {
    // Removing data-count first lets the wait below tell this search's finish from the previous
    // one. requestSubmit runs the form's submit handling as a user's submit would.
    Eval(QStringLiteral("document.getElementById('hits').removeAttribute('data-count');"
                        "document.getElementById('query').value = '%1';"
                        "document.getElementById('search').requestSubmit(); 0")
             .arg(QString::fromStdString(word)));
    if (!WaitFor(QStringLiteral("document.getElementById('hits').hasAttribute('data-count')"),
                 true)) {
      // No list of rows can equal this text, so a search that never finishes fails the comparison.
      return QStringLiteral("<no search>");
    }
    // Builds the same "title TAB path" lines as ToolRows from each hit's link text and its .path
    // element; with no hits the join gives an empty string.
    return Eval(QStringLiteral(
                    "Array.from(document.querySelectorAll('#hits li')).map(function (li) {"
                    "  return li.querySelector('a').textContent + '\\t' +"
                    "    li.querySelector('.path').textContent + '\\n'; }).join('')"))
        .toString();
  }

 private slots:
  void initTestCase() {
    dir_ = std::make_unique<qmqtest::TempDir>();
    // Exports the sample manual once into the temporary folder; every slot loads its pages from
    // this site.
    const qmqtest::ToolRun run = qmqtest::RunQmqtool(
        {"export", qmqtest::SampleManualDir().string(), (dir_->Path() / "site").string()});
    QCOMPARE(run.exitCode, 0);
    view_ = std::make_unique<QWebEngineView>();
    // At this width the contents sit beside the page, so the toggle button is hidden, as checked
    // below.
    view_->resize(1000, 700);
    view_->show();
  }

  void showsTheContentsAndMarksThePageShown() {
    QVERIFY(Load(Site("index.html")));
    QCOMPARE(Eval(QStringLiteral("document.querySelectorAll('#contents a[data-page]').length")),
             QVariant(17));
    QCOMPARE(Eval(QStringLiteral("document.querySelector('#contents summary').textContent")),
             QVariant(QString::fromUtf8("QM-200 \xE6\x95\xB0\xE5\xAD\x97\xE6\xB8\xA9\xE5\xBA\xA6"
                                        "\xE8\xAE\xA1\xE7\x94\xA8\xE6\x88\xB7\xE6\x89\x8B"
                                        "\xE5\x86\x8C")));  // "QM-200 数字温度计用户手册"
    // The || {} guard keeps the script from throwing while no link is marked current; until one
    // is, it gives an empty string.
    QVERIFY(WaitFor(QStringLiteral("(document.querySelector('#contents a.current') || {}).dataset"
                                   " ? document.querySelector('#contents a.current').dataset.page"
                                   " : ''"),
                    QStringLiteral("p00001")));
    QCOMPARE(Eval(QStringLiteral("getComputedStyle(document.getElementById('toggle')).display")),
             QVariant(QStringLiteral("none")));
    // scripts/export-picture.sh takes the documentation's picture of the site from here.
    const QString picture = qEnvironmentVariable("QMQ_SITE_PICTURE");
    // Only when the variable is set. The wait lets the page finish drawing before the grab.
    if (!picture.isEmpty()) {
      QTest::qWait(1500);
      QVERIFY(view_->grab().save(picture));
    }
  }

  void foldsTheContentsOnANarrowScreen() {
    // Phone-sized: the contents pane starts hidden, and a click on the toggle shows it.
    view_->resize(360, 640);
    QVERIFY(Load(Site("index.html")));
    QVERIFY(WaitFor(QStringLiteral("getComputedStyle(document.getElementById('side')).display"),
                    QStringLiteral("none")));
    Eval(QStringLiteral("document.getElementById('toggle').click(); 0"));
    QVERIFY(WaitFor(QStringLiteral("getComputedStyle(document.getElementById('side')).display"),
                    QStringLiteral("block")));
    view_->resize(1000, 700);
  }

  void loadsAPagesPicture() {
    QVERIFY(Load(Site("pages/p00001.html")));
    // complete is also true for an image that failed to load, so naturalWidth above 0 is checked
    // next to show that the picture really loaded.
    QVERIFY(
        WaitFor(QStringLiteral("document.images.length > 0 && document.images[0].complete"), true));
    QCOMPARE(Eval(QStringLiteral("document.images[0].naturalWidth > 0")), QVariant(true));
    QCOMPARE(Eval(QStringLiteral("document.characterSet")), QVariant(QStringLiteral("UTF-8")));
  }

  void searchesAsTheSearchPageDoes() {
    QVERIFY(Load(Site("index.html")));
    // The first word is Chinese, given as UTF-8 bytes. The two spellings of battery check that the
    // site finds the same rows as the tool for either letter case.
    for (const std::string word : {"\xE7\x94\xB5\xE6\xB1\xA0", "battery", "BATTERY", "Technical"}) {
      const QString expected = ToolRows(word);
      // A word the tool finds nothing for would let the comparison pass with two empty strings, so
      // each word must give at least one row.
      QVERIFY2(!expected.isEmpty(), word.c_str());
      QCOMPARE(SiteRows(word), expected);
    }
    // With no hits the page still sets data-count, so the wait succeeds and an empty string is
    // returned.
    QCOMPARE(SiteRows("no such words"), QString());
  }

  void cleanupTestCase() {
    // The view is released before the folder that holds the site it shows.
    view_.reset();
    dir_.reset();
  }
};

int main(int argc, char** argv) {
  // Qt WebEngine needs shared OpenGL contexts, and the attribute must be set before the
  // application is made.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  ExportedSiteTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ExportedSiteTest.moc"
