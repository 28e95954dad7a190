// Cinematics read from element 6: keys run only at their tick, duplicates and out-of-range ticks never run, the
// one-deep queue, background cinematics, dialogs pausing or not, skips (also of looping cinematics), refused
// elements and threads of unknown kinds or without their actor.
#include "game/flow/CCinematic.h"
#include "game/flow/CCinematicBlack.h"
#include "game/flow/CCinematicManager.h"
#include "game/level/CDesignReader.h"

#include "tools/content/CCinematicWriter.h"

#include <gtest/gtest.h>

#include <climits>

using namespace content;

namespace
{
//! A level thread whose keys sit at the given ticks (each key runs a script line that does nothing without a level).
SCinematicThread levelThread(std::vector<int> ticks)
{
    SCinematicThread t;
    t.Kind = 1;
    // Ticks are stored as given, unsorted and unchecked, so a test can load duplicates and ticks
    // outside the cinematic.
    for (int tick : ticks)
        t.Keys.push_back({tick, {{0, {99}}}});
    return t;
}

struct SLoaded
{
    CCinematicManager manager;
    bool ok = false;
};

void load(SLoaded& out, const std::vector<uint8_t>& bytes, int count)
{
    // The reader is built on the caller's bytes, which must live until the load is done. The
    // records carry no count of their own, so SetCount has to tell the manager how many to read
    // before LoadFromFile runs.
    CDesignReader reader(bytes.data(), bytes.size(), "test");
    out.manager.SetCount(count);
    out.ok = out.manager.LoadFromFile(reader);
}

void run(CCinematicManager& m, int frames)
{
    // One Update counts one tick, so n frames run the ticks 0 to n - 1.
    for (int i = 0; i < frames; ++i)
        m.Update(30.f);
}
} // namespace

TEST(CCinematicManagerTest, KeysRunOnlyAtTheirTickAndDuplicatesOnce)
{
    SLoaded l;
    // Ticks 2, 2 (a duplicate), 4, -1 and 9 (at the length): only 2 and 4 run.
    load(l, CCinematicWriter::records({{7, 9, {levelThread({-1, 2, 2, 4, 9})}}}), 1);
    ASSERT_TRUE(l.ok);
    ASSERT_EQ(l.manager.GetCount(), 1);
    ASSERT_NE(l.manager.GetCinematicBlack(), nullptr);
    CCinematic* c = l.manager.GetCinematic(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_nID, 7);
    l.manager.StartCinematic(0, false, true, false, false);
    EXPECT_TRUE(l.manager.IsCinematicRun());
    // A start in the foreground also sets the letterbox sliding in, and the end of the cinematic
    // sends it out again.
    EXPECT_EQ(l.manager.GetCinematicBlack()->GetState(), CINEMATIC_BLACK_CLOSING);
    run(l.manager, 3);
    // Three frames ran the ticks 0, 1 and 2. The counter shows one key, so neither the key at -1
    // nor the second one at tick 2 was run.
    EXPECT_EQ(c->m_KeysRun[0], 1); // tick 2
    run(l.manager, 20);
    EXPECT_EQ(c->m_KeysRun[0], 2); // and tick 4
    EXPECT_FALSE(l.manager.IsCinematicRun());
    EXPECT_EQ(l.manager.GetRunningCount(), 0);
    EXPECT_EQ(l.manager.GetCinematicBlack()->GetState(), CINEMATIC_BLACK_LEAVING);
}

TEST(CCinematicManagerTest, OneRequestQueuesAndTheLastWins)
{
    SLoaded l;
    load(l, CCinematicWriter::records({{0, 3, {}}, {1, 3, {}}, {2, 3, {}}}), 3);
    ASSERT_TRUE(l.ok);
    l.manager.StartCinematic(0, false, true, false, false);
    l.manager.StartCinematic(1, false, true, false, false);
    // The single queue place held cinematic 1 until this call overwrote it. The request keeps its
    // own loop flag, which is checked once it starts.
    l.manager.StartCinematic(2, true, false, false, false);
    EXPECT_EQ(l.manager.GetQueuedIndex(), 2);
    // The first cinematic is 3 ticks long, so the third Update ends it and starts the queued one
    // in the same call. Cinematic 1 never ran.
    run(l.manager, 3);
    EXPECT_EQ(l.manager.GetCurrent(), l.manager.GetCinematic(2));
    EXPECT_TRUE(l.manager.GetCinematic(2)->m_bLoop);
    EXPECT_FALSE(l.manager.GetCinematic(1)->m_bRunning);
    EXPECT_EQ(l.manager.GetQueuedIndex(), -1);
}

TEST(CCinematicManagerTest, BackgroundCinematicsRunBesideWithoutLetterboxOrRunFlag)
{
    SLoaded l;
    load(l, CCinematicWriter::records({{0, 5, {levelThread({1})}}}), 1);
    // The last argument puts the cinematic in the background: it counts as running, but
    // IsCinematicRun, which speaks for the foreground one, stays false.
    l.manager.StartCinematic(0, false, true, false, true);
    EXPECT_FALSE(l.manager.IsCinematicRun());
    EXPECT_EQ(l.manager.GetRunningCount(), 1);
    EXPECT_FALSE(l.manager.GetCinematicBlack()->IsShown());
    run(l.manager, 5);
    EXPECT_EQ(l.manager.GetRunningCount(), 0);
}

