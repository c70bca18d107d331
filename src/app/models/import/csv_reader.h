#pragma once

// A small CSV reader for the pupil lists that spreadsheet programs save:
// fields separated by ",", fields in double quotes (a doubled quote inside
// stands for one), rows ending with CR LF, LF or CR.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kobrix {

// The bytes as UTF-8 text without a leading byte-order mark; nothing when
// they are not valid UTF-8.
std::optional<QString> decodeUtf8Strict(const QByteArray& bytes);

// The rows of `text`, each the list of its fields. Quoting that is not
// closed is taken as it stands: an opening quote without a closing one is an
// ordinary character, and text after a closing quote belongs to the field.
// A line break inside a quoted field belongs to the field. An unquoted field
// that is a number (digits with an optional sign, point and exponent) is
// given in plain decimal form ("007" -> "7", "1e3" -> "1000", "2.50" ->
// "2.5"). Text after the last line break makes a row only when it is not
// empty.
std::vector<QStringList> parseCsv(const QString& text);

} // namespace kobrix
