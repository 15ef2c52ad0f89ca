#include "ops/site/site_assets.h"

namespace zup::site {

// The token colours are the code view's, light and dark.
const std::string_view kSiteCss = R"css(:root {
  color-scheme: light dark;
  --bg: #ffffff; --fg: #1a1a1a; --muted: #5a5a5a; --line: #d0d0d0; --head: #f0f0f4;
  --link: #0645ad; --code-bg: #fafafa;
  --k: #0000a0; --s: #a03000; --c: #007000; --n: #800080;
}
@media (prefers-color-scheme: dark) {
  :root {
    --bg: #1e1e1e; --fg: #e6e6e6; --muted: #a8a8a8; --line: #444; --head: #2b2b30;
    --link: #8ab4f8; --code-bg: #161616;
    --k: #6cb6ff; --s: #f0a060; --c: #80c880; --n: #e090e0;
  }
}
* { box-sizing: border-box; }
body { margin: 0; background: var(--bg); color: var(--fg);
  font: 16px/1.45 system-ui, -apple-system, "Segoe UI", "DejaVu Sans", sans-serif; }
a { color: var(--link); }
header.top { display: flex; flex-wrap: wrap; gap: .5em 1em; align-items: center;
  padding: .6em 1em; background: var(--head); border-bottom: 1px solid var(--line); }
header.top .home { font-weight: bold; text-decoration: none; color: var(--fg); }
form.search { display: flex; flex-wrap: wrap; gap: .3em; align-items: center; margin-left: auto; }
form.search input[type=search] { width: 14em; max-width: 60vw; }
input, select, button { font: inherit; }
main { padding: 1em; max-width: 80em; margin: 0 auto; }
h1 { font-size: 1.5em; margin: .2em 0 .5em; overflow-wrap: anywhere; }
.muted, .desc { color: var(--muted); }
.table-wrap { overflow-x: auto; }
table { border-collapse: collapse; width: 100%; }
th, td { border-bottom: 1px solid var(--line); padding: .3em .5em; text-align: left; vertical-align: top; }
th { background: var(--head); }
td.num, th.num { text-align: right; }
th button { font: inherit; font-weight: bold; background: none; border: 0; padding: 0;
  color: inherit; cursor: pointer; }
th[aria-sort=ascending] button::after { content: " \25B2"; }
th[aria-sort=descending] button::after { content: " \25BC"; }
tfoot td { font-weight: bold; }
dl.fields { display: grid; grid-template-columns: max-content 1fr; gap: .2em 1em; margin: 0 0 1em; }
dl.fields dt { font-weight: bold; }
dl.fields dd { margin: 0; overflow-wrap: anywhere; }
nav.steps { display: flex; flex-wrap: wrap; gap: 1em; margin-bottom: .5em; }
pre.code { background: var(--code-bg); border: 1px solid var(--line); padding: .6em;
  overflow-x: auto; tab-size: 8; line-height: 1.2;
  font-family: "DejaVu Sans Mono", "Liberation Mono", Consolas, "Courier New", monospace; }
.k { color: var(--k); } .s { color: var(--s); } .c { color: var(--c); } .n { color: var(--n); }
.l { font-weight: bold; }
ol.hits li { margin: .3em 0; }
@media (max-width: 40em) {
  main { padding: .5em; }
  form.search { margin-left: 0; }
  dl.fields { grid-template-columns: 1fr; }
  dl.fields dd { margin-bottom: .4em; }
}
@media print {
  :root { --bg: #fff; --fg: #000; --muted: #333; --line: #999; --head: #fff; --code-bg: #fff; --link: #000; }
  header.top form, .filter-row, nav.steps, .downloads { display: none; }
  pre.code { white-space: pre-wrap; overflow: visible; border: 0; }
  a { text-decoration: none; }
  tr { break-inside: avoid; }
}
)css";

