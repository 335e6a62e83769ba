/*
 * Menu texts in ten languages, each as a list of QStrings, plus two helpers that turn them into
 * the bytes of a given code page. A test picks a language's list and passes it with a CodePage to
 * the list form of encoded, which calls the single-text form for each entry. The single-text form
 * looks up each character with CodePage::toByte. Either form gives up with an empty result as soon
 * as one character has no byte, so a caller learns only whether the whole list fits that code
 * page.
 */
#pragma once

#include "CodePage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The menu texts of a media player in several languages, as a translator
// writes them: what the guess of a file's code page is tried on.
namespace MenuTexts {

// 44 texts in Cyrillic. "Будильник", "Назад", "Пауза" and "Контраст" match the Ukrainian list
// letter for letter, so those words alone do not tell the two languages apart.
inline QStringList russian()
{
    return { "Музыка", "Видео", "Фото", "Радио", "Запись", "Настройки", "Громкость", "Яркость",
             "Таймер выключения", "Будильник", "Язык", "Выход", "Назад", "Воспроизведение", "Пауза",
             "Следующий трек", "Предыдущий трек", "Повтор одного", "Повтор всех", "Случайный порядок",
             "Эквалайзер", "Удалить файл", "Все файлы", "Папки", "Память заполнена", "Батарея разряжена",
             "Выключение", "Дата и время", "Подсветка", "Контраст", "Информация", "Версия прошивки",
             "Сброс настроек", "Вы уверены?", "Да", "Нет", "Исполнители", "Альбомы", "Жанры",
             "Список воспроизведения", "Нет файлов", "Подождите", "Загрузка", "Формат не поддерживается" };
}

// Mostly the same menu as the Russian one, but the last three words bring Ї, Ґ and Є, letters
// Ukrainian uses and Russian does not. A code page must hold these letters for the list to encode
// at all.
inline QStringList ukrainian()
{
    return { "Музика", "Відео", "Фотографії", "Радіо", "Запис", "Налаштування", "Гучність",
             "Яскравість", "Таймер вимкнення", "Будильник", "Мова", "Вихід", "Назад", "Відтворення",
             "Пауза", "Наступний трек", "Попередній трек", "Повторити один", "Повторити всі",
             "Випадковий порядок", "Еквалайзер", "Видалити файл", "Усі файли", "Папки",
             "Пам'ять заповнена", "Батарея розряджена", "Вимкнення", "Дата і час", "Підсвічування",
             "Контраст", "Інформація", "Версія прошивки", "Скинути налаштування", "Ви впевнені?", "Так",
             "Ні", "Виконавці", "Альбоми", "Жанри", "Список відтворення", "Немає файлів", "Зачекайте",
             "Завантаження", "Формат не підтримується", "Їжак", "Ґанок", "Єдність" };
}

// With Ά, which ISO-8859-7 and Windows-1253 put on different bytes.
inline QStringList greek()
{
    // Besides "Άλμπουμ", the list ends with "Άνοιγμα" and "Άκυρο", so the letter the comment above
    // names turns up several times in the list.
    return { "Μουσική", "Βίντεο", "Φωτογραφίες", "Ραδιόφωνο", "Εγγραφή", "Ρυθμίσεις", "Ένταση ήχου",
             "Φωτεινότητα", "Χρονοδιακόπτης", "Ξυπνητήρι", "Γλώσσα", "Έξοδος", "Πίσω", "Αναπαραγωγή",
             "Παύση", "Επόμενο κομμάτι", "Προηγούμενο κομμάτι", "Επανάληψη όλων", "Τυχαία σειρά",
             "Ισοσταθμιστής", "Διαγραφή αρχείου", "Όλα τα αρχεία", "Φάκελοι", "Η μνήμη είναι πλήρης",
             "Χαμηλή μπαταρία", "Απενεργοποίηση", "Ημερομηνία και ώρα", "Φωτισμός οθόνης", "Αντίθεση",
             "Πληροφορίες", "Έκδοση λογισμικού", "Επαναφορά ρυθμίσεων", "Είστε σίγουροι;", "Ναι", "Όχι",
             "Καλλιτέχνες", "Άλμπουμ", "Είδη", "Λίστα αναπαραγωγής", "Δεν υπάρχουν αρχεία", "Περιμένετε",
             "Φόρτωση", "Μη υποστηριζόμενη μορφή", "Άνοιγμα", "Άκυρο" };
}

inline QStringList czech()
{
    // Latin letters with háček, čárka and kroužek, such as č, ř, á and ů, are what need more than
    // ASCII here. Entries like "Video" and "Kontrast" are plain ASCII.
    return { "Hudba", "Video", "Fotografie", "Rádio", "Nahrávání", "Nastavení", "Hlasitost", "Jas",
             "Časovač vypnutí", "Budík", "Jazyk", "Konec", "Zpět", "Přehrávání", "Pozastavit",
             "Další skladba", "Předchozí skladba", "Opakovat jedn", "Opakovat vše", "Náhodné pořadí",
             "Ekvalizér", "Smazat soubor", "Všechny soubory", "Složky", "Paměť je plná", "Slabá baterie",
             "Vypnutí", "Datum a čas", "Podsvícení", "Kontrast", "Informace", "Verze firmwar",
             "Obnovit nastavení", "Jste si jisti?", "Ano", "Ne", "Interpreti", "Alba", "Žánry",
             "Seznam skladeb", "Žádné soubory", "Čekejte prosím", "Načítání", "Nepodporovaný formát" };
}

inline QStringList polish()
{
    // Polish adds ą, ę, ł, ś, ź, ż, ń and ó, including the capitals Ł and Ż at the start of
    // "Ładowanie" and "Żánry"-style words, so both cases of these letters are looked up.
    return { "Muzyka", "Wideo", "Zdjęcia", "Radio", "Nagrywanie", "Ustawienia", "Głośność", "Jasność",
             "Wyłącznik czasowy", "Budzik", "Język", "Wyjście", "Wstecz", "Odtwarzanie", "Wstrzymaj",
             "Następny utwór", "Poprzedni utwór", "Powtórz jeden", "Powtórz wszystkie", "Losowa kolejność",
             "Korektor dźwięk", "Usuń plik", "Wszystkie pliki", "Foldery", "Pamięć jest pełna",
             "Słaba bateria", "Wyłączanie", "Data i godzina", "Podświetlenie", "Kontrast", "Informacje",
             "Wersja oprogramowania", "Przywróć ustawienia", "Czy jesteś pewien?", "Tak", "Nie",
             "Wykonawcy", "Albumy", "Gatunki", "Lista odtwarzania", "Brak plików", "Proszę czekać",
             "Ładowanie", "Nieobsługiwany format" };
}

inline QStringList german()
{
    // Longer than the other lists. The words from "Schriftgröße" on add ß and the capitals Ü, Ä
    // and Ö, which the shorter part of the list has only in lower case.
    return { "Musik", "Video", "Fotos", "Radio", "Aufnahme", "Einstellungen", "Lautstärke",
             "Helligkeit", "Ausschalttimer", "Wecker", "Sprache", "Beenden", "Zurück", "Wiedergabe",
             "Pause", "Nächster Titel", "Vorheriger Titel", "Einen wiederholen", "Alle wiederholen",
             "Zufällige Reihenfolge", "Klangregler", "Datei löschen", "Alle Dateien", "Ordner",
             "Speicher ist voll", "Batterie schwach", "Ausschalten", "Datum und Uhrzeit",
             "Hintergrundbeleuchtung", "Kontrast", "Informationen", "Firmware-Version",
             "Einstellungen zurücksetzen", "Sind Sie sicher?", "Ja", "Nein", "Interpreten", "Alben",
             "Genres", "Wiedergabeliste", "Keine Dateien", "Bitte warten", "Wird geladen",
             "Nicht unterstütztes Format", "Schriftgröße", "Übersicht", "Ändern", "Öffnen",
             "Lautstärke erhöhen", "Lautstärke verringern", "Wählen Sie eine Datei", "Überspringen",
             "Schließen", "Bestätigen", "Zurück zum Hauptmenü", "Gerät wird ausgeschaltet",
             "Verfügbarer Speicher" };
}

inline QStringList french()
{
    // Accented vowels é, è and ê, plus capitals É and Ê at the start of words. "Êtes-vous sûr ?"
    // puts a space before the question mark, so space and '?' must also be in the code page.
    return { "Musique", "Vidéo", "Photos", "Radio", "Enregistrement", "Paramètres", "Volume",
             "Luminosité", "Minuterie d'arrêt", "Réveil", "Langue", "Quitter", "Retour", "Lecture",
             "Pause", "Piste suivante", "Piste précédente", "Répéter une", "Répéter tout",
             "Ordre aléatoire", "Égaliseur", "Supprimer le fichier", "Tous les fichiers", "Dossiers",
             "La mémoire est pleine", "Batterie faible", "Arrêt", "Date et heure", "Rétroéclairage",
             "Contraste", "Informations", "Version du micrologiciel", "Réinitialiser les paramètres",
             "Êtes-vous sûr ?", "Oui", "Non", "Artistes", "Albums", "Genres", "Liste de lecture",
             "Aucun fichier", "Veuillez patienter", "Chargement", "Format non pris en charge" };
}

// A language the detector has no model of.
inline QStringList lithuanian()
{
    // Lithuanian letters such as į, ė, ų, š and ž, and the capitals Į and Ž, appear throughout the
    // list.
    return { "Muzika", "Vaizdo įrašai", "Nuotraukos", "Radijas", "Įrašymas", "Nustatymai", "Garsumas",
             "Ryškumas", "Išjungimo laikmatis", "Žadintuvas", "Kalba", "Išeiti", "Atgal", "Grojimas",
             "Pauzė", "Kitas takelis", "Ankstesnis takelis", "Kartoti vieną", "Kartoti viską",
             "Atsitiktinė tvarka", "Glodintuvas", "Ištrinti failą", "Visi failai", "Aplankai",
             "Atmintis pilna", "Baterija išsikrovusi", "Išjungiama", "Data ir laikas", "Apšvietimas",
             "Kontrastas", "Informacija", "Programinės įrangos versija", "Atkurti nustatymus", "Ar tikrai?",
             "Taip", "Ne", "Atlikėjai", "Albumai", "Žanrai", "Grojaraštis", "Failų nėra", "Palaukite",
             "Įkeliama", "Nepalaikomas formatas" };
}

inline QStringList hebrew()
{
    // Hebrew letters held in logical order, first letter first, as QString stores them. encoded
    // walks them in that order, not in display order.
    return { "מוזיקה", "וידאו", "תמונות", "רדיו", "הקלטה", "הגדרות", "עוצמת קול", "בהירות",
             "טיימר כיבוי", "שעון מעורר", "שפה", "יציאה", "חזרה", "ניגון", "השהיה", "הרצועה הבאה",
             "הרצועה הקודמת", "חזור על אחד", "חזור על הכל", "סדר אקראי", "אקולייזר", "מחק קובץ",
             "כל הקבצים", "תיקיות", "הזיכרון מלא", "סוללה חלשה", "כיבוי", "תאריך ושעה", "תאורה אחורית",
             "ניגודיות", "מידע", "גרסת קושחה", "איפוס הגדרות", "האם אתה בטוח?", "כן", "לא", "אמנים",
             "אלבומים", "סגנונות", "רשימת השמעה", "אין קבצים", "נא להמתין", "טוען", "פורמט לא נתמך" };
}

inline QStringList english()
{
    // Every character here is ASCII, including the spaces and the '?' in "Are you sure?".
    return { "Music", "Video", "Photos", "Radio", "Record", "Settings", "Volume", "Brightness", "Sleep timer",
             "Alarm", "Language", "Exit", "Back", "Play", "Pause", "Next track", "Previous track", "Repeat one",
             "Repeat all", "Shuffle", "Equalizer", "Delete file", "All files", "Folders", "Memory full",
             "Battery low", "Power off", "Date and time", "Backlight", "Contrast", "Information",
             "Firmware version", "Reset settings", "Are you sure?", "Yes", "No", "Artists", "Albums", "Genres",
             "Playlist", "No files", "Please wait", "Loading", "Format not supported" };
}

// 'text' in 'codePage', or an empty array when it has a character the
// code page lacks.
inline QByteArray encoded(const QString &text, const CodePage &codePage)
{
    // One byte per character: a five-letter text such as "Пауза" gives five bytes.
    QByteArray bytes;
    for (QChar c : text) {
        // Each UTF-16 unit of the QString is looked up on its own.
        const int byte = codePage.toByte(c.unicode());
        // A negative byte means the code page has no byte for this character. The partial result
        // is dropped rather than returned short.
        if (byte < 0)
            return {};
        bytes.append(char(byte));
    }
    return bytes;
}

// Each text in 'codePage', one a word; an empty list when the code page
// lacks a character of one.
inline QList<QByteArray> encoded(const QStringList &texts, const CodePage &codePage)
{
    // For the 44 Russian texts this holds 44 words in the same order when all of them fit, and
    // none otherwise.
    QList<QByteArray> words;
    for (const QString &text : texts) {
        const QByteArray letters = encoded(text, codePage);
        // An empty array comes back both for a missing character and for an empty text, so an
        // empty text also makes the whole list empty.
        if (letters.isEmpty())
            return {};
        // Words are kept in the order of 'texts', so word i is the encoding of texts[i].
        words.append(letters);
    }
    return words;
}

} // namespace MenuTexts
