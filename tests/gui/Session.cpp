// A session's start, its steps and the actions it takes in the grids and
// the dialogs.
#include "Session.h"
#include "SessionSupport.h"

#include "EditGridHelpers.h"
#include "Convert.h"
#include "Search.h"
#include "SetItemsForm.h"
#include "WriteLanguage.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace SessionModel {

// Writes two generated tables and a third file with one altered byte, shows the window, builds the
// model's empty rows from the grids, then loads the first table through Open Edit with the
// prompter answering the file dialog. A non-empty text returned early names what went wrong.
QString Session::start()
{
    // Both tables draw on the same m_random, so the order of these two calls fixes which words
    // each file gets.
    const Words first = generatedTable(m_random, 2, 11);
    const Words other = generatedTable(m_random, 3, 14);
    const QString firstPath = path(QStringLiteral("start.vkl"));
    const QString otherPath = path(QStringLiteral("other.vkl"));
    // A path is put in m_files only after its bytes were written, so m_files holds just the files
    // that exist.
    for (const auto &[file, words] : {std::pair{firstPath, first}, std::pair{otherPath, other}}) {
        if (!writeLanguage(file, Fixtures::fileBytes(words)))
            return QStringLiteral("cannot write %1").arg(file);
        m_files.insert(file, words);
    }
    // Word 2 of this one is refused after word 1 was read.
    QByteArray bad = Fixtures::fileBytes({Fixtures::textWord("ok"), Fixtures::textWord("no")});
    // The byte is changed before the write, and this path never goes into m_files, so the model
    // has no table for it.
    bad[bad.size() - 5] = char(0x97);
    if (!writeLanguage(path(QStringLiteral("bad.vkl")), bad))
        return QStringLiteral("cannot write bad.vkl");

    // The grids take the focus once a table is loaded.
    FormMain->show();
    // Processing events lets the show and activation be handled before the grids' row counts and
    // current cell are read below.
    FormMain->activateWindow();
    QApplication::processEvents();
    // A fresh window: empty rows in each grid, and whatever cell is current.
    for (int i = 1; i < edit()->rowCount(); ++i)
        m.rows.append(Row());
    for (int i = 1; i < eng()->rowCount(); ++i)
        m.eng.append(EngRow());
    // The model takes the grid's own current cell as it stands; valid is false when the grid has
    // no current index.
    m.valid = edit()->currentIndex().isValid();
    m.row = edit()->row();
    m.col = edit()->col();

    // Dialogs shown before this point are left out, so verify compares only this start's dialogs
    // with m_expected.
    const int before = int(m_prompter.shown.size());
    // Read before the load so the model starts from the grid's real editor state, not an assumed
    // one.
    m.editorOpen = edit()->editorMode();
    m.editingOption = edit()->editingOption();
    m_expected = {QStringLiteral("open dialog")};
    // The answer has to be queued before the trigger, because the file dialog is asked for during
    // it.
    m_prompter.answerFile(firstPath);
    FormMain->ActionOpenEdit->trigger();
    // The model applies the same load the window just did, so both can be compared.
    m.loadEdit(first, firstPath);
    if (const QString failure = adoptTexts(); !failure.isEmpty())
        return failure;
    // The loaded rows become the clean state; m_mustBeClean is set only here, and step() clears it
    // at its start.
    m.cleanRows = m.rows;
    m_mustBeClean = true;
    m.afterLoad();
    // The start is entry 0 of the history; each step writes its own index.
    m_history << QStringLiteral("0: Open Edit start.vkl (%1 words)").arg(first.size());
    return verify(before);
}

