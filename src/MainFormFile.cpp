#include "MainForm.h"

#include "FileBytes.h"
#include "LangDocument.h"
#include "LangFile.h"
#include "Progress.h"
#include "Prompter.h"
#include "RaisedError.h"
#include "RedrawSuspension.h"
#include "StatusPanels.h"
#include "TableLoad.h"
#include "WholeFile.h"
#include "WordRows.h"


#include <QFileInfo>

#include <algorithm>

namespace {

const QString kEditPanel = QStringLiteral("Edit Language : Words = ");
const QString kDefaultPanel = QStringLiteral("Default Language : Words = ");
const QString kFileError = QStringLiteral("File Error");
const QString kSaveError = QStringLiteral("Save Error");

// A read that failed after the file was opened.
struct ReadFailure
{
};

// A write or commit that failed after the file was opened.
struct WriteFailure
{
};

// The user cancelled a save before anything was written.
struct SaveCancelled
{
};


// Buff holds a file only for the length of one load or save.
class BufferRelease
{
public:
    explicit BufferRelease(QByteArray &buffer)
        : m_buffer(buffer)
    {
    }
    ~BufferRelease() { m_buffer = QByteArray(); }
    BufferRelease(const BufferRelease &) = delete;
    BufferRelease &operator=(const BufferRelease &) = delete;

private:
    QByteArray &m_buffer;
};

void showError(QWidget *parent, const QString &text, const QString &caption)
{
    Prompter::current()->message(parent, text, caption, Prompter::Ok | Prompter::Cancel,
                                 Prompter::Icon::Error);
}

// The bytes of the file to load, read into 'bytes' and seen through the
// array returned, or the message that refuses it.
QByteArray readLanguageFile(const QString &fileName, FileBytes *bytes)
{
    QString reason;
    switch (WholeFile::read(fileName, bytes, &reason)) {
    case WholeFile::ReadStatus::Ok:
        break;
    case WholeFile::ReadStatus::CantOpen:
    case WholeFile::ReadStatus::NotRegular:
        // A folder, a FIFO or a device is refused before anything is read
        // from it.
        raiseText(QStringLiteral("Can't open file ") + fileName + QStringLiteral("."));
    case WholeFile::ReadStatus::TooLarge:
        raiseText(QStringLiteral("Can't open file ") + fileName
                  + QStringLiteral(". It is larger than any language file (1 GiB)."));
    case WholeFile::ReadStatus::ReadError:
        throw ReadFailure{};
    }
    const QByteArrayView view = bytes->view();
    return QByteArray::fromRawData(view.data(), view.size());
}


} // namespace

LangDocument *TFormMain::documentOf(const StringGrid *grid) const
{
    return grid == StringGrid1 ? m_editDocument : m_defaultDocument;
}

void TFormMain::copyGrid(StringGrid *from, StringGrid *to)
{
    // The copy is a language of its own, with a history of its own. Its
    // words are the same: their facts are copied, not worked out again.
    CellStore copy;
    copy.assignFrom(from->store());
    m_translation->expectCopiedFacts(to == StringGrid1);
    RedrawSuspension suspension(to);
    documentOf(to)->load(copy, documentOf(from)->fileName());
    documentOf(to)->setCodePage(documentOf(from)->codePage());
}

bool TFormMain::holdsLanguage(const StringGrid *grid)
{
    return !grid->store().cellView(ColNro, 1).isEmpty();
}

void TFormMain::ActionOpenDefExecute(QObject *)
{
    ReadFile(0);
}

void TFormMain::ActionOpenEditExecute(QObject *)
{
    ReadFile(1);
}

void TFormMain::ReadFile(int target)
{
    if (!SaveEdited())
        return;
    if (!OpenDialog.execute(this))
        return;
    saveDialogFolders();
    loadFile(target, OpenDialog.fileName());
}

void TFormMain::openEditFile(const QString &fileName)
{
    OpenDialog.setFileName(fileName);
    loadFile(1, fileName);
}

void TFormMain::openFromCommandLine(const QString &defaultFile, const QString &editFile)
{
    // The edit language first, so that the default grid does not mirror a
    // language that is about to be replaced.
    if (!editFile.isEmpty())
        openEditFile(editFile);
    if (!defaultFile.isEmpty()) {
        OpenDialog.setFileName(defaultFile);
        loadFile(0, defaultFile);
    }
}

