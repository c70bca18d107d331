// The pupil import from a CSV file on any bytes: the UTF-8 check, the CSV
// reader and the collecting of pupils, with the limits of one import. A list
// is refused with a reason or keeps the import's promises.

#include "fuzz_support.h"
#include "import_fuzz_checks.h"
#include "models/import/csv_reader.h"
#include "models/import/import_pupil_csv.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> text = kobrix::decodeUtf8Strict(bytes);
    if (!text)
        return 0;
    const std::vector<QStringList> rows = kobrix::parseCsv(*text);
    for (const QStringList& row : rows)
        if (row.isEmpty())
            fuzz::fail("the CSV reader gave a row without fields");
    fuzz::checkImportListe(kobrix::zeilenAusCsv(rows, fuzz::kImportGrenzen));
    return 0;
}
