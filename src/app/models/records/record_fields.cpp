/*
 * Turns stored values into typed record members and number lists into stored values. The scalar
 * readers check the kind before they extract; the list reader calls the double reader for each
 * item, and the grid reader calls the list reader for each row. A mismatch at any depth throws
 * TypeError, to which TableRecordAdapter::readRecord adds the record name and field index.
 */
#include "models/records/record_fields.h"

#include "models/records/stored_text.h"
#include "wisp/binary/value_text.h"

namespace kobrix {

// The message names the kind found and the one expected; for a bad item inside a list, these are
// the item's kind and "double".
void throwFieldKindError(const wisp::Value& value, const char* expected)
{
    throw wisp::TypeError("type '" + wisp::valueTypeName(value) + "' is not a subtype of type '" + expected + "'");
}

QString FieldCodec<QString>::fromValue(const wisp::Value& v)
{
    if (!v.isString())
        throwFieldKindError(v, "String");
    return fromStoredUtf8(v.asString());
}

qint64 FieldCodec<qint64>::fromValue(const wisp::Value& v)
{
    if (!v.isInt())
        throwFieldKindError(v, "int");
    return v.asInt();
}

double FieldCodec<double>::fromValue(const wisp::Value& v)
{
    // Whole numbers are not widened: a stored int in a number field is an error.
    if (!v.isDouble())
        throwFieldKindError(v, "double");
    return v.asDouble();
}

bool FieldCodec<bool>::fromValue(const wisp::Value& v)
{
    if (!v.isBool())
        throwFieldKindError(v, "bool");
    return v.asBool();
}

// Both stored date-time kinds (with and without time zone) are accepted and
// kept as they are, so a record read and written again gives the same bytes.
RecordDateTime FieldCodec<RecordDateTime>::fromValue(const wisp::Value& v)
{
    if (!v.isDateTime())
        throwFieldKindError(v, "DateTime");
    return RecordDateTime(v.asDateTime());
}

wisp::Value FieldCodec<NumberList>::toValue(const NumberList& list)
{
    std::vector<wisp::Value> items;
    items.reserve(static_cast<std::size_t>(list.size()));
    for (double d : list)
        items.emplace_back(d);
    // The element type is set to Double even for an empty list, so the stored kind does not depend
    // on the contents.
    return wisp::Value(wisp::makeList(wisp::ElementType::Double, std::move(items)));
}

NumberList FieldCodec<NumberList>::fromValue(const wisp::Value& v)
{
    // The pointer is tested as well, because it is dereferenced below.
    if (!v.isList() || !v.asList())
        throwFieldKindError(v, "List<double>");
    NumberList list;
    list.reserve(static_cast<qsizetype>(v.asList()->items.size()));
    // Items are checked one by one, so an empty list of any element type reads as an empty
    // NumberList.
    for (const wisp::Value& item : v.asList()->items)
        list.append(FieldCodec<double>::fromValue(item));
    return list;
}

wisp::Value FieldCodec<NumberGrid>::toValue(const NumberGrid& grid)
{
    std::vector<wisp::Value> rows;
    rows.reserve(static_cast<std::size_t>(grid.size()));
    for (const NumberList& row : grid)
        rows.push_back(FieldCodec<NumberList>::toValue(row));
    return wisp::Value(wisp::makeList(wisp::ElementType::List, std::move(rows)));
}

NumberGrid FieldCodec<NumberGrid>::fromValue(const wisp::Value& v)
{
    if (!v.isList() || !v.asList())
        throwFieldKindError(v, "List<List<double>>");
    NumberGrid grid;
    grid.reserve(static_cast<qsizetype>(v.asList()->items.size()));
    // Rows may differ in length: [[1.0, 2.0], []] gives two rows, the second empty. A null row is
    // refused.
    for (const wisp::Value& row : v.asList()->items)
        grid.append(FieldCodec<NumberList>::fromValue(row));
    return grid;
}

} // namespace kobrix
