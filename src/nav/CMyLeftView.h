#pragma once
// The navigation pane: the splitter's left pane, filled by the navigation tab control.
// (Initial outline: the tabs are filled in with the navigation pane.)
#include <QWidget>

class CMyLeftView : public QWidget {
  Q_OBJECT
 public:
  explicit CMyLeftView(QWidget* parent = nullptr);
  ~CMyLeftView() override;

  // Creates the tab control with its four pages; does nothing when it exists already.
  void CreateNavigationTabs();
};
