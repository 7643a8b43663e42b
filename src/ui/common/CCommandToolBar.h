#pragma once
// A fixed toolbar of command buttons made from a table, pictures only: each button has a
// command number, its text (shown as its tooltip) and its picture; command 0 is a separator.
// Each button's action carries its command as its data and is named "command<number>".
#include <QSize>
#include <QString>
#include <QToolBar>
#include <vector>

class CCommandToolBar : public QToolBar {
  Q_OBJECT

 public:
  struct Button {
    int command = 0;  // 0: a separator
    QString text;
    QString picture;  // resource path
  };

  CCommandToolBar(const QString& objectName, QSize iconSize, const std::vector<Button>& buttons,
                  QWidget* parent);

 signals:
  // A button was pressed (or its action triggered).
  void commandChosen(int command);
};