// Closes the Search window, brings the main window forward and puts the focus on the widget that
// takes the edit grid's keys; the text is empty on success.
QString Session::focusEditGrid()
{
    if (FormSearch->isVisible())
        FormSearch->close();
    // Layouts and scroll ranges settle before the next click lands.
    QApplication::processEvents();
    if (!FormMain->isActiveWindow()) {
        // Both calls are made, since the window system may not grant activation at once while the
        // application's active window is set directly.
        FormMain->activateWindow();
        QApplication::setActiveWindow(FormMain);
    }
    QWidget *target = EditGrid::keyTarget(edit());
    if (QApplication::focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
    // Checked again after setFocus: the focus can be refused, and every key a step sends would
    // then go elsewhere.
    if (QApplication::focusWidget() != target)
        return QStringLiteral("the edit grid cannot take the keyboard focus");
    return QString();
}

// Runs one random action and checks it; an error the action reported wins over verify.
QString Session::step(int index)
{
    // The count of dialogs so far, so verify sees only those this step shows.
    const int before = int(m_prompter.shown.size());
    m_expected.clear();
    m_stepError.clear();
    m_mustBeClean = false;
    if (const QString failure = focusEditGrid(); !failure.isEmpty())
        return failure;
    m.editorOpen = edit()->editorMode();
    m.editingOption = edit()->editingOption();
    // The model's editor flags are refreshed from the window before the action, since the last
    // step may have left them changed.
    m.edited = FormMain->Edited;
    // An editor the window opened itself (Add Word, Add Part) begins the
    // typing of a step; one it closed ends it.
    if (m.editorOpen && !m.editActive && m.valid) {
        ++m_tally[QStringLiteral("editor opened by a row operation")];
        m.beginEdit(m.cell(m.row, m.col));
    } else if (!m.editorOpen && m.editActive) {
        ++m_tally[QStringLiteral("editor closed by the window")];
        m.endEdit(false);
    }
    // Built before the action so the history shows where the step began; "-" stands for no current
    // cell.
    const QString state = QStringLiteral("[row %1 col %2%3] ")
                                  .arg(m.valid ? QString::number(m.row) : QStringLiteral("-"))
                                  .arg(m.col)
                                  .arg(m.editorOpen ? QStringLiteral(" editing") : QString());
    const QString what = runAction();
    m_history << QStringLiteral("%1: %2%3").arg(index).arg(state, what);
    // An action that reports an error skips verify, since its state is not known to match.
    if (!m_stepError.isEmpty())
        return m_stepError;
    return verify(before);
}

// Picks one action by weight; with the row keys at 19 the weights sum to 109, and to 100 when
// there are more than 30 words, so tables grow less often.
QString Session::runAction()
{
    const int words = m.heads();
    struct Choice
    {
        int weight;
        QString (Session::*action)();
    };
    const bool big = words > 30;
    const Choice choices[] = {
        {14, &Session::clickEdit},
        {5, &Session::clickDefault},
        {4, &Session::upDown},
        {6, &Session::openOrClose},
        {6, &Session::escape},
        {16, &Session::typeWordString},
        {6, &Session::typeNumber},
        {big ? 10 : 19, &Session::rowKeys},
        {5, &Session::wordCount},
        {3, &Session::changeFont},
        {4, &Session::search},
        {6, &Session::save},
        {9, &Session::undoRedo},
        {2, &Session::codePage},
        {3, nullptr},  // Open Edit
        {1, nullptr},  // Open Default
    };
    int total = 0;
    for (const Choice &c : choices)
        total += c.weight;
    // pick(total) is used as a value from 0 to total - 1; for example roll 20 drops 14 and then 5,
    // leaving 1, below 4, so upDown runs.
    int roll = pick(total);
    int i = 0;
    while (roll >= choices[i].weight) {
        roll -= choices[i].weight;
        ++i;
    }
    // Taken out of the table first: GCC's bounds check misreads the index
    // of a member function pointer called straight from an array.
    const auto action = choices[i].action;
    if (action)
        return (this->*action)();
    // The two null entries are the last ones; the argument is true only for the Open Edit entry,
    // the second from the end.
    return open(i == int(std::size(choices)) - 2);
}

QString Session::clickEdit()
{
    // With no rows there is no cell to click, so the step changes the word count instead.
    if (m.rows.isEmpty())
        return wordCount();
    // ColString is listed three times and ColFont twice, so Word String gets 3 of 7 clicks and
    // Font 2 of 7.
    static const int kColumns[] = {ColString, ColString, ColString, ColFont, ColFont, ColFull, ColWord};
    const int r = 1 + pick(int(m.rows.size()));
    const int c = kColumns[pick(int(std::size(kColumns)))];
    // A click on the cell being edited goes to the editor.
    if (m.editorOpen && r == m.row && c == m.col)
        return escape();
    ++m_tally[QStringLiteral("click edit grid")];
    EditGrid::clickCell(edit(), c, r);
    // A click on the current cell leaves the position as it is; the model only takes a snapshot.
    if (m.valid && r == m.row && c == m.col)
        m.snapshot();
    else
        m.moveTo(r, c);
    return QStringLiteral("click edit grid row %1 col %2").arg(r).arg(c);
}

QString Session::clickDefault()
{
    // r runs from 1 to the default grid's row count, and the column is one of the four from
    // ColFull on.
    const int r = 1 + pick(int(m.eng.size()));
    const int c = ColFull + pick(4);
    ++m_tally[QStringLiteral("click default grid")];
    EditGrid::clickCell(eng(), c, r);
    // A click in the default grid makes the model follow that row's word in the edit grid.
    m.follow(m.eng[r - 1].word, c);
    return QStringLiteral("click default grid row %1 col %2 (word %3)").arg(r).arg(c).arg(m.eng[r - 1].word);
}

QString Session::upDown()
{
    const bool up = chance(50);
    ++m_tally[up ? QStringLiteral("Up") : QStringLiteral("Down")];
    EditGrid::pressKey(edit(), up ? Qt::Key_Up : Qt::Key_Down);
    if (m.valid) {
        // qBound keeps the row in range: Up on row 1 and Down on the last row leave it where it
        // is.
        const int to = qBound(1, m.row + (up ? -1 : 1), int(m.rows.size()));
        m.moveTo(to, m.col);
    }
    return up ? QStringLiteral("Up") : QStringLiteral("Down");
}

QString Session::openOrClose()
{
    if (chance(50)) {
        ++m_tally[QStringLiteral("F2")];
        EditGrid::pressKey(edit(), Qt::Key_F2);
        // F2 while editing leaves the editor open, so the model opens one only when none is open.
        if (!m.editorOpen)
            m.openEditor();
        return QStringLiteral("F2");
    }
    ++m_tally[QStringLiteral("Enter")];
    EditGrid::pressKey(edit(), Qt::Key_Return);
    m.enter();
    return QStringLiteral("Enter");
}

QString Session::escape()
{
    ++m_tally[m.editorOpen ? QStringLiteral("Esc in the editor") : QStringLiteral("Esc")];
    EditGrid::pressKey(edit(), Qt::Key_Escape);
    m.escape();
    return QStringLiteral("Esc");
}

void Session::typeChars(const QString &chars)
{
    // The key target is looked up for every character, and the model takes each character after
    // its key, so the two stay in step.
    for (const QChar c : chars) {
        QTest::keyClick(EditGrid::keyTarget(edit()), char(c.unicode()));
        m.typeChar(c);
    }
}

void Session::backspaces(int count)
{
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(EditGrid::keyTarget(edit()), Qt::Key_Backspace);
        m.backspace();
    }
}

