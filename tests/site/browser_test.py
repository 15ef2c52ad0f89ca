#!/usr/bin/env python3
"""The website as a browser sees it: builds a site of the sample packets plus
one planted snippet with zup, opens its pages in headless Chromium over
file:// (driven through --remote-debugging-pipe) and checks that the index
lists every packet, a packet page sorts and filters, the planted snippet
shows coloured code with its DOS glyphs, the search box finds the planted
word and leads to its snippet, Exact finds what `zup search` finds with the
same phrase as subject, author or body text (words in order, case, line
breaks, the body's 165-byte chunks, phrases cut from the packets at random),
every link resolves and nothing outside the site's folder is requested.
Usage: browser_test.py ZUP SAMPLES_DIR [SCREENSHOT_DIR]
Exit status 77 (skipped) when chromium is not installed."""
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

SKIP = 77
PLANTED_WORD = "Quetzalcoatlus"
PLANTED_SUBJECT = "Box drawing demo"
# EXACT.ZUP's one snippet; the first line puts "Straddler" on bytes 160-168
# of the body, across the border of its first two chunks of 165 bytes.
EXACT_LINES = [b"REM " + b"-" * 156 + b"Straddler here",
               b"CALL Frobnicate(Wibble, Wobble)",
               b"x = Zebra",
               b"Quagga + 1",
               b"PRINT \"Wobble Wibble caf\x82\""]
# (phrase, whether EXACT.ZUP's snippet holds it by the group search's rule)
EXACT_CASES = [
    ("frobnicate(WIBBLE, wobble)", True),  # in order, in other letter case
    ("Wibble, Frobnicate", False),         # both words, out of order
    ("  Wobble)", False),                  # leading blanks count, trailing ones not
    (" Wobble)  ", True),
    ("wobble wibble CAF\u00e9", True),       # code page 437's 130
    ("Zebra Quagga", False),               # a line break is no blank
    ("zebra\u03c0QUAGGA", True),            # but its separator, 227, is a byte
    ("Straddler", False),                  # across two chunks of the body
    ("Straddler here", False),
    ("ler here", True),
    ("phrase DEMO", True),                 # the subject
    ("demo phrase", False),
    ("ada LOVE", True),                    # the author
]


class Browser:
    def __init__(self, exe, profile):
        to_child_r, self.to_child = os.pipe()
        self.from_child, from_child_w = os.pipe()
        args = [exe, "--headless", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--remote-debugging-pipe", "--user-data-dir=" + profile,
                "--window-size=1000,800", "--allow-file-access-from-files=false"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")
        args.append("about:blank")

        def fds():
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)
        self.proc = subprocess.Popen(args, preexec_fn=fds, pass_fds=(3, 4),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_child_r)
        os.close(from_child_w)
        self.buf, self.next_id, self.events, self.session = b"", 0, [], None
        self.requests = []

    def send(self, method, params=None, session=True):
        self.next_id += 1
        msg = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        os.write(self.to_child, json.dumps(msg).encode() + b"\0")
        want = self.next_id
        while True:
            m = self.read()
            if m.get("id") == want:
                if "error" in m:
                    raise RuntimeError(f"{method}: {m['error']}")
                return m.get("result", {})

    def read(self):
        while b"\0" not in self.buf:
            chunk = os.read(self.from_child, 1 << 16)
            if not chunk:
                raise RuntimeError("chromium closed its pipe")
            self.buf += chunk
        raw, self.buf = self.buf.split(b"\0", 1)
        m = json.loads(raw)
        if "method" in m:
            if m["method"] == "Network.requestWillBeSent":
                self.requests.append(m["params"]["request"]["url"])
            self.events.append(m)
        return m

    def wait_event(self, name, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            for i, e in enumerate(self.events):
                if e["method"] == name:
                    del self.events[: i + 1]
                    return e
            self.read()
        raise RuntimeError("no " + name)

    def open_tab(self):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        s = self.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True},
                      session=False)
        self.session = s["sessionId"]
        for domain in ("Page", "Runtime", "Network"):
            self.send(domain + ".enable")

    def goto(self, url):
        self.events.clear()
        self.send("Page.navigate", {"url": url})
        self.wait_event("Page.loadEventFired")

    def js(self, expr):
        r = self.send("Runtime.evaluate", {"expression": expr, "awaitPromise": True,
                                           "returnByValue": True})
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expr}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def wait_for(self, expr, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            if self.js(expr):
                return
            time.sleep(0.05)
        raise RuntimeError("never true: " + expr)

    def click(self, selector):
        box = self.js(f"(()=>{{const r=document.querySelector({json.dumps(selector)})"
                      ".getBoundingClientRect();return [r.x+r.width/2,r.y+r.height/2]})()")
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1],
                                                   "button": "left", "clickCount": 1})

    def type_into(self, selector, text):
        self.js(f"document.querySelector({json.dumps(selector)}).focus()")
        self.send("Input.insertText", {"text": text})

    def screenshot(self, path):
        import base64
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def make_folder(zup, samples, work):
    folder = os.path.join(work, "packets")
    shutil.copytree(os.path.join(samples, "packets"), folder,
                    ignore=shutil.ignore_patterns("MORE"))
    source = os.path.join(work, "box.bas")
    with open(source, "wb") as f:
        # Box drawing and an accented letter in code page 437.
        f.write(b"' \xc9\xcd\xcd\xbb caf\x82 " + PLANTED_WORD.encode() + b"\r\n")
        f.write(b"PRINT \"\xba hi \xba\"\r\nREM \xc8\xcd\xcd\xbc\r\n")
    subprocess.run([zup, "-C", folder, "add", "TEXT.ZUP", source, "--extract-name", "BOX.BAS",
                    "--subject", PLANTED_SUBJECT, "--author", "Tester"], check=True,
                   stdout=subprocess.DEVNULL)
    source = os.path.join(work, "exact.bas")
    with open(source, "wb") as f:
        f.write(b"".join(line + b"\r\n" for line in EXACT_LINES))
    subprocess.run([zup, "-C", folder, "add", "EXACT.ZUP", source, "--extract-name", "EXACT.BAS",
                    "--subject", "Exact Phrase Demo", "--author", "Ada Lovelace"], check=True,
                   stdout=subprocess.DEVNULL)
    return folder


