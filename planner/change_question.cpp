/*
 * Builds a confirmation text from a question and its further changes, one dashed line for each in
 * the given order.
 */
#include "planner/change_question.h"

#include "planner/display_texts.h"

QString changeQuestion(const QString& question, const std::vector<std::string>& consequences) {
    // Without this case the heading below would introduce nothing.
    if (consequences.empty())
        return question + QStringLiteral("\n\nSonst ändert sich nichts; Strg+Z nimmt es zurück.");
    QString text = question + QStringLiteral("\n\nDamit ändert sich auch:");
    for (const std::string& consequence : consequences)
        text += QStringLiteral("\n– ") + qtText(consequence);
    return text + QStringLiteral("\n\nStrg+Z nimmt alles zusammen zurück.");
}