// Sorting and filtering of tables, and the search over the index parts in
// i/, which are loaded as scripts: a page opened from a file may not read
// other files any other way.
const std::string_view kSiteJs = R"js("use strict";
(function () {
  function fold(s) { return s.replace(/[A-Z]/g, function (c) { return c.toLowerCase(); }); }

  function cellKey(row, col, type) {
    var cell = row.cells[col];
    var v = cell.getAttribute("data-v");
    if (v === null) v = cell.textContent;
    if (type === "num") { var n = parseFloat(v); return isNaN(n) ? -Infinity : n; }
    return fold(v);
  }

  function makeSortable(table) {
    var heads = table.tHead.rows[0].cells;
    Array.prototype.forEach.call(heads, function (th, col) {
      var button = document.createElement("button");
      button.type = "button";
      while (th.firstChild) button.appendChild(th.firstChild);
      th.appendChild(button);
      button.addEventListener("click", function () {
        var ascending = th.getAttribute("aria-sort") !== "ascending";
        Array.prototype.forEach.call(heads, function (h) { h.removeAttribute("aria-sort"); });
        th.setAttribute("aria-sort", ascending ? "ascending" : "descending");
        var type = th.getAttribute("data-type");
        var body = table.tBodies[0];
        var rows = Array.prototype.map.call(body.rows, function (r, i) {
          return { row: r, key: cellKey(r, col, type), at: i };
        });
        rows.sort(function (a, b) {
          var d = a.key < b.key ? -1 : a.key > b.key ? 1 : a.at - b.at;
          return ascending ? d : -d;
        });
        var frag = document.createDocumentFragment();
        rows.forEach(function (r) { frag.appendChild(r.row); });
        body.appendChild(frag);
      });
    });
  }

  function makeFilter(input) {
    var table = document.getElementById(input.getAttribute("data-table"));
    var count = document.getElementById(input.getAttribute("data-count"));
    var texts = null;
    function apply() {
      var rows = table.tBodies[0].rows;
      if (!texts) {
        texts = new Map();
        Array.prototype.forEach.call(rows, function (r) { texts.set(r, fold(r.textContent)); });
      }
      var want = fold(input.value.trim());
      var shown = 0;
      Array.prototype.forEach.call(rows, function (r) {
        var ok = !want || texts.get(r).indexOf(want) >= 0;
        r.hidden = !ok;
        if (ok) ++shown;
      });
      if (count) count.textContent = shown + " of " + rows.length + " shown";
    }
    input.addEventListener("input", apply);
    if (input.value) apply();
  }

  // A query word with separators in it ("x=1") is found when each of its
  // parts is; the index holds words, not their order.
  function parts(w) { return w.split(/[^a-z0-9_.$%&!#\u0080-\uffff]+/).filter(Boolean); }
  // The index keeps the first 48 characters of a longer word.
  function found(word, hay, fields) {
    if (fields.indexOf(word) >= 0) return true;
    var p = parts(word);
    if (!p.length) return false;
    return p.every(function (x) { return hay.indexOf(x.slice(0, 48)) >= 0; });
  }
  function matches(query, mode, row) {
    var hay = " " + row[3] + " ";
    var fields = fold(row[1] + "\n" + row[2]);
    if (mode === "exact") return found(fold(query.trim()), hay, fields);
    var words = fold(query).split(/\s+/).filter(Boolean);
    if (!words.length) return false;
    if (mode === "any") return words.some(function (w) { return found(w, hay, fields); });
    return words.every(function (w) { return found(w, hay, fields); });
  }

  var parts_ = {};
  window.zupIndex = function (folder, rows) { parts_[folder] = rows; };
  var packets_ = null;
  window.zupPackets = function (list) { packets_ = list; };

  function load(src, done) {
    var s = document.createElement("script");
    s.src = src;
    s.onload = function () { done(true); };
    s.onerror = function () { done(false); };
    document.head.appendChild(s);
  }

  function runSearch() {
    var params = new URLSearchParams(location.search);
    var q = params.get("q") || "";
    var mode = params.get("m") || "all";
    if (["all", "any", "exact"].indexOf(mode) < 0) mode = "all";
    var only = params.get("p") || "";
    document.querySelectorAll("form.search input[name=q]").forEach(function (i) { i.value = q; });
    document.querySelectorAll("form.search select[name=m]").forEach(function (s) { s.value = mode; });
    var status = document.getElementById("status");
    var list = document.getElementById("hits");
    if (!q.trim()) { status.textContent = "Type words to look for in subjects, authors and code."; return; }
    var total = 0, shownMax = 1000;
    load("i/packets.js", function (ok) {
      if (!ok || !packets_) { status.textContent = "The search index is missing."; return; }
      var todo = packets_.filter(function (p) { return !only || p[0] === only; });
      var k = 0;
      function next() {
        if (k >= todo.length) {
          status.textContent = total === 0 ? "Nothing found." :
            total + (total === 1 ? " snippet found" : " snippets found") +
            (total > shownMax ? "; the first " + shownMax + " are listed." : ".");
          return;
        }
        var p = todo[k++];
        status.textContent = "Searching " + p[1] + " (" + k + " of " + todo.length + ")...";
        load("i/" + p[0] + ".js", function () {
          (parts_[p[0]] || []).forEach(function (row) {
            if (!matches(q, mode, row)) return;
            if (++total > shownMax) return;
            var li = document.createElement("li");
            var a = document.createElement("a");
            a.href = "p/" + p[0] + "/" + row[0] + ".html";
            a.textContent = row[1] || "(no subject)";
            li.appendChild(a);
            li.appendChild(document.createTextNode(" \u2014 " + row[2] + " (" + p[1] + " #" + row[0] + ")"));
            list.appendChild(li);
          });
          delete parts_[p[0]];
          next();
        });
      }
      next();
    });
  }

  document.addEventListener("DOMContentLoaded", function () {
    document.querySelectorAll("table.sortable").forEach(makeSortable);
    document.querySelectorAll("input.filter").forEach(makeFilter);
    if (document.body.getAttribute("data-page") === "search") runSearch();
  });
})();
)js";

}  // namespace zup::site
