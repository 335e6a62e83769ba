#include "Workspace.h"

#include "CodePageGuess.h"
#include "FileBytes.h"
#include "GridColumns.h"
#include "LangFile.h"
#include "LetterSample.h"
#include "Progress.h"
#include "TableLoad.h"
#include "WholeFile.h"

#include <QFileInfo>

#include <new>

namespace {

const QString kUnknownError = QStringLiteral("Unknown file handling error.");

} // namespace

Workspace::Workspace(QObject *parent)
    : QObject(parent)
    , m_edit(new LangDocument(this))
    , m_reference(new LangDocument(this))
    , m_status(std::make_unique<TranslationStatus>())
{
    m_edit->setObjectName(QStringLiteral("EditDocument"));
    m_reference->setObjectName(QStringLiteral("DefaultDocument"));
    m_status->setReference(&m_reference->store(), TranslationStatus::Reference::None);
    m_status->setEditCodePage(m_edit->codePage());
    m_status->setReferenceCodePage(m_reference->codePage());
    m_status->setEdit(&m_edit->store());
    // Each language's letters are measured in its own code page.
    connect(m_edit, &LangDocument::codePageChanged, this,
            [this](const CodePage &codePage) { m_status->setEditCodePage(codePage); });
    connect(m_reference, &LangDocument::codePageChanged, this,
            [this](const CodePage &codePage) { m_status->setReferenceCodePage(codePage); });
    connect(m_reference, &LangDocument::loaded, this, [this] { updateReferenceKind(); });
    // The edit language's marks lie over its states, word by word as the
    // states count the words.
    m_edit->setWordLocator([this](int row) { return m_status ? m_status->edit().wordAt(row) : -1; });
    m_status->setReviewMarks(&m_edit->reviewMarks());
    connect(m_edit, &LangDocument::reviewMarksChanged, this, [this](const std::vector<int> &words) {
        if (m_status)
            m_status->reviewMarksChanged(words);
    });
}

Workspace::~Workspace()
{
    // The states stop following the stores before the documents go.
    m_status.reset();
}

QString Workspace::cantOpenMessage(const QString &fileName)
{
    return QStringLiteral("Can't open file ") + fileName + QStringLiteral(".");
}

QString Workspace::writeErrorMessage()
{
    return QStringLiteral("Error on writing file.");
}

bool Workspace::holdsLanguage(const CellStore &store)
{
    return !store.cellView(ColNro, 1).isEmpty();
}

Workspace::OpenOutcome Workspace::open(Side side, const QString &fileName, const CodePage &codePage,
                                       const ProgressFactory &progress)
{
    OpenOutcome outcome;
    WordFactsList facts;
    ReviewMarks marks;
    try {
        // The bytes go as soon as the table is read from them, before a
        // document takes it: the file and the grids' tables are never in
        // memory at once.
        FileBytes bytes;
        switch (WholeFile::read(fileName, &bytes)) {
        case WholeFile::ReadStatus::Ok:
            outcome = readTable(side, bytes.view(), codePage, progress, &facts);
            if (side == Side::Edit && outcome.result == OpenOutcome::Result::Opened)
                marks = readReviewMarks(fileName, facts, &outcome);
            break;
        case WholeFile::ReadStatus::CantOpen:
        case WholeFile::ReadStatus::NotRegular:
            // A folder, a FIFO or a device is refused before anything is
            // read from it.
            outcome.message = cantOpenMessage(fileName);
            break;
        case WholeFile::ReadStatus::TooLarge:
            outcome.message = QStringLiteral("Can't open file ") + fileName
                    + QStringLiteral(". It is larger than any language file (1 GiB).");
            break;
        case WholeFile::ReadStatus::ReadError:
            outcome.message = kUnknownError;
            break;
        }
    } catch (const std::bad_alloc &) {
        outcome.message = kUnknownError;
    }
    return takeTable(side, fileName, codePage, std::move(facts), outcome, std::move(marks));
}

Workspace::OpenOutcome Workspace::openBytes(Side side, QByteArrayView file, const QString &fileName,
                                            const CodePage &codePage, const ProgressFactory &progress)
{
    WordFactsList facts;
    OpenOutcome outcome;
    try {
        outcome = readTable(side, file, codePage, progress, &facts);
    } catch (const std::bad_alloc &) {
        outcome.message = kUnknownError;
    }
    return takeTable(side, fileName, codePage, std::move(facts), outcome);
}

