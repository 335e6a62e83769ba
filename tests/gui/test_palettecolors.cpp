// Every colour of the window comes from the palette and reads on a light
// and a dark one: the grids' title columns, the default grid's button face,
// the word states' tints, the current cell of the grid without the focus,
// and the tool bar's pictures. The cells are rendered and their pixels
// measured by their contrast ratio (WCAG: 4.5 for text, 3 for strokes).
#include "ActionPictures.h"
#include "ColorContrast.h"
#include "ColorSamples.h"
#include "EditorFixture.h"
#include "Fixtures.h"
#include "Forms.h"
#include "GridColumns.h"
#include "GridWindow.h"
#include "MainForm.h"
#include "StringGrid.h"
#include "TranslationTint.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace ColorSamples;

// Tests share FormMain, kept by EditorFixture, and the scheme set through useScheme; cleanup puts
// the light scheme back after each one. Scheme values (Light, Dark, DarkStyleSheet) travel through
// the test data as plain ints.
class TestPaletteColors : public EditorFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void contrastRatio_data();
    void contrastRatio();
    void mixTakesTheAmountOfTheFirst();

    void fixedColumnsReadLikeTheTitles_data();
    void fixedColumnsReadLikeTheTitles();
    void defaultGridFollowsTheButtonFace_data();
    void defaultGridFollowsTheButtonFace();
    void tintsReadAndFollowThePalette_data();
    void tintsReadAndFollowThePalette();
    void currentCellOfTheGridWithoutFocusStandsApart_data();
    void currentCellOfTheGridWithoutFocusStandsApart();

    void picturesKeepTheirColoursWhereTheyRead_data();
    void picturesKeepTheirColoursWhereTheyRead();
    void toolBarPicturesReadOnTheBar_data();
    void toolBarPicturesReadOnTheBar();
    void themeIconComesFirst();

private:
    // The reference and a translation whose word 2 is still the reference's
    // and whose word 3 has a warning, both loaded.
    void openReferenceAndTranslation();
};

void TestPaletteColors::initTestCase()
{
    // Fusion draws the same way, and from the same standard palette, on every platform. So the
    // measured pixels and standardPalette() below do not depend on the machine's native style.
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Our own pictures, whatever icon theme the machine has.
    QIcon::setThemeSearchPaths({});
    // With no search paths, a theme of this name cannot be found, so every theme lookup misses and
    // the actions show the pictures built into the program. themeIconComesFirst sets this same
    // name back when it ends.
    QIcon::setThemeName(QStringLiteral("lexigrid-none"));
}

void TestPaletteColors::cleanup()
{
    // The light scheme goes back before the fixture tidies up, so a test that switched to a dark
    // scheme leaves no dark palette for the next one.
    useScheme(Light);
    EditorFixture::cleanup();
}

void TestPaletteColors::openReferenceAndTranslation()
{
    // Word 2 repeats the reference's text "Video" and word 3 is built with an extra argument.
    // These are the words tintsReadAndFollowThePalette later reads from model rows 1 and 2.
    const QVector<LangWord> reference{Fixtures::textWord(QStringLiteral("Pause")),
                                      Fixtures::textWord(QStringLiteral("Video")),
                                      Fixtures::textWord(QStringLiteral("Menu"))};
    const QVector<LangWord> translation{Fixtures::textWord(QStringLiteral("Tauko")),
                                        Fixtures::textWord(QStringLiteral("Video")),
                                        Fixtures::textWord(QStringLiteral("Valikko"), 7)};
    FormMain->openFromCommandLine(writeLanguage(QStringLiteral("ref.vkl"), reference),
                                  writeLanguage(QStringLiteral("fin.vkl"), translation));
    // Checks that the load happened before any colour is measured: grid row 2 of the string column
    // shows word 2.
    QCOMPARE(FormMain->StringGrid1->cells(ColString, 2), QStringLiteral("Video"));
}

