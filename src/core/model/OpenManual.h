#pragma once
// The open manual: everything the windows share about the manual being read, without any
// drawing. The application reads the settings file and loads the catalogue into it once,
// before any window exists, hands it to the windows through their constructors, and writes
// the settings file from it once, after the windows have closed.
//
// Windows keep their own state in it (the selected node, the current page and its history,
// the search scope); they tell each other about changes through Qt signals, which the main
// window connects in one place.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalogue.h"
#include "data/CatalogueTree.h"
#include "data/FileLookup.h"
#include "data/Settings.h"
#include "model/Bookmarks.h"
#include "model/ListFiles.h"
#include "model/ReadingProblems.h"
#include "model/PageHistory.h"

namespace qmq {

struct SearchedManual;

// Where a page reference's page is looked for: the container's first-choice base path
// (without ".qsc"; the page container reader tries the second choice, SecondChoiceBasePath,
// itself) and the entry name.
struct PageAddress {
  std::string containerBase;
  std::string entry;
};

class OpenManual {
 public:
  // A manual with the given start-up values (tests build these by hand); no catalogue yet.
  // An empty manual folder means no manual: nothing is written at close. userFolder as for
  // Read.
  explicit OpenManual(StartupValues values = StartupValues(),
                      std::string userFolder = std::string());
  ~OpenManual();
  OpenManual(const OpenManual&) = delete;
  OpenManual& operator=(const OpenManual&) = delete;

  // Reads the settings file of manualFolder (missing values take their defaults). userFolder
  // is the folder of the user's own for this manual (UserFilesFolder) where the reader's files
  // go when the manual folder cannot take them; empty: the manual folder only.
  static std::unique_ptr<OpenManual> Read(const std::string& manualFolder,
                                          const std::string& userFolder = std::string());

  // Reads the given catalogue instead of the one the settings name: baseName "manual" for
  // manual.dat, a project's name for its NAME_pj.dat (and its page folder NAME). The settings
  // file keeps naming its own catalogue.
  void ChooseCatalogue(const std::string& baseName);

  // Loads the catalogue named by the start-up values, replacing any loaded before. The
  // outcome tells the caller whether to report a failed load ("加载数据文件失败!").
  CatalogueReadOutcome LoadCatalogue();
  // Takes a catalogue built elsewhere (tests).
  void SetCatalogue(std::unique_ptr<CatalogueTree> tree);
  // Why the catalogue has no nodes (None when it has), and the status-line text saying so
  // (empty when it has nodes).
  CatalogueProblem CatalogueLoadProblem() const { return catalogueProblem_; }
  std::string CatalogueProblemText() const;

  // ---- start-up values (GB 2312 bytes; paths in the file system's bytes) ----
  const std::string& ManualFolder() const { return startup_.manualFolder; }
  // The manual's files as the manual names them, found in any letter case and in UTF-8 or GB
  // names; each folder is listed once while the manual is open.
  const FileLookup& Files() const { return *files_; }
  std::shared_ptr<const FileLookup> SharedFiles() const { return files_; }
  // The user's folder for this manual's reader files; empty when there is none.
  const std::string& UserFolder() const { return userFolder_; }
  // The page folder's name and the catalogue's base name: "manual" or the project's name.
  const std::string& CatalogueBaseName() const { return startup_.catalogueBaseName; }
  // Empty when none was named.
  std::string CataloguePath() const { return startup_.cataloguePath.value_or(std::string()); }
  // The window title from the settings file; empty when there is none.
  std::string WindowTitle() const { return startup_.windowTitle.value_or(std::string()); }
  // The selection path saved at the last close ("Root\\...\\Node\\"); empty when none.
  std::string LastSelectionPath() const {
    return startup_.lastSelectionPath.value_or(std::string());
  }
  // The window placement: read at start, updated by the main window at close.
  WindowPlacement& Placement() { return startup_.placement; }
  const WindowPlacement& Placement() const { return startup_.placement; }

  // ---- the catalogue ----
  const CatalogueTree* Catalogue() const { return catalogue_.get(); }
  // Null when no catalogue or an empty one was loaded.
  const CatalogueNode* Root() const;
  // The node a saved selection path names (FindNodeByPath); null when it names none.
  const CatalogueNode* FindSavedSelection() const;

