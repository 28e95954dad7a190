// The carried hero's ropes: the crossed quads of one rope and when the hero draws the dragon's two ropes.
#include "tests/game/hero/HeroStage.h"

#include <gtest/gtest.h>

#include "game/bosses/CBoss_Dragon.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/CNullDriver.h"

using namespace hero_test;
using irr::core::vector3df;

namespace
{
//! A null driver that keeps the vertices of every strip drawn.
class CRopeRecordingDriver : public irr::video::CNullDriver
{
public:
    CRopeRecordingDriver() : CNullDriver(nullptr, irr::core::dimension2d<irr::s32>(64, 64)) {}
    // Each strip is copied out of the caller's buffers, so a test can look at it after Render has
    // returned. Nothing is forwarded to the base class, so recording is all a draw does here.
    void drawVertexPrimitiveList(const void* vertices, const void* indexList, irr::u32, irr::u32 vertexIndexEnd,
                                 irr::u32 primitiveCount, irr::video::E_VERTEX_TYPE vType,
                                 irr::scene::E_PRIMITIVE_TYPE pType, irr::video::E_INDEX_TYPE iType,
                                 irr::video::IDriverBinding**) override
    {
        SDraw draw;
        const auto* v = static_cast<const irr::video::S3DVertex*>(vertices);
        // The one count serves for both arrays, which fits a rope quad: its strip has four
        // vertices and the four indices 0 to 3.
        draw.Vertices.assign(v, v + vertexIndexEnd);
        const auto* i = static_cast<const irr::u16*>(indexList);
        draw.Indices.assign(i, i + vertexIndexEnd);
        draw.Primitives = primitiveCount;
        // The casts above take S3DVertex and 16-bit indices for granted; this flag keeps whether
        // the call really named those types and a strip, and the hero's test asserts it for each
        // draw.
        draw.Strip = pType == irr::scene::EPT_TRIANGLE_STRIP && vType == irr::video::EVT_STANDARD &&
                     iType == irr::video::EIT_16BIT;
        // Read at the moment of the draw, as a later call may change it. The rope's vertices are
        // already in world space, so any other world matrix would move them a second time.
        draw.WorldIdentity = getTransform(irr::video::ETS_WORLD).isIdentity();
        Draws.push_back(draw);
    }
    struct SDraw
    {
        std::vector<irr::video::S3DVertex> Vertices;
        std::vector<irr::u16> Indices;
        irr::u32 Primitives = 0;
        bool Strip = false;
        bool WorldIdentity = false;
    };
    // Kept in call order and never emptied here; a test clears it before each Render it wants to
    // count.
    std::vector<SDraw> Draws;
};

void ExpectNear(const vector3df& a, const vector3df& b)
{
    EXPECT_NEAR(a.X, b.X, 1e-3f);
    EXPECT_NEAR(a.Y, b.Y, 1e-3f);
    EXPECT_NEAR(a.Z, b.Z, 1e-3f);
}
} // namespace

TEST(CActor_HeroRopeTest, A400UnitRopeRepeatsItsTextureTwiceAndCrossesItsQuads)
{
    // Vertices 0 to 3 are the upright quad, 4 to 7 the crossing one; in each, the first pair lies
    // at b and the second at a.
    irr::video::S3DVertex v[8];
    const vector3df a(0, 0, 0), b(400, 0, 0);
    CActor_Hero::BuildRopeQuads(a, b, v);
    // Upright quad: B then A, 10 above and below.
    ExpectNear(v[0].Pos, b + vector3df(0, 10, 0));
    ExpectNear(v[1].Pos, b - vector3df(0, 10, 0));
    ExpectNear(v[2].Pos, a + vector3df(0, 10, 0));
    ExpectNear(v[3].Pos, a - vector3df(0, 10, 0));
    // Across: (d.z, 0, -d.x) = (0, 0, -1) for a rope along +x.
    ExpectNear(v[4].Pos, b + vector3df(0, 0, -10));
    ExpectNear(v[7].Pos, a - vector3df(0, 0, -10));
    // Both quads share one mapping: u runs across the width, v along the rope from 0 at b to
    // length / 200 at a, here 400 / 200 = 2.
    for (int q = 0; q < 2; ++q)
    {
        EXPECT_EQ(v[q * 4 + 0].TCoords, irr::core::vector2df(0, 0));
        EXPECT_EQ(v[q * 4 + 1].TCoords, irr::core::vector2df(1, 0));
        EXPECT_EQ(v[q * 4 + 2].TCoords, irr::core::vector2df(0, 2));
        EXPECT_EQ(v[q * 4 + 3].TCoords, irr::core::vector2df(1, 2));
    }
    EXPECT_EQ(v[5].Normal, vector3df(0, 1, 0));
    EXPECT_EQ(v[6].Color, irr::video::SColor(255, 255, 255, 255));
}

