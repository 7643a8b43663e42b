/*
 * Turns a path picked in the open dialog or dropped on the window into either a manual to open or
 * a GB 2312 refusal for the status line. It also finds the file a typed path names, and reads the
 * chosen manual ahead of giving up the open one. ChooseDroppedManual reduces a drop to one
 * ChooseManualPath call, and UnreadableManualText explains a ReadNamedManual result.
 */
#include "app/ManualChoice.h"

#include "data/FileLookup.h"
#include "data/GbText.h"
#include "data/ManualLayout.h"
#include "data/SystemTexts.h"
#include "model/OpenManual.h"

namespace qmq {

ManualChoice ChooseManualPath(std::string_view path, PathKind kind, char separator) {
  ManualChoice choice;
  // NotLocal and Missing are refused before any lookup, so only folders and files reach
  // ResolveNamedManual.
  switch (kind) {
    case PathKind::NotLocal:
      choice.refusal = Utf8ToGb("只能打开本机上的手册文件夹或目录文件");
      return choice;
    case PathKind::Missing:
      choice.refusal = Utf8ToGb("找不到") + std::string(path);
      return choice;
    case PathKind::Folder:
    case PathKind::File:
      break;
  }
  choice.named = ResolveNamedManual(path, kind == PathKind::Folder, separator);
  // Refusal stays empty whenever named.understood is set, so callers can test either field.
  if (!choice.named.understood) {
    choice.refusal =
        std::string(path) + Utf8ToGb("不是手册文件夹或目录文件 (manual.dat 或 名称_pj.dat)");
  }
  return choice;
}

std::string FindTypedPath(const std::string& path, char separator) {
  const std::size_t cut = FindLastSeparator(path, separator);
  if (cut == std::string::npos) return path;
  // A separator at index 0, as in "/x", keeps "/" as the folder instead of an empty name.
  const FileLookup folder(path.substr(0, cut == 0 ? 1 : cut));
  // When nothing in the folder matches, the typed path comes back as given.
  return folder.FindPath(path).value_or(path);
}

ManualChoice ChooseDroppedManual(const std::vector<DroppedItem>& items, char separator) {
  if (items.size() > 1) {
    ManualChoice choice;
    choice.refusal = Utf8ToGb("一次只能打开一本手册");
    return choice;
  }
  // An empty drop, such as dragged text, goes through the NotLocal refusal with an empty path.
  if (items.empty()) return ChooseManualPath(std::string_view(), PathKind::NotLocal, separator);
  return ChooseManualPath(items.front().path, items.front().kind, separator);
}

bool FolderHoldsManual(const std::string& folder) {
  const FileLookup files(folder);
  return files.Find(std::string(kDefaultCatalogueBaseName) + std::string(kCatalogueExtension)) ||
         files.Find(kSettingsFileName);
}

ReadManual ReadNamedManual(const NamedManual& named, const std::string& configFolder) {
  ReadManual read;
  read.manual = OpenManual::Read(named.folder, UserFilesFolder(configFolder, named.folder));
  // The named catalogue is chosen before LoadCatalogue so that it replaces the one the settings
  // name.
  if (named.catalogueBaseName) read.manual->ChooseCatalogue(*named.catalogueBaseName);
  read.outcome = read.manual->LoadCatalogue();
  return read;
}

std::string UnreadableManualText(const ReadManual& read) {
  // Only OpenFailed has a fixed text; every other outcome asks the manual itself, so manual must
  // be set here.
  if (read.outcome == CatalogueReadOutcome::OpenFailed) return std::string(kCatalogueLoadFailed);
  return read.manual->CatalogueProblemText();
}

}  // namespace qmq
