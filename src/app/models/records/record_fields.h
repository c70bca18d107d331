#pragma once

// The shared codec of all stored records. A record type lists its fields once
// in a FieldTable (index and member, in write order); TableRecordAdapter then
// writes N and the N field entries, and reads them back by these rules: a
// later entry with the same index wins, unknown indices are decoded and
// dropped, a missing field reads as null, and a field that holds a value of
// another kind (or null in a required field) is a TypeError. A member of a
// std::optional type is nullable; any other member type is required.

#include "models/records/record_date_time.h"
#include "wisp/box/type_error.h"
#include "wisp/registry/type_adapter.h"

#include <QList>
#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace kobrix {

using NumberList = QList<double>;     // list of numbers (type 7)
using NumberGrid = QList<NumberList>; // list of lists of numbers (type 10 of type 7)

// Nullable field kinds.
using OptText = std::optional<QString>;
using OptInt = std::optional<qint64>;
using OptNumber = std::optional<double>;
using OptBool = std::optional<bool>;
using OptDateTime = std::optional<RecordDateTime>;
using OptNumberList = std::optional<NumberList>;
using OptNumberGrid = std::optional<NumberGrid>;

// Throws TypeError: the value is not of the expected kind.
[[noreturn]] void throwFieldKindError(const wisp::Value& value, const char* expected);

// How one member type becomes a stored value and back. fromValue throws
// TypeError for a value of another kind, null included.
template <class M> struct FieldCodec;

template <> struct FieldCodec<QString> {
    static wisp::Value toValue(const QString& s) { return wisp::Value(s.toStdString()); }
    static QString fromValue(const wisp::Value& v);
    static bool accepts(const wisp::SkippedValue& v) { return v.type == 4; }
};
template <> struct FieldCodec<qint64> {
    static wisp::Value toValue(qint64 i) { return wisp::Value(static_cast<std::int64_t>(i)); }
    static qint64 fromValue(const wisp::Value& v);
    static bool accepts(const wisp::SkippedValue& v) { return v.type == 1; }
};
template <> struct FieldCodec<double> {
    static wisp::Value toValue(double d) { return wisp::Value(d); }
    static double fromValue(const wisp::Value& v);
    static bool accepts(const wisp::SkippedValue& v) { return v.type == 2; }
};
template <> struct FieldCodec<bool> {
    static wisp::Value toValue(bool b) { return wisp::Value(b); }
    static bool fromValue(const wisp::Value& v);
    static bool accepts(const wisp::SkippedValue& v) { return v.type == 3; }
};
template <> struct FieldCodec<RecordDateTime> {
    static wisp::Value toValue(const RecordDateTime& d) { return wisp::Value(d.toWisp()); }
    static RecordDateTime fromValue(const wisp::Value& v);
    static bool accepts(const wisp::SkippedValue& v) { return v.type == 16 || v.type == 18; }
};
template <> struct FieldCodec<NumberList> {
    static wisp::Value toValue(const NumberList& list);
    static NumberList fromValue(const wisp::Value& v);
    // A list whose elements are all real numbers (types 6 to 10).
    static bool accepts(const wisp::SkippedValue& v)
    {
        const bool list = v.type >= 6 && v.type <= 10;
        return list && (v.count == 0 || v.elementType == 2);
    }
};
template <> struct FieldCodec<NumberGrid> {
    static wisp::Value toValue(const NumberGrid& grid);
    static NumberGrid fromValue(const wisp::Value& v);
    // A list whose elements are all lists of real numbers (type 7).
    static bool accepts(const wisp::SkippedValue& v)
    {
        const bool list = v.type >= 6 && v.type <= 10;
        return list && (v.count == 0 || v.elementType == 7);
    }
};
template <class M> struct FieldCodec<std::optional<M>> {
    static wisp::Value toValue(const std::optional<M>& m) { return m ? FieldCodec<M>::toValue(*m) : wisp::Value(); }
    static std::optional<M> fromValue(const wisp::Value& v)
    {
        if (v.isNull())
            return std::nullopt;
        return FieldCodec<M>::fromValue(v);
    }
    static bool accepts(const wisp::SkippedValue& v) { return v.type == 0 || FieldCodec<M>::accepts(v); }
};

