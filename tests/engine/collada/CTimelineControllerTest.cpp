// The clip timeline: waiting, stepping, wrapping and holding, clips by index and name.
#include "engine/collada/CTimelineController.h"
#include "tests/engine/collada/AnimationFixture.h"

namespace irr
{
namespace test
{
namespace
{

// Counts the end callbacks of one timeline.
struct STimelineEnds
{
    int Calls = 0;
};

// Counts into the STimelineEnds behind UserData; the cast is unchecked, so no other type may be
// set there.
void countTimelineEnd(scene::ITimelineController*, void* data)
{
    ++static_cast<STimelineEnds*>(data)->Calls;
}

// A timeline over the given range that reports its ends to the counter. The caller owns the one
// reference, and ends must live at least as long as the updates.
collada::CTimelineController* rangeTimeline(s32 start, s32 end, bool loop, STimelineEnds* ends)
{
    auto* t = new collada::CTimelineController();
    t->setRange(start, end);
    t->setLoop(loop);
    t->EndCallback = countTimelineEnd;
    t->UserData = ends;
    return t;
}

TEST(CTimelineControllerTest, FirstUpdateWaitsAndEqualReadingsDoNotMove)
{
    STimelineEnds ends;
    collada::CTimelineController* t = rangeTimeline(0, 1000, false, &ends);
    // The first reading has nothing to be compared with, so it becomes the base and the time stays
    // at the start.
    t->update(5000);
    EXPECT_EQ(t->CurrentTime, 0);
    t->update(5100);
    EXPECT_EQ(t->CurrentTime, 100);
    t->update(5100);
    EXPECT_EQ(t->CurrentTime, 100);
    t->jumpTo(300);
    // A jump drops the old base: 9000 is taken as a new one instead of adding the 3900 ms since
    // the last update.
    t->update(9000);
    EXPECT_EQ(t->CurrentTime, 300);
    t->drop();
}

TEST(CTimelineControllerTest, TheEndIsPassedOnlyStrictlyAndHeldWithoutLoop)
{
    STimelineEnds ends;
    collada::CTimelineController* t = rangeTimeline(0, 1000, false, &ends);
    t->update(0);
    // Lands exactly on the end, which does not count as passing it.
    t->update(1000);
    EXPECT_EQ(t->CurrentTime, 1000);
    EXPECT_EQ(ends.Calls, 0);
    t->update(1200);
    EXPECT_EQ(t->CurrentTime, 1000);
    EXPECT_EQ(ends.Calls, 1);
    // Once held at the end, further steps do not report it again.
    t->update(1500);
    EXPECT_EQ(ends.Calls, 1);
    EXPECT_EQ(t->CurrentTime, 1000);
    t->drop();
}

TEST(CTimelineControllerTest, LoopingWrapsOnceForAStepOfSeveralLengths)
{
    STimelineEnds ends;
    collada::CTimelineController* t = rangeTimeline(0, 1000, true, &ends);
    t->update(0);
    t->update(3500);
    // 3.5 lengths from the start: 2.5 past the end, half a length after the start.
    EXPECT_EQ(t->CurrentTime, 500);
    // One call per update, however many ends the step has crossed.
    EXPECT_EQ(ends.Calls, 1);
    t->drop();

    STimelineEnds zero;
    // An empty range has length zero, so wrapping must not divide by it. The first update is the
    // base, and each of the two later steps reports an end.
    collada::CTimelineController* empty = rangeTimeline(200, 200, true, &zero);
    empty->update(0);
    empty->update(10);
    empty->update(20);
    EXPECT_EQ(empty->CurrentTime, 200);
    EXPECT_EQ(zero.Calls, 2);
    empty->drop();
}

TEST(CTimelineControllerTest, ScaleZeroFreezesAndNegativeRunsBack)
{
    STimelineEnds ends;
    collada::CTimelineController* t = rangeTimeline(0, 1000, true, &ends);
    t->jumpTo(500);
    t->update(0);
    t->setScale(0.0f);
    // The time stands still, but the clock reading is still taken over as the new base.
    t->update(400);
    EXPECT_EQ(t->CurrentTime, 500);
    t->setScale(-1.0f);
    // Counted from 400, the step is 700 ms: 500 - 700 = -200. Had the frozen update not moved the
    // base, the result would be -600.
    t->update(1100);
    // Below the range start, neither wrapped nor held (float seconds truncate towards zero).
    EXPECT_NEAR(t->CurrentTime, -200, 1);
    EXPECT_EQ(ends.Calls, 0);
    t->drop();
}

TEST(CTimelineControllerTest, TheStepComesFromWholeMillisecondsAfterADayOfPlay)
{
    STimelineEnds ends;
    collada::CTimelineController* t = rangeTimeline(0, 100000, false, &ends);
    // A float holds whole numbers exactly up to 16777216; near 86400000 its steps are 8 apart.
    // Clock readings turned into float before subtracting would lose these 1 ms steps.
    const s32 day = 86400000;
    t->update(day);
    for (int i = 1; i <= 10; ++i)
        t->update(day + i);
    EXPECT_EQ(t->CurrentTime, 10);
    t->drop();
}

TEST(CTimelineControllerTest, MillisecondsTruncate)
{
    collada::CTimelineController t;
    // The fields are set directly so that update(0) makes a step of zero and nothing but the
    // conversion is tested: 1.9 ms becomes 1, not 2.
    t.Seconds = 0.0019f;
    t.RangeEnd = 1000;
    t.Started = true;
    t.LastClockMs = 0;
    t.update(0);
    EXPECT_EQ(t.CurrentTime, 1);
}

TEST(CTimelineControllerTest, RangesAndTimesAtTheEndsOfThe32BitRangeStayDefined)
{
    collada::CTimelineController t;
    // The ends are 4000000000 ms apart, more than a signed 32-bit integer holds, so the length
    // cannot be an s32 difference.
    t.setRange(-2000000000, 2000000000);
    EXPECT_NEAR(t.LengthSeconds, 4000000.0f, 1.0f);
    // Running backwards far below what milliseconds hold: held at the smallest time.
    t.setScale(-1000.0f);
    t.update(0);
    t.update(2000000000);
    // The step would lead to about -2000000000000 ms. The limit is written as a subtraction
    // because 2147483648 does not fit an int literal.
    EXPECT_EQ(t.CurrentTime, -2147483647 - 1);
}

// Supplies a database with clips for the timeline to read.
class CTimelineClipTest : public AnimationFixture
{
};

TEST_F(CTimelineClipTest, ClipsByIndexAndNameAndOutOfRange)
{
    content::CBdaeWriter writer;
    content::CBdaeAnimationWriter animation;
    // The first and third names differ in case alone; a lookup ignores case and answers the first
    // match, 0.
    animation.Clips = {{"Walk", 0, 400}, {"jump", 400, 900}, {"WALK", 900, 1000}};
    load(writer, animation);
    collada::SCollada* root = database.getRoot();
    ASSERT_NE(root, nullptr);
    collada::CTimelineController t;
    // The timeline is given the addresses of the clips and their container, so the database has to
    // stay loaded while it is used.
    t.setClipLibrary(&root->AnimationClips, &database.getContainer());
    ASSERT_EQ(t.getClipCount(), 3);
    EXPECT_EQ(t.getClipIndex("walk"), 0);
    // Choosing a clip by name returns its index, takes over its range and moves the time to its
    // start.
    EXPECT_EQ(t.setClip("JUMP"), 1);
    EXPECT_EQ(t.RangeStart, 400);
    EXPECT_EQ(t.RangeEnd, 900);
    EXPECT_EQ(t.CurrentTime, 400);
    EXPECT_EQ(t.getCurrentClipLength(), 500);
    EXPECT_STREQ(t.getClipName(2), "WALK");
    // An unknown name answers -1 and leaves clip 1 selected.
    EXPECT_EQ(t.setClip("run"), -1);
    EXPECT_EQ(t.getCurrentClipIndex(), 1);
    // Indices naming no clip answer the current range and change nothing.
    t.setClip(7);
    EXPECT_EQ(t.getCurrentClipIndex(), 1);
    EXPECT_EQ(t.getClipStart(-1), 400);
    EXPECT_EQ(t.getClipEnd(3), 900);
    EXPECT_EQ(t.getClipName(3), nullptr);
    // With clips, setRange keeps the clip's range and jumps to its start.
    t.update(0);
    // Moves the time to 500, so that the return to 400 below is visible.
    t.update(100);
    t.setRange(0, 50);
    EXPECT_EQ(t.RangeEnd, 900);
    EXPECT_EQ(t.CurrentTime, 400);
}

} // namespace
} // namespace test
} // namespace irr
