#!/usr/bin/python3
"""Publishes the README's example plan with the built `paarung` in every format and reads
each file back with an independent reader: Python's csv module, html5lib in strict mode,
the icalendar package, and poppler's pdfinfo, pdftotext, pdffonts and pdftoppm.

    validate_published.py PAARUNG EXAMPLE_PLAN [unittest arguments]

With PAARUNG_RUNNER set, that program runs PAARUNG (scripts/wine-run for the Windows build).
"""

import csv
import datetime
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

import html5lib
import icalendar

PAARUNG = None
PLAN = None
# What runs a paarung of another system, e.g. Wine for the Windows build.
RUNNER = [os.environ["PAARUNG_RUNNER"]] if os.environ.get("PAARUNG_RUNNER") else []

LONG_NAME = "Spielvereinigung Großostheim-Ringheim II"
ODD_NAME = "Sport & Spiel Heilbronn, Reserve"
CLUB = "FC Nord"
GROUND = "Sportplatz Am Wäldchen"
GROUND_ADDRESS = "Am Wäldchen 3, 12345 Nordheim"


def run(*args, check=True):
    result = subprocess.run([*RUNNER, PAARUNG, *args], capture_output=True)
    if check and result.returncode != 0:
        raise AssertionError(f"paarung {' '.join(args)}: {result.returncode}\n"
                             + result.stderr.decode("utf-8", "replace"))
    return result


def load_plan(path=None):
    with open(path or PLAN, encoding="utf-8") as f:
        return json.load(f)


def team_names(league):
    return [t if isinstance(t, str) else t["name"] for t in league["teams"]]