QString Session::typeWordString()
{
    // Only a current Word String cell takes this text; otherwise the step becomes a click.
    if (!m.valid || m.col != ColString)
        return clickEdit();
    static const QString kTyped =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-!?|");
    QString chars;
    const int roll = pick(100);
    // 78% of lengths are 1 to 6, 14% are 7 to 25 and 8% are 40 to 69.
    const int length = roll < 78 ? 1 + pick(6) : roll < 92 ? 7 + pick(19) : 40 + pick(30);
    // A piece can pass the length: "\x" with two digits is four characters, so length 1 can end as
    // four.
    while (chars.size() < length) {
        const int kind = pick(100);
        if (kind < 6)
            chars += QStringLiteral("\\x") + QStringLiteral("%1").arg(pick(256), 2, 16, QLatin1Char('0')).toUpper();
        else if (kind < 7)
            chars += QStringLiteral("\\xZZ");
        else
            chars += kTyped[pick(int(kTyped.size()))];
    }
    QString how;
    const int mode = pick(100);
    // Typing over the cell needs a closed editor; with the editor open, modes below 35 fall to the
    // next branch, so modes 0 to 84 all type at the end.
    if (!m.editorOpen && mode < 35) {
        how = QStringLiteral("over the cell");
    } else if (mode < 85) {
        if (!m.editorOpen) {
            EditGrid::pressKey(edit(), Qt::Key_F2);
            m.openEditor();
        }
        how = QStringLiteral("at its end");
    } else {
        if (!m.editorOpen) {
            EditGrid::pressKey(edit(), Qt::Key_F2);
            m.openEditor();
        }
        // From 0 to 11 backspaces; in 30% of these steps nothing is typed after them, so only the
        // erasing is tested.
        const int erase = pick(12);
        backspaces(erase);
        how = QStringLiteral("after %1 backspaces").arg(erase);
        if (chance(30))
            chars.clear();
    }
    ++m_tally[QStringLiteral("type into Word String")];
    typeChars(chars);
    // Without Enter the editor stays open, and later steps work on the unfinished edit.
    const bool finish = chance(40);
    if (finish) {
        EditGrid::pressKey(edit(), Qt::Key_Return);
        m.enter();
    }
    return QStringLiteral("type \"%1\" into Word String %2%3")
            .arg(chars, how, finish ? QStringLiteral(", Enter") : QString());
}

