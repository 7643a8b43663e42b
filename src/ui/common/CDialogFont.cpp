/*
 * Builds the dialogs' font with its fallback families. It turns dialog units into pixels from the
 * font's measured letter width and line height, measured again on every call.
 */
#include "common/CDialogFont.h"

#include <QFontMetrics>
#include <QPalette>
#include <QWidget>

CDialogFont::CDialogFont() : QFont(QStringLiteral("SimSun"), 9) {
  // Families are tried in this order, so the first one installed is the one used.
  setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
               QStringLiteral("Noto Sans CJK SC")});
}

qmq::DialogBaseUnits CDialogFont::BaseUnits() const {
  const QFontMetrics metrics(*this);
  // The whole upper- and lower-case alphabet is measured in one run. Its total advance and the
  // line height are what the base units are derived from.
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return qmq::DialogBaseUnitsOf(metrics.horizontalAdvance(letters), metrics.height());
}

int CDialogFont::HorizontalUnits(int units) const {
  return qmq::HorizontalDialogUnits(BaseUnits(), units);
}

int CDialogFont::VerticalUnits(int units) const {
  return qmq::VerticalDialogUnits(BaseUnits(), units);
}

QRect CDialogFont::UnitsRect(int x, int y, int width, int height) const {
  // Measures once, so all four values share the same base units.
  const qmq::DialogBaseUnits base = BaseUnits();
  return QRect(qmq::HorizontalDialogUnits(base, x), qmq::VerticalDialogUnits(base, y),
               qmq::HorizontalDialogUnits(base, width), qmq::VerticalDialogUnits(base, height));
}

void CDialogFont::Apply(QWidget* dialog) {
  dialog->setFont(CDialogFont());
  QPalette colours = dialog->palette();
  colours.setColor(QPalette::Window, QColor(224, 223, 227));
  colours.setColor(QPalette::WindowText, QColor(0, 50, 100));
  dialog->setPalette(colours);
  dialog->setAutoFillBackground(true);
}