  // ---- state the windows share ----
  // The node selected in the contents tree; null when none.
  const CatalogueNode* SelectedNode() const { return selectedNode_; }
  void SetSelectedNode(const CatalogueNode* node) { selectedNode_ = node; }
  // The contents-tree node selected most recently (a later empty selection leaves it): the
  // search dialog searches below it.
  const CatalogueNode* SearchScope() const { return searchScope_; }
  void SetSearchScope(const CatalogueNode* node) { searchScope_ = node; }
  // What a search reads of this manual: its tree, the search scope and its pages.
  SearchedManual ForSearch() const;
  // The page reference shown last ("NULL" after the default page file, "IDR_HTML_QMQ" after
  // the built-in page; empty before any).
  const std::string& CurrentPageReference() const { return currentPageReference_; }
  // A page shown other than the search hit's opened just before (OpenSearchHit) ends the hit's
  // marks.
  void SetCurrentPageReference(std::string reference);
  PageHistory& History() { return history_; }
  const PageHistory& History() const { return history_; }
  // Main toolbar client height / 27, set once by the main window; every pane lays out with it.
  double LayoutScale() const { return layoutScale_; }
  void SetLayoutScale(double scale) { layoutScale_ = scale; }

  // ---- the searched text marked in a search hit's page ----
  // A hit of a search is opened: its page (reference), shown now or about to be shown, marks
  // text (GB 2312 bytes, as searched). An empty text marks nothing: the hits of a title
  // search, and saved hits whose search is not known. Replaces the hit opened before. True
  // when the hit's page is the page shown: its marks change now, without a page load.
  bool OpenSearchHit(std::string reference, std::string text);
  // The text marked in the page shown: the opened hit's while its page is shown, from the
  // moment it is shown on; empty once any other page has been shown after it (the hit's page
  // shown again later has no marks).
  std::string SearchMarkText() const;

  // ---- the navigation pane's lists, kept for the next run ----
  // The bookmarks and the search page's last results, each read from its file on first use
  // (Load; the user folder's copy when it is newer) and written at close only when it was read.
  BookmarkList& Bookmarks() { return bookmarks_; }
  const BookmarkList& Bookmarks() const { return bookmarks_; }
  SearchResultList& SearchResults() { return searchResults_; }
  const SearchResultList& SearchResults() const { return searchResults_; }
  // The input box's entries, most recent first, handed over by the navigation pane when the
  // window closes. None while the pane has not: the history file then stays as it is.
  void SetInputHistory(std::vector<std::string> entries) { inputHistory_ = std::move(entries); }
  const std::optional<std::vector<std::string>>& InputHistory() const { return inputHistory_; }

  // ---- operations ----
  // Where the page of reference ("container(entry)") lies; nothing for a reference that does
  // not name a container and an entry. The container's file is found through Files().
  std::optional<PageAddress> PageAddressOf(std::string_view reference) const;
  // The nodes F6 and F5 move to from the selected node (NextPageTarget, PreviousPageTarget).
  const CatalogueNode* NextPage() const;
  const CatalogueNode* PreviousPage() const;

  // ---- the reader's own files (settings, list files) ----
  // The path to read the file named fileName (kSettingsFileName, kBookmarksFileName, ...)
  // from: the manual folder's copy, or the user folder's when that one is newer or the only one.
  std::string ReaderFileToRead(std::string_view fileName) const;
  // Replaces the file fileName with bytes, in the manual folder or, when that cannot take it,
  // in the user folder; never half written. False when it could not be written at all.
  bool WriteReaderFile(std::string_view fileName, std::string_view bytes) const;

  // ---- at close ----
  // The navigation pane's width when the window closed; 0 while the window has not closed.
  void SetClosingPaneWidth(int width) { closingPaneWidth_ = width; }
  int ClosingPaneWidth() const { return closingPaneWidth_; }
  // The settings file's line 3: the path of the selected node or, when the selection has
  // been cleared (a reference no node carries), of the node selected most recently, so that
  // the reading position survives the close; " " only when no node was ever selected.
  std::string ClosingSelectionPath() const;
  // Writes the reader's files, each through WriteReaderFile (the manual folder, or the user
  // folder when the manual folder cannot take it): the settings file (title and project kept,
  // the selection path, the placement with the closing pane width when over 100) and the list
  // files (SaveLists: the input history when the pane handed it over, the search results and
  // bookmarks when they were read). Nothing without a manual folder. False when a file could
  // not be written.
  bool WriteFilesAtClose();

 private:
  StartupValues startup_;
  std::string userFolder_;
  std::shared_ptr<const FileLookup> files_;
  std::unique_ptr<CatalogueTree> catalogue_;
  CatalogueProblem catalogueProblem_ = CatalogueProblem::FileMissing;
  const CatalogueNode* selectedNode_ = nullptr;
  const CatalogueNode* searchScope_ = nullptr;
  std::string currentPageReference_;
  // The hit opened last: its page, the text it marks, and whether its page is the one shown.
  struct SearchHitMarks {
    std::string reference;
    std::string text;
    bool shown = false;
  };
  std::optional<SearchHitMarks> hitMarks_;
  PageHistory history_;
  BookmarkList bookmarks_;
  SearchResultList searchResults_;
  std::optional<std::vector<std::string>> inputHistory_;
  double layoutScale_ = 1.0;
  int closingPaneWidth_ = 0;
};

}  // namespace qmq