// --- colour sums --------------------------------------------------------------

void TestPaletteColors::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("expected");
    // The figures WCAG's own examples give.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    // The ratio is the lighter luminance plus 0.05 over the darker plus 0.05, so it is the same
    // either way round: (1 + 0.05) / (0 + 0.05) = 21.
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    // #767676 and #777777 fall either side of TextRatio 4.5 (4.54 against 4.48), so the 0.01
    // tolerance below is fine enough to tell a passing grey from a failing one.
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    // Equal colours give the lowest possible ratio, 1.
    QTest::newRow("same grey") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
}

void TestPaletteColors::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, expected);
    // Compared within 0.01 because the expected figures are rounded to two places. The message
    // prints the ratio actually computed.
    QVERIFY2(std::abs(ColorContrast::ratio(a, b) - expected) < 0.01,
             qPrintable(QString::number(ColorContrast::ratio(a, b))));
}

void TestPaletteColors::mixTakesTheAmountOfTheFirst()
{
    // mix(a, b, t) takes t of the first colour and 1 - t of the second on each channel. White at
    // 0.4 gives 0.4 × 255 = 102 on each channel.
    QCOMPARE(ColorContrast::mix(Qt::white, Qt::black, 0.4), QColor(102, 102, 102));
    // Per channel: 0.25 × 200 + 0.75 × 0 = 50, 0.25 × 100 + 0.75 × 100 = 100, and 0.25 × 0 + 0.75
    // × 200 = 150.
    QCOMPARE(ColorContrast::mix(QColor(200, 100, 0), QColor(0, 100, 200), 0.25), QColor(50, 100, 150));
    // An amount of 1 returns the first colour unchanged.
    QCOMPARE(ColorContrast::mix(Qt::red, Qt::blue, 1.0), QColor(Qt::red));
    // Against black, lightGray is expected back: of the two candidates, it is the one with the
    // higher ratio to black.
    QCOMPARE(ColorContrast::betterOn(Qt::black, Qt::darkGray, Qt::lightGray), QColor(Qt::lightGray));
}

// --- the grids ----------------------------------------------------------------

void TestPaletteColors::fixedColumnsReadLikeTheTitles_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("darkGrid");
    QTest::newRow("light") << int(Light) << false;
    QTest::newRow("dark") << int(Dark) << false;
    QTest::newRow("dark style sheet") << int(DarkStyleSheet) << false;
    // The grid's own palette, not the application's, decides.
    QTest::newRow("dark grid in a light window") << int(Light) << true;
}

// Renders the grid and samples rows 1 to 3. The title columns ColNro and ColItem must be painted
// on the grid palette's button colour with readable ink, and the string column on its base.
void TestPaletteColors::fixedColumnsReadLikeTheTitles()
{
    QFETCH(int, scheme);
    QFETCH(bool, darkGrid);
    useScheme(scheme);
    GridTest::GridWindow window;
    // A dark palette on the grid alone, with the application left light, shows whether the grid
    // reads its own palette or the application's.
    if (darkGrid)
        window.grid->setPalette(darkPalette());
    QVERIFY(window.show());
    const QPalette palette = window.grid->palette();
    // Only in these rows do the application and grid palettes disagree enough for the checks below
    // to catch a grid that mixes them. This guards the test itself.
    if (scheme == DarkStyleSheet || darkGrid) {
        // Where the title columns took the application's button face and
        // the grid's text, they were light on light.
        QVERIFY(ColorContrast::ratio(QApplication::palette().color(QPalette::Button),
                                     palette.color(QPalette::Text))
                < ColorContrast::TextRatio);
    }

    // One grab of the viewport serves every sampled cell.
    const QImage image = grabViewport(window.grid);
    for (int row = 1; row <= 3; ++row) {
        for (int column : {int(ColNro), int(ColItem)}) {
            const Sample cell = sample(image, cellRect(window.grid, column, row));
            // Exact equality: the title cells must use the grid palette's Button colour unchanged,
            // not a shade of it.
            QCOMPARE(cell.background, palette.color(QPalette::Button));
            QVERIFY2(cell.ratio() >= ColorContrast::TextRatio,
                     qPrintable(QStringLiteral("row %1 column %2: %3 on %4, %5")
                                        .arg(row)
                                        .arg(column)
                                        .arg(cell.ink.name(), cell.background.name())
                                        .arg(cell.ratio())));
        }
        // The other cells are on the base, in the text colour.
        const Sample word = sample(image, cellRect(window.grid, ColString, row));
        QCOMPARE(word.background, palette.color(QPalette::Base));
        QVERIFY(word.ratio() >= ColorContrast::TextRatio);
    }
}

