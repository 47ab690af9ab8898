#pragma once

// The page "Zuteilen": the key numbers of every league's teams. "Schlüsselzahlen zuteilen"
// runs the search off the interface thread and writes the best numbers into the plan (one
// undoable step); "Auslosen" draws among the best with the seed shown beside it. A search
// that takes longer than a moment shows the best cost found and the bound proven so far, and
// can be cancelled: once it has numbers, "Abbrechen" asks whether to take them. Like the
// companion, the search ends after 10 s with the best numbers found, not proven optimal. A
// number can be pinned, which makes it a `fixed` wish that the next search keeps, or typed
// by hand. When the must-wishes clash, one step makes the fewest of them soft that let the
// others be met.

#include "planner/search_runner.h"

#include <QWidget>

class PlanDocument;
class PlannerInteraction;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;
class TeamTableModel;
class WishWatch;

class AssignPage : public QWidget {
    Q_OBJECT
public:
    AssignPage(PlanDocument& document, TeamTableModel& teams, WishWatch& watch,
               PlannerInteraction& interaction, SearchRunner::SearchFunction search,
               QWidget* parent = nullptr);

    QTableView* numberTable() const { return m_table; }
    SearchRunner& runner() { return m_runner; }

    // "Schlüsselzahlen zuteilen", "Zuteilen, möglichst wenig ändern" (the fewest of the
    // plan's numbers change), and "Auslosen" with the seed in the field.
    void assign();
    void assignKeeping();
    void draw();
    void pinChosenTeam();
    // Makes the wishes of the last clash's correction soft (one undoable step).
    void softenCorrection();

signals:
    // The user asked to see the clashing wishes.
    void showWishesRequested();

private:
    void run(std::optional<std::uint64_t> seed, bool keepNumbers = false);
    // "Abbrechen": throws the search away, or once it has numbers asks what to do with them.
    void cancelSearch();
    void showProgress();
    void searchFinished(const SearchReply& reply);
    // The sentence on the numbers of a solved search.
    QString solvedText(const SearchReply& reply) const;
    void newSeed();
    void setBusy(bool busy);
    // The list behind "Nicht erfüllte Wünsche zeigen", folded; no button without wishes.
    void showBroken(const QStringList& wishes);

    PlanDocument& m_document;
    WishWatch& m_watch;
    PlannerInteraction& m_interaction;
    SearchRunner m_runner;
    QPushButton* m_assign = nullptr;
    QPushButton* m_keep = nullptr;
    QPushButton* m_draw = nullptr;
    QLineEdit* m_seed = nullptr;
    QPushButton* m_newSeed = nullptr;
    QPushButton* m_cancel = nullptr;
    QProgressBar* m_busy = nullptr;
    QLabel* m_result = nullptr;
    QPushButton* m_showWishes = nullptr;
    QPushButton* m_soften = nullptr;
    std::vector<int> m_correction; // plan indices, for the plan of m_correctionRevision
    quint64 m_correctionRevision = 0;
    bool m_groundInCorrection = false; // the correction also names a ground's capacity
    QPushButton* m_showBroken = nullptr;
    QListWidget* m_broken = nullptr; // the soft wishes the numbers break, on demand
    QTableView* m_table = nullptr;
    QPushButton* m_pin = nullptr;
    bool m_tookBest = false; // the user ended the search to take its best numbers
};
