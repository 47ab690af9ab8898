/*
 * Holds the complete German help of the command-line tool as one constant and hands it out as a
 * view, without copying or formatting anything at run time. Because nothing is filled in, each
 * option name, default, range and exit code in the text is a second copy of what the commands
 * implement. Whoever changes a command, an option or a limit has to change the text by hand as
 * well; the compiler notices no difference.
 */
#include "cli/help_text.h"

namespace paarung {
namespace {

// A raw string literal: line breaks, indentation, quotes and backslashes are printed as they
// stand, and a comment placed inside would be printed too. The text ends at the first closing
// parenthesis directly followed by a double quote, so this pair must not occur in it. It begins
// right after the opening parenthesis, hence without an empty first line, and ends with a line
// break. Some figures mirror the code: return values 0, 1 and 2 are kExitOk, kExitFindings and
// kExitUsage, and the upper limit of STARTWERT, 18446744073709551615, is 2^64 - 1, the largest
// value of the 64-bit seed.
constexpr const char* kHelp = R"(paarung – Befehlszeilenwerkzeug zum Paarungseditor

Eine Paarungsdatei (.Par, 742 Bytes) enthält die sieben Paarungstabellen für
4, 6, 8, 10, 12, 14 und 16 Teams. paarung prüft, zeigt und wandelt sie um.

Aufruf:
  paarung BEFEHL [ARGUMENTE]
  paarung --help | --version

Befehle:
  check DATEI...
      Prüft wie „Check“ im Editor: jedes Feld eine Zahl von 1 bis N, jedes
      Team genau N-1 Spiele. Gibt genau die Meldung des Editors aus. Bei
      mehreren Dateien steht vor jeder Meldung eine Zeile „DATEI:“; kann eine
      Datei nicht geladen werden, steht nur ihre Meldung auf der Fehlerausgabe.
      Beispiel: paarung check liga.par Files/Original.Par

  analyse DATEI [--teams N [--bye K]]          (auch: analyze)
      Prüft jede Tabelle als vollständiges Rundenturnier: alle Werte von 1
      bis N, kein Team gegen sich selbst, an jedem Tag jedes Team genau
      einmal, je zwei Teams treffen genau einmal aufeinander. Zu einer
      gültigen Tabelle zeigt es je Team die Heimspiele (erstes Team einer
      Paarung), die Breaks (an zwei aufeinanderfolgenden Tagen derselbe
      Platz; „Break an Tag 4“: Tag 3 und 4), die längste Serie auf demselben
      Platz und die Summe der Breaks neben dem Minimum N-2. Bei einer
      ungeraden Teamzahl ist eine Nummer spielfrei (siehe Begriffe): sie
      steht nicht in der Liste, ihr Gegner des Tages hat spielfrei (Spalte
      „spielfrei“), und das Minimum ist 0.
      Beispiel: paarung analyse liga.par --teams 8
                paarung analyse liga.par --teams 7 --bye 2

  show DATEI [--teams N]
      Zeigt die Tabellen als Text, eine Zeile je Tag, jede Paarung als
      erstes Team, Bindestrich, zweites Team.
      Beispiel: paarung show liga.par --teams 4
          3-4 Teams
          Tag 1: 1-3 4-2
          ...

  export DATEI [-o AUSGABE.csv]
      Schreibt die Tabellen als CSV nach RFC 4180 (UTF-8, Komma, Zeilenende
      CR LF) mit der Kopfzeile Teams,Tag,Paarung,Team1,Team2 und einer Zeile
      je Paarung, alle sieben Tabellen in der Reihenfolge der Datei. Ohne -o
      auf die Standardausgabe. Eine Ausgabe auf .par wird nur mit --force
      geschrieben.
      Beispiel: paarung export liga.par -o liga.csv

  import EINGABE.csv -o AUSGABE.par
      Der umgekehrte Weg. Trennzeichen Komma oder Semikolon, Zellen auch in
      Anführungszeichen; Zellen werden nicht gekürzt. Zeilenenden CR LF, LF
      oder CR allein. Die Teamzellen werden wie Eingaben im Editor gelesen
      und müssen von 0 bis 255 reichen. Jede Paarung muss genau einmal
      vorkommen. Beim ersten Fehler wird nichts geschrieben. Der Name
      AUSGABE.par wird genau so verwendet; eine Ausgabe auf .csv wird nur mit
      --force geschrieben.
      Beispiel: paarung import liga.csv -o liga.par

