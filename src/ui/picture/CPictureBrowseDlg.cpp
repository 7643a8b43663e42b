/*
 * Builds the picture browse dialog at its template size in dialog units, with a toolbar across the
 * top and the picture window below it, and routes the toolbar's commands: exit rejects the dialog,
 * and every other command goes to the picture window's OnViewCommand. ShowPictureFile loads
 * through OpenPicture and brings the dialog forward only when the load returns more than zero. On
 * each resize the toolbar is stretched to the new width, and the picture window takes the
 * rectangle that qmq::PictureWindowRect gives.
 */
#include "picture/CPictureBrowseDlg.h"

#include <QAction>
#include <QResizeEvent>
#include <QToolButton>

#include "common/CCommandToolBar.h"
#include "common/CDialogFont.h"
#include "common/CGbString.h"
#include "common/CKeptPlacement.h"
#include "picture/CBaseWnd.h"
#include "picture/PictureCommands.h"
#include "picture/PictureView.h"

namespace {

// The dialog's template in dialog units: 272 x 178, the picture window at (0, 17) of 271 x 160.
constexpr int kTemplateWidthUnits = 272;
constexpr int kTemplateHeightUnits = 178;
constexpr int kPictureTopUnits = 17;
constexpr int kPictureWidthUnits = 271;
constexpr int kPictureHeightUnits = 160;
// The toolbar's height: the picture window starts below it (at y 25).
constexpr int kToolbarHeight = 25;

}  // namespace

CPictureBrowseDlg::CPictureBrowseDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("pictureBrowseDialog"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("浏览图形"));
  new CKeptPlacement(this);  // hidden between pictures, it comes back where it was
  CDialogFont::Apply(this);
  const CDialogFont font;
  pictureWindow_ = new CBaseWnd(this);
  pictureWindow_->setObjectName(QStringLiteral("pictureWindow"));
  pictureWindow_->setGeometry(0, font.VerticalUnits(kPictureTopUnits),
                              font.HorizontalUnits(kPictureWidthUnits),
                              font.VerticalUnits(kPictureHeightUnits));
  CreateToolBar();
  resize(font.HorizontalUnits(kTemplateWidthUnits), font.VerticalUnits(kTemplateHeightUnits));
}

void CPictureBrowseDlg::CreateToolBar() {
  std::vector<CCommandToolBar::Button> buttons;
  for (const qmq::PictureCommandItem& button : qmq::PictureToolbarLayout()) {
    // A layout entry with command 0 becomes an empty Button entry, with no tooltip or picture.
    if (button.command == 0) {
      buttons.push_back({});
      continue;
    }
    // The tooltip is the string's part after its line break; the status line of the main
    // window is left alone.
    buttons.push_back({button.command,
                       CGbString(qmq::TooltipPart(qmq::PictureToolbarString(button.command))),
                       QStringLiteral(":/picture/%1.png").arg(QLatin1String(button.picture))});
  }
  toolBar_ = new CCommandToolBar(
      QStringLiteral("pictureToolBar"),
      QSize(qmq::kPictureToolbarIconWidth, qmq::kPictureToolbarIconHeight), buttons, this);
  connect(toolBar_, &CCommandToolBar::commandChosen, this, &CPictureBrowseDlg::OnCommand);
  // Raised buttons, not a flat toolbar.
  for (QAction* action : toolBar_->actions()) {
    if (auto* widget = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action))) {
      widget->setAutoRaise(false);
    }
  }
  // Sized from the dialog's width at this point; resizeEvent sets it again on every resize.
  toolBar_->setGeometry(0, 0, width(), kToolbarHeight);
}

int CPictureBrowseDlg::OpenPicture(const std::string& path) {
  return pictureWindow_->LoadPictureFile(path);
}

int CPictureBrowseDlg::ShowPictureFile(const std::string& path) {
  const int result = OpenPicture(path);
  // Only a positive result shows the dialog; a minimized dialog is restored with showNormal, since
  // show alone would leave it minimized.
  if (result > 0) {
    if (isMinimized()) {
      showNormal();
    } else {
      show();
    }
    raise();
    activateWindow();
  }
  return result;
}

void CPictureBrowseDlg::OnCommand(int command) {
  // Exit is handled here, so the picture window never receives kCmdToolExit.
  if (command == qmq::kCmdToolExit) {
    reject();
    return;
  }
  pictureWindow_->OnViewCommand(command);
}

void CPictureBrowseDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int width = event->size().width();
  const int height = event->size().height();
  // The guard covers a resize that comes before CreateToolBar has set toolBar_.
  if (toolBar_) toolBar_->setGeometry(0, 0, width, kToolbarHeight);
  // PictureWindowRect may give no rectangle for this size; the picture window then keeps its last
  // geometry.
  if (const auto rect = qmq::PictureWindowRect(width, height)) {
    pictureWindow_->setGeometry(rect->x, rect->y, rect->width, rect->height);
    // Asks for a repaint so that the picture is drawn again for the new client size.
    pictureWindow_->update();
  }
}
