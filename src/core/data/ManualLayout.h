#pragma once
// The layout of the manual folder: where the catalogue, the page folder, the page containers,
// the temporary page files, the default page and the reader's own settings and list files lie.
//
//   <manual folder>/manual.dat             catalogue (NAME_pj.dat for the project NAME)
//   <manual folder>/<page folder>/         page containers and pictures (page folder: "manual",
//                                          or the project's NAME)
//   <page folder>/<container>.qsc          a container; second choice
//   <page folder>/<container>/<container>.qsc
//   <container base>_qmqsc.htm             the temporary page file beside its container
//   <manual folder>/qmqManualDef.htm       the default page
//   <manual folder>/qmqManual.cfg          settings
//   <manual folder>/qmqManualMark.cfg      bookmarks
//   <manual folder>/qmqManualFind.cfg      search results
//   <manual folder>/qmqManualUserInput.cfg input history
//
// The reader's own files (settings and list files) go into the manual folder. When that folder
// cannot take them (a disc, a read-only share, a folder of another user), they go into a folder
// of the user's own instead, one per manual folder:
//   <user configuration folder>/qmqManual/<UserFolderName(manual folder)>/
// At start the reader reads the copy there when it exists and is newer than the manual
// folder's copy, or when the manual folder has none.
#include <cstddef>
#include <string>
#include <string_view>

#include "data/GbPath.h"

namespace qmq {

inline constexpr std::string_view kDefaultCatalogueBaseName = "manual";
inline constexpr std::string_view kCatalogueExtension = ".dat";
inline constexpr std::string_view kProjectCatalogueSuffix = "_pj.dat";
// A project's name (its catalogue NAME_pj.dat, its page folder NAME) has 2 to 51 bytes.
inline constexpr std::size_t kMinProjectName = 2;
inline constexpr std::size_t kMaxProjectName = 51;
inline constexpr std::string_view kContainerExtension = ".qsc";
inline constexpr std::string_view kTemporaryPageSuffix = "_qmqsc.htm";
inline constexpr std::string_view kDefaultPageFileName = "qmqManualDef.htm";
inline constexpr std::string_view kSettingsFileName = "qmqManual.cfg";
inline constexpr std::string_view kBookmarksFileName = "qmqManualMark.cfg";
inline constexpr std::string_view kSearchResultsFileName = "qmqManualFind.cfg";
inline constexpr std::string_view kInputHistoryFileName = "qmqManualUserInput.cfg";
inline constexpr std::string_view kUserFilesFolderName = "qmqManual";

// "<manualFolder><sep>manual.dat".
std::string DefaultCataloguePath(std::string_view manualFolder, char separator = kPathSeparator);
// "<manualFolder><sep><project>_pj.dat".
std::string ProjectCataloguePath(std::string_view manualFolder, std::string_view project,
                                 char separator = kPathSeparator);

// "<manualFolder><sep><pageFolder><sep>": the folder that container names are appended to.
std::string PageFolderPrefix(std::string_view manualFolder, std::string_view pageFolder,
                             char separator = kPathSeparator);
// The first-choice base path (without ".qsc") of a container named in a page reference.
std::string ContainerBasePath(std::string_view manualFolder, std::string_view pageFolder,
                              std::string_view container, char separator = kPathSeparator);
// The second-choice base path for basePath: the sub-folder of the container's own name,
// "<basePath><sep><last component of basePath>".
std::string SecondChoiceBasePath(std::string_view basePath, char separator = kPathSeparator);
// "<basePath>.qsc".
std::string ContainerFilePath(std::string_view basePath);
// "<usedBase>_qmqsc.htm": the temporary page file beside the container that was opened.
std::string TemporaryPagePath(std::string_view usedBase);

// The path of the manual's own file name (relative to manualFolder, as the manual or the reader
// names it): the existing file as FileLookup finds it (any letter case, UTF-8 or GB name), or
// "<manualFolder><sep><name>" when there is none.
std::string ManualFilePath(std::string_view manualFolder, std::string_view name,
                           char separator = kPathSeparator);

// "<manualFolder><sep>qmqManualDef.htm".
std::string DefaultPageFilePath(std::string_view manualFolder, char separator = kPathSeparator);
// "<manualFolder><sep>qmqManual.cfg".
std::string SettingsFilePath(std::string_view manualFolder, char separator = kPathSeparator);
// "<manualFolder><sep><fileName>" for one of the list files above.
std::string ListFilePath(std::string_view manualFolder, std::string_view fileName,
                         char separator = kPathSeparator);

// ---- the reader's own files ----
// A folder name for the manual folder's absolute path: the path's bytes with every byte other
// than an ASCII letter, digit, ".", "-" or "_" turned into "_" (leading separators dropped, at
// most the last 48 bytes kept), then "-" and 16 hex digits of a hash of the whole path, so that
// two folders never share a name and the name still says which manual it is.
std::string UserFolderName(std::string_view manualFolder);
// "<configFolder><sep>qmqManual<sep><UserFolderName(manualFolder)>"; empty when configFolder
// is empty (no user folder is known).
std::string UserFilesFolder(std::string_view configFolder, std::string_view manualFolder,
                            char separator = kPathSeparator);

// The path to read the reader's file fileName from: the user folder's copy when it exists and
// is newer than the manual folder's, or the manual folder has none; else the manual folder's
// (ManualFilePath: found under the name it has). An empty userFolder means the manual folder
// only.
std::string ReaderFileToRead(std::string_view manualFolder, std::string_view userFolder,
                             std::string_view fileName, char separator = kPathSeparator);
// Replaces the reader's file fileName with bytes (WriteFileReplacing: never half written):
// in the manual folder (under the name it has there, ManualFilePath), or, when that fails, in
// userFolder, which is created when missing. False when neither took it.
bool WriteReaderFile(std::string_view manualFolder, std::string_view userFolder,
                     std::string_view fileName, std::string_view bytes,
                     char separator = kPathSeparator);

}  // namespace qmq
