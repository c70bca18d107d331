#pragma once

// A type adapter writes and reads one kind of value behind a type id.
// Application adapters use ids 0 to 223 (stored as id + 32); the store's
// internal adapters use the stored ids 16, 17 and 18 directly.

#include "wisp/binary/binary_reader.h"
#include "wisp/binary/binary_writer.h"
#include "wisp/binary/value.h"
#include "wisp/box/type_error.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace wisp {

class TypeAdapterBase {
public:
    virtual ~TypeAdapterBase() = default;
    virtual int typeId() const = 0;
    virtual void write(BinaryWriter& writer, const Value& value) const = 0;
    virtual Value read(BinaryReader& reader) const = 0;
    // Checks that the reader holds one value this adapter can read and moves
    // past it. It may fail where read would not (the caller then reads the
    // value to decide) but must fail wherever read fails. The default reads
    // the value and drops it; adapters override it to allocate nothing.
    virtual void skip(BinaryReader& reader) const { (void)read(reader); }
    // Whether the value's run-time type is exactly this adapter's value type,
    // and whether it is an instance of it (derived types included).
    virtual bool matchesExactly(const Value& value) const = 0;
    virtual bool accepts(const Value& value) const = 0;
    virtual std::string valueTypeName() const = 0;
};

// Base for adapters of application records of type T (derived from Record).
template <class T> class RecordAdapter : public TypeAdapterBase {
public:
    virtual void writeRecord(BinaryWriter& writer, const T& record) const = 0;
    virtual std::shared_ptr<T> readRecord(BinaryReader& reader) const = 0;

    // A value that is no T is refused with TypeError before anything is written.
    void write(BinaryWriter& writer, const Value& value) const final
    {
        auto record = value.recordAs<T>();
        if (!record)
            throw TypeError("Cannot write a value that is not a " + valueTypeName() + " through its adapter.");
        writeRecord(writer, *record);
    }
    Value read(BinaryReader& reader) const final { return Value(readRecord(reader)); }
    bool matchesExactly(const Value& value) const final
    {
        if (!value.isRecord() || !value.asRecord())
            return false;
        const Record& record = *value.asRecord();
        return typeid(record) == typeid(T);
    }
    bool accepts(const Value& value) const final { return value.recordAs<T>() != nullptr; }
};

} // namespace wisp
