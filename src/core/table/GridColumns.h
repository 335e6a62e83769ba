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

// Header row texts, column by column; the editor's grids and lexigrid-tool's
// text form share them.
inline constexpr const char *GridColumnTitles[GridColumnCount] = {
    "Nro", "Item", "Full", "Word", "Font", "Word String"};
