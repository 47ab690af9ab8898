#!/usr/bin/python3
"""Publishes season plans as websites with the built `paarung` and checks the folders as a
visitor would meet them: every link leads to a file inside the folder, html5lib parses
every page in strict mode, no page has a script, names from the plan are shown as text and
never become paths, and headless Chromium shows every page 390 and 1280 px wide, the
phone's width without sideways scrolling. The browser's screenshots stay in SCREENSHOTS
to be looked at.

    validate_website.py PAARUNG SCREENSHOTS PLAN... [unittest arguments]

With PAARUNG_RUNNER set, that program runs PAARUNG (scripts/wine-run for the Windows build);
the browser is this machine's. Without the browser the test fails, except under a runner,
where it is skipped (exit code 77).
"""

import base64
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import urllib.request

import html5lib

PAARUNG = None
SCREENSHOTS = None
PLANS = []
RUNNER = [os.environ["PAARUNG_RUNNER"]] if os.environ.get("PAARUNG_RUNNER") else []
BROWSERS = ["/usr/bin/chromium-headless-shell", "/usr/lib/chromium/chromium-headless-shell"]
SKIPPED = 77
PHONE, DESKTOP = 390, 1280
FILE_NAME = re.compile(r"^[a-z0-9]+(-[a-z0-9]+)*\.(html|ics|css)$")
HOSTILE_LEAGUES = ["../Kreisliga A", "Kreisliga/A"]
HOSTILE_TEAMS = ["../x", "<script>alert(1)</script>", "A/B", "A B", "☃ & Co", "FC 'Nord'"]
HOSTILE_CLUB = 'Verein "Quote" & <Co>'


def run(*args, check=True):
    result = subprocess.run([*RUNNER, PAARUNG, *args], capture_output=True)
    if check and result.returncode != 0:
        raise AssertionError(f"paarung {' '.join(args)}: {result.returncode}\n"
                             + result.stderr.decode("utf-8", "replace"))
    return result


def browser():
    return next((b for b in BROWSERS if os.access(b, os.X_OK)), None)


def team_names(league):
    return [t if isinstance(t, str) else t["name"] for t in league["teams"]]


def parse(path):
    with open(path, "rb") as f:
        return html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(f)


def text_of(element):
    return "".join(element.itertext())


