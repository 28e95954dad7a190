// The hero's bank read from clip files the content builder wrote, through a mounted archive and the scene loader.
#include "tests/game/hero/HeroStage.h"

#include <gtest/gtest.h>
#include "tests/game/level/ArchiveMount.h"

#include "game/system/CNDSFile.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/scene/ISceneNode.h"

#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoAnimations.h"
#include "tools/content/CDemoHeroBank.h"
#include "tools/content/CZipWriter.h"

using namespace hero_test;

namespace
{
class CHeroBankFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pDevice = irr::createDevice(irr::video::EDT_NULL);
        ASSERT_NE(m_pDevice, nullptr);
        CNDSFile::SetFileSystem(m_pDevice->getFileSystem());
        content::CZipWriter zip(true);
        for (auto* files : {&m_Actors, &m_Clips, &m_Bank})
            for (auto& f : *files)
                ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED));
        MountArchive(m_pDevice->getFileSystem(), m_Archives, zip);
    }
    void TearDown() override
    {
        CNDSFile::SetFileSystem(nullptr);
        if (m_pDevice)
            m_pDevice->drop();
    }
    irr::IrrlichtDevice* m_pDevice = nullptr;
    std::vector<std::vector<uint8_t>> m_Archives;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_Actors = content::CDemoActors::getFiles();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_Clips = content::CDemoAnimations::getFiles();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_Bank = content::CDemoHeroBank::getFiles();
};
} // namespace

TEST_F(CHeroBankFileTest, ResidentSlotsLoadWithTheHeroAndOthersOnDemand)
{
    SHeroStageOptions o;
    o.ContentBank = true;
    o.SceneManager = m_pDevice->getSceneManager();
    CHeroStage stage(o);
    CTestHero* hero = stage.hero;
    ASSERT_NE(hero->m_pSceneNode, nullptr); // the skin
    // The trail points at the fists.
    ASSERT_NE(hero->m_pTraceR, nullptr);
    ASSERT_NE(hero->m_pTraceL, nullptr);
    EXPECT_STREQ(hero->m_pTraceR->getParent()->getName(), "Bip01_R_Hand");
    EXPECT_STREQ(hero->m_pTraceL->getParent()->getName(), "Bip01_L_Hand");
    EXPECT_NE(hero->m_pSceneNode->getSceneNodeFromName("saoba"), nullptr);
    for (int slot : {0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 20, 23, 25, 35})
        EXPECT_TRUE(hero->IsSlotLoaded(slot)) << slot;
    EXPECT_EQ(hero->m_nRunCycle, content::CDemoAnimations::heroClipLength(1));
    EXPECT_FALSE(hero->IsSlotLoaded(2));
    hero->SetCurrentAnimation(2, true);
    EXPECT_TRUE(hero->IsSlotLoaded(2));
    EXPECT_NE(hero->m_pTimeline, nullptr);
    hero->ResetMultiAnimator();
    EXPECT_FALSE(hero->IsSlotLoaded(2));
    EXPECT_TRUE(hero->IsSlotLoaded(35));
    // Slot 7 has no file: nothing plays.
    hero->SetCurrentAnimation(7, false);
    EXPECT_EQ(hero->m_pTimeline, nullptr);
    EXPECT_FALSE(hero->IsSlotLoaded(7));
}

TEST_F(CHeroBankFileTest, ThePunchClipLiesOnTheAttackFrames)
{
    SHeroStageOptions o;
    o.ContentBank = true;
    o.SceneManager = m_pDevice->getSceneManager();
    CHeroStage stage(o);
    CTestHero* hero = stage.hero;
    hero->SetCurrentAnimation(4, false);
    ASSERT_NE(hero->m_pTimeline, nullptr);
    EXPECT_EQ(hero->m_pTimeline->getCurrentClipStart(), content::CDemoHeroBank::clipOf(4).first);
    // Every frame of the three punches' rows falls inside its slot's clip.
    for (const auto& punch : {std::make_pair(4, std::make_pair(188, 190)), std::make_pair(5, std::make_pair(224, 227)),
                              std::make_pair(6, std::make_pair(244, 271))})
    {
        const auto clip = content::CDemoHeroBank::clipOf(punch.first);
        for (int frame = punch.second.first; frame <= punch.second.second; ++frame)
        {
            const int ms = frame * 1000 / 30 + 1;
            if (CActor_Hero::FindAttackEntry(ms) < 0)
                continue; // frames 260-268 have no box
            EXPECT_GE(ms, clip.first) << frame;
            EXPECT_LT(ms, clip.first + clip.second) << frame;
        }
    }
    stage.Frame();
    stage.Frame();
    EXPECT_EQ(hero->m_pTimeline->CurrentTime, 6260);
    EXPECT_NE(hero->GetAttackBox(), nullptr);
}
