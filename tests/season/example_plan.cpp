/*
 * Builds a small two-league season as an editable JSON tree and writes such a tree to disk as a
 * real plan file. A test takes the tree, alters single fields and passes it on. The literal is
 * parsed anew at each call, so one test's changes do not reach another. The ordered JSON type
 * keeps keys in insertion order, so a written plan follows the order of the literal.
 */
#include "season/example_plan.h"

namespace testsupport {

nlohmann::ordered_json examplePlanJson() {
    return nlohmann::ordered_json::parse(R"({
  "format": 1,
  "name": "Kreis Nord 2027/28",
  "leagues": [
    {
      "name": "Kreisliga A",
      "table": "original",
      "teams": ["FC Nord", "SV Süd", "TuS West", "SC Ost"],
      "scheme": "einfach",
      "dates": ["2027-08-22", "2027-08-29", "2027-09-05"],
      "numbers": {"FC Nord": 1, "SV Süd": 3, "TuS West": 2, "SC Ost": 4}
    },
    {
      "name": "Kreisliga B",
      "table": "original",
      "teams": ["FC Nord II", "SV Süd II", "Eintracht"],
      "bye": 4,
      "scheme": "gespiegelt",
      "dates": ["2027-08-21", "2027-08-28", "2027-09-04", "2027-09-11", "2027-09-18", "2027-09-25"]
    }
  ],
  "wishes": [
    {"id": "Platz Nord", "kind": "venue", "teams": ["FC Nord", "FC Nord II"]},
    {"kind": "home", "team": "SV Süd", "dates": ["2027-09-05"], "home": false, "weight": 5},
    {"kind": "match", "teams": ["FC Nord", "SV Süd"], "day": 1, "home": "FC Nord"},
    {"kind": "number", "team": "TuS West", "numbers": [1, 2]},
    {"kind": "same-number", "teams": ["SV Süd", "SV Süd II"]},
    {"kind": "fixed", "team": "Eintracht", "number": 2}
  ]
})");
}

std::string writePlanFile(const TempFolder& folder, const nlohmann::ordered_json& document,
                          const std::string& name) {
    const std::string path = folder.file(name);
    const std::string text = document.dump(2);
    // Both iterators have to belong to one string, hence the named text instead of two calls of
    // dump().
    writeBytes(path, {text.begin(), text.end()});
    return path;
}

} // namespace testsupport
