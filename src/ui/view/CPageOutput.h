#pragma once
// Printing the page a web view shows and saving it as a PDF file: asking the user where it
// goes, one output at a time, and reporting how it went.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

class QPrinter;
class QWebEngineView;

namespace qmq {
class OpenManual;
}

class CPageOutput : public QObject {
  Q_OBJECT
 public:
  // What asks the user where the page goes. A printer chooser sets the printer up and returns
  // false when the user cancels; a PDF path chooser, given the path it should offer, returns
  // the file to write, empty when the user cancels. The defaults show the print dialog and
  // the save dialog; tests replace them so that no dialog opens. nullptr restores a default.
  using PrinterChooser = std::function<bool(QPrinter* printer)>;
  using PdfPathChooser = std::function<QString(const QString& suggestedPath)>;

  // view: the page's view, which owns the output; manual: its current page names the PDF file.
  CPageOutput(QWebEngineView* view, const qmq::OpenManual& manual);
  ~CPageOutput() override;

  void SetPrinterChooser(PrinterChooser chooser);
  void SetPdfPathChooser(PdfPathChooser chooser);
  // Prints the shown page on the printer the user chooses.
  void PrintPage();
  // Saves the shown page as a PDF file the user names. The file is written only once the
  // whole document is made, and an existing file is replaced in one step, so a failure
  // leaves nothing half written. Failures are reported in a message box.
  void SavePageAsPdf();
  // A print or a PDF file is being made; another waits until it has finished.
  bool Busy() const { return printer_ != nullptr || pdfBusy_; }

 signals:
  // A text for the main window's status line (GB 2312).
  void statusTextChanged(const std::string& text);
  // A print or a PDF file has finished: success false when it failed (the user has been told).
  void finished(bool success);

 private:
  void PrintDone(bool success);
  void PdfMade(const QString& path, const QByteArray& data);
  QString SuggestedPdfPath() const;

  QWebEngineView* view_;
  const qmq::OpenManual& manual_;
  PrinterChooser printerChooser_;
  PdfPathChooser pdfPathChooser_;
  // The printer of the print under way; kept until the browser has finished with it.
  std::unique_ptr<QPrinter> printer_;
  bool pdfBusy_ = false;
  // Where the last PDF file went: offered again for the next one.
  QString pdfFolder_;
};
