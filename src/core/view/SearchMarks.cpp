#include "view/SearchMarks.h"

#include <cstdint>

#include "data/GbText.h"

namespace qmq {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendUnitEscape(std::string& out, std::uint32_t unit) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// The code points of well-formed UTF-8 (what GbToUtf8 gives), one at a time.
std::uint32_t NextCodePoint(std::string_view utf8, std::size_t& pos) {
  // The lead byte sets how many continuation bytes follow and which of its own bits belong to the
  // value; a byte below 0xC0 is returned as a code point equal to itself.
  const auto lead = static_cast<unsigned char>(utf8[pos++]);
  int more = 0;
  std::uint32_t value = lead;
  if (lead >= 0xF0) {
    more = 3;
    value = lead & 0x07;
  } else if (lead >= 0xE0) {
    more = 2;
    value = lead & 0x0F;
  } else if (lead >= 0xC0) {
    more = 1;
    value = lead & 0x1F;
  }
  // Each continuation byte adds six bits, and stopping at the end keeps pos in bounds for a
  // truncated sequence. For E4 B8 AD: 0x4, then (0x4 << 6) | 0x38 = 0x138, then (0x138 << 6) |
  // 0x2D = 0x4E2D.
  for (; more > 0 && pos < utf8.size(); --more) {
    value = (value << 6) | (static_cast<unsigned char>(utf8[pos++]) & 0x3F);
  }
  return value;
}

// The marking script; its two arguments are the pattern's source and the marks' class.
constexpr std::string_view kScript = R"JS((function (source, name) {
  var old = document.querySelectorAll('span.' + name);
  var parents = [];
  for (var i = 0; i < old.length; ++i) {
    var parent = old[i].parentNode;
    parent.replaceChild(document.createTextNode(old[i].textContent), old[i]);
    parents.push(parent);
  }
  parents.forEach(function (p) { p.normalize(); });
  if (!source || !document.body) return 0;
  var pattern = new RegExp(source, 'g');
  var skip = { SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEXTAREA: 1, TITLE: 1 };
  var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  var nodes = [];
  for (var n = walker.nextNode(); n; n = walker.nextNode()) {
    if (!skip[n.parentNode.nodeName]) nodes.push(n);
  }
  var count = 0;
  var first = null;
  nodes.forEach(function (node) {
    var text = node.nodeValue;
    var last = 0;
    var part = null;
    var found;
    pattern.lastIndex = 0;
    while ((found = pattern.exec(text)) !== null) {
      part = part || document.createDocumentFragment();
      part.appendChild(document.createTextNode(text.slice(last, found.index)));
      var mark = document.createElement('span');
      mark.className = name;
      mark.style.backgroundColor = '#ffff00';
      mark.style.color = '#000000';
      mark.textContent = found[0];
      part.appendChild(mark);
      first = first || mark;
      ++count;
      last = found.index + found[0].length;
    }
    if (part) {
      part.appendChild(document.createTextNode(text.slice(last)));
      node.parentNode.replaceChild(part, node);
    }
  });
  if (first) first.scrollIntoView({ block: 'center' });
  return count;
}))JS";

}  // namespace

std::string SearchMarkPattern(std::string_view gbText) {
  const std::string utf8 = GbToUtf8(gbText);
  std::string pattern;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::uint32_t c = NextCodePoint(utf8, pos);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      // Setting bit 0x20 lowers an ASCII capital, so 'Q' and 'q' both give lower 'q' and the class
      // "[Qq]".
      const char lower = static_cast<char>(c | 0x20);
      pattern += '[';
      pattern += static_cast<char>(lower - 'a' + 'A');
      pattern += lower;
      pattern += ']';
    } else if (c > 0xFFFF) {
      AppendUnitEscape(pattern, 0xD800 + ((c - 0x10000) >> 10));
      AppendUnitEscape(pattern, 0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      // Digits, spaces and syntax characters such as '.' or '(' are escaped as well, so each one
      // matches only itself.
      AppendUnitEscape(pattern, c);
    }
  }
  return pattern;
}

std::string JsonStringLiteral(std::string_view bytes) {
  std::string out = "\"";
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7F) {
      AppendUnitEscape(out, c);
    } else {
      out += ch;
    }
  }
  out += '"';
  return out;
}

// The function expression followed by "(pattern, class);" runs as soon as it is evaluated, so the
// script's value is the count the function returns.
std::string SearchMarkScript(std::string_view gbText) {
  std::string script(kScript);
  script += '(';
  script += JsonStringLiteral(SearchMarkPattern(gbText));
  script += ", ";
  script += JsonStringLiteral(kSearchMarkClass);
  script += ");";
  return script;
}

}  // namespace qmq
