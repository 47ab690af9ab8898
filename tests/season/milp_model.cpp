/*
 * Writes the assignment of numbers to teams as the text of a linear program, has the cbc program
 * solve it and turns its report back into numbers per team. Solving first checks that the wishes
 * can be expressed, then writes the model to a temporary folder, runs the child process and reads
 * two files: the captured output for the outcome and the solution file for the variables. The
 * variable names link the two directions, since the names written into the model are parsed again
 * from the solution.
 */
#include "season/milp_model.h"

#include "season/wish_evaluation.h"
#include "season/wish_model.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

extern char** environ;

namespace testsupport {

using namespace paarung;

namespace {

// Lists the members of the bit set in ascending order, starting at 1, so 0 is free to mean that no
// number is set.
std::vector<int> numbersOf(NumberSet set) {
    std::vector<int> numbers;
    for (int n = 1; n <= kMaxTeams; ++n)
        if (set & NumberBit(n))
            numbers.push_back(n);
    return numbers;
}

// Team 3 with number 7 is "x3_7". The scan pattern in solveWithCbc takes this form apart again, so
// the two must change together.
std::string x(int team, int number) {
    return "x" + std::to_string(team) + "_" + std::to_string(number);
}

// Rows of an LP file, a few terms a line: CBC's reader takes continuation lines.
class Row {
public:
    explicit Row(std::string name) { m_text << " " << name << ":"; }
    void add(int coefficient, const std::string& variable) {
        // Breaks the line before the 9th, 17th and further such terms, but not before the first.
        if (m_terms > 0 && m_terms % 8 == 0)
            m_text << "\n   ";
        // The sign is written apart from the amount, and an amount of 1 is left out: -1 gives " -
        // x0_3", 2 gives " + 2 x0_3" and 0 gives " + 0 x0_3".
        m_text << (coefficient < 0 ? " - " : " + ");
        if (std::abs(coefficient) != 1)
            m_text << std::abs(coefficient) << " ";
        m_text << variable;
        ++m_terms;
    }
    // Appends the relation to the row's own text, so it may be called once per row and after the
    // last term.
    std::string done(const char* relation, int right) {
        m_text << " " << relation << " " << right << "\n";
        return m_text.str();
    }
    // The objective: terms without a relation.
    std::string done() const { return m_text.str() + "\n"; }
    int terms() const { return m_terms; }

private:
    std::ostringstream m_text;
    int m_terms = 0;
};

} // namespace

bool expressibleAsLp(const SeasonContext& context) {
    return std::ranges::none_of(context.plan().wishes,
                                [](const Wish& wish) { return WishIsAboutSeveral(wish.kind); });
}

std::string keyNumberLp(const SeasonContext& context) {
    if (!expressibleAsLp(context))
        return {};
    const WishModel model = BuildWishModel(context);
    std::ostringstream objective;
    std::ostringstream rows;
    std::vector<std::string> binaries;
    bool neverUsed = false;
    int rowCount = 0;
    // One counter serves the rows of all kinds, which keeps their names distinct.
    const auto rowName = [&] { return "r" + std::to_string(rowCount++); };

    for (int t = 0; t < context.teamCount(); ++t) {
        Row one(rowName());
        for (const int n : numbersOf(context.usableNumbers(context.leagueOf(t)))) {
            one.add(1, x(t, n));
            binaries.push_back(x(t, n));
        }
        rows << one.done("=", 1);
    }
    for (int l = 0; l < context.leagueCount(); ++l) {
        const int first = context.firstTeam(l);
        const int teams = int(context.plan().leagues[std::size_t(l)].teams.size());
        const std::vector<int> numbers = numbersOf(context.usableNumbers(l));
        for (const int n : numbers) {
            Row once(rowName());
            for (int t = first; t < first + teams; ++t)
                once.add(1, x(t, n));
            // With 10 teams and 10 usable numbers each number must be taken, so equality holds.
            // With 12 numbers two stay free, and equality would make the program unsolvable.
            rows << once.done(teams == int(numbers.size()) ? "=" : "<=", 1);
        }
    }

    Row cost("obj");
    for (const ModelWish& wish : model.wishes) {
        const std::string broken = "b" + std::to_string(wish.planIndex);
        // A weight of zero or less marks a must-wish, which gets no variable for being broken and
        // no share in the objective.
        const bool soft = wish.weight > 0;
        if (soft) {
            cost.add(wish.weight, broken);
            binaries.push_back(broken);
        }
        for (const UnaryPart& part : wish.unary) {
            const NumberSet usable = context.usableNumbers(context.leagueOf(part.team));
            if ((part.allowed & usable) == usable)
                continue; // met by every number
            Row met(rowName());
            for (const int n : numbersOf(part.allowed & usable))
                met.add(1, x(part.team, n));
            // The parts of a wish share one variable, so a wish with several broken parts costs
            // its weight once.
            if (soft)
                met.add(1, broken);
            // A must-wish that leaves the team no usable number would give a row without terms.
            // The variable "never", fixed at 0 below, turns it into 0 >= 1, which makes the whole
            // program infeasible, as such a wish demands.
            if (met.terms() == 0) {
                met.add(1, "never");
                neverUsed = true;
            }
            rows << met.done(">=", 1);
        }
        for (const BinaryPart& part : wish.binary) {
            const NumberSet usableB = context.usableNumbers(context.leagueOf(part.b));
            for (const int na : numbersOf(context.usableNumbers(context.leagueOf(part.a)))) {
                // Numbers the second team cannot use are masked out because they have no variable.
                // If nothing remains, a must-wish row still holds its first term and simply
                // forbids that number to the first team.
                const NumberSet allowed = part.forA[std::size_t(na)] & usableB;
                if (allowed == usableB)
                    continue;
                Row met(rowName());
                met.add(1, x(part.a, na));
                for (const int nb : numbersOf(allowed))
                    met.add(-1, x(part.b, nb));
                if (soft)
                    met.add(-1, broken);
                // Suppose number 3 for the first team allows 4 and 5 for the second. If they take
                // 3 and 7, the left side is 1, so the row holds only with the wish counted as
                // broken. If the first team has another number, the left side is at most 0 and the
                // row asks nothing.
                rows << met.done("<=", 0);
            }
        }
    }
    // Without a soft wish the objective is empty, which the LP format does not allow.
    if (cost.terms() == 0)
        cost.add(0, x(0, numbersOf(context.usableNumbers(0)).front()));

    std::string text = "\\ Key numbers: x teams' numbers, b broken soft wishes\nMinimize\n" +
                       cost.done() + "Subject To\n" + rows.str();
    // The bounds section has to stand between the rows and the list of binaries.
    if (neverUsed)
        text += "Bounds\n never = 0\n";
    text += "Binaries\n";
    for (std::size_t i = 0; i < binaries.size(); ++i)
        text += (i % 10 == 0 ? "\n " : " ") + binaries[i];
    text += "\nEnd\n";
    return text;
}

bool cbcAvailable() {
    const char* path = std::getenv("PATH");
    // An unset PATH gives a null pointer, from which no string may be built; it counts as empty
    // here, so the answer is false.
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((folder + "/cbc").c_str(), X_OK) == 0)
            return true;
    return false;
}

