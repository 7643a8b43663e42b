#include "app/CMyMainDlg.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QToolBar>
#include <QToolButton>

#include "app/CAboutDlg.h"
#include "app/CMyFrameWnd.h"
#include "app/MainLayout.h"
#include "app/ToolbarButtons.h"
#include "data/GbText.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

const QColor kBackgroundColour(224, 223, 227);
const QColor kTextColour(0, 50, 100);

// The window's template: 396 x 250 dialog units, a status line of 392 x 11 units at (2, 237).
constexpr int kTemplateWidthUnits = 396;
constexpr int kTemplateHeightUnits = 250;
constexpr int kStatusHeightUnits = 11;
// Command id of the about entry in the system menu.
constexpr unsigned kSystemMenuAbout = 16;

QString ToQt(const std::string& gb) { return QString::fromStdString(qmq::GbToUtf8(gb)); }

// Dialog units to pixels for the window's font: a horizontal unit is a quarter of the
// average Latin letter width, a vertical unit an eighth of the line height.
int HorizontalUnits(const QFontMetrics& metrics, int units) {
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int average = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
  return (units * average + 2) / 4;
}
int VerticalUnits(const QFontMetrics& metrics, int units) {
  return (units * metrics.height() + 4) / 8;
}

void Place(QWidget* widget, const qmq::PixelRect& r) {
  widget->setGeometry(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
}

}  // namespace

CMyMainDlg::CMyMainDlg(QWidget* parent) : QDialog(parent) {
  auto& links = qmq::Links();
  links.mainWindow = this;

  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Tavoleni电子手册"));
  setWindowIcon(QIcon(QStringLiteral(":/app/qmqmanual.png")));
  QFont font(QStringLiteral("SimSun"), 9);
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                    QStringLiteral("Noto Sans CJK SC")});
  setFont(font);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kBackgroundColour);
  colours.setColor(QPalette::WindowText, kTextColour);
  setPalette(colours);
  setAutoFillBackground(true);

  const QFontMetrics metrics(font);
  resize(HorizontalUnits(metrics, kTemplateWidthUnits),
         VerticalUnits(metrics, kTemplateHeightUnits));

  // The status line: a sunken one-line text along the bottom edge.
  statusLine_ = new QLabel(this);
  statusLine_->setObjectName(QStringLiteral("statusLine"));
  statusLine_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  statusLine_->setLineWidth(1);
  statusLine_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Node paths and page references come from the manual: shown as they are, never as markup.
  statusLine_->setTextFormat(Qt::PlainText);
  statusLine_->setText(QStringLiteral("欢迎使用Tavoleni电子手册"));
  statusLine_->resize(HorizontalUnits(metrics, 392), VerticalUnits(metrics, kStatusHeightUnits));

  CreateToolBar();
  links.layoutScale = qmq::LayoutScale(toolBar_->sizeHint().height());
  const double scale = links.layoutScale;
  const bool toolbarShown = links.startup.placement.toolbarShown != 0;

  // The toolbar is made 500 pixels wider than the window so that size changes never need
  // to move it.
  Place(toolBar_, qmq::InitialToolbarRect(width(), scale));
  if (!toolbarShown) toolBar_->hide();

  const int statusClientHeight = statusLine_->contentsRect().height();
  Place(statusLine_, qmq::InitialStatusRect(width(), height(), statusClientHeight));

  frame_ = new CMyFrameWnd(links.startup.placement.paneWidth, this);
  Place(frame_, qmq::InitialFrameRect(width(), height(), statusClientHeight, scale, toolbarShown));

  if (links.startup.windowTitle) {
    setWindowTitle(ToQt(*links.startup.windowTitle));
    links.startup.windowTitle.reset();
  }
  ApplyStartupPlacement();
}

CMyMainDlg::~CMyMainDlg() {
  ShutDown();
  if (qmq::Links().mainWindow == this) qmq::Links().mainWindow = nullptr;
}

void CMyMainDlg::CreateToolBar() {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("mainToolBar"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(qmq::kToolbarIconWidth, qmq::kToolbarIconHeight));
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (const qmq::ToolbarButton& button : qmq::ToolbarLayout()) {
    if (button.command == 0) {
      toolBar_->addSeparator();
      continue;
    }
    const QString text = ToQt(qmq::ToolbarText(button.command));
    QAction* action = toolBar_->addAction(
        QIcon(QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(button.picture))), text);
    action->setToolTip(text);
    action->setData(button.command);
    action->setObjectName(QStringLiteral("command%1").arg(button.command));
    // The buttons' commands are connected by the command routing; here they only show
    // their texts.
    if (QWidget* widget = toolBar_->widgetForAction(action)) widget->installEventFilter(this);
  }
}

