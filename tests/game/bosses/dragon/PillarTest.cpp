// The arena pillar placed by a level record (type 233) on a content-built flat stage, in both frame modes: whole with
// 100 hit points and its geom, cracked at the first counted hit and broken at the tenth, hits inside the 0.9 s
// cooldown changing nothing, the cracked clip started once, and its four-byte record restoring it whole.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CActor_DragonPillar.h"
#include "game/level/CActorsManager.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include "tools/content/CDemoDragonFire.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

using Pillar = CActor_DragonPillar;
using irr::core::vector3df;

//! The stage (in memory, not the bundle's): flat ground at 0, the hero, and a pillar of id 1 at (600, 0, 600).
constexpr int PILLAR_STAGE = 17;
constexpr int PILLAR_ID = 1;

const std::vector<uint8_t>& PillarArchive()
{
    static const std::vector<uint8_t> archive = []
    {
        const std::vector<content::SDesignActor> actors = {
            content::CDemoPropStage::hero(-1000, -1000, 0),
            content::CDemoPropStage::standing(PILLAR_ID, 233, {600, 600}, 0, {})};
        content::CZipWriter zip(true);
        if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(PILLAR_STAGE),
                                                content::CDemoPropStage::flatOptions(PILLAR_STAGE, 0),
                                                content::CDemoPropStage::design(actors), nullptr))
            return std::vector<uint8_t>();
        return zip.build();
    }();
    return archive;
}

struct SPillarStage
{
    explicit SPillarStage(int mode) : s(PILLAR_STAGE, mode, nullptr, &PillarArchive())
    {
        pillar = s.m_bLoaded ? dynamic_cast<Pillar*>(s.Actor(PILLAR_ID)) : nullptr;
    }
    enemy_play::CEnemyPlayStage s;
    Pillar* pillar = nullptr;
};

struct SPillarMode
{
    int Mode;
    int Ms;
    int Cooldown; // frames between two counted hits, by hand: 0.9 s
};
const SPillarMode PILLAR_MODES[] = {{1, 30, 30}, {0, 60, 15}};

} // namespace

TEST(PillarTest, ThePlacedPillarStandsWholeSolidAndShownAfterItsFirstUpdate)
{
    SPillarStage p(0);
    ASSERT_NE(p.pillar, nullptr) << "level type 233 makes the pillar";
    Pillar* pillar = p.pillar;
    EXPECT_EQ(pillar->m_nHP, 100);
    EXPECT_EQ(pillar->m_nHurtCooldown, 0);
    EXPECT_EQ(pillar->GetPillarState(), DRAGON_PILLAR_WHOLE);
    EXPECT_EQ(pillar->GetCurrentAnimation(), Pillar::CLIP_WHOLE);
    ASSERT_NE(pillar->m_pSceneNode, nullptr) << "the content's pillar";
    ASSERT_NE(pillar->m_pTimeline, nullptr) << "the pillar's clips";
    EXPECT_NE(pillar->m_pPhysicsGeom, nullptr) << "it blocks";
    EXPECT_TRUE(pillar->IsActivate());
    p.s.Frame();
    EXPECT_TRUE(pillar->IsVisiable());
    EXPECT_TRUE(pillar->m_pSceneNode->isVisible());
    EXPECT_FLOAT_EQ(pillar->m_vPos.X, 600.0f);
    EXPECT_FLOAT_EQ(pillar->m_vPos.Z, 600.0f);
}

TEST(PillarTest, ItStopsTheHeroAtItsSideAfterTheStagesStartWhereverTheCameraLooks)
{
    SPillarStage p(0);
    ASSERT_NE(p.pillar, nullptr);
    p.s.Frame();
    CActorBase* hero = p.s.m_AI.GetActorsManager()->GetHero();
    ASSERT_NE(hero, nullptr);
    // From 800 west of its middle straight at it, at the hero's own height over the ground.
    vector3df pos(-200.0f, p.s.Ground(-200.0f, 600.0f) + 10.0f, 600.0f);
    p.s.m_AI.GetBackGround()->MoveWithSpeed(pos, vector3df(800.0f, 0.0f, 0.0f), hero, 1, nullptr, nullptr, nullptr);
    EXPECT_LT(pos.X, 600.0f - 300.0f) << "stopped short of its model, not walked into it";
}

