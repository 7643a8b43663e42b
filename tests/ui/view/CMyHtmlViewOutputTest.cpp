// The page view's zoom, printing and PDF files: zoom steps from the wheel that every page shown
// afterwards keeps, a printout, a PDF file of the shown page holding its text, and PDF
// files that are either complete or not there at all.
#include <QApplication>
#include <QMouseEvent>
#include <QMenu>
#include <QPrinter>
#include <QScopeGuard>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWebEnginePage>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/CGbString.h"
#include "common/CMessageBox.h"
#include "data/PageContainerWriter.h"
#include "model/OpenManual.h"
#include "support/CPageScript.h"
#include "support/TestPaths.h"
#include "view/CMyHtmlView.h"

namespace fs = std::filesystem;
using qmqtest::Gb;
using qmqtest::TempDir;

namespace {

// A page of the manual: a title and a line of text.
std::string PageText(const std::string& title, const std::string& text) {
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
         "<title>" +
         title + "</title></head><body><p id=\"text\">" + text + "</p></body></html>";
}

// The text of a PDF file as pdftotext extracts it; nothing when the tool is not installed.
std::optional<QString> PdfText(const QString& path) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) return std::nullopt;
  QProcess process;
  process.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class CMyHtmlViewOutputTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<qmq::OpenManual> manual_;
  std::unique_ptr<CMyHtmlView> view_;
  std::vector<std::string> messages_;
  std::vector<int> zooms_;

  fs::path PageFolder() const { return dir_->Path() / "base" / "manual"; }

  // The manual with one container "box" holding two pages; a view of it.
  void MakeView() {
    fs::create_directories(PageFolder());
    std::string error;
    QVERIFY2(
        qmq::WritePageContainer((PageFolder() / "box.qsc").string(), 20041,
                                {{"p0.htm", PageText(Gb("第一页"), "Zoomed page number one")},
                                 {"p1.htm", PageText(Gb("第二页"), Gb("Printed page 第二页 two"))}},
                                &error),
        error.c_str());
    qmq::StartupValues values;
    values.manualFolder = (dir_->Path() / "base").string();
    values.catalogueBaseName = "manual";
    manual_ = std::make_unique<qmq::OpenManual>(values);
    view_ = std::make_unique<CMyHtmlView>(*manual_);
    connect(view_.get(), &CMyHtmlView::zoomChanged, this,
            [this](int percent) { zooms_.push_back(percent); });
    view_->resize(400, 300);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
  }

  bool Show(const char* reference) {
    QSignalSpy completed(view_.get(), &CMyHtmlView::NavigationCompleted);
    view_->DisplayPage(reference, nullptr);
    return completed.wait(15000) && view_->focusProxy() != nullptr;
  }

  QVariant Eval(const QString& script) { return CPageScript::Eval(view_->page(), script); }

  // The zoom the page is rendered with, as the page itself sees it.
  int RenderedPercent() { return qRound(Eval("window.devicePixelRatio").toDouble() * 100); }

  bool Wheel(int delta, Qt::KeyboardModifiers modifiers) {
    QWidget* proxy = view_->focusProxy();
    const QPointF at(200, 150);
    QWheelEvent wheel(at, proxy->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(proxy, &wheel);
    return wheel.isAccepted();
  }

  // Saves the shown page as PDF to path; true when the view reported success.
  bool SavePdf(const QString& path, QString* offeredPath = nullptr) {
    QStringList offered;
    view_->SetPdfPathChooser([&](const QString& suggested) {
      offered << suggested;
      return path;
    });
    const auto tellOffered = qScopeGuard([&] {
      if (offeredPath != nullptr) *offeredPath = offered.value(0);
    });
    QSignalSpy finished(view_.get(), &CMyHtmlView::pageOutputFinished);
    view_->SavePageAsPdf();
    if (offered.size() != 1 || !finished.wait(60000)) return false;
    return finished.at(0).at(0).toBool();
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    messages_.clear();
    zooms_.clear();
    CMessageBox::SetInterceptor(
        [this](const std::string&, const std::string& text) { messages_.push_back(text); });
  }

  void cleanup() {
    CMessageBox::SetInterceptor(nullptr);
    view_.reset();
    manual_.reset();
    dir_.reset();
  }

  void ctrlWheelStepsTheZoomThatLaterPagesKeep() {
    MakeView();
    QVERIFY(Show("box(p0.htm)"));
    QCOMPARE(view_->ZoomPercent(), 100);
    // A notch away from the user zooms in, one towards zooms out; fine turns add up.
    QVERIFY(Wheel(120, Qt::ControlModifier));
    QVERIFY(Wheel(120, Qt::ControlModifier));
    QVERIFY(Wheel(-120, Qt::ControlModifier));
    QVERIFY(Wheel(60, Qt::ControlModifier));
    QVERIFY(Wheel(60, Qt::ControlModifier));
    QCOMPARE(zooms_, (std::vector<int>{110, 125, 110, 125}));
    // With another key held, or with Shift too, the wheel does nothing at all.
    QVERIFY(Wheel(120, Qt::ControlModifier | Qt::AltModifier));
    QVERIFY(Wheel(120, Qt::ControlModifier | Qt::ShiftModifier));
    QCOMPARE(view_->ZoomPercent(), 125);
    QCOMPARE(view_->zoomFactor(), 1.25);
    QTRY_COMPARE_WITH_TIMEOUT(RenderedPercent(), 125, 10000);

    // The next page, and a page shown again from the history, come at the same zoom.
    QVERIFY(Show("box(p1.htm)"));
    QCOMPARE(view_->zoomFactor(), 1.25);
    QTRY_COMPARE_WITH_TIMEOUT(RenderedPercent(), 125, 10000);
    QSignalSpy completed(view_.get(), &CMyHtmlView::NavigationCompleted);
    view_->GoHistory(qmq::PageHistory::kBack);
    QVERIFY(completed.wait(15000));
    QTRY_COMPARE_WITH_TIMEOUT(RenderedPercent(), 125, 10000);
    // The default page as well.
    QVERIFY(Show(nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(RenderedPercent(), 125, 10000);

    // Held at the ends of the ladder.
    for (int i = 0; i < 20; ++i) Wheel(120, Qt::ControlModifier);
    QCOMPARE(view_->ZoomPercent(), 300);
    view_->ResetZoom();
    for (int i = 0; i < 20; ++i) view_->StepZoom(-1);
    QCOMPARE(view_->ZoomPercent(), 25);
    QTRY_COMPARE_WITH_TIMEOUT(RenderedPercent(), 25, 10000);
    QCOMPARE(zooms_.back(), 25);
    const std::size_t changes = zooms_.size();
    view_->StepZoom(-1);
    QCOMPARE(zooms_.size(), changes);  // no change, no announcement
  }

  void savedPdfHoldsThePageText() {
    MakeView();
    QVERIFY(Show("box(p1.htm)"));
    view_->StepZoom(3);  // the zoom is the screen's, not the paper's
    QStringList offered;
    const QString path = CGbString::FromPath(*dir_ / "第二页.pdf");
    view_->SetPdfPathChooser([&](const QString& suggested) {
      offered << suggested;
      return path;
    });
    QSignalSpy finished(view_.get(), &CMyHtmlView::pageOutputFinished);
    view_->SavePageAsPdf();
    QVERIFY(view_->OutputBusy());
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QVERIFY(!view_->OutputBusy());
    QVERIFY(messages_.empty());
    // The name offered is the page's title.
    QCOMPARE(offered.size(), 1);
    QCOMPARE(QFileInfo(offered[0]).fileName(), QStringLiteral("第二页.pdf"));

    const std::string bytes = qmqtest::ReadFileBytes(CGbString::ToNativePath(path));
    QVERIFY(bytes.starts_with("%PDF-"));
    QVERIFY(bytes.find("%%EOF") != std::string::npos);
    // Nothing but the file is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_->Path())) ++files;
    QCOMPARE(files, 2);  // the manual folder and the PDF file
    if (const std::optional<QString> text = PdfText(path)) {
      QVERIFY2(text->contains(QStringLiteral("Printed page")), qPrintable(*text));
      QVERIFY2(text->contains(QStringLiteral("第二页")), qPrintable(*text));
    } else {
      qInfo("pdftotext is not installed: the PDF file's text is not checked");
    }

    // The next save offers the folder of the last one.
    QString offeredAgain;
    QVERIFY(SavePdf(path, &offeredAgain));
    QCOMPARE(QFileInfo(offeredAgain).absolutePath(), QFileInfo(path).absolutePath());
  }

  void anExistingFileIsReplacedWhole() {
    MakeView();
    QVERIFY(Show("box(p0.htm)"));
    const QString path = QString::fromStdString(*dir_ / "old.pdf");
    qmqtest::WriteFileBytes(dir_->Path() / "old.pdf", "an older file");
    QVERIFY(SavePdf(path));
    const std::string bytes = qmqtest::ReadFileBytes(dir_->Path() / "old.pdf");
    QVERIFY(bytes.starts_with("%PDF-"));
    if (const std::optional<QString> text = PdfText(path)) {
      QVERIFY2(text->contains(QStringLiteral("Zoomed page number one")), qPrintable(*text));
    }
  }

  void aFileThatCannotBeWrittenIsReportedAndNothingIsLeft() {
    MakeView();
    QVERIFY(Show("box(p0.htm)"));
    const QString path = QString::fromStdString((dir_->Path() / "missing" / "page.pdf").string());
    QVERIFY(!SavePdf(path));
    QCOMPARE(messages_.size(), std::size_t(1));
    QVERIFY2(CGbString(messages_[0]).contains(QStringLiteral("无法写入PDF文件")),
             qPrintable(CGbString(messages_[0])));
    QVERIFY(!fs::exists(dir_->Path() / "missing"));
    QVERIFY(!view_->OutputBusy());
  }

  void cancelledDialogsDoNothing() {
    MakeView();
    QVERIFY(Show("box(p0.htm)"));
    int asked = 0;
    view_->SetPdfPathChooser([&](const QString&) {
      ++asked;
      return QString();
    });
    view_->SetPrinterChooser([&](QPrinter*) {
      ++asked;
      return false;
    });
    QSignalSpy finished(view_.get(), &CMyHtmlView::pageOutputFinished);
    view_->SavePageAsPdf();
    view_->PrintPage();
    QCOMPARE(asked, 2);
    // The page menu's last two items ask the same.
    const QPoint at(20, 20);
    QMouseEvent press(QEvent::MouseButtonPress, at, view_->focusProxy()->mapToGlobal(at),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view_->focusProxy(), &press);
    QMenu* menu = view_->PageMenu();
    QVERIFY(menu != nullptr);
    const QList<QAction*> items = menu->actions();
    QVERIFY(items.size() >= 2);
    items[items.size() - 2]->trigger();
    items[items.size() - 1]->trigger();
    QCOMPARE(asked, 4);
    menu->close();
    QVERIFY(!view_->OutputBusy());
    QTest::qWait(300);
    QCOMPARE(finished.count(), 0);
    QVERIFY(messages_.empty());
  }

  // The printer the user chooses gets the page: here a PDF file as the printer's output.
  void printGoesToTheChosenPrinter() {
    MakeView();
    QVERIFY(Show("box(p1.htm)"));
    const QString path = QString::fromStdString(*dir_ / "printed.pdf");
    QString docName;
    int asked = 0;
    view_->SetPrinterChooser([&](QPrinter* printer) {
      ++asked;
      docName = printer->docName();
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(path);
      return true;
    });
    QSignalSpy finished(view_.get(), &CMyHtmlView::pageOutputFinished);
    view_->PrintPage();
    QVERIFY(view_->OutputBusy());
    // Another request while the first runs is refused without asking anything.
    view_->SetPdfPathChooser([&](const QString&) {
      ++asked;
      return QString();
    });
    view_->PrintPage();
    view_->SavePageAsPdf();
    QCOMPARE(asked, 1);
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QVERIFY(messages_.empty());
    // Printing to a file offers the name that saving as PDF offers.
    QCOMPARE(docName, QStringLiteral("第二页.pdf"));
    // The printer is given the page as a picture of it (the browser's print path), so the
    // file holds no text to compare.
    QVERIFY(qmqtest::ReadFileBytes(dir_->Path() / "printed.pdf").starts_with("%PDF-"));
    QTRY_VERIFY(!view_->OutputBusy());
  }
};

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  CMyHtmlViewOutputTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "CMyHtmlViewOutputTest.moc"
