#include "common/CMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

#include "common/CGbString.h"
#include "data/GbText.h"

namespace {
CMessageBox::Interceptor& CurrentInterceptor() {
  static CMessageBox::Interceptor interceptor;
  return interceptor;
}
}  // namespace

CMessageBox::CMessageBox(const std::string& text, const std::string& caption, QWidget* parent)
    : QMessageBox(parent) {
  const CGbString title(caption);
  setWindowTitle(title);
  setTextFormat(Qt::PlainText);  // a message may carry a manual's text: never markup
  setText(CGbString(text));
  setStandardButtons(QMessageBox::Ok);
  // A message box is as wide as its text, and a short text left the caption cut off in the
  // title bar ("Ta... 提示"). Room for the caption in a title font up to a quarter larger,
  // and for the frame's icon and buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(title) * 5 / 4 + 8 * metrics.height();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
}

std::string CMessageBox::Caption() { return qmq::Utf8ToGb("Tavoleni提示"); }

void CMessageBox::SetInterceptor(Interceptor interceptor) {
  CurrentInterceptor() = std::move(interceptor);
}

void CMessageBox::Show(const std::string& text, const std::string& caption) {
  if (CurrentInterceptor()) {
    CurrentInterceptor()(caption, text);
    return;
  }
  CMessageBox box(text, caption, QApplication::activeWindow());
  box.exec();
}
