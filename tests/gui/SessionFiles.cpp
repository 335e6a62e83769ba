// A session's saves, loads and code-page changes, and the texts it adopts
// from the grid after a load.
#include "Session.h"
#include "SessionSupport.h"

#include "EditGridHelpers.h"
#include "CodePage.h"
#include "FileSizeLimit.h"
#include "LangDocument.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QtTest>

#include <memory>

namespace SessionModel {

// Compared as a plain string with what the program shows, so it must match its text character for
// character.
const QString kQuestion = QStringLiteral("Would you like to save editedt\nwordlist before exit ?");

// Predicts a save without running it: it records the target's existence and bytes first, queues
// the dialog answers the program will ask for, and lists the prompts it should show; checks stop
// at the first refusal, in the order no words, dialog cancelled, encoding error, failing write.
Session::SavePlan Session::planSave(const QString &target, bool cancelDialog, bool failWrite, bool dialog)
{
    SavePlan plan;
    plan.path = target;
    plan.existed = QFile::exists(target);
    plan.previous = readFile(target);
    // With no words the save is refused before any dialog, so no answer is queued.
    if (m.heads() == 0) {
        ++m_tally[QStringLiteral("save refused: no words")];
        plan.entries << message(QStringLiteral("Can't save"),
                                QStringLiteral("You must load some .bin/lang data first."));
        return plan;
    }
    // dialog is false for a plain Save to the file saved to last, which shows no file dialog and
    // takes no answer.
    if (dialog) {
        plan.entries << QStringLiteral("save dialog");
        if (cancelDialog) {
            ++m_tally[QStringLiteral("save dialog cancelled")];
            m_prompter.cancelFile();
            return plan;
        }
        m_prompter.answerFile(target);
    }
    const Encoding encoding = m.encode();
    if (!encoding.error.isEmpty()) {
        // section from field 4 keeps the message from its fifth word on, dropping "Error word nro
        // N".
        ++m_tally[QStringLiteral("save refused: ") + encoding.error.section(u' ', 4)];
        plan.entries << message(QStringLiteral("Save Error"), encoding.error);
        // The refusal closes the editor and goes to the row that stops it.
        plan.refusedRow = encoding.row;
        return plan;
    }
    plan.reachesFile = true;
    plan.words = encoding.words;
    if (failWrite) {
        ++m_tally[QStringLiteral("save failed: file size limit")];
        plan.entries << message(QStringLiteral("File Error"), QStringLiteral("Error on writing file."));
        return plan;
    }
    ++m_tally[QStringLiteral("save written")];
    plan.success = true;
    return plan;
}

// Called after the action ran. A success must have written exactly the fixture bytes, which must
// decode back to the same words; only then does the model take the save: clean rows, the clean
// point in the history, the save target, the file's code page, and the file joins those a later
// open can load.
void Session::finishSave(const SavePlan &plan)
{
    if (plan.success) {
        const QByteArray written = readFile(plan.path);
        Words words;
        if (written != Fixtures::fileBytes(plan.words) || !decodeFile(written, &words)
            || !sameWords(words, plan.words)) {
            m_stepError = QStringLiteral("the save reported no error, but %1 holds %2, not the words shown: %3")
                                  .arg(plan.path, wordsText(words), wordsText(plan.words));
            return;
        }
        m.cleanRows = m.rows;
        // With an editor still open its typing goes on after the save, so Edited need not be false
        // at the end of the step.
        m_mustBeClean = !m.editorOpen;
        m.markSaved();
        m.savedTo = plan.path;
        m.editFile = plan.path;
        // The file written opens in the code page its letters are in.
        m.remembered.insert(plan.path, m.editCodePage);
        m_files.insert(plan.path, plan.words);
        return;
    }
    // A refused save closes the editor and moves to the refusing row, first in the current column
    // and then to Word String.
    if (plan.refusedRow > 0) {
        m.closeEditor();
        m.moveTo(plan.refusedRow, m.col);
        m.moveTo(plan.refusedRow, ColString);
    }
    // A save that did not complete must leave Edited as the model has it, and the target's
    // existence and bytes as planSave found them.
    if (FormMain->Edited != m.edited)
        m_stepError = QStringLiteral("a save that did not complete changed Edited to %1").arg(FormMain->Edited);
    if (QFile::exists(plan.path) != plan.existed || readFile(plan.path) != plan.previous)
        m_stepError = QStringLiteral("a save that did not complete changed %1").arg(plan.path);
}

QString Session::save()
{
    static const char *const kTargets[] = {"a.vkl", "b.vkl", "c.vkl"};
    // Save Edit, or Save (its key or its action): Save asks for a name only
    // before the first save of this edit language.
    const int how = pick(100);
    const bool saveAs = how < 45;
    const bool byKey = !saveAs && how < 75;
    const bool dialog = saveAs || m.savedTo.isEmpty();
    const QString target = dialog ? path(QString::fromLatin1(kTargets[pick(3)])) : m.savedTo;
    const int variant = pick(100);
    // variant cancels the dialog in 8% of cases, only when a dialog is shown, and lowers the
    // file-size limit in the next 12%.
    const bool cancel = dialog && variant < 8;
    const bool limited = variant >= 8 && variant < 20;
    const QStringList entriesBefore = m_folder.entryList(QDir::Files | QDir::NoDotAndDotDot);
    // A file-size limit below the table's size: the write fails part-way.
    const Encoding encoding = m.encode();
    const qint64 size = encoding.error.isEmpty() ? Fixtures::fileBytes(encoding.words).size() : 0;
    // pick returns 0 to size - 1, so the limit is always below the table's size; for a 40-byte
    // table it is 0 to 39.
    const rlim_t limit = rlim_t(size > 0 ? pick(int(size)) : 0);
    const bool failWrite = limited && size > 0;
    // Planned before the trigger, so the dialog's answer is queued when the action asks for it.
    const SavePlan plan = planSave(target, cancel, failWrite, dialog);
    m_expected << plan.entries;
    std::unique_ptr<FileSizeLimit> lowered;
    // The lowered limit lasts only around the trigger; reset releases it before finishSave reads
    // the files back.
    if (failWrite) {
        lowered = std::make_unique<FileSizeLimit>(limit);
        if (!lowered->isSet()) {
            m_stepError = QStringLiteral("the file size limit cannot be lowered here");
            return QString();
        }
    }
    if (saveAs)
        FormMain->ActionSaveEdit->trigger();
    else if (byKey)
        QTest::keySequence(EditGrid::keyTarget(edit()), QKeySequence::Save);
    else
        FormMain->ActionSave->trigger();
    lowered.reset();
    finishSave(plan);
    // A failed write that reached the file must not add or remove files in the session's folder.
    if (!plan.success && plan.reachesFile
        && m_folder.entryList(QDir::Files | QDir::NoDotAndDotDot) != entriesBefore)
        m_stepError = QStringLiteral("a failed save left files behind: %1")
                              .arg(m_folder.entryList(QDir::Files | QDir::NoDotAndDotDot).join(u' '));
    ++m_tally[saveAs ? QStringLiteral("Save Edit") : dialog ? QStringLiteral("Save, asking for a name")
                                                              : QStringLiteral("Save to the file saved to")];
    return QStringLiteral("%1 to %2%3")
            .arg(saveAs ? QStringLiteral("Save Edit") : byKey ? QStringLiteral("Ctrl+S") : QStringLiteral("Save action"),
                 QFileInfo(target).fileName(),
                 cancel ? QStringLiteral(", dialog cancelled")
                        : failWrite ? QStringLiteral(", file size limit %1 of %2 bytes").arg(limit).arg(size)
                                    : QString());
}

QString Session::codePage()
{
    // Latin-1 is listed twice, so it is picked half the time.
    static const char *const kNames[] = {"Latin-1", "Windows-1251", "Latin-1", "KOI8-R"};
    const CodePage *codePage = CodePage::byName(QString::fromLatin1(kNames[pick(int(std::size(kNames)))]));
    if (!codePage) {
        m_stepError = QStringLiteral("no such code page");
        return QString();
    }
    const bool byMenu = chance(50);
    QString what = QStringLiteral("Code Page %1 for the edit language (%2)")
                           .arg(codePage->name(), byMenu ? QStringLiteral("menu") : QStringLiteral("setCodePage"));
    // Either calls setCodePage for language 1 or triggers the Edit Language menu action whose text
    // is the code page's name; the last such action found is used.
    auto run = [&] {
        if (!byMenu) {
            FormMain->setCodePage(1, *codePage);
            return;
        }
        auto *menu = FormMain->findChild<QMenu *>(QStringLiteral("MenuCodePageEdit"));
        QAction *chosen = nullptr;
        for (QAction *action : menu ? menu->actions() : QList<QAction *>())
            if (action->text() == codePage->name())
                chosen = action;
        if (!chosen)
            m_stepError = QStringLiteral("the Edit Language menu has no %1").arg(codePage->name());
        else
            chosen->trigger();
    };
    // Choosing the current code page changes nothing and shows nothing.
    if (codePage == m.editCodePage) {
        ++m_tally[QStringLiteral("code page unchanged")];
        run();
        return what + QStringLiteral(", already");
    }
    // With no words or no file to read from, only the code page changes.
    if (m.heads() == 0 || m.editFile.isEmpty()) {
        ++m_tally[QStringLiteral("code page set without a table")];
        run();
        m.editCodePage = codePage;
        return what + QStringLiteral(", nothing to read again");
    }
    // The texts are read again from the file, after the save question.
    SavePlan plan;
    bool saving = false;
    // With changes, the save question comes first: Cancel 20% of the time, No 40%, Yes 40%, where
    // Yes saves through a dialog cancelled 10% of the time and never with a failing write.
    if (m.changed()) {
        m_expected << message(QStringLiteral("Save changes"), kQuestion);
        const int answer = pick(100);
        if (answer < 20) {
            ++m_tally[QStringLiteral("code page: question cancelled")];
            m_prompter.answerMessage(Prompter::Cancel);
            run();
            return what + QStringLiteral(", question cancelled");
        }
        if (answer < 60) {
            m_prompter.answerMessage(Prompter::No);
            what += QStringLiteral(", changes dropped");
        } else {
            m_prompter.answerMessage(Prompter::Yes);
            static const char *const kTargets[] = {"a.vkl", "b.vkl", "c.vkl"};
            plan = planSave(path(QString::fromLatin1(kTargets[pick(3)])), chance(10), false);
            m_expected << plan.entries;
            saving = true;
            what += QStringLiteral(", saved to %1 first").arg(QFileInfo(plan.path).fileName());
        }
    }
    run();
    // finishSave runs after the action because it reads back what the action wrote; a save that
    // did not complete stops the change, so no reload is modelled.
    if (saving) {
        finishSave(plan);
        if (!plan.success)
            return what + QStringLiteral(", not saved");
    }
    const QString file = m.editFile;
    if (!m_files.contains(file)) {
        m_stepError = QStringLiteral("the edit language's file %1 is not one the session knows").arg(file);
        return what;
    }
    ++m_tally[QStringLiteral("code page: read again")];
    // Recorded before loadEdit, which takes the edit code page from remembered for that file.
    m.remembered.insert(file, codePage);
    const QString savedTo = m.savedTo;
    m.editCodePage = codePage;
    m.loadEdit(m_files.value(file), file);
    // The same language read again: Save still writes to its file.
    m.savedTo = savedTo;
    // The grid's Word String texts replace the model's only when they hold the file's letters in
    // the new code page.
    if (const QString failure = adoptTexts(); !failure.isEmpty()) {
        m_stepError = failure;
        return what;
    }
    m.cleanRows = m.rows;
    m_mustBeClean = true;
    m.afterLoad();
    // What Esc puts back is the row read again.
    m.snapshot();
    return what + QStringLiteral(", read again");
}

QString Session::open(bool asEdit)
{
    // Open Edit mostly reloads what was saved; Open Default another table.
    QStringList candidates;
    // The candidates are sorted because QHash's order is not fixed, and the seeded pick has to
    // choose the same file on each run.
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
        candidates << it.key();
    candidates.sort();
    QString file;
    const int roll = pick(100);
    // roll sends 8% of opens to bad.vkl; Open Default goes to other.vkl on rolls 8 to 69; the rest
    // pick a file the session knows.
    if (roll < 8)
        file = path(QStringLiteral("bad.vkl"));
    else if (!asEdit && roll < 70)
        file = path(QStringLiteral("other.vkl"));
    else
        file = candidates[pick(int(candidates.size()))];
    QString what = QStringLiteral("%1 %2").arg(asEdit ? QStringLiteral("Open Edit") : QStringLiteral("Open Default"),
                                                QFileInfo(file).fileName());

    // The save question first, when there are changes: also when the
    // table was cut to no words.
    SavePlan plan;
    bool saving = false;
    // The question appears whenever the model counts the table as changed; Cancel 20%, No 50%, Yes
    // 30%, where Yes plans a save through a dialog that is never cancelled and never fails its
    // write.
    if (m.changed()) {
        m_expected << message(QStringLiteral("Save changes"), kQuestion);
        const int answer = pick(100);
        ++m_tally[answer < 20   ? QStringLiteral("save question: Cancel")
                  : answer < 70 ? QStringLiteral("save question: No")
                                : QStringLiteral("save question: Yes")];
        if (answer < 20) {
            m_prompter.answerMessage(Prompter::Cancel);
            (asEdit ? FormMain->ActionOpenEdit : FormMain->ActionOpenDef)->trigger();
            return what + QStringLiteral(", question cancelled");
        }
        if (answer < 70) {
            m_prompter.answerMessage(Prompter::No);
            what += QStringLiteral(", changes dropped");
        } else {
            m_prompter.answerMessage(Prompter::Yes);
            static const char *const kTargets[] = {"a.vkl", "b.vkl", "c.vkl"};
            plan = planSave(path(QString::fromLatin1(kTargets[pick(3)])), false, false);
            m_expected << plan.entries;
            saving = true;
            what += QStringLiteral(", saved to %1 first").arg(QFileInfo(plan.path).fileName());
        }
    }
    // A failed or refused save stops the open before its dialog, so no open dialog is expected
    // then.
    const bool proceeds = !saving || plan.success;
    const bool cancelDialog = chance(5);
    if (proceeds) {
        m_expected << QStringLiteral("open dialog");
        if (cancelDialog) {
            m_prompter.cancelFile();
            what += QStringLiteral(", open dialog cancelled");
        } else {
            m_prompter.answerFile(file);
        }
    }
    (asEdit ? FormMain->ActionOpenEdit : FormMain->ActionOpenDef)->trigger();
    if (saving)
        finishSave(plan);
    if (!proceeds || cancelDialog)
        return what;
    // Files not in m_files are expected to be refused with this message, leaving the model as it
    // was.
    if (!m_files.contains(file)) {
        ++m_tally[QStringLiteral("refused file opened")];
        m_expected << message(QStringLiteral("File Error"), QStringLiteral("Readed word 2 is too long !"));
        return what;
    }
    ++m_tally[asEdit ? (file.endsWith(QLatin1String("start.vkl")) || file.endsWith(QLatin1String("other.vkl"))
                                ? QStringLiteral("Open Edit")
                                : QStringLiteral("Open Edit of a saved file"))
                     : QStringLiteral("Open Default")];
    const Words words = m_files.value(file);
    // Open Default also replaces the edit table when it has no words, as loadDefault does, so that
    // case counts as clean too.
    const bool replacesEdit = asEdit || m.heads() == 0;
    if (asEdit) {
        m.loadEdit(words, file);
        m.savedTo.clear();
    } else {
        m.loadDefault(words, file);
    }
    if (const QString failure = adoptTexts(); !failure.isEmpty()) {
        m_stepError = failure;
        return what;
    }
    if (replacesEdit) {
        m.cleanRows = m.rows;
        m_mustBeClean = true;
    }
    // Moving to row 1 closes an editor still open, which counts as an edit.
    if (m.editorOpen)
        m_mustBeClean = false;
    m.afterLoad();
    return what;
}

QString Session::adoptTexts()
{
    // Rows a load filled take the Word String texts the grid shows, once
    // those texts are checked to hold the letters the file had.
    auto adopt = [](const CellStore &store, auto &rows, auto lettersOf, const char *grid,
                    const CodePage &codePage) {
        for (int i = 0; i < rows.size(); ++i) {
            auto &row = rows[i];
            if (!row.adopt)
                continue;
            const QString text = store.cell(ColString, i + 1);
            QByteArray letters;
            if (Rule::letters(text, &letters, nullptr, codePage) != Rule::Fault::None
                || letters != lettersOf(row))
                return QStringLiteral("%1 row %2 after the load: Word String '%3' is not the letters %4")
                        .arg(QLatin1String(grid)).arg(i + 1)
                        .arg(text, QString::fromLatin1(lettersOf(row).toHex()));
            row.text = text;
            row.adopt = false;
        }
        return QString();
    };
    // A row with no part expects no letters, so its Word String must decode to nothing.
    const QString edited = adopt(edit()->store(), m.rows,
                                 [](const Row &row) { return row.adoptLetters; }, "edit", *m.editCodePage);
    if (!edited.isEmpty())
        return edited;
    return adopt(eng()->store(), m.eng, [](const EngRow &row) { return row.letters; }, "default",
                 *m.defaultCodePage);
}

} // namespace SessionModel
