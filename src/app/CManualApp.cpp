#include "app/CManualApp.h"

CManualApp::CManualApp(int& argc, char** argv) : QApplication(argc, argv) {}

int RunManualApp(int argc, char** argv) {
  CManualApp app(argc, argv);
  return 0;
}
