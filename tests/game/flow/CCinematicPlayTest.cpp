// Cinematics in play on the demo stage: dialog pages that pause the cinematic or not, a skip that opens every page on
// the way and closes the last, pad key 1 skipping, and the frame period given back at the end.
#include "tests/game/flow/PlayFixture.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CCDialog.h"
#include "game/flow/CCinematic.h"
#include "game/flow/CCinematicManager.h"
#include "game/input/CTouchPad.h"
#include "game/level/CActorsManager.h"
#include "game/level/CDesignReader.h"
#include "game/sprite/StringManager.h"

#include "tools/content/CCinematicWriter.h"

using namespace content;

namespace
{
//! Text ids the demo packs hold: the tap prompt and the letterbox's skip caption.
const int TEXT_A = 1057;
const int TEXT_B = 1031;

SCinematicCommand dialog(int text, int run)
{
    return {15, {text, 0, 0, 0, 100, 100, 100, 100, run}};
}
} // namespace

class CCinematicPlayTest : public PlayFixture
{
protected:
    CCinematicManager* cinematics() { return m_game->GetAIManager()->GetCinematicManager(); }

    //! The hero's index in the stage's actor slots.
    int heroIndex()
    {
        CAIManager* ai = m_game->GetAIManager();
        for (int i = 0; i < CActorsManager::MAX_ACTORS; ++i)
            if (ai->GetActorsManager()->FindActor(i) == ai->GetGameObjectManager()->m_pHero)
                return i;
        return -1;
    }

    //! Replaces the stage's cinematics by one hero thread with these keys.
    CCinematic* load(std::vector<SCinematicKey> keys, int length = 40)
    {
        SCinematicThread t;
        t.Kind = CINEMATIC_THREAD_ACTOR;
        t.Target = heroIndex();
        t.Keys = std::move(keys);
        const std::vector<uint8_t> bytes = CCinematicWriter::records({{0, length, {t}}});
        CDesignReader reader(bytes.data(), bytes.size(), "play test");
        cinematics()->SetCount(1);
        EXPECT_TRUE(cinematics()->LoadFromFile(reader));
        return cinematics()->GetCinematic(0);
    }

    CCDialog* dialogWindow() { return play()->GetDialog(); }
};

TEST_F(CCinematicPlayTest, DialogPagesPauseTheCinematicUnlessRunIsOne)
{
    enterRunningPlay();
    ASSERT_GE(heroIndex(), 0);
    struct SCase
    {
        int Run;
        bool Pauses;
    };
    for (const SCase& row : {SCase{1, false}, SCase{0, true}, SCase{2, true}})
    {
        SCOPED_TRACE(row.Run);
        CCinematic* c = load({{1, {dialog(TEXT_A, row.Run)}}});
        cinematics()->StartCinematic(0, false, true, false, false);
        frame();
        frame();
        ASSERT_EQ(c->m_KeysRun[0], 1);
        EXPECT_TRUE(dialogWindow()->IsActive());
        EXPECT_EQ(c->m_bPaused, row.Pauses);
        const int tick = c->m_nTick;
        frame();
        EXPECT_EQ(c->m_nTick, row.Pauses ? tick : tick + 1);
        // Once the page reports done, the cinematic goes on.
        int frames = 0;
        while (!dialogWindow()->IsDone() && frames++ < 300)
            frame();
        ASSERT_TRUE(dialogWindow()->IsDone());
        frame();
        EXPECT_FALSE(c->m_bPaused);
        cinematics()->SkipCinematic();
        EXPECT_FALSE(cinematics()->IsCinematicRun());
    }
}

TEST_F(CCinematicPlayTest, SkippingOpensEveryPageOnTheWayAndClosesTheLast)
{
    enterRunningPlay();
    const int heroIdx = heroIndex();
    ASSERT_GE(heroIdx, 0);
    CCinematic* c =
        load({{1, {dialog(TEXT_A, 0)}}, {3, {dialog(TEXT_B, 0)}}, {5, {CCinematicWriter::position(0, 40, 0, 0)}}});
    cinematics()->StartCinematic(0, false, true, false, false);
    frame();
    frame();
    ASSERT_TRUE(c->m_bPaused);
    cinematics()->SkipCinematic();
    EXPECT_FALSE(c->m_bRunning);
    EXPECT_EQ(c->m_KeysRun[0], 3);
    // The second page was opened on the way (its text stands) and closed after the skip.
    EXPECT_STREQ(dialogWindow()->GetText(), m_game->GetStringManager()->GetString(TEXT_B));
    EXPECT_FALSE(dialogWindow()->IsActive());
    EXPECT_EQ(m_game->GetAIManager()->GetActorsManager()->FindActor(heroIdx)->m_vPos.X, 40.0f);
    // Play runs at its own period again.
    EXPECT_EQ(m_game->GetFramePeriod(), 30);
}

TEST_F(CCinematicPlayTest, PadKeyOneSkipsASkippableCinematicOnly)
{
    enterRunningPlay();
    for (bool skippable : {true, false})
    {
        SCOPED_TRACE(skippable);
        CCinematic* c = load({{0, {CCinematicWriter::position(0, 0, 0, 0)}}}, 400);
        cinematics()->StartCinematic(0, false, skippable, false, false);
        frame();
        frame();
        ASSERT_TRUE(c->m_bRunning);
        m_game->GetTouchPad()->Touch(1);
        frame();
        m_game->GetTouchPad()->UnTouch(1);
        frame();
        EXPECT_EQ(c->m_bRunning, !skippable);
        EXPECT_EQ(cinematics()->IsCinematicRun(), !skippable);
        if (c->m_bRunning)
        {
            c->m_bSkippable = true;
            cinematics()->SkipCinematic();
        }
    }
}

TEST_F(CCinematicPlayTest, AQueuedCinematicPlaysAtTheLoweredEffectVolumeToo)
{
    enterRunningPlay();
    const std::vector<uint8_t> bytes = CCinematicWriter::records({{0, 3, {}}, {1, 3, {}}});
    CDesignReader reader(bytes.data(), bytes.size(), "play test");
    cinematics()->SetCount(2);
    ASSERT_TRUE(cinematics()->LoadFromFile(reader));
    CVazManager* vaz = m_game->GetVazManager();
    ASSERT_NE(vaz, nullptr);
    // The group gain is the square of the volume.
    const float full = static_cast<float>(m_game->GetSettingInt(SETTING_SOUND_VOLUME)) / 100.0f;
    const float lowered = full * 0.8f;
    cinematics()->StartCinematic(0, false, true, false, false);
    cinematics()->StartCinematic(1, false, true, false, false); // queued behind the first
    EXPECT_NEAR(vaz->GetSoundGain(), lowered * lowered, 1e-4);
    int frames = 0;
    while (cinematics()->GetCurrent() != cinematics()->GetCinematic(1) && frames++ < 20)
        frame();
    ASSERT_EQ(cinematics()->GetCurrent(), cinematics()->GetCinematic(1));
    EXPECT_NEAR(vaz->GetSoundGain(), lowered * lowered, 1e-4);
    while (cinematics()->IsCinematicRun() && frames++ < 40)
        frame();
    ASSERT_FALSE(cinematics()->IsCinematicRun());
    EXPECT_NEAR(vaz->GetSoundGain(), full * full, 1e-4);
}