TEST(PillarTest, TenHitsAtLeastTheCooldownApartBreakItAndHitsBetweenChangeNothing)
{
    // A blow of 10 every frame: the first counts and sets the cooldown (15 frames at 60 ms, 30 at 30 ms: 0.9 s), the
    // pillar's update counts it down, and the next blow counts once it reached 0: frames 1, 1 + c, 1 + 2c, ... The
    // tenth counted blow (frame 1 + 9c) leaves 0 hit points: broken. The cracked clip starts at the first only.
    for (const SPillarMode& m : PILLAR_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        SPillarStage p(m.Mode);
        ASSERT_NE(p.pillar, nullptr);
        Pillar* pillar = p.pillar;
        p.s.Frame();
        const int lastFrame = 1 + 9 * m.Cooldown;
        int counted = 0;
        for (int frame = 1; frame <= lastFrame + m.Cooldown; ++frame)
        {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            const int animTimeBefore = pillar->m_nAnimTime;
            pillar->Hurt(10);
            const bool counts = (frame - 1) % m.Cooldown == 0 && counted < 10;
            // Broken, the pillar takes blows on as before (the dragon no longer aims at it): hit points go on down.
            if ((frame - 1) % m.Cooldown == 0)
                ++counted;
            ASSERT_EQ(pillar->m_nHP, 100 - 10 * counted);
            if (counted < 10)
            {
                ASSERT_EQ(pillar->GetPillarState(), DRAGON_PILLAR_CRACKED);
                ASSERT_EQ(pillar->GetCurrentAnimation(), Pillar::CLIP_CRACKED);
                if (counted > 1 && counts)
                {
                    EXPECT_GT(animTimeBefore, 0);
                    EXPECT_EQ(pillar->m_nAnimTime, animTimeBefore) << "the cracked clip is not started again";
                }
            }
            else
            {
                ASSERT_EQ(pillar->GetPillarState(), DRAGON_PILLAR_BROKEN);
                ASSERT_EQ(pillar->GetCurrentAnimation(), Pillar::CLIP_BREAKING);
            }
            if (counts)
            {
                EXPECT_EQ(pillar->m_nHurtCooldown, m.Cooldown);
            }
            p.s.Frame();
        }
        EXPECT_EQ(counted, 11) << "one more blow after the break, a cooldown later";
    }
}

TEST(PillarTest, ItsRecordIsFourBytesOfHitPointsAndARestoreMakesItWhole)
{
    struct SCase
    {
        const char* What;
        int Blows; // counted blows before the save
        int32_t SavedHp;
    };
    const SCase cases[] = {{"untouched", 0, 100}, {"cracked", 3, 70}, {"broken", 10, 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        SPillarStage p(0);
        ASSERT_NE(p.pillar, nullptr);
        Pillar* pillar = p.pillar;
        for (int i = 0; i < c.Blows; ++i)
        {
            pillar->m_nHurtCooldown = 0;
            pillar->Hurt(10);
        }
        int size = -1;
        pillar->Save(nullptr, &size);
        EXPECT_EQ(size, 4) << "the size is reported without a buffer";
        uint8_t record[8];
        std::memset(record, 0xAB, sizeof record);
        size = -1;
        pillar->Save(record, &size);
        EXPECT_EQ(size, 4);
        int32_t hp = 0;
        std::memcpy(&hp, record, 4);
        EXPECT_EQ(hp, c.SavedHp);
        EXPECT_EQ(record[4], 0xAB) << "nothing written past four bytes";

        // Loading without a record only reports the size; with one the pillar is whole again whatever it says.
        pillar->m_nHurtCooldown = 5;
        size = -1;
        pillar->Load(nullptr, &size);
        EXPECT_EQ(size, 4);
        EXPECT_EQ(pillar->m_nHurtCooldown, 5);
        size = -1;
        pillar->Load(record, &size);
        EXPECT_EQ(size, 4);
        EXPECT_EQ(pillar->m_nHP, 100);
        EXPECT_EQ(pillar->m_nHurtCooldown, 0);
        EXPECT_EQ(pillar->GetPillarState(), DRAGON_PILLAR_WHOLE);
        EXPECT_EQ(pillar->GetCurrentAnimation(), Pillar::CLIP_WHOLE);
        // Whole again, the next blow cracks it.
        pillar->Hurt(10);
        EXPECT_EQ(pillar->GetPillarState(), DRAGON_PILLAR_CRACKED);
        EXPECT_EQ(pillar->m_nHP, 90);
    }
}

TEST(PillarTest, TheModelPlaysThreeClipsWholeCrackedAndBreaking)
{
    // Clips by number: 0 cracked (0..600 ms), 1 breaking (800..1800), 2 whole (2000..2400), none looped.
    SPillarStage p(0);
    ASSERT_NE(p.pillar, nullptr);
    irr::scene::ITimelineController* t = p.pillar->m_pTimeline;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getClipCount(), 3);
    struct SClip
    {
        int Clip;
        int Start, End;
    };
    const SClip clips[] = {{Pillar::CLIP_CRACKED, content::CDemoDragonFire::CRACK_START, content::CDemoDragonFire::CRACK_END},
                           {Pillar::CLIP_BREAKING, content::CDemoDragonFire::BREAK_START, content::CDemoDragonFire::BREAK_END},
                           {Pillar::CLIP_WHOLE, content::CDemoDragonFire::WHOLE_START, content::CDemoDragonFire::WHOLE_END}};
    for (const SClip& c : clips)
    {
        SCOPED_TRACE(testing::Message() << "clip " << c.Clip);
        p.pillar->SetCurrentAnimation(c.Clip, false);
        EXPECT_EQ(t->getCurrentClipIndex(), c.Clip);
        EXPECT_EQ(t->getCurrentClipStart(), c.Start);
        EXPECT_EQ(t->getCurrentClipEnd(), c.End);
        EXPECT_FALSE(t->getLoop());
    }
}