Workspace::OpenOutcome Workspace::readTable(Side side, QByteArrayView file, const CodePage &codePage,
                                            const ProgressFactory &progress, WordFactsList *facts)
{
    // The words are read into a table of their own; the document takes it
    // over only once every word was read, so a refused or cancelled file
    // changes nothing.
    OpenOutcome outcome;
    m_loadTable.setRowCount(1);
    m_loadTable.clearBelowHeader();
    m_loadTable.setRow(0, document(side)->store().row(0));
    const LangFileReader reader(file);
    const LangFileReader::Error error = reader.checkFile();
    if (error != LangFileReader::Error::None) {
        outcome.message = LangFileReader::message(error);
        return outcome;
    }
    const quint32 count = reader.wordCount();
    const std::unique_ptr<Progress> shown = progress ? progress() : nullptr;
    ProgressTicker ticker(shown.get(), count);
    const TableLoad::Result read = TableLoad::read(reader, file, m_loadTable, codePage, &ticker, facts);
    // Cancel leaves both sides as they were, as a refused file does.
    if (read.cancelled) {
        outcome.result = OpenOutcome::Result::Cancelled;
        return outcome;
    }
    if (read.error != LangFileReader::Error::None) {
        outcome.message = LangFileReader::message(read.error, read.word);
        return outcome;
    }
    outcome.result = OpenOutcome::Result::Opened;
    outcome.rows = read.rows;
    outcome.words = int(count);
    // While the bytes are at hand: a sample of them, not the table.
    outcome.lettersLookLike = CodePageGuess::hint(LetterSample::take(reader), codePage);
    m_loadTable.setRowCount(qMax(11, read.rows + 1));
    return outcome;
}

Workspace::OpenOutcome Workspace::takeTable(Side side, const QString &fileName, const CodePage &codePage,
                                            WordFactsList facts, OpenOutcome outcome, ReviewMarks marks)
{
    // Emptied afterwards, the staging table lets go of the rows it took
    // from the document, without copying columns the other side may share.
    struct Emptied
    {
        CellStore &table;
        ~Emptied()
        {
            table.setRowCount(1);
            table.clearBelowHeader();
        }
    } emptied{m_loadTable};
    if (outcome.result != OpenOutcome::Result::Opened)
        return outcome;

    LangDocument *document = this->document(side);
    CellStore::makeRoomFor(m_loadTable.rowCount());
    if (side == Side::Edit)
        m_status->expectEditFacts(std::move(facts), codePage);
    else
        m_status->expectReferenceFacts(std::move(facts), codePage);
    document->load(m_loadTable, fileName, std::move(marks));
    document->setCodePage(codePage);
    // A reference of its own now measures the edit language's words.
    if (side == Side::Default)
        outcome.reviewedDropped = checkReviewReferences();

    // A blank side takes a copy of the language just loaded.
    if (holdsLanguage(Side::Edit)) {
        if (!holdsLanguage(Side::Default)) {
            copy(Side::Edit, Side::Default);
            outcome.copied = true;
            outcome.copiedTo = Side::Default;
        }
    } else {
        copy(Side::Default, Side::Edit);
        outcome.copied = true;
        outcome.copiedTo = Side::Edit;
    }
    return outcome;
}

void Workspace::copy(Side from, Side to)
{
    // The copy is a language of its own, with a history of its own. Its
    // words are the same: their facts are copied, not worked out again.
    CellStore table;
    table.assignFrom(document(from)->store());
    m_status->expectCopiedFacts(to == Side::Edit);
    document(to)->load(table, document(from)->fileName());
    document(to)->setCodePage(document(from)->codePage());
}

void Workspace::updateReferenceKind()
{
    // A default language copied from the edit language (or loaded from the
    // same file) is no reference to measure it against.
    TranslationStatus::Reference kind = TranslationStatus::Reference::Own;
    if (!holdsLanguage(Side::Default))
        kind = TranslationStatus::Reference::None;
    else if (m_reference->fileName() == m_edit->fileName())
        kind = TranslationStatus::Reference::Copy;
    m_status->setReferenceKind(kind);
}

Workspace::SaveOutcome Workspace::save(const QString &fileName, const ProgressFactory &progress)
{
    SaveOutcome outcome;
    QByteArray file;
    // The file holds exactly the words the table shows, numbered 1 to N in
    // order; a table numbered otherwise is refused, not cut short.
    LangDocument::EncodeFailure failure;
    const std::unique_ptr<Progress> shown = progress ? progress() : nullptr;
    if (!m_edit->encode(&file, &failure, shown.get())) {
        // Cancelled before a byte was written: the old file is untouched.
        if (failure.cancelled) {
            outcome.result = SaveOutcome::Result::Cancelled;
            return outcome;
        }
        outcome.message = failure.message;
        outcome.row = failure.misnumberedRow > 0 ? failure.misnumberedRow : failure.faultRow;
        return outcome;
    }
    outcome.wordCount = m_edit->wordCount();

    // Only a completely encoded table reaches the disk, and it replaces an
    // existing file only once all of it was written.
    switch (WholeFile::replace(fileName, file)) {
    case WholeFile::WriteStatus::Ok:
        break;
    case WholeFile::WriteStatus::CantCreate:
        outcome.result = SaveOutcome::Result::CantCreate;
        outcome.message = cantOpenMessage(fileName);
        return outcome;
    case WholeFile::WriteStatus::WriteError:
        outcome.result = SaveOutcome::Result::WriteError;
        outcome.message = writeErrorMessage();
        return outcome;
    }
    if (!writeReviewMarks(fileName, &outcome))
        return outcome;
    m_edit->setFileName(fileName);
    m_edit->markSaved();
    outcome.result = SaveOutcome::Result::Saved;
    return outcome;
}
