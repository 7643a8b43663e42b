#pragma once
// What the reader tells the user in the status line when the manual or one of its pages
// cannot be read: the default page is shown instead, and these texts (GB 2312) say why.
#include <string>
#include <string_view>

#include "data/Catalogue.h"
#include "data/PageContainer.h"

namespace qmq {

struct PageAddress;

enum class CatalogueProblem {
  None,
  FolderMissing,  // the manual folder itself does not exist
  FileMissing,
  Empty,
  UnknownForm,
  OpenFailed,  // found, but the second open failed (the message box also tells)
  NoNodes,     // read, but it holds no catalogue line
};

// Why a catalogue load with outcome gave the catalogue at path no nodes (None when it has).
CatalogueProblem DiagnoseCatalogue(const std::string& cataloguePath, CatalogueReadOutcome outcome,
                                   bool hasNodes);

// The status-line text for problem, naming the catalogue file; empty for None and when no
// catalogue was named.
std::string CatalogueProblemText(CatalogueProblem problem, const std::string& cataloguePath);

// The status-line text for a page reference that could not be shown, naming it and saying
// why: address is where the reference leads (null when it names no container and entry);
// the container is examined again to find the cause. A page that could be extracted was not
// written.
// files finds the container as the page view found it (exactly when null).
std::string PageProblemText(std::string_view reference, const PageAddress* address,
                            const FileLookup* files = nullptr);
// The status-line text for a page whose temporary file was written but that the browser could
// not load.
std::string PageLoadFailedText(std::string_view reference);

}  // namespace qmq
