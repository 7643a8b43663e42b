#pragma once
// The application object and the start-up sequence.
#include <QApplication>

class CManualApp : public QApplication {
  Q_OBJECT
 public:
  CManualApp(int& argc, char** argv);
};

// Runs the reader: locates the manual, reads the settings, runs the main window.
int RunManualApp(int argc, char** argv);
