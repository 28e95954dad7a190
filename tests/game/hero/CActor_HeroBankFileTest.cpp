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
#include "tools/content/CDemoHeroModels.h"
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
        for (auto* files : {&m_Actors, &m_Clips, &m_Bank, &m_Models})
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
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_Models = content::CDemoHeroModels::getFiles();
};

//! The largest box of node's subtree in its own space (meshes only).
irr::core::aabbox3df SubtreeBox(irr::scene::ISceneNode* node)
{
    irr::core::aabbox3df box(0, 0, 0, 0, 0, 0);
    bool any = false;
    std::vector<irr::scene::ISceneNode*> todo{node};
    while (!todo.empty())
    {
        irr::scene::ISceneNode* n = todo.back();
        todo.pop_back();
        const irr::core::aabbox3df& b = n->getBoundingBox();
        if (!b.isEmpty())
        {
            if (any)
                box.addInternalBox(b);
            else
                box = b;
            any = true;
        }
        for (irr::scene::ISceneNode* child : n->getChildren())
            todo.push_back(child);
    }
    return box;
}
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

TEST_F(CHeroBankFileTest, TheShadowDizzyStarsAndKeyEffectLoadFromTheBuiltModels)
{
    SHeroStageOptions o;
    o.ContentBank = true;
    o.SceneManager = m_pDevice->getSceneManager();
    CHeroStage stage(o);
    CTestHero* hero = stage.hero;
    ASSERT_NE(hero->m_pShadowNode, nullptr);
    ASSERT_NE(hero->m_pDizzyNode, nullptr);
    ASSERT_NE(hero->m_KeyEffect.m_pNode, nullptr);
    EXPECT_FALSE(hero->m_pDizzyNode->isVisible());
    EXPECT_FALSE(hero->m_KeyEffect.m_pNode->isVisible());
    // The blob shadow is a flat disc of radius 100.
    const irr::core::aabbox3df shadow = SubtreeBox(hero->m_pShadowNode);
    EXPECT_NEAR(shadow.MaxEdge.X, 100.0f, 0.5f);
    EXPECT_NEAR(shadow.MinEdge.Z, -100.0f, 2.0f);
    // Flat: no taller than the unit boxes the scene's empty nodes report.
    EXPECT_LE(shadow.MaxEdge.Y - shadow.MinEdge.Y, 2.0f);
    const irr::core::aabbox3df key = SubtreeBox(hero->m_KeyEffect.m_pNode);
    EXPECT_NEAR(key.MaxEdge.Y - key.MinEdge.Y, 200.0f, 0.5f);
    // The rope's texture is in the archive for the carried hero.
    EXPECT_TRUE(m_pDevice->getFileSystem()->existFile("Actors/rope.tga"));
}