TEST(CCinematicManagerTest, SkippingEndsEvenALoopingCinematicAndLengthZeroEndsAtOnce)
{
    SLoaded l;
    load(l, CCinematicWriter::records({{0, 50, {levelThread({10, 40})}}, {1, 0, {}}, {2, 50, {}}}), 3);
    // The second argument loops the cinematic and the third allows skipping. The skip comes after
    // 5 frames, before either key's tick, so both keys counted below were run by the skip itself.
    l.manager.StartCinematic(0, true, true, false, false);
    run(l.manager, 5);
    l.manager.SkipCinematic();
    EXPECT_FALSE(l.manager.IsCinematicRun());
    EXPECT_EQ(l.manager.GetCinematic(0)->m_KeysRun[0], 2); // the rest ran on the way
    l.manager.StartCinematic(1, false, true, false, false);
    // Length 0 is not dropped at the start. It takes one Update to end.
    run(l.manager, 1);
    EXPECT_FALSE(l.manager.IsCinematicRun());
    // A cinematic that may not be skipped runs on.
    l.manager.StartCinematic(2, false, false, false, false);
    l.manager.SkipCinematic();
    EXPECT_TRUE(l.manager.IsCinematicRun());
}

TEST(CCinematicManagerTest, ThreadsOfUnknownKindsOrWithoutTheirActorRunNothing)
{
    SLoaded l;
    SCinematicThread unknown = levelThread({0, 1});
    unknown.Kind = 7;
    SCinematicThread actor = levelThread({0, 1});
    actor.Kind = 2;
    actor.Target = 3; // no level: no actor
    load(l, CCinematicWriter::records({{0, 4, {unknown, actor}}}), 1);
    ASSERT_TRUE(l.ok);
    l.manager.StartCinematic(0, false, true, false, false);
    run(l.manager, 5);
    // Keys at ticks 0 and 1 were due, but the counters stay at 0: a thread that can't run does not
    // count its keys as run.
    EXPECT_EQ(l.manager.GetCinematic(0)->m_KeysRun[0], 0);
    EXPECT_EQ(l.manager.GetCinematic(0)->m_KeysRun[1], 0);
}

TEST(CCinematicManagerTest, BadCountsRefuseTheElementButKeepTheLetterbox)
{
    struct SCase
    {
        const char* name;
        std::vector<uint8_t> bytes;
        int count;
    };
    std::vector<uint8_t> good = CCinematicWriter::records({{0, 5, {levelThread({1, 2})}}});
    std::vector<uint8_t> negativeThreads = good;
    // A record starts with id, length and thread count, four bytes each, so the bytes 8 to 11 are
    // the thread count and 0xFFFFFFFF reads as -1.
    negativeThreads[8] = 0xFF, negativeThreads[9] = 0xFF, negativeThreads[10] = 0xFF, negativeThreads[11] = 0xFF;
    std::vector<uint8_t> hugeKeys = good;
    // The first thread's kind and target fill the bytes 12 to 19 and its key count follows at 20.
    // Low byte first, this makes 0x40000000 keys, far more than the element can hold.
    hugeKeys[20] = 0x00, hugeKeys[21] = 0x00, hugeKeys[22] = 0x00, hugeKeys[23] = 0x40;
    // Six bytes less end the element inside its last key.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 6);
    const SCase cases[] = {
        {"negative thread count", negativeThreads, 1},
        {"key count past the element", hugeKeys, 1},
        {"cut short", truncated, 1},
        {"more cinematics than bytes", good, 3},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SLoaded l;
        load(l, c.bytes, c.count);
        // A refused element leaves nothing half loaded: the count is 0, index 0 gives null, and
        // starting it does nothing. The letterbox is there all the same, so callers can use it
        // without asking whether the load worked.
        EXPECT_FALSE(l.ok);
        EXPECT_EQ(l.manager.GetCount(), 0);
        EXPECT_EQ(l.manager.GetCinematic(0), nullptr);
        EXPECT_NE(l.manager.GetCinematicBlack(), nullptr);
        l.manager.StartCinematic(0, false, true, false, false);
        EXPECT_FALSE(l.manager.IsCinematicRun());
    }
}

TEST(CCinematicManagerTest, TimedCameraMovesCountAtLeastOneTick)
{
    // A second has 15 ticks and fractions are cut: 134 ms make 2.01, so 2. 66 ms make 0.99, which
    // would be 0 and is raised to 1, because the distance of a move is divided by this number.
    EXPECT_EQ(CCinematic::TimedMoveTicks(0), 1);
    EXPECT_EQ(CCinematic::TimedMoveTicks(66), 1);
    EXPECT_EQ(CCinematic::TimedMoveTicks(67), 1);
    EXPECT_EQ(CCinematic::TimedMoveTicks(134), 2);
    EXPECT_EQ(CCinematic::TimedMoveTicks(1000), 15);
}

TEST(CCinematicManagerTest, SkippingAVeryLongCinematicRunsItsKeysAndEndsAtOnce)
{
    struct SCase
    {
        int Length;
        int KeysRun;
    };
    // Keys at ticks 3 and 1000; lengths at and beyond the ends of the int range end without overflow.
    for (const SCase& c :
         {SCase{2000000000, 2}, SCase{INT_MAX, 2}, SCase{500, 1}, SCase{0, 0}, SCase{-5, 0}, SCase{INT_MIN, 0}})
    {
        SCOPED_TRACE(c.Length);
        SLoaded l;
        load(l, CCinematicWriter::records({{0, c.Length, {levelThread({3, 1000})}}}), 1);
        l.manager.StartCinematic(0, true, true, false, false);
        l.manager.SkipCinematic();
        EXPECT_FALSE(l.manager.IsCinematicRun());
        EXPECT_EQ(l.manager.GetCinematic(0)->m_KeysRun[0], c.KeysRun);
        EXPECT_EQ(l.manager.GetRunningCount(), 0);
    }
}
