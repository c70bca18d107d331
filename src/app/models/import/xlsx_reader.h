#pragma once

// Reads the cell texts of an XLSX workbook held in memory. The archive is
// read as untrusted input: the number of entries and the bytes inflated are
// capped, XML with a document type declaration is refused, and every cell
// reference and shared-string index is checked before it is used.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kobrix {

// One row of a sheet: its non-empty cells in column order, by column index
// (0 for column A).
struct XlsxRow {
    std::vector<std::pair<int, QString>> cells;
    // The row's number in its sheet (1 for the first row).
    int number = 0;

    // The text of the cell in `column`; nothing for an empty cell.
    std::optional<QString> cell(int column) const;
};

// The rows of a sheet that hold at least one non-empty cell, in row order.
struct XlsxSheet {
    QString name;
    std::vector<XlsxRow> rows;
};

struct XlsxLimits {
    std::int64_t maxEntries = 10000;
    // All entries read together, counted while inflating.
    std::int64_t maxInflatedBytes = 64LL * 1024 * 1024;
};

struct XlsxResult {
    // The sheets in workbook order; empty on failure.
    std::vector<XlsxSheet> sheets;
    // Why the workbook could not be read; empty on success.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// The workbook's sheets in the order of xl/workbook.xml. Cell texts: shared
// and inline strings (rich-text runs joined), a formula's cached value,
// numbers in plain decimal form, truth values as "WAHR" or "FALSCH", error
// values as written, and a number in a date format (or a date cell) as its
// ISO 8601 text ("2011-05-14", with "T08:15:00" when it has a time).
XlsxResult readXlsx(const QByteArray& archive, const XlsxLimits& limits = {});

// The ISO 8601 text of an Excel serial date (days since the workbook's
// epoch, the fraction the time of day).
QString excelSerialToIso(double serial, bool date1904);

// Whether a number format code shows a date or time: d, m, y (either case)
// outside quoted text, brackets and escaped characters.
bool isDateFormatCode(const QString& code);

} // namespace kobrix
