// What the window offers besides its menus: the standard keys, Find Next,
// the pop-up menus on the column titles and the menu key, message boxes
// that show user text as written, small windows that fit their labels at
// any font, and the About boxes.
#include "Convert.h"
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "FakePrompter.h"
#include "Fixtures.h"
#include "Forms.h"
#include "Help.h"
#include "MainForm.h"
#include "Prompter.h"
#include "ReplaceForm.h"
#include "Search.h"
#include "SetItemsForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace EditGrid;
using Shown = FakePrompter::Shown;

namespace {

// Closes whatever modal window opens next, once it is up.
void closeNextModal()
{
    // The zero-delay timer fires from the event loop that the modal window's own loop keeps
    // running, so it reaches the window once it is up. If no modal window is active by then,
    // nothing is closed.
    QTimer::singleShot(0, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
}

// QRect::intersects needs a non-empty common area, so widgets that only share an edge do not count
// as overlapping. Both geometries are in parent coordinates, so the two widgets must have the same
// parent.
bool overlaps(const QWidget *a, const QWidget *b)
{
    return a->geometry().intersects(b->geometry());
}

} // namespace

// Each slot runs against the forms and the fake prompter that EditorFixture sets up. The _data
// slots feed rows to the slot of the same name.
class TestWindowKeys : public EditorFixture
{
    Q_OBJECT
private slots:
    void keysTriggerTheirActions_data();
    void keysTriggerTheirActions();
    void noKeyIsTheEditGrids();
    void findNextSearchesOnWithoutTheWindow();
    void popupsOnTitlesAndTheMenuKey();
    void messageBoxesShowUserTextAsWritten_data();
    void messageBoxesShowUserTextAsWritten();
    void smallWindowsFitTheirLabels_data();
    void smallWindowsFitTheirLabels();
    void aboutBoxes();
};

// Each row pairs a key sequence with the objectName of the action it must trigger. The Undo and
// Redo rows come from the platform's bindings, so their number differs from one platform to
// another.
void TestWindowKeys::keysTriggerTheirActions_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("action");
    QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O) << "ActionOpenEdit";
    QTest::newRow("Ctrl+Shift+O") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O) << "ActionOpenDef";
    QTest::newRow("Ctrl+S") << QKeySequence(Qt::CTRL | Qt::Key_S) << "ActionSave";
    QTest::newRow("Ctrl+Shift+S") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << "ActionSaveEdit";
    QTest::newRow("Ctrl+F") << QKeySequence(Qt::CTRL | Qt::Key_F) << "ActionFind";
    QTest::newRow("Ctrl+H") << QKeySequence(Qt::CTRL | Qt::Key_H) << "ActionReplace";
    QTest::newRow("F3") << QKeySequence(Qt::Key_F3) << "ActionFindNext";
    QTest::newRow("F1") << QKeySequence(Qt::Key_F1) << "ActionHelp";
    QTest::newRow("Ctrl+Q") << QKeySequence(Qt::CTRL | Qt::Key_Q) << "ActionExit";
    QTest::newRow("Ctrl+M") << QKeySequence(Qt::CTRL | Qt::Key_M) << "ActionMarkReviewed";
    QTest::newRow("Ctrl+Shift+M") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M) << "ActionNeedsReview";
    QTest::newRow("F7") << QKeySequence(Qt::Key_F7) << "ActionNextNeedsReview";
    QTest::newRow("Shift+F7") << QKeySequence(Qt::SHIFT | Qt::Key_F7) << "ActionPrevNeedsReview";
    QTest::newRow("Ctrl+Shift+N") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N) << "ActionEditNote";
    QTest::newRow("Ctrl+Shift+W") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W) << "ActionShowWords";
    // Every one of the platform's keys, not only its first.
    for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Redo))
        QTest::newRow(qPrintable(key.toString())) << key << "ActionRedo";
    for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Undo))
        QTest::newRow(qPrintable(key.toString())) << key << "ActionUndo";
}