class PublishedFiles(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.plan = load_plan()

    def tearDown(self):
        self.folder.cleanup()

    def publish(self, fmt, *extra, plan=None):
        out = os.path.join(self.folder.name, "out." + fmt)
        run("publish", plan or PLAN, "--format", fmt, *extra, "-o", out)
        with open(out, "rb") as f:
            return f.read()

    def changed_plan(self, change):
        plan = load_plan()
        change(plan)
        handle, path = tempfile.mkstemp(suffix=".saison", dir=self.folder.name)
        with os.fdopen(handle, "w", encoding="utf-8") as f:
            json.dump(plan, f, ensure_ascii=False)
        return path

    def club_plan(self):
        """FC Nord's first team (Kreisliga A, 15:00), second team (Kreisklasse B, Saturdays)
        and youth team (A-Junioren, 11:00: Kreisliga A's teams, numbers and dates) share the
        club's ground of capacity 2, so that each of the first team's home Sundays has two
        games on it."""
        def change(plan):
            league_a, league_b = plan["leagues"]
            youth = {"name": "A-Junioren", "table": "original", "scheme": league_a["scheme"],
                     "dates": league_a["dates"], "time": "11:00",
                     "teams": [n + " A-Jgd." for n in team_names(league_a)],
                     "numbers": {n + " A-Jgd.": k for n, k in league_a["numbers"].items()}}
            plan["leagues"].append(youth)
            for league, index in ((league_a, 0), (league_b, 0), (youth, 0)):
                name = team_names(league)[index]
                league["teams"][index] = {"name": name, "club": CLUB, "ground": GROUND}
            plan["grounds"] = [{"name": GROUND, "capacity": 2, "address": GROUND_ADDRESS}]
        return self.changed_plan(change)

    def club_team(self, name):
        return name in ("FC Nord", "FC Nord II", "FC Nord A-Jgd.")

    def assert_every_team_once_a_day(self, league, days):
        """Each day every team plays once or has the bye; each pair meets once per half."""
        names = set(team_names(league))
        meetings = {}
        for day, rows in days.items():
            seen = []
            for home, away in rows:
                seen.append(home)
                if away != "spielfrei":
                    seen.append(away)
                    meetings.setdefault((home, away), []).append(day)
            self.assertEqual(sorted(seen), sorted(names), f"day {day}")
        n = len(names)
        double = league["scheme"] != "einfach"
        self.assertEqual(len(meetings), n * (n - 1) if double else n * (n - 1) // 2)
        self.assertTrue(all(len(on) == 1 for on in meetings.values()))
        if double:
            for home, away in meetings:
                self.assertIn((away, home), meetings)


class Csv(PublishedFiles):
    def test_round_trips_through_a_csv_reader(self):
        data = self.publish("csv")
        self.assertTrue(data.endswith(b"\r\n"))
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""))
        rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
        self.assertEqual(rows[0], ["Staffel", "Spieltag", "Datum", "Heim", "Gast", "Anstoß",
                                   "Platz", "Hinweis"])
        for league in self.plan["leagues"]:
            mine = [r for r in rows[1:] if r[0] == league["name"]]
            hosts = {t["name"]: t for t in league["teams"] if isinstance(t, dict)}
            days = {}
            for _, day, date, home, away, kick_off, ground, note in mine:
                self.assertEqual(note, "")  # the example has no changes
                self.assertEqual(date, league["dates"][int(day) - 1])
                days.setdefault(int(day), []).append((home, away))
                # The home team's kick-off and ground, else the league's; none on a bye.
                host = hosts.get(home, {})
                bye = away == "spielfrei"
                self.assertEqual(kick_off, "" if bye else host.get("time", league.get("time", "")))
                self.assertEqual(ground, "" if bye else host.get("venue", league.get("venue", "")))
            self.assertEqual(sorted(days), list(range(1, len(league["dates"]) + 1)))
            self.assert_every_team_once_a_day(league, days)
        names = {n for league in self.plan["leagues"] for n in team_names(league)}
        self.assertEqual({r[3] for r in rows[1:]} | {r[4] for r in rows[1:]},
                         names | {"spielfrei"})
        self.assertTrue(any(r[4] == "spielfrei" for r in rows[1:]))
        self.assertIn("13:15", {r[5] for r in rows[1:]})
        self.assertIn("Sportplatz Nord, Am Wäldchen 3", {r[6] for r in rows[1:]})

    def test_a_team_has_its_own_rows(self):
        rows = list(csv.reader(io.StringIO(
            self.publish("csv", "--team", ODD_NAME).decode("utf-8"), newline="")))
        self.assertEqual(len(rows) - 1, 14)
        self.assertTrue(all(ODD_NAME in (r[3], r[4]) for r in rows[1:]))
        # Both halves in the plan's order: each opponent once at home and once away.
        homes = {r[4] for r in rows[1:] if r[3] == ODD_NAME}
        aways = {r[3] for r in rows[1:] if r[4] == ODD_NAME}
        self.assertEqual(homes, aways)
        self.assertEqual(len(homes), 7)


    def rows(self, *extra, plan=None):
        data = self.publish("csv", *extra, plan=plan).decode("utf-8")
        return list(csv.reader(io.StringIO(data, newline="")))[1:]

    def test_a_clubs_games_over_three_leagues_by_date_and_kick_off(self):
        rows = self.rows("--club", CLUB, plan=self.club_plan())
        # 14 games each in Kreisliga A and A-Junioren; 4 in Kreisklasse B, whose bye is left out.
        self.assertEqual(len(rows), 14 + 14 + 4)
        self.assertEqual({r[0] for r in rows}, {"Kreisliga A", "Kreisklasse B", "A-Junioren"})
        for league, day, date, home, away, kick_off, ground, _ in rows:
            self.assertTrue(self.club_team(home) or self.club_team(away), (home, away))
            self.assertNotEqual(away, "spielfrei")
            self.assertEqual(ground == GROUND, self.club_team(home))
        order = [(r[2], r[5]) for r in rows]
        self.assertEqual(order, sorted(order))
        # The same games as in each team's own rows.
        for team in ("FC Nord", "FC Nord II", "FC Nord A-Jgd."):
            own = [r for r in self.rows("--team", team, plan=self.club_plan())
                   if r[4] != "spielfrei"]
            mine = [r for r in rows if team in (r[3], r[4])]
            self.assertEqual(sorted(own), sorted(mine))

    def test_a_grounds_home_games_per_date_by_kick_off(self):
        rows = self.rows("--ground", GROUND, plan=self.club_plan())
        self.assertTrue(rows)
        per_date = {}
        for league, day, date, home, away, kick_off, ground, _ in rows:
            self.assertTrue(self.club_team(home))
            self.assertEqual(ground, GROUND)
            per_date.setdefault(date, []).append((kick_off, league))
        self.assertEqual([r[2] for r in rows], sorted(r[2] for r in rows))
        # Capacity 2: the youth team at 11:00, then the first team at 15:00.
        doubles = [games for games in per_date.values() if len(games) == 2]
        self.assertEqual(len(doubles), 7)
        for games in doubles:
            self.assertEqual(games, [("11:00", "A-Junioren"), ("15:00", "Kreisliga A")])
        self.assertTrue(all(len(games) <= 2 for games in per_date.values()))


