#include "nav/CMyLeftView.h"

CMyLeftView::CMyLeftView(QWidget* parent) : QWidget(parent) {}

CMyLeftView::~CMyLeftView() = default;

void CMyLeftView::CreateNavigationTabs() {}