// Presses the key once on the grid and then, for most actions, once more inside the cell editor.
// Both presses count on one spy, so the second check expects 2.
void TestWindowKeys::keysTriggerTheirActions()
{
    QFETCH(QKeySequence, key);
    QFETCH(QString, action);
    loadEdit(numberedWords(3));
    QVERIFY(showWithFocus(FormMain->StringGrid1));
    QVERIFY(QTest::qWaitForWindowActive(FormMain));

    // The action is found by object name, so the row's text must match the QAction's objectName
    // exactly. A missing action fails the row here.
    auto *target = FormMain->findChild<QAction *>(action);
    QVERIFY(target);
    // A step to take back, and for Redo one taken back already.
    const bool history = action == QLatin1String("ActionUndo") || action == QLatin1String("ActionRedo");
    // addWord(2) gives Undo a step to take back. For Redo that step is undone at once. The
    // isEnabled check ensures that a disabled action is not what stops the key.
    if (history) {
        QVERIFY(FormMain->editDocument()->addWord(2));
        if (action == QLatin1String("ActionRedo"))
            FormMain->editDocument()->undo();
        QVERIFY(target->isEnabled());
    }
    // The spy is connected before the first press so that both presses are counted.
    QSignalSpy triggered(target, &QAction::triggered);
    // Mini Help is modal.
    if (action == QLatin1String("ActionHelp"))
        closeNextModal();
    // The key goes to the grid widget, and Qt's shortcut handling passes it on to the window's
    // action.
    QTest::keySequence(FormMain->StringGrid1, key);
    QCOMPARE(triggered.count(), 1);

    // The same key while a cell is being edited.
    if (action == QLatin1String("ActionExit") || action == QLatin1String("ActionFind")
        || action == QLatin1String("ActionReplace"))
        return;  // the window or the focus has gone
    // Undo and Redo are not pressed in the editor, because there they would act on the editor's
    // typing first.
    if (history)
        return;  // in the editor they take back its typing first
    QVERIFY(showWithFocus(FormMain->StringGrid1));
    QVERIFY(QTest::qWaitForWindowActive(FormMain));
    // Opening the in-place editor checks that a window shortcut still wins over the editor's own
    // key handling.
    FormMain->StringGrid1->setEditorMode(true);
    QVERIFY(FormMain->StringGrid1->editorMode());
    if (action == QLatin1String("ActionHelp"))
        closeNextModal();
    QTest::keySequence(FormMain->StringGrid1->inplaceEditor(), key);
    QCOMPARE(triggered.count(), 2);
}

void TestWindowKeys::noKeyIsTheEditGrids()
{
    // The edit grid's own keys, which reach it before any shortcut would.
    const QList<QKeySequence> gridKeys = {
        QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter),
        QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_Delete),
        QKeySequence(Qt::Key_Escape),            QKeySequence(Qt::Key_F2),
        QKeySequence(Qt::Key_Return),            QKeySequence(Qt::Key_Tab),
    };
    // taken holds every shortcut seen so far, so a key used by a second action fails and reports
    // that key's text.
    QList<QKeySequence> taken;
    for (const QAction *action : FormMain->findChildren<QAction *>()) {
        for (const QKeySequence &key : action->shortcuts()) {
            QVERIFY2(!gridKeys.contains(key), qPrintable(action->objectName()));
            QVERIFY2(!taken.contains(key), qPrintable(key.toString()));
            taken << key;
        }
    }
    // The lower bound keeps the loop from passing with nothing checked, for example if no actions
    // were found.
    QVERIFY(taken.size() >= 10);

    // Ctrl+Insert still adds a word with the new keys in place.
    loadEdit(numberedWords(3));
    QVERIFY(showWithFocus(FormMain->StringGrid1));
    // With row 2 current, Ctrl+Insert must add a word, taking the count from 3 to 4.
    FormMain->StringGrid1->setRow(2);
    pressKey(FormMain->StringGrid1, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(FormMain->WordCount, 4);
}