class Html(PublishedFiles):
    def parse(self, data):
        parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
        return parser.parse(data)  # raises on any parse error

    def test_is_valid_self_contained_html5(self):
        data = self.publish("html")
        document = self.parse(data)
        text = data.decode("utf-8")
        self.assertTrue(text.startswith("<!DOCTYPE html>"))
        self.assertEqual(document.get("lang"), "de")
        self.assertIsNone(document.find(".//script"))
        self.assertEqual(document.findall(".//link"), [])
        self.assertEqual(document.findall(".//img"), [])
        self.assertNotRegex(text, r"(src|href)\s*=|url\(|@import")
        viewport = document.find(".//meta[@name='viewport']")
        self.assertIn("width=device-width", viewport.get("content"))
        self.assertIn("@media print", text)

    def test_shows_names_dates_and_byes(self):
        document = self.parse(self.publish("html"))
        cells = [" ".join("".join(td.itertext()).split()) for td in document.iter("td")]
        for league in self.plan["leagues"]:
            for name in team_names(league):
                self.assertIn(name, cells)
        self.assertIn("spielfrei", cells)
        headings = ["".join(h.itertext()) for h in document.iter("h3")]
        self.assertIn("1. Spieltag So., 22.08.2027", headings)
        self.assertIn("14. Spieltag So., 16.04.2028", headings)

    def test_escapes_names(self):
        def rename(plan):
            league = plan["leagues"][1]
            league["teams"][4] = "<script>alert(1)</script> & \"Söhne\""
            league["numbers"][league["teams"][4]] = league["numbers"].pop("FV Ölbronn")
        path = self.changed_plan(rename)
        data = self.publish("html", "--league", "Kreisklasse B", plan=path)
        document = self.parse(data)
        self.assertIsNone(document.find(".//script"))
        cells = ["".join(td.itertext()) for td in document.iter("td")]
        self.assertIn("<script>alert(1)</script> & \"Söhne\"", cells)

    def test_a_league_without_dates_shows_days_only(self):
        path = self.changed_plan(lambda p: p["leagues"][1].pop("dates"))
        document = self.parse(self.publish("html", "--league", "Kreisklasse B", plan=path))
        headings = ["".join(h.itertext()) for h in document.iter("h2")]
        self.assertEqual(headings, [f"{d}. Spieltag" for d in range(1, 6)])


    def test_a_club_and_a_ground_date_by_date(self):
        plan = self.club_plan()
        document = self.parse(self.publish("html", "--club", CLUB, plan=plan))
        self.assertEqual("".join(document.find(".//h1").itertext()), CLUB)
        headings = ["".join(h.itertext()) for h in document.iter("h2")]
        self.assertEqual(headings[0], "Sa., 21.08.2027")
        self.assertIn("So., 22.08.2027", headings)
        cells = ["".join(td.itertext()) for td in document.iter("td")]
        for league in ("Kreisliga A", "Kreisklasse B", "A-Junioren"):
            self.assertIn(league, cells)
        self.assertNotIn("spielfrei", cells)

        document = self.parse(self.publish("html", "--ground", GROUND, plan=plan))
        subtitle = "".join(document.find(".//p").itertext())
        self.assertIn(GROUND_ADDRESS, subtitle)
        self.assertIn("höchstens 2 Heimspiele je Termin", subtitle)
        for table in document.iter("table"):
            times = ["".join(td.itertext()) for td in table.iter("td")
                     if td.get("class") == "zeit"]
            self.assertEqual(times, sorted(times))


