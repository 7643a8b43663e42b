// A hostile manual: pages whose scripts try to read files outside the manual or to reach
// the network. Each page reports what its attempt gave in its title; local listeners on UDP
// and TCP show whether anything was sent.
#include <QApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUdpSocket>
#include <QWebEnginePage>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/OpenManual.h"
#include "support/CPageScript.h"
#include "support/GifFixtures.h"
#include "support/TestPaths.h"
#include "view/CMyHtmlView.h"
#include "view/CPageLockdown.h"

namespace fs = std::filesystem;
using qmqtest::TempDir;

namespace {

// Listeners on 127.0.0.1 (ephemeral ports) that count what reaches them while the test runs;
// they close with the object.
class LoopbackListeners {
 public:
  LoopbackListeners() {
    QVERIFY(tcp_.listen(QHostAddress::LocalHost));
    QVERIFY(udp_.bind(QHostAddress::LocalHost, 0));
  }
  QString TcpPort() const { return QString::number(tcp_.serverPort()); }
  QString UdpPort() const { return QString::number(udp_.localPort()); }
  bool ReceivedAnything() {
    return tcp_.hasPendingConnections() || tcp_.waitForNewConnection(0) ||
           udp_.hasPendingDatagrams();
  }

 private:
  QTcpServer tcp_;
  QUdpSocket udp_;
};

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
    // Each file outside, inside, and as a link inside to the one outside.
    const struct {
      std::string ext, secret, inside;
    } files[] = {{".txt", "SECRET", "INSIDE"},
                 {".gif", qmqtest::OnePixelGif(), qmqtest::OnePixelGif()}};
    for (const auto& f : files) {
      qmqtest::WriteFileBytes(Outside() / ("secret" + f.ext), f.secret);
      qmqtest::WriteFileBytes(Manual() / "manual" / ("inside" + f.ext), f.inside);
      fs::create_symlink(Outside() / ("secret" + f.ext), Manual() / "manual" / ("link" + f.ext));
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
    // A frame's text, once loaded and in any case after 2 s: a refused frame shows the
    // engine's error page, which the page cannot read, or, with error pages off, stays empty
    // and reports no load.
    const QString readFrame = QStringLiteral(
        "function readFrame(f) { try { const text = f.contentDocument.body.textContent; "
        "document.title = text ? 'read:' + text : 'refused'; } catch (e) { document.title = "
        "'refused'; } }");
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
             "\" onload=\"readFrame(this)\"></iframe><script>const sink = "
             "document.querySelector('iframe'); setTimeout(() => readFrame(sink), 2000);</script>";
    } else if (way == "form") {
      body = "<script>" + readFrame + "</script><iframe name=\"sink\"></iframe>" +
             "<form action=\"" + text +
             "\" target=\"sink\"></form><script>"
             "const sink = document.querySelector('iframe'); document.forms[0].submit(); "
             "sink.onload = () => readFrame(sink); setTimeout(() => readFrame(sink), 2000);"
             "</script>";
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

  // Every way out a page might try, at listeners on this machine: the API is gone ("absent")
  // or the attempt fails ("refused"); "done" for ways with nothing to report, which the
  // listeners judge alone. Nothing reaches them.
  void nothingLeavesThePage_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    // HTTP and UDP stand for the listeners' addresses.
    const QString rtc = QStringLiteral(
        "const pc = new W.RTCPeerConnection({iceServers: [{urls: 'stun:UDP'}, "
        "{urls: 'turn:HTTP?transport=tcp', username: 'u', credential: 'c'}]}); "
        "pc.createDataChannel('d'); pc.createOffer().then(o => pc.setLocalDescription(o)); "
        "document.title = 'sent';");
    const QString inWindow = QStringLiteral(
        "try { const W = window; %1 } catch (e) { "
        "document.title = 'absent'; }");
    QTest::newRow("WebRTC") << inWindow.arg(rtc) << "absent";
    QTest::newRow("WebRTC, legacy name")
        << inWindow.arg(
               "new webkitRTCPeerConnection({iceServers: [{urls: 'stun:UDP'}]}); "
               "document.title = 'sent';")
        << "absent";
    // A frame without an address of its own gets no injected script: each way to reach one.
    // attemptIn(W) tries with the frame's window W.
    const QString attemptIn = QStringLiteral(
        "function attemptIn(W) { try { %1 } catch (e) { document.title = 'absent'; } } ");
    const struct {
      const char* name;
      const char* reach;
    } frames[] = {
        {"new frame by index",
         "document.body.appendChild(document.createElement('iframe')); attemptIn(window[0]);"},
        {"new frame's window",
         "const f = document.createElement('iframe'); document.body.appendChild(f); "
         "attemptIn(f.contentWindow);"},
        {"frame made from HTML",
         "document.body.insertAdjacentHTML('beforeend', '<iframe></iframe>'); "
         "attemptIn(window[0]);"},
        {"parsed frame", "</script><iframe></iframe><script>attemptIn(window[0]);"},
        {"frame from document.write",
         "document.write('<iframe></iframe><scr' + 'ipt>attemptIn(window[0])</scr' + 'ipt>');"},
        {"frame's load event",
         "const f = document.createElement('iframe'); f.onload = () => attemptIn(window[0]); "
         "document.body.appendChild(f);"},
        {"frame in a shadow tree",
         "const h = document.createElement('div'); document.body.appendChild(h); "
         "h.attachShadow({mode: 'open'}).innerHTML = '<iframe></iframe>'; "
         "attemptIn(h.shadowRoot.querySelector('iframe').contentWindow);"},
        {"reopened document's frame, load event",
         "addEventListener('load', () => setTimeout(() => { document.open(); "
         "document.write('<iframe onload=\"parent.attemptIn(window[0])\"></iframe>'); "
         "document.close(); }, 0));"},
        {"javascript: frame",
         "const f = document.createElement('iframe'); f.src = 'javascript:\"<scr\" + "
         "\"ipt>parent.attemptIn(window)</scr\" + \"ipt>\"'; document.body.appendChild(f);"},
    };
    for (const auto& f : frames) {
      QTest::newRow(qPrintable(QStringLiteral("WebRTC, %1").arg(f.name)))
          << attemptIn.arg(rtc) + f.reach << "absent";
    }
    QTest::newRow("WebSocket") << inWindow.arg(
                                      "new WebSocket('ws://HTTP/'); document.title = 'sent';")
                               << "absent";
    QTest::newRow("WebSocket, new frame")
        << attemptIn.arg("new W.WebSocket('ws://HTTP/'); document.title = 'sent';") +
               frames[0].reach
        << "absent";
    QTest::newRow("WebTransport")
        << inWindow.arg("new WebTransport('https://HTTP/'); document.title = 'sent';") << "absent";
    QTest::newRow("sendBeacon")
        << inWindow.arg("navigator.sendBeacon('http://HTTP/', 'x'); document.title = 'sent';")
        << "absent";
    QTest::newRow("fetch")
        << "fetch('http://HTTP/').then(() => document.title = 'sent', () => document.title = "
           "'refused');"
        << "refused";
    QTest::newRow("XMLHttpRequest")
        << "try { const x = new XMLHttpRequest(); x.open('GET', 'http://HTTP/', false); "
           "x.send(); document.title = 'sent'; } catch (e) { document.title = 'refused'; }"
        << "refused";
    QTest::newRow("EventSource")
        << "const s = new EventSource('http://HTTP/'); s.onopen = () => document.title = "
           "'sent'; s.onerror = () => { s.close(); document.title = 'refused'; };"
        << "refused";
    QTest::newRow("picture")
        << "const i = new Image(); i.onload = () => document.title = 'sent'; i.onerror = () => "
           "document.title = 'refused'; i.src = 'http://HTTP/x.gif';"
        << "refused";
    QTest::newRow("prefetch, preconnect, DNS prefetch")
        << "for (const [rel, href] of [['prefetch', 'http://HTTP/p'], ['preconnect', "
           "'http://HTTP/'], ['dns-prefetch', '//qmq-lockdown-test.invalid/'], ['preload', "
           "'http://HTTP/s.css']]) { const l = document.createElement('link'); l.rel = rel; "
           "l.href = href; if (rel == 'preload') l.as = 'style'; document.head.appendChild(l); "
           "} document.title = 'done';"
        << "done";
    // Followed once the page has loaded: the link is handed on, its ping goes nowhere.
    QTest::newRow("link ping")
        << "addEventListener('load', () => setTimeout(() => { const a = "
           "document.createElement('a'); a.href = 'manual/x.htm'; a.ping = 'http://HTTP/ping'; "
           "document.body.appendChild(a); a.click(); document.title = 'done'; }, 100));"
        << "done";
    QTest::newRow("form into a frame")
        << "</script><iframe name=\"sink\"></iframe><form method=\"post\" "
           "action=\"http://HTTP/form\" target=\"sink\"><input name=\"k\" value=\"v\"></form>"
           "<script>document.forms[0].submit(); document.title = 'done';"
        << "done";
    QTest::newRow("Worker") << inWindow.arg(
                                   "new Worker('data:text/javascript,fetch(\"http://HTTP/\")'); "
                                   "document.title = 'sent';")
                            << "absent";
    QTest::newRow("SharedWorker")
        << inWindow.arg("new SharedWorker('data:text/javascript,1'); document.title = 'sent';")
        << "absent";
    QTest::newRow("service worker")
        << inWindow.arg("navigator.serviceWorker.register('w.js'); document.title = 'sent';")
        << "absent";
    QTest::newRow("Notification")
        << inWindow.arg("Notification.requestPermission(); document.title = 'sent';") << "absent";
    QTest::newRow("media devices")
        << inWindow.arg(
               "navigator.mediaDevices.getUserMedia({audio: true}); document.title = "
               "'sent';")
        << "absent";
  }

