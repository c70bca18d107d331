#pragma once

// Shared pieces of the fuzz targets: the registry the application reads its
// boxes with, value encoding, and the frame checksum fix-up that lets
// mutated frames get past the checksum check.

#include "wisp/binary/value.h"
#include "wisp/registry/type_registry_impl.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// The store's internal adapters plus the fourteen record adapters.
const wisp::TypeRegistryImpl& recordRegistry();

// The tagged encoding of one value.
std::vector<std::uint8_t> encode(const wisp::TypeRegistryImpl& registry, const wisp::Value& value);

// Whether the value is or holds a record of the older pupil layout, which is
// read (and turned into a pupil by a typed box) but never written.
bool holdsReadOnlyRecord(const wisp::Value& value);

// Rewrites the checksum of every frame whose length field fits the bytes, in
// place, walking frame by frame from the start; stops at the first length
// below 8 or past the end.
void fixFrameChecksums(std::vector<std::uint8_t>& bytes);

// A folder of this process for files the targets write (on /dev/shm when it
// exists, so that syncing costs little); created on first use.
const std::string& scratchFolder();

// Writes the bytes as a file, replacing it.
void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size);

// Ends the process with a message: a fuzz target found a broken promise.
[[noreturn]] void fail(const std::string& what);

} // namespace fuzz
