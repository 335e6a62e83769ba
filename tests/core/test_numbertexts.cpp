// Nro and Item texts are shared for the numbers languages reach; whichever
// way a text is made, it is the same text.
#include "CellText.h"

#include <QtTest>

class TestNumberTexts : public QObject
{
    Q_OBJECT
private slots:
    void formsOfEveryRange_data();
    void formsOfEveryRange();
    void textsStayValid();
};

void TestNumberTexts::formsOfEveryRange_data()
{
    QTest::addColumn<qint32>("value");
    for (qint32 v : {0, 1, 9, 10, 255, 4095, 4096, 4097, 8191, 8192, 65535, 65536, 100000,
                     2097151, 2097152, 3000000, 2147483647, -1, -10, -2147483647 - 1})
        QTest::addRow("%d", v) << v;
}

void TestNumberTexts::formsOfEveryRange()
{
    QFETCH(qint32, value);
    // In order, as loading asks, and again, out of order.
    for (qint32 v = 0; v <= 20000; ++v)
        QCOMPARE(CellText::decimalForm(v), QString::number(v));
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(CellText::decimalForm(value), QString::number(value));
        QCOMPARE(CellText::itemForm(value),
                 QString::number(quint32(value), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
}

void TestNumberTexts::textsStayValid()
{
    QStringList kept;
    for (qint32 v = 0; v < 300000; v += 7)
        kept << CellText::decimalForm(v) << CellText::itemForm(v);
    // Growing the shared texts further moves none of those handed out.
    for (qint32 v = 0; v < 600000; ++v)
        CellText::itemForm(v);
    int i = 0;
    for (qint32 v = 0; v < 300000; v += 7, i += 2) {
        QCOMPARE(kept.at(i), QString::number(v));
        QCOMPARE(kept.at(i + 1), QString::number(v, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    // A copy that is changed is a text of its own.
    QString changed = CellText::decimalForm(42);
    changed.append(QLatin1Char('x'));
    QCOMPARE(changed, QStringLiteral("42x"));
    QCOMPARE(CellText::decimalForm(42), QStringLiteral("42"));
}

QTEST_GUILESS_MAIN(TestNumberTexts)
#include "test_numbertexts.moc"
