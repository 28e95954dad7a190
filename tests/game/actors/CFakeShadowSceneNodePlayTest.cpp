// The planar shadow in a game in play: without a stop node of its own, its walk ends at the wind node of the hero
// of the stage the game is playing, found through the game's level.
#include "tests/game/flow/PlayFixture.h"

#include "game/actors/CFakeShadowSceneNode.h"
#include "game/actors/MCColladaFactory.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/IVideoDriver.h"

#include <gtest/gtest.h>

namespace
{
class CFakeShadowSceneNodePlayTest : public PlayFixture
{
protected:
    //! Primitives the null driver counts for the shadow's drawing alone.
    static irr::u32 PrimitivesOf(CFakeShadowSceneNode* shadow)
    {
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        driver->beginScene();
        shadow->render(nullptr);
        driver->endScene();
        return driver->getPrimitiveCountDrawn(0);
    }
};
} // namespace

TEST_F(CFakeShadowSceneNodePlayTest, TheWalkEndsAtTheWindOfTheStagesHero)
{
    useNullDriver();
    enterPlay();
    CAIManager* ai = m_game->GetAIManager();
    ASSERT_NE(ai, nullptr);
    CActor_Hero* hero = ai->GetActorsManager() ? ai->GetActorsManager()->GetHero() : nullptr;
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->m_pSceneNode, nullptr);
    ASSERT_EQ(hero->m_pWindNode, nullptr); // the ordinary hero has none
    irr::scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
    auto* shadow = new CFakeShadowSceneNode(smgr->getRootSceneNode(), smgr, -1);
    shadow->SetSource(hero->m_pSceneNode);
    ASSERT_EQ(shadow->m_pStopNode, nullptr);
    const irr::u32 hero_alone = PrimitivesOf(shadow);
    EXPECT_GT(hero_alone, 0u);

    // A model hung last under his skin casts its shadow with his...
    irr::collada::MCColladaFactory factory;
    irr::scene::ISceneNode* model = irr::collada::CColladaDatabase::constructScene("Actors/saoba.bdae", false, &factory);
    ASSERT_NE(model, nullptr);
    hero->m_pSceneNode->addChild(model);
    const irr::u32 with_model = PrimitivesOf(shadow);
    EXPECT_GT(with_model, hero_alone);
    // ...until it is his wind (the hero owns it from here on and lets it go with himself).
    hero->m_pWindNode = model;
    EXPECT_EQ(PrimitivesOf(shadow), hero_alone);
    // The shadow's own stop node comes first: one elsewhere lets the wind's shadow through.
    irr::scene::ISceneNode* elsewhere = smgr->addEmptySceneNode();
    shadow->m_pStopNode = elsewhere;
    EXPECT_EQ(PrimitivesOf(shadow), with_model);
    elsewhere->remove();
    shadow->remove();
    shadow->drop();
}
