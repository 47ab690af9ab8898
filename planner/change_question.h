#pragma once

// The one question before a change that takes more with it than what it names: the change,
// then everything else that changes, so that nothing goes unannounced.

#include <QString>

#include <string>
#include <vector>

QString changeQuestion(const QString& question, const std::vector<std::string>& consequences);
