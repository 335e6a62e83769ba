// The document's words as the records of a language file: the whole table
// encoded for a save, or one word.
#include "LangDocument.h"

#include "LangFile.h"
#include "Progress.h"
#include "RowOperations.h"
#include "WordNavigation.h"
#include "WordRows.h"

bool LangDocument::encode(QByteArray *file, EncodeFailure *failure, Progress *progress) const
{
    const WordNavigation::WordOrder order = WordNavigation::checkWordOrder(m_store);
    if (order.misnumberedRow > 0) {
        failure->message = RowOperations::itemNumbersMessage();
        failure->misnumberedRow = order.misnumberedRow;
        return false;
    }
    const int count = int(order.heads.size());
    LangFileWriter writer{quint32(count)};
    ProgressTicker ticker(progress, count);
    for (int k = 1; k <= count; ++k) {
        if (!ticker.tick(k - 1)) {
            failure->cancelled = true;
            return false;
        }
        // A word's rows reach the next head row; blank rows at the end of
        // the table belong to the last word. The record is made in place.
        const int head = order.heads[size_t(k - 1)];
        const int end = k < count ? order.heads[size_t(k)] : m_store.rowCount();
        const WordRows::EncodeError error =
                WordRows::appendRecord(m_store, head, end, writer.recordRoom(), *m_codePage);
        if (error != WordRows::EncodeError::None) {
            const WordRows::EncodeFault fault = WordRows::diagnose(m_store, head, end, *m_codePage);
            failure->message = WordRows::message(fault, k);
            failure->headRow = head;
            failure->faultRow = head + fault.part;
            return false;
        }
        writer.finishRecord();
    }
    *file = writer.takeData();
    return true;
}

bool LangDocument::encodeWord(int number, QByteArray *record, QString *refusal) const
{
    const int head = WordNavigation::getItemRow(m_store, number);
    if (head < 1) {
        *refusal = QStringLiteral("Item nro ") + QString::number(number) + QStringLiteral(" not found.");
        return false;
    }
    // The head row and the rows after it up to the next head row; blank
    // rows at the end of the table belong to the last word.
    int end = head + 1;
    while (end < m_store.rowCount() && !m_store.holdsNro(end))
        ++end;
    record->clear();
    const WordRows::EncodeError error = WordRows::appendRecord(m_store, head, end, record, *m_codePage);
    if (error != WordRows::EncodeError::None) {
        *refusal = WordRows::message(error, number);
        return false;
    }
    return true;
}