// Typing into Font, or into Word or Full where the editor opens there (a
// click in the default grid leaves the edit grid's editing switch as it
// was).
QString Session::typeNumber()
{
    // Word String texts are typed by typeWordString, so here a Word String cell or no current cell
    // becomes a click.
    if (!m.valid || m.col == ColString)
        return clickEdit();
    // The list holds hexadecimal, "$", decimal and malformed texts and values out of range, so
    // both accepted and refused entries occur.
    static const char *const kFonts[] = {"0x00", "0x01", "0x2", "3", "10", "0x0A", "$7", "x5",
                                         "0", "12", "255", "300", "zz", "0x1F", "-1"};
    const QString text = QString::fromLatin1(kFonts[pick(int(std::size(kFonts)))]);
    QString how;
    if (!m.editorOpen && chance(70)) {
        how = QStringLiteral("over the cell");
    } else {
        if (!m.editorOpen) {
            EditGrid::pressKey(edit(), Qt::Key_F2);
            m.openEditor();
        }
        // One time in five the text is added to the end of what the cell holds.
        const int erase = chance(20) ? 0 : 6;
        backspaces(erase);
        how = erase ? QStringLiteral("after emptying it") : QStringLiteral("at its end");
    }
    // Indexed by m.col, so the names follow the column numbers.
    static const char *const kColumns[] = {"", "", "Full", "Word", "Font"};
    ++m_tally[QStringLiteral("type into ") + QLatin1String(kColumns[m.col])];
    typeChars(text);
    const bool finish = chance(50);
    if (finish) {
        EditGrid::pressKey(edit(), Qt::Key_Return);
        m.enter();
    }
    return QStringLiteral("type \"%1\" into %2 %3%4")
            .arg(text, QString::fromLatin1(kColumns[m.col]), how, finish ? QStringLiteral(", Enter") : QString());
}

QString Session::rowKeys()
{
    QString what;
    const int roll = pick(100);
    // 25% Ctrl+Insert, 5% the Add Word action, 30% Ctrl+Enter, 35% Ctrl+Delete and 5% the Delete
    // Word action; with no current cell, rolls of 95 and above also go to Ctrl+Delete.
    if (roll < 25) {
        EditGrid::pressKey(edit(), Qt::Key_Insert, Qt::ControlModifier);
        m.addWord();
        what = QStringLiteral("Ctrl+Insert");
    } else if (roll < 30) {
        FormMain->ActionAddWord->trigger();
        m.addWord();
        what = QStringLiteral("Add Word action");
    } else if (roll < 60) {
        EditGrid::pressKey(edit(), Qt::Key_Return, Qt::ControlModifier);
        m.addPart();
        what = QStringLiteral("Ctrl+Enter");
    } else if (roll < 95 || !m.valid) {
        // Read before the key press, since the delete changes the rows; with no current cell it
        // counts as a part row.
        const bool head = m.valid && m.rows[m.row - 1].head;
        EditGrid::pressKey(edit(), Qt::Key_Delete, Qt::ControlModifier);
        if (head)
            m.deleteWord();
        else
            m.deletePart();
        what = head ? QStringLiteral("Ctrl+Delete on a head row") : QStringLiteral("Ctrl+Delete on a part row");
    } else {
        FormMain->ActionDelWord->trigger();
        m.deleteWord();
        what = QStringLiteral("Delete Word action");
    }
    ++m_tally[what];
    return what;
}

