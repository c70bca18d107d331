#pragma once

// Importing the pupils of the open class from a CSV or XLSX list: telling
// birth dates apart from other cells, collecting one row of four texts per
// pupil, reading the birth date and storing one new pupil per good row.

#include "models/records/pupil.h"
#include "models/records/record_date_time.h"
#include "models/xlsx_reader.h"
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

struct ImportListe {
    std::vector<ImportZeile> zeilen;
    // Rows with content that gave no surname or first name.
    int uebersprungen = 0;
};

// The pupils of the rows of a CSV file: the first row is the heading; every
// field of every other row is one pupil (leading ";" and blanks removed,
// split at ";", date and mail looked for from the third piece on). Rows
// without any text are left out without being counted.
ImportListe zeilenAusCsv(const std::vector<QStringList>& rows);

// The pupils of a workbook: the first row of the workbook is the heading,
// every other row of every sheet one pupil (columns A and B surname and first
// name, date and mail looked for in every cell).
ImportListe zeilenAusXlsx(const std::vector<XlsxSheet>& sheets);

// The birth date of a date text: nothing for an empty text or one that is no
// date; an unreadable date (a day or month out of range, a piece that is no
// whole number) is reported through `lesbar`. A two-digit year is 20yy when
// that day is not after `heute`, else 19yy.
std::optional<RecordDateTime> geburtAus(const QString& datum, const QDate& heute, bool* lesbar);

struct ImportErgebnis {
    int importiert = 0;
    int uebersprungen = 0;          // rows without surname or first name
    int unlesbaresGeburtsdatum = 0; // rows skipped for their birth date
    int nichtGespeichert = 0;       // writes that failed

    friend bool operator==(const ImportErgebnis&, const ImportErgebnis&) = default;
};

// The largest integer key of a non-empty pupilbox.
qint64 largestPupilKey(const wisp::Box<Pupil>& pupils);

// Stores one new pupil of class klassenID per row whose birth date can be
// read, each with its own put under the next free key above the largest key
// of `pupils`. A row that is skipped or fails to store uses no key.
ImportErgebnis schuelerImportieren(const wisp::Box<Pupil>& pupils, const QString& klassenID, const ImportListe& liste,
                                   const QDate& heute);

// The list in the file at `path`: ".xlsx" as a workbook, ".csv" as UTF-8
// CSV (either case). Nothing when the file cannot be read, is no valid list
// or has another extension.
std::optional<ImportListe> importListeLesen(const QString& path, const XlsxLimits& limits = {});

// "3 Schüler importiert." with the skipped rows and failed writes after it.
QString importMeldung(const ImportErgebnis& ergebnis);

} // namespace kobrix
