#pragma once

// One session: the windows driven by seeded choices, the model beside them.

#include "SessionModel.h"

#include "FakePrompter.h"
#include "Forms.h"
#include "MainForm.h"
#include "StringGrid.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <random>

namespace SessionModel {

class Session
{
public:
    // The session's files go into 'folder', which the test gives it.
    Session(quint32 seed, FakePrompter &prompter, const QString &folder)
        : m_seed(seed)
        , m_random(seed)
        , m_prompter(prompter)
        , m_folder(folder)
    {
    }

    QString start();
    // One action and the checks after it; the failure, or an empty text.
    QString step(int index);
    QString report(int index, const QString &failure) const;
    // How often each kind of action and outcome came up.
    QString tally() const;

private:
    StringGrid *edit() const { return FormMain->StringGrid1; }
    StringGrid *eng() const { return FormMain->StringGridEng; }
    int pick(int n) { return n <= 1 ? 0 : int(m_random() % quint32(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    QString path(const QString &name) const { return m_folder.filePath(name); }

    QString focusEditGrid();
    QString runAction();

    QString clickEdit();
    QString clickDefault();
    QString upDown();
    QString openOrClose();
    QString escape();
    QString typeWordString();
    QString typeNumber();
    void typeChars(const QString &chars);
    void backspaces(int count);
    QString rowKeys();
    QString wordCount();
    QString changeFont();
    QString search();
    QString save();
    QString open(bool asEdit);
    QString undoRedo();
    QString codePage();
    // Checks the undo and redo actions and the changed state against the
    // model's history.
    QString verifyHistory();

    struct SavePlan
    {
        QString path;
        bool reachesFile = false;  // the dialog was answered and the table encodes
        bool success = false;
        bool existed = false;
        QByteArray previous;
        QStringList entries;
        Words words;
        int refusedRow = 0;  // the saver refuses the table at this row
    };
    // What a save would do now: the answers it needs are queued and what
    // it will show is expected.
    SavePlan planSave(const QString &target, bool cancelDialog, bool failWrite, bool dialog = true);
    void finishSave(const SavePlan &plan);

    QString adoptTexts();
    QString verify(int shownBefore);
    QString verifyEdit();
    QString verifyDefault();
    QString gridDump() const;

    quint32 m_seed;
    std::mt19937 m_random;
    FakePrompter &m_prompter;
    QDir m_folder;
    Model m;
    QHash<QString, Words> m_files;  // files that load, with their words
    QStringList m_history;
    QStringList m_expected;  // what the step should show, in order
    QString m_stepError;
    bool m_mustBeClean = false;  // the step ended with a load or a save
    QMap<QString, int> m_tally;
};

} // namespace SessionModel
