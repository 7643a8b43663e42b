#pragma once
// What the catalogue sub-commands say when a catalogue yields no records.
#include <cstdio>
#include <string>

#include "data/Catalogue.h"
#include "data/SystemTexts.h"

// One line on stderr for a catalogue without records; returns the exit code 1.
inline int ReportNoRecords(const char* path, qmq::CatalogueReadOutcome outcome) {
  switch (outcome) {
    case qmq::CatalogueReadOutcome::OpenFailed:
      std::fprintf(stderr, "qmqtool: %s: %s\n", path,
                   std::string(qmq::kCatalogueLoadFailed).c_str());
      break;
    case qmq::CatalogueReadOutcome::Unusable:
      std::fprintf(stderr, "qmqtool: %s: missing, empty or unusable catalogue\n", path);
      break;
    case qmq::CatalogueReadOutcome::Read:
      std::fprintf(stderr, "qmqtool: %s: the catalogue holds no records\n", path);
      break;
  }
  return 1;
}