void TestPaletteColors::defaultGridFollowsTheButtonFace_data()
{
    QTest::addColumn<QList<int>>("schemes");
    QTest::newRow("to dark") << QList<int>{Dark};
    QTest::newRow("to dark and back") << QList<int>{Dark, Light};
    QTest::newRow("to a dark style sheet") << QList<int>{DarkStyleSheet};
}

void TestPaletteColors::defaultGridFollowsTheButtonFace()
{
    QFETCH(QList<int>, schemes);
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    // StringGridEng is the grid whose base must equal its button face. StringGrid1, the edit grid,
    // is checked further down to keep the application's base.
    StringGrid *grid = FormMain->StringGridEng;
    const QColor lightFace = grid->palette().color(QPalette::Button);
    // Starting point in the light scheme: base and button face already agree. lightFace records
    // that face for comparison after a return to Light.
    QCOMPARE(grid->palette().color(QPalette::Base), lightFace);
    // Schemes are applied in order, so the "to dark and back" row ends on Light and schemes.last()
    // names the scheme in force.
    for (int scheme : schemes)
        useScheme(scheme);

    const QPalette palette = grid->palette();
    // All three colour groups, not only the current one, must pair base with button face.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(palette.color(group, QPalette::Base), palette.color(group, QPalette::Button));
    // Back on Light the original face must return exactly. Otherwise a luminance under 0.1 shows
    // the base went dark with the scheme.
    if (schemes.last() == Light)
        QCOMPARE(palette.color(QPalette::Base), lightFace);
    else
        QVERIFY(ColorContrast::luminance(palette.color(QPalette::Base)) < 0.1);
    // Its text reads there (the grid is disabled until a language is loaded:
    // the enabled colours are the ones to read).
    QVERIFY(ColorContrast::ratio(palette.color(QPalette::Active, QPalette::Base),
                                 palette.color(QPalette::Active, QPalette::Text))
            >= ColorContrast::TextRatio);
    // The edit grid keeps the base of its palette.
    if (schemes.last() != DarkStyleSheet)
        QCOMPARE(FormMain->StringGrid1->palette().color(QPalette::Active, QPalette::Base),
                 QApplication::palette().color(QPalette::Active, QPalette::Base));

    // Drawn so too, where no row is: the grid's empty part.
    grid->setRowCount(2);
    // Lets the row-count change take effect before the grab, so the strip below is drawn with only
    // two rows.
    QCoreApplication::processEvents();
    const QImage image = grabViewport(grid);
    // A strip 8 pixels high, ending 2 pixels above the viewport's bottom edge. With two rows it
    // lies below the last row.
    const QRect below(0, grid->viewport()->height() - 10, grid->viewport()->width(), 8);
    QCOMPARE(sample(image, below).background, palette.color(QPalette::Button));
}

void TestPaletteColors::tintsReadAndFollowThePalette_data()
{
    QTest::addColumn<int>("scheme");
    QTest::newRow("light") << int(Light);
    QTest::newRow("dark") << int(Dark);
    QTest::newRow("dark style sheet") << int(DarkStyleSheet);
}

