/*
 * Parses a page with Gumbo and writes it back out as HTML5, or as XHTML when rewrite.markup is
 * Xhtml. Writer walks the parsed tree with an explicit stack rather than recursion. For each
 * element, Open decides whether it is dropped, unwrapped, renamed or kept. It also rewrites links
 * and resources through the PageRewrite callbacks and, in XHTML, turns obsolete attributes into
 * CSS through ObsoleteAttribute. Every text and attribute value goes through AppendEscaped, which
 * in XHTML also drops characters that XML forbids. The PageRewrite also supplies the title, the
 * language and the texts inserted at the ends of head and body.
 */
#include "export/HtmlDocument.h"

#include <gumbo.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace qmq {
namespace {

// ASCII only: any other byte makes the attribute name fail IsPlainName.
bool IsXmlNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsXmlNameChar(char c) {
  return IsXmlNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
// Attribute names both outputs can carry: XML names without a namespace prefix.
bool IsPlainName(std::string_view name) {
  // Fails for an empty name or one starting with a digit, hyphen or dot. A colon also fails, which
  // keeps prefixed names such as xml:lang out.
  if (name.empty() || !IsXmlNameStart(name[0])) return false;
  for (char c : name) {
    if (!IsXmlNameChar(c)) return false;
  }
  return true;
}

// Appends text escaped; for XHTML without the characters XML does not allow.
void AppendEscaped(std::string& out, std::string_view text, bool xml) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Quotes are escaped too, so the same routine serves both text and double-quoted attribute
    // values; apostrophes are left.
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (xml) {
          const auto u = static_cast<unsigned char>(c);
          // Other control characters are dropped, not escaped, because XML 1.0 cannot carry them
          // even as references.
          if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
          // U+FFFE and U+FFFF (EF BF BE, EF BF BF) are not XML characters.
          if (u == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
              (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
            // Skips both bytes after the lead along with it, dropping the whole character.
            i += 2;
            break;
          }
        }
        out += c;
    }
  }
}

// Void elements get no end tag: "<br/>" in XHTML and "<br>" in HTML, and their children are never
// written.
bool IsVoid(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR:
    case GUMBO_TAG_KEYGEN:
      return true;
    default:
      return false;
  }
}

// A length attribute as CSS: digits get "px", a percentage stays; anything else nothing.
std::string CssLength(std::string_view value) {
  // "120" gives "120px" and "50%" stays. "12em", or more than six digits, gives nothing, and the
  // attribute is then dropped.
  std::size_t digits = 0;
  while (digits < value.size() && value[digits] >= '0' && value[digits] <= '9') ++digits;
  if (digits == 0 || digits > 6) return {};
  if (digits == value.size()) return std::string(value) + "px";
  if (digits + 1 == value.size() && value[digits] == '%') return std::string(value);
  return {};
}

// A colour or family name as CSS: letters, digits, "#", spaces, commas and hyphens only.
std::string CssWord(std::string_view value) {
  // The allowed set leaves out ";", ":", quotes and parentheses, so a value can neither end the
  // declaration nor open a url().
  if (value.empty() || value.size() > 100) return {};
  for (char c : value) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '#' || c == ' ' || c == ',' || c == '-';
    if (!ok) return {};
  }
  return std::string(value);
}

std::string FontSize(std::string_view value) {
  static constexpr std::array<const char*, 7> kSizes = {"x-small", "small",    "medium",  "large",
                                                        "x-large", "xx-large", "xx-large"};
  // Sizes 1 to 7 map onto keywords, 6 and 7 both onto xx-large. Any two-character value starting
  // with + or - maps onto larger or smaller.
  if (value.size() == 1 && value[0] >= '1' && value[0] <= '7') return kSizes[value[0] - '1'];
  if (value.size() == 2 && value[0] == '+') return "larger";
  if (value.size() == 2 && value[0] == '-') return "smaller";
  return {};
}