// The fields of record type T in write order.
template <class T> class FieldTable {
public:
    struct Field {
        std::uint8_t index;
        std::function<wisp::Value(const T&)> get;
        std::function<void(T&, const wisp::Value&)> set;
        // Whether a value of this shape reads into the member; a null
        // (type 0) only for a nullable one.
        bool (*accepts)(const wisp::SkippedValue&);
    };

    // A member of T or of one of its bases.
    template <class M, class C> FieldTable& field(std::uint8_t index, M C::*member)
    {
        static_assert(std::is_base_of_v<C, T>);
        m_position[index] = static_cast<int>(m_fields.size()) + 1;
        auto get = [member](const T& r) { return FieldCodec<M>::toValue(r.*member); };
        auto set = [member](T& r, const wisp::Value& v) { r.*member = FieldCodec<M>::fromValue(v); };
        m_fields.push_back(Field{index, std::move(get), std::move(set), &FieldCodec<M>::accepts});
        return *this;
    }

    const std::vector<Field>& fields() const { return m_fields; }
    // Position of the field with this index in fields(), or -1.
    int positionOf(std::uint8_t index) const { return m_position[index] - 1; }

private:
    std::vector<Field> m_fields;
    std::array<int, 256> m_position{};
};

// The adapter of a record type T, driven by T's field table. T needs a
// default constructor; reading assigns every field, so its defaults never
// survive a read.
template <class T> class TableRecordAdapter : public wisp::RecordAdapter<T> {
public:
    TableRecordAdapter(int typeId, std::string typeName, const FieldTable<T>& table)
        : m_typeId(typeId), m_typeName(std::move(typeName)), m_table(table)
    {}

    int typeId() const override { return m_typeId; }
    std::string valueTypeName() const override { return m_typeName; }
    std::size_t fieldCount() const { return m_table.fields().size(); }

    // Adapters of the same class are equal; the hash is that of the type id.
    bool equals(const wisp::TypeAdapterBase& other) const { return typeid(*this) == typeid(other); }
    std::size_t hashCode() const { return std::hash<int>{}(m_typeId); }

    void writeRecord(wisp::BinaryWriter& writer, const T& record) const override
    {
        writer.writeByte(static_cast<std::uint8_t>(m_table.fields().size()));
        for (const auto& f : m_table.fields()) {
            writer.writeByte(f.index);
            writer.write(f.get(record));
        }
    }

    // Checks a stored record by the read rules above without making it:
    // each known field's kind by its type byte, the required fields present.
    // Where it is unsure (a field given twice), it fails and the store reads
    // the record to decide.
    void skip(wisp::BinaryReader& reader) const override
    {
        const auto& fields = m_table.fields();
        std::bitset<256> seen;
        const int count = reader.readByte();
        for (int i = 0; i < count; ++i) {
            const std::uint8_t index = reader.readByte();
            const wisp::SkippedValue value = reader.skipValue();
            const int position = m_table.positionOf(index);
            if (position < 0)
                continue;
            if (seen[static_cast<std::size_t>(position)] || !fields[static_cast<std::size_t>(position)].accepts(value))
                throw wisp::TypeError(m_typeName + " field " + std::to_string(index) + " needs a full read.");
            seen.set(static_cast<std::size_t>(position));
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!seen[i] && !fields[i].accepts(wisp::SkippedValue{}))
                throw wisp::TypeError(m_typeName + " field " + std::to_string(fields[i].index) + " is missing.");
        }
    }

    std::shared_ptr<T> readRecord(wisp::BinaryReader& reader) const override
    {
        const auto& fields = m_table.fields();
        std::vector<wisp::Value> values(fields.size());
        const int count = reader.readByte();
        for (int i = 0; i < count; ++i) {
            const std::uint8_t index = reader.readByte();
            wisp::Value value = reader.read();
            const int position = m_table.positionOf(index);
            if (position >= 0)
                values[static_cast<std::size_t>(position)] = std::move(value);
        }
        auto record = std::make_shared<T>();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            try {
                fields[i].set(*record, values[i]);
            } catch (const wisp::TypeError& e) {
                throw wisp::TypeError(m_typeName + " field " + std::to_string(fields[i].index) + ": " + e.what());
            }
        }
        return record;
    }

private:
    int m_typeId;
    std::string m_typeName;
    const FieldTable<T>& m_table;
};

} // namespace kobrix
