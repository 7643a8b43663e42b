#pragma once
// The searched text marked in a page opened from a full-text search hit. The page view runs a
// script in the loaded page that finds the text the way the search found it (Latin letters in
// either case, every other character exactly), wraps every match in a marking element and
// scrolls the first one into view.
#include <string>
#include <string_view>

namespace qmq {

// The class of the elements that mark the searched text in a page.
inline constexpr std::string_view kSearchMarkClass = "qmq-hit";

// An ECMAScript regular expression (its source, used without flags) that finds text (GB 2312
// bytes) in a page's text as the search finds it in the page's bytes: a Latin letter a-z or
// A-Z in either case, every other character exactly. Every character but a Latin letter is
// written as a \uXXXX escape (a surrogate pair beyond U+FFFF), so the source is plain ASCII
// and no character of the text acts as regular expression syntax. Empty for an empty text.
std::string SearchMarkPattern(std::string_view gbText);

// A JSON string literal holding bytes (quotes, backslashes and control characters escaped):
// the form in which a value is put into a script.
std::string JsonStringLiteral(std::string_view bytes);

// The script that marks text (GB 2312 bytes) in the page shown: it removes the marks of an
// earlier run, wraps every match of SearchMarkPattern(text) in the text of the page's body
// (outside scripts and style sheets) in a span of class kSearchMarkClass, scrolls the first
// one into view and evaluates to the number of marks. For an empty text it only removes marks.
std::string SearchMarkScript(std::string_view gbText);

}  // namespace qmq