// The CSS declaration that replaces an attribute HTML5 no longer has on tag; empty when the
// attribute is simply left out. Sets known when the attribute is one of those.
std::string ObsoleteAttribute(GumboTag tag, std::string_view name, std::string_view value,
                              bool& known) {
  // known starts true and is cleared only at the end, when no rule matched.
  known = true;
  auto decl = [](const char* property, const std::string& v) {
    return v.empty() ? std::string() : std::string(property) + ':' + v + ';';
  };
  if (name == "bgcolor") return decl("background-color", CssWord(value));
  if (name == "valign") return decl("vertical-align", CssWord(value));
  // nowrap is a boolean attribute, so its value is ignored.
  if (name == "nowrap") return "white-space:nowrap;";
  if (name == "clear") return decl("clear", CssWord(value));
  if (name == "align") {
    if (tag == GUMBO_TAG_IMG) {
      // left and right float the image; any other value, such as "middle", goes to vertical-align.
      if (value == "left" || value == "right") return decl("float", std::string(value));
      return decl("vertical-align", CssWord(value));
    }
    // align on a table is dropped instead of becoming text-align, which would align the cells'
    // content rather than the table.
    if (tag == GUMBO_TAG_TABLE) return {};
    return decl("text-align", CssWord(value));
  }
  // Elements that still have width and height attributes in HTML5 keep them; on any other element
  // they become CSS lengths.
  if ((name == "width" || name == "height") && tag != GUMBO_TAG_IMG && tag != GUMBO_TAG_CANVAS &&
      tag != GUMBO_TAG_VIDEO && tag != GUMBO_TAG_INPUT && tag != GUMBO_TAG_IFRAME &&
      tag != GUMBO_TAG_OBJECT && tag != GUMBO_TAG_EMBED) {
    return decl(name == "width" ? "width" : "height", CssLength(value));
  }
  if (tag == GUMBO_TAG_FONT) {
    if (name == "color") return decl("color", CssWord(value));
    if (name == "face") return decl("font-family", CssWord(value));
    if (name == "size") return decl("font-size", FontSize(value));
  }
  if (tag == GUMBO_TAG_BODY && name == "text") return decl("color", CssWord(value));
  if (name == "border" && tag == GUMBO_TAG_TABLE) {
    // An empty border or border="1" is not known, so it stays as an attribute. "0" is dropped, and
    // another value becomes a solid border: "3" gives "border:3px solid;".
    known = !(value.empty() || value == "1");
    return known && value != "0" ? decl("border", CssLength(value) + " solid") : std::string();
  }
  // Attributes that have no CSS counterpart here are dropped.
  static constexpr std::array<const char*, 22> kDropped = {
      "cellpadding", "cellspacing", "hspace",   "vspace",      "noshade",      "link",
      "vlink",       "alink",       "language", "charset",     "rev",          "summary",
      "axis",        "abbr",        "compact",  "frameborder", "marginheight", "marginwidth",
      "scrolling",   "char",        "charoff",  "longdesc"};
  for (const char* dropped : kDropped) {
    if (name == dropped) return {};
  }
  // These are dropped only on the named elements; elsewhere the same name falls through as
  // unknown.
  if ((name == "border" && tag == GUMBO_TAG_IMG) || (name == "size" && tag == GUMBO_TAG_HR) ||
      (name == "type" && tag == GUMBO_TAG_UL) || (name == "color" && tag == GUMBO_TAG_HR) ||
      (name == "scope" && tag == GUMBO_TAG_TD)) {
    return {};
  }
  // Unknown attributes are written as they stand.
  known = false;
  return {};
}

// Whether one of the element's children is an element that a span cannot hold.
bool HoldsBlocks(const GumboElement& e) {
  // Looks at direct children only.
  for (unsigned i = 0; i < e.children.length; ++i) {
    const auto* child = static_cast<const GumboNode*>(e.children.data[i]);
    if (child->type != GUMBO_NODE_ELEMENT) continue;
    switch (child->v.element.tag) {
      case GUMBO_TAG_DIV:
      case GUMBO_TAG_P:
      case GUMBO_TAG_TABLE:
      case GUMBO_TAG_UL:
      case GUMBO_TAG_OL:
      case GUMBO_TAG_DL:
      case GUMBO_TAG_H1:
      case GUMBO_TAG_H2:
      case GUMBO_TAG_H3:
      case GUMBO_TAG_H4:
      case GUMBO_TAG_H5:
      case GUMBO_TAG_H6:
      case GUMBO_TAG_PRE:
      case GUMBO_TAG_BLOCKQUOTE:
      case GUMBO_TAG_CENTER:
      case GUMBO_TAG_HR:
      case GUMBO_TAG_ADDRESS:
      case GUMBO_TAG_DIR:
      case GUMBO_TAG_MENU:
      case GUMBO_TAG_FORM:
      case GUMBO_TAG_FIELDSET:
      case GUMBO_TAG_MARQUEE:
      case GUMBO_TAG_XMP:
      case GUMBO_TAG_LISTING:
        return true;
      default:
        break;
    }
  }
  return false;
}

