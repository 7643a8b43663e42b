/*
 * Builds the modeless find dialog's label, text box, case box and buttons in a three-row grid and
 * wires them together. The next and previous buttons send findRequested forward or backward,
 * editing the text clears the result line, and hiding the dialog sends an empty text so that the
 * page drops its marks.
 */
#include "view/CFindDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/CDialogFont.h"

CFindDlg::CFindDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("findDialog"));
  setWindowTitle(QStringLiteral("查找"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  CDialogFont::Apply(this);

  auto* label = new QLabel(QStringLiteral("查找内容(&N):"), this);
  text_ = new QLineEdit(this);
  label->setBuddy(text_);
  matchCase_ = new QCheckBox(QStringLiteral("区分大小写(&C)"), this);
  next_ = new QPushButton(QStringLiteral("下一个(&F)"), this);
  previous_ = new QPushButton(QStringLiteral("上一个(&P)"), this);
  auto* close = new QPushButton(QStringLiteral("关闭"), this);
  result_ = new QLabel(this);
  result_->setTextFormat(Qt::PlainText);
  // Enter finds the next match.
  next_->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(text_, 0, 1);
  grid->addWidget(next_, 0, 2);
  grid->addWidget(matchCase_, 1, 1);
  grid->addWidget(previous_, 1, 2);
  grid->addWidget(result_, 2, 0, 1, 2);
  grid->addWidget(close, 2, 2);
  text_->setMinimumWidth(CDialogFont().HorizontalUnits(120));

  connect(next_, &QPushButton::clicked, this, [this] { Request(false); });
  connect(previous_, &QPushButton::clicked, this, [this] { Request(true); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // A result left over from the previous text no longer applies once the text is edited.
  connect(text_, &QLineEdit::textChanged, result_, &QLabel::clear);
}

void CFindDlg::Open() {
  show();
  raise();
  activateWindow();
  text_->setFocus();
  text_->selectAll();
}

void CFindDlg::ShowMatchCount(int matches) {
  // Any count above zero empties the line; 0 names the searched text as not found.
  result_->setText(matches > 0 ? QString() : QStringLiteral("找不到“%1”").arg(text_->text()));
}

void CFindDlg::Request(bool backward) {
  // An empty text is never sent from the buttons, because an empty findRequested means removing
  // the page's marks.
  if (text_->text().isEmpty()) return;
  emit findRequested(text_->text(), backward, matchCase_->isChecked());
}

void CFindDlg::hideEvent(QHideEvent* event) {
  // The matches marked in the page go with the dialog.
  emit findRequested(QString(), false, false);
  QDialog::hideEvent(event);
}
