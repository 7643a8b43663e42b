#pragma once
// The manual a widget benchmark works on: read from its folder as the reader reads it at
// start, with its catalogue loaded and the layout at scale 1.
#include <cstdio>
#include <memory>

#include "model/OpenManual.h"

// Null, after saying why on stderr, when the folder holds no manual with a catalogue.
inline std::unique_ptr<qmq::OpenManual> LoadBenchManual(const char* folder) {
  std::unique_ptr<qmq::OpenManual> manual = qmq::OpenManual::Read(folder);
  if (manual) manual->LoadCatalogue();
  if (!manual || !manual->Root()) {
    std::fprintf(stderr, "cannot load the manual in %s\n", folder);
    return nullptr;
  }
  manual->SetLayoutScale(1.0);
  return manual;
}
