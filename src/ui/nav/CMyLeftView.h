#pragma once
// The navigation pane: the splitter's left pane, filled entirely by the navigation tab
// control.
#include <QWidget>

namespace qmq {
class OpenManual;
}

class CNavTabCtrl;

class CMyLeftView : public QWidget {
  Q_OBJECT
 public:
  // manual outlives the pane.
  explicit CMyLeftView(qmq::OpenManual& manual, QWidget* parent = nullptr);
  ~CMyLeftView() override;

  // Creates the tab control with its four pages; does nothing when it exists already.
  void CreateNavigationTabs();
  CNavTabCtrl* NavTabs() const { return tabs_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  qmq::OpenManual& manual_;
  CNavTabCtrl* tabs_ = nullptr;
};