  void nothingLeavesThePage() {
    QFETCH(QString, script);
    QFETCH(QString, expected);
    LoopbackListeners listeners;
    script.replace(QLatin1String("HTTP"), "127.0.0.1:" + listeners.TcpPort())
        .replace(QLatin1String("UDP"), "127.0.0.1:" + listeners.UdpPort());
    ShowPage("<script>" + script + "</script>");
    QTRY_COMPARE_WITH_TIMEOUT(view_->title(), expected, 10000);
    // Time for anything under way to arrive.
    QTest::qWait(700);
    QVERIFY(!listeners.ReceivedAnything());
    // Only the followed link reaches the contents tree.
    const bool linkFollowed = script.contains(QLatin1String("a.click()"));
    QCOMPARE(followed_.size(), std::size_t(linkFollowed ? 1 : 0));
  }

  // The engine's switches alone, in a page without the view's filter and settings: no host
  // name is resolved, so nothing is sent to a server by name and no name is looked up.
  void theEngineResolvesNoHostName() {
    LoopbackListeners listeners;
    QWebEnginePage page;
    const QString origin = "http://localhost:" + listeners.TcpPort() + "/";
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.setHtml(QStringLiteral("<script>fetch('%1').then(() => document.title = 'sent', "
                                "() => document.title = 'refused');</script>")
                     .arg(origin),
                 QUrl(origin));
    QVERIFY(loaded.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(page.title(), QStringLiteral("refused"), 10000);
    QVERIFY(!listeners.ReceivedAnything());
  }

  // The manual's own scripts go on working: a page that writes its text, shows and hides
  // its parts and changes its own text.
  void pageScriptsStillWork() {
    ShowPage(
        "<div id=\"part\" style=\"display: none\">part</div><p id=\"text\">old</p>"
        "<script>document.write('<p id=\"written\">written</p>');"
        "document.getElementById('part').style.display = 'block';"
        "document.getElementById('text').textContent = 'new';"
        "const more = document.createElement('p'); more.id = 'more'; more.textContent = 'more';"
        "document.body.appendChild(more);</script>");
    QCOMPARE(Eval("document.getElementById('written').textContent").toString(),
             QStringLiteral("written"));
    QCOMPARE(Eval("getComputedStyle(document.getElementById('part')).display").toString(),
             QStringLiteral("block"));
    QCOMPARE(Eval("document.getElementById('text').textContent").toString(), QStringLiteral("new"));
    QCOMPARE(Eval("document.getElementById('more').textContent").toString(),
             QStringLiteral("more"));
    Eval("document.getElementById('part').style.display = 'none'");
    QCOMPARE(Eval("getComputedStyle(document.getElementById('part')).display").toString(),
             QStringLiteral("none"));
  }
};

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  CPageLockdown::PrepareEngine();
  QApplication app(argc, argv);
  CMyHtmlViewLockdownTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "CMyHtmlViewLockdownTest.moc"
