/*
 * Converts between the loosely typed values of a box and the Qt types the program works with.
 * Reads test the stored type first and turn to a default, or to an empty result, when it does not
 * match. Writes wrap the value and put it under the key's name without applying the key's range.
 */
#include "models/box_values.h"

#include "models/records/stored_text.h"

namespace kobrix {

QString textOf(const wisp::Value& value)
{
    return value.isString() ? fromStoredUtf8(value.asString()) : QString();
}

wisp::Value textValue(const QString& text)
{
    return wisp::Value(text.toStdString());
}

qint64 intOf(const wisp::Value& value, qint64 fallback)
{
    return value.isInt() ? value.asInt() : fallback;
}

bool boolOf(const wisp::Value& value, bool fallback)
{
    return value.isBool() ? value.asBool() : fallback;
}

qint64 settingInt(const wisp::Box<wisp::Value>& settings, const char* key, qint64 fallback)
{
    return intOf(settings.get(key), fallback);
}

QString read(const wisp::Box<wisp::Value>& box, const TextKey& key)
{
    const wisp::Value value = box.get(key.name);
    // Only a missing or non-text value brings the fallback; a stored empty text is returned as
    // empty.
    return value.isString() ? fromStoredUtf8(value.asString()) : QString::fromUtf8(key.fallback);
}

qint64 read(const wisp::Box<wisp::Value>& box, const IntKey& key)
{
    // With range 1 to 7 and fallback 3, a stored 12 reads as 7 and a missing value as 3. The
    // fallback is clamped too.
    return key.range.clamp(intOf(box.get(key.name), key.fallback));
}

bool read(const wisp::Box<wisp::Value>& box, const BoolKey& key)
{
    return boolOf(box.get(key.name), key.fallback);
}

double read(const wisp::Box<wisp::Value>& box, const DoubleKey& key)
{
    const wisp::Value value = box.get(key.name);
    if (value.isDouble())
        return key.range.clamp(value.asDouble());
    // An integer counts as a number here: with range 20 to 50, a stored 60 reads as 50.0.
    if (value.isInt())
        return key.range.clamp(static_cast<double>(value.asInt()));
    // Returned without clamping, unlike the integer fallback, so a key's fallback should lie
    // within its own range.
    return key.fallback;
}

std::optional<RecordDateTime> read(const wisp::Box<wisp::Value>& box, const DateTimeKey& key)
{
    const wisp::Value value = box.get(key.name);
    if (!value.isDateTime())
        return std::nullopt;
    return RecordDateTime(value.asDateTime());
}

void write(const wisp::Box<wisp::Value>& box, const TextKey& key, const QString& text)
{
    box.put(key.name, textValue(text));
}

void write(const wisp::Box<wisp::Value>& box, const IntKey& key, qint64 value)
{
    box.put(key.name, wisp::Value(static_cast<std::int64_t>(value)));
}

void write(const wisp::Box<wisp::Value>& box, const BoolKey& key, bool value)
{
    box.put(key.name, wisp::Value(value));
}

void write(const wisp::Box<wisp::Value>& box, const DoubleKey& key, double value)
{
    box.put(key.name, wisp::Value(value));
}

void write(const wisp::Box<wisp::Value>& box, const DateTimeKey& key, const RecordDateTime& value)
{
    box.put(key.name, wisp::Value(value.toWisp()));
}

} // namespace kobrix