  originals -o AUSGABE.par
      Schreibt die eingebauten Originalwerte.
      Beispiel: paarung originals -o Files/Original.Par

  patterns DATEI --teams N [--bye K] [--double FOLGE] [--json]
      Heim- und Auswärtsmuster der Tabelle, die eine Staffel von N Teams
      spielt: je Nummer das Muster, die Heimspiele, die Breaks, die längste
      Heim- und Auswärtsserie, die komplementäre Nummer und die Nummern, mit
      denen sie nie zugleich daheim spielt; dann die komplementären Paare,
      die Paare, die nie zugleich daheim spielen, und die Breaks gesamt neben
      dem Minimum. Mit --double gespiegelt, umgekehrt oder englisch gilt das
      für die ganze Saison mit Rückrunde, dazu der kleinste Abstand zwischen
      Hin- und Rückspiel. Mit --json dasselbe als ein JSON-Objekt: numbers
      (je number, pattern aus H, A und -, home, breaks, longest_home_run,
      longest_away_run), complementary und never_home_together (Paare,
      kleinere Nummer zuerst), breaks, minimum_breaks, mit --double auch
      separation. Ist die Tabelle kein gültiges Rundenturnier, zeigt es wie
      analyse, warum (mit --json auf der Fehlerausgabe).
      Beispiel: paarung patterns liga.par --teams 16
                paarung patterns liga.par --teams 7 --double umgekehrt --json

  transform DATEI --teams N OPERATION... -o AUSGABE.par
      Wendet die Operationen der Reihe nach auf die Tabelle für N Teams an
      und schreibt alle sieben Tabellen sicher nach AUSGABE.par (der Name
      wird genau so verwendet); nur die Bytes dieser Tabelle ändern sich.
      Bei -o - stehen die Tabellen auf der Standardausgabe und der Bericht
      auf der Fehlerausgabe.
      Jede Operation erhält ein gültiges Rundenturnier und meldet die Breaks
      gesamt vorher und nachher. Die Paarungen eines Tages behalten ihre
      Plätze, es wird nicht neu sortiert: so macht jede Operation, gefolgt
      von ihrer Umkehrung, die Tabelle Byte für Byte wieder wie zuvor. Eine
      Tabelle, die kein gültiges Rundenturnier ist, wird trotzdem umgeformt,
      mit einer Warnung. Eine falsche Operation: nichts wird geschrieben.
        swap-numbers A B         Nummern A und B tauschen überall die Plätze
        renumber P1,P2,…,PN      aus Nummer i wird Pi
        swap-days D1 D2          zwei Tage tauschen
        reverse-days             alle Tage in umgekehrter Reihenfolge
        shift-days K             Tag d wird Tag ((d-1+K) mod D)+1, K auch < 0
        reorder-days T1,T2,…,TD  aus Tag d wird Tag Td
        flip-pairing D P         Paarung P an Tag D tauscht Heim und Auswärts
        flip-day D               alle Paarungen an Tag D tauschen
        flip-all                 alle Paarungen tauschen
      Beispiel: paarung transform liga.par --teams 16 flip-all -o neu.par
                paarung transform liga.par --teams 7 swap-days 1 2 -o neu.par