class Browser:
    """One headless Chromium, driven over the DevTools protocol."""

    def __init__(self, binary):
        import websocket  # Debian's python3-websocket
        self.profile = tempfile.mkdtemp()
        self.process = subprocess.Popen(
            [binary, "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
             "--remote-debugging-port=0", "--user-data-dir=" + self.profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        lines = []
        for _ in range(400):
            if os.path.exists(port_file):
                with open(port_file) as f:
                    lines = f.read().split("\n")
                if len(lines) > 1:
                    break
            time.sleep(0.05)
        port = lines[0]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.call("Page.enable")

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise AssertionError(f"{method}: {message['error']}")
                return message["result"]
            self.events.append(message.get("method"))

    events = []

    def show(self, path, width):
        """Opens the page `width` px wide; returns its scroll width and a PNG of all of it."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=800,
                  deviceScaleFactor=1, mobile=False)
        self.events.clear()
        self.call("Page.navigate", url="file://" + urllib.parse.quote(path))
        while "Page.loadEventFired" not in self.events:
            message = json.loads(self.socket.recv())
            self.events.append(message.get("method"))

        def evaluate(expression):
            return self.call("Runtime.evaluate", expression=expression,
                             returnByValue=True)["result"]["value"]
        scroll_width = evaluate("document.documentElement.scrollWidth")
        height = min(evaluate("document.documentElement.scrollHeight"), 8000)
        shot = self.call("Page.captureScreenshot", format="png", captureBeyondViewport=True,
                         clip={"x": 0, "y": 0, "width": width, "height": height, "scale": 1})
        return scroll_width, base64.b64decode(shot["data"])

    def close(self):
        self.socket.close()
        # Debian's /usr/bin/chromium-headless-shell is a shell script that starts the browser:
        # the whole process group ends, not the script alone.
        os.killpg(self.process.pid, signal.SIGTERM)
        self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class Website(unittest.TestCase):
    """The site of each plan of the command line, and of plans made from the first."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.sites = {}
        for path in PLANS:
            name = os.path.splitext(os.path.basename(path))[0]
            with open(path, encoding="utf-8") as f:
                plan = json.load(f)
            if any("numbers" not in league for league in plan["leagues"]):
                cls.sites[name + "-ohne-zahlen"] = cls.publish(name + "-ohne-zahlen", plan)
                plan = cls.assigned(name, plan)
            cls.sites[name] = cls.publish(name, plan)
        cls.sites["feindliche-namen"] = cls.publish("feindliche-namen",
                                                    cls.assigned("feindlich", cls.hostile()))

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    @classmethod
    def write_plan(cls, name, plan):
        path = os.path.join(cls.work.name, name + ".saison")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(plan, f, ensure_ascii=False)
        return path

    @classmethod
    def assigned(cls, name, plan):
        path = cls.write_plan(name, plan)
        run("assign", path, "--limit", "2", "-o", path)
        with open(path, encoding="utf-8") as f:
            return json.load(f)

    @classmethod
    def publish(cls, name, plan):
        path = cls.write_plan(name, plan)
        folder = os.path.join(cls.work.name, name)
        run("publish", path, "--format", "website", "-o", folder)
        return {"plan": plan, "path": path, "folder": folder}

    @classmethod
    def hostile(cls):
        """The first plan with names that look like paths, markup and equal file names."""
        with open(PLANS[0], encoding="utf-8") as f:
            plan = json.load(f)
        plan["wishes"] = []
        plan.pop("changes", None)
        for league, name in zip(plan["leagues"], HOSTILE_LEAGUES):
            league["name"] = name
            league.pop("numbers", None)
        teams = plan["leagues"][0]["teams"]
        for index, name in enumerate(HOSTILE_TEAMS[:len(teams)]):
            team = teams[index] if isinstance(teams[index], dict) else {}
            team["name"] = name
            team["club"] = HOSTILE_CLUB
            teams[index] = team
        return plan

    def pages(self, site):
        folder = site["folder"]
        return sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".html"))

    def test_every_link_leads_to_a_file_in_the_folder(self):
        for name, site in self.sites.items():
            folder = os.path.realpath(site["folder"])
            for page in self.pages(site):
                for element in parse(page).iter():
                    for attribute in ("href", "src"):
                        target = element.get(attribute)
                        if target is None:
                            continue
                        with self.subTest(site=name, page=os.path.basename(page), link=target):
                            self.assertFalse(urllib.parse.urlsplit(target).scheme)
                            self.assertFalse(target.startswith("/"))
                            resolved = os.path.realpath(
                                os.path.join(folder, urllib.parse.unquote(target)))
                            self.assertEqual(os.path.dirname(resolved), folder)
                            self.assertTrue(os.path.isfile(resolved))

    def test_pages_are_strict_html_in_german_without_scripts(self):
        for name, site in self.sites.items():
            for page in self.pages(site):
                with self.subTest(site=name, page=os.path.basename(page)):
                    document = parse(page)  # raises on any parse error
                    self.assertEqual(document.get("lang"), "de")
                    self.assertEqual(list(document.iter("script")), [])
                    self.assertIsNotNone(document.find(".//meta[@charset='utf-8']"))
                    links = [a.get("href") for a in document.iter("a")]
                    if os.path.basename(page) != "index.html":
                        self.assertIn("index.html", links)

    def test_every_league_team_and_club_has_its_page_and_calendar(self):
        for name, site in self.sites.items():
            if name.endswith("-ohne-zahlen"):
                continue
            index = parse(os.path.join(site["folder"], "index.html"))
            leagues = {text_of(a): a.get("href") for a in index.iter("a")}
            for league in site["plan"]["leagues"]:
                with self.subTest(site=name, league=league["name"]):
                    page = parse(os.path.join(site["folder"], leagues[league["name"]]))
                    self.assertEqual(text_of(page.find(".//h1")), league["name"])
                    teams = {text_of(a): a.get("href") for a in page.iter("a")}
                    for team in team_names(league):
                        team_page = parse(os.path.join(site["folder"], teams[team]))
                        self.assertEqual(text_of(team_page.find(".//h1")), team)
                        calendars = [a.get("href") for a in team_page.iter("a")
                                     if a.get("href").endswith(".ics")]
                        self.assertEqual(len(calendars), 1 if league.get("dates") else 0)
            clubs = {t["club"] for league in site["plan"]["leagues"] for t in league["teams"]
                     if isinstance(t, dict) and t.get("club")}
            for club in clubs:
                with self.subTest(site=name, club=club):
                    self.assertIn(club, leagues)
                    page = parse(os.path.join(site["folder"], leagues[club]))
                    self.assertEqual(text_of(page.find(".//h1")), club)

    def test_a_teams_calendar_has_the_uids_of_its_calendar_file(self):
        """Subscribers of the site's calendars and importers of `publish --format ics` see
        the same events, so that publishing again updates either."""
        site = next(s for n, s in self.sites.items() if not n.endswith("-ohne-zahlen"))
        league = site["plan"]["leagues"][0]
        team = team_names(league)[0]
        index = parse(os.path.join(site["folder"], "index.html"))
        league_page = parse(os.path.join(
            site["folder"], next(a.get("href") for a in index.iter("a")
                                 if text_of(a) == league["name"])))
        team_page = parse(os.path.join(
            site["folder"], next(a.get("href") for a in league_page.iter("a")
                                 if text_of(a) == team)))
        calendar = next(a.get("href") for a in team_page.iter("a")
                        if a.get("href").endswith(".ics"))
        with open(os.path.join(site["folder"], calendar), "rb") as f:
            on_site = re.findall(rb"^UID:(.*)\r$", f.read(), re.M)
        alone = run("publish", site["path"], "--format", "ics", "--team", team, "-o", "-")
        self.assertEqual(on_site, re.findall(rb"^UID:(.*)\r$", alone.stdout, re.M))
        self.assertTrue(on_site)

    def test_a_league_without_numbers_is_named_on_the_index(self):
        site = next(s for n, s in self.sites.items() if n.endswith("-ohne-zahlen"))
        index = parse(os.path.join(site["folder"], "index.html"))
        notes = [text_of(p) for p in index.iter("p") if p.get("class") == "hinweis"]
        self.assertEqual(notes, [
            f"Noch nicht veröffentlicht: Die Staffel \"{league['name']}\" hat noch keine "
            "Schlüsselzahlen." for league in site["plan"]["leagues"]])

    def test_hostile_names_stay_text_and_give_plain_distinct_file_names(self):
        site = self.sites["feindliche-namen"]
        files = os.listdir(site["folder"])
        self.assertEqual([f for f in files if not FILE_NAME.match(f)], [])
        # Nothing beside the folder: "../x" wrote no file above it.
        self.assertEqual(sorted(f for f in os.listdir(self.work.name)
                                if not f.endswith(".saison")), sorted(self.sites))
        shown = {}
        for page in self.pages(site):
            shown[text_of(parse(page).find(".//h1"))] = os.path.basename(page)
        names = HOSTILE_LEAGUES + HOSTILE_TEAMS + [HOSTILE_CLUB]
        for name in names:
            self.assertIn(name, shown)
        self.assertEqual(len({shown[n] for n in names}), len(names))
        self.assertEqual(shown["A/B"], "mannschaft-a-b.html")
        self.assertEqual(shown["A B"], "mannschaft-a-b-2.html")

    def test_an_existing_folder_keeps_other_files_and_a_file_is_refused(self):
        site = self.sites[next(iter(self.sites))]
        own = os.path.join(site["folder"], "eigene-notiz.txt")
        with open(own, "w") as f:
            f.write("bleibt")
        run("publish", site["path"], "--format", "website", "-o", site["folder"])
        with open(own) as f:
            self.assertEqual(f.read(), "bleibt")
        os.remove(own)
        refused = run("publish", site["path"], "--format", "website", "-o", site["path"],
                      check=False)
        self.assertEqual(refused.returncode, 2)
        self.assertIn("ist eine Datei; die Website braucht einen Ordner",
                      refused.stderr.decode("utf-8"))

    def test_the_browser_shows_every_page_without_sideways_scrolling_on_a_phone(self):
        shown = Browser(browser())
        try:
            for name, site in self.sites.items():
                shots = os.path.join(SCREENSHOTS, name)
                os.makedirs(shots, exist_ok=True)
                for page in self.pages(site):
                    stem = os.path.splitext(os.path.basename(page))[0]
                    for width in (PHONE, DESKTOP):
                        scroll_width, png = shown.show(page, width)
                        with open(os.path.join(shots, f"{stem}-{width}.png"), "wb") as f:
                            f.write(png)
                        with self.subTest(site=name, page=stem, width=width):
                            self.assertTrue(png.startswith(b"\x89PNG"))
                            self.assertLessEqual(scroll_width, width)
        finally:
            shown.close()


if __name__ == "__main__":
    PAARUNG, SCREENSHOTS = sys.argv[1], sys.argv[2]
    PLANS = [a for a in sys.argv[3:] if not a.startswith("-")]
    if browser() is None:
        if RUNNER:
            print("Kein chromium-headless-shell: der Test des Browsers entfällt.")
            sys.exit(SKIPPED)
        sys.exit("Kein chromium-headless-shell (Debian-Paket chromium-headless-shell).")
    unittest.main(argv=[sys.argv[0]] + [a for a in sys.argv[3:] if a.startswith("-")])
