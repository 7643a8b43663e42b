/*
 * Builds the whole about box in its constructor. A custom palette sets the colours, and a banner,
 * a centred title and a centred OK button are stacked vertically in a layout that fixes the dialog
 * to its contents' size.
 */
#include "app/CAboutDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/CResourceIcon.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("关于Tavoleni电子手册"));
  // Clearing this flag removes the title-bar help button.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(224, 223, 227));
  colours.setColor(QPalette::WindowText, QColor(0, 50, 100));
  setPalette(colours);
  // Without auto-fill, the palette's Window colour would not be painted as the background.
  setAutoFillBackground(true);

  auto* banner = new QLabel(this);
  banner->setObjectName(QStringLiteral("banner"));
  banner->setPixmap(
      CResourceIcon(QStringLiteral(":/about/banner.png")).Picture(banner->devicePixelRatioF()));
  banner->setAlignment(Qt::AlignCenter);

  auto* title = new QLabel(QStringLiteral("Tavoleni电子手册  qmqManual"), this);
  title->setObjectName(QStringLiteral("title"));
  title->setAlignment(Qt::AlignCenter);

  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("ok"));
  // As the default button, OK is triggered by Enter.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  // The stretches on both sides keep the button centred.
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  // Only the bottom has a margin, so the banner runs to the dialog's top and side edges.
  layout->setContentsMargins(0, 0, 0, 10);
  layout->addWidget(banner);
  layout->addWidget(title);
  layout->addLayout(buttons);
  // SetFixedSize fixes the dialog at its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

CAboutDlg::~CAboutDlg() = default;
