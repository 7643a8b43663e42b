#include "view/CPageOutput.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEngineView>

#include "common/CGbString.h"
#include "common/CMessageBox.h"
#include "data/FileWrite.h"
#include "data/GbText.h"
#include "model/OpenManual.h"
#include "view/PageOutput.h"

namespace {

// PDF pages: A4 upright with margins of 10 mm, as a printout of the page would have.
QPageLayout PdfPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Millimeter);
}

bool AskForPrinter(QWidget* parent, QPrinter* printer) {
  QPrintDialog dialog(printer, parent);
  dialog.setWindowTitle(QStringLiteral("打印"));
  return dialog.exec() == QDialog::Accepted;
}

QString AskForPdfPath(QWidget* parent, const QString& suggestedPath) {
  const QFileInfo suggested(suggestedPath);
  QFileDialog dialog(parent, QStringLiteral("另存为PDF"), suggested.absolutePath(),
                     QStringLiteral("PDF 文件 (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(suggested.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().constFirst();
}

}  // namespace

CPageOutput::CPageOutput(QWebEngineView* view, const qmq::OpenManual& manual)
    : QObject(view), view_(view), manual_(manual) {
  connect(view, &QWebEngineView::printFinished, this, &CPageOutput::PrintDone);
  SetPrinterChooser(nullptr);
  SetPdfPathChooser(nullptr);
}

CPageOutput::~CPageOutput() = default;

void CPageOutput::SetPrinterChooser(PrinterChooser chooser) {
  printerChooser_ =
      chooser ? std::move(chooser)
              : PrinterChooser([this](QPrinter* printer) { return AskForPrinter(view_, printer); });
}

void CPageOutput::SetPdfPathChooser(PdfPathChooser chooser) {
  pdfPathChooser_ =
      chooser ? std::move(chooser) : PdfPathChooser([this](const QString& suggestedPath) {
        return AskForPdfPath(view_, suggestedPath);
      });
}

void CPageOutput::PrintPage() {
  if (Busy()) {
    emit statusTextChanged(qmq::Utf8ToGb("正在输出页面，请稍候"));
    return;
  }
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPageLayout(PdfPageLayout());
  // Printing to a file, the print dialog offers the document's name up to its last dot with
  // ".pdf": given the name that saving as PDF offers, it offers that same name. The job then
  // goes out under the page's title.
  printer->setDocName(QFileInfo(SuggestedPdfPath()).fileName());
  if (!printerChooser_(printer.get())) return;
  printer->setDocName(view_->title());
  printer_ = std::move(printer);
  emit statusTextChanged(qmq::Utf8ToGb("正在打印..."));
  view_->print(printer_.get());
}

void CPageOutput::PrintDone(bool success) {
  // The browser is done with the printer once it reports; it goes after this signal.
  if (printer_) QTimer::singleShot(0, this, [printer = printer_.release()] { delete printer; });
  if (success) {
    emit statusTextChanged(qmq::Utf8ToGb("页面已送往打印机"));
  } else {
    emit statusTextChanged(std::string());
    CMessageBox::Show(qmq::Utf8ToGb("打印失败：页面未能送往打印机。"));
  }
  emit finished(success);
}

QString CPageOutput::SuggestedPdfPath() const {
  // The folder of the last PDF file, else the user's documents folder where there is one.
  QString folder = pdfFolder_;
  if (folder.isEmpty() || !QDir(folder).exists()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  }
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  const std::string name =
      qmq::PdfFileName(CGbString::ToGb(view_->title()), manual_.CurrentPageReference());
  return QDir(folder).filePath(CGbString(name));
}

void CPageOutput::SavePageAsPdf() {
  if (Busy()) {
    emit statusTextChanged(qmq::Utf8ToGb("正在输出页面，请稍候"));
    return;
  }
  const QString path = pdfPathChooser_(SuggestedPdfPath());
  if (path.isEmpty()) return;
  pdfFolder_ = QFileInfo(path).absolutePath();
  pdfBusy_ = true;
  emit statusTextChanged(qmq::Utf8ToGb("正在保存PDF文件..."));
  // The document comes back whole, in memory; only then is the file written.
  const QPointer<CPageOutput> self(this);
  view_->page()->printToPdf(
      [self, path](const QByteArray& data) {
        if (self) self->PdfMade(path, data);
      },
      PdfPageLayout());
}

void CPageOutput::PdfMade(const QString& path, const QByteArray& data) {
  pdfBusy_ = false;
  const std::string shownPath = CGbString::ToGb(QDir::toNativeSeparators(path));
  bool success = false;
  if (data.isEmpty()) {
    CMessageBox::Show(qmq::Utf8ToGb("无法生成页面的PDF文件，未写入任何文件：\n") + shownPath);
  } else if (!qmq::WriteFileReplacing(
                 CGbString::ToNativePath(path),
                 std::string_view(data.constData(), static_cast<std::size_t>(data.size())))) {
    CMessageBox::Show(qmq::Utf8ToGb("无法写入PDF文件（文件夹不可写或磁盘已满？）：\n") + shownPath);
  } else {
    success = true;
  }
  emit statusTextChanged(success ? qmq::Utf8ToGb("已保存PDF文件：") + shownPath : std::string());
  emit finished(success);
}
