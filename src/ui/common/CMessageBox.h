#pragma once
// The one way the program shows a modal message. Tests install an interceptor so that no
// test ever blocks on a modal box.
#include <QMessageBox>
#include <functional>
#include <string>

class CMessageBox : public QMessageBox {
  Q_OBJECT
 public:
  // caption and text are GB 2312 bytes, as the program's texts are.
  using Interceptor = std::function<void(const std::string& caption, const std::string& text)>;

  // Shows text with an OK button. The default caption is the program's "Tavoleni提示".
  static void Show(const std::string& text, const std::string& caption = Caption());
  // Replaces the box while set (tests); pass nullptr to restore.
  static void SetInterceptor(Interceptor interceptor);
  static std::string Caption();

  // A box as Show shows it, unshown: text with an OK button, at least as wide as the window
  // frame needs to show the whole caption.
  explicit CMessageBox(const std::string& text, const std::string& caption = Caption(),
                       QWidget* parent = nullptr);
};
