#pragma once

// Importing the pupils of the open class from a CSV or XLSX list: telling
// birth dates apart from other cells, collecting one row of four texts per
// pupil, reading the birth date and storing one new pupil per good row.

#include "models/import/xlsx_reader.h"
#include "models/records/pupil.h"
#include "models/records/record_date_time.h"
#include "wisp/box/box.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kobrix {

// True for an ISO 8601 date with an optional time and zone ("2011-05-14",
// "20110514", "+002011-05-14T08:15:00Z") and for a text that begins with
// three groups of digits joined by points ("14.5.2011", "1.2.10 abc"); no
// range test is made.
bool isDate(const QString& text);

// One pupil as collected from a list: surname, first name, the last date
// text and the last mail text found (each empty when there is none).
struct ImportZeile {
    QString nachname;
    QString vorname;
    QString datum;
    QString mail;

    friend bool operator==(const ImportZeile&, const ImportZeile&) = default;
};

// What one import takes at most. A file beyond a limit is refused whole,
// before anything is stored. A class list is rarely above 40 pupils and a
// few kilobytes; the limits keep a wrong or hostile file from filling the
// school year's pupil box, which every opening of the year reads.
struct ImportGrenzen {
    int maxSchueler = 1000;
    // Characters of a surname or first name, and of a mail address (the
    // longest address mail systems accept).
    int maxNameZeichen = 200;
    int maxMailZeichen = 320;
    qint64 maxDateiBytes = 20LL * 1000 * 1000;
    XlsxLimits xlsx;
};

struct ImportListe {
    std::vector<ImportZeile> zeilen;
    // Rows with content that gave no surname or first name.
    int uebersprungen = 0;
    // Why the list is refused whole (a limit of ImportGrenzen passed);
    // empty when it can be stored.
    QString abgelehnt;
};

// The pupils of the rows of a CSV file: the first row is the heading; every
// field of every other row is one pupil (control characters read as blanks,
// leading ";" and blanks removed, split at ";", date and mail looked for
// from the third piece on). Rows without any text are left out without
// being counted; a surname or first name of blanks only counts as missing.
ImportListe zeilenAusCsv(const std::vector<QStringList>& rows, const ImportGrenzen& grenzen = {});

// The pupils of a workbook: the first row of the workbook is the heading,
// every other row of every sheet one pupil (columns A and B surname and first
// name, date and mail looked for in every cell, control characters read as
// blanks).
ImportListe zeilenAusXlsx(const std::vector<XlsxSheet>& sheets, const ImportGrenzen& grenzen = {});

// The birth date of a date text: nothing for an empty text or one that is no
// date; an unreadable date (a day or month out of range, a year after 9999,
// a piece that is no whole number) is reported through `lesbar`. A two-digit
// year is 20yy when that day is not after `heute`, else 19yy.
std::optional<RecordDateTime> geburtAus(const QString& datum, const QDate& heute, bool* lesbar);

struct ImportErgebnis {
    int importiert = 0;
    int uebersprungen = 0;          // rows without surname or first name
    int unlesbaresGeburtsdatum = 0; // rows skipped for their birth date
    int nichtGespeichert = 0;       // writes that failed
    // "Nachname Vorname" of the rows skipped for their birth date, in row order.
    QStringList unlesbareNamen = {};

    friend bool operator==(const ImportErgebnis&, const ImportErgebnis&) = default;
};

// The largest integer key of a non-empty pupilbox.
qint64 largestPupilKey(const wisp::Box<Pupil>& pupils);

// Stores one new pupil of class klassenID per row whose birth date can be
// read, each with its own put under the next free key above the largest key
// of `pupils`. A row that is skipped or fails to store uses no key.
ImportErgebnis schuelerImportieren(const wisp::Box<Pupil>& pupils, const QString& klassenID, const ImportListe& liste,
                                   const QDate& heute);

// What reading a list file gives: the list, or why there is none.
struct ImportDatei {
    std::optional<ImportListe> liste;
    // Why the file is refused, as the teacher is told: a workbook that
    // cannot be read, or a limit passed. Empty when the list was read, and
    // when the file cannot be read at all, is no valid UTF-8 or has another
    // extension (the advice on saving the list again applies then).
    QString grund;
};

// The list in the file at `path`: ".xlsx" as a workbook, ".csv" as UTF-8
// CSV (either case), checked against `grenzen`.
ImportDatei importListeLesen(const QString& path, const ImportGrenzen& grenzen = {});

// "3 Schüler importiert." with the skipped rows (and the names of the first
// five skipped for their birth date) and failed writes after it.
QString importMeldung(const ImportErgebnis& ergebnis);

} // namespace kobrix
