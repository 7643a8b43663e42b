#pragma once
// The exported site's own files and texts (UTF-8): the style and script of index.html, which
// shows the contents tree beside the page and folds the tree behind a button on a narrow
// screen, and the style and script every exported page links to. The script marks the page
// shown in the tree by a message from the page's frame, as a page opened from a file address
// cannot be reached from its parent, and loads the search's texts as a script file for the
// same reason (no file address may be fetched).
namespace qmq {

// "目录", "搜索", "上一页", "下一页"
inline constexpr const char* kSiteContentsLabel = "\xE7\x9B\xAE\xE5\xBD\x95";
inline constexpr const char* kSiteSearchLabel = "\xE6\x90\x9C\xE7\xB4\xA2";
inline constexpr const char* kSitePreviousLabel = "\xE4\xB8\x8A\xE4\xB8\x80\xE9\xA1\xB5";
inline constexpr const char* kSiteNextLabel = "\xE4\xB8\x8B\xE4\xB8\x80\xE9\xA1\xB5";
// "此页无法读取：" before the page reference
inline constexpr const char* kSiteUnreadableNotice =
    "\xE6\xAD\xA4\xE9\xA1\xB5\xE6\x97\xA0\xE6\xB3\x95\xE8\xAF\xBB\xE5\x8F\x96\xEF\xBC\x9A";

inline constexpr const char* kSiteStyle = R"(html, body { margin: 0; height: 100%; }
body { display: flex; flex-direction: column; font-family: sans-serif; }
header { display: flex; align-items: center; gap: .5em; padding: .3em .6em;
  border-bottom: 1px solid #c0c4d0; background: #f2f3f7; }
header h1 { font-size: 1.1em; margin: 0; overflow: hidden; text-overflow: ellipsis;
  white-space: nowrap; }
#toggle { display: none; }
#main { flex: 1; display: flex; min-height: 0; position: relative; }
#side { width: 19em; overflow: auto; border-right: 1px solid #c0c4d0; padding: .5em;
  box-sizing: border-box; background: #fff; }
#page { flex: 1; border: 0; min-width: 0; height: 100%; }
.tree, .tree ul { list-style: none; margin: 0; padding-left: 1.1em; }
.tree { padding-left: 0; }
.tree summary { cursor: pointer; }
.tree a { text-decoration: none; color: #003264; }
.tree a.current { background: #003264; color: #fff; }
#search { display: flex; gap: .3em; margin-bottom: .5em; }
#query { flex: 1; min-width: 0; }
#hits { padding-left: 1.6em; margin: 0 0 .8em; }
#hits li { margin-bottom: .3em; }
#hits .path { display: block; color: #606060; font-size: .85em; }
@media (max-width: 40em) {
  #toggle { display: inline-block; }
  #side { display: none; position: absolute; top: 0; left: 0; right: 0; bottom: 0; width: auto;
    z-index: 1; border-right: 0; }
  body.show-contents #side { display: block; }
}
)";

inline constexpr const char* kSiteScript = R"((function () {
  'use strict';
  var body = document.body;
  var side = document.getElementById('side');
  var contents = document.getElementById('contents');
  var form = document.getElementById('search');
  var input = document.getElementById('query');
  var hits = document.getElementById('hits');
  document.getElementById('toggle').addEventListener('click', function () {
    body.classList.toggle('show-contents');
  });
  side.addEventListener('click', function (e) {
    if (e.target.closest && e.target.closest('a[target=page]')) {
      body.classList.remove('show-contents');
    }
  });
  // The page shown, marked in the tree with its books opened.
  function mark(stem) {
    var old = contents.querySelectorAll('a.current');
    for (var i = 0; i < old.length; i++) old[i].classList.remove('current');
    var a = contents.querySelector('a[data-page="' + stem + '"]');
    if (!a) return;
    a.classList.add('current');
    for (var d = a.parentElement; d && d !== contents; d = d.parentElement) {
      if (d.tagName === 'DETAILS') d.open = true;
    }
    if (a.scrollIntoView) a.scrollIntoView({block: 'nearest'});
  }
  window.addEventListener('message', function (e) {
    if (e.data && typeof e.data.qmqPage === 'string') mark(e.data.qmqPage);
  });
  // The search page's rule: Latin letters in either case, everything else exactly.
  function fold(text) {
    return text.replace(/[a-z]+/g, function (m) { return m.toUpperCase(); });
  }
  function run() {
    var q = fold(input.value);
    hits.textContent = '';
    if (!q) { hits.hidden = true; return; }
    var rows = window.qmqSearch.rows, texts = window.qmqSearch.texts, found = 0;
    for (var i = 0; i < rows.length; i++) {
      var r = rows[i];
      if (r[3].indexOf(q) < 0 && (texts[r[2]] || '').indexOf(q) < 0) continue;
      var li = document.createElement('li');
      var a = document.createElement('a');
      a.href = 'pages/' + r[2] + '.html';
      a.target = 'page';
      a.textContent = r[0];
      var path = document.createElement('span');
      path.className = 'path';
      path.textContent = r[1];
      li.appendChild(a);
      li.appendChild(path);
      hits.appendChild(li);
      ++found;
    }
    hits.hidden = false;
    hits.setAttribute('data-count', String(found));
  }
  var loading = false;
  form.addEventListener('submit', function (e) {
    e.preventDefault();
    if (window.qmqSearch) { run(); return; }
    if (loading) return;
    loading = true;
    var script = document.createElement('script');
    script.src = 'search-data.js';
    script.onload = run;
    body.appendChild(script);
  });
})();
)";

inline constexpr const char* kPageStyle = R"(.qmq-steps { font: .9em sans-serif; margin: .6em 0; }
.qmq-steps a { margin-right: 1em; }
img { max-width: 100%; height: auto; }
)";

inline constexpr const char* kPageScript = R"((function () {
  if (window.parent === window) return;
  var name = location.pathname.replace(/^.*\//, '').replace(/\.html$/, '');
  window.parent.postMessage({qmqPage: name}, '*');
})();
)";

}  // namespace qmq
