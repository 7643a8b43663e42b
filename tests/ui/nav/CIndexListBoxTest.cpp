#include "nav/CIndexListBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/CMyFrameWnd.h"
#include "app/CMyMainDlg.h"
#include "app/CMySplitterWnd.h"
#include "nav/CMyLeftView.h"
#include "nav/CNavTabCtrl.h"
#include "model/OpenManual.h"
#include "support/TestManual.h"
#include "support/TestPaths.h"
#include "tree/CMyTreeCtrl.h"
#include "tree/TreeNavigation.h"

Q_DECLARE_METATYPE(std::string)

namespace {

// The main window's page view needs shared OpenGL contexts, set before the application.
const bool kShareContexts = [] {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  return true;
}();

// Entries in catalogue order, a book without a page and a title that occurs twice.
const char* const kCatalogue =
    "0\tRoot\n"
    "1\tBeta\tc(beta)\n"
    "1\tBook\n"
    "-2\talpha\tc(alpha)\n"
    "-2\tGamma\tc(gamma)\n"
    "1\tBeta\tc(beta2)\n";

QStringList Texts(const QListView* list) {
  QStringList texts;
  const QAbstractItemModel* model = list->model();
  for (int i = 0; i < model->rowCount(); ++i) texts << model->index(i, 0).data().toString();
  return texts;
}

QPoint RowCentre(const QListView* list, int row) {
  return list->visualRect(list->model()->index(row, 0)).center();
}

std::string Arg(const QSignalSpy& spy, int call) { return spy.at(call).at(0).value<std::string>(); }

}  // namespace

class CIndexListBoxTest : public QObject {
  Q_OBJECT

  std::unique_ptr<qmqtest::TempDir> dir_;
  std::unique_ptr<qmq::OpenManual> manual_;
  std::unique_ptr<CMyLeftView> pane_;

  CNavTabCtrl* Tabs() const { return pane_->NavTabs(); }
  CIndexListBox* Index() const { return Tabs()->IndexList(); }

  void Type(const QString& text) {
    QLineEdit* edit = Tabs()->InputBox()->lineEdit();
    edit->clear();
    QTest::keyClicks(edit, text);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<qmqtest::TempDir>();
    manual_ = qmqtest::LoadTestManual(dir_->Path().string(), kCatalogue);
    manual_->SetLayoutScale(1.0);
    pane_ = std::make_unique<CMyLeftView>(*manual_);
    pane_->resize(200, 400);
    pane_->CreateNavigationTabs();
    pane_->show();
  }
  void cleanup() {
    pane_.reset();
    manual_.reset();
    dir_.reset();
  }

  void theFirstVisitFillsTheIndexInItsOwnOrder() {
    QCOMPARE(Index()->model()->rowCount(), 0);
    Tabs()->SwitchToTab(1);
    // Letter case ignored; equal titles in catalogue order; the book without a page left out.
    const QStringList expected{"alpha", "Beta", "Beta", "Gamma"};
    QCOMPARE(Texts(Index()), expected);
    QCOMPARE(Index()->Entries().Entries()[1].reference, std::string("c(beta)"));
    QCOMPARE(Index()->Entries().Entries()[2].reference, std::string("c(beta2)"));
    QCOMPARE(Index()->sizeHintForRow(0), 14);
    // Rows are as wide as the widest title, so the horizontal scroll bar reaches its end.
    QVERIFY(Index()->sizeHintForColumn(0) >=
            Index()->fontMetrics().horizontalAdvance(QStringLiteral("Gamma")));
    // A second visit reads nothing again.
    Tabs()->SwitchToTab(0);
    Tabs()->SwitchToTab(1);
    QCOMPARE(Texts(Index()), expected);
  }

  void theSampleManualsIndex() {
    // The catalogue named by the sample manual's settings: every node with a page, none of the
    // three without, numbers before Latin letters before Chinese, "1.3 " before "1.3.1".
    pane_.reset();
    manual_ = qmq::OpenManual::Read(qmqtest::SampleManualDir().string());
    manual_->LoadCatalogue();
    manual_->SetLayoutScale(1.0);
    pane_ = std::make_unique<CMyLeftView>(*manual_);
    pane_->resize(200, 400);
    pane_->CreateNavigationTabs();
    pane_->show();
    Tabs()->SwitchToTab(1);
    const QStringList expected =
        QString::fromUtf8(
            "1.1 产品简介|1.2 包装清单|1.3 安装|1.3.1 安装电池|1.3.2 固定支架|"
            "2.1 按键说明|2.2 测量温度|2.3 单位切换|2.4 存储与回放|"
            "2.4.1 保存读数|2.4.2 查看记录|3.1 清洁|3.2 故障排除|"
            "3.3 Technical data|A 术语表 Glossary|B 版本说明|"
            "第二章 操作 Operation")
            .split(QLatin1Char('|'));
    QCOMPARE(Texts(Index()), expected);
  }

