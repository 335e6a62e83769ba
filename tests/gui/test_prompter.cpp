/*
 * Tests the Prompter layer through which the program asks its user. QtPrompter must be current
 * unless a FakePrompter is alive, and runGuarded must turn a thrown error into one error box.
 * QtPrompter's message, error and file calls must build the expected Qt dialogs and return the
 * chosen answer. The real dialogs are modal and block inside their own event loop. So each test
 * first arms whenShown, whose timer runs inside that loop, reads the dialog's settings and answers
 * it; only then is the blocking call made.
 */
#include "FakePrompter.h"
#include "Prompter.h"
#include "RaisedError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

// Runs 'answer' on the modal dialog of type T once it is shown.
template <typename T>
void whenShown(std::function<void(T *)> answer)
{
    // A parentless timer polling every 10 ms. Once it finds its dialog it stops and is deleted
    // from the event loop, so it never answers a second dialog.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        // activeModalWidget is the dialog the blocking call opened. The qobject_cast ignores modal
        // widgets of another type.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            // answer runs after stop, so even if answer spins an event loop, this timer cannot
            // fire again.
            answer(dialog);
        }
    });
    timer->start();
}

} // namespace

// Registers the Prompter types with the meta-type system, so QTest data columns can hold them.
Q_DECLARE_METATYPE(Prompter::Buttons)
Q_DECLARE_METATYPE(Prompter::Button)
Q_DECLARE_METATYPE(Prompter::Icon)

class TestPrompter : public QObject
{
    Q_OBJECT
private slots:
    void defaultIsQtPrompter();
    void raiseTextThrowsItsText();
    void runGuarded_data();
    void runGuarded();
    void messageBox_data();
    void messageBox();
    void questionClosedWithoutAnswer_data();
    void questionClosedWithoutAnswer();
    void errorBox();
    void openDialog();
    void saveDialog_data();
    void saveDialog();
};

void TestPrompter::defaultIsQtPrompter()
{
    QVERIFY(dynamic_cast<QtPrompter *>(Prompter::current()));
    {
        // A FakePrompter makes itself current while it exists. At the end of the block it is
        // destroyed, and current() is a QtPrompter again.
        FakePrompter fake;
        QCOMPARE(Prompter::current(), &fake);
    }
    QVERIFY(dynamic_cast<QtPrompter *>(Prompter::current()));
}

void TestPrompter::raiseTextThrowsItsText()
{
    try {
        raiseText(QStringLiteral("Error in item numbers !"));
        // Reached only if raiseText returned instead of throwing.
        QFAIL("nothing was thrown");
    } catch (const RaisedText &raised) {
        QCOMPARE(raised.text, QStringLiteral("Error in item numbers !"));
    }
}

void TestPrompter::runGuarded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("shown");

    // kind picks what the guarded function throws. shown is the expected error box text, or a null
    // QString when no box must appear.
    QTest::newRow("no error") << "none" << true << QString();
    QTest::newRow("raised text") << "text" << false << "Error in item numbers !";
    QTest::newRow("standard exception") << "std" << false << "bad thing";
    // A thrown int is neither RaisedText nor a standard exception, so runGuarded shows its fixed
    // text.
    QTest::newRow("anything else") << "int" << false << "Unexpected error.";
}

void TestPrompter::runGuarded()
{
    QFETCH(QString, kind);
    QFETCH(bool, result);
    QFETCH(QString, shown);

    FakePrompter fake;
    QWidget parent;
    bool reachedEnd = false;
    // runGuarded returns true only when the function ran to its end. reachedEnd shows that a throw
    // stopped it before its last line.
    const bool ok = ::runGuarded(&parent, [&] {
        if (kind == "text")
            raiseText(QStringLiteral("Error in item numbers !"));
        if (kind == "std")
            throw std::runtime_error("bad thing");
        if (kind == "int")
            throw 42;
        reachedEnd = true;
    });

    QCOMPARE(ok, result);
    QCOMPARE(reachedEnd, result);
    // A failed run shows exactly one error box, carrying the raised text or the exception's
    // what().
    if (shown.isNull()) {
        QVERIFY(fake.shown.isEmpty());
    } else {
        QCOMPARE(fake.shown.size(), 1);
        QCOMPARE(fake.shown[0].kind, FakePrompter::Shown::ErrorBox);
        QCOMPARE(fake.shown[0].text, shown);
    }
}