namespace {

// Runs cbc with `arguments`, its output into `output`; the child's processor time, or a
// negative value when it could not run or did not end normally.
double runCbc(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Must follow the opening of descriptor 1, since the actions run in order: error output then
    // goes to the same file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which outlive the call. The cast is needed
    // because the interface takes pointers to non-const characters.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // Gives the error number as its result instead of setting errno, so anything but 0 is a
    // failure.
    const int failed = posix_spawnp(&child, "cbc", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return -1;
    int status = 0;
    rusage usage{};
    // A signal may interrupt the wait, which is then repeated. The usage filled in belongs to this
    // child, not to the test process.
    while (::wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR)
            return -1;
    // A child ended by a signal counts as failed. A non-zero exit code does not, as the caller
    // judges the outcome by the report.
    if (!WIFEXITED(status))
        return -1;
    const auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number after `label` on its line of CBC's report, if the report has that line.
std::optional<double> reported(const std::string& output, const std::string& label) {
    const std::size_t at = output.find(label);
    if (at == std::string::npos)
        return std::nullopt;
    // Skips the blanks between label and number; text that is no number gives 0.
    return std::strtod(output.c_str() + at + label.size(), nullptr);
}

} // namespace

CbcAnswer solveWithCbc(const SeasonContext& context, double secondsLimit) {
    CbcAnswer answer;
    if (!expressibleAsLp(context)) {
        answer.failure = "wishes over several teams at once (together, a ground's capacity) "
                         "have no rows in this program";
        return answer;
    }
    std::string folderName =
        (std::filesystem::temp_directory_path() / "paarung-cbc.XXXXXX").string();
    // Replaces the X characters in place, so the string must be writable, and the paths below may
    // be built only afterwards.
    if (::mkdtemp(folderName.data()) == nullptr) {
        answer.failure = "no temporary folder";
        return answer;
    }
    const std::filesystem::path folder(folderName);
    const std::filesystem::path model = folder / "model.lp";
    const std::filesystem::path solution = folder / "solution.txt";
    const std::filesystem::path output = folder / "output.txt";
    // The temporary stream is closed at the end of this statement, so the model is completely
    // written before cbc starts.
    std::ofstream(model) << keyNumberLp(context);

    // The words after the model are commands carried out in order, so the time limit must come
    // before "solve" and writing the solution after it.
    answer.processSeconds = runCbc({"cbc", model.string(), "sec", std::to_string(secondsLimit),
                                    "solve", "solu", solution.string()},
                                   output);
    const std::string report = readAll(output);
    answer.solverSeconds = reported(report, "Total time (CPU seconds):").value_or(0);
    // Tested before the report is searched, because a process that broke off may have left part of
    // one.
    if (answer.processSeconds < 0) {
        answer.failure = "cbc did not run to its end\n" + report;
    } else if (report.find("Result - Optimal solution found") != std::string::npos) {
        answer.status = CbcAnswer::Status::Optimal;
        // The weights are whole numbers, so a reported 11.999999 means 12. The value is -1 if the
        // report lacks the line.
        answer.objective = int(std::lround(reported(report, "Objective value:").value_or(-1)));
        answer.numbers.assign(std::size_t(context.teamCount()), 0);
        std::istringstream lines(readAll(solution));
        std::string line;
        std::getline(lines, line); // "Optimal - objective value ..."
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string index, name;
            double value = 0;
            int team = 0, number = 0;
            // A binary may come back as 0.999999, hence the comparison with 0.5. Names such as
            // "b4" do not fit the pattern and are passed over, and the team index is checked
            // before it is used. A team without a matching line keeps 0.
            if (fields >> index >> name >> value && value > 0.5 &&
                std::sscanf(name.c_str(), "x%d_%d", &team, &number) == 2 && team >= 0 &&
                team < context.teamCount())
                answer.numbers[std::size_t(team)] = number;
        }
    } else if (report.find("Result - Problem proven infeasible") != std::string::npos ||
               report.find("Problem is infeasible") != std::string::npos) {
        // the second when its presolve finds it already
        answer.status = CbcAnswer::Status::Infeasible;
    } else if (report.find("Result - Stopped on time limit") != std::string::npos) {
        // The objective and the numbers keep their defaults here, even if a solution was found
        // before the limit.
        answer.status = CbcAnswer::Status::Stopped;
    } else {
        answer.failure = "cbc's answer is not understood\n" + report;
    }
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // cost the answer.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return answer;
}

} // namespace testsupport