QString Session::wordCount()
{
    const int words = m.heads();
    const int roll = pick(100);
    int count = words;
    // For example, 5 words and a roll of 30 give 1 to 4; with at most one word, rolls 4 to 49 fall
    // to the unchanged count.
    if (roll < 4)
        count = 0;
    else if (roll < 50 && words > 1)
        count = 1 + pick(words - 1);
    else if (roll < 57)
        count = words;
    else
        count = words + 1 + pick(6);
    const int variant = pick(100);
    QString what;
    bool ok = false;
    QString typed = QString::number(count);
    // 78% OK, 8% Cancel, 5% Escape and 9% a text that is not a number, whose OK brings an error
    // box before Cancel.
    if (variant < 78) {
        what = QStringLiteral("Word Count %1, OK").arg(count);
        ok = true;
    } else if (variant < 86) {
        what = QStringLiteral("Word Count %1, Cancel").arg(count);
    } else if (variant < 91) {
        what = QStringLiteral("Word Count, Esc");
    } else {
        typed = chance(50) ? QStringLiteral("1 2") : QString();
        what = QStringLiteral("Word Count '%1', OK refused, Cancel").arg(typed);
        m_expected << QStringLiteral("error box: '%1' is not a valid integer value").arg(typed);
    }
    const bool closed = runModal(FormSetItems, FormMain->ActionSetCount, [&] {
        QLineEdit *field = FormSetItems->MaskEditItems;
        // Selecting all and erasing empties the field first, so only the typed text is in it.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed);
        if (variant < 78) {
            QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
        } else if (variant < 86) {
            QTest::mouseClick(FormSetItems->ButtonCancel, Qt::LeftButton);
        } else if (variant < 91) {
            QTest::keyClick(FormSetItems, Qt::Key_Escape);
        } else {
            QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
            QTest::mouseClick(FormSetItems->ButtonCancel, Qt::LeftButton);
        }
    });
    // A dialog that stays open is reported, but the model still takes the step.
    if (!closed)
        m_stepError = QStringLiteral("the Word Count dialog did not close");
    if (ok) {
        ++m_tally[count < words ? QStringLiteral("Word Count cut")
                  : count > words ? QStringLiteral("Word Count grow")
                                  : QStringLiteral("Word Count unchanged")];
        m.setCount(count);
    } else {
        ++m_tally[QStringLiteral("Word Count closed without a change")];
    }
    return what;
}

