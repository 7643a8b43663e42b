/*
 * Builds the menu from the item table, in order. Each action keeps its command number as data and
 * reports it through commandChosen when triggered.
 */
#include "common/CCommandMenu.h"

#include <QAction>

#include "common/CResourceIcon.h"

CCommandMenu::CCommandMenu(const QString& objectName, std::span<const Item> items, QWidget* parent)
    : QMenu(parent) {
  setObjectName(objectName);
  setAttribute(Qt::WA_DeleteOnClose);  // the pictures go with the menu
  for (const Item& item : items) {
    // Command 0 gives a separator and no action, so it can never be reported.
    if (item.command == 0) {
      addSeparator();
      continue;
    }
    QAction* action =
        addAction(item.picture ? QIcon(CResourceIcon(QString::fromLatin1(item.picture))) : QIcon(),
                  QString::fromUtf8(item.text));
    action->setData(item.command);
    connect(action, &QAction::triggered, this,
            [this, command = item.command] { emit commandChosen(command); });
  }
}
