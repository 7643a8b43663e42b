#include "support/TestManual.h"

#include <filesystem>

#include "support/TestPaths.h"

namespace qmqtest {

std::unique_ptr<qmq::OpenManual> LoadTestManual(const std::string& folder,
                                                const std::string& catalogueGb, bool manualFolder) {
  const std::string path = (std::filesystem::path(folder) / "manual.dat").string();
  WriteFileBytes(path, catalogueGb);
  qmq::StartupValues values;
  values.cataloguePath = path;
  if (manualFolder) values.manualFolder = folder;
  auto manual = std::make_unique<qmq::OpenManual>(std::move(values));
  manual->LoadCatalogue();
  return manual;
}

}  // namespace qmqtest
