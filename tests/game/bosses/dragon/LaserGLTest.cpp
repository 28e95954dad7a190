// The dragon's laser drawn for real on Mesa (OpenGL ES 1.1, headless) through the game's own device, on the dragon's
// small test stage: the beam alone over black, seen through orthographic views. From above, the flat quad lies 120 to
// either side of the beam; from the side, the upright one 120 above and below; along both the texture repeats every
// 200 from the head (its hot yellow half, then its deep red half), and nothing is drawn past the end. A beam cut by a
// pillar is drawn to the cut and no farther.
#include "tests/game/bosses/dragon/LaserFrame.h"

#include "benchmarks/HeadlessScreen.h"
#include "game/bosses/CActor_DragonPillar.h"

#include "engine/core/CMatrix4.h"
#include "engine/video/IVideoDriver.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace
{

using irr::core::vector3df;
using dragon_test::SDragonStage;

//! The device's screen.
constexpr int BEAM_WIDTH = 768;
constexpr int BEAM_HEIGHT = 1024;
//! World units a pixel of the views.
constexpr float BEAM_SCALE = 4.0f;

enum EBeamColour
{
    BEAM_DARK,
    BEAM_HOT,
    BEAM_DEEP,
    BEAM_OTHER,
};

//! The clear black, the texture's hot yellow half (green near red) or its deep red half (green a fifth of red): the
//! additive quad over black shows the texture as it is, dimmer away from its core.
EBeamColour BeamClass(const std::array<int, 3>& c)
{
    if (c[0] + c[1] + c[2] < 30)
        return BEAM_DARK;
    if (c[0] < 40)
        return BEAM_OTHER;
    if (c[1] >= c[0] * 6 / 10)
        return BEAM_HOT;
    if (c[1] <= c[0] * 35 / 100)
        return BEAM_DEEP;
    return BEAM_OTHER;
}

class LaserGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Screen.open(BEAM_WIDTH, BEAM_HEIGHT, false));
        m_Screen.driver->drop();
        m_Screen.driver = nullptr;
        m_pStage = std::make_unique<SDragonStage>(0, false);
        ASSERT_NE(m_pStage->dragon, nullptr);
        ASSERT_NE(m_pStage->dragon->m_pLaser, nullptr);
    }
    void TearDown() override
    {
        m_pPillar.reset();
        m_pStage.reset();
        m_Screen.close();
    }

    //! An orthographic view of BEAM_SCALE units a pixel looking at centre along look, with up the picture's up.
    void View(const vector3df& centre, const vector3df& look, const vector3df& up)
    {
        m_Centre = centre;
        m_Look = look;
        m_Up = up;
        m_Right = up.crossProduct(look);
        m_Right.normalize();
    }

    //! The laser drawn alone over black through the view, its own way (the dragon's Render when asked).
    void Draw(const std::function<void()>& draw)
    {
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(3);
        irr::core::CMatrix4 projection;
        projection.buildProjectionMatrixOrthoLH(BEAM_WIDTH * BEAM_SCALE, BEAM_HEIGHT * BEAM_SCALE, 10.0f, 20000.0f);
        irr::core::CMatrix4 view;
        view.buildCameraLookAtMatrixLH(m_Centre - m_Look * 10000.0f, m_Centre, m_Up);
        driver->setTransform(irr::video::ETS_PROJECTION, projection);
        driver->setTransform(irr::video::ETS_VIEW, view);
        draw();
        driver->endScene();
        glFinish();
    }

    //! The colour where the world point p is drawn.
    std::array<int, 3> At(const vector3df& p) const
    {
        const vector3df d = p - m_Centre;
        const int column = BEAM_WIDTH / 2 + static_cast<int>(std::floor(d.dotProduct(m_Right) / BEAM_SCALE));
        const int rowFromBottom = BEAM_HEIGHT / 2 + static_cast<int>(std::floor(d.dotProduct(m_Up) / BEAM_SCALE));
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(column, rowFromBottom, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    //! Along the beam from origin toward end, at 50, 150, 250, ... short of length, a little aside of the middle
    //! (where the other quad is seen edge on): each class equals the one 200 on and differs from the one 100 on, hot
    //! and deep both seen; past the end dark.
    void ExpectRepeatEvery200(vector3df origin, const vector3df& end, float length, const vector3df& aside)
    {
        vector3df dir = end - origin;
        dir.normalize();
        origin += aside;
        int hot = 0, deep = 0;
        for (float d = 50.0f; d + 200.0f < length; d += 100.0f)
        {
            SCOPED_TRACE(testing::Message() << d << " from the head");
            const EBeamColour here = BeamClass(At(origin + dir * d));
            const EBeamColour next = BeamClass(At(origin + dir * (d + 100.0f)));
            const EBeamColour again = BeamClass(At(origin + dir * (d + 200.0f)));
            EXPECT_TRUE(here == BEAM_HOT || here == BEAM_DEEP);
            EXPECT_NE(here, next);
            EXPECT_EQ(here, again);
            hot += here == BEAM_HOT ? 1 : 0;
            deep += here == BEAM_DEEP ? 1 : 0;
        }
        EXPECT_GT(hot, 2);
        EXPECT_GT(deep, 2);
        EXPECT_EQ(BeamClass(At(origin + dir * (length + 100.0f))), BEAM_DARK) << "past the end";
    }

    benchgl::SHeadlessScreen m_Screen;
    std::unique_ptr<SDragonStage> m_pStage;
    std::unique_ptr<CActor_DragonPillar> m_pPillar;
    vector3df m_Centre, m_Look, m_Up, m_Right;
};

TEST_F(LaserGLTest, TheCrossedQuadsRepeatTheTextureEvery200FromTheHeadAndEndAtTheEnd)
{
    // A level beam along +x at height 300 from x -800 to 800 (1600 long: the texture eight times over).
    CDragonLaser* laser = m_pStage->dragon->m_pLaser;
    const vector3df origin(-800, 300, 0), end(800, 300, 0);
    struct SView
    {
        const char* What;
        vector3df Look, Up;
        vector3df Across; // the quad's width as this view sees it
    };
    const SView views[] = {
        {"from above: the flat quad", {0, -1, 0}, {0, 0, 1}, {0, 0, 1}},
        {"from the side: the upright quad", {0, 0, 1}, {0, 1, 0}, {0, 1, 0}},
    };
    for (const SView& v : views)
    {
        SCOPED_TRACE(v.What);
        View(vector3df(0, 300, 0), v.Look, v.Up);
        Draw([&] { laser->DrawLaser(end, origin); });
        ExpectRepeatEvery200(origin, end, 1600.0f, v.Across * 20.0f);
        // 120 to either side: lit within 60 of the middle (the texture's core), nothing beyond 150.
        for (float side : {-60.0f, 60.0f})
            EXPECT_NE(BeamClass(At(vector3df(-350, 300, 0) + v.Across * side)), BEAM_DARK) << side;
        for (float side : {-150.0f, 150.0f})
            EXPECT_EQ(BeamClass(At(vector3df(-350, 300, 0) + v.Across * side)), BEAM_DARK) << side;
        // Drawing put the world transform back as it found it.
        irr::core::CMatrix4 moved;
        moved.setTranslation(vector3df(5, 6, 7));
        CIrrDevice::GetVideoDriver()->setTransform(irr::video::ETS_WORLD, moved);
        laser->DrawLaser(end, origin);
        EXPECT_EQ(CIrrDevice::GetVideoDriver()->getTransform(irr::video::ETS_WORLD), moved);
    }
}

TEST_F(LaserGLTest, ABeamCutAtAPillarIsDrawnToTheCutAndNoFarther)
{
    // A beam frame of the dragon's laser state finds where the beam runs; a pillar halfway along it cuts the next
    // frame's beam there, and the dragon's Render draws it. Seen from above, the beam's way is lit up to the cut and
    // dark beyond it.
    SDragonStage& s = *m_pStage;
    CBoss_Dragon* d = s.dragon;
    CDragonLaser* laser = d->m_pLaser;
    s.HoldHero(vector3df(0, 0, -1800), vector3df(0, 0, 1));
    laser_frame::LaserBeamFrame(s, 0.0f, 200.0f, 180.0f);
    const vector3df o = laser->m_vOrigin;
    const vector3df e = laser->m_vBeamEnd;
    const vector3df mid = o + (e - o) * 0.5f;
    m_pPillar = std::make_unique<CActor_DragonPillar>();
    m_pPillar->m_pAIManager = &s.m_AI;
    m_pPillar->m_pBackGround = s.m_AI.GetBackGround();
    m_pPillar->m_vPos = vector3df(mid.X, 0.0f, mid.Z);
    m_pPillar->Initialize();
    d->m_Pillars.assign(1, m_pPillar.get());
    laser_frame::LaserBeamFrame(s, 0.0f, 200.0f, 180.0f);
    d->m_Pillars.clear();
    ASSERT_EQ(laser->m_bBlocked, 1);
    ASSERT_EQ(laser->m_bBeamOn, 1);
    ASSERT_EQ(d->GetState(), CBoss_Dragon::FlyLaser);

    // From above, centred on the beam's middle; the flat way from the head to the uncut end.
    const vector3df flatO(o.X, 0.0f, o.Z), flatE(e.X, 0.0f, e.Z);
    View((flatO + flatE) * 0.5f, vector3df(0, -1, 0), vector3df(0, 0, 1));
    Draw([&] { d->Render(); });
    const float length = (flatE - flatO).getLength();
    vector3df dir = flatE - flatO;
    dir.normalize();
    int lit = 0;
    for (float k = 0.1f; k <= 0.41f; k += 0.05f)
        lit += BeamClass(At(flatO + dir * (length * k))) != BEAM_DARK ? 1 : 0;
    EXPECT_EQ(lit, 7) << "lit from near the head up to the pillar";
    for (float k = 0.6f; k <= 1.01f; k += 0.05f)
        EXPECT_EQ(BeamClass(At(flatO + dir * (length * k))), BEAM_DARK) << "beyond the cut, share " << k;
}

} // namespace
