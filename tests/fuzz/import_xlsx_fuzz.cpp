// The pupil import from an XLSX workbook on any bytes: the archive and XML
// reading with its caps, then the collecting of pupils with the limits of
// one import. A workbook is refused with a reason or keeps the reader's and
// the import's promises.

#include "fuzz_support.h"
#include "import_fuzz_checks.h"
#include "models/import/import_pupil_csv.h"
#include "models/import/xlsx_reader.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Smaller caps than the program's keep each input quick; the checks are the same.
    const kobrix::XlsxResult result = kobrix::readXlsx(bytes, fuzz::kImportGrenzen.xlsx);
    if (!result.ok()) {
        if (!result.sheets.empty())
            fuzz::fail("a refused workbook gave sheets");
        return 0;
    }
    for (const kobrix::XlsxSheet& sheet : result.sheets) {
        int lastRow = 0;
        for (const kobrix::XlsxRow& row : sheet.rows) {
            if (row.number <= lastRow || row.cells.empty())
                fuzz::fail("the rows are not in order or one is empty");
            lastRow = row.number;
            int lastColumn = -1;
            for (const auto& [column, text] : row.cells) {
                if (column <= lastColumn || column >= 16384 || text.isEmpty())
                    fuzz::fail("the cells of a row are not in column order or one is empty");
                lastColumn = column;
            }
        }
    }
    fuzz::checkImportListe(kobrix::zeilenAusXlsx(result.sheets, fuzz::kImportGrenzen));
    return 0;
}
