#pragma once

// What the planner knows about each wish beyond the plan itself: whether the current key
// numbers meet it, and whether it belongs to a set of must-wishes that cannot be met
// together, with the German sentence that explains the clash. The wish table shows both.
// Whoever learns something new (the evaluation of the numbers, a finished search) sets it
// here; the plan's next change makes what no longer holds unknown again.

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class WishStatus : public QObject {
    Q_OBJECT
public:
    enum class Verdict { Unknown, Met, Broken };

    using QObject::QObject;

    Verdict verdict(int wish) const;
    // Why a wish is met or broken, for its tooltip; empty when nothing is known.
    QString verdictDetail(int wish) const;
    void setVerdicts(std::vector<Verdict> verdicts, std::vector<QString> details);

    bool inClash(int wish) const;
    const std::vector<int>& clash() const { return m_clash; }
    // The sentence that explains the clash; empty when there is none.
    QString clashSentence() const { return m_clashSentence; }
    void setClash(std::vector<int> wishes, const QString& sentence);

    // Forgets everything: nothing is known about the wishes.
    void clear();

signals:
    void changed();

private:
    std::vector<Verdict> m_verdicts;
    std::vector<QString> m_details;
    std::vector<int> m_clash;
    QString m_clashSentence;
};
