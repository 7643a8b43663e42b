#pragma once
// The page's find dialog "查找": a small modeless window over the main window with the text
// to find, the letter-case choice and buttons for the next and the previous match. It finds
// nothing itself: each request goes out as findRequested, and the view reports back how many
// matches the page holds.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CFindDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CFindDlg(QWidget* parent = nullptr);

  // Shows the dialog in front with its text selected, ready for typing.
  void Open();
  // The answer to the last request: 0 shows that the text was not found.
  void ShowMatchCount(int matches);

  QLineEdit* TextBox() const { return text_; }
  QCheckBox* CaseBox() const { return matchCase_; }
  QPushButton* NextButton() const { return next_; }
  QPushButton* PreviousButton() const { return previous_; }
  QLabel* ResultLine() const { return result_; }

 signals:
  // text to find (empty: the page's marks are removed), towards the page's start when
  // backward, letter case kept apart when caseSensitive.
  void findRequested(const QString& text, bool backward, bool caseSensitive);

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void Request(bool backward);

  QLineEdit* text_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* previous_ = nullptr;
  QLabel* result_ = nullptr;
};
