// The carried hero's ropes as play draws them, for real on Mesa: the carried hero (type 193) draws a rope from each
// of its anchors to the dragon's hand whose mark is set, only from the dragon's second phase. The dragon's skin is
// posed by its resting clip so the hands stand where the fight puts them, then hidden, so only the ropes are seen from
// straight above over white; the rope material gets a plain red probe texture and no lighting.
#include "tests/game/actors/GameSceneGLFixture.h"
#include "tests/game/hero/HeroStage.h"

#include "game/bosses/CBoss_Dragon.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IImage.h"
#include "engine/video/SMaterial.h"

#include "tools/content/CDemoDragon.h"

#include <cstdint>

namespace
{

using content::CDemoDragon;
using irr::core::vector3df;

class CarriedHeroRopesGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        MountFiles(CDemoDragon::getFiles());
        m_pSkin = smgr->loadColladaScene(CDemoDragon::SKIN_FILE);
        ASSERT_NE(m_pSkin, nullptr);
        smgr->getRootSceneNode()->addChild(m_pSkin);
        m_pSkin->drop();
        m_pAnimator = irr::collada::CColladaDatabase::constructAnimator(
            CDemoDragon::clipFile(0).c_str(), &irr::collada::CColladaDatabase::DefaultFactory);
        ASSERT_NE(m_pAnimator, nullptr);
        m_pSkin->addAnimator(m_pAnimator);
        m_pAnimator->getTimelineCtrl()->setClip(0);
        TopCamera(vector3df(0, 0, 0));
        // One frame poses the skin and places its hands; hidden after it, the skin keeps them there.
        DrawFrame(irr::video::SColor(255, 255, 255, 255));
        m_pSkin->setVisible(false);
        for (int i = 0; i < 2; ++i)
        {
            irr::scene::ISceneNode* hand = m_pSkin->getSceneNodeFromName(i == 0 ? "Bip01_L_Hand" : "Bip01_R_Hand");
            ASSERT_NE(hand, nullptr);
            m_vHand[i] = hand->getAbsolutePosition();
        }
    }
    void TearDown() override
    {
        if (m_pSkin && m_pAnimator)
        {
            m_pAnimator->forceUnbindAll();
            m_pSkin->removeAnimator(m_pAnimator);
            m_pAnimator->drop();
            m_pSkin->remove();
        }
        GameSceneGLFixture::TearDown();
    }

    //! The frame play draws: the scene, then the carried hero's own drawing in the actors' pass.
    void DrawWithRopes(CActor_Hero& hero)
    {
        driver->setClearColor(irr::video::SColor(255, 255, 255, 255));
        driver->beginScene();
        driver->clearBuffers(3);
        smgr->drawAll();
        hero.Render();
        driver->endScene();
        glFinish();
    }

    //! The rope material's texture replaced by plain red, unlit and seen from either side.
    void ProbeMaterial(CActor_Hero& hero)
    {
        uint32_t texels[16];
        for (uint32_t& t : texels)
            t = 0xFFFF0000u;
        irr::video::IImage* image = driver->createImageFromData(
            irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::s32>(4, 4), texels, true, false);
        ASSERT_NE(image, nullptr);
        irr::video::ITexture* texture = driver->addTexture("carried_rope_probe", image);
        image->drop();
        ASSERT_NE(texture, nullptr);
        hero.m_RopeMaterial.setTexture(0, texture);
        hero.m_RopeMaterial.setFlag(irr::video::EMF_LIGHTING, false);
        hero.m_RopeMaterial.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    }

    //! Whether the point a fraction t of the way from a to b, seen from above, shows the red rope.
    bool RedAt(const vector3df& a, const vector3df& b, float t) const
    {
        const vector3df p = a + (b - a) * t;
        const std::array<int, 3> c = At(p.X, p.Z);
        return c[0] > 200 && c[1] < 60 && c[2] < 60;
    }

    irr::scene::ISceneNode* m_pSkin = nullptr;
    irr::collada::CSceneNodeAnimator* m_pAnimator = nullptr;
    vector3df m_vHand[2];
};

TEST_F(CarriedHeroRopesGLTest, EachSetMarkDrawsItsRopeFromTheFarAnchorToItsHandFromThePhaseTwoOn)
{
    // Anchor 1 on the right of the arena, anchor 2 on its left; the left hand's rope (mark A) comes from anchor 2,
    // the right hand's (mark B) from anchor 1.
    const vector3df anchor1(500, 0, -900), anchor2(-500, 0, -900);
    struct SCase
    {
        int Phase;
        int MarkA, MarkB;
        bool LeftRope, RightRope;
    };
    const SCase cases[] = {
        {2, 0, 0, false, false}, {2, 1, 0, true, false}, {2, 0, 1, false, true},
        {3, 1, 1, true, true},   {1, 1, 1, false, false},
    };
    hero_test::CHeroStage stage;
    stage.m_BG.m_pVideoDriver = driver;
    CActor_Hero& hero = *stage.hero;
    hero.m_nType = 193;
    hero.m_vRopeAnchor1 = anchor1;
    hero.m_vRopeAnchor2 = anchor2;
    ProbeMaterial(hero);
    CBoss_Dragon dragon;
    dragon.m_pSceneNode = m_pSkin;
    hero.m_pDragon = &dragon;
    for (const SCase& c : cases)
    {
        dragon.m_nPhase = c.Phase;
        dragon.m_bRope[0] = c.MarkA;
        dragon.m_bRope[1] = c.MarkB;
        DrawWithRopes(hero);
        const std::string where = "phase " + std::to_string(c.Phase) + " marks " + std::to_string(c.MarkA) + "," +
                                  std::to_string(c.MarkB);
        // Along the whole rope: near the anchor, half way, near the hand.
        for (float t : {0.1f, 0.5f, 0.9f})
        {
            EXPECT_EQ(RedAt(anchor2, m_vHand[0], t), c.LeftRope) << where << " left rope at " << t;
            EXPECT_EQ(RedAt(anchor1, m_vHand[1], t), c.RightRope) << where << " right rope at " << t;
        }
        // Never the crossed pairing: anchor 1 to the left hand.
        EXPECT_FALSE(RedAt(anchor1, m_vHand[0], 0.3f)) << where;
    }
    hero.m_pDragon = nullptr;
    dragon.m_pSceneNode = nullptr;
    stage.m_BG.m_pVideoDriver = nullptr;
}

} // namespace