class ICalendar(PublishedFiles):
    def calendar(self, *extra, plan=None):
        data = self.publish("ics", *extra, plan=plan)
        return data, icalendar.Calendar.from_ical(data)

    def test_lines_are_crlf_folded_at_75_octets_and_whole_characters(self):
        data, _ = self.calendar()
        self.assertTrue(data.endswith(b"\r\n"))
        lines = data.split(b"\r\n")[:-1]
        self.assertNotIn(b"\n", b"".join(lines))
        folded = 0
        for line in lines:
            self.assertLessEqual(len(line), 75, line)
            line.decode("utf-8")  # no character split between two lines
            folded += line.startswith(b" ")
        self.assertGreater(folded, 0, "the example has lines that need folding")

    def test_one_event_per_game_with_names_times_and_places(self):
        _, calendar = self.calendar()
        events = calendar.walk("VEVENT")
        league_a, league_b = self.plan["leagues"]
        self.assertEqual(len(events), 14 * 4 + 5 * 2)
        self.assertEqual(len({str(e["UID"]) for e in events}), len(events))
        berlin = [e for e in events if "Kreisliga A" in str(e["DESCRIPTION"])]
        for event in events:
            self.assertIn("DTSTAMP", event)
            home, away = str(event["SUMMARY"]).split(" – ")
            self.assertNotIn("spielfrei", (home, away))
        for event in berlin:
            start = event["DTSTART"].dt
            self.assertIsInstance(start, datetime.datetime)
            self.assertEqual(str(event["DTSTART"].params["TZID"]), "Europe/Berlin")
            home = str(event["SUMMARY"]).split(" – ")[0]
            self.assertEqual(start.strftime("%H:%M"), "13:15" if home == "SV Süd 1919" else "15:00")
            self.assertIn(start.date().isoformat(), league_a["dates"])
        nord = [e for e in berlin if str(e["SUMMARY"]).startswith("FC Nord –")]
        self.assertEqual({str(e["LOCATION"]) for e in nord}, {"Sportplatz Nord, Am Wäldchen 3"})
        for event in events:
            if "Kreisklasse B" in str(event["DESCRIPTION"]):
                start, end = event["DTSTART"].dt, event["DTEND"].dt
                self.assertIsInstance(start, datetime.date)
                self.assertNotIsInstance(start, datetime.datetime)
                self.assertEqual(end - start, datetime.timedelta(days=1))
                self.assertIn(start.isoformat(), league_b["dates"])
        summaries = {str(e["SUMMARY"]) for e in events}
        self.assertTrue(any(LONG_NAME in s for s in summaries))
        self.assertTrue(any(ODD_NAME in s for s in summaries))

    def test_summer_time_is_known_to_the_calendar(self):
        _, calendar = self.calendar("--league", "Kreisliga A")
        # 26.03.2028 is the day the clocks go forward: kick-off 15:00 is 13:00 UTC.
        starts = [e["DTSTART"].dt for e in calendar.walk("VEVENT")
                  if e["DTSTART"].dt.date() == datetime.date(2028, 3, 26)]
        self.assertTrue(starts)
        for start in starts:
            self.assertIn(start.utcoffset(), (datetime.timedelta(hours=2),))
        self.assertEqual(len(calendar.walk("VTIMEZONE")), 1)

    def test_a_game_lasts_two_real_hours_also_in_the_night_the_clocks_change(self):
        def at_night(plan):
            plan["leagues"][0]["time"] = "01:30"
        _, calendar = self.calendar("--league", "Kreisliga A", plan=self.changed_plan(at_night))
        events = calendar.walk("VEVENT")
        # 26.03.2028: 01:30 is winter time, two hours later the clocks show 04:30.
        self.assertTrue([e for e in events if e["DTSTART"].dt.date() == datetime.date(2028, 3, 26)
                         and e["DTSTART"].dt.strftime("%H:%M") == "01:30"])
        utc = datetime.timezone.utc
        for event in events:
            start, end = event["DTSTART"].dt, event["DTEND"].dt
            self.assertEqual(end.astimezone(utc) - start.astimezone(utc),
                             datetime.timedelta(hours=2), str(event["SUMMARY"]))

    def test_uids_stay_when_exported_again_or_kick_off_and_dates_change(self):
        def uids(cal):
            return {str(e["SUMMARY"]): str(e["UID"]) for e in cal.walk("VEVENT")}
        _, first = self.calendar()
        _, again = self.calendar()
        self.assertEqual(uids(first), uids(again))

        def reschedule(plan):
            plan["leagues"][0]["time"] = "17:30"
            plan["leagues"][0]["dates"][0] = "2027-08-21"
        _, moved = self.calendar(plan=self.changed_plan(reschedule))
        self.assertEqual(uids(first), uids(moved))
        _, team = self.calendar("--team", LONG_NAME)
        for summary, uid in uids(team).items():
            self.assertEqual(uids(first)[summary], uid)

        _, other_season = self.calendar(
            plan=self.changed_plan(lambda p: p.__setitem__("name", "Kreis Nord 2028/29")))
        self.assertFalse(set(uids(first).values()) & set(uids(other_season).values()))


    def test_a_clubs_calendar_agrees_with_its_teams_calendars(self):
        plan = self.club_plan()
        _, club = self.calendar("--club", CLUB, plan=plan)
        events = {str(e["UID"]): e for e in club.walk("VEVENT")}
        self.assertEqual(len(events), 14 + 14 + 4)
        for team in ("FC Nord", "FC Nord II", "FC Nord A-Jgd."):
            _, own = self.calendar("--team", team, plan=plan)
            for event in own.walk("VEVENT"):
                self.assertEqual(str(events[str(event["UID"])]["SUMMARY"]), str(event["SUMMARY"]))
        for event in events.values():
            if self.club_team(str(event["SUMMARY"]).split(" – ")[0]):
                self.assertEqual(str(event["LOCATION"]), GROUND + ", " + GROUND_ADDRESS)
        _, ground = self.calendar("--ground", GROUND, plan=plan)
        self.assertLess(set(str(e["UID"]) for e in ground.walk("VEVENT")), set(events))


