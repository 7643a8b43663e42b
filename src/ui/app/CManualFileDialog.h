#pragma once
// The open dialog for another manual: Qt's own file dialog (in Chinese through Qt's
// translations) showing manual folders and catalogue files. It takes a catalogue file
// (manual.dat or NAME_pj.dat, any letter case) or a manual folder: a folder that holds a
// catalogue or settings file, typed or selected, is chosen as it is instead of being entered,
// and a catalogue's name typed in another letter case is found.
// Either way fileSelected reports the path.
#include <QFileDialog>

class CManualFileDialog : public QFileDialog {
  Q_OBJECT
 public:
  // Starts in folder.
  CManualFileDialog(const QString& folder, QWidget* parent);

 public slots:
  void accept() override;
};
