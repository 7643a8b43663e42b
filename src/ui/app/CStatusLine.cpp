/*
 * Shows GB 2312 text converted through CGbString. A passing text or toolbar text remembers what
 * the line said before it. It puts that back only if the line still shows it, so a report set
 * meanwhile is kept.
 */
#include "app/CStatusLine.h"

#include "common/CGbString.h"

CStatusLine::CStatusLine(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("statusLine"));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Node paths and page references come from the manual: shown as they are, never as markup.
  setTextFormat(Qt::PlainText);
  passingTimer_.setSingleShot(true);
  connect(&passingTimer_, &QTimer::timeout, this, [this] {
    if (Text() == passing_) SetText(beforePassing_);
  });
}

void CStatusLine::SetText(const std::string& text) { setText(CGbString(text)); }

std::string CStatusLine::Text() const { return CGbString::ToGb(text()); }

void CStatusLine::ShowPassing(const std::string& text, int milliseconds) {
  // If a passing text replaces one still showing, the saved text stays the one from before the
  // first. The timer then brings back that text, not the earlier passing text.
  if (!passingTimer_.isActive() || Text() != passing_) beforePassing_ = Text();
  passing_ = text;
  SetText(text);
  passingTimer_.start(milliseconds);
}

void CStatusLine::ShowToolbarText(const std::string& text) {
  if (!beforeToolbarText_) beforeToolbarText_ = Text();
  toolbarText_ = text;
  SetText(text);
}

void CStatusLine::EndToolbarText() {
  if (!beforeToolbarText_) return;
  if (Text() == toolbarText_) SetText(*beforeToolbarText_);
  beforeToolbarText_.reset();
}
