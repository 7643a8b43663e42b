#pragma once
// The page view: the splitter's right pane, showing one manual page at a time.
// (Initial outline: the page loading, links and history are filled in with the page view.)
#include <QWebEngineView>
#include <string>

#include "app/ProgramLinks.h"

class CMyHtmlView : public QWebEngineView, public qmq::PageViewLink {
  Q_OBJECT
 public:
  explicit CMyHtmlView(QWidget* parent = nullptr);
  ~CMyHtmlView() override;

  void DisplayPage(const char* reference, QWidget* requester) override;
  void GoHistory(int direction) override;
  std::string GetCurrentPageReference() const override;

 private:
  std::string currentPageReference_;
};