// What becomes of an element in the XHTML output.
enum class Fate { Keep, Rename, Unwrap, Skip };
// An empty ElementFate means Keep, which is what the default case returns.
struct ElementFate {
  Fate fate = Fate::Keep;
  const char* name = nullptr;   // for Rename
  const char* style = nullptr;  // for Rename: a declaration the new element carries
};

// Consulted only in XHTML. HTML output keeps these tags, apart from script, xmp and plaintext,
// which Open handles itself.
ElementFate XhtmlFate(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_FONT:
      return {Fate::Rename, "span", nullptr};
    case GUMBO_TAG_CENTER:
      return {Fate::Rename, "div", "text-align:center;"};
    case GUMBO_TAG_BIG:
      return {Fate::Rename, "span", "font-size:larger;"};
    case GUMBO_TAG_STRIKE:
      return {Fate::Rename, "s", nullptr};
    case GUMBO_TAG_TT:
      return {Fate::Rename, "span", "font-family:monospace;"};
    case GUMBO_TAG_ACRONYM:
      return {Fate::Rename, "abbr", nullptr};
    case GUMBO_TAG_NOBR:
      return {Fate::Rename, "span", "white-space:nowrap;"};
    case GUMBO_TAG_DIR:
      return {Fate::Rename, "ul", nullptr};
    case GUMBO_TAG_MARQUEE:
      return {Fate::Rename, "div", nullptr};
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_PLAINTEXT:
      return {Fate::Rename, "pre", nullptr};
    // Unwrap drops the tags but keeps the content.
    case GUMBO_TAG_BLINK:
    case GUMBO_TAG_SPACER:
    case GUMBO_TAG_MULTICOL:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_FORM:
      return {Fate::Unwrap, nullptr, nullptr};
    // Skip drops the element together with everything inside it.
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_BASEFONT:
    case GUMBO_TAG_BGSOUND:
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_FRAMESET:
    case GUMBO_TAG_ISINDEX:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_TEMPLATE:
      return {Fate::Skip, nullptr, nullptr};
    default:
      return {};
  }
}

// Accumulates the output in out_, which Write moves out, so each Writer serves one page.
class Writer {
 public:
  explicit Writer(const PageRewrite& rewrite)
      : rw_(rewrite), xml_(rewrite.markup == Markup::Xhtml) {}

