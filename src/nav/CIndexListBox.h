#pragma once
// The index page's list: the titles of every catalogue entry that has a page, in sorted
// order, each carrying its page reference.
#include <QListWidget>
#include <string>

class QComboBox;

class CIndexListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit CIndexListBox(QWidget* parent = nullptr);
  ~CIndexListBox() override;

  // The catalogue the index reads (GB 2312 bytes) and the pane's input box (not owned).
  void SetCataloguePath(const std::string& path) { cataloguePath_ = path; }
  const std::string& CataloguePath() const { return cataloguePath_; }
  void SetInputBox(QComboBox* inputBox) { inputBox_ = inputBox; }

 private:
  std::string cataloguePath_;
  QComboBox* inputBox_ = nullptr;
};
