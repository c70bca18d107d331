#pragma once

// XLSX workbooks made at test time: written by libxlsxwriter, and changed
// afterwards where a test needs what that writer cannot make (inline
// strings, a 1904 workbook, broken parts).

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;

namespace kobrix::test {

class XlsxBuilder {
public:
    XlsxBuilder();
    ~XlsxBuilder();
    XlsxBuilder(const XlsxBuilder&) = delete;
    XlsxBuilder& operator=(const XlsxBuilder&) = delete;

    // Starts a new sheet; the cells below go into it (rows and columns from 0).
    XlsxBuilder& sheet(const QString& name);
    XlsxBuilder& text(int row, int column, const QString& text);
    XlsxBuilder& number(int row, int column, double value);
    // A date in a built-in number format (14 is "m/d/yyyy").
    XlsxBuilder& date(int row, int column, const QDate& date, int builtInFormat = 14);
    // A date in a custom number format such as "dd.mm.yyyy".
    XlsxBuilder& date(int row, int column, const QDate& date, const QString& customFormat);
    // A number shown in a custom number format (a serial day of another epoch).
    XlsxBuilder& formatted(int row, int column, double value, const QString& customFormat);
    // A string of several runs, the second one bold.
    XlsxBuilder& richText(int row, int column, const QStringList& runs);
    // The finished workbook.
    QByteArray bytes();

private:
    QTemporaryDir m_dir;
    QString m_path;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
};

// Two sheets "5a" and "5b" as a class list: on the first a heading, Schmidt
// Jonas (his first name in two runs, a date, a number) and Kaya Elif (a date
// in a custom format, a mail address); on the second Wolf Ben and a row
// "platz" in column A alone.
void zweiKlassenblaetter(XlsxBuilder& book);

// The archive with the entry `name` replaced by what `change` makes of it.
QByteArray patchZipEntry(const QByteArray& archive, const QString& name,
                         const std::function<QByteArray(const QByteArray&)>& change);

// An archive of the given entries, deflated.
QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>>& entries);

// A workbook of one sheet "Klasse" whose <sheetData> holds `sheetData`, with
// the <si> items `sharedStrings` when they are given.
QByteArray workbookOf(const QByteArray& sheetData, const QByteArray& sharedStrings = {});

} // namespace kobrix::test