bool TFormMain::loadFile(int target, const QString &fileName)
{
    StringGrid *const grid = target == 1 ? StringGrid1 : StringGridEng;

    // The words are read into a table of their own; the grid takes it over
    // only once every word was read, so a refused file changes nothing.
    // Emptied afterwards, the table lets go of the rows it took from the
    // grid, without copying columns the other grid may share.
    CellStore &table = m_loadTable;
    struct Emptied
    {
        CellStore &table;
        ~Emptied()
        {
            table.setRowCount(1);
            table.clearBelowHeader();
        }
    } emptied{table};
    table.setRowCount(1);
    table.setRow(0, grid->store().row(0));
    m_loadCodePage = &loadCodePage(target, fileName);
    int wordsRead = 0;
    WordFactsList loadedFacts;
    QString failure;
    {
        // Buff only looks at the bytes; they go once it has let go of them.
        FileBytes fileBytes;
        BufferRelease release(Buff);
        try {
            Buff = readLanguageFile(fileName, &fileBytes);
            const LangFileReader reader(Buff);
            const LangFileReader::Error error = reader.checkFile();
            if (error != LangFileReader::Error::None)
                raiseText(LangFileReader::message(error));

            const quint32 count = reader.wordCount();
            const std::unique_ptr<Progress> progress = Prompter::current()->progress(
                this, QStringLiteral("Opening ") + QFileInfo(fileName).fileName() + QStringLiteral("..."));
            ProgressTicker ticker(progress.get(), count);
            const TableLoad::Result read =
                    TableLoad::read(reader, Buff, table, *m_loadCodePage, &ticker, &loadedFacts);
            // Cancel leaves both grids as they were, as a refused file does.
            if (read.cancelled)
                return false;
            if (read.error != LangFileReader::Error::None)
                raiseText(LangFileReader::message(read.error, read.word));
            LoadRow = read.rows;
            wordsRead = int(count);
            table.setRowCount(qMax(11, LoadRow + 1));
        } catch (const RaisedText &raised) {
            failure = raised.text;
        } catch (...) {
            failure = QStringLiteral("Unknown file handling error.");
        }
    }
    if (!failure.isNull()) {
        // Shown after the handler has unwound, with the buffer already released.
        showError(this, failure, kFileError);
        return false;
    }

    {
        RedrawSuspension suspension(grid);
        expectFacts(grid, std::move(loadedFacts), *m_loadCodePage);
        documentOf(grid)->load(table, fileName);
        documentOf(grid)->setCodePage(*m_loadCodePage);
    }
    const QString wordsText = QString::number(wordsRead);
    if (target == 1) {
        StatusBar->setPanelText(1, kEditPanel + wordsText);
        Edited = false;
        enableEditing();
        rememberEditFile(fileName);
        m_savedTo.clear();
    } else {
        StatusBar->setPanelText(0, kDefaultPanel + wordsText);
    }

    // A blank grid takes a copy of the language just loaded.
    if (holdsLanguage(StringGrid1)) {
        if (!holdsLanguage(StringGridEng)) {
            copyGrid(StringGrid1, StringGridEng);
            StatusBar->setPanelText(0, kDefaultPanel + wordsText);
        }
    } else {
        copyGrid(StringGridEng, StringGrid1);
        StatusBar->setPanelText(1, kEditPanel + wordsText);
        Edited = false;
        enableEditing();
        // A new edit language: Save asks for a name again.
        m_savedTo.clear();
    }
    // The changed state is the edit language's own: a default language
    // loaded beside it leaves it alone.
    WordCount = m_editDocument->wordCount();
    updateTitle();

    StringGrid1->setRow(1);
    StringGrid1->setCol(2);
    StringGridEng->setRow(1);
    StringGridEng->setCol(2);
    return true;
}

void TFormMain::ReadToList(int number, int position, unsigned int byteCount, StringGrid *grid)
{
    readWordInto(grid->store(), number, position, byteCount);
    // The rows were written past the end, where the store keeps them; the
    // grid shows them once its count reaches them.
    if (LoadRow >= grid->rowCount())
        grid->setRowCount(LoadRow + 1);
}

void TFormMain::readWordInto(CellStore &store, int number, int position, unsigned int byteCount)
{
    // The position is a 32-bit file position handed over as an int.
    const LangFileReader reader(Buff);
    LangWord word;
    const LangFileReader::Error error =
        reader.readWordAt(quint32(position), quint32(byteCount), &word);
    if (error != LangFileReader::Error::None)
        raiseText(LangFileReader::message(error, quint32(number)));

    const QVector<CellStore::Row> rows =
        WordRows::toRows(number, word, m_loadCodePage ? *m_loadCodePage : CodePage::latin1());
    // Rows past the end are kept by the store and show once the count
    // reaches them.
    for (const CellStore::Row &texts : rows)
        store.setRow(++LoadRow, texts);
}

void TFormMain::ActionSaveEditExecute(QObject *)
{
    saveEditLanguage();
}

void TFormMain::ActionSaveExecute(QObject *)
{
    saveEditLanguage(m_savedTo);
}

