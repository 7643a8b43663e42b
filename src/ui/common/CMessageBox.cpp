#include "common/CMessageBox.h"

#include <QApplication>

#include "common/CGbString.h"
#include "data/GbText.h"

namespace {
CMessageBox::Interceptor& CurrentInterceptor() {
  static CMessageBox::Interceptor interceptor;
  return interceptor;
}
}  // namespace

CMessageBox::CMessageBox(QWidget* parent) : QMessageBox(parent) {}

std::string CMessageBox::Caption() { return qmq::Utf8ToGb("Tavoleni提示"); }

void CMessageBox::SetInterceptor(Interceptor interceptor) {
  CurrentInterceptor() = std::move(interceptor);
}

void CMessageBox::Show(const std::string& text, const std::string& caption) {
  if (CurrentInterceptor()) {
    CurrentInterceptor()(caption, text);
    return;
  }
  CMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(CGbString(caption));
  box.setTextFormat(Qt::PlainText);  // a message may carry a manual's text: never markup
  box.setText(CGbString(text));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}