void TestPaletteColors::tintsReadAndFollowThePalette()
{
    QFETCH(int, scheme);
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    openReferenceAndTranslation();
    StringGrid *grid = FormMain->StringGrid1;
    // The light palette's untranslated tint, kept to show that the tint is worked out again after
    // the scheme changes.
    const QColor before = TranslationTint::untranslatedColor(grid->palette());
    useScheme(scheme);

    const QPalette palette = grid->palette();
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QList<QColor> tints{TranslationTint::untranslatedColor(palette),
                              TranslationTint::warningColor(palette),
                              TranslationTint::errorColor(palette)};
    // Each tint must carry the text at TextRatio and stand at least 30 from the base so it shows.
    // It must also stand at least 30 from every earlier tint, so the three states cannot be
    // confused.
    for (int i = 0; i < tints.size(); ++i) {
        QVERIFY2(ColorContrast::ratio(tints[i], text) >= ColorContrast::TextRatio,
                 qPrintable(tints[i].name()));
        QVERIFY2(distance(tints[i], base) >= 30, qPrintable(tints[i].name()));
        for (int j = 0; j < i; ++j)
            QVERIFY(distance(tints[i], tints[j]) >= 30);
    }
    // In the light row the palette did not change, so only the dark rows can show the tint
    // following it.
    if (scheme != Light)
        QVERIFY(tints[0] != before);

    // The model gives the tint of the grid's palette now, and the cell is
    // drawn in it with its text readable.
    const QModelIndex untranslated = grid->model()->index(1, ColString);
    // Model row 1 holds the word left as the reference's text. It reports the untranslated tint
    // through BackgroundRole, and its painted cell must match that tint exactly.
    QCOMPARE(grid->model()->data(untranslated, Qt::BackgroundRole).value<QColor>(), tints[0]);
    const Sample cell = sample(grabViewport(grid), grid->visualRect(untranslated));
    QCOMPARE(cell.background, tints[0]);
    QVERIFY(cell.ratio() >= ColorContrast::TextRatio);
    // Model row 2, the word with the warning, reports the warning tint.
    const QModelIndex warned = grid->model()->index(2, ColString);
    QCOMPARE(grid->model()->data(warned, Qt::BackgroundRole).value<QColor>(), tints[1]);
}

void TestPaletteColors::currentCellOfTheGridWithoutFocusStandsApart_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("ownInactive");
    QTest::newRow("light") << int(Light) << false;
    QTest::newRow("dark") << int(Dark) << false;
    QTest::newRow("dark style sheet") << int(DarkStyleSheet) << false;
    QTest::newRow("palette with an inactive highlight") << int(Light) << true;
}