void CMyMainDlg::ApplyStartupPlacement() {
  const qmq::WindowPlacement& placement = qmq::Links().startup.placement;
  if (placement.maximised == 1) {
    setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  // Position and size are kept in the toolkit's own terms (frame position, client size), so
  // that a placement read back at the next start gives the same window.
  move(placement.left, placement.top);
  resize(placement.width, placement.height);
}

void CMyMainDlg::SetStatusText(const std::string& text) {
  if (statusLine_) statusLine_->setText(ToQt(text));
}

std::string CMyMainDlg::StatusText() const {
  return statusLine_ ? qmq::Utf8ToGb(statusLine_->text().toStdString()) : std::string();
}

void CMyMainDlg::ToggleNavigationPane() {
  if (!frame_) return;
  navigationPaneCollapsed_ = navigationPaneCollapsed_ ? 0 : 1;
  frame_->CollapseOrRestorePane(navigationPaneCollapsed_);
  SetStatusText(
      qmq::Utf8ToGb(navigationPaneCollapsed_ ? "还原导航区窗口大小" : "最小化导航区窗口"));
}

void CMyMainDlg::SetNavigationPane(int mode) {
  if (mode == 1) {
    navigationPaneCollapsed_ = 0;
  } else if (mode == 2) {
    navigationPaneCollapsed_ = 1;
  } else {
    navigationPaneCollapsed_ = navigationPaneCollapsed_ ? 0 : 1;
  }
  if (frame_) frame_->CollapseOrRestorePane(navigationPaneCollapsed_);
}

void CMyMainDlg::StepNavigationPane(int steps) {
  if (!frame_) return;
  if (frame_->StepPaneWidth(steps)) navigationPaneCollapsed_ = 1;
}

void CMyMainDlg::ShowSearchDialog() {
  // The search dialog is owned by the search front end; until it exists there is nothing
  // to show.
}

void CMyMainDlg::ShowAboutBox() {
  CAboutDlg about(this);
  about.exec();
}

void CMyMainDlg::done(int result) {
  ShutDown();
  QDialog::done(result);
}

void CMyMainDlg::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  auto& links = qmq::Links();
  // The placement is stored first: destroying the frame destroys the contents tree, which
  // writes the settings file with it.
  qmq::StoreClosingPlacement(links.startup.placement, isMaximized(), isMinimized(),
                             {x(), y(), width(), height()});
  if (links.navigation) links.navigation->SaveLists();
  if (frame_) {
    // Once a contents tree is registered it writes the settings file (with its selection and
    // width) when the frame destroys it. Without one the main window writes the file here,
    // with no selection and the navigation pane's width.
    if (!links.contentsTree && !links.startup.manualFolder.empty()) {
      qmq::WriteSettings(links.startup.manualFolder, " ", frame_->NavigationPaneWidth(),
                         links.startup.placement);
    }
    delete frame_;
    frame_ = nullptr;
  }
}

void CMyMainDlg::resizeEvent(QResizeEvent* event) {
  const int cx = event->size().width();
  const int cy = event->size().height();
  if (qmq::NeedsWidthSnap(sizedOnce_, cx)) {
    resize(qmq::kSnapWindowWidth, height());
    return;
  }
  sizedOnce_ = true;
  QDialog::resizeEvent(event);
  const int statusClientHeight = statusLine_->contentsRect().height();
  Place(statusLine_, qmq::ResizedStatusRect(cx, cy, statusClientHeight));
  if (frame_) {
    Place(frame_, qmq::ResizedFrameRect(cx, cy, statusClientHeight, qmq::Links().layoutScale,
                                        !toolBar_->isHidden()));
  }
}

void CMyMainDlg::keyPressEvent(QKeyEvent* event) {
  // Enter and Esc never end the main window.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

bool CMyMainDlg::eventFilter(QObject* watched, QEvent* event) {
  // A toolbar button about to show its tooltip also puts the text into the status line.
  if (event->type() == QEvent::ToolTip) {
    if (auto* button = qobject_cast<QToolButton*>(watched)) {
      if (QAction* action = button->defaultAction()) {
        SetStatusText(qmq::ToolbarText(action->data().toInt()));
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CMyMainDlg::OnCaptionMouseMove(int dx, int dy, int clientWidth) {
  if (auto text = captionHover_.OnMove(dx, dy, clientWidth, isMaximized())) SetStatusText(*text);
}

void CMyMainDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (systemMenuExtended_) return;
  systemMenuExtended_ = true;
#ifdef Q_OS_WIN
  // The about entry at the end of the system menu.
  HMENU menu = ::GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
  if (menu) {
    const std::wstring text = QStringLiteral("关于 qmqManual(&A)...").toStdWString();
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kSystemMenuAbout, text.c_str());
  }
#else
  // On X11 and Wayland the window manager owns the window menu and draws the caption; the
  // program neither extends that menu nor sees mouse moves over the caption.
  (void)kSystemMenuAbout;
#endif
}

#ifdef Q_OS_WIN
bool CMyMainDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  MSG* msg = static_cast<MSG*>(message);
  if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == kSystemMenuAbout) {
    ShowAboutBox();
    *result = 0;
    return true;
  }
  if (msg->message == WM_NCMOUSEMOVE) {
    RECT window;
    RECT client;
    if (::GetWindowRect(msg->hwnd, &window) && ::GetClientRect(msg->hwnd, &client)) {
      const int px = static_cast<short>(LOWORD(msg->lParam));
      const int py = static_cast<short>(HIWORD(msg->lParam));
      OnCaptionMouseMove(px - window.left, py - window.top, client.right - client.left);
    }
  }
  return QDialog::nativeEvent(eventType, message, result);
}
#endif
