#pragma once
// A pop-up menu of commands made from a table: each item is a command number, its text and
// its picture (our own drawing, with its double-size one); command 0 is a separator. The menu
// deletes itself, pictures and all, once it has closed, and reports the command chosen.
#include <QMenu>
#include <QString>
#include <span>

class CCommandMenu : public QMenu {
  Q_OBJECT

 public:
  struct Item {
    int command;          // 0: a separator
    const char* text;     // UTF-8
    const char* picture;  // resource path; null: none
  };

  CCommandMenu(const QString& objectName, std::span<const Item> items, QWidget* parent);

 signals:
  void commandChosen(int command);
};