  assign PLAN.saison [--los STARTWERT] [--keep] [--limit SEKUNDEN]
         [-o AUSGABE.saison] [--json]
      Sucht für jede Mannschaft des Saisonplans ihre Schlüsselzahl: alle
      Muss-Wünsche erfüllt, weiche Wünsche (mit "weight") mit dem kleinsten
      Gesamtgewicht verletzt, und beweist, dass es nicht besser geht. Zeigt
      je Staffel Mannschaft, Zahl und Heim/Auswärts-Muster (H, A, - für
      spielfrei), jeden Wunsch erfüllt oder verletzt, die Kosten und wie viele
      optimale Zuordnungen es gibt (genau bis 10000). Widersprechen sich
      Muss-Wünsche, nennt es eine kleinste Auswahl von ihnen, die sich
      widerspricht: ohne einen beliebigen davon ginge der Rest; dazu die
      wenigsten Muss-Wünsche, die weich werden müssen, damit sich alle
      übrigen erfüllen lassen (unter gleich kleinen jeweils die mit den
      vorderen Nummern). Wäre der Beweis, dass es keine kleinere gibt, zu
      aufwendig, sagt es das. Ohne --los
      ist das Ergebnis immer dasselbe; --los lost mit dem Startwert unter den
      optimalen Zuordnungen aus ("Auslosung"). -o schreibt den Plan mit den
      Zahlen ("numbers"), auch in den Plan selbst, nach einer Auslosung mit
      ihrem Startwert ("draw"), der sie wiederholbar macht; bei -o - steht
      der Plan auf der Standardausgabe und der Bericht auf der Fehlerausgabe.
      Änderungen im Lauf der Saison ("changes") an Spielen, die es mit den
      neuen Zahlen nicht mehr gibt (Heim und Gast getauscht), lässt -o weg
      und nennt sie auf der Fehlerausgabe: „Die Änderung des Spiels … entfällt.“
      Die Plätze des Plans ("grounds") zählen wie Wünsche, „Platz NAME“:
      an keinem Termin mehr Heimspiele darauf, als ihre Kapazität erlaubt.
      Die Suche endet nach --limit SEKUNDEN (Vorgabe 10) mit der besten bis
      dahin gefundenen Zuordnung; sie wird wie eine optimale gezeigt und
      geschrieben, „nicht als optimal bewiesen (untere Schranke L)“: keine
      Zuordnung kostet weniger als L. Ihre Anzahl ist dann unbekannt, und
      --los lost nicht. Fand sich in der Zeit keine Zuordnung, die alle
      Muss-Wünsche erfüllt, sagt es das und schreibt nichts.
      --keep: Der Plan hat schon Zahlen (eine Mannschaft zog zurück, ein
      Wunsch kam spät): unter den optimalen Zuordnungen eine, die möglichst
      wenige bisherige Zahlen ändert; nennt die Mannschaften, deren Zahl sich
      ändert (im JSON "changed": Staffel, Mannschaft, from, to); gezählt
      werden die optimalen Zuordnungen, die so wenige Zahlen ändern.
      --json gibt ein JSON-Objekt aus: feasible, cost, proven (als optimal
      bewiesen), lower_bound (untere Schranke, bewiesen: die Kosten),
      timed_out (keine Zuordnung in der Zeit), numbers, violated, conflict,
      count (null, wenn unbekannt), count_is_lower_bound,
      conflict_is_smallest, correction (die Wünsche, die weich werden
      müssten), correction_is_fewest.
      Das Format des Saisonplans steht in season/FORMAT.md.
      Beispiel: paarung assign kreis.saison --los 2027 -o kreis.saison

  verify PLAN.saison
      Prüft die Schlüsselzahlen, die im Plan stehen, gegen jeden Wunsch und
      jeden Platz und zeigt, was verletzt ist (bei einem Platz die Termine
      mit zu vielen Heimspielen), welche Wünsche offen sind und welche
      Mannschaften keine Zahl haben.
      Beispiel: paarung verify kreis.saison

  publish PLAN.saison --format FORMAT [--league NAME] [--team NAME]
          [--club NAME | --ground NAME] [--changed-since JJJJ-MM-TT] -o AUSGABE
      Veröffentlicht den Spielplan eines Saisonplans mit Terminen und Namen:
      je Spieltag Datum („So., 22.08.2027“) und Spiele „Heim – Gast“, wer
      spielfrei hat, bei Hin- und Rückrunde beide Hälften. Formate: pdf (A4 zum
      Drucken), html (eine Seite ohne fremde Dateien, auch fürs Handy), csv
      (Staffel,Spieltag,Datum,Heim,Gast,Anstoß,Platz,Hinweis; Anstoß und
      Platz leer, wo der Plan sie nicht nennt) und ics (Kalender fürs Handy;
      ein erneuter Import aktualisiert die Termine). Ein verlegtes Spiel steht
      mit neuem Datum, Anstoß und Platz und dem Hinweis „verlegt, ursprünglich
      So., 05.09.2027“, ein abgesetztes an seinem Termin mit „abgesetzt“; im
      Kalender behält es seine UID, SEQUENCE zählt die Änderungen, ein
      abgesetztes hat STATUS:CANCELLED. Ohne --league alle Staffeln;
      --team nur die Spiele einer Mannschaft; --club alle Spiele der
      Mannschaften eines Vereins über alle Staffeln, nach Datum und Anstoß;
      --ground je Datum die Heimspiele auf einem Platz, nach Anstoß (zum
      Aushängen). --club und --ground gehen nicht mit --league oder --team.
      --changed-since JJJJ-MM-TT schreibt statt des Spielplans die
      Änderungsmitteilung an die Vereine: nur die Spiele (der gewählten
      Staffel, Mannschaft, des Vereins oder Platzes), deren letzte Änderung an
      oder nach diesem Tag gemacht wurde, alter Termin und Anstoß neben dem
      neuen oder „abgesetzt“ / „Verlegung zurückgenommen“; als ics nur die
      geänderten Termine.
      Jede Mannschaft braucht ihre Schlüsselzahl (paarung assign). -o -
      schreibt auf die Standardausgabe.
      Beispiel: paarung publish kreis.saison --format pdf -o kreis.pdf
      --format website schreibt die ganze Saison als Ordner statischer Seiten
      (-o ORDNER): eine Übersicht index.html mit Staffeln, Vereinen und
      Plätzen, je Staffel, Mannschaft, Verein und Platz eine Seite, je
      Mannschaft und Verein einen Kalender (.ics) zum Abonnieren, den ein
      erneutes Veröffentlichen aktualisiert. Ohne Skripte, fürs Handy und
      zum Drucken. Ein vorhandener Ordner behält seine anderen Dateien; die
      Seiten werden ersetzt. Eine Staffel ohne Schlüsselzahlen fehlt, mit
      einem Hinweis auf der Übersicht.
      Beispiel: paarung publish kreis.saison --format website -o kreis-web

