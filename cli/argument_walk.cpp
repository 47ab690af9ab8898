/*
 * Hands out a command's arguments one at a time through a single cursor that next() and value()
 * both advance. An option's value must therefore be taken before the following next(), which would
 * otherwise return it as an argument of its own.
 */
#include "cli/argument_walk.h"

#include "cli/output_rules.h"

namespace paarung {

ArgumentWalk::ArgumentWalk(const std::vector<std::string>& args,
                           std::function<bool(const std::string&)> isWord)
    : m_args(args), m_isWord(std::move(isWord)) {}

std::optional<Argument> ArgumentWalk::next() {
    while (m_next < m_args.size()) {
        const std::string& arg = m_args[m_next++];
        // The word test comes first, so after "--" a second "--" or a "--help" is a plain word
        // too.
        if (m_onlyWords || arg == kStandardOutputName || !arg.starts_with("-") ||
            (m_isWord && m_isWord(arg)))
            return Argument{Argument::Kind::Word, arg, std::nullopt, arg};
        if (arg == "--") {
            m_onlyWords = true;
            continue;
        }
        if (arg == "-h" || arg == "--help")
            return Argument{Argument::Kind::Help, arg, std::nullopt, arg};
        // Only the first "=" splits: "--note=a=b" carries "a=b".
        const std::size_t equals = arg.find('=');
        if (equals == std::string::npos)
            return Argument{Argument::Kind::Option, arg, std::nullopt, arg};
        return Argument{Argument::Kind::Option, arg.substr(0, equals), arg.substr(equals + 1), arg};
    }
    return std::nullopt;
}

std::optional<std::string> ArgumentWalk::value(const Argument& option) {
    if (option.attachedValue)
        return option.attachedValue;
    if (m_next < m_args.size())
        return m_args[m_next++];
    return std::nullopt;
}

} // namespace paarung
