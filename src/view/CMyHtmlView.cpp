#include "view/CMyHtmlView.h"

CMyHtmlView::CMyHtmlView(QWidget* parent) : QWebEngineView(parent) {}

CMyHtmlView::~CMyHtmlView() {
  if (qmq::Links().pageView == this) qmq::Links().pageView = nullptr;
}

void CMyHtmlView::DisplayPage(const char*, QWidget*) {}

void CMyHtmlView::GoHistory(int) {}

std::string CMyHtmlView::GetCurrentPageReference() const { return currentPageReference_; }