  move PLAN.saison --league NAME --home MANNSCHAFT --away MANNSCHAFT
       (--date JJJJ-MM-TT [--time HH:MM] [--venue TEXT | --ground NAME]
        | --cancel | --undo) [--note TEXT] [-o AUSGABE.saison]
      Trägt eine Änderung im Lauf der Saison in den Plan ein ("changes"):
      das Spiel der Staffel mit HEIM zu Hause gegen GAST (wie im Spielplan)
      wird auf --date verlegt, mit --time und --venue oder --ground dort,
      sonst mit seiner üblichen Anstoßzeit und seinem Spielort; --cancel setzt
      es ab (es wartet auf einen neuen Termin); --undo nimmt die Verlegung
      oder Absetzung zurück, das Spiel gilt wieder wie im Spielplan. --note
      gibt den Grund für die Vereine an („Platz gesperrt“). Abgelehnt wird
      ein Spiel, das es nicht gibt, ein Termin, an dem eine der Mannschaften
      schon spielt, ein Platz über seiner Kapazität (bei einem weichen Platz
      nur eine Warnung) und ein Spiel, das nichts zurückzunehmen hat; der
      Plan bleibt dann, wie er war. Ohne -o wird der Plan selbst geschrieben;
      eine Zeile sagt, was geschah („Verlegt: Kreisliga A: FC Nord – SV Süd
      auf Mi., 13.10.2027 19:30“).
      Beispiel: paarung move kreis.saison --league "Kreisliga A"
                  --home "FC Nord" --away "SV Süd" --date 2027-10-13
                  --time 19:30 --note "Platz gesperrt"

Optionen:
  --teams N       nur die Tabelle für N Teams (3 bis 16; bei ungeradem N die
                  Tabelle für N+1 Teams mit einer spielfreien Nummer)
  --bye K         die spielfreie Nummer bei ungeradem N (Vorgabe N+1)
  --double FOLGE  Hin- und Rückrunde: gespiegelt, umgekehrt oder englisch
  --json          patterns, assign: Ausgabe als JSON-Objekt
  --format FORMAT publish: pdf, html, csv, ics oder website
  --league NAME   publish: nur diese Staffel; move: die Staffel des Spiels
  --team NAME     publish: nur die Spiele dieser Mannschaft
  --club NAME     publish: alle Spiele der Mannschaften dieses Vereins
  --ground NAME   publish: die Heimspiele auf diesem Platz; move: der Platz
                  am neuen Termin (einer der "grounds" des Plans)
  --changed-since JJJJ-MM-TT
                  publish: nur die seit diesem Tag geänderten Spiele
  --home MANNSCHAFT, --away MANNSCHAFT
                  move: die Heim- und die Gastmannschaft des Spiels
  --date JJJJ-MM-TT
                  move: der neue Termin
  --time HH:MM    move: die Anstoßzeit am neuen Termin
  --venue TEXT    move: der Spielort am neuen Termin
  --cancel        move: das Spiel absetzen
  --undo          move: die Verlegung oder Absetzung zurücknehmen
  --note TEXT     move: der Grund für die Vereine
  -o, --output DATEI
                  Ausgabedatei; -o - schreibt auf die Standardausgabe. Sie
                  darf keine der gelesenen Dateien sein (Eingabe, Saisonplan
                  und seine Tabellen), auch nicht unter einem anderen Namen;
                  nur assign und move schreiben den Plan in sich selbst.
  --force         export schreibt auch in eine Datei auf .par, import auch in
                  eine Datei auf .csv
  --los STARTWERT assign: lost unter den optimalen Zuordnungen aus
                  (STARTWERT 0 bis 18446744073709551615, wiederholbar)
  --keep          assign: ändert so wenige bisherige Schlüsselzahlen wie möglich
  --limit SEKUNDEN
                  assign: sucht höchstens so lange, dann gilt die beste
                  gefundene Zuordnung (Vorgabe 10; auch 0,5 oder 0.5)
  -h, --help      diese Hilfe
  -V, --version   Programmversion
  --              alles danach sind Dateinamen; Zahlen wie -1 sind nie
                  Optionen

Rückgabewerte:
  0  in Ordnung: check meldet „Alles okay !“, analyse findet nur gültige
     Rundenturniere, die Ausgabe ist geschrieben
  1  check meldet einen Fehler, analyse oder patterns findet eine ungültige
     Tabelle, import scheitert an der Eingabe, publish fehlen Schlüsselzahlen
     oder Termine, oder eine Ausgabedatei kann nicht geschrieben werden;
     assign: ein weicher Wunsch bleibt verletzt (auch wenn die Zuordnung
     nicht als optimal bewiesen ist; geschrieben ist sie trotzdem),
     Muss-Wünsche widersprechen sich, oder in der Zeit (--limit) fand sich
     keine Zuordnung; verify: ein Wunsch ist verletzt oder offen; move: die
     Änderung ist abgelehnt (der Plan bleibt, wie er war)
  2  falscher Aufruf (auch eine falsche Operation von transform), oder eine
     Paarungsdatei oder ein Saisonplan kann nicht geladen werden

Begriffe:
  Heim und auswärts: das erste Team einer Paarung spielt daheim (H), das
  zweite auswärts (A).
  Ungerade Teamzahl: eine Staffel von n Teams, n ungerade, spielt die
  Tabelle für N = n+1; eine Nummer steht für „spielfrei“ (Vorgabe N, jede
  andere mit --bye). Sie ist kein Team und wird nicht aufgeführt; wer an
  einem Tag auf sie trifft, hat spielfrei (-), weder daheim noch auswärts.
  Muster: die Buchstaben einer Nummer Tag für Tag. Break: zwei gespielte
  Tage hintereinander mit demselben Buchstaben; ein spielfreier Tag wird
  übersprungen, H - H ist also ein Break. Serie: eine längste Folge
  desselben Buchstabens.
  Komplementär: genau entgegengesetzte Muster; an jedem Tag, an dem beide
  spielen, ist die eine Nummer daheim und die andere auswärts. Eine Tabelle
  mit dem Minimum von N-2 Breaks zerfällt in N/2 komplementäre Paare.
  Nie zugleich daheim („Platzpartner“): nie am selben Tag beide daheim; das
  brauchen zwei Teams, die sich einen Platz teilen. Es ist schwächer als
  komplementär: bei einer ungeraden Zahl von Tagen kann es mehr solche
  Paare geben.
  Hin- und Rückrunde: die Rückrunde spielt jede Paarung noch einmal mit
  getauschtem Heimrecht, gespiegelt (Tage 1..D noch einmal), umgekehrt
  (D..1) oder englisch (D, 1, 2, …, D-1). Abstand: die Spieltage zwischen
  Hin- und Rückspiel eines Paares, 0 an aufeinanderfolgenden Spieltagen.
  Minimum der Breaks: so wenige hat mindestens jede Tabelle, und mehr
  braucht keine: einfach N-2, gespiegelt 3N-6, umgekehrt und englisch 2N-4;
  mit spielfreier Nummer einfach und umgekehrt 0, gespiegelt N-1,
  englisch 1.
)";

} // namespace

// The view stays valid for the whole run, because a string literal has static storage; callers may
// keep it and own nothing.
std::string_view HelpText() {
    // The conversion to a view measures the length up to the terminating null character, so a null
    // character within the text would cut the help off there. The length counts bytes, not
    // letters: in UTF-8 an umlaut takes two.
    return kHelp;
}

} // namespace paarung