void TestWindowKeys::findNextSearchesOnWithoutTheWindow()
{
    // Only the words "one" and "one more" contain "one". From the first row, the first find lands
    // on row 3, and F3 then wraps round to row 1 and back to row 3.
    loadEdit({partsWord({"one"}), partsWord({"two"}), partsWord({"one more"})});
    loadDefault(numberedWords(3));
    QVERIFY(showWithFocus(FormMain->StringGrid1));
    QVERIFY(QTest::qWaitForWindowActive(FormMain));

    // No text yet: F3 opens the Search window.
    QTest::keyClick(FormMain->StringGrid1, Qt::Key_F3);
    QVERIFY(FormSearch->isVisible());
    FormSearch->EditFind->setText(QStringLiteral("one"));
    FormSearch->ButtonFindClick(nullptr);
    QCOMPARE(FormMain->StringGrid1->row(), 3);
    FormSearch->close();

    // Then it searches on, with the window's text and grid, wrapping round.
    QVERIFY(showWithFocus(FormMain->StringGrid1));
    QTest::keyClick(FormMain->StringGrid1, Qt::Key_F3);
    QCOMPARE(FormMain->StringGrid1->row(), 1);
    QVERIFY(!FormSearch->isVisible());
    QTest::keyClick(FormMain->StringGrid1, Qt::Key_F3);
    QCOMPARE(FormMain->StringGrid1->row(), 3);
    // Wrapping round shows no "not found" message.
    QVERIFY(prompter().messages().isEmpty());

    // With the Def radio button checked, F3 searches the reference grid StringGridEng from its
    // current row 1, using the text in the still-hidden Search window.
    FormSearch->RadioButtonDef->setChecked(true);
    FormSearch->EditFind->setText(QStringLiteral("W3"));
    FormMain->StringGridEng->setRow(1);
    QTest::keyClick(FormMain->StringGrid1, Qt::Key_F3);
    QCOMPARE(FormMain->StringGridEng->row(), 3);
    QVERIFY(!FormSearch->isVisible());
}

// The popup menus must come up from the menu key and from right clicks on the column titles,
// except while a cell is being edited.
void TestWindowKeys::popupsOnTitlesAndTheMenuKey()
{
    loadEdit(numberedWords(3));
    loadDefault(numberedWords(3));
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    StringGrid *edit = FormMain->StringGrid1;
    StringGrid *reference = FormMain->StringGridEng;
    // QTRY_VERIFY polls until both menus are hidden, so the next step starts with no menu open.
    auto closeMenus = [] {
        for (QMenu *menu : {FormMain->PopupMenu1, FormMain->PopupMenuEng})
            menu->close();
        QTRY_VERIFY(!FormMain->PopupMenu1->isVisible() && !FormMain->PopupMenuEng->isVisible());
    };
    // Sends a keyboard-reason context menu event directly, which has the same effect as the Menu
    // key without needing a real key on the keyboard.
    auto menuKey = [](QWidget *target) {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), target->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(target, &event);
    };

    // The menu key, before any click: both grids' menus come up.
    menuKey(edit);
    QVERIFY(FormMain->PopupMenu1->isVisible());
    closeMenus();
    menuKey(reference);
    QVERIFY(FormMain->PopupMenuEng->isVisible());
    closeMenus();

    // A right click on the column titles.
    QTest::mouseClick(reference->horizontalHeader()->viewport(), Qt::RightButton, {}, QPoint(40, 5));
    QVERIFY(FormMain->PopupMenuEng->isVisible());
    closeMenus();
    QTest::mouseClick(edit->horizontalHeader()->viewport(), Qt::RightButton, {}, QPoint(40, 5));
    QVERIFY(FormMain->PopupMenu1->isVisible());
    closeMenus();

    // While a cell is edited the edit grid's menu stays away, asked for by
    // a right click on the cell or the titles or by the menu key.
    edit->setFocus();
    edit->setRow(2);
    edit->setCol(ColString);
    edit->setEditorMode(true);
    QVERIFY(edit->editorMode());
    QTest::mouseClick(edit->inplaceEditor(), Qt::RightButton, {}, QPoint(3, 3));
    QVERIFY(!FormMain->PopupMenu1->isVisible());
    QTest::mouseClick(edit->horizontalHeader()->viewport(), Qt::RightButton, {}, QPoint(40, 5));
    QVERIFY(!FormMain->PopupMenu1->isVisible());
    menuKey(edit->inplaceEditor());
    QVERIFY(!FormMain->PopupMenu1->isVisible());
    QVERIFY(edit->editorMode());

    // After editing ends, the menu key brings the menu up again. This shows that the refusals
    // above came from editing and not from some other cause.
    edit->setEditorMode(false);
    menuKey(edit);
    QVERIFY(FormMain->PopupMenu1->isVisible());
    closeMenus();
}

// Each row's text contains markup-like characters that must appear literally. errorBox chooses
// between the error box and a plain message.
void TestWindowKeys::messageBoxesShowUserTextAsWritten_data()
{
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QString>("text");
    QTest::newRow("search text") << false << "String '<br>' not found.";
    QTest::newRow("file name") << true << "Can't open file <b>x</b>&amp;.vkl.";
}