QString Session::changeFont()
{
    // From is 0 to 3 in 70% of runs, else 0 to 10, as is to.
    const int from = chance(70) ? pick(4) : pick(11);
    const int to = pick(11);
    const bool ok = chance(85);
    const bool closed = runModal(FormChange, FormMain->ActionSetFont, [&] {
        for (const auto &[list, index] : {std::pair{FormChange->ComboBoxFrom, from},
                                          std::pair{FormChange->ComboBoxTo, to}}) {
            // Home and then index presses of Down select item index, whatever was selected before.
            QTest::keyClick(list, Qt::Key_Home);
            for (int i = 0; i < index; ++i)
                QTest::keyClick(list, Qt::Key_Down);
        }
        QTest::mouseClick(ok ? FormChange->OK : FormChange->Cancel, Qt::LeftButton);
    });
    if (!closed)
        m_stepError = QStringLiteral("the Change Font dialog did not close");
    ++m_tally[ok ? QStringLiteral("Change Font") : QStringLiteral("Change Font cancelled")];
    if (ok)
        m.changeFont(from, to);
    return QStringLiteral("Change Font %1 to %2, %3").arg(from).arg(to).arg(ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
}

QString Session::search()
{
    const bool inDefault = chance(35);
    const QStringList texts = inDefault ? m.engTexts() : m.texts();
    // A piece of a row's text, in either case, or a text found nowhere.
    QString needle;
    // Only printable, non-space characters start a piece, and the piece ends at the first
    // character outside that range, so a needle is 1 to 3 characters.
    if (chance(85) && !texts.isEmpty()) {
        const QString &text = texts[pick(int(texts.size()))];
        QList<int> starts;
        for (int i = 0; i < text.size(); ++i)
            if (text[i].unicode() > 0x20 && text[i].unicode() < 0x7F)
                starts << i;
        if (!starts.isEmpty()) {
            const int length = 1 + pick(3);
            for (int i = starts[pick(int(starts.size()))]; i < text.size() && needle.size() < length; ++i) {
                const char16_t c = text[i].unicode();
                if (c <= 0x20 || c >= 0x7F)
                    break;
                needle += chance(50) ? QChar(c).toLower() : QChar(c).toUpper();
            }
        }
    }
    // Used whenever no piece could be taken: no texts, the 15% case, or a text without a printable
    // character.
    if (needle.isEmpty())
        needle = QStringLiteral("qZq");

    const int current = inDefault ? eng()->row() : (m.valid ? m.row : 1);
    // The model finds the row before the window searches, from the same current row; a result
    // below 0 means not found.
    const int found = Model::findRow(texts, current, Rule::upper(needle));

    // The Search window has the focus while its button is clicked, as it
    // has for a user.
    FormMain->ActionFind->trigger();
    QApplication::setActiveWindow(FormSearch);
    if (!QTest::qWaitForWindowActive(FormSearch, 2000)) {
        m_stepError = QStringLiteral("the Search window does not become active");
        return QString();
    }
    QTest::mouseClick(inDefault ? FormSearch->RadioButtonDef : FormSearch->RadioButtonEdit,
                      Qt::LeftButton, {}, QPoint(5, 8));
    FormSearch->EditFind->clear();
    QTest::keyClicks(FormSearch->EditFind, needle);
    // A field that does not show the needle means the search ran on other text.
    if (FormSearch->EditFind->text() != needle)
        m_stepError = QStringLiteral("the search text did not take '%1'").arg(needle);
    QTest::mouseClick(FormSearch->ButtonFind, Qt::LeftButton);
    QTest::mouseClick(FormSearch->ButtonClose, Qt::LeftButton);

    ++m_tally[found < 0 ? QStringLiteral("Search not found")
                        : inDefault ? QStringLiteral("Search found in the default grid")
                                    : QStringLiteral("Search found in the edit grid")];
    if (found < 0) {
        m_expected << message(QStringLiteral("Search Result"),
                              QStringLiteral("String '%1' not found.").arg(needle));
    } else if (inDefault) {
        // The default grid's row is checked against the model's result directly.
        if (eng()->row() != found)
            m_stepError = QStringLiteral("the search went to default row %1, the model to %2")
                                  .arg(eng()->row()).arg(found);
        m.follow(m.eng[found - 1].word, ColString);
    } else {
        m.moveTo(found, m.col);
        m.moveTo(found, ColString);
        m.snapshot();
    }
    return QStringLiteral("Search '%1' in the %2 grid from row %3 (%4)")
            .arg(needle, inDefault ? QStringLiteral("default") : QStringLiteral("edit"))
            .arg(current)
            .arg(found < 0 ? QStringLiteral("not found") : QStringLiteral("row %1").arg(found));
}

QString Session::undoRedo()
{
    const bool redo = chance(35);
    const int route = pick(100);
    QLineEdit *editor = edit()->inplaceEditor();
    // Undo while editing goes to the editor's own history in half of the routes.
    if (!redo && m.editorOpen && route < 50) {
        // Ctrl+Z in the editor takes back its typing first; one more press
        // then goes to the table's history.
        int presses = 0;
        while (editor->isUndoAvailable() && presses < 80) {
            QTest::keySequence(EditGrid::keyTarget(edit()), QKeySequence::Undo);
            ++presses;
        }
        // 80 presses are the limit; undo still left over is reported rather than looped on.
        if (editor->isUndoAvailable()) {
            m_stepError = QStringLiteral("the editor's own undo does not run out after %1 presses").arg(presses);
            return QString();
        }
        if (presses > 0)
            m.undoInEditor();
        // With nothing to undo in the editor the press always reaches the table's history;
        // otherwise in half the steps.
        const bool beyond = presses == 0 || chance(50);
        if (beyond) {
            QTest::keySequence(EditGrid::keyTarget(edit()), QKeySequence::Undo);
            m.undo();
        }
        ++m_tally[QStringLiteral("Ctrl+Z in the editor")];
        return QStringLiteral("Ctrl+Z in the editor %1 times%2")
                .arg(presses)
                .arg(beyond ? QStringLiteral(", then once more") : QString());
    }
    // The keys go to the grid, or to the editor when the line edit has
    // nothing of its own to undo or redo; else the menu's actions.
    const bool keyFree = !m.editorOpen || !(redo ? editor->isRedoAvailable() : editor->isUndoAvailable());
    // Keys are used in 75% of the routes where the editor would not take them; the rest use the
    // menu actions.
    const bool byKey = keyFree && route < 75;
    if (byKey)
        QTest::keySequence(EditGrid::keyTarget(edit()), redo ? QKeySequence::Redo : QKeySequence::Undo);
    else
        (redo ? FormMain->ActionRedo : FormMain->ActionUndo)->trigger();
    // The model's history position before the step tells a step that did nothing apart from one
    // that reached the saved state at m.cleanAt.
    const int before = m.done;
    if (redo)
        m.redo();
    else
        m.undo();
    ++m_tally[QStringLiteral("%1%2").arg(redo ? QStringLiteral("Redo") : QStringLiteral("Undo"),
                                        m.done == before ? QStringLiteral(" with nothing to do")
                                        : m.done == m.cleanAt ? QStringLiteral(" to the saved state")
                                                              : QString())];
    return QStringLiteral("%1 %2 (history %3 of %4)")
            .arg(redo ? QStringLiteral("Redo") : QStringLiteral("Undo"),
                 byKey ? QStringLiteral("key") : QStringLiteral("action"))
            .arg(m.done)
            .arg(m.steps.size());
}

} // namespace SessionModel