class Pdf(PublishedFiles):
    def tool(self, *args):
        return subprocess.run(args, capture_output=True, check=True).stdout.decode("utf-8")

    def write(self, *extra):
        path = os.path.join(self.folder.name, "plan.pdf")
        with open(path, "wb") as f:
            f.write(self.publish("pdf", *extra))
        return path

    def pages(self, path):
        return int(re.search(r"^Pages:\s+(\d+)", self.tool("pdfinfo", path), re.M).group(1))

    def test_pages_text_and_fonts(self):
        path = self.write()
        info = self.tool("pdfinfo", path)
        self.assertRegex(info, r"Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\)")
        count = self.pages(path)
        self.assertEqual(count, 4)
        text = self.tool("pdftotext", "-raw", path, "-")
        for page, content in enumerate(text.split("\f")[:count], start=1):
            self.assertIn(f"Seite {page} von {count}", content)
            self.assertIn("Kreis Nord 2027/28", content)
        flat = re.sub(r"\s+", "", text)
        for league in self.plan["leagues"]:
            for name in team_names(league):
                self.assertIn(re.sub(r"\s+", "", name), flat)
        for words in ("So., 22.08.2027", "Sa., 18.09.2027", "RÜCKRUNDE", "spielfrei",
                      "Kunstrasenplatz Ringheim, Großostheimer Straße 112"):
            self.assertIn(re.sub(r"\s+", "", words), flat)
        fonts = self.tool("pdffonts", path).splitlines()[2:]
        self.assertTrue(fonts)
        for line in fonts:
            self.assertIn("LiberationSans", line)
            self.assertRegex(line, r"\byes\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$")

    def test_no_word_leaves_the_printable_area(self):
        path = self.write()
        bbox = self.tool("pdftotext", "-bbox", path, "-")
        words = re.findall(r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"', bbox)
        self.assertTrue(words)
        # A4 is 595 points wide; the margins are 18 mm (51 points) on either side.
        for x_min, x_max in words:
            self.assertGreaterEqual(float(x_min), 50.0)
            self.assertLessEqual(float(x_max), 595.3 - 50.0)

    def test_a_team_page(self):
        path = self.write("--team", LONG_NAME)
        self.assertEqual(self.pages(path), 1)
        flat = re.sub(r"\s+", "", self.tool("pdftotext", "-raw", path, "-"))
        for words in (LONG_NAME, "Kreisliga A", "Seite 1 von 1", "Heim", "Auswärts", "Gegner",
                      "HINRUNDE", "RÜCKRUNDE", "So., 16.04.2028"):
            self.assertIn(re.sub(r"\s+", "", words), flat)

    def test_a_club_and_a_ground(self):
        plan = self.club_plan()
        path = os.path.join(self.folder.name, "club.pdf")
        for option, name, words in (
                ("--club", CLUB, ("Spiele des Vereins", "Sa., 21.08.2027", "A-Junioren",
                                  "Kreisklasse B", "FC Nord A-Jgd.", GROUND)),
                ("--ground", GROUND, ("Belegung des Platzes", GROUND_ADDRESS,
                                      "höchstens 2 Heimspiele je Termin", "11:00", "15:00"))):
            with open(path, "wb") as f:
                f.write(self.publish("pdf", option, name, plan=plan))
            text = self.tool("pdftotext", "-raw", path, "-")
            flat = re.sub(r"\s+", "", text)
            for word in (name, *words):
                self.assertIn(re.sub(r"\s+", "", word), flat)
            self.assertNotIn("spielfrei", flat)
            count = self.pages(path)
            self.assertIn(f"Seite {count} von {count}", text)

    def test_renders_to_pictures(self):
        path = self.write()
        prefix = os.path.join(self.folder.name, "page")
        subprocess.run(["pdftoppm", "-r", "30", "-png", path, prefix], check=True)
        pictures = [f for f in os.listdir(self.folder.name) if f.startswith("page")]
        self.assertEqual(len(pictures), self.pages(path))


class Changes(PublishedFiles):
    """Kreisliga A's first game of 05.09.2027 (summer time) moved to Wednesday 10.11.2027
    19:30 (winter time), its second game of that day called off."""

    MOVED_TO = "2027-11-10"

    def fixtures(self):
        rows = list(csv.reader(io.StringIO(self.publish("csv", "--league", "Kreisliga A")
                                           .decode("utf-8"), newline="")))[1:]
        return [r for r in rows if r[2] == "2027-09-05" and r[4] != "spielfrei"][:2]

    def changes_plan(self):
        (_, _, _, home, away, *_), (_, _, _, off_home, off_away, off_kick_off, *_) = \
            self.fixtures()
        self.moved, self.off = (home, away), (off_home, off_away)
        self.off_kick_off = datetime.datetime.strptime(off_kick_off, "%H:%M")

        def change(plan):
            plan["changes"] = [
                {"league": "Kreisliga A", "home": home, "away": away, "date": self.MOVED_TO,
                 "time": "19:30", "note": "Platz gesperrt", "made": "2027-09-01T18:00:00+02:00"},
                {"league": "Kreisliga A", "home": off_home, "away": off_away, "cancelled": True,
                 "made": "2027-10-02T09:30:00+02:00"}]
        return self.changed_plan(change)

    def test_csv_has_the_new_date_and_the_hinweis(self):
        rows = self.rows_of(self.publish("csv", plan=self.changes_plan()))
        by_game = {(r[0], r[3], r[4]): r for r in rows[1:]}
        moved = by_game[("Kreisliga A", *self.moved)]
        self.assertEqual(moved[2], self.MOVED_TO)
        self.assertEqual(moved[5], "19:30")
        self.assertEqual(moved[7], "verlegt, ursprünglich So., 05.09.2027 (Platz gesperrt)")
        off = by_game[("Kreisliga A", *self.off)]
        self.assertEqual((off[2], off[7]), ("2027-09-05", "abgesetzt"))
        self.assertEqual(sum(1 for r in rows[1:] if r[7]), 2)

    def rows_of(self, data):
        return list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))

    def test_calendar_keeps_uids_counts_changes_and_cancels(self):
        before = icalendar.Calendar.from_ical(self.publish("ics"))
        after = icalendar.Calendar.from_ical(self.publish("ics", plan=self.changes_plan()))
        events = {str(e["SUMMARY"]): e for e in after.walk("VEVENT")}
        self.assertEqual({str(e["SUMMARY"]): str(e["UID"]) for e in before.walk("VEVENT")},
                         {s: str(e["UID"]) for s, e in events.items()})
        moved = events[" – ".join(self.moved)]
        self.assertEqual(int(moved["SEQUENCE"]), 1)
        self.assertNotIn("STATUS", moved)
        utc = datetime.timezone.utc
        # 19:30 in November is CET: 18:30 UTC (in September it would have been 17:30).
        self.assertEqual(moved["DTSTART"].dt.astimezone(utc),
                         datetime.datetime(2027, 11, 10, 18, 30, tzinfo=utc))
        self.assertEqual(moved["DTEND"].dt.astimezone(utc),
                         datetime.datetime(2027, 11, 10, 20, 30, tzinfo=utc))
        self.assertIn("verlegt, ursprünglich So., 05.09.2027", str(moved["DESCRIPTION"]))
        off = events[" – ".join(self.off)]
        self.assertEqual(str(off["STATUS"]), "CANCELLED")
        self.assertEqual(int(off["SEQUENCE"]), 1)
        # At its old date in summer time: two hours ahead of UTC.
        self.assertEqual(off["DTSTART"].dt.astimezone(utc),
                         datetime.datetime(2027, 9, 5, self.off_kick_off.hour - 2,
                                           self.off_kick_off.minute, tzinfo=utc))
        unchanged = [e for s, e in events.items() if s not in (" – ".join(self.moved),
                                                               " – ".join(self.off))]
        self.assertTrue(all(int(e.get("SEQUENCE", 0)) == 0 and "STATUS" not in e
                            for e in unchanged))

    def test_html_and_pdf_show_the_changes(self):
        plan = self.changes_plan()
        parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
        document = parser.parse(self.publish("html", "--league", "Kreisliga A", plan=plan))
        cells = ["".join(td.itertext()) for td in document.iter("td")]
        self.assertIn("Mi., 10.11.2027 · verlegt, ursprünglich So., 05.09.2027 (Platz gesperrt)",
                      cells)
        self.assertIn("abgesetzt", cells)
        path = os.path.join(self.folder.name, "changed.pdf")
        with open(path, "wb") as f:
            f.write(self.publish("pdf", "--team", self.moved[0], plan=plan))
        text = subprocess.run(["pdftotext", "-raw", path, "-"], capture_output=True,
                              check=True).stdout.decode("utf-8")
        flat = re.sub(r"\s+", "", text)
        for words in ("Mi., 10.11.2027", "verlegt, ursprünglich So., 05.09.2027"):
            self.assertIn(re.sub(r"\s+", "", words), flat)

    def test_the_change_notice_since_a_date(self):
        plan = self.changes_plan()
        rows = self.rows_of(self.publish("csv", "--changed-since", "2027-10-01", plan=plan))
        self.assertEqual(len(rows), 2)  # the cancellation of 02.10. alone
        self.assertEqual(rows[1][4:6], ["abgesetzt", "2027-09-05"])
        notice = icalendar.Calendar.from_ical(
            self.publish("ics", "--changed-since", "2027-09-01", plan=plan))
        self.assertEqual(sorted(str(e["SUMMARY"]) for e in notice.walk("VEVENT")),
                         sorted([" – ".join(self.moved), " – ".join(self.off)]))


if __name__ == "__main__":
    PAARUNG, PLAN = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]])
