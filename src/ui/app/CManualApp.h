#pragma once
// The application object and the start-up sequence.
#include <QApplication>

class CManualApp : public QApplication {
  Q_OBJECT
 public:
  CManualApp(int& argc, char** argv);
  ~CManualApp() override;

  // Locates the manual folder (or takes it from --manual), reads the settings, runs the
  // main window modally and releases the start-up values afterwards. Returns the process
  // exit code.
  int Run();

  // Makes Qt's own dialogs and buttons (file and print dialogs, "OK") speak Chinese like the
  // rest of the program, whatever the system's language. False when Qt's Chinese
  // translations are not installed; the dialogs then stay in English.
  static bool InstallQtTranslations(QCoreApplication& app);

 private:
  int argc_;
  char** argv_;
};

// Runs the reader: locates the manual, reads the settings, runs the main window.
int RunManualApp(int argc, char** argv);
