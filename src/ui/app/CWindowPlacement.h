#pragma once
// The main window's placement in the settings of the open manual: where the window opens
// and what is stored when it closes. Position and size are kept in the toolkit's own terms
// (frame position, client size), so that a placement read back at the next start gives the
// same window.
#include <QWidget>

#include "data/Settings.h"

class CWindowPlacement {
 public:
  // Moves and sizes window to placement; a placement from another screen setup that no
  // screen shows now is brought onto the nearest screen. A window that opens maximised gets
  // its normal placement first: it returns to it when the user restores it.
  static void Apply(QWidget& window, const qmq::WindowPlacement& placement);
  // Records window's state at close into placement (MainLayout.h, StoreClosingPlacement).
  static void Store(const QWidget& window, qmq::WindowPlacement& placement);
};
