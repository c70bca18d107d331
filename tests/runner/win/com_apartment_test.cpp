#include "runner/win/com_apartment.h"

#include <gtest/gtest.h>
#include <objbase.h>

using kobrix::win::ComApartment;

TEST(ComApartment, MakesTheThreadSingleThreadedUntilItEnds)
{
    {
        const ComApartment apartment;
        EXPECT_TRUE(apartment.initialised());
        // A thread in the single-threaded apartment cannot become multi-threaded.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
        // A second apartment of the same kind nests and is balanced on its own.
        const ComApartment nested;
        EXPECT_TRUE(nested.initialised());
    }
    // Both ended: the thread is free to choose again.
    const HRESULT again = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    EXPECT_EQ(again, S_OK);
    if (SUCCEEDED(again))
        CoUninitialize();
}

TEST(ComApartment, KeepsAnApartmentOfAnotherKind)
{
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    {
        const ComApartment apartment;
        EXPECT_FALSE(apartment.initialised());
    }
    // Still multi-threaded: the object did not uninitialise what it did not start.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
}