  std::string Write(const GumboNode* document) {
    // Both outputs get an HTML5 doctype, since the page's own doctype is not among the nodes
    // written; XHTML is preceded by the XML declaration.
    out_ = xml_ ? "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n"
                : "<!DOCTYPE html>\n";
    // Children still to write, each frame with the end tag its element needs.
    struct Frame {
      const GumboVector* children;
      unsigned next;
      std::string close;
      GumboTag tag;
    };
    std::vector<Frame> stack;
    // The bottom frame holds the document's children with an empty close; GUMBO_TAG_UNKNOWN marks
    // it as having no parent element.
    stack.push_back({&document->v.document.children, 0, std::string(), GUMBO_TAG_UNKNOWN});
    while (!stack.empty()) {
      Frame& top = stack.back();
      // Once all children are written, the element's end tag follows and the parent frame resumes.
      if (top.next >= top.children->length) {
        out_ += top.close;
        stack.pop_back();
        continue;
      }
      // next is advanced and parentTag copied before any push_back, which may move the vector and
      // leave top dangling.
      const auto* node = static_cast<const GumboNode*>(top.children->data[top.next++]);
      const GumboTag parentTag = top.tag;
      switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
          // Style text is written raw in HTML, where entities inside it would not be decoded.
          // XHTML escapes it, and an XML parser undoes the escaping.
          if (!xml_ && (parentTag == GUMBO_TAG_SCRIPT || parentTag == GUMBO_TAG_STYLE)) {
            out_ += node->v.text.text;
          } else {
            AppendEscaped(out_, node->v.text.text, xml_);
          }
          break;
        case GUMBO_NODE_ELEMENT: {
          std::string close;
          // False means the element is void or left out, so its children are never visited.
          if (Open(node, close)) {
            stack.push_back({&node->v.element.children, 0, std::move(close), node->v.element.tag});
          }
          break;
        }
        default:  // comments, templates
          break;
      }
    }
    return std::move(out_);
  }

 private:
  // Writes the start of an element; true when its children are to be written, followed by
  // close.
  bool Open(const GumboNode* node, std::string& close) {
    const GumboElement& e = node->v.element;
    // Elements outside the HTML namespace, such as SVG or MathML, are dropped with their content.
    if (e.tag_namespace != GUMBO_NAMESPACE_HTML) return false;
    switch (e.tag) {
      // An unknown tag is unwrapped: its content is written without the tag.
      case GUMBO_TAG_UNKNOWN:
        return true;
      case GUMBO_TAG_HTML:
        out_ += xml_ ? "<html xmlns=\"http://www.w3.org/1999/xhtml\"" : "<html";
        // lang comes from the rewrite; any attributes on the page's own html element are not
        // written.
        if (!rw_.lang.empty()) {
          out_ += " lang=\"" + EscapeMarkup(rw_.lang) + '"';
          if (xml_) out_ += " xml:lang=\"" + EscapeMarkup(rw_.lang) + '"';
        }
        out_ += ">";
        close = "</html>\n";
        return true;
      case GUMBO_TAG_HEAD:
        // The head starts with a UTF-8 charset and the rewrite's title. The page's own title and
        // base are dropped, so this title is the only one.
        out_ += xml_ ? "<head>\n<meta charset=\"utf-8\"/>\n<title>"
                     : "<head>\n<meta charset=\"utf-8\">\n<title>";
        AppendEscaped(out_, rw_.title, xml_);
        out_ += "</title>";
        // headEnd goes in after the head's children, just before </head>.
        close = rw_.headEnd + "</head>";
        return true;
      case GUMBO_TAG_TITLE:
      case GUMBO_TAG_BASE:
        return false;
      case GUMBO_TAG_META:
        for (unsigned i = 0; i < e.attributes.length; ++i) {
          const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
          const std::string_view an = a->name;
          // Metas that declare a charset or http-equiv are dropped, since the head already
          // declares UTF-8.
          if (an == "http-equiv" || an == "charset") return false;
        }
        break;
      default:
        break;
    }
    if (e.tag == GUMBO_TAG_SCRIPT) return false;  // no code of a page runs outside the reader
    const char* name = gumbo_normalized_tagname(e.tag);
    // Their text is written escaped, which these would show as it stands: they become pre.
    if (e.tag == GUMBO_TAG_XMP || e.tag == GUMBO_TAG_PLAINTEXT) name = "pre";
    std::string style;
    if (xml_) {
      const ElementFate fate = XhtmlFate(e.tag);
      if (fate.fate == Fate::Skip) return false;
      if (fate.fate == Fate::Unwrap) return true;
      if (fate.fate == Fate::Rename) {
        // A span that would hold blocks becomes a div: a span holds phrasing content only.
        name = std::strcmp(fate.name, "span") == 0 && HoldsBlocks(e) ? "div" : fate.name;
        if (fate.style != nullptr) style = fate.style;
      }
    }

    std::string attributes;
    std::string existingStyle;
    bool hasAlt = false;
    bool hasId = false;
    std::string anchorName;
    for (unsigned i = 0; i < e.attributes.length; ++i) {
      const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
      const std::string_view an = a->name;
      const std::string_view value = a->value;
      // Attributes whose names are not plain, including prefixed ones, are left out.
      if (!IsPlainName(an)) continue;
      if (an == "alt") hasAlt = true;
      if (an == "id") hasId = true;
      // The page's own style is kept aside and appended after the converted declarations, so where
      // both set a property, the page's value wins.
      if (an == "style") {
        existingStyle = value;
        continue;
      }
      std::string newValue(value);
      const bool isLink = an == "href" && (e.tag == GUMBO_TAG_A || e.tag == GUMBO_TAG_AREA);
      const bool isResource = (an == "src" && e.tag != GUMBO_TAG_SCRIPT) || an == "background" ||
                              (an == "href" && e.tag == GUMBO_TAG_LINK);
      // A refused link drops the element's tags: an a keeps its content with no wrapper (close
      // stays empty), and an area is dropped. A null callback refuses every link.
      if (isLink) {
        std::optional<std::string> to = rw_.link ? rw_.link(value) : std::nullopt;
        if (!to) return e.tag == GUMBO_TAG_A;  // the link's content stays, as text
        newValue = std::move(*to);
      } else if (isResource) {
        std::optional<std::string> to = rw_.resource ? rw_.resource(value) : std::nullopt;
        if (!to) {
          // An image that cannot be copied is replaced by its alt text.
          if (e.tag == GUMBO_TAG_IMG) {
            WriteAlt(e);
            return false;
          }
          // A stylesheet link, or an element whose src is refused, is dropped whole; a refused
          // background, or src on input, only loses that attribute.
          if (e.tag == GUMBO_TAG_LINK || (an == "src" && e.tag != GUMBO_TAG_INPUT)) return false;
          continue;
        }
        newValue = std::move(*to);
        // XHTML has no background attribute, so the rewritten address becomes a background-image
        // declaration.
        if (xml_ && an == "background") {
          style += "background-image:url(\"" + newValue + "\");";
          continue;
        }
      }
      if (an.size() > 2 && an[0] == 'o' && an[1] == 'n') continue;  // event handlers: scripts
      if (xml_) {
        // In XHTML, xmlns is written by the html element itself and target is dropped.
        if (an == "xmlns" || an == "target") continue;
        // XHTML anchors use id rather than name; the name becomes the id below when the element
        // has none.
        if (an == "name" && e.tag == GUMBO_TAG_A) {
          anchorName = value;
          continue;
        }
        bool known = false;
        const std::string css = ObsoleteAttribute(e.tag, an, value, known);
        if (known) {
          style += css;
          continue;
        }
      }
      attributes += ' ';
      attributes += an;
      attributes += "=\"";
      AppendEscaped(attributes, newValue, xml_);
      attributes += '"';
    }
    // The name becomes the id only when it has no whitespace, which an id may not contain: the
    // name "s 1" gives no id.
    if (xml_ && !hasId && !anchorName.empty() &&
        anchorName.find_first_of(" \t\n\r\f") == std::string::npos) {
      attributes += " id=\"";
      AppendEscaped(attributes, anchorName, true);
      attributes += '"';
    }
    // XHTML images always get an alt, empty when the page had none.
    if (xml_ && e.tag == GUMBO_TAG_IMG && !hasAlt) attributes += " alt=\"\"";
    style += existingStyle;
    if (!style.empty()) {
      attributes += " style=\"";
      AppendEscaped(attributes, style, xml_);
      attributes += '"';
    }

    out_ += '<';
    out_ += name;
    out_ += attributes;
    if (IsVoid(e.tag)) {
      out_ += xml_ ? "/>" : ">";
      return false;
    }
    out_ += '>';
    // The rewrite's body texts go inside the body element, around the page's content.
    if (e.tag == GUMBO_TAG_BODY) {
      out_ += rw_.bodyStart;
      close = rw_.bodyEnd + "</body>";
      return true;
    }
    // The end tag uses the written name, so a renamed element closes with its new name.
    close = std::string("</") + name + '>';
    return true;
  }

  // A picture that cannot be shown: its alt text in its place.
  void WriteAlt(const GumboElement& e) {
    // Nothing is written for an image without alt.
    if (const GumboAttribute* alt = gumbo_get_attribute(&e.attributes, "alt")) {
      AppendEscaped(out_, alt->value, xml_);
    }
  }

  const PageRewrite& rw_;
  const bool xml_;
  std::string out_;
};

}  // namespace

// Escapes &, <, > and quotes only; characters that XML forbids are not filtered here.
std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscaped(out, text, false);
  return out;
}

std::string RewritePage(std::string_view utf8Html, const PageRewrite& rewrite) {
  // Starts from Gumbo's defaults; only the error limit changes.
  GumboOptions options = kGumboDefaultOptions;
  // The parser's own limit on errors it records: pages are written, not judged.
  options.max_errors = 0;
  // gumbo_destroy_output frees the parse tree when the unique_ptr goes, after Write has built its
  // own string.
  std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> output(
      gumbo_parse_with_options(&options, utf8Html.data(), utf8Html.size()),
      [](GumboOutput* o) { gumbo_destroy_output(&kGumboDefaultOptions, o); });
  return Writer(rewrite).Write(output->document);
}

}  // namespace qmq
