#pragma once

// A store of its own in a fresh folder, with the test record adapters.

#include "wisp/support/temp_folder.h"
#include "wisp/support/test_records.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace wisp::test {

class StoreTest : public ::testing::Test {
protected:
    StoreTest()
    {
        store.init(dir.path());
        store.registerAdapter(std::make_shared<PupilAdapter>());
        store.registerAdapter(std::make_shared<NoteAdapter>());
    }

    std::uint64_t fileSize(const std::string& boxName) const
    {
        return std::filesystem::file_size(dir.file(boxName + ".wisp"));
    }
    template <class T = Value> Box<T> reopen(const Box<T>& box)
    {
        const std::string name = box.name();
        box.close();
        return store.openBox<T>(name);
    }

    TempFolder dir;
    WispImpl store;
};

// The message of the WispError that running f throws, or "no error".
template <class F> std::string errorOf(F f)
{
    try {
        f();
    } catch (const WispError& e) {
        return e.message();
    }
    return "no error";
}

} // namespace wisp::test
