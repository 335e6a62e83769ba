#pragma once

#include <QString>

// A count as the editor shows it everywhere: digits grouped in threes,
// "1,000,000", whatever the user's locale, so that every panel and message
// reads alike.
QString groupedFigure(qint64 value);
