#pragma once

// How `paarung` splits the arguments after a command's name (for ParseCommandLine): words
// (files, and the operations of transform), "-h"/"--help", and options written
// "--name value" or "--name=value". After "--" everything is a word, and so is "-"
// (kStandardOutputName) and, where the reader says so, a text such as "-1".

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace paarung {

struct Argument {
    enum class Kind { Word, Help, Option };
    Kind kind;
    // The word, or the option's name without its "=value".
    std::string text;
    // "--teams=8" carries "8"; "--teams 8" carries nothing (see ArgumentWalk::value).
    std::optional<std::string> attachedValue;
    // The argument as it was given, for messages.
    std::string given;
};

class ArgumentWalk {
public:
    // `args[0]` is the command's name. `isWord` may declare more texts that begin with "-"
    // to be words.
    explicit ArgumentWalk(const std::vector<std::string>& args,
                          std::function<bool(const std::string&)> isWord = {});

    // The next argument, or nothing at the end.
    std::optional<Argument> next();

    // The value of `option`, just returned by next(): its attached value, else the following
    // argument, which is then used up; nothing when the arguments end.
    std::optional<std::string> value(const Argument& option);

private:
    const std::vector<std::string>& m_args;
    std::function<bool(const std::string&)> m_isWord;
    std::size_t m_next = 1;
    bool m_onlyWords = false;
};

} // namespace paarung