void TestPaletteColors::currentCellOfTheGridWithoutFocusStandsApart()
{
    QFETCH(int, scheme);
    QFETCH(bool, ownInactive);
    useScheme(scheme);
    // A copy of the application palette whose Inactive group has its own highlight, grey 200 with
    // black text. TwoGrids gets it only in the last row and nullptr otherwise.
    QPalette inactive = QApplication::palette();
    inactive.setColor(QPalette::Inactive, QPalette::Highlight, QColor(200, 200, 200));
    inactive.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    TwoGrids two(ownInactive ? &inactive : nullptr);
    QVERIFY(two.show());
    // Both grids get the same current cell, row 2 of ColWord, so the two samples differ only in
    // which grid has the focus.
    for (StringGrid *grid : two.grids) {
        grid->setRow(2);
        grid->setCol(ColWord);
    }
    // The first grid's Active highlight is the reference for the focused cell in both rounds.
    const QColor highlight = two.grids[0]->palette().color(QPalette::Active, QPalette::Highlight);

    // Counts viewport paints, so the second round can prove that moving the focus repaints both
    // grids, not only the newly focused one.
    PaintCounter paints[2] = {PaintCounter(two.grids[0]->viewport()),
                              PaintCounter(two.grids[1]->viewport())};
    // Round 0 focuses grid 0 and round 1 moves the focus to grid 1. other is always the grid
    // without the focus.
    for (int focused = 0; focused < 2; ++focused) {
        const int other = 1 - focused;
        // Counts taken before the focus change, so any later paint counts as a repaint.
        const int paintsBefore[2] = {paints[0].count, paints[1].count};
        two.grids[focused]->setFocus(Qt::MouseFocusReason);
        // Polled, because the focus arrives through the event loop.
        QTRY_VERIFY(two.grids[focused]->isFocused());
        QVERIFY(!two.grids[other]->isFocused());
        if (focused == 1) {
            // The focus moved from one grid to the other: both repaint.
            QTRY_VERIFY(paints[0].count > paintsBefore[0]);
            QTRY_VERIFY(paints[1].count > paintsBefore[1]);
        }

        // The style draws the active highlight only in the active window.
        QTRY_VERIFY(two.window.isActiveWindow());
        const Sample withFocus =
                sample(grabViewport(two.grids[focused]), cellRect(two.grids[focused], ColWord, 2));
        const Sample without =
                sample(grabViewport(two.grids[other]), cellRect(two.grids[other], ColWord, 2));
        // The style draws it, a shade either way of the palette's.
        QVERIFY2(distance(withFocus.background, highlight) <= 24, qPrintable(withFocus.background.name()));
        // The focused cell may stray from the palette highlight by up to 24. It must differ from
        // the unfocused grid's current cell by at least 40, so the two never look alike.
        QVERIFY2(distance(withFocus.background, without.background) >= 40,
                 qPrintable(withFocus.background.name() + QLatin1Char(' ') + without.background.name()));
        const QColor base = two.grids[other]->palette().color(QPalette::Base);
        // The unfocused current cell must still stand 30 off its base, so it does not vanish among
        // the other cells.
        QVERIFY(distance(without.background, base) >= 30);
        QVERIFY2(without.ratio() >= ColorContrast::TextRatio,
                 qPrintable(without.ink.name() + QLatin1String(" on ") + without.background.name()));
        // With its own inactive highlight, the grid shows that colour exactly rather than a shade
        // taken from the active one.
        if (ownInactive)
            QCOMPARE(without.background, QColor(200, 200, 200));
    }
}

// --- the pictures -------------------------------------------------------------

void TestPaletteColors::picturesKeepTheirColoursWhereTheyRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("inked");
    // The flag says whether the picture has any pixel of the ink grey 0x282828. The three marked
    // false have none.
    const std::pair<const char *, bool> pictures[] = {
        {"open-default", true}, {"open-edit", true}, {"save", true},  {"exit", true},
        {"word-count", true},   {"change-font", true}, {"help", false}, {"search", true},
        {"add-word", false},    {"delete-word", false}};
    for (const auto &[name, inked] : pictures)
        QTest::newRow(name) << QStringLiteral(":/icons/%1.png").arg(QLatin1String(name)) << inked;
}

