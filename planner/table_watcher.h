#pragma once

// Watches the pairing files that the plan's leagues name: when one changes on disk (saved in
// the pairing editor, for instance), the document loads its tables again.

#include <QFileSystemWatcher>
#include <QObject>

class PlanDocument;

class TableWatcher : public QObject {
    Q_OBJECT
public:
    explicit TableWatcher(PlanDocument& document, QObject* parent = nullptr);

private:
    void watchTheTablesOfThePlan();

    PlanDocument& m_document;
    QFileSystemWatcher m_watcher;
};
