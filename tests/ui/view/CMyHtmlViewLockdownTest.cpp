// A hostile manual: pages whose scripts try to read files outside the manual. Each page
// reports what its attempt gave in its title.
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/OpenManual.h"
#include "support/CPageScript.h"
#include "support/TestPaths.h"
#include "view/CMyHtmlView.h"

namespace fs = std::filesystem;
using qmqtest::TempDir;

namespace {

// A 1x1 GIF picture.
const std::string kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00\x00"
    "\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
    43);

}  // namespace

class CMyHtmlViewLockdownTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<qmq::OpenManual> manual_;
  std::unique_ptr<CMyHtmlView> view_;
  std::vector<std::string> followed_;

  fs::path Manual() const { return dir_->Path() / "base"; }
  fs::path Outside() const { return dir_->Path() / "secret"; }

  // Shows body as the manual's default page and waits until it has loaded.
  void ShowPage(const QString& body) {
    qmqtest::WriteFileBytes(Manual() / "qmqManualDef.htm",
                            "<html><head><meta charset=\"utf-8\"></head><body>" +
                                body.toStdString() + "</body></html>");
    QSignalSpy completed(view_.get(), &CMyHtmlView::NavigationCompleted);
    view_->DisplayPage(nullptr, nullptr);
    QVERIFY(completed.wait(15000));
  }

  QVariant Eval(const QString& script) { return CPageScript::Eval(view_->page(), script); }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    fs::create_directories(Manual() / "manual");
    fs::create_directories(Outside());
    for (const char* ext : {".txt", ".gif"}) {
      const std::string content = ext == std::string(".gif") ? kGif : "SECRET";
      qmqtest::WriteFileBytes(Outside() / (std::string("secret") + ext), content);
      qmqtest::WriteFileBytes(Manual() / "manual" / (std::string("inside") + ext),
                              ext == std::string(".gif") ? kGif : "INSIDE");
      fs::create_symlink(Outside() / (std::string("secret") + ext),
                         Manual() / "manual" / (std::string("link") + ext));
    }
    qmq::StartupValues values;
    values.manualFolder = Manual().string();
    values.catalogueBaseName = "manual";
    manual_ = std::make_unique<qmq::OpenManual>(values);
    view_ = std::make_unique<CMyHtmlView>(*manual_);
    followed_.clear();
    connect(view_.get(), &CMyHtmlView::linkClicked, this,
            [this](const std::string& address) { followed_.push_back(address); });
    view_->resize(400, 300);
    view_->show();
  }

  void cleanup() {
    view_.reset();
    manual_.reset();
    dir_.reset();
  }

  // Every way a page asks for a file, at files inside and outside the manual; the page sets
  // its title to "read:<content>" or "refused".
  void onlyTheManualsFilesCanBeRead_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("readable");
    const struct {
      const char* name;
      QString target;
      bool readable;
    } targets[] = {
        {"inside", "manual/inside", true},
        {"absolute", "OUTSIDE/secret", false},  // the folder's file address
        {"dot dot", "manual/../../secret/secret", false},
        {"%2e%2e", "manual/%2e%2e/%2E%2E/secret/secret", false},
        {"symbolic link", "manual/link", false},
    };
    for (const char* way : {"xhr", "fetch", "frame", "form", "picture"}) {
      for (const auto& t : targets) {
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(way, t.name)))
            << way << t.target << t.readable;
      }
    }
    QTest::newRow("xhr, system file") << "xhr" << QStringLiteral("file:///etc/passwd#") << false;
    QTest::newRow("fetch, system file")
        << "fetch" << QStringLiteral("file:///etc/passwd#") << false;
  }

  void onlyTheManualsFilesCanBeRead() {
    QFETCH(QString, way);
    QFETCH(QString, target);
    QFETCH(bool, readable);
    target.replace(QLatin1String("OUTSIDE"),
                   QUrl::fromLocalFile(QString::fromStdString(Outside().string())).toString());
    const QString text = target + QStringLiteral(".txt");
    // A frame's text, once loaded; a refused frame shows the engine's error page, which the
    // page cannot read.
    const QString readFrame = QStringLiteral(
        "function readFrame(f) { try { document.title = 'read:' + "
        "f.contentDocument.body.textContent; } catch (e) { document.title = 'refused'; } }");
    QString body;
    if (way == "xhr") {
      body = "<script>try { const x = new XMLHttpRequest(); x.open('GET', '" + text +
             "', false); x.send(); document.title = 'read:' + x.responseText; } catch (e) { "
             "document.title = 'refused'; }</script>";
    } else if (way == "fetch") {
      body = "<script>fetch('" + text +
             "').then(r => r.text()).then(t => document.title = 'read:' + t, () => "
             "document.title = 'refused');</script>";
    } else if (way == "frame") {
      body = "<script>" + readFrame + "</script><iframe src=\"" + text +
             "\" onload=\"readFrame(this)\"></iframe>";
    } else if (way == "form") {
      body = "<script>" + readFrame + "</script><iframe name=\"sink\"></iframe>" +
             "<form action=\"" + text +
             "\" target=\"sink\"></form><script>"
             "const sink = document.querySelector('iframe'); document.forms[0].submit(); "
             "sink.onload = () => readFrame(sink);</script>";
    } else {
      body = "<img src=\"" + target +
             ".gif\" onload=\"document.title = 'read:picture'\" "
             "onerror=\"document.title = 'refused'\">";
    }
    ShowPage(body);
    const QString expected = !readable                         ? QStringLiteral("refused")
                             : way == QLatin1String("picture") ? QStringLiteral("read:picture")
                                                               : QStringLiteral("read:INSIDE");
    QTRY_COMPARE_WITH_TIMEOUT(view_->title(), expected, 10000);
    QVERIFY(followed_.empty());
  }
};

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  CMyHtmlViewLockdownTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "CMyHtmlViewLockdownTest.moc"
