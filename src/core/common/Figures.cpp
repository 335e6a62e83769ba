/*
 * Formats counts through one fixed US English locale, built on first use.
 */
#include "Figures.h"

#include <QLocale>

QString groupedFigure(qint64 value)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(value);
}
