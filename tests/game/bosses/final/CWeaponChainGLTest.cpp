// The shackle chain's strip drawn for real on Mesa (OpenGL ES 1.1, headless) through the game's own device, on the
// chain's small test stage: a chain thrown at the boss high above is drawn alone over black, seen from the side
// through an orthographic view, 700 ms into its flight. The textured tube runs through every point of its arc from
// the hand's end to the head, and nothing is drawn past the head or beside the arc.
#include "tests/game/bosses/final/ChainStage.h"

#include "benchmarks/HeadlessScreen.h"
#include "game/actors/CObjectChain.h"

#include "engine/core/CMatrix4.h"
#include "engine/video/IVideoDriver.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace
{

using irr::core::vector3df;
using chain_test::CChainStage;

constexpr int SCREEN_WIDTH = 768;
constexpr int SCREEN_HEIGHT = 1024;
//! World units a pixel of the view.
constexpr float SCALE = 2.0f;

class CWeaponChainGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Screen.open(SCREEN_WIDTH, SCREEN_HEIGHT, false));
        m_Screen.driver->drop();
        m_Screen.driver = nullptr;
        m_pStage = std::make_unique<CChainStage>(1, false);
        ASSERT_TRUE(m_pStage->m_bLoaded);
        ASSERT_NE(m_pStage->boss, nullptr);
    }
    void TearDown() override
    {
        m_pStage.reset();
        m_Screen.close();
    }

    //! The chain drawn alone over black, seen from +x looking along -x (the world's +z to the picture's right), the
    //! view centred on centre.
    void Draw(CActor_WeaponChain* chain, const vector3df& centre)
    {
        m_Centre = centre;
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(3);
        irr::core::CMatrix4 projection;
        projection.buildProjectionMatrixOrthoLH(SCREEN_WIDTH * SCALE, SCREEN_HEIGHT * SCALE, 10.0f, 20000.0f);
        irr::core::CMatrix4 view;
        view.buildCameraLookAtMatrixLH(centre + m_Look * -10000.0f, centre, vector3df(0.0f, 1.0f, 0.0f));
        driver->setTransform(irr::video::ETS_PROJECTION, projection);
        driver->setTransform(irr::video::ETS_VIEW, view);
        chain->Render();
        driver->endScene();
        glFinish();
    }

    //! Whether anything is drawn within a pixel of where the world point p shows.
    bool LitNear(const vector3df& p) const
    {
        const vector3df right = vector3df(0.0f, 1.0f, 0.0f).crossProduct(m_Look).normalize();
        const vector3df d = p - m_Centre;
        const int column = SCREEN_WIDTH / 2 + static_cast<int>(std::floor(d.dotProduct(right) / SCALE));
        const int row = SCREEN_HEIGHT / 2 + static_cast<int>(std::floor(d.Y / SCALE));
        unsigned char rgba[3 * 3 * 4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(column - 1, row - 1, 3, 3, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        for (int i = 0; i < 9; ++i)
            if (rgba[4 * i] + rgba[4 * i + 1] + rgba[4 * i + 2] > 30)
                return true;
        return false;
    }

    benchgl::SHeadlessScreen m_Screen;
    std::unique_ptr<CChainStage> m_pStage;
    //! Looking along -x.
    vector3df m_Look{-1.0f, 0.0f, 0.0f};
    vector3df m_Centre;
};

TEST_F(CWeaponChainGLTest, A700MsFlightDrawsTheStripThroughItsArcFromTheHandsEndToTheHeadAndNoFurther)
{
    CChainStage& s = *m_pStage;
    // The boss high above keeps the chain flying past 700 ms.
    s.boss->m_vPos.Y = 1500.0f;
    s.boss->UpdateRotateAndPosition();
    CActor_WeaponChain* chain = s.ThrowNewChain(true);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_FLYING);
    s.Step(chain, 7, 100);
    ASSERT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_FLYING);
    const CObjectChain& strip = *chain->m_pStrip;
    ASSERT_EQ(strip.GetPointCount(), CObjectChain::MAX_POINTS);

    const vector3df hand = chain->m_vHandPos, head = chain->m_vHead;
    Draw(chain, (hand + head) * 0.5f);
    // Through every point of the arc, from the first (21 ms out of the hand) to the last, which is the head.
    for (int k = 0; k < strip.GetPointCount(); ++k)
    {
        const vector3df* ring = strip.m_RingVertices + 3 * k;
        const vector3df p = (ring[0] + ring[1] + ring[2]) / 3.0f;
        EXPECT_TRUE(LitNear(p)) << "point " << k;
    }
    EXPECT_TRUE(LitNear(head));
    // Along the arc's way on past the head (60 ms more of its last move) nothing is drawn, nor 40 beside the arc.
    const vector3df onward = head + (head - chain->m_vPrevHead) * 0.6f;
    ASSERT_GT(onward.getDistanceFrom(head), 20.0f);
    EXPECT_FALSE(LitNear(onward));
    const vector3df mid = (hand + head) * 0.5f;
    EXPECT_FALSE(LitNear(mid + vector3df(0.0f, 0.0f, 400.0f)));

    // Pulling, the strip is the straight line from the hand to the head; a lying chain draws none.
    chain->EnterState(CActor_WeaponChain::CHAIN_PULLING);
    s.Step(chain);
    ASSERT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_PULLING);
    ASSERT_EQ(strip.GetPointCount(), 2);
    const vector3df a = chain->m_vHandPos, b = chain->m_vHead;
    Draw(chain, (a + b) * 0.5f);
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
        EXPECT_TRUE(LitNear(a + (b - a) * t)) << t;
    chain->EnterState(CActor_WeaponChain::CHAIN_ON_GROUND);
    Draw(chain, (a + b) * 0.5f);
    EXPECT_FALSE(LitNear((a + b) * 0.5f));
}

} // namespace
