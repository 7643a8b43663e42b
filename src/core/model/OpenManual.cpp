/*
 * Holds what the reader's windows share about one manual: start-up values from the settings file,
 * the catalogue tree, node pointers into that tree, the page shown, the opened search hit and the
 * list files. Read builds it from the settings file, LoadCatalogue or SetCatalogue then install a
 * tree, and WriteFilesAtClose writes the settings and list files at the end. selectedNode_ and
 * searchScope_ point into catalogue_, so every tree replacement clears them first.
 */
#include "model/OpenManual.h"

#include "data/GbText.h"
#include "data/ManualLayout.h"
#include "model/SavedLists.h"
#include "search/SearchEngine.h"
#include "tree/TreeNavigation.h"

namespace qmq {

// files_ is built from startup_.manualFolder, not from values, which has already been moved from;
// this works because startup_ is declared before files_.
OpenManual::OpenManual(StartupValues values, std::string userFolder)
    : startup_(std::move(values)),
      userFolder_(std::move(userFolder)),
      files_(std::make_shared<FileLookup>(startup_.manualFolder)),
      bookmarks_(startup_.manualFolder, userFolder_),
      searchResults_(startup_.manualFolder, userFolder_) {}

OpenManual::~OpenManual() = default;

std::unique_ptr<OpenManual> OpenManual::Read(const std::string& manualFolder,
                                             const std::string& userFolder) {
  // No object exists yet, so the free qmq::ReaderFileToRead picks the settings copy: the user
  // folder's when newer or the only one.
  StartupValues values = ReadSettings(
      manualFolder, qmq::ReaderFileToRead(manualFolder, userFolder, kSettingsFileName));
  // The folder passed in is kept, whatever ReadSettings returned for it.
  values.manualFolder = manualFolder;
  return std::make_unique<OpenManual>(std::move(values), userFolder);
}

void OpenManual::ChooseCatalogue(const std::string& baseName) {
  startup_.catalogueBaseName = baseName;
  // The default base name takes kCatalogueExtension; any project name takes
  // kProjectCatalogueSuffix. If PathOf yields no path, LoadCatalogue reports FileMissing.
  startup_.cataloguePath =
      files_->PathOf(baseName == kDefaultCatalogueBaseName
                         ? std::string(kDefaultCatalogueBaseName) + std::string(kCatalogueExtension)
                         : baseName + std::string(kProjectCatalogueSuffix));
}

CatalogueReadOutcome OpenManual::LoadCatalogue() {
  // Both pointers lead into the tree about to be replaced; kept, they would dangle.
  selectedNode_ = nullptr;
  searchScope_ = nullptr;
  if (!startup_.cataloguePath) {
    catalogue_.reset();
    catalogueProblem_ = CatalogueProblem::FileMissing;
    return CatalogueReadOutcome::Unusable;
  }
  CatalogueLoad load = BuildCatalogueTree(*startup_.cataloguePath);
  catalogue_ = std::move(load.tree);
  // catalogue_ must be assigned before Root() is asked whether the new tree has nodes.
  catalogueProblem_ = DiagnoseCatalogue(*startup_.cataloguePath, load.outcome, Root() != nullptr);
  return load.outcome;
}

SearchedManual OpenManual::ForSearch() const {
  return {Root(), searchScope_, startup_.manualFolder, startup_.catalogueBaseName, files_};
}

void OpenManual::SetCatalogue(std::unique_ptr<CatalogueTree> tree) {
  selectedNode_ = nullptr;
  searchScope_ = nullptr;
  catalogue_ = std::move(tree);
  // No path is involved here, so the problem can only be None or NoNodes.
  catalogueProblem_ = Root() ? CatalogueProblem::None : CatalogueProblem::NoNodes;
}

std::string OpenManual::CatalogueProblemText() const {
  return qmq::CatalogueProblemText(catalogueProblem_, CataloguePath());
}

const CatalogueNode* OpenManual::Root() const { return catalogue_ ? catalogue_->Root() : nullptr; }

const CatalogueNode* OpenManual::FindSavedSelection() const {
  const std::string path = LastSelectionPath();
  return path.empty() ? nullptr : FindNodeByPath(Root(), path);
}

std::optional<PageAddress> OpenManual::PageAddressOf(std::string_view reference) const {
  std::optional<PageReferenceParts> split = SplitPageReferenceParts(reference);
  if (!split) return std::nullopt;
  return PageAddress{
      ContainerBasePath(startup_.manualFolder, startup_.catalogueBaseName, split->container),
      std::move(split->entry)};
}

// Example: OpenSearchHit("A(b)", "x") while "C(d)" is shown stores shown=false. Then "a(b)"
// matches case-insensitively and sets shown. Any later page, even "A(b)" again, resets the marks.
void OpenManual::SetCurrentPageReference(std::string reference) {
  // The page a hit was opened for is shown (once); any other page ends its marks.
  if (hitMarks_ && !hitMarks_->shown && GbEqualsNoCase(reference, hitMarks_->reference)) {
    hitMarks_->shown = true;
  } else {
    hitMarks_.reset();
  }
  currentPageReference_ = std::move(reference);
}

bool OpenManual::OpenSearchHit(std::string reference, std::string text) {
  // The previous hit's marks go even when the new reference is empty.
  hitMarks_.reset();
  if (reference.empty()) return false;
  // A hit whose page is shown already marks it at once; the page view does not load it again.
  const bool shown = GbEqualsNoCase(reference, currentPageReference_);
  // An empty text keeps no marks, but the return value still reports whether the page is already
  // shown.
  if (!text.empty()) hitMarks_ = SearchHitMarks{std::move(reference), std::move(text), shown};
  return shown;
}

std::string OpenManual::SearchMarkText() const {
  return hitMarks_ && hitMarks_->shown ? hitMarks_->text : std::string();
}

const CatalogueNode* OpenManual::NextPage() const { return NextPageTarget(selectedNode_, Root()); }

const CatalogueNode* OpenManual::PreviousPage() const {
  return PreviousPageTarget(selectedNode_, Root());
}

std::string OpenManual::ClosingSelectionPath() const {
  return BuildSelectionPath(selectedNode_ ? selectedNode_ : searchScope_);
}

std::string OpenManual::ReaderFileToRead(std::string_view fileName) const {
  return qmq::ReaderFileToRead(startup_.manualFolder, userFolder_, fileName);
}

bool OpenManual::WriteReaderFile(std::string_view fileName, std::string_view bytes) const {
  // Without a manual folder nothing is written and false is returned.
  if (startup_.manualFolder.empty()) return false;
  return qmq::WriteReaderFile(startup_.manualFolder, userFolder_, fileName, bytes);
}

bool OpenManual::WriteFilesAtClose() {
  if (startup_.manualFolder.empty()) return false;
  // The current settings file's path goes to FormatSettings alongside the new selection, pane
  // width and placement.
  const bool settings = WriteReaderFile(
      kSettingsFileName,
      FormatSettings(startup_.manualFolder, ReaderFileToRead(kSettingsFileName),
                     ClosingSelectionPath(), closingPaneWidth_, startup_.placement));
  const SavedListFiles lists =
      SaveLists(startup_.manualFolder, userFolder_, inputHistory_ ? &*inputHistory_ : nullptr,
                searchResults_, bookmarks_);
  // A list that never needed writing does not count as a failure: history never handed over, or a
  // list never loaded.
  return settings && (lists.inputHistory || !inputHistory_) &&
         (lists.searchResults || !searchResults_.Loaded()) &&
         (lists.bookmarks || !bookmarks_.Loaded());
}

}  // namespace qmq