void TestWindowKeys::messageBoxesShowUserTextAsWritten()
{
    QFETCH(bool, errorBox);
    QFETCH(QString, text);
    // The real message boxes, not the test's answers.
    Prompter::install(nullptr);
    struct Restore
    {
        FakePrompter *fake;
        ~Restore() { Prompter::install(fake); }
    } restore{&prompter()};

    QString shownText;
    Qt::TextFormat format = Qt::AutoText;
    QString labelText;
    // The timer reads the box from inside its modal loop. The captured locals are still alive
    // then, because the prompter call blocks until the box closes. If no message box is active,
    // the values keep their defaults and the comparisons below fail.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownText = box->text();
        format = box->textFormat();
        // qt_msgbox_label is the object name QMessageBox gives its text label. Joining text and
        // format lets one comparison check both.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            labelText = label->text() + QLatin1Char('|') + QString::number(label->textFormat());
        box->close();
    });
    if (errorBox)
        Prompter::current()->errorBox(FormMain, text);
    else
        Prompter::current()->message(FormMain, text, QStringLiteral("Search Result"), Prompter::Ok,
                                     Prompter::Icon::None);
    QCOMPARE(shownText, text);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(labelText, text + QLatin1Char('|') + QString::number(Qt::PlainText));
}

void TestWindowKeys::smallWindowsFitTheirLabels_data()
{
    // Each row multiplies the application font's point size; 2.5 is the largest scale tried.
    QTest::addColumn<qreal>("scale");  // of the application font's size
    QTest::newRow("application font") << 1.0;
    QTest::newRow("large font") << 1.6;
    QTest::newRow("very large font") << 2.5;
}

// Only windows created after the font changes use it, so the forms are destroyed and built again.
// Restore resets the application font when the row ends.
void TestWindowKeys::smallWindowsFitTheirLabels()
{
    QFETCH(qreal, scale);
    const QFont original = QApplication::font();
    QFont font = original;
    font.setPointSizeF(original.pointSizeF() * scale);
    QApplication::setFont(font);
    struct Restore
    {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore{original};
    destroyForms();
    createForms();

    // Only direct children are checked, since their geometry is in the window's own coordinates.
    for (QWidget *window : {static_cast<QWidget *>(FormSearch), static_cast<QWidget *>(FormChange),
                            static_cast<QWidget *>(FormSetItems), static_cast<QWidget *>(FormHelp),
                            static_cast<QWidget *>(FormReplace)}) {
        const QList<QWidget *> controls = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QWidget *control : controls) {
            const QString where = window->objectName() + QLatin1Char('.') + control->objectName();
            // The width check applies to labels, radio buttons and check boxes, whose text is
            // clipped if they are narrower than their size hint. Every control must also lie
            // inside the window and overlap no sibling.
            if (qobject_cast<const QLabel *>(control) || qobject_cast<const QRadioButton *>(control)
                || qobject_cast<const QCheckBox *>(control))
                QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(where));
            QVERIFY2(window->rect().contains(control->geometry()), qPrintable(where));
            for (const QWidget *other : controls)
                QVERIFY2(other == control || !overlaps(control, other),
                         qPrintable(where + QStringLiteral(" / ") + other->objectName()));
        }
    }
}

void TestWindowKeys::aboutBoxes()
{
    // The fake prompter records the boxes in the order the actions run, so index 0 is About and
    // index 1 is About Qt.
    FormMain->ActionAbout->trigger();
    FormMain->ActionAboutQt->trigger();
    QCOMPARE(prompter().shown.size(), 2);
    const Shown &about = prompter().shown.at(0);
    QCOMPARE(about.kind, Shown::About);
    QCOMPARE(about.caption, QStringLiteral("About Lexigrid"));
    QVERIFY(about.text.startsWith(QStringLiteral("Lexigrid 0.2")));
    QVERIFY(about.text.contains(QStringLiteral("VEK")));
    // QT_VERSION_STR is the Qt version this program was built against.
    QVERIFY(about.text.contains(QStringLiteral(QT_VERSION_STR)));
    QCOMPARE(prompter().shown.at(1).kind, Shown::AboutQt);
    // AboutRole lets Qt move the action into the platform's application menu where that menu
    // exists.
    QCOMPARE(FormMain->ActionAbout->menuRole(), QAction::AboutRole);
}

QTEST_MAIN(TestWindowKeys)
#include "test_windowkeys.moc"