void TestPrompter::messageBox_data()
{
    QTest::addColumn<Prompter::Buttons>("buttons");
    QTest::addColumn<Prompter::Icon>("icon");
    QTest::addColumn<Prompter::Button>("answer");
    QTest::addColumn<int>("qtButtons");
    QTest::addColumn<int>("qtIcon");

    // Each row pairs Prompter's buttons and icon with the QMessageBox flags and icon they must
    // become, and names the button the handler presses. Error becomes Critical.
    QTest::newRow("ok alone") << Prompter::Buttons(Prompter::Ok) << Prompter::Icon::None
                              << Prompter::Ok << int(QMessageBox::Ok) << int(QMessageBox::NoIcon);
    QTest::newRow("ok cancel, cancel") << (Prompter::Ok | Prompter::Cancel) << Prompter::Icon::Error
                                       << Prompter::Cancel << int(QMessageBox::Ok | QMessageBox::Cancel)
                                       << int(QMessageBox::Critical);
    QTest::newRow("yes no, no") << (Prompter::Yes | Prompter::No) << Prompter::Icon::Question
                                << Prompter::No << int(QMessageBox::Yes | QMessageBox::No)
                                << int(QMessageBox::Question);
    QTest::newRow("yes no, yes") << (Prompter::Yes | Prompter::No) << Prompter::Icon::Warning
                                 << Prompter::Yes << int(QMessageBox::Yes | QMessageBox::No)
                                 << int(QMessageBox::Warning);
    QTest::newRow("information") << Prompter::Buttons(Prompter::Ok) << Prompter::Icon::Information
                                 << Prompter::Ok << int(QMessageBox::Ok) << int(QMessageBox::Information);
}

void TestPrompter::messageBox()
{
    QFETCH(Prompter::Buttons, buttons);
    QFETCH(Prompter::Icon, icon);
    QFETCH(Prompter::Button, answer);
    QFETCH(int, qtButtons);
    QFETCH(int, qtIcon);

    // Filled in by the handler while the box is open, and checked once message() has returned.
    QString caption, text;
    int seenButtons = 0, seenIcon = -1;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        caption = box->windowTitle();
        text = box->text();
        seenButtons = int(box->standardButtons());
        seenIcon = int(box->icon());
        // Presses the Qt button matching the expected answer, so message() must translate it back
        // to the same Prompter::Button.
        const QMessageBox::StandardButton press = answer == Prompter::Ok ? QMessageBox::Ok
                : answer == Prompter::Cancel                             ? QMessageBox::Cancel
                : answer == Prompter::Yes                                ? QMessageBox::Yes
                                                                         : QMessageBox::No;
        box->button(press)->click();
    });

    QtPrompter prompter;
    // message takes the body text before the caption: "Save changes ?" is the text and "Save
    // changes" the window title.
    const Prompter::Button result =
            prompter.message(nullptr, QStringLiteral("Save changes ?"), QStringLiteral("Save changes"),
                             buttons, icon);

    QCOMPARE(result, answer);
    QCOMPARE(caption, QStringLiteral("Save changes"));
    QCOMPARE(text, QStringLiteral("Save changes ?"));
    QCOMPARE(seenButtons, qtButtons);
    QCOMPARE(seenIcon, qtIcon);
}

void TestPrompter::questionClosedWithoutAnswer_data()
{
    QTest::addColumn<bool>("byEscape");  // else by the close box
    QTest::newRow("Esc") << true;
    QTest::newRow("close box") << false;
}

