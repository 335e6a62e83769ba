#pragma once

#include "CodePage.h"
#include "LangDocument.h"
#include "TranslationStatus.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Progress;

// What a translator works on, without any window: the edit language, the
// default (reference) language beside it, and the word states that measure
// one against the other. Opening and saving a language are its use cases;
// a window asks for the file name and shows the outcome.
class Workspace : public QObject
{
    Q_OBJECT
public:
    enum class Side { Default = 0, Edit = 1 };
    // Made only once the work is known to be long enough to show, as a
    // load makes it after the file passed its checks.
    using ProgressFactory = std::function<std::unique_ptr<Progress>()>;

    explicit Workspace(QObject *parent = nullptr);
    ~Workspace() override;

    LangDocument *edit() const { return m_edit; }
    LangDocument *reference() const { return m_reference; }
    LangDocument *document(Side side) const { return side == Side::Edit ? edit() : reference(); }
    TranslationStatus *status() const { return m_status.get(); }

    // A table holds a language when its row 1 has a non-empty Nro.
    static bool holdsLanguage(const CellStore &store);
    bool holdsLanguage(Side side) const { return holdsLanguage(document(side)->store()); }

    struct OpenOutcome
    {
        enum class Result { Opened, Refused, Cancelled };
        Result result = Result::Refused;
        QString message;   // why the file was refused
        int words = 0;     // the words read
        int rows = 0;      // the rows they took below the header row
        // A blank side took a copy of the language the other one holds:
        // the default side of the edit language just read, or the edit
        // side of the default language.
        bool copied = false;
        Side copiedTo = Side::Default;
        // Another offered code page the file's letters of font 0 look
        // like than the one they were read in, or null.
        const CodePage *lettersLookLike = nullptr;
        // The edit language's review marks (its side file, ReviewFile):
        // reviewed marks dropped because the word or its reference word
        // changed since they were saved, and why a side file could not be
        // read (empty when it was, or there is none). Neither stops the
        // load.
        int reviewedDropped = 0;
        QString reviewWarning;
    };
    // Reads 'fileName' into a table of its own, its letters of font 0 in
    // 'codePage'; only a file whose every word was read replaces the
    // language of 'side', so a refused or cancelled file changes nothing.
    // A blank side takes a copy of the language the other side then holds.
    // The edit language takes the review marks of its side file, if there
    // is one; a reference opened takes the place of the one the marks were
    // saved against.
    OpenOutcome open(Side side, const QString &fileName, const CodePage &codePage,
                     const ProgressFactory &progress = {});
    // The same for the bytes of a language file held in memory, which then
    // goes by 'fileName'.
    OpenOutcome openBytes(Side side, QByteArrayView file, const QString &fileName,
                          const CodePage &codePage, const ProgressFactory &progress = {});

    struct SaveOutcome
    {
        enum class Result {
            Saved,
            Refused,     // the table cannot be encoded: message, row
            Cancelled,   // stopped before a byte was written
            CantCreate,  // the file could not be created: message
            WriteError,  // writing failed; the old file stays
        };
        Result result = Result::Refused;
        QString message;
        int row = 0;        // the row that stops a refused save
        int wordCount = 0;  // the words the table holds
    };
    // Encodes the edit language and replaces 'fileName' with it, all or
    // nothing; a saved language is unmodified and has that file name. Its
    // review marks replace the side file, the same way; a table without
    // marks removes a side file left from before, so that no old marks
    // come back with the next open. A side file that cannot be written is
    // a WriteError after the language file was written.
    SaveOutcome save(const QString &fileName, const ProgressFactory &progress = {});

    // The editor's messages for a file it cannot open or create, and for
    // one whose writing failed.
    static QString cantOpenMessage(const QString &fileName);
    static QString writeErrorMessage();
    // "3 reviewed marks dropped: the words changed since."
    static QString reviewedDroppedMessage(int count);
    // The warning for a side file that could not be read.
    static QString reviewWarningMessage(const QString &sideFile, const QString &problem);

private:
    // Reads 'file' into the staging table; Opened when every word was read.
    OpenOutcome readTable(Side side, QByteArrayView file, const CodePage &codePage,
                          const ProgressFactory &progress, WordFactsList *facts);
    // The document of 'side' takes the staging table read for 'outcome',
    // and a blank side a copy; the staging table is emptied either way.
    OpenOutcome takeTable(Side side, const QString &fileName, const CodePage &codePage,
                          WordFactsList facts, OpenOutcome outcome, ReviewMarks marks = ReviewMarks());
    // The side file of 'fileName' for the table whose facts are 'facts',
    // its stale reviewed marks dropped (WorkspaceReview.cpp).
    ReviewMarks readReviewMarks(const QString &fileName, const WordFactsList &facts, OpenOutcome *outcome);
    // The marks read with the edit language against the reference now held.
    int checkReviewReferences();
    // False, with the outcome told why, when the side file could not be
    // written or removed.
    bool writeReviewMarks(const QString &fileName, SaveOutcome *outcome);
    quint32 referenceDigest(int word) const;
    void copy(Side from, Side to);
    void updateReferenceKind();

    // Children, deleted after the states, which follow their stores.
    LangDocument *m_edit = nullptr;
    LangDocument *m_reference = nullptr;
    std::unique_ptr<TranslationStatus> m_status;
    // The table a load reads into before a document takes it over.
    CellStore m_loadTable;
};