  void typingSelectsByPrefixWithoutShowingAPage() {
    Tabs()->SwitchToTab(1);
    QSignalSpy pages(Index(), &CIndexListBox::pageRequested);
    struct Case {
      const char* typed;
      int row;  // selected afterwards
    };
    const Case cases[] = {
        {"g", 3},   // the only match
        {"BE", 1},  // the first of two, case ignored
        {"x", 1},   // no match: the selection stays
        {"AL", 0},  // the first entry is reached after wrapping round
        {"", 0},    // an empty text selects nothing new
    };
    for (const Case& c : cases) {
      Type(QString::fromUtf8(c.typed));
      QVERIFY2(Index()->CurrentRow() == c.row, c.typed);
    }
    QCOMPARE(pages.count(), 0);
    // Typed on another page, the text still moves the hidden index's selection.
    Tabs()->SwitchToTab(3);
    Type(QStringLiteral("gam"));
    QCOMPARE(Index()->CurrentRow(), 3);
  }

  void arrowKeysShowTheNewlySelectedPage() {
    Tabs()->SwitchToTab(1);
    QSignalSpy pages(Index(), &CIndexListBox::pageRequested);
    QSignalSpy status(Index(), &CIndexListBox::statusTextChanged);
    Index()->SetCurrentRow(0);
    QCOMPARE(pages.count(), 0);
    QTest::keyClick(Index(), Qt::Key_Down);
    QCOMPARE(Index()->CurrentRow(), 1);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(Arg(pages, 0), std::string("c(beta)"));
    QCOMPARE(Arg(status, 0), std::string("Beta"));
    QCOMPARE(Tabs()->InputBox()->currentText(), QStringLiteral("Beta"));
    QTest::keyClick(Index(), Qt::Key_Down);
    QCOMPARE(Arg(pages, 1), std::string("c(beta2)"));
    // Other keys show nothing.
    QTest::keyClick(Index(), Qt::Key_Home);
    QCOMPARE(pages.count(), 2);
  }

  void clicksShowThePageAndDoubleClicksAskForTheNode() {
    Tabs()->SwitchToTab(1);
    QSignalSpy pages(Index(), &CIndexListBox::pageRequested);
    QSignalSpy nodes(Index(), &CIndexListBox::nodeRequested);
    const QPoint gamma = RowCentre(Index(), 3);
    QTest::mouseClick(Index()->viewport(), Qt::LeftButton, {}, gamma);
    QVERIFY(pages.count() >= 1);
    QCOMPARE(Arg(pages, pages.count() - 1), std::string("c(gamma)"));
    QCOMPARE(nodes.count(), 0);
    QTest::mouseDClick(Index()->viewport(), Qt::LeftButton, {}, gamma);
    QCOMPARE(nodes.count(), 1);
    QCOMPARE(Arg(nodes, 0), std::string("c(gamma)"));
  }

  void enterOpensTheEntryAndKeepsItsTitleInTheHistory() {
    Tabs()->SwitchToTab(1);
    QSignalSpy pages(Index(), &CIndexListBox::pageRequested);
    Type(QStringLiteral("gam"));
    QTest::keyClick(Tabs()->InputBox()->lineEdit(), Qt::Key_Return);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(Arg(pages, 0), std::string("c(gamma)"));
    QCOMPARE(Tabs()->InputBox()->itemText(0), QStringLiteral("Gamma"));
  }

  // In the main window a double click selects the entry's node on the contents tab.
  void doubleClickSelectsTheNodeInTheTree() {
    pane_.reset();
    CMyMainDlg dlg(*manual_);
    CNavTabCtrl* tabs = dlg.Frame()->Splitter()->LeftView()->NavTabs();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    tabs->SwitchToTab(1);
    CIndexListBox* index = tabs->IndexList();
    // What the index and the tree put into the status line, in order (the page view adds why
    // a page of this manual without containers cannot be shown).
    std::vector<std::string> status;
    const auto record = [&status](const std::string& text) { status.push_back(text); };
    connect(index, &CIndexListBox::statusTextChanged, &dlg, record);
    connect(tabs->Tree(), &CMyTreeCtrl::statusTextChanged, &dlg, record);
    const QPoint alpha = RowCentre(index, 0);
    QTest::mouseDClick(index->viewport(), Qt::LeftButton, {}, alpha);
    QCOMPARE(tabs->CurrentTab(), 0);
    QVERIFY(tabs->Tree()->isVisible());
    QVERIFY(tabs->Tree()->SelectedNode() != nullptr);
    QCOMPARE(tabs->Tree()->SelectedNode()->PageReference(), std::string("c(alpha)"));
    // The status line ends with the node's whole path, as a selection in the tree does; also
    // when the node is selected already.
    const std::string path = qmq::BuildNodePath(tabs->Tree()->SelectedNode());
    QVERIFY(path.find("Book->alpha") != std::string::npos);
    QCOMPARE(status.back(), path);
    tabs->SwitchToTab(1);
    status.clear();
    QTest::mouseDClick(index->viewport(), Qt::LeftButton, {}, alpha);
    QCOMPARE(tabs->CurrentTab(), 0);
    QVERIFY(!status.empty());
    QCOMPARE(status.back(), path);
    dlg.close();
  }
};

QTEST_MAIN(CIndexListBoxTest)
#include "CIndexListBoxTest.moc"
