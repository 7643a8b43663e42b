#pragma once
// The page view: the splitter's right pane, showing one manual page at a time.
//
// A page reference "container(entry)" is extracted from its container into a temporary file
// "<container>_qmqsc.htm" beside the container (so the page's relative links and pictures
// resolve), the browser is pointed at that file, and the file is deleted again once it has
// been loaded. References that cannot be shown give the manual's default page. The current
// page and the history of 40 pages for back and forward are the open manual's. The view
// never lets the browser follow a link by itself: links are cancelled and remembered as
// picture links or announced (linkClicked) for the contents tree.
//
// Inside the page the view handles the mouse and keys before the browser sees them (they
// arrive at the browser's focus proxy, which the view watches): a right press shows the view's
// own menu "rightMenu" (copy, find, back, forward) and the browser's menu never appears;
// Shift + wheel scrolls sideways by 25 arrow-key steps per notch; a double click opens the
// picture link clicked just before (pictureRequested) or asks for the navigation pane to be
// collapsed or restored; F1 to F8 and every key with Alt, which are the main window's, and
// the browser's own keys for back, forward, reload, save and print never reach the browser. A copy
// is followed 700 ms later by the clipboard guard.
//
// The view zooms every page it shows by one zoom, a level of the ladder in PageZoom.h, which
// Ctrl + wheel in the page steps. It prints the shown page and saves it as a PDF file; the
// menu has both after its own four commands.
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/PageHistory.h"
#include "view/CPageInputFilter.h"
#include "view/CPageOutput.h"
#include "view/PageInteraction.h"
#include "view/PageZoom.h"

namespace qmq {
class OpenManual;
}

class CFindDlg;
class CMyWebPage;
class QTemporaryDir;
class QWebEngineDownloadRequest;

class CMyHtmlView : public QWebEngineView {
  Q_OBJECT
 public:
  // Deleting the temporary page file (timer 1027): every 100 ms, at most 50 retries.
  static constexpr int kDeleteIntervalMs = 100;
  static constexpr int kMaxDeleteRetries = 50;
  // The built-in default page, used when the manual has no default page file.
  static const char* const kBuiltInPageUrl;

  // Shows pages of manual, which outlives the view.
  explicit CMyHtmlView(qmq::OpenManual& manual, QWidget* parent = nullptr);
  ~CMyHtmlView() override;

  // reference: GB 2312 bytes; null or shorter than 2 bytes shows the default page.
  // requester (may be null) gets the keyboard focus once the page has loaded.
  void DisplayPage(const char* reference, QWidget* requester);
  // 0 back (older), 1 forward (newer); other values do nothing.
  void GoHistory(int direction);
  // "NULL" after the default page file, "IDR_HTML_QMQ" after the built-in page.
  std::string GetCurrentPageReference() const;

  // Extracts the entry and points the browser at its temporary file: 1, or 0 when the page
  // could not be extracted or written (nothing is shown then).
  int WritePageFile(const char* containerPath, const char* entryName);
  // Records a shown page in the history (not while stepping through it).
  void AddHistory(const char* reference);

  const qmq::PageHistory& History() const;
  // The last picture link clicked (a local file's native path, as the file functions take
  // it) and the mouse-move counter that forgets it.
  const std::string& PictureLinkAddress() const { return pictureLink_.Address(); }
  int PictureLinkPending() const { return pictureLink_.Pending(); }
  void ClearPictureLink();

  // The page menu's commands and the main window's copy and find.
  // Copies the page's selection; the clipboard guard runs 700 ms later.
  void SimulateCopy();
  // Opens the find dialog, which searches the shown page.
  void SimulateFind();
  // Asks for the picture at path (native path bytes) to be shown, unless the default page or
  // the built-in page is shown: pictures open only from the manual's own pages.
  void ShowPicture(const std::string& path);
  // Marks the matches of text in the page and selects the next one (the previous one when
  // backward); an empty text removes the marks.
  void FindText(const QString& text, bool backward, bool caseSensitive);

  // The zoom of the shown page and of every page shown after it, in percent: a level of the
  // ladder (PageZoom.h). Setting it takes the level nearest to percent; zoomChanged follows
  // when the zoom changed.
  int ZoomPercent() const { return zoomPercent_; }
  void SetZoomPercent(int percent);
  // steps levels up (positive) or down the ladder, held at its ends.
  void StepZoom(int steps);
  void ResetZoom();

