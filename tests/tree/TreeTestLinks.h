#pragma once
// Stand-ins for the main window, the page view and the navigation pane that record what the
// contents tree asks of them. Header-only: each widget test is its own program.
#include <string>
#include <vector>

#include "app/ProgramLinks.h"

namespace treetest {

class RecordingMainWindow : public qmq::MainWindowLink {
 public:
  void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
  void ToggleNavigationPane() override {}
  void SetNavigationPane(int) override {}
  void StepNavigationPane(int steps) override { paneSteps.push_back(steps); }
  void ShowSearchDialog() override { ++searchDialogs; }
  std::vector<std::string> statusTexts;
  std::vector<int> paneSteps;
  int searchDialogs = 0;
};

class RecordingPageView : public qmq::PageViewLink {
 public:
  // "(null)" stands for the default page.
  void DisplayPage(const char* reference, QWidget*) override {
    shown.push_back(reference ? reference : "(null)");
    if (reference) current = reference;
  }
  void GoHistory(int direction) override { history.push_back(direction); }
  std::string GetCurrentPageReference() const override { return current; }
  std::vector<std::string> shown;
  std::vector<int> history;
  std::string current;
};

class RecordingNavigation : public qmq::NavigationLink {
 public:
  int CurrentTab() const override { return tab; }
  void ShowPage(int) override {}
  void SwitchToTab(int page) override {
    tab = page;
    switches.push_back(page);
  }
  void SaveLists() override {}
  int tab = 0;
  std::vector<int> switches;
};

// Installs the stand-ins in the program links for one test and removes them afterwards.
struct InstalledLinks {
  InstalledLinks() {
    qmq::Links().mainWindow = &main;
    qmq::Links().pageView = &view;
  }
  ~InstalledLinks() {
    qmq::Links().mainWindow = nullptr;
    qmq::Links().pageView = nullptr;
    if (qmq::Links().navigation == &nav) qmq::Links().navigation = nullptr;
  }
  RecordingMainWindow main;
  RecordingPageView view;
  RecordingNavigation nav;
};

}  // namespace treetest
