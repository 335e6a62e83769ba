#pragma once

// Columns of a word grid.
enum GridColumn {
    ColNro = 0,
    ColItem = 1,
    ColFull = 2,
    ColWord = 3,
    ColFont = 4,
    ColString = 5,
    GridColumnCount = 6
};
