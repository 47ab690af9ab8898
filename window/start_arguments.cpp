/*
 * Walks the arguments once, left to right, collecting page, file and problem without stopping at
 * an error.
 */
#include "window/start_arguments.h"

#include "pairing/team_classes.h"

EditorStart EditorStartFrom(const QStringList& arguments) {
    EditorStart start;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QStringLiteral("--seite")) {
            bool number = false;
            // Consumes the following argument even when it is no number: `--seite x liga.par` sets
            // the problem, leaves page 0 and still opens liga.par.
            const int page = i + 1 < arguments.size() ? arguments.at(++i).toInt(&number) : 0;
            if (number && page >= 1 && page <= paarung::kClassCount)
                start.page = page;
            else
                start.problem = QStringLiteral("--seite braucht eine Seite von 1 bis %1.")
                                    .arg(paarung::kClassCount);
        } else if (start.file.isEmpty()) {
            start.file = argument;
        }
    }
    return start;
}
