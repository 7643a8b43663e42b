#pragma once
// The main window's status line: a sunken line of plain text (never markup) along the
// bottom edge. Texts are GB 2312 bytes. A passing text, and a toolbar button's text while
// its tooltip is up, give way again to what the line said before them, unless something else
// has been reported meanwhile.
#include <QLabel>
#include <QTimer>
#include <optional>
#include <string>

class CStatusLine : public QLabel {
  Q_OBJECT
 public:
  explicit CStatusLine(QWidget* parent);

  void SetText(const std::string& text);
  std::string Text() const;
  // Shows text for milliseconds.
  void ShowPassing(const std::string& text, int milliseconds);
  // Shows a toolbar button's text while its tooltip is up...
  void ShowToolbarText(const std::string& text);
  // ...until the pointer leaves the toolbar.
  void EndToolbarText();

 private:
  std::optional<std::string> beforeToolbarText_;
  std::string toolbarText_;
  QTimer passingTimer_;
  std::string beforePassing_;
  std::string passing_;
};
