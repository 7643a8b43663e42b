/*
 * Checks RewritePage, which turns a stored page into a fresh HTML or XHTML document. The rules
 * come from PageRewrite: a title, a language, caller markup, and two callbacks that map page links
 * and resource URLs to new addresses or refuse them. The tests look for fragments in the output
 * instead of whole documents.
 */
#include "export/HtmlDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Only known.htm resolves as a link, and only pic.gif and a.css resolve as resources; everything
// else is refused, so each case sees both kept and dropped references. The title holds '<' and '>'
// to test escaping.
qmq::PageRewrite Rules(qmq::Markup markup) {
  qmq::PageRewrite rewrite;
  rewrite.markup = markup;
  rewrite.title = "T<1>";
  rewrite.lang = "zh-CN";
  rewrite.link = [](std::string_view href) -> std::optional<std::string> {
    if (href == "known.htm") return std::string("p00002.html");
    return std::nullopt;
  };
  rewrite.resource = [](std::string_view url) -> std::optional<std::string> {
    if (url == "pic.gif" || url == "a.css") return "../files/" + std::string(url);
    return std::nullopt;
  };
  return rewrite;
}

}  // namespace

TEST(HtmlDocument, RewritesReferencesAndReplacesTheHead) {
  struct Case {
    qmq::Markup markup;
    std::string page;
    // present lists fragments that must occur in the output, absent lists fragments that must not.
    std::vector<std::string> present;
    std::vector<std::string> absent;
  } cases[] = {
      {qmq::Markup::Html,
       "<html><head><meta http-equiv=Content-Type content='text/html; charset=gb2312'>"
       "<title>old</title><base href='x/'><link rel=stylesheet href=a.css></head>"
       "<body><a href=known.htm>go</a> <a href=missing.htm>stay</a><img src=pic.gif>"
       "<img src=gone.gif alt=lost><script>alert(1)</script><p onclick=x()>p<xmp>a<b</xmp>"
       "</body></html>",
       {"<!DOCTYPE html>", "<html lang=\"zh-CN\">", "<meta charset=\"utf-8\">",
        "<title>T&lt;1&gt;</title>", "href=\"../files/a.css\"", "<a href=\"p00002.html\">go</a>",
        " stay<img src=\"../files/pic.gif\">lost", "<p>p</p>", "<pre>a&lt;b</pre>"},
       {"gb2312", "old", "<base", "missing.htm", "gone.gif", "alert", "onclick"}},
      {qmq::Markup::Xhtml,
       "<body bgcolor=#fff><center><font color=red size=5>big</font></center>"
       "<table border=1 cellpadding=4 width=80%><tr><td valign=top nowrap>c<br></table>"
       "<a name=here>h</a><img src=pic.gif><hr><p>a &amp; b \x01</p><embed src=x.swf>",
       {"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"zh-CN\" xml:lang=\"zh-CN\">",
        "<meta charset=\"utf-8\"/>", "<body style=\"background-color:#fff;\">",
        "<div style=\"text-align:center;\"><span style=\"color:red;font-size:x-large;\">big</span>",
        "<table border=\"1\" style=\"width:80%;\">",
        "<td style=\"vertical-align:top;white-space:nowrap;\">c<br/></td>", "<a id=\"here\">h</a>",
        "<img src=\"../files/pic.gif\" alt=\"\"/>", "<hr/>", "<p>a &amp; b "},
       {"cellpadding", "<font", "<center", "bgcolor", "name=", "\x01", "<embed"}},
  };
  // In HTML, a refused link keeps its text ("stay"), and a refused image leaves its alt text
  // ("lost"). Scripts, event attributes, the old charset, title and base are removed. In XHTML,
  // presentational attributes become style rules, name becomes id, void elements self-close, and
  // the control byte and embed disappear.
  for (const Case& c : cases) {
    const std::string out = qmq::RewritePage(c.page, Rules(c.markup));
    for (const std::string& s : c.present) EXPECT_NE(out.find(s), std::string::npos) << s << out;
    for (const std::string& s : c.absent) EXPECT_EQ(out.find(s), std::string::npos) << s << out;
  }
}

TEST(HtmlDocument, AddsTheCallersMarkupAndSurvivesDamagedPages) {
  qmq::PageRewrite rewrite = Rules(qmq::Markup::Xhtml);
  rewrite.headEnd = "<!--head-->";
  rewrite.bodyStart = "<!--start-->";
  rewrite.bodyEnd = "<!--end-->";
  // A page of bare text still gets a full document; headEnd goes just before </head>, and
  // bodyStart and bodyEnd wrap the body.
  const std::string out = qmq::RewritePage("text only", rewrite);
  EXPECT_NE(out.find("<title>T&lt;1&gt;</title><!--head--></head><body><!--start-->text only"
                     "<!--end--></body></html>"),
            std::string::npos)
      << out;
  // Deep nesting is written without recursion; unclosed and stray tags end balanced.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "<div>";
  // 5000 unclosed divs plus stray closing tags must come out balanced. The svg element is dropped
  // with its content, while the unknown element's text "k" survives.
  const std::string nested = qmq::RewritePage(deep + "</b></td><svg><g/></svg><x-y>k", rewrite);
  std::size_t opened = 0;
  std::size_t closed = 0;
  // Moving one byte past each match counts every tag once.
  for (std::size_t p = 0; (p = nested.find("<div>", p)) != std::string::npos; ++p) ++opened;
  for (std::size_t p = 0; (p = nested.find("</div>", p)) != std::string::npos; ++p) ++closed;
  EXPECT_EQ(opened, closed);
  EXPECT_EQ(nested.find("svg"), std::string::npos);
  EXPECT_NE(nested.find(">k<"), std::string::npos);
}
