#pragma once
// The program-wide links between the windows. Each window registers itself here when it is
// created and clears its entry when it is destroyed; every user checks a link for null and
// does nothing while the window does not exist. The links are abstract so that each window
// can be tested with stand-ins for the others.
#include <string>

#include "data/Settings.h"

class QWidget;

namespace qmq {

class CatalogueNode;

// Navigation tab indexes.
enum NavigationTab { kTabContents = 0, kTabIndex = 1, kTabSearch = 2, kTabBookmarks = 3 };

class MainWindowLink {
 public:
  virtual ~MainWindowLink() = default;
  // text: GB 2312 bytes.
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void ToggleNavigationPane() = 0;
  // 1 restore, 2 collapse, anything else toggles.
  virtual void SetNavigationPane(int mode) = 0;
  virtual void StepNavigationPane(int steps) = 0;
  virtual void ShowSearchDialog() = 0;
};

class PageViewLink {
 public:
  virtual ~PageViewLink() = default;
  // reference: GB 2312 bytes or null (default page). requester gets the focus once loaded.
  virtual void DisplayPage(const char* reference, QWidget* requester) = 0;
  // 0 back, 1 forward.
  virtual void GoHistory(int direction) = 0;
  virtual std::string GetCurrentPageReference() const = 0;
};

class ContentsTreeLink {
 public:
  virtual ~ContentsTreeLink() = default;
  // url: the address of a link the page view cancelled. Returns 0 only for null.
  virtual int FollowNavigatedPage(const char* url) = 0;
  virtual void NextPage() = 0;
  virtual void PreviousPage() = 0;
  virtual void ExpandAll() = 0;
  virtual void CollapseAll() = 0;
  virtual void SelectNodeByReference(const char* reference) = 0;
  // The catalogue's root, the selected node (null when none) and selecting a node (its page
  // is shown). The defaults serve stand-ins that do not need them.
  virtual const CatalogueNode* RootNode() const { return nullptr; }
  virtual const CatalogueNode* SelectedNode() const { return nullptr; }
  virtual void SelectNode(const CatalogueNode* /*node*/) {}
};

class NavigationLink {
 public:
  virtual ~NavigationLink() = default;
  virtual int CurrentTab() const = 0;
  virtual void ShowPage(int page) = 0;
  // Makes tab n current (when it is not) and shows its page.
  virtual void SwitchToTab(int page) = 0;
  // Writes the input history, search results and bookmarks files.
  virtual void SaveLists() = 0;
};

struct ProgramLinks {
  MainWindowLink* mainWindow = nullptr;
  PageViewLink* pageView = nullptr;
  NavigationLink* navigation = nullptr;
  ContentsTreeLink* contentsTree = nullptr;
  // The contents-tree node selected most recently (the search dialog searches below it).
  const CatalogueNode* searchScopeItem = nullptr;
  // Main toolbar client height / 27, set once by the main window.
  double layoutScale = 1.0;
  // Manual folder, page folder name, catalogue path, title, last selection, placement.
  StartupValues startup;
};

inline ProgramLinks& Links() {
  static ProgramLinks links;
  return links;
}

}  // namespace qmq
