// qmqManual: the reader's entry point. Start-up lives in the application class.
int RunManualApp(int argc, char** argv);

int main(int argc, char** argv) { return RunManualApp(argc, argv); }
