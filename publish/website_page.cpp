/*
 * Wraps a finished main part in the common HTML page and supplies the style sheet. WebsitePage
 * joins head, header, main and footer in document order and inserts main as it is, while the
 * frame's texts pass through HtmlEscaped. The style sheet works by class names that the main parts
 * carry, so a class renamed on one side loses its layout. The functions keep no state and need no
 * order of calls.
 */
#include "publish/website_page.h"

namespace paarung {
namespace {

// Tables of games (class "spiele") keep their columns on a wide screen; below 40rem every
// row becomes a small block: kick-off beside the two teams, the rest below them.
constexpr std::string_view kStyle =
    R"(:root { color-scheme: light; --accent: #1f4e79; --line: #d5dbe3; --muted: #5b6470; }
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body { margin: 0 auto; max-width: 60rem; padding: 1rem; color: #1a1a1a; background: #fff;
  font: 1rem/1.45 "Liberation Sans", Arial, Helvetica, sans-serif; overflow-wrap: anywhere; }
a { color: var(--accent); }
header { border-bottom: 3px solid var(--accent); margin-bottom: 1rem; padding-bottom: .4rem; }
nav { font-size: .9rem; margin-bottom: .3rem; }
h1 { font-size: 1.6rem; margin: 0; }
h2 { font-size: 1.25rem; margin: 1.6rem 0 .6rem; color: var(--accent); }
.unterzeile { color: var(--muted); margin: .2rem 0 0; }
.hinweis { background: #fff4d6; border-left: 4px solid #c98a00; padding: .4rem .6rem; }
.aenderung { color: #9c2b00; font-size: .9rem; }
.abgesetzt .heim, .abgesetzt .gast, .abgesetzt .gegner { text-decoration: line-through; }
.kalender { margin: .6rem 0; }
ul.liste { padding-left: 1.2rem; margin: .4rem 0; }
ul.liste li { margin: .2rem 0; }
.nebenbei { color: var(--muted); font-size: .9rem; }
.runde { font-size: 1.05rem; text-transform: uppercase; letter-spacing: .06em;
  color: var(--accent); border-bottom: 1px solid var(--accent); margin: 1.4rem 0 .6rem; }
.spieltag { margin: 0 0 1rem; break-inside: avoid; }
.kopf { display: flex; flex-wrap: wrap; justify-content: space-between; gap: 0 1rem;
  font-size: 1rem; margin: 0; padding: .3rem .5rem; color: inherit; background: #e9eff6;
  border-left: 4px solid var(--accent); }
.datum { font-weight: normal; }
table { width: 100%; border-collapse: collapse; table-layout: fixed; }
th, td { padding: .3rem .5rem; text-align: left; vertical-align: top;
  border-bottom: 1px solid var(--line); overflow-wrap: anywhere; }
th { font-size: .85rem; color: var(--muted); font-weight: normal; overflow-wrap: normal; }
.zeit { width: 3.8rem; white-space: nowrap; }
.gegen { width: 1.4rem; text-align: center; padding-left: 0; padding-right: 0; }
.ort { width: 26%; color: var(--muted); font-size: .9rem; }
.liga { width: 18%; color: var(--muted); font-size: .9rem; }
.tag { width: 2.8rem; text-align: right; }
.termin { width: 7.8rem; white-space: nowrap; }
.seite { width: 6.6rem; }
.frei td { color: var(--muted); font-style: italic; }
footer { margin-top: 2rem; color: var(--muted); font-size: .85rem; }
@media (max-width: 40rem) {
  body { padding: .6rem; }
  table.spiele, .spiele tbody, .spiele tr, .spiele td { display: block; }
  .spiele tr { padding: .35rem .5rem; border-bottom: 1px solid var(--line); }
  .spiele td { border: 0; padding: 0; width: auto; }
  .spiele.mit-zeit tr { display: grid; grid-template-columns: 3.2rem minmax(0, 1fr);
    column-gap: .6rem; }
  .spiele.mit-zeit .zeit { grid-row: span 6; }
  .spiele.mit-zeit td + td { grid-column: 2; }
  .spiele .gegen { display: none; }
  .spiele .gast::before { content: "– "; }
  .spiele .frei .gast::before { content: ""; }
  .spiele td:empty { display: none; }
  table.termine, .termine tbody { display: block; }
  .termine thead { display: none; }
  .termine tr { display: flex; flex-wrap: wrap; gap: 0 .5rem; padding: .35rem .5rem;
    border-bottom: 1px solid var(--line); }
  .termine td, .termine th { display: block; border: 0; padding: 0; width: auto; }
  .termine tr.runde th { flex-basis: 100%; }
  .termine .gegner { flex-basis: 100%; font-weight: bold; }
  .termine .ort, .termine .aenderung { flex-basis: 100%; }
  .termine td:empty { display: none; }
}
@media print {
  @page { size: A4; margin: 15mm 15mm 18mm; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  nav, .kalender { display: none; }
  a { color: inherit; text-decoration: none; }
  .kopf { background: none; border-bottom: 1.5pt solid #000; }
  h2, .runde, .kopf { break-after: avoid; }
  tr { break-inside: avoid; }
}
)";

} // namespace

// Escapes both arguments itself, so callers pass plain text; HTML passed as text would be escaped
// again. Targets made from WebsiteNames stems hold lower-case ASCII letters, digits and hyphens
// before the extension, so they need no percent-encoding.
std::string HtmlLink(const std::string& target, const std::string& text) {
    return "<a href=\"" + HtmlEscaped(target) + "\">" + HtmlEscaped(text) + "</a>";
}

// Plain text inside main must be escaped by whoever builds it, because escaping here would turn
// its tags into visible text. The page declares UTF-8, so the strings handed in, umlauts included,
// have to be UTF-8 as well.
std::string WebsitePage(const PageFrame& frame, const std::string& main) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<meta name=\"generator\" content=\"Paarungseditor\">\n<title>" +
                       HtmlEscaped(frame.title) + "</title>\n<link rel=\"stylesheet\" href=\"" +
                       kWebsiteStyleName + "\">\n</head>\n<body>\n<header>\n";
    // The link has a relative target, so it works wherever the folder is placed as long as the
    // files stay together. The print style hides it.
    if (!frame.isIndex)
        html += "<nav>" + HtmlLink(kWebsiteIndexName, frame.season) + "</nav>\n";
    html += "<h1>" + HtmlEscaped(frame.title) + "</h1>\n";
    if (!frame.subtitle.empty())
        html += "<p class=\"unterzeile\">" + HtmlEscaped(frame.subtitle) + "</p>\n";
    // Season and stand are joined first and escaped together, before the tags are put around them.
    return html + "</header>\n<main>\n" + main + "</main>\n<footer>" +
           HtmlEscaped(frame.season + " · " + frame.stand) + "</footer>\n</body>\n</html>\n";
}

// The view points to a string literal and stays valid for the whole run. On screens up to 40rem
// wide, the rows of a spiele table become blocks, or a two-column grid if the table also has the
// class mit-zeit. The gegen cell is hidden there and a dash is set before the guest instead,
// except in rows of class frei. Empty cells vanish through td:empty, which a cell holding any text
// does not match.
std::string_view WebsiteStyle() {
    return kStyle;
}

} // namespace paarung
