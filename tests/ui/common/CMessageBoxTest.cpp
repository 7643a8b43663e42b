/*
 * Checks the message box two ways. With an interceptor installed, Show hands the caption and text
 * to it instead of opening a window. Shown as a widget, a one-character message still makes the
 * box wide enough for its whole title and the title-bar buttons.
 */
#include <QtTest>

#include "common/CMessageBox.h"
#include "data/GbText.h"

class CMessageBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void interceptorReceivesCaptionAndText() {
    std::string caption, text;
    CMessageBox::SetInterceptor([&](const std::string& c, const std::string& t) {
      caption = c;
      text = t;
    });
    CMessageBox::Show(qmq::Utf8ToGb("加载数据文件失败!"));
    // Cleared before the comparisons so that a failing QCOMPARE, which returns from the slot, does
    // not leave the interceptor installed.
    CMessageBox::SetInterceptor(nullptr);
    QCOMPARE(qmq::GbToUtf8(caption), std::string("Tavoleni提示"));
    QCOMPARE(qmq::GbToUtf8(text), std::string("加载数据文件失败!"));
  }

  void aShortMessageLeavesRoomForTheWholeCaption() {
    CMessageBox box(qmq::Utf8ToGb("好"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.windowTitle(), QStringLiteral("Tavoleni提示"));
    const QFontMetrics metrics(box.font());
    // The caption, and about five title-bar buttons of a line's height beside it.
    QVERIFY2(box.width() >= metrics.horizontalAdvance(box.windowTitle()) + 5 * metrics.height(),
             qPrintable(QString::number(box.width())));
  }
};

QTEST_MAIN(CMessageBoxTest)
#include "CMessageBoxTest.moc"
