#pragma once
// Saves a picture of a window once its page view has shown its first page (or, when no
// page is loading, as soon as the event loop is idle), then closes the window normally.
#include <QObject>
#include <QString>
#include <QTimer>

class QWebEngineView;
class QWidget;

class CWindowSnapshot : public QObject {
  Q_OBJECT
 public:
  // view may be null. ceilingMs: the picture is taken after this long at the latest.
  CWindowSnapshot(QWidget* window, QWebEngineView* view, const QString& file, int ceilingMs,
                  QObject* parent = nullptr);
  ~CWindowSnapshot() override;

  // Call before the event loop runs.
  void Start();
  bool Saved() const { return saved_; }
  bool Taken() const { return taken_; }

 signals:
  void taken(bool saved);

 private:
  void CheckIdle();
  void OnLoadFinished();
  void Shoot();

  QWidget* window_;
  QWebEngineView* view_;
  QString file_;
  QTimer ceiling_;
  QTimer settle_;
  bool loadStarted_ = false;
  bool taken_ = false;
  bool saved_ = false;
};