void TestPrompter::questionClosedWithoutAnswer()
{
    // A Yes/No/Cancel question left by Esc or the close box answers Cancel,
    // never No: the step that asked is abandoned and nothing is discarded.
    QFETCH(bool, byEscape);
    whenShown<QMessageBox>([&](QMessageBox *box) {
        if (byEscape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    QtPrompter prompter;
    const Prompter::Button result = prompter.message(
        nullptr, QStringLiteral("Save ?"), QStringLiteral("Save changes"),
        Prompter::Yes | Prompter::No | Prompter::Cancel, Prompter::Icon::Question);
    QCOMPARE(result, Prompter::Cancel);
}

void TestPrompter::errorBox()
{
    QString caption, text;
    int buttons = 0, icon = -1;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        caption = box->windowTitle();
        text = box->text();
        buttons = int(box->standardButtons());
        icon = int(box->icon());
        box->button(QMessageBox::Ok)->click();
    });
    // errorBox takes no caption. The title is the fixed program name, with an Ok button and the
    // Critical icon.
    QtPrompter().errorBox(nullptr, QStringLiteral("Error in item numbers !"));
    QCOMPARE(caption, QStringLiteral("Lexigrid"));
    QCOMPARE(text, QStringLiteral("Error in item numbers !"));
    QCOMPARE(buttons, int(QMessageBox::Ok));
    QCOMPARE(icon, int(QMessageBox::Critical));
}

void TestPrompter::openDialog()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file is created empty because the dialog opens in ExistingFile mode, where only an
    // existing file can be accepted.
    const QString existing = dir.filePath(QStringLiteral("eng.bin"));
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    Prompter::FileRequest request;
    request.title = QStringLiteral("Open Binary File");
    // Two filters joined by ";;" must reach the dialog as two separate name filters.
    request.filter = QStringLiteral("Binary File (.bin) (*.bin);;VEK Language File (.vkl) (*.vkl)");
    request.defaultSuffix = QStringLiteral("bin");
    request.fileName = existing;

    QString title, suffix;
    QStringList filters;
    int mode = -1, accept = -1;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        mode = dialog->fileMode();
        accept = dialog->acceptMode();
        static_cast<QDialog *>(dialog)->accept();
    });
    // Accepting returns the preselected file name unchanged.
    QCOMPARE(QtPrompter().openFileName(nullptr, request), existing);
    QCOMPARE(title, request.title);
    QCOMPARE(filters, (QStringList{"Binary File (.bin) (*.bin)", "VEK Language File (.vkl) (*.vkl)"}));
    QCOMPARE(suffix, QStringLiteral("bin"));
    QCOMPARE(mode, int(QFileDialog::ExistingFile));
    QCOMPARE(accept, int(QFileDialog::AcceptOpen));

    whenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    // A cancelled dialog gives an empty QString.
    QCOMPARE(QtPrompter().openFileName(nullptr, request), QString());
}

void TestPrompter::saveDialog_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("asks before overwriting") << true;
    QTest::newRow("does not ask") << false;
}

void TestPrompter::saveDialog()
{
    QFETCH(bool, confirm);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    Prompter::FileRequest request;
    request.title = QStringLiteral("Save Binary File");
    request.filter = QStringLiteral("VEK Language File (.vkl) (*.vkl)");
    request.defaultSuffix = QStringLiteral("vkl");
    request.fileName = dir.filePath(QStringLiteral("fin-Mod"));
    request.confirmOverwrite = confirm;

    // confirmOverwrite set to true must leave DontConfirmOverwrite off, and false must set it.
    bool dontConfirm = !confirm;
    int accept = -1;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        dontConfirm = dialog->testOption(QFileDialog::DontConfirmOverwrite);
        accept = dialog->acceptMode();
        static_cast<QDialog *>(dialog)->accept();
    });
    // The dialog itself adds the default suffix to a name without one.
    QCOMPARE(QtPrompter().saveFileName(nullptr, request), dir.filePath(QStringLiteral("fin-Mod.vkl")));
    QCOMPARE(dontConfirm, !confirm);
    QCOMPARE(accept, int(QFileDialog::AcceptSave));

    whenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    // Rejecting the save dialog gives an empty QString.
    QCOMPARE(QtPrompter().saveFileName(nullptr, request), QString());
}

QTEST_MAIN(TestPrompter)
#include "test_prompter.moc"
