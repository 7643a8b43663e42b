// Times the first visit of the index page on a large catalogue: reading the catalogue's
// entries that have a page, ordering them, and showing the list (layout and first paint),
// as CNavTabCtrl does on the first visit of the index tab.
//
// usage: index_visit_guibench CATALOGUE
// Run with QT_QPA_PLATFORM=offscreen when there is no display.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "nav/CIndexListBox.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CATALOGUE\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  CIndexListBox index;
  index.resize(300, 700);
  index.show();
  QCoreApplication::processEvents();
  index.SetCataloguePath(argv[1]);

  QElapsedTimer timer;
  timer.start();
  index.LoadIndex();
  index.SetCurrentRow(static_cast<int>(index.Entries().Size() / 2));
  index.scrollTo(index.currentIndex());
  index.viewport()->repaint();
  const double ms = timer.nsecsElapsed() / 1e6;
  if (index.Entries().Size() == 0) {
    std::fprintf(stderr, "no index entries read from %s\n", argv[1]);
    return 1;
  }
  // Targets: 0.2 s up to 100,000 entries, 1 s up to 1,000,000.
  const double target = index.Entries().Size() > 100000 ? 1000 : 200;
  std::printf("entries: %zu\n", index.Entries().Size());
  std::printf("index first visit: %.1f ms (target under %.0f ms): %s\n", ms, target,
              ms < target ? "ok" : "TOO SLOW");
  return 0;
}
