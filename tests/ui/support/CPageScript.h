#pragma once
// Runs a script in the page a web view shows and waits for its value, for the widget tests
// that look into a page.
#include <QObject>
#include <QString>
#include <QVariant>

class QWebEnginePage;

class CPageScript : public QObject {
  Q_OBJECT

 public:
  // The script's value, or the string "<no answer>" when the page gives none within
  // timeoutMs (events are handled meanwhile).
  static QVariant Eval(QWebEnginePage* page, const QString& script, int timeoutMs = 10000);
};
