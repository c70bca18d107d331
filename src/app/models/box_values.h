#pragma once

// Reading and writing the plain values of the untyped boxes (settings,
// paths, scratch boxes), and the typed keys of models/box_keys.h: a key
// knows its name, the type of its value and what a reader gets when the box
// holds no value of that type under it.

#include "models/records/record_date_time.h"
#include "wisp/box/box.h"

#include <QString>
#include <QtGlobal>

#include <limits>
#include <optional>

namespace kobrix {

// The text of a value; empty when it is missing or no text.
QString textOf(const wisp::Value& value);
// A value holding `text`.
wisp::Value textValue(const QString& text);
// The integer of a value; `fallback` when it is missing or no integer.
qint64 intOf(const wisp::Value& value, qint64 fallback);
// The truth value of a value; `fallback` when it is missing or no bool.
bool boolOf(const wisp::Value& value, bool fallback);
// The integer under `key` in a settings box; `fallback` when missing or no integer.
qint64 settingInt(const wisp::Box<wisp::Value>& settings, const char* key, qint64 fallback);

// The values of a stored number that its readers rely on, where they use it
// as a size, an index or a loop bound: a box may hold any number (a damaged
// file, a backup from elsewhere, an edited file), so a value outside
// [min, max] reads as the nearest bound. The default range takes every value.
template <class T> struct StoredRange {
    T min = std::numeric_limits<T>::lowest();
    T max = std::numeric_limits<T>::max();

    constexpr T clamp(T value) const { return value < min ? min : value > max ? max : value; }
};

struct TextKey {
    const char* name;
    const char* fallback = "";
};
struct IntKey {
    const char* name;
    qint64 fallback;
    StoredRange<qint64> range = {};
};
struct BoolKey {
    const char* name;
    bool fallback;
};
// A number; an integer stored under the key reads as that number.
struct DoubleKey {
    const char* name;
    double fallback;
    StoredRange<double> range = {};
};
// A date-time; no fallback: a reader decides what a missing one means.
struct DateTimeKey {
    const char* name;
};

// Numbers come clamped to their key's range.
QString read(const wisp::Box<wisp::Value>& box, const TextKey& key);
qint64 read(const wisp::Box<wisp::Value>& box, const IntKey& key);
bool read(const wisp::Box<wisp::Value>& box, const BoolKey& key);
double read(const wisp::Box<wisp::Value>& box, const DoubleKey& key);
// Empty when missing or no date-time.
std::optional<RecordDateTime> read(const wisp::Box<wisp::Value>& box, const DateTimeKey& key);

void write(const wisp::Box<wisp::Value>& box, const TextKey& key, const QString& text);
void write(const wisp::Box<wisp::Value>& box, const IntKey& key, qint64 value);
void write(const wisp::Box<wisp::Value>& box, const BoolKey& key, bool value);
void write(const wisp::Box<wisp::Value>& box, const DoubleKey& key, double value);
void write(const wisp::Box<wisp::Value>& box, const DateTimeKey& key, const RecordDateTime& value);

// Whether the box holds any value under the key.
template <class Key> bool holds(const wisp::Box<wisp::Value>& box, const Key& key)
{
    return !box.get(key.name).isNull();
}

} // namespace kobrix