  // Printing and saving as PDF (CPageOutput): what asks the user where the page goes (tests
  // replace the dialogs; nullptr restores them), the two outputs, and whether one is under way.
  using PrinterChooser = CPageOutput::PrinterChooser;
  using PdfPathChooser = CPageOutput::PdfPathChooser;
  void SetPrinterChooser(PrinterChooser chooser) { output_->SetPrinterChooser(std::move(chooser)); }
  void SetPdfPathChooser(PdfPathChooser chooser) { output_->SetPdfPathChooser(std::move(chooser)); }
  void PrintPage() { output_->PrintPage(); }
  void SavePageAsPdf() { output_->SavePageAsPdf(); }
  bool OutputBusy() const { return output_->Busy(); }

  // Marks the searched text of the search hit whose page is shown (the open manual's
  // SearchMarkText) in the page, after removing the marks there were, and scrolls the first
  // mark into view; reports the number of marks (searchMarksShown). Each page loaded while
  // the open manual has a text to mark is marked this way.
  void ShowSearchMarks();

  // The page menu while it is open (null otherwise) and the find dialog once it exists.
  QMenu* PageMenu() const { return pageMenu_; }
  CFindDlg* FindDialog() const { return findDialog_; }
  // The last temporary page file the browser reported loaded (the file to delete).
  const std::string& LastLoadedAddress() const { return lastLoadedAddress_; }
  bool NavigationAccepted() const { return navigationAccepted_; }

  // The address as the view hands it on: a local file's native path, any other URL as it
  // stands; GB 2312 bytes.
  static std::string AddressOf(const QUrl& url);
  // The path of a local file's address in the file functions' bytes (taken from the address's
  // bytes, never decoded as text); empty for any other address.
  static std::string LocalPathOf(const QUrl& url);

 signals:
  // A link to a page (not a picture) was clicked and cancelled: address as AddressOf gives it.
  void linkClicked(const std::string& address);
  // A text for the main window's status line (GB 2312).
  void statusTextChanged(const std::string& text);
  // A navigation this view did not start was cancelled (address as AddressOf gives it).
  void NavigationCancelled(const QString& address);
  // A navigation completed and its handling ran (deletion scheduled, requester focused).
  void NavigationCompleted(const QString& address);
  // The searched text has been marked count times in the page shown (0: no marks).
  void searchMarksShown(int count);
  // A double click on a picture link: the picture file, native path bytes.
  void pictureRequested(const std::string& path);
  // A double click elsewhere in the page: collapse or restore the navigation pane.
  void navigationPaneToggleRequested();
  // The zoom changed (percent, a level of the ladder).
  void zoomChanged(int percent);
  // A print or a PDF file has finished: success false when it failed (the user has been told).
  void pageOutputFinished(bool success);

 protected:
  void childEvent(QChildEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool BeforeNavigate(const QUrl& url, int type, bool isMainFrame);
  // What the view does with the browser's input before the browser does: true when the
  // event is used up here.
  void ShowPageMenu(const QPoint& globalPos);
  // Timer 1023.
  void GuardClipboard();
  void NavigationComplete(const QUrl& url);
  // The browser could not load the temporary page just written: it goes, the history forgets
  // the page, and the default page shows with a status text.
  void PageLoadFailed();
  void DeleteLoadedFile();
  void DownloadBegin(QWebEngineDownloadRequest* request);
  void ShowDefaultPage();
  void NavigateToFile(const std::string& path);
  // The program's own temporary folder for pages of manuals that cannot take them.
  std::string FallbackFolder();
  void ApplyZoom();

  qmq::OpenManual& manual_;
  CMyWebPage* page_ = nullptr;
  CPageOutput* output_ = nullptr;
  CPageInputFilter* input_ = nullptr;
  std::string lastLoadedAddress_;
  QPointer<QWidget> requestingWindow_;
  bool ownNavigation_ = false;
  qmq::PictureLinkMemory pictureLink_;
  int deleteRetries_ = 0;
  bool navigationAccepted_ = false;
  // Timer 1027: deletion of the loaded temporary page file.
  QTimer deleteTimer_;
  // Timer 1023: the clipboard guard after a copy.
  QTimer clipboardTimer_;
  QPointer<QMenu> pageMenu_;
  CFindDlg* findDialog_ = nullptr;
  bool findCaseSensitive_ = false;
  // A written temporary page the browser has not reported loaded yet, its reference and the
  // history before it was recorded (put back when the page fails to load).
  std::string pendingPageFile_;
  std::string pendingReference_;
  std::optional<qmq::PageHistory> historyBeforePending_;
  std::unique_ptr<QTemporaryDir> fallbackDir_;
  int zoomPercent_ = qmq::kDefaultZoomPercent;
};
