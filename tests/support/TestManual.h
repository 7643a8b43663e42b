#pragma once
// Open manuals for tests: a catalogue written into a folder and loaded, as the application
// does at start, without a settings file.
#include <memory>
#include <string>

#include "reader/OpenManual.h"

namespace qmqtest {

// Writes catalogueGb (GB 2312 bytes) as "manual.dat" into folder and loads it. The manual
// folder stays empty unless manualFolder is set: then the settings file goes there at close.
std::unique_ptr<qmq::OpenManual> LoadTestManual(const std::string& folder,
                                                const std::string& catalogueGb,
                                                bool manualFolder = false);

}  // namespace qmqtest
