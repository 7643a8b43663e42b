#include "app/CManualFileDialog.h"

#include <QFileInfo>

#include "app/ManualChoice.h"
#include "common/CGbString.h"

CManualFileDialog::CManualFileDialog(const QString& folder, QWidget* parent)
    : QFileDialog(parent, QStringLiteral("打开电子手册"), folder) {
  setObjectName(QStringLiteral("manualFileDialog"));
  // Qt's own dialog: the platform's may neither speak Chinese nor let a folder be chosen here.
  setOption(QFileDialog::DontUseNativeDialog);
  setFileMode(QFileDialog::ExistingFile);
  setAcceptMode(QFileDialog::AcceptOpen);
  // Qt's file dialog matches its filters without regard to letter case.
  setNameFilters(
      {QStringLiteral("电子手册目录文件 (manual.dat *_pj.dat)"), QStringLiteral("所有文件 (*)")});
}

void CManualFileDialog::accept() {
  const QStringList files = selectedFiles();
  if (files.size() == 1) {
    // A name typed in another letter case is the manual's file of that name.
    const QString typed = QFileInfo(files.front()).absoluteFilePath();
    const QFileInfo info(CGbString::FromPath(qmq::FindTypedPath(CGbString::ToNativePath(typed))));
    const bool manualFolder =
        info.isDir() && qmq::FolderHoldsManual(CGbString::ToPath(info.absoluteFilePath()));
    const bool fileInOtherCase = info.isFile() && !QFileInfo::exists(typed);
    if (manualFolder || fileInOtherCase) {
      emit fileSelected(info.absoluteFilePath());
      done(QDialog::Accepted);
      return;
    }
  }
  QFileDialog::accept();
}