bool TFormMain::saveEditLanguage(const QString &fileName)
{
    if (!holdsLanguage(StringGrid1)) {
        Prompter::current()->message(this, QStringLiteral("You must load some .bin/lang data first."),
                                     QStringLiteral("Can't save"), Prompter::Ok,
                                     Prompter::Icon::Warning);
        return false;
    }

    QString target = fileName;
    if (target.isEmpty()) {
        // The name proposed is the edit language's own, whichever file was
        // opened into the other grid since.
        const QString own = m_editDocument->fileName();
        SaveDialog.setFileName(own.left(qMax(0, own.size() - 4)) + QStringLiteral("-Mod"));
        if (!SaveDialog.execute(this))
            return false;
        saveDialogFolders();
        target = SaveDialog.fileName();
    }

    QString failure;
    QString caption;
    int misnumberedRow = 0;
    try {
        writeEditLanguage(target, &misnumberedRow);
        m_editDocument->setFileName(target);
        m_editDocument->markSaved();
        Edited = false;
        m_savedTo = target;
        rememberEditFile(target);
        updateTitle();
        return true;
    } catch (const RaisedText &raised) {
        failure = raised.text;
        caption = kSaveError;
    } catch (const SaveCancelled &) {
        return false;
    } catch (...) {
        failure = QStringLiteral("Error on writing file.");
        caption = kFileError;
    }
    // The word that stops the save is shown behind the message.
    if (misnumberedRow > 0)
        showRefusedSave(misnumberedRow);
    showError(this, failure, caption);
    return false;
}

void TFormMain::writeEditLanguage(const QString &fileName, int *misnumberedRow)
{
    BufferRelease release(Buff);
    // The file holds exactly the words the grid shows, numbered 1 to N in
    // grid order; a grid numbered otherwise is refused, not cut short.
    LangDocument::EncodeFailure failure;
    const std::unique_ptr<Progress> progress = Prompter::current()->progress(
        this, QStringLiteral("Saving ") + QFileInfo(fileName).fileName() + QStringLiteral("..."));
    if (!m_editDocument->encode(&Buff, &failure, progress.get())) {
        // Cancelled before a byte was written: the old file is untouched.
        if (failure.cancelled)
            throw SaveCancelled{};
        *misnumberedRow = failure.misnumberedRow > 0 ? failure.misnumberedRow : failure.faultRow;
        raiseText(failure.message);
    }
    WordCount = m_editDocument->wordCount();

    // Only a completely encoded table reaches the disk, and it replaces an
    // existing file only once all of it was written.
    switch (WholeFile::replace(fileName, Buff)) {
    case WholeFile::WriteStatus::Ok:
        break;
    case WholeFile::WriteStatus::CantCreate:
        raiseText(QStringLiteral("Can't open file ") + fileName + QStringLiteral("."));
    case WholeFile::WriteStatus::WriteError:
        throw WriteFailure{};
    }
}

int TFormMain::WriteToBuff(int position, int number)
{
    const int head = GetItemRow(StringGrid1, number);
    if (head < 1)
        raiseText(QStringLiteral("Item nro ") + QString::number(number) + QStringLiteral(" not found."));

    // The head row and the rows after it up to the next head row; blank
    // rows at the end of the grid belong to the last word.
    const CellStore &store = StringGrid1->store();
    int end = head + 1;
    while (end < store.rowCount() && !store.holdsNro(end))
        ++end;

    QByteArray record;
    const WordRows::EncodeError error = WordRows::appendRecord(store, head, end, &record);
    if (error != WordRows::EncodeError::None)
        raiseText(WordRows::message(error, number));

    // The buffer grows as the record needs it.
    const qsizetype recordEnd = qsizetype(position) + record.size();
    if (Buff.size() < recordEnd)
        Buff.resize(recordEnd);
    std::copy(record.cbegin(), record.cend(), Buff.begin() + position);
    return int(record.size());
}

bool TFormMain::SaveEdited()
{
    // A table cut to no words holds no language any more, but its words
    // are changes all the same: they are not dropped without a question.
    const bool changed = (holdsLanguage(StringGrid1) && Edited) || m_editDocument->isModified();
    if (!changed)
        return true;
    // Cancel, Esc and the close box abandon the step that asked.
    const Prompter::Button answer = Prompter::current()->message(
        this, QStringLiteral("Would you like to save editedt\nwordlist before exit ?"),
        QStringLiteral("Save changes"), Prompter::Yes | Prompter::No | Prompter::Cancel,
        Prompter::Icon::Question);
    if (answer == Prompter::No)
        return true;
    if (answer != Prompter::Yes)
        return false;
    return saveEditLanguage();
}
