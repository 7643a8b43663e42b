#pragma once
// A manual page read with an HTML5 parser and written out again, as HTML for the exported web
// site or as well-formed XHTML for the book. The page's own references are handed to the
// caller, who gives each its new address or drops it; the charset declaration, the title and
// any <base> are replaced by the caller's head.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qmq {

enum class Markup { Html, Xhtml };

struct PageRewrite {
  Markup markup = Markup::Html;
  // The new address of a hyperlink (<a href>, <area href>); nothing leaves the link's content
  // as plain text. Addresses are UTF-8 as they stand in the page.
  std::function<std::optional<std::string>(std::string_view href)> link;
  // The new address of a file the page uses (a picture, a style sheet, a background); nothing
  // drops the reference (a picture is replaced by its alt text).
  std::function<std::optional<std::string>(std::string_view url)> resource;
  std::string title;      // the document title (UTF-8, not escaped)
  std::string lang;       // the document language; empty: none
  std::string headEnd;    // markup added at the end of <head>
  std::string bodyStart;  // markup added right after <body>
  std::string bodyEnd;    // markup added before </body>
};

// Parses utf8Html and writes it by rewrite's rules. Never fails: whatever the parser makes of
// damaged markup is written. Comments, scripts, event handler attributes and elements of other
// namespaces are left out; for XHTML also form controls and embedded objects, and the
// presentational elements and attributes HTML5 no longer has are turned into their style
// equivalents or left out.
std::string RewritePage(std::string_view utf8Html, const PageRewrite& rewrite);

// Text escaped for element content and attribute values (& < > ").
std::string EscapeMarkup(std::string_view text);

}  // namespace qmq
