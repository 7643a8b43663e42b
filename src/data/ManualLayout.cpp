/*
 * Builds the paths of a manual folder's files by joining the folder with the fixed names,
 * extensions and suffixes from ManualLayout.h, using the separator the caller passes. Container
 * paths are made in two steps: first a base path without an extension, then ContainerFilePath adds
 * the extension. SecondChoiceBasePath derives the alternative base, which repeats the base's last
 * component as a sub-folder of the same name.
 */
#include "data/ManualLayout.h"

namespace qmq {

std::string DefaultCataloguePath(std::string_view manualFolder, char separator) {
  return JoinPath(manualFolder,
                  std::string(kDefaultCatalogueBaseName) + std::string(kCatalogueExtension),
                  separator);
}

std::string ProjectCataloguePath(std::string_view manualFolder, std::string_view project,
                                 char separator) {
  return JoinPath(manualFolder, std::string(project) + std::string(kProjectCatalogueSuffix),
                  separator);
}

std::string PageFolderPrefix(std::string_view manualFolder, std::string_view pageFolder,
                             char separator) {
  // A trailing separator is added so that a container name can be appended to the result directly.
  std::string folder = JoinPath(manualFolder, pageFolder, separator);
  folder += separator;
  return folder;
}

std::string ContainerBasePath(std::string_view manualFolder, std::string_view pageFolder,
                              std::string_view container, char separator) {
  return PageFolderPrefix(manualFolder, pageFolder, separator) + std::string(container);
}

std::string SecondChoiceBasePath(std::string_view basePath, char separator) {
  const std::size_t sep = FindLastPathSeparator(basePath, separator);
  // When the base has no separator, the whole base is the name, so "a" is joined onto "a" itself.
  const std::string_view name = sep == std::string_view::npos ? basePath : basePath.substr(sep + 1);
  return JoinPath(basePath, name, separator);
}

std::string ContainerFilePath(std::string_view basePath) {
  return std::string(basePath) + std::string(kContainerExtension);
}

// The suffix goes onto the base that was actually opened, which may be the second choice.
std::string TemporaryPagePath(std::string_view usedBase) {
  return std::string(usedBase) + std::string(kTemporaryPageSuffix);
}

std::string DefaultPageFilePath(std::string_view manualFolder, char separator) {
  return JoinPath(manualFolder, kDefaultPageFileName, separator);
}

std::string SettingsFilePath(std::string_view manualFolder, char separator) {
  return JoinPath(manualFolder, kSettingsFileName, separator);
}

std::string ListFilePath(std::string_view manualFolder, std::string_view fileName, char separator) {
  return JoinPath(manualFolder, fileName, separator);
}

}  // namespace qmq
