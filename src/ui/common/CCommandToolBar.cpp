/*
 * Builds a fixed, icon-only toolbar from the button table, in order. A single actionTriggered
 * connection serves every button by reading the command back from the triggered action's data.
 */
#include "common/CCommandToolBar.h"

#include <QAction>

#include "common/CResourceIcon.h"

CCommandToolBar::CCommandToolBar(const QString& objectName, QSize iconSize,
                                 const std::vector<Button>& buttons, QWidget* parent)
    : QToolBar(parent) {
  setObjectName(objectName);
  setMovable(false);
  setFloatable(false);
  setIconSize(iconSize);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (const Button& button : buttons) {
    if (button.command == 0) {
      addSeparator();
      continue;
    }
    QAction* action = addAction(CResourceIcon(button.picture), button.text);
    action->setToolTip(button.text);
    action->setData(button.command);
    // The name is taken from the command, so command 12 gives "command12".
    action->setObjectName(QStringLiteral("command%1").arg(button.command));
  }
  connect(this, &QToolBar::actionTriggered, this,
          [this](QAction* action) { emit commandChosen(action->data().toInt()); });
}
