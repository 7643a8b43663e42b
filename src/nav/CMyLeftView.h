#pragma once
// The navigation pane: the splitter's left pane, filled entirely by the navigation tab
// control.
#include <QWidget>

class CNavTabCtrl;

class CMyLeftView : public QWidget {
  Q_OBJECT
 public:
  explicit CMyLeftView(QWidget* parent = nullptr);
  ~CMyLeftView() override;

  // Creates the tab control with its four pages and registers it in the program links; does
  // nothing when it exists already.
  void CreateNavigationTabs();
  CNavTabCtrl* NavTabs() const { return tabs_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CNavTabCtrl* tabs_ = nullptr;
};
