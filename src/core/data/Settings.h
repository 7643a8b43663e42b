#pragma once
// The start-up values and the settings file qmqManual.cfg in the manual folder.
#include <optional>
#include <string>

#include "data/ManualLayout.h"

namespace qmq {

struct WindowPlacement {
  int maximised = 0;
  int left = 100;
  int top = 100;
  int width = 600;
  int height = 500;
  int paneWidth = 200;  // navigation pane (left splitter column)
  int toolbarShown = 1;
};

// The values start-up prepares for the windows. Strings are GB 2312 bytes.
struct StartupValues {
  std::string manualFolder;
  std::string catalogueBaseName{kDefaultCatalogueBaseName};
  std::optional<std::string> cataloguePath;      // consumed by the contents tree
  std::optional<std::string> windowTitle;        // consumed by the main window
  std::optional<std::string> lastSelectionPath;  // consumed by the contents tree
  WindowPlacement placement;
};

// Fills everything but manualFolder from the settings file in manualFolder (which the
// result also carries).
StartupValues ReadSettings(const std::string& manualFolder);
// The same from the settings file at settingsPath (the manual folder's own, or the copy in the
// user's folder); the catalogue paths are formed in manualFolder.
StartupValues ReadSettings(const std::string& manualFolder, const std::string& settingsPath);

// Rewrites the settings file. selectionPath is the line-3 text ("Root\\...\\Node\\" or " "),
// treeWidth the contents tree's client width (taken into placement.paneWidth when > 100).
// Writes through a temporary file in the same folder renamed over the old one, so a failure
// leaves the old file untouched. Returns false when nothing was written.
bool WriteSettings(const std::string& manualFolder, const std::string& selectionPath, int treeWidth,
                   WindowPlacement& placement);
// The bytes WriteSettings writes, with lines 1 and 2 kept from the file at oldSettingsPath.
std::string FormatSettings(const std::string& manualFolder, const std::string& oldSettingsPath,
                           const std::string& selectionPath, int treeWidth,
                           WindowPlacement& placement);

}  // namespace qmq