void TestPaletteColors::picturesKeepTheirColoursWhereTheyRead()
{
    QFETCH(QString, file);
    QFETCH(bool, inked);
    // ARGB32, so pixel() gives alpha and colour directly, whatever format the file was stored in.
    const QImage plain = QImage(file).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!plain.isNull());
    // The style's standard palette, Fusion's from initTestCase, serves as the light bar, and
    // darkPalette() as the dark one.
    const QPalette light = QApplication::style()->standardPalette();
    const QPalette dark = darkPalette();
    const QImage onLight = ActionPictures::drawn(plain, light);
    const QImage onDark = ActionPictures::drawn(plain, dark);
    QCOMPARE(onLight.size(), plain.size());
    int inkPixels = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb pixel = plain.pixel(x, y);
            // On the dark palette each pixel keeps its alpha, so the shape does not change.
            QCOMPARE(qAlpha(onDark.pixel(x, y)), qAlpha(pixel));
            if (qAlpha(pixel) == 0)
                continue;
            // Pixels of exactly 0x282828 are ink. Any other opaque colour is part of the artwork.
            const bool ink = QColor(pixel) == QColor(0x28, 0x28, 0x28);
            if (ink) {
                // The strokes are the palette's text colour.
                ++inkPixels;
                QCOMPARE(QColor(onLight.pixel(x, y)), light.color(QPalette::WindowText));
                QCOMPARE(QColor(onDark.pixel(x, y)), dark.color(QPalette::WindowText));
            } else {
                // On the light bar every colour reads as it is.
                QCOMPARE(onLight.pixel(x, y), pixel);
            }
        }
    }
    // A picture marked inked must have at least one ink pixel, and an uninked one none.
    QCOMPARE(inkPixels > 0, inked);
    // On the dark bar every pixel of the outline reads.
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (qAlpha(plain.pixel(x, y)) == 0)
                continue;
            // A pixel is on the outline when it lies on the image border or has a transparent
            // neighbour left, right, above or below. Only those pixels must reach StrokeRatio
            // against the dark Window.
            bool edge = x == 0 || y == 0 || x == plain.width() - 1 || y == plain.height() - 1;
            for (const QPoint &step : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
                const QPoint next(x + step.x(), y + step.y());
                edge = edge || (plain.rect().contains(next) && qAlpha(plain.pixel(next)) == 0);
            }
            if (edge)
                QVERIFY2(ColorContrast::ratio(QColor(onDark.pixel(x, y)), dark.color(QPalette::Window))
                                 >= ColorContrast::StrokeRatio,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

void TestPaletteColors::toolBarPicturesReadOnTheBar_data()
{
    QTest::addColumn<QList<int>>("schemes");
    QTest::newRow("dark") << QList<int>{Dark};
    QTest::newRow("dark style sheet") << QList<int>{DarkStyleSheet};
    QTest::newRow("dark and back to light") << QList<int>{Dark, Light};
}

void TestPaletteColors::toolBarPicturesReadOnTheBar()
{
    QFETCH(QList<int>, schemes);
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    openReferenceAndTranslation();
    for (int scheme : schemes)
        useScheme(scheme);

    // Each button's picture, our own: the machine's icon theme is left out.
    const QHash<QString, QString> pictures{
            {"ActionOpenDef", "open-default"}, {"ActionOpenEdit", "open-edit"},
            {"ActionSaveEdit", "save"},        {"ActionSetCount", "word-count"},
            {"ActionSetFont", "change-font"},  {"ActionFind", "search"}};
    QToolBar *bar = FormMain->ToolBar;
    // One grab of the whole bar. Its devicePixelRatio can be above 1, so logical geometry goes
    // through devicePixels, and the rounded ratio is passed to readableShare as scale.
    const QImage image = bar->grab().toImage();
    const int scale = qRound(image.devicePixelRatio());
    int buttons = 0;
    // Every action that is not a separator must be enabled and listed in pictures. The final count
    // must equal the number of entries.
    for (QAction *action : bar->actions()) {
        if (action->isSeparator())
            continue;
        QVERIFY(action->isEnabled());
        QVERIFY(pictures.contains(action->objectName()));
        const QImage picture(QStringLiteral(":/icons/%1.png").arg(pictures[action->objectName()]));
        QVERIFY(!picture.isNull());
        QWidget *button = bar->widgetForAction(action);
        QVERIFY(button);
        const QRect buttonArea = devicePixels(image, button->geometry());
        QRect icon(QPoint(), bar->iconSize());
        // The picture is taken to be drawn at the bar's icon size, centred on its button, and that
        // area must lie inside the button.
        icon.moveCenter(button->geometry().center());
        const QRect iconArea = devicePixels(image, icon);
        QVERIFY(buttonArea.contains(iconArea));
        // The bar beside the picture, at its height.
        const QColor background(image.pixel(buttonArea.left() + 1, iconArea.center().y()));
        // The picture lies there: where it is clear, the bar shows.
        const QImage mask = picture.scaled(iconArea.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // FastTransformation scales by nearest pixel, so smoothing adds no partly transparent
        // pixels, and alpha 0 marks exactly the clear parts of the picture.
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                if (qAlpha(mask.pixel(x, y)) == 0)
                    QVERIFY(distance(image.pixelColor(iconArea.topLeft() + QPoint(x, y)), background) < 12);

        // At least 90 per cent of the outline must read against the bar, and the strongest pixel
        // must reach even the text ratio.
        const double share = readableShare(image, iconArea.topLeft(), picture, scale, background);
        QVERIFY2(share >= 0.9, qPrintable(QStringLiteral("%1: %2 of its outline reads on %3")
                                                  .arg(action->objectName())
                                                  .arg(share)
                                                  .arg(background.name())));
        QVERIFY(strongest(image, iconArea, background) >= ColorContrast::TextRatio);

        if (schemes.last() != Light && action == FormMain->ActionSetFont) {
            // The plain picture on that bar would not read: the measure tells.
            QImage plain(iconArea.size(), QImage::Format_ARGB32);
            // The unrecoloured picture is drawn over the sampled bar colour at the same size. The
            // same measure must rate under half of its outline readable.
            plain.fill(background);
            QPainter(&plain).drawImage(plain.rect(), picture);
            const double plainShare = readableShare(plain, QPoint(), picture, scale, background);
            QVERIFY2(plainShare < 0.5, qPrintable(QString::number(plainShare)));
        }
        ++buttons;
    }
    QCOMPARE(buttons, pictures.size());
}

void TestPaletteColors::themeIconComesFirst()
{
    // A theme of one icon, Save's, all magenta.
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    // Laid out as a freedesktop icon theme: index.theme names one fixed 16-pixel directory, which
    // holds a single file, document-save.png.
    QDir(themes.path()).mkpath(QStringLiteral("lexigrid-test/16x16/actions"));
    QFile index(themes.filePath(QStringLiteral("lexigrid-test/index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=lexigrid-test\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage magenta(16, 16, QImage::Format_ARGB32);
    magenta.fill(Qt::magenta);
    QVERIFY(magenta.save(themes.filePath(QStringLiteral("lexigrid-test/16x16/actions/document-save.png"))));

    // The colour at the centre of an action's icon drawn at 16×16, the size of the theme's only
    // directory.
    auto centre = [](const QAction *action) {
        const QImage image = action->icon().pixmap(QSize(16, 16)).toImage();
        return QColor(image.pixel(image.width() / 2, image.height() / 2));
    };
    const QColor openBefore = centre(FormMain->ActionOpenDef);
    // Before the theme is set, Save does not show the magenta icon.
    QVERIFY(centre(FormMain->ActionSaveEdit) != QColor(Qt::magenta));

    // The platform tells the windows of a new icon theme.
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("lexigrid-test"));
    QEvent themeChange(QEvent::ThemeChange);
    // The form gets the ThemeChange event itself, so it must look its icons up again on that
    // event.
    QCoreApplication::sendEvent(FormMain, &themeChange);
    QCOMPARE(centre(FormMain->ActionSaveEdit), QColor(Qt::magenta));
    // Both save actions take the theme's document-save icon.
    QCOMPARE(centre(FormMain->ActionSave), QColor(Qt::magenta));
    // Without a name in the theme, our own.
    QCOMPARE(centre(FormMain->ActionOpenDef), openBefore);

    // The empty theme of initTestCase is put back and announced again while the temporary
    // directory still exists. Save must then be off the magenta theme icon.
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName(QStringLiteral("lexigrid-none"));
    QCoreApplication::sendEvent(FormMain, &themeChange);
    QVERIFY(centre(FormMain->ActionSaveEdit) != QColor(Qt::magenta));
}

QTEST_MAIN(TestPaletteColors)
#include "test_palettecolors.moc"
