// The search dialog over the sample manual: its controls, a search below the scope node and
// its caption, stopping with Enter, its input list, selecting and double-clicking a hit, the
// list's scrolling and the narrowest width.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "common/CGbString.h"
#include "common/CMessageBox.h"
#include "model/OpenManual.h"
#include "search/CSearchDialog.h"
#include "support/TestManual.h"
#include "support/TestPaths.h"

namespace {

// Converts UTF-8 text into the GB encoding used here for message texts and the history file.
std::string Gb(const char* utf8) { return CGbString::ToGb(QString::fromUtf8(utf8)); }

// Searches depth-first, parent before children, and returns the first node whose GB title matches
// the given text, or null.
const qmq::CatalogueNode* FindTitle(const qmq::CatalogueNode* node, const QString& title) {
  if (!node) return nullptr;
  if (CGbString(node->Title()) == title) return node;
  for (const qmq::CatalogueNode* child : node->Children()) {
    if (const qmq::CatalogueNode* found = FindTitle(child, title)) return found;
  }
  return nullptr;
}

// Collects the item texts in row order.
QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

}  // namespace

class CSearchDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qmq::OpenManual> manual_;
  // Built over *manual_, so each test resets it before replacing or dropping manual_.
  std::unique_ptr<CSearchDialog> dialog_;
  // Texts that message boxes would have shown, gathered by the interceptor set in init.
  std::vector<std::string> messages_;

  const qmq::CatalogueNode* Node(const char* title) const {
    const qmq::CatalogueNode* node = FindTitle(manual_->Root(), QString::fromUtf8(title));
    // qFatal ends the run when a title is missing, so no test goes on with a null node.
    if (!node) qFatal("no node %s", title);
    return node;
  }
  void Search(const char* text, bool fullText) {
    dialog_->InputCombo()->setEditText(QString::fromUtf8(text));
    dialog_->FullTextCheck()->setChecked(fullText);
    // The spy exists before the click, so a search that finishes inside the click is still
    // recorded; only otherwise does the test wait, up to 20 seconds.
    QSignalSpy finished(dialog_.get(), &CSearchDialog::searchFinished);
    dialog_->SearchButton()->click();
    if (finished.isEmpty()) QVERIFY(finished.wait(20000));
  }

 private slots:
  void init() {
    // init and cleanup run around every test, so each starts with the sample manual, a new hidden
    // dialog and an empty message list.
    manual_ = qmq::OpenManual::Read(qmqtest::SampleManualDir().string());
    manual_->LoadCatalogue();
    manual_->SetLayoutScale(1.0);
    dialog_ = std::make_unique<CSearchDialog>(*manual_);
    messages_.clear();
    CMessageBox::SetInterceptor(
        [this](const std::string&, const std::string& text) { messages_.push_back(text); });
  }
  void cleanup() {
    // The interceptor is cleared first; then the dialog goes before the manual it was built over.
    CMessageBox::SetInterceptor(nullptr);
    dialog_.reset();
    manual_.reset();
  }

  void hasItsControls() {
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->windowTitle(), QString::fromUtf8("搜索手册资料数据"));
    struct Expected {
      const char* name;
      int id;
      const char* text;
    };
    const Expected controls[] = {
        {"resultList", 200, ""},           {"searchLabel", 1009, "搜索内容:"},
        {"inputCombo", 197, ""},           {"fullTextCheck", 1011, "全文搜索(&D)"},
        {"searchButton", 201, "搜索(&F)"}, {"closeButton", 2, "关闭(&C)"},
    };
    for (const Expected& e : controls) {
      auto* control = dialog_->findChild<QWidget*>(QString::fromLatin1(e.name));
      QVERIFY2(control, e.name);
      // Each control carries its numeric id in the controlId property; text is compared only for
      // labels and buttons.
      QCOMPARE(control->property("controlId").toInt(), e.id);
      if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), QString::fromUtf8(e.text));
      if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QCOMPARE(button->text(), QString::fromUtf8(e.text));
      }
    }
  }

  void searchesBelowTheScopeNodeAndCountsInTheCaption() {
    // With a scope node set, Open names that node in the caption and gives focus to the input
    // combo.
    manual_->SetSearchScope(Node("1.3 安装"));
    dialog_->Open();
    QVERIFY(dialog_->isVisible());
    QCOMPARE(dialog_->focusWidget(), dialog_->InputCombo());  // typing goes there
    QCOMPARE(dialog_->windowTitle(), QString::fromUtf8("在'1.3 安装'下查找数据"));
    Search("安装", false);
    const QString top =
        QString::fromUtf8("QM-200 数字温度计用户手册->第一章 入门 Getting started->");
    // Each hit is listed with its path from the top node and its own title last, and once the
    // search ends the caption gains the hit count.
    QCOMPARE(Lines(dialog_->ResultList()),
             QStringList({top + QString::fromUtf8("1.3 安装->1.3 安装"),
                          top + QString::fromUtf8("1.3 安装->1.3.1 安装电池->1.3.1 安装电池")}));
    QCOMPARE(dialog_->windowTitle(),
             QString::fromUtf8("在'1.3 安装'下查找数据 -->> 总共搜索到: 2 项"));
    // After a finished search the button shows its search text again.
    QCOMPARE(dialog_->SearchButton()->text(), QString::fromUtf8("搜索(&F)"));

    // Without a scope the whole manual is searched, and a hit without a page is listed too.
    manual_->SetSearchScope(nullptr);
    dialog_->Open();
    QCOMPARE(dialog_->windowTitle(), QString::fromUtf8("搜索手册资料数据"));
    Search("getting", false);
    QCOMPARE(
        Lines(dialog_->ResultList()),
        QStringList({QString::fromUtf8("QM-200 数字温度计用户手册->第一章 入门 Getting started->"
                                       "第一章 入门 GETTING STARTED")}));
    QCOMPARE(dialog_->windowTitle(), QString::fromUtf8("搜索手册资料数据 -->> 总共搜索到: 1 项"));
  }

  void enterStopsTheRunningSearch() {
    dialog_->Open();
    // The handler runs on the first inserted row while the search is still going, checks the stop
    // caption and presses Return in the input, so that hit is the only one listed.
    connect(dialog_->ResultList()->model(), &QAbstractItemModel::rowsInserted, this, [this] {
      QCOMPARE(dialog_->SearchButton()->text(), QString::fromUtf8("停止"));
      QTest::keyClick(dialog_->InputCombo()->lineEdit(), Qt::Key_Return);
    });
    Search("e", true);
    QCOMPARE(dialog_->ResultList()->count(), 1);
    QCOMPARE(dialog_->windowTitle(), QString::fromUtf8("搜索手册资料数据 -->> 总共搜索到: 1 项"));
  }

  void keepsItsInputListWithLetterCaseCounting() {
    // Searching with an empty input shows a message instead of searching.
    dialog_->SearchButton()->click();
    QCOMPARE(messages_, std::vector<std::string>({Gb("请输入要搜索的数据!")}));
    // Most recent first, a repeat moves to the front, and letter case counts: ab gives [ab], AB
    // gives [AB, ab], cd gives [cd, AB, ab], ab again gives [ab, cd, AB].
    for (const char* text : {"ab", "AB", "cd", "ab"}) Search(text, false);
    QStringList entries;
    for (int i = 0; i < dialog_->InputCombo()->count(); ++i) {
      entries << dialog_->InputCombo()->itemText(i);
    }
    QCOMPARE(entries, QStringList({"ab", "cd", "AB"}));
    // The text is cut to 100 bytes.
    Search(std::string(120, 'x').c_str(), false);
    QCOMPARE(dialog_->InputCombo()->currentText(), QString(100, QLatin1Char('x')));
  }

  // The input list starts with the texts of the last runs, from the manual's history file.
  void startsWithTheSavedInputHistory() {
    qmqtest::TempDir dir;
    qmqtest::WriteFileBytes(dir.Path() / "qmqManualUserInput.cfg",
                            Gb("电池\r\nBattery\r\nbattery\r\nx\n"));
    const auto manual = qmqtest::LoadTestManual(dir.Path().string(), "0\tRoot\n", true);
    manual->SetLayoutScale(1.0);
    CSearchDialog dialog(*manual);
    QStringList entries;
    for (int i = 0; i < dialog.InputCombo()->count(); ++i) {
      entries << dialog.InputCombo()->itemText(i);
    }
    QCOMPARE(entries, QStringList({QString::fromUtf8("电池"), "Battery", "x"}));
    // No entry is preselected, so the edit starts empty.
    QCOMPARE(dialog.InputCombo()->currentText(), QString());
    // What is typed stays as typed: no entry of the list completes it.
    dialog.Open();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(dialog.InputCombo()->lineEdit(), QStringLiteral("Bat"));
    QCOMPARE(dialog.InputCombo()->currentText(), QStringLiteral("Bat"));
  }

  void selectingAHitSelectsItsNodeAndADoubleClickHides() {
    std::vector<const qmq::CatalogueNode*> selected;
    connect(dialog_.get(), &CSearchDialog::nodeSelected, this,
            [&selected](const qmq::CatalogueNode* node) { selected.push_back(node); });
    dialog_->Open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    Search("安装", false);
    // Selecting row 1 emits nodeSelected with the node of the second hit.
    dialog_->ResultList()->setCurrentRow(1);
    QCOMPARE(selected, std::vector<const qmq::CatalogueNode*>({Node("1.3.1 安装电池")}));
    QListWidget* list = dialog_->ResultList();
    // A double click on a hit hides the dialog.
    emit list->itemDoubleClicked(list->item(0));
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(list->count(), 2);  // the lines stay for the next opening
  }

  void scrollsOneLineWhenTheSelectionIsFarBelowTheTop() {
    qmqtest::TempDir dir;
    std::string catalogue = "0\tRoot\n";
    // Forty nodes n0 to n39, each matching "n".
    for (int i = 0; i < 40; ++i) catalogue += "1\tn" + std::to_string(i) + "\tp(p)\n";
    dialog_.reset();
    manual_ = qmqtest::LoadTestManual(dir.Path().string(), catalogue);
    dialog_ = std::make_unique<CSearchDialog>(*manual_);
    dialog_->Open();
    Search("n", false);
    QListWidget* list = dialog_->ResultList();
    QCOMPARE(list->count(), 40);
    // Room for about twelve lines.
    const int rowHeight = list->sizeHintForRow(0);
    // Height for about twelve rows, plus the close button and a margin.
    dialog_->resize(600, 12 * rowHeight + dialog_->CloseButton()->height() + 20);
    list->scrollToItem(list->item(3), QAbstractItemView::PositionAtTop);
    QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 3);
    list->setCurrentRow(9);
    // Row 9 is six rows below top row 3, so the list scrolls by one and row 4 comes to the top.
    QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 4);
    // Within four lines of the top nothing moves.
    list->setCurrentRow(7);
    // Row 7 is three rows below top row 4, so the list stays put.
    QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 4);
  }

  // A long line is shown whole: the list scrolls sideways to its end instead of cutting it.
  void longLinesShowWholeWithASideScrollBar() {
    qmqtest::TempDir dir;
    const std::string longTitle = "short " + std::string(150, 'w') + " end";
    dialog_.reset();
    manual_ = qmqtest::LoadTestManual(dir.Path().string(),
                                      "0\tRoot\n1\t" + longTitle + "\tq(q)\n1\tshort\tp(p)\n");
    dialog_ = std::make_unique<CSearchDialog>(*manual_);
    dialog_->Open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    Search("short", false);
    QListWidget* list = dialog_->ResultList();
    QCOMPARE(list->count(), 2);
    // The long line comes first: the list cannot take its lines' width from its last one.
    const int textWidth = list->fontMetrics().horizontalAdvance(list->item(0)->text());
    // The long title must be wider than the viewport, or the checks below would prove nothing.
    QVERIFY(textWidth > list->viewport()->width());
    QVERIFY(list->visualItemRect(list->item(0)).width() >= textWidth);
    QTRY_VERIFY(list->horizontalScrollBar()->maximum() > 0);
    // The scroll range plus the visible width reaches the full text width, so the end of the line
    // can be scrolled into view; QTRY waits for the range to update.
    QVERIFY(list->horizontalScrollBar()->maximum() + list->viewport()->width() >= textWidth);
  }

  void theFullTextBoxShowsItsWholeText() {
    dialog_->Open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    const auto check = [this] {
      const QRect box = dialog_->FullTextCheck()->geometry();
      // The box must be at least as wide as its size hint and sit between the combo and the search
      // button.
      QVERIFY(box.width() >= dialog_->FullTextCheck()->sizeHint().width());
      QVERIFY(box.left() > dialog_->InputCombo()->geometry().right());
      QVERIFY(box.right() < dialog_->SearchButton()->geometry().left());
    };
    check();  // at the opening size
    dialog_->resize(700, 200);
    QTRY_COMPARE(dialog_->width(), 700);
    check();
  }

  void snapsToTheNarrowestWidth() {
    dialog_->Open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    dialog_->resize(200, 150);
    // A narrower resize is raised to a frame width of 250 pixels.
    QTRY_COMPARE(dialog_->frameGeometry().width(), 250);
    dialog_->resize(400, 150);
    QTRY_COMPARE(dialog_->width(), 400);
    // QRect::right is left + width − 1, so the close button ends 2 pixels inside the 400-pixel
    // width.
    QCOMPARE(dialog_->CloseButton()->geometry().right(), 400 - 2 - 1);
  }

  void opensAgainWhereTheUserLeftIt() {
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    CSearchDialog dialog(*manual_, &owner);
    dialog.Open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Moved and resized by the user through the window system, not by the program.
    const QRect placed(30, 60, 420, 260);
    // Geometry set through the native window stands for a move by the user; hiding and opening
    // again must keep it.
    dialog.windowHandle()->setGeometry(placed);
    QTRY_COMPARE(dialog.geometry(), placed);
    dialog.hide();
    dialog.Open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.geometry(), placed);
  }
};

QTEST_MAIN(CSearchDialogTest)
#include "CSearchDialogTest.moc"
