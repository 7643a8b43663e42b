/*
 * Turns the reader's arguments into a CommandLine, then resolves a manual named by path into its
 * folder and catalogue base name. Options take the next argument as their value, one bare argument
 * names the manual, and the first problem ends parsing with a message in error.
 */
#include "app/CommandLine.h"

#include "data/GbText.h"
#include "data/ManualLayout.h"

namespace qmq {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<std::string>* target = nullptr;
    if (arg == "--manual") {
      target = &result.manualFolder;
    } else if (arg == "--screenshot") {
      target = &result.screenshotFile;
    } else if (!arg.empty() && arg.front() != '-') {
      if (result.manualPath) {
        result.error = "more than one manual named: " + arg;
        return result;
      }
      result.manualPath = arg;
      continue;
    } else {
      result.error = "unknown argument: " + arg;
      return result;
    }
    if (target->has_value()) {
      result.error = arg + " given twice";
      return result;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      result.error = arg + " needs a value";
      return result;
    }
    *target = args[++i];
  }
  // This is checked after the loop, so the conflict is found in either order, e.g. "DIR --manual
  // X".
  if (result.manualFolder && result.manualPath) {
    result.error = "--manual and a named manual given together";
  }
  return result;
}

NamedManual ResolveNamedManual(std::string_view path, bool isFolder, char separator) {
  NamedManual named;
  if (isFolder) {
    named.folder = path;
    named.understood = !path.empty();
    return named;
  }
  // Only the name after the last separator decides. A file path without any separator is not
  // understood.
  const std::size_t cut = FindLastSeparator(path, separator);
  if (cut == std::string_view::npos) return named;
  const std::string_view name = path.substr(cut + 1);
  const std::string manualDat =
      std::string(kDefaultCatalogueBaseName) + std::string(kCatalogueExtension);
  // The default catalogue name is tried first. Otherwise the name must end in the project suffix,
  // and its base part must have between kMinProjectName and kMaxProjectName bytes.
  if (GbEqualsNoCase(name, manualDat)) {
    named.catalogueBaseName = std::string(kDefaultCatalogueBaseName);
  } else if (name.size() >= kMinProjectName + kProjectCatalogueSuffix.size() &&
             name.size() <= kMaxProjectName + kProjectCatalogueSuffix.size() &&
             GbEqualsNoCase(name.substr(name.size() - kProjectCatalogueSuffix.size()),
                            kProjectCatalogueSuffix)) {
    // The base name is the file name with the suffix cut off; its letter case is kept as given.
    named.catalogueBaseName =
        std::string(name.substr(0, name.size() - kProjectCatalogueSuffix.size()));
  } else {
    return named;
  }
  // A catalogue at the root of the file system lies in the root folder.
  named.folder = std::string(path.substr(0, cut == 0 ? 1 : cut));
  named.understood = true;
  return named;
}

const char* CommandLineUsage() {
  return "usage: qmqManual [--manual DIR | MANUAL] [--screenshot FILE]\n"
         "  --manual DIR       read the manual in DIR instead of the one beside the program\n"
         "  MANUAL             a manual folder, or its catalogue manual.dat or NAME_pj.dat\n"
         "  --screenshot FILE  save a picture of the window once the first page is shown, then "
         "close it\n";
}

}  // namespace qmq
