#include "platform/instance_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>

using namespace kobrix;

namespace {

// flock conflicts between two openings of the file even in one process, so
// a second object here stands for a second kobrix.
TEST(InstanceLock, OneHolderAtATimeAndFreeAgainWhenItEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::optional<InstanceLock> first(std::in_place, dir.path());
    ASSERT_EQ(first->state(), InstanceLock::State::Held);
    EXPECT_EQ(QFileInfo(instanceLockFile(dir.path())).permissions().toInt() & 0x0077, 0) << "no group or other bits";
    {
        const InstanceLock second(dir.path());
        EXPECT_EQ(second.state(), InstanceLock::State::HeldElsewhere);
        EXPECT_TRUE(second.error().isEmpty());
    }
    // The refused attempt did not take the lock from the holder.
    EXPECT_EQ(InstanceLock(dir.path()).state(), InstanceLock::State::HeldElsewhere);
    first.reset();
    const InstanceLock next(dir.path());
    EXPECT_EQ(next.state(), InstanceLock::State::Held);
    EXPECT_TRUE(QFileInfo::exists(instanceLockFile(dir.path())));
}

TEST(InstanceLock, AMissingFolderOrALinkInPlaceOfTheFileFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const InstanceLock missing(dir.filePath(QStringLiteral("fehlt")));
    EXPECT_EQ(missing.state(), InstanceLock::State::Failed);
    EXPECT_FALSE(missing.error().isEmpty());

    const QString elsewhere = dir.filePath(QStringLiteral("anderswo"));
    ASSERT_TRUE(QFile::link(elsewhere, instanceLockFile(dir.path())));
    const InstanceLock linked(dir.path());
    EXPECT_EQ(linked.state(), InstanceLock::State::Failed);
    EXPECT_FALSE(QFileInfo::exists(elsewhere)) << "the link was not followed";
}

} // namespace
