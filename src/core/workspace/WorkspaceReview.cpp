#include "Workspace.h"

#include "ReviewFile.h"
#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>

// The edit language's review marks in their side file: read with the
// language, checked against the words they were saved for, written with
// every save.

QString Workspace::reviewedDroppedMessage(int count)
{
    return ReviewFile::droppedMessage(count);
}

QString Workspace::reviewWarningMessage(const QString &sideFile, const QString &problem)
{
    return QStringLiteral("The review marks in %1 could not be read: %2. The language opens without "
                          "them, and saving it replaces that file.")
            .arg(sideFile, problem);
}

quint32 Workspace::referenceDigest(int word) const
{
    const WordFactsTable &reference = m_status->reference();
    return word < reference.wordCount() ? ReviewMarks::shortDigest(reference.facts(word).digest) : 0;
}

ReviewMarks Workspace::readReviewMarks(const QString &fileName, const WordFactsList &facts,
                                       OpenOutcome *outcome)
{
    const QString path = ReviewFile::pathFor(fileName);
    // No side file is the common case: a language nobody marked.
    if (!QFileInfo::exists(path))
        return ReviewMarks();
    QByteArray bytes;
    QString reason;
    const WholeFile::ReadStatus status = WholeFile::read(path, &bytes, &reason);
    if (status != WholeFile::ReadStatus::Ok) {
        outcome->reviewWarning = reviewWarningMessage(path, reason.isEmpty() ? QStringLiteral("it cannot be read") : reason);
        return ReviewMarks();
    }
    ReviewFile::Decoded decoded = ReviewFile::decode(bytes);
    if (!decoded.problem.isEmpty()) {
        outcome->reviewWarning = reviewWarningMessage(path, decoded.problem);
        return ReviewMarks();
    }
    ReviewMarks &marks = decoded.marks;
    int dropped = marks.dropChangedTranslations(int(facts.size()), [&](int word) {
        return ReviewMarks::shortDigest(facts[size_t(word)].digest);
    });
    // The reference held now is the one they are measured against; a copy
    // of the language itself is none.
    if (m_status->hasReference() && m_reference->fileName() != fileName)
        dropped += marks.dropChangedReferences([this](int word) { return referenceDigest(word); });
    outcome->reviewedDropped = dropped;
    return std::move(marks);
}

int Workspace::checkReviewReferences()
{
    if (!m_status->hasReference())
        return 0;
    return m_edit->checkReviewReferences([this](int word) { return referenceDigest(word); });
}

bool Workspace::writeReviewMarks(const QString &fileName, SaveOutcome *outcome)
{
    const QString path = ReviewFile::pathFor(fileName);
    const ReviewMarks &marks = m_edit->reviewMarks();
    const auto failed = [&] {
        outcome->result = SaveOutcome::Result::WriteError;
        outcome->message = QStringLiteral("Error on writing file ") + path + QLatin1Char('.');
        return false;
    };
    if (marks.isEmpty()) {
        // Marks of an older table must not come back with the next open;
        // anything but a file there is no side file of ours.
        const QFileInfo old(path);
        if (old.exists() && !old.isDir() && !QFile::remove(path))
            return failed();
        return true;
    }
    const WordFactsTable &edit = m_status->edit();
    const bool measured = m_status->hasReference();
    ReviewFile::Digests digests;
    digests.translation = [&](int word) {
        return word < edit.wordCount() ? ReviewMarks::shortDigest(edit.facts(word).digest) : 0;
    };
    digests.reference = [&](const ReviewMarks::Entry &entry) {
        // Without a reference, what the side file said is kept for the
        // next one to be held against.
        if (!measured)
            return entry.referencePending ? entry.referenceDigest : 0;
        return referenceDigest(entry.word);
    };
    const QByteArray json = ReviewFile::encode(marks, edit.wordCount(), digests);
    if (WholeFile::replace(path, json) != WholeFile::WriteStatus::Ok)
        return failed();
    return true;
}
