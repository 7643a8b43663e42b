#include "view/CPageLockdown.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

QByteArray CPageLockdown::EngineSwitches() {
  return QByteArrayLiteral(
      // No host name resolves, so nothing is sent by name to any server, and no name is
      // looked up either (a look-up alone carries data to whoever answers for the domain):
      // DNS prefetch, preconnect, the servers a WebRTC connection names, and whatever else
      // the request filter does not see.
      "--host-resolver-rules=\"MAP * ~NOTFOUND\" "
      // No proxy is looked for or used: a proxy's configuration script would be fetched, and
      // a proxy is a server that would receive the requests.
      "--no-proxy-server");
}

void CPageLockdown::PrepareEngine() {
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  const QByteArray own = EngineSwitches();
  if (flags.contains(own)) return;
  if (!flags.isEmpty()) flags += ' ';
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + own);
}

void CPageLockdown::Apply(QWebEnginePage* page) {
  QWebEngineSettings* s = page->settings();
  // A page reads files of its manual (pictures, style sheets, its scripts' own data): the
  // request filter's rule decides which files. Nothing remote.
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
  // No windows of its own, no clipboard, no focus stealing, no plug-ins, no drop navigation.
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
  s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  // DNS prefetch: names of links looked up before anyone follows them.
  s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
  // <a ping>: a request to the ping address when a link is followed.
  s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
  // WebRTC: only the default route's interface, were the API reachable at all (the script
  // below removes it; Qt 6.4 has no setting or working switch that turns WebRTC off).
  s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
  s->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
  s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);

  // Notifications, camera, microphone, screen, location, pointer lock: every permission a
  // page asks for is refused, as is access to the user's files through a file picker.
  QObject::connect(page, &QWebEnginePage::featurePermissionRequested, page,
                   [page](const QUrl& origin, QWebEnginePage::Feature feature) {
                     page->setFeaturePermission(origin, feature,
                                                QWebEnginePage::PermissionDeniedByUser);
                   });
  QObject::connect(page, &QWebEnginePage::fileSystemAccessRequested, page,
                   [](QWebEngineFileSystemAccessRequest request) { request.reject(); });

  QWebEngineScript script;
  script.setName(QStringLiteral("qmqLockdown"));
  script.setSourceCode(RemovalScript());
  // Before anything of the page runs, in the page's own world (where its scripts would find
  // the APIs), in every frame the engine loads.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  page->scripts().insert(script);
}

QString CPageLockdown::RemovalScript() {
  return QStringLiteral(R"JS((function () {
  'use strict';
  const kGlobals = [
    // WebRTC: datagrams to any address and port the page names (STUN, TURN, peers), never
    // seen by the request filter.
    'RTCPeerConnection', 'webkitRTCPeerConnection',
    // Connections to a server: WebSocket (also refused by the filter and the host rules),
    // WebTransport (QUIC datagrams, which the filter does not see).
    'WebSocket', 'WebSocketStream', 'WebTransport',
    // Workers run scripts of their own outside the frame, with requests of their own.
    'Worker', 'SharedWorker',
    // Notifications show outside the page and may be pushed from a server.
    'Notification',
  ];
  const kNavigatorMembers = [
    // A request that outlives the page.
    'sendBeacon',
    // Service workers make and answer requests even with no page open.
    'serviceWorker',
    // Camera, microphone and screen.
    'mediaDevices', 'getUserMedia', 'webkitGetUserMedia',
  ];
  // A new frame without an address of its own (about:blank) gets no injected script, yet the
  // page can reach its window. Every such frame is cleaned before the page can use it: after
  // each way of putting elements into a document, before each parser-run script (mutation
  // observers run first), when a frame reports loaded, when a frame's window is asked for.
  const kInserters = [
    ['Node', ['appendChild', 'insertBefore', 'replaceChild']],
    ['Element', ['append', 'prepend', 'after', 'before', 'replaceWith', 'replaceChildren',
                 'insertAdjacentElement', 'insertAdjacentHTML', 'innerHTML', 'outerHTML']],
    ['CharacterData', ['after', 'before', 'replaceWith']],
    ['DocumentType', ['after', 'before', 'replaceWith']],
    ['Document', ['append', 'prepend', 'replaceChildren', 'execCommand']],
    ['DocumentFragment', ['append', 'prepend', 'replaceChildren']],
    ['ShadowRoot', ['innerHTML']],
    ['Range', ['insertNode', 'surroundContents']],
  ];
  const kFrameOwners = ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement'];
  const cleaned = Symbol();
  const top = window;
  const cleanFrames = (win) => {
    for (let i = 0; i < win.length; ++i) {
      try {
        clean(win[i]);
        cleanFrames(win[i]);
      } catch (e) {
        // Another origin's frame: the page cannot reach into it either.
      }
    }
  };
  const thenCleanFrames = (f) => function (...args) {
    try {
      return f.apply(this, args);
    } finally {
      cleanFrames(top);
    }
  };
  const replace = (proto, name, change) => {
    const d = proto && Object.getOwnPropertyDescriptor(proto, name);
    if (!d) return;
    change(d);
    Object.defineProperty(proto, name, d);
  };
  const cleanWindow = (win) => {
    try {
      clean(win);
      cleanFrames(win);
    } catch (e) {
      // Another origin's frame.
    }
  };
  // A frame's load event comes before the page's own handler (capture on the document).
  const watchLoads = (doc) => doc.addEventListener('load', () => cleanFrames(top), true);
  const watch = (win) => {
    new win.MutationObserver(() => cleanFrames(top))
        .observe(win.document, {childList: true, subtree: true});
    watchLoads(win.document);
  };
  const clean = (win) => {
    if (Object.prototype.hasOwnProperty.call(win, cleaned)) return;
    Object.defineProperty(win, cleaned, {value: true});
    for (const name of kGlobals) delete win[name];
    for (const name of kNavigatorMembers) delete win.Navigator.prototype[name];
    for (const [type, names] of kInserters) {
      const proto = win[type] && win[type].prototype;
      for (const name of names) {
        replace(proto, name, (d) => {
          if (typeof d.value === 'function') d.value = thenCleanFrames(d.value);
          else if (d.set) d.set = thenCleanFrames(d.set);
        });
      }
    }
    // Text written into a document is parsed at once and its scripts run inside the call:
    // it is written up to each script, the frames cleaned in between.
    const doc = win.Document.prototype;
    const write = doc.write;
    const inPieces = (ending) => function (...args) {
      const pieces = (args.join('') + ending).split(/(?=<script)/i);
      for (const piece of pieces) {
        write.call(this, piece);
        cleanFrames(top);
      }
    };
    replace(doc, 'write', (d) => { d.value = inPieces(''); });
    replace(doc, 'writeln', (d) => { d.value = inPieces('\n'); });
    // Opening a document again drops its listeners: the load watch comes back.
    const open = doc.open;
    replace(doc, 'open', (d) => {
      d.value = function (...args) {
        try {
          return open.apply(this, args);
        } finally {
          watchLoads(this);
          cleanFrames(top);
        }
      };
    });
    for (const type of kFrameOwners) {
      for (const name of ['contentWindow', 'contentDocument']) {
        replace(win[type] && win[type].prototype, name, (d) => {
          const get = d.get;
          // Also the frame asked for, which may lie outside the window's frames (in a shadow
          // tree).
          if (!get) return;
          d.get = function () {
            cleanFrames(top);
            const value = get.call(this);
            if (value) cleanWindow(name === 'contentWindow' ? value : value.defaultView);
            return value;
          };
        });
      }
    }
    watch(win);
  };
  clean(window);
})();
)JS");
}
