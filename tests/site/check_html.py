#!/usr/bin/env python3
"""Checks every page of a website folder as strictly as html.parser allows:
the doctype, UTF-8, balanced elements, known character references, unique
ids, and links that are relative and lead to files inside the folder.
Usage: check_html.py DIR   (prints each fault; exit status 1 when any)."""
import html.parser
import os
import sys
import urllib.parse

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}
KNOWN = {"html", "head", "body", "meta", "title", "link", "script", "header", "main", "nav", "a",
         "form", "input", "select", "option", "label", "button", "h1", "p", "span", "div",
         "table", "thead", "tbody", "tfoot", "tr", "th", "td", "dl", "dt", "dd", "pre", "code",
         "ol", "li"}
ENTITIES = {"amp", "lt", "gt", "quot", "#39"}
LINKING = {("a", "href"), ("link", "href"), ("script", "src"), ("form", "action")}


class Page(html.parser.HTMLParser):
    def __init__(self, path, root, faults):
        super().__init__(convert_charrefs=False)
        self.path, self.root, self.faults = path, root, faults
        self.stack, self.ids, self.seen_doctype, self.charset = [], set(), False, False
        self.links = []

    def fault(self, text):
        line, col = self.getpos()
        self.faults.append(f"{os.path.relpath(self.path, self.root)}:{line}:{col}: {text}")

    def handle_decl(self, decl):
        if decl != "DOCTYPE html":
            self.fault(f"doctype {decl!r}")
        self.seen_doctype = True

    def handle_starttag(self, tag, attrs):
        if not self.seen_doctype:
            self.fault("content before the doctype")
        if tag not in KNOWN:
            self.fault(f"unknown element <{tag}>")
        names = [n for n, _ in attrs]
        if len(names) != len(set(names)):
            self.fault(f"repeated attribute in <{tag}>")
        a = dict(attrs)
        if tag == "meta" and a.get("charset") == "utf-8":
            self.charset = True
        if "id" in a:
            if a["id"] in self.ids:
                self.fault(f"repeated id {a['id']!r}")
            self.ids.add(a["id"])
        for t, attr in LINKING:
            if tag == t and attr in a:
                self.links.append(a[attr])
        if tag not in VOID:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.fault(f"self-closing <{tag}/>")

    def handle_endtag(self, tag):
        if tag in VOID:
            self.fault(f"end tag of void </{tag}>")
        elif not self.stack or self.stack[-1] != tag:
            self.fault(f"</{tag}> closes {self.stack[-1] if self.stack else 'nothing'}")
        else:
            self.stack.pop()

    def handle_entityref(self, name):
        if name not in ENTITIES:
            self.fault(f"reference &{name};")

    def handle_charref(self, name):
        if "#" + name not in ENTITIES:
            self.fault(f"reference &#{name};")

    def handle_data(self, data):
        if "<" in data or "\x00" in data:
            self.fault("unescaped < or NUL in text")
        # A bare & in text is left to handle_data by the parser.
        if "&" in data and self.stack and self.stack[-1] not in ("script",):
            self.fault("bare & in text")


def check_link(page, link, root, faults):
    where = os.path.relpath(page, root)
    parts = urllib.parse.urlsplit(link)
    if parts.scheme or parts.netloc or link.startswith("/") or link.startswith("\\"):
        faults.append(f"{where}: link {link!r} is not relative")
        return
    target = os.path.normpath(os.path.join(os.path.dirname(page), urllib.parse.unquote(parts.path)))
    if os.path.commonpath([target, root]) != root:
        faults.append(f"{where}: link {link!r} leaves the site")
    elif not os.path.isfile(target):
        faults.append(f"{where}: link {link!r} leads nowhere")


def main():
    root = os.path.realpath(sys.argv[1])
    faults, pages = [], 0
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            path = os.path.join(folder, name)
            if os.path.islink(path):
                faults.append(f"{os.path.relpath(path, root)}: a symbolic link")
            if not name.endswith(".html"):
                continue
            pages += 1
            with open(path, "rb") as f:
                raw = f.read()
            try:
                text = raw.decode("utf-8", errors="strict")
            except UnicodeDecodeError as e:
                faults.append(f"{os.path.relpath(path, root)}: not UTF-8 ({e})")
                continue
            p = Page(path, root, faults)
            p.feed(text)
            p.close()
            if p.stack:
                p.fault(f"unclosed {p.stack}")
            if not p.charset:
                p.fault("no <meta charset=utf-8>")
            for link in p.links:
                check_link(path, link, root, faults)
    for f in faults[:50]:
        print(f)
    print(f"{pages} pages, {len(faults)} faults")
    return 1 if faults or pages == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
