#include "ops/site/site_assets.h"

#include "core/dos_chars.h"
#include "ops/site/site_text.h"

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
// i/ and the bodies in the packets' text parts, which are loaded as
// scripts: a page opened from a file may not read other files any other
// way.
namespace {

const std::string_view kSiteJsHead = R"js("use strict";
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

  // The characters of the index's words once A-Z are folded; `high` is
  // code page 437 above 127 as the pages show it. In a body the line
  // separator (byte 227, shown as pi) parts words as well.
  var high = )js";

// What follows the table of code page 437's upper half.
const std::string_view kSiteJsRest = R"js(;
  function isWord(c, body) {
    if (/[a-z0-9_.$%&!#]/.test(c)) return true;
    return !(body && c === "\u03c0") && high.indexOf(c) >= 0;
  }
  // The runs of word characters of a text, each with whether it begins or
  // ends the text (and so may be part of a longer word).
  function runs(text, body) {
    var out = [], i = 0;
    while (i < text.length) {
      if (!isWord(text[i], body)) { ++i; continue; }
      var j = i;
      while (j < text.length && isWord(text[j], body)) ++j;
      out.push({ w: text.slice(i, j), first: i === 0, last: j === text.length });
      i = j;
    }
    return out;
  }

  // A query word with separators in it ("x=1") is found when each of its
  // parts is.
  function parts(w) { return runs(w, false).map(function (r) { return r.w; }); }
  // The index keeps the first 48 characters of a longer word, and a ~ after
  // them.
  var KEPT = 48;
  function found(word, hay, fields) {
    if (fields.indexOf(word) >= 0) return true;
    var p = parts(word);
    if (!p.length) return false;
    return p.every(function (x) { return hay.indexOf(x.slice(0, KEPT)) >= 0; });
  }
  function matches(query, mode, row) {
    var hay = " " + row[3] + " ";
    var fields = fold(row[1] + "\n" + row[2]);
    var words = fold(query).split(/\s+/).filter(Boolean);
    if (!words.length) return false;
    if (mode === "any") return words.some(function (w) { return found(w, hay, fields); });
    return words.every(function (w) { return found(w, hay, fields); });
  }

  // Exact as the group search has it: the phrase, its trailing blanks cut,
  // found in the index entry's subject or author, or in the body within one
  // of its chunks of 165 bytes counted from its first; A-Z in either case.
  // The index only rules snippets out: one whose words may hold the
  // phrase's is settled on its body, from its packet's text part.
  var CHUNK = 165;
  function Phrase(text) {
    this.text = fold(text);
    this.runs = runs(this.text, true);
    // The phrase in either case of A-Z alone, found without folding the
    // bodies first.
    this.re = new RegExp(this.text.replace(/[a-z]|[^a-z0-9]/g, function (c) {
      return /[a-z]/.test(c) ? "[" + c + c.toUpperCase() + "]" :
        "\\u" + ("000" + c.charCodeAt(0).toString(16)).slice(-4);
    }), "g");
  }
  function inField(phrase, field) {
    phrase.re.lastIndex = 0;
    return phrase.re.test(field);
  }
  function mayHold(phrase, row) {
    if (phrase.text.length > CHUNK) return false;
    var hay = " " + row[3] + " ";
    var cut = hay.indexOf("~ ") >= 0;
    return phrase.runs.every(function (r) {
      var w = r.w, head = w.slice(0, KEPT);
      // A run between separators is a word; one after a separator begins a
      // word; any other lies anywhere in a word, perhaps in a part not kept.
      if (!r.first && !r.last) return hay.indexOf(" " + head + (w.length > KEPT ? "~ " : " ")) >= 0;
      if (!r.first) return hay.indexOf(" " + head) >= 0;
      return cut || hay.indexOf(r.last ? w : w + " ") >= 0;
    });
  }
  function inBody(phrase, body) {
    var re = phrase.re, n = phrase.text.length;
    for (re.lastIndex = 0; re.test(body); re.lastIndex -= n - 1) {
      var at = re.lastIndex - n;
      if (Math.floor(at / CHUNK) === Math.floor((at + n - 1) / CHUNK)) return true;
    }
    return false;
  }

  var parts_ = {};
  window.zupIndex = function (folder, rows, sizes) {
    parts_[folder] = { rows: rows, sizes: sizes || [] };
  };
  var texts_ = {};
  window.zupText = function (folder, first, bodies) { texts_[folder + "/" + first] = bodies; };
  var packets_ = null;
  window.zupPackets = function (list) { packets_ = list; };

  function load(src, done) {
    var s = document.createElement("script");
    s.src = src;
    s.onload = function () { s.remove(); done(true); };
    s.onerror = function () { s.remove(); done(false); };
    document.head.appendChild(s);
  }

  // The rows of a packet's index part that hold the phrase, in their order;
  // `missing` hears of a text part that could not be loaded.
  function exactRows(phrase, folder, part, missing, done) {
    var starts = [], first = 1;
    part.sizes.forEach(function (n) { starts.push(first); first += n; });
    var partOf = function (number) {
      var lo = 0, hi = starts.length - 1;
      while (lo < hi) {
        var mid = (lo + hi + 1) >> 1;
        if (starts[mid] <= number) lo = mid; else hi = mid - 1;
      }
      return lo;
    };
    var hit = [], need = {}, keys = [];
    part.rows.forEach(function (row, i) {
      var entry = row.length > 4;
      if (inField(phrase, entry ? row[4] : row[1]) || inField(phrase, entry ? row[5] : row[2])) {
        hit[i] = true;
      } else if (starts.length && mayHold(phrase, row)) {
        var k = partOf(row[0]);
        if (!need[k]) { need[k] = []; keys.push(k); }
        need[k].push(i);
      }
    });
    var at = 0, busy = 0;
    function pump() {
      if (at >= keys.length && busy === 0) {
        done(part.rows.filter(function (row, i) { return hit[i]; }));
        return;
      }
      while (busy < 8 && at < keys.length) take(keys[at++]);
    }
    function take(k) {
      ++busy;
      load("p/" + folder + "/text" + (k + 1) + ".js", function (ok) {
        var key = folder + "/" + starts[k], bodies = texts_[key];
        delete texts_[key];
        if (!ok || !bodies) missing();
        need[k].forEach(function (i) {
          var body = bodies && bodies[part.rows[i][0] - starts[k]];
          if (typeof body === "string" && inBody(phrase, body)) hit[i] = true;
        });
        --busy;
        pump();
      });
    }
    pump();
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
    // Exact cuts trailing blanks alone, as the group search does.
    var phrase = new Phrase(q.replace(/ +$/, ""));
    if (mode === "exact" ? !phrase.text : !q.trim()) {
      status.textContent = "Type words to look for in subjects, authors and code.";
      return;
    }
    var total = 0, shownMax = 1000, missing = 0;
    function show(p, row) {
      if (++total > shownMax) return;
      var li = document.createElement("li");
      var a = document.createElement("a");
      a.href = "p/" + p[0] + "/" + row[0] + ".html";
      a.textContent = row[1] || "(no subject)";
      li.appendChild(a);
      li.appendChild(document.createTextNode(" \u2014 " + row[2] + " (" + p[1] + " #" + row[0] + ")"));
      list.appendChild(li);
    }
    load("i/packets.js", function (ok) {
      if (!ok || !packets_) { status.textContent = "The search index is missing."; return; }
      var todo = packets_.filter(function (p) { return !only || p[0] === only; });
      var k = 0;
      function next() {
        if (k >= todo.length) {
          status.textContent = (total === 0 ? "Nothing found." :
            total + (total === 1 ? " snippet found" : " snippets found") +
            (total > shownMax ? "; the first " + shownMax + " are listed." : ".")) +
            (missing ? " " + missing + " parts of the index are missing." : "");
          return;
        }
        var p = todo[k++];
        status.textContent = "Searching " + p[1] + " (" + k + " of " + todo.length + ")...";
        load("i/" + p[0] + ".js", function () {
          var part = parts_[p[0]] || { rows: [], sizes: [] };
          delete parts_[p[0]];
          if (mode !== "exact") {
            part.rows.forEach(function (row) { if (matches(q, mode, row)) show(p, row); });
            next();
            return;
          }
          exactRows(phrase, p[0], part, function () { ++missing; }, function (rows) {
            rows.forEach(function (row) { show(p, row); });
            next();
          });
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

}  // namespace

std::string SiteScript() {
  std::string high;
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
  std::string out(kSiteJsHead);
  AppendJsString(out, Dos(high));
  out += kSiteJsRest;
  return out;
}

}  // namespace zup::site
