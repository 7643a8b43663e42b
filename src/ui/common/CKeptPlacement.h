#pragma once
// Keeps a window where the user left it, at the size it had, while it is hidden and shown
// again within a run. A dialog that is hidden rather than closed (the search dialog, the
// picture window) is otherwise placed anew by the toolkit or the window manager each time
// it is shown: centred on its parent, or shifted by the height of the window frame.
#include <QByteArray>
#include <QObject>

class QWidget;

class CKeptPlacement : public QObject {
  Q_OBJECT
 public:
  // Watches window, which owns the keeper.
  explicit CKeptPlacement(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  QByteArray placement_;  // the window's geometry as it was hidden; empty before that
};
