/*
 * Checks that qmq::PdfFileName makes a PDF file name from a page's title or, when the title is
 * empty or blank, from the entry inside its reference. Each table row covers one rule: cleaning,
 * trimming, falling back, and cutting, with double-byte GB text kept whole throughout.
 */
#include "view/PageOutput.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestPaths.h"

using qmqtest::Gb;

namespace {

// Joins times copies of text; zero or a negative count gives an empty string. It builds titles of
// many double-byte characters for the cutting rows.
std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

TEST(PageOutputTest, PdfFileNameFromTitleOrEntry) {
  struct Case {
    const char* what;
    std::string title;
    std::string reference;
    std::string expected;
  };
  // Each row gives a title, a reference of the form container(entry) and the expected name. With
  // no usable title, the entry without its extension names the file, so box(p0.htm) gives p0.pdf.
  // A reference with no parenthesised entry gives page.pdf. Long names are cut to 80 bytes before
  // the extension: "a" plus 39 two-byte characters is 79 bytes, and a 40th character would cross
  // the limit.
  const Case cases[] = {
      {"the title", Gb("安装说明"), "box(p0.htm)", Gb("安装说明.pdf")},
      {"characters no file name may hold", "a/b\\c:d*e?f\"g<h>i|j\tk", "",
       "a_b_c_d_e_f_g_h_i_j_k.pdf"},
      {"spaces and dots at the ends", " . Title . ", "", "Title.pdf"},
      // GBK characters whose second byte is "\" or "|" stay whole.
      {"double-byte characters stay whole", "\x81\x5c\x81\x7c", "", "\x81\x5c\x81\x7c.pdf"},
      {"no title: the entry", "", "box(p0.htm)", "p0.pdf"},
      {"a blank title: the entry", "  ", Gb("盒(第一页.htm)"), Gb("第一页.pdf")},
      {"neither", "", "IDR_HTML_QMQ", "page.pdf"},
      {"an entry without extension", "", "box(intro)", "intro.pdf"},
      {"a long title is cut", std::string(100, 'a'), "", std::string(80, 'a') + ".pdf"},
      // "a" and 50 two-byte characters: the 40th would end at byte 81.
      {"a long title is cut on a character boundary", "a" + Repeat(Gb("中"), 50), "",
       "a" + Repeat(Gb("中"), 39) + ".pdf"},
  };
  // All rows share one EXPECT_EQ, so SCOPED_TRACE names the row that failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(qmq::PdfFileName(c.title, c.reference), c.expected);
  }
}

}  // namespace
