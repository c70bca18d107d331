/*
 * Checks that a provider yields the pupil box once it is open and nothing for a box that isn't.
 */
#include "models/records/record_adapters.h"
#include "provider/pupils_provider.h"
#include "wisp/wisp_impl.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kobrix;

TEST(PupilsProvider, HoldsTheOpenBoxesOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    wisp::Wisp().init(dir.path().toStdString());
    {
        const PupilsProvider none;
        EXPECT_FALSE(none.pupilbox());
        EXPECT_FALSE(none.piecebox());
    }
    // The Wisp instance is shared by the process, so an earlier test may have registered the
    // adapters already.
    if (!wisp::Wisp().findAdapterForTypeId(55))
        registerRecordAdapters(wisp::Wisp());
    const auto pupils = wisp::Wisp().openBox<Pupil>("pupilbox");
    const PupilsProvider provider;
    EXPECT_EQ(provider.pupilbox(), pupils);
    EXPECT_FALSE(provider.piecebox());
    wisp::Wisp().close();
}
