/*
 * Runs a script in a web page and handles events until its callback delivers the value or the
 * timeout passes.
 */
#include "support/CPageScript.h"

#include <QTest>
#include <QWebEnginePage>

QVariant CPageScript::Eval(QWebEnginePage* page, const QString& script, int timeoutMs) {
  QVariant result;
  bool done = false;
  page->runJavaScript(script, [&](const QVariant& value) {
    result = value;
    done = true;
  });
  if (!QTest::qWaitFor([&] { return done; }, timeoutMs)) {
    return QVariant(QStringLiteral("<no answer>"));
  }
  return result;
}
