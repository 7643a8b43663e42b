// Times showing pages as the reader does it against the browser engine alone, in the same run.
//
// The reader: a node is selected in the contents tree; the page view extracts its page,
// writes the temporary page file and loads it. The floor: a plain browser view (default
// profile, no request filter, no lockdown) loads the same page bytes from a plain file beside
// the container. Each time runs from the selection (or the load call) until the page has
// loaded and a frame of it has been painted: after loadFinished(true) a script waits two
// animation frames (the second one starts once the first frame holding the page is done) and
// then changes the page title, which the view reports back. The two are timed in turn, page
// by page, so that load from other work on the machine falls on both alike. Besides median
// and 95th percentile of both it prints where the reader's time goes: the selection's own
// handling (extraction, the temporary file, the load asked for) and the time to loadFinished.
//
// usage: page_display_guibench MANUAL_FOLDER [PAGES]   (default 200 pages)
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GuiBenchManual.h"
#include "data/CatalogueTree.h"
#include "data/PageContainer.h"
#include "tree/CMyTreeCtrl.h"
#include "view/CMyHtmlView.h"
#include "view/CPageLockdown.h"

namespace {

constexpr int kTimeoutMs = 10000;
constexpr int kWarmUpPages = 5;

struct Shown {
  double loadedMs = -1;   // loadFinished(true)
  double paintedMs = -1;  // the frame after it
  double startMs = -1;    // the start call itself (the reader: selection, extraction, writing)
};

// Waits until view has loaded a page and painted a frame of it, or kTimeoutMs; the times
// since start() began the load.
template <typename Start>
Shown TimeShown(QWebEngineView& view, int serial, const Start& start) {
  QEventLoop loop;
  QElapsedTimer clock;
  const QString mark = QStringLiteral("painted %1").arg(serial);
  Shown shown;
  QWebEnginePage* page = view.page();
  const auto loaded = QObject::connect(page, &QWebEnginePage::loadFinished, [&](bool ok) {
    if (!ok) return;
    shown.loadedMs = clock.nsecsElapsed() / 1e6;
    page->runJavaScript(QStringLiteral("requestAnimationFrame(() => requestAnimationFrame(() => "
                                       "{ document.title = '%1'; }));")
                            .arg(mark),
                        QWebEngineScript::ApplicationWorld);
  });
  const auto titled = QObject::connect(page, &QWebEnginePage::titleChanged, [&](const QString& t) {
    if (t != mark) return;
    shown.paintedMs = clock.nsecsElapsed() / 1e6;
    loop.quit();
  });
  QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
  clock.start();
  start();
  shown.startMs = clock.nsecsElapsed() / 1e6;
  loop.exec();
  QObject::disconnect(loaded);
  QObject::disconnect(titled);
  return shown;
}

// Page nodes with references not seen before, in catalogue order.
void CollectPages(const qmq::CatalogueNode* node, std::set<std::string_view>& seen,
                  std::vector<const qmq::CatalogueNode*>& pages) {
  if (node->HasPage() && seen.insert(node->PageReference()).second) pages.push_back(node);
  for (const qmq::CatalogueNode* child : node->Children()) CollectPages(child, seen, pages);
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const std::size_t i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(i, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s MANUAL_FOLDER [PAGES]\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  CPageLockdown::PrepareEngine();
  QApplication app(argc, argv);
  const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;

  std::unique_ptr<qmq::OpenManual> manual = LoadBenchManual(argv[1]);
  if (!manual) return 1;

  // Pages spread over the whole catalogue, each with a plain copy of its bytes beside its
  // container (so that its relative links resolve alike).
  std::set<std::string_view> seen;
  std::vector<const qmq::CatalogueNode*> all;
  CollectPages(manual->Root(), seen, all);
  std::vector<const qmq::CatalogueNode*> pages;
  std::vector<std::string> plainFiles;
  // A manual with fewer pages than asked for shows them again, in the same order.
  const std::size_t wanted = static_cast<std::size_t>(count);
  const std::size_t step = std::max(all.size(), wanted);
  for (std::size_t j = 0; j < wanted && !all.empty(); ++j) {
    const qmq::CatalogueNode* node = all[(j * step / wanted) % all.size()];
    const auto address = manual->PageAddressOf(node->PageReference());
    std::string used;
    const auto bytes =
        address ? qmq::ExtractPage(address->containerBase, address->entry, &used, &manual->Files())
                : std::nullopt;
    if (!bytes) continue;
    const std::string path = used + "_plain" + std::to_string(plainFiles.size()) + ".htm";
    std::ofstream(path, std::ios::binary)
        .write(bytes->data(), static_cast<std::streamsize>(bytes->size() - 1));
    pages.push_back(node);
    plainFiles.push_back(path);
  }
  if (pages.size() < 2) {
    std::fprintf(stderr, "fewer than two pages to show in %s\n", argv[1]);
    return 1;
  }

  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* tree = new CMyTreeCtrl(*manual);
  auto* view = new CMyHtmlView(*manual);
  layout->addWidget(tree, 1);
  layout->addWidget(view, 3);
  QObject::connect(
      tree, &CMyTreeCtrl::pageRequested, view,
      [view, tree](const std::string& reference) { view->DisplayPage(reference.c_str(), tree); });
  window.resize(1000, 700);
  window.show();
  // The plain view sits in a window laid out like the reader's, an empty pane for the tree.
  QWidget plainWindow;
  auto* plainLayout = new QHBoxLayout(&plainWindow);
  plainLayout->addWidget(new QWidget, 1);
  auto* plainView = new QWebEngineView;
  plainLayout->addWidget(plainView, 3);
  QWebEngineView& plain = *plainView;
  plainWindow.resize(1000, 700);
  plainWindow.show();

  // The pages are shown in turn; the first few start the engine's processes and are not
  // counted. A page equal to the one shown is not reloaded, so the cycle always moves on.
  std::vector<double> ours, floor, ourLoads, floorLoads, ourStarts;
  int failures = 0;
  const int total = static_cast<int>(pages.size());
  for (int i = 0; i < total + kWarmUpPages; ++i) {
    const int k = i < kWarmUpPages ? total - 1 - i : i - kWarmUpPages;
    const Shown a = TimeShown(*view, 2 * i, [&] { tree->SelectNode(pages[k]); });
    const QUrl url = QUrl::fromLocalFile(QString::fromLocal8Bit(plainFiles[k].c_str()));
    const Shown b = TimeShown(plain, 2 * i + 1, [&] { plain.load(url); });
    if (a.paintedMs < 0 || b.paintedMs < 0) {
      ++failures;
      continue;
    }
    if (i < kWarmUpPages) continue;
    ours.push_back(a.paintedMs);
    floor.push_back(b.paintedMs);
    ourLoads.push_back(a.loadedMs);
    ourStarts.push_back(a.startMs);
    floorLoads.push_back(b.loadedMs);
  }
  for (const std::string& path : plainFiles) std::remove(path.c_str());
  if (ours.empty()) {
    std::fprintf(stderr, "no page was shown\n");
    return 1;
  }

  const double ourMedian = Percentile(ours, 0.5), ourP95 = Percentile(ours, 0.95);
  const double floorMedian = Percentile(floor, 0.5), floorP95 = Percentile(floor, 0.95);
  std::printf("%zu pages of %zu (%d not shown within %d ms)\n", ours.size(), all.size(), failures,
              kTimeoutMs);
  std::printf("tree selection to page painted: median %.1f ms, 95th percentile %.1f ms\n",
              ourMedian, ourP95);
  std::printf("plain file in a plain view:     median %.1f ms, 95th percentile %.1f ms\n",
              floorMedian, floorP95);
  std::printf("selection handled (page extracted, written, load asked for): median %.1f ms\n",
              Percentile(ourStarts, 0.5));
  std::printf("until loadFinished: median %.1f ms (reader), %.1f ms (plain view)\n",
              Percentile(ourLoads, 0.5), Percentile(floorLoads, 0.5));
  std::printf("ratio of the 95th percentiles: %.2f\n", ourP95 / floorP95);
  std::printf("page shown, 95th percentile: %.1f ms (target under 100 ms): %s\n", ourP95,
              ourP95 < 100 ? "ok" : "TOO SLOW");
  const double ratio = ourMedian / floorMedian;
  std::printf("median ratio reader / plain view: %.2f (target 1.2 or less): %s\n", ratio,
              ratio <= 1.2 ? "ok" : "TOO SLOW");
  return ratio <= 1.2 && ourP95 < 100 && failures == 0 ? 0 : 1;
}
