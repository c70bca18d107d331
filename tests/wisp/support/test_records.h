/*
 * Each adapter stores its record as a single string and builds a new record from that same string
 * on reading, so only the text survives a round trip through a file. The two type ids must stay
 * different, because a store refuses a second adapter for an id it already has.
 */
#pragma once

// Two small record types with adapters, for store tests.

#include "wisp/object/wisp_object.h"
#include "wisp/registry/type_adapter.h"

#include <memory>
#include <string>

namespace wisp::test {

// A stored object (knows its box and key).
struct Pupil : WispObject {
    std::string name;
    explicit Pupil(std::string n = {}) : name(std::move(n)) {}
};

// Derives straight from Record, so unlike Pupil it has no WispObject part.
struct Note : Record {
    std::string text;
    explicit Note(std::string t = {}) : text(std::move(t)) {}
};

class PupilAdapter final : public RecordAdapter<Pupil> {
public:
    int typeId() const override { return 1; }
    std::string valueTypeName() const override { return "Pupil"; }
    void writeRecord(BinaryWriter& writer, const Pupil& record) const override { writer.writeString(record.name); }
    std::shared_ptr<Pupil> readRecord(BinaryReader& reader) const override
    {
        return std::make_shared<Pupil>(reader.readString());
    }
};

class NoteAdapter final : public RecordAdapter<Note> {
public:
    int typeId() const override { return 2; }
    std::string valueTypeName() const override { return "Note"; }
    void writeRecord(BinaryWriter& writer, const Note& record) const override { writer.writeString(record.text); }
    std::shared_ptr<Note> readRecord(BinaryReader& reader) const override
    {
        return std::make_shared<Note>(reader.readString());
    }
};

} // namespace wisp::test