def group_exact(zup, folder, work, phrase):
    """The snippets, as site pages, that `zup search` finds with the phrase as
    the exact subject, author or body text."""
    found = set()
    out = os.path.join(work, "hits")
    for field in ("subject", "author", "text"):
        if os.path.exists(out):
            os.remove(out)
        subprocess.run([zup, "-C", folder, "search", "--" + field, phrase,
                        "--" + field + "-match", "exact", "-o", out],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        hits = open(out, "rb").read() if os.path.exists(out) else b""
        for at in range(0, len(hits), 89):
            packet = hits[at:at + 12].rstrip(b" ").decode("latin-1")
            pos = int(hits[at + 12:at + 22])
            stem = packet[:-4]
            idx = open(os.path.join(folder, stem + ".IDX"), "rb").read()
            numbers = [k // 78 + 1 for k in range(0, len(idx) - 77, 78)
                       if int(idx[k + 1:k + 11]) == pos]
            found.add(f"p/{stem.lower()}/{numbers[0]}.html")
    return found


def site_exact(browser, root, phrase):
    browser.goto(root + "/search.html?m=exact&q=" + urllib.parse.quote(phrase, safe=""))
    browser.wait_for("/found|Nothing/.test(document.getElementById('status').textContent)")
    return set(browser.js("[...document.querySelectorAll('#hits a')].map(a=>a.getAttribute('href'))"))


def random_phrases(site, count):
    """Pieces of the packets' lines at random: starting and ending inside
    words or not, with separators, in changed letter case."""
    rng = random.Random(21)
    lines = []
    for d, _, files in sorted(os.walk(os.path.join(site, "p"))):
        for name in sorted(files):
            if name.endswith(".bas"):
                text = open(os.path.join(d, name), "rb").read().split(b"\r\n")[5:]
                lines += [ln for ln in text if len(ln.strip()) >= 4 and all(32 <= c < 127 for c in ln)]
    out = []
    while len(out) < count:
        line = rng.choice(lines).decode("ascii")
        a = rng.randrange(len(line) - 2)
        piece = line[a:a + rng.randint(3, 24)].rstrip(" ")
        if len(piece) >= 3:
            out.append("".join(c.swapcase() if rng.random() < 0.3 else c for c in piece))
    return out


def main():
    zup, samples = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    exe = shutil.which("chromium") or shutil.which("chromium-browser")
    if not exe:
        print("chromium is not installed: skipped")
        return SKIP
    work = tempfile.mkdtemp(prefix="zup-site-browser-")
    browser = None
    try:
        folder = make_folder(zup, samples, work)
        site = os.path.join(work, "site")
        subprocess.run([zup, "-C", folder, "site", "--out", site, "--title", "Test archive"],
                       check=True, stdout=subprocess.DEVNULL)
        packets = sorted(n for n in os.listdir(folder) if n.upper().endswith(".ZUP"))
        root = "file://" + urllib.parse.quote(site)
        browser = Browser(exe, os.path.join(work, "profile"))
        browser.open_tab()

        browser.goto(root + "/index.html")
        listed = browser.js("[...document.querySelectorAll('#packets tbody a')]"
                            ".map(a=>a.textContent)")
        check(sorted(listed) == packets, f"the index lists every packet {packets}: {listed}")
        if shots:
            browser.screenshot(os.path.join(shots, "index.png"))

        # A packet page sorts by a click on a header and filters as one types.
        browser.goto(root + "/p/text/index.html")
        subjects = "[...document.querySelectorAll('#snippets tbody tr')].map(r=>r.cells[1].textContent)"
        before = browser.js(subjects)
        browser.click("#snippets thead th:nth-child(2) button")
        up = browser.js(subjects)
        key = lambda s: s.lower()
        check(up == sorted(before, key=key) and up != before,
              f"a click on Subject sorts the rows: {up}")
        browser.click("#snippets thead th:nth-child(2) button")
        down = browser.js(subjects)
        check(down == sorted(before, key=key, reverse=True), "a second click sorts them backwards")
        browser.type_into("input.filter", "box")
        visible = browser.js("[...document.querySelectorAll('#snippets tbody tr')]"
                             ".filter(r=>!r.hidden).map(r=>r.cells[1].textContent)")
        check(visible == [PLANTED_SUBJECT], f"typing 'box' leaves its row: {visible}")
        if shots:
            browser.screenshot(os.path.join(shots, "packet.png"))

        # The planted snippet: coloured tokens and the DOS glyphs.
        number = len(before)
        browser.goto(f"{root}/p/text/{number}.html")
        code = browser.js("document.querySelector('pre.code').textContent")
        check("\u2554\u2550\u2550\u2557 caf\u00e9" in code and "\u2551 hi \u2551" in code and
              "\u255a\u2550\u2550\u255d" in code, "the code shows the box-drawing glyphs and é")
        colours = browser.js("""(()=>{const c=s=>getComputedStyle(document.querySelector(s)).color;
            return [c('pre.code'), c('pre.code .k'), c('pre.code .s'), c('pre.code .c')]})()""")
        check(len(set(colours)) == 4, f"keywords, strings and comments have colours: {colours}")
        kw = browser.js("[...document.querySelectorAll('pre.code .k')].map(e=>e.textContent)")
        check("PRINT" in kw, f"PRINT is a keyword: {kw}")
        if shots:
            browser.screenshot(os.path.join(shots, "snippet.png"))

        # The search box of a page finds the planted word and links to it.
        browser.goto(root + "/index.html")
        browser.type_into("form.search input[name=q]", PLANTED_WORD.lower())
        browser.events.clear()
        browser.click("form.search button")
        browser.wait_event("Page.loadEventFired")
        browser.wait_for("/found|Nothing/.test(document.getElementById('status').textContent)")
        hits = browser.js("[...document.querySelectorAll('#hits a')].map(a=>a.getAttribute('href'))")
        check(hits == [f"p/text/{number}.html"], f"the search finds the planted snippet: {hits}")
        if shots:
            browser.screenshot(os.path.join(shots, "search.png"))
        browser.events.clear()
        browser.click("#hits a")
        browser.wait_event("Page.loadEventFired")
        check(browser.js("document.querySelector('h1').textContent") == PLANTED_SUBJECT,
              "the hit leads to its snippet page")
        browser.goto(root + "/search.html?q=PRINT+zzzznothing&m=any")
        browser.wait_for("/found|Nothing/.test(document.getElementById('status').textContent)")
        anyHits = browser.js("document.querySelectorAll('#hits a').length")
        browser.goto(root + "/search.html?q=PRINT+zzzznothing&m=all")
        browser.wait_for("/found|Nothing/.test(document.getElementById('status').textContent)")
        allHits = browser.js("document.querySelectorAll('#hits a').length")
        check(anyHits > 0 and allHits == 0, f"Any finds one of the words, All not ({anyHits}, {allHits})")

        # Exact finds what the group search finds, phrase for phrase.
        exact_page = "p/exact/1.html"
        for phrase, holds in EXACT_CASES:
            cli = phrase.encode("cp437")
            want = group_exact(zup, folder, work, cli)
            got = site_exact(browser, root, phrase)
            check((exact_page in want) == holds and got == want,
                  f"Exact {phrase!r}: the site finds {sorted(got)}, zup search {sorted(want)}")
        differ = []
        phrases = random_phrases(site, 30)
        for phrase in phrases:
            want = group_exact(zup, folder, work, phrase.encode("cp437"))
            got = site_exact(browser, root, phrase)
            if got != want:
                differ.append((phrase, sorted(got), sorted(want)))
        check(not differ, f"Exact finds what zup search finds for {len(phrases)} random phrases: {differ[:3]}")
        if shots:
            browser.screenshot(os.path.join(shots, "exact.png"))

        # Every link of every page resolves, in the browser's own terms.
        pages = []
        for d, _, files in os.walk(site):
            pages += [os.path.join(d, f) for f in files if f.endswith(".html")]
        broken = []
        for page in sorted(pages):
            browser.goto("file://" + urllib.parse.quote(page))
            links = browser.js("[...document.querySelectorAll('a[href],link[href],script[src],"
                               "form[action]')].map(e=>e.href||e.src||e.action)")
            for link in links:
                path = urllib.parse.unquote(urllib.parse.urlsplit(link).path)
                if not link.startswith("file://") or not os.path.isfile(path):
                    broken.append((page, link))
        check(not broken and len(pages) > 30, f"every link of {len(pages)} pages resolves: {broken[:5]}")
        outside = [u for u in browser.requests
                   if not u.startswith(root + "/") and u != "about:blank"]
        check(not outside and browser.requests, f"nothing outside the site is requested: {outside[:5]}")
    finally:
        if browser:
            browser.close()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