TEST(CActor_HeroRopeTest, AVerticalRopeDrawsItsSecondQuadWithNoWidth)
{
    irr::video::S3DVertex v[8];
    CActor_Hero::BuildRopeQuads(vector3df(50, 0, 20), vector3df(50, 600, 20), v);
    // Along +y the direction is (0, 1, 0), so the across vector (d.z, 0, -d.x) is zero and both
    // edges of the quad fall together exactly.
    EXPECT_EQ(v[4].Pos, v[5].Pos);
    EXPECT_EQ(v[6].Pos, v[7].Pos);
    // 600 units of rope at 200 a repeat.
    EXPECT_FLOAT_EQ(v[2].TCoords.Y, 3.0f);
    // A rope of no length: no division by zero, both ends meet.
    CActor_Hero::BuildRopeQuads(vector3df(1, 2, 3), vector3df(1, 2, 3), v);
    for (const auto& vertex : v)
        EXPECT_FALSE(std::isnan(vertex.Pos.X) || std::isnan(vertex.TCoords.Y));
}

TEST(CActor_HeroRopeTest, TheCarriedHeroDrawsTheHeldRopesFromTheDragonsSecondPhase)
{
    irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
    ASSERT_NE(device, nullptr);
    // Declared outside the block so that it outlives the stage, which holds a plain pointer to it.
    CRopeRecordingDriver driver;
    {
        CHeroStage stage;
        CTestHero* hero = stage.hero;
        stage.m_BG.m_pVideoDriver = &driver;
        irr::scene::ISceneManager* smgr = device->getSceneManager();
        irr::scene::ISceneNode* body = smgr->addEmptySceneNode();
        irr::scene::ISceneNode* left = smgr->addEmptySceneNode(body);
        left->setName("Bip01_L_Hand");
        left->setPosition(vector3df(100, 200, 300));
        irr::scene::ISceneNode* right = smgr->addEmptySceneNode(body);
        right->setName("Bip01_R_Hand");
        right->setPosition(vector3df(-100, 200, 300));
        // The body stands at the origin, so the hands' world positions equal the offsets set
        // above.
        body->updateAbsolutePosition(true);

        CBoss_Dragon* dragon = stage.Add(new CBoss_Dragon());
        dragon->m_nType = 198;
        dragon->m_pSceneNode = body;
        hero->m_pDragon = dragon;
        hero->m_vRopeAnchor1.set(-500, 1000, 0);
        hero->m_vRopeAnchor2.set(500, 1000, 0);
        dragon->m_bRope[0] = dragon->m_bRope[1] = 1;

        struct SCase
        {
            int Type, Phase, Rope0, Rope1;
            size_t Draws;
        };
        // Each visible rope costs two draws, one per quad. Type 193 draws from phase 2 on, phase 4
        // included, and each rope flag counts by itself: one set gives 2 draws, both give 4.
        for (const SCase& c : {SCase{1, 3, 1, 1, 0}, SCase{193, 1, 1, 1, 0}, SCase{193, 2, 1, 1, 4},
                               SCase{193, 4, 0, 1, 2}, SCase{193, 2, 0, 0, 0}})
        {
            driver.Draws.clear();
            hero->m_nType = c.Type;
            dragon->m_nPhase = c.Phase;
            dragon->m_bRope[0] = static_cast<unsigned char>(c.Rope0);
            dragon->m_bRope[1] = static_cast<unsigned char>(c.Rope1);
            hero->Render();
            EXPECT_EQ(driver.Draws.size(), c.Draws) << c.Type << " phase " << c.Phase;
        }
        // The left hand's rope runs from the second anchor, the right hand's from the first.
        driver.Draws.clear();
        // The last case left type 193 in place but both ropes off, so the flags have to be set
        // again.
        dragon->m_nPhase = 2;
        dragon->m_bRope[0] = dragon->m_bRope[1] = 1;
        hero->Render();
        // Fatal on a mismatch, because the lines below index up to the third draw.
        ASSERT_EQ(driver.Draws.size(), 4u);
        // The hand's end is raised by 40: 200 + 40, plus the quad's half width of 10, gives 250.
        // The anchor's end is not raised: 1000 + 10 = 1010.
        ExpectNear(driver.Draws[0].Vertices[0].Pos, vector3df(100, 250, 300));
        ExpectNear(driver.Draws[0].Vertices[2].Pos, vector3df(500, 1010, 0));
        ExpectNear(driver.Draws[2].Vertices[0].Pos, vector3df(-100, 250, 300));
        ExpectNear(driver.Draws[2].Vertices[2].Pos, vector3df(-500, 1010, 0));
        for (const auto& draw : driver.Draws)
        {
            EXPECT_TRUE(draw.Strip);
            EXPECT_TRUE(draw.WorldIdentity);
            EXPECT_EQ(draw.Primitives, 2u);
            EXPECT_EQ(draw.Indices, (std::vector<irr::u16>{0, 1, 2, 3}));
        }
        // The stage is about to be destroyed, so the links to things it does not own are cut
        // first: the node belongs to the device's scene manager, the driver to this function.
        hero->m_nType = 1;
        hero->m_pDragon = nullptr;
        dragon->m_pSceneNode = nullptr;
        stage.m_BG.m_pVideoDriver = nullptr;
    }
    // Dropped only after the block has ended, so the scene nodes outlast the stage's actors.
    device->drop();
}
