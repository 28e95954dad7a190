// The engine's particle node: emission on the engine clock, expiry, global and local particles, the quads it builds,
// transparency, size and spin, attributes and copies.
#include "engine/scene/CParticleSystemSceneNode.h"

#include <gtest/gtest.h>

#include "engine/io/CAttributes.h"
#include "engine/os/Randomizer.h"
#include "engine/os/Timer.h"
#include "engine/scene/CParticleBoxEmitter.h"
#include "engine/scene/CParticleFadeOutAffector.h"
#include "engine/scene/CParticleSizeAffector.h"
#include "engine/scene/CParticleSpinAffector.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/ICameraSceneNode.h"
#include "tests/engine/scene/ParticleTestDoubles.h"

#include <cmath>

namespace
{

using namespace irr;
using namespace irr::scene;
using irr::core::vector3df;
using irr::test::CDrawRecordingDriver;
using irr::test::CScriptedEmitter;

SParticle particleAt(const vector3df& pos, u32 life, video::SColor color = video::SColor(0xFFFFFFFF),
                     const vector3df& velocity = vector3df(0.0f, 0.0f, 0.0f))
{
    SParticle p;
    p.pos = pos;
    p.vector = velocity;
    p.endTime = life;
    p.color = color;
    return p;
}

class ParticleNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        while (os::Timer::isStopped())
            os::Timer::startTimer();
        os::Timer::setSpeed(1.0f);
        os::Randomizer::reset();
        driver = new (EMH_DEFAULT) CDrawRecordingDriver();
        smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr);
        camera = smgr->addCameraSceneNode(nullptr, vector3df(0.0f, 0.0f, -100.0f), vector3df(0.0f, 0.0f, 0.0f));
        node = static_cast<CParticleSystemSceneNode*>(smgr->addParticleSystemSceneNode(false));
        emitter = new (EMH_DEFAULT) CScriptedEmitter();
        node->setEmitter(emitter);
    }

    void TearDown() override
    {
        emitter->drop();
        smgr->drop();
        driver->drop();
    }

    //! One frame at the given engine time: animation (with a time argument the node must ignore), then drawing.
    void frame(u32 time)
    {
        os::Timer::setTime(time);
        smgr->getRootSceneNode()->OnAnimate(123456789u);
        smgr->drawAll();
    }

    void step(u32 time)
    {
        os::Timer::setTime(time);
        smgr->getRootSceneNode()->OnAnimate(123456789u);
    }

    CDrawRecordingDriver* driver = nullptr;
    CSceneManager* smgr = nullptr;
    ICameraSceneNode* camera = nullptr;
    CParticleSystemSceneNode* node = nullptr;
    CScriptedEmitter* emitter = nullptr;
};

TEST_F(ParticleNodeTest, NewNodeHoldsTheDocumentedDefaults)
{
    EXPECT_EQ(static_cast<u32>(node->getType()), 0x6C637470u);
    EXPECT_EQ(node->getMaterialCount(), 1u);
    EXPECT_EQ(node->getMaterial(0), node->getMaterial(5));
    EXPECT_EQ(node->getParticleSize().Width, 5.0f);
    EXPECT_TRUE(node->getParticlesAreGlobal());

    CParticleSystemSceneNode* withDefault =
        new (EMH_DEFAULT) CParticleSystemSceneNode(true, -1, vector3df(), vector3df(), vector3df(1.0f, 1.0f, 1.0f));
    ASSERT_NE(withDefault->getEmitter(), nullptr);
    EXPECT_EQ(withDefault->getEmitter()->getType(), EPET_BOX);
    EXPECT_EQ(withDefault->getEmitter()->getMinParticlesPerSecond(), 5u);
    EXPECT_EQ(withDefault->getEmitter()->getMaxParticlesPerSecond(), 10u);
    EXPECT_EQ(withDefault->getEmitter()->getReferenceCount(), 1);
    const core::aabbox3df& box = static_cast<CParticleBoxEmitter*>(withDefault->getEmitter())->getBox();
    EXPECT_EQ(box.MinEdge, vector3df(-10.0f, 0.0f, -10.0f));
    EXPECT_EQ(box.MaxEdge, vector3df(5.0f, 30.0f, 10.0f));
    withDefault->drop();
}

TEST_F(ParticleNodeTest, FirstStepOnlyRecordsTheTimeThenEmissionFollowsTheEngineClock)
{
    CParticleSystemSceneNode* real = static_cast<CParticleSystemSceneNode*>(smgr->addParticleSystemSceneNode(false));
    IParticleEmitter* point = real->createPointEmitter(vector3df(0.0f, 0.0f, 0.0f), 10, 10, video::SColor(0xFF000000),
                                                       video::SColor(0xFF000000), 100000, 100000, 0);
    real->setEmitter(point);
    point->drop();

    step(5000);
    EXPECT_EQ(real->getNumberOfParticles(), 0u);
    step(6000); // one second at ten a second
    EXPECT_EQ(real->getNumberOfParticles(), 10u);
    step(6500);
    EXPECT_EQ(real->getNumberOfParticles(), 15u);
}

TEST_F(ParticleNodeTest, StoppedClockFreezesParticles)
{
    step(1000);
    emitter->queued.push_back(particleAt(vector3df(), 100, video::SColor(0xFFFFFFFF), vector3df(1.0f, 0.0f, 0.0f)));
    step(1010);
    ASSERT_EQ(node->getNumberOfParticles(), 1u);
    const f32 x = node->getParticles()[0].pos.X;

    os::Timer::stopTimer();
    for (u32 t = 1020; t < 2000; t += 100)
    {
        os::Timer::setTime(t);
        smgr->getRootSceneNode()->OnAnimate(t);
    }
    EXPECT_EQ(node->getNumberOfParticles(), 1u);
    EXPECT_EQ(node->getParticles()[0].pos.X, x);
    os::Timer::startTimer();
}

TEST_F(ParticleNodeTest, NoEmissionWithRateZeroOrHiddenNode)
{
    struct SCase
    {
        const char* what;
        u32 maxRate;
        bool visible;
        u32 expectedCalls;
    };
    const SCase cases[] = {{"rate 0", 0, true, 0}, {"hidden", 10, false, 0}, {"visible", 10, true, 1}};
    for (const SCase& c : cases)
    {
        CScriptedEmitter* e = new (EMH_DEFAULT) CScriptedEmitter();
        e->setMaxParticlesPerSecond(c.maxRate);
        CParticleSystemSceneNode* n = static_cast<CParticleSystemSceneNode*>(smgr->addParticleSystemSceneNode(false));
        n->setEmitter(e);
        n->setVisible(c.visible);
        n->doParticleSystem(100);
        e->queued.push_back(particleAt(vector3df(), 1000));
        n->doParticleSystem(200);
        EXPECT_EQ(e->calls, c.expectedCalls) << c.what;
        EXPECT_EQ(n->getNumberOfParticles(), c.expectedCalls) << c.what;
        e->drop();
    }
}

TEST_F(ParticleNodeTest, ParticleLivesWhileNowIsNotLaterThanItsEndTime)
{
    step(1000);
    emitter->queued.push_back(particleAt(vector3df(), 50));
    step(1100); // born at 1100, ends at 1150
    ASSERT_EQ(node->getNumberOfParticles(), 1u);
    step(1150);
    EXPECT_EQ(node->getNumberOfParticles(), 1u);
    step(1151);
    EXPECT_EQ(node->getNumberOfParticles(), 0u);
}

TEST_F(ParticleNodeTest, ExpiryKeepsTheOrderOfTheSurvivors)
{
    step(1000);
    for (u32 i = 0; i < 5; ++i)
        emitter->queued.push_back(particleAt(vector3df(static_cast<f32>(i), 0.0f, 0.0f), i % 2 ? 10 : 1000));
    step(1001);
    step(1100);
    ASSERT_EQ(node->getNumberOfParticles(), 3u);
    EXPECT_EQ(node->getParticles()[0].pos.X, 0.0f);
    EXPECT_EQ(node->getParticles()[1].pos.X, 2.0f);
    EXPECT_EQ(node->getParticles()[2].pos.X, 4.0f);
}

TEST_F(ParticleNodeTest, GlobalParticlesStayWhereTheyWereBornLocalOnesFollowTheNode)
{
    for (bool global : {true, false})
    {
        CScriptedEmitter* e = new (EMH_DEFAULT) CScriptedEmitter();
        CParticleSystemSceneNode* n = static_cast<CParticleSystemSceneNode*>(smgr->addParticleSystemSceneNode(false));
        n->setEmitter(e);
        n->setParticlesAreGlobal(global);
        n->setPosition(vector3df(10.0f, 0.0f, 0.0f));
        n->setRotation(core::quaternion(0.0f, 0.0f, 1.5707964f)); // a quarter turn about z
        n->updateAbsolutePosition(false);
        n->doParticleSystem(100);
        SParticle p = particleAt(vector3df(1.0f, 0.0f, 0.0f), 1000);
        p.vector = vector3df(1.0f, 0.0f, 0.0f);
        e->queued.push_back(p);
        n->doParticleSystem(100 + 1);
        ASSERT_EQ(n->getNumberOfParticles(), 1u);
        const SParticle& got = n->getParticles()[0];
        // The start vector turns with the node in both cases.
        EXPECT_NEAR(got.startVector.X, 0.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(got.startVector.Y), 1.0f, 1e-5f);
        if (global)
        {
            EXPECT_NEAR(got.pos.X, 10.0f + 1.0f, 1e-4f); // (1,0,0) turned and moved, plus one ms at (1,0,0)
            EXPECT_NEAR(std::fabs(got.pos.Y), 1.0f, 1e-4f);
        }
        else
        {
            EXPECT_NEAR(got.pos.X, 2.0f, 1e-5f);
            EXPECT_NEAR(got.pos.Y, 0.0f, 1e-5f);
        }
        const vector3df before = got.pos;
        n->setPosition(vector3df(50.0f, 0.0f, 0.0f));
        n->updateAbsolutePosition(false);
        n->doParticleSystem(100 + 1);
        EXPECT_EQ(n->getParticles()[0].pos, before);

        // Drawing: global quads go out with the identity, local ones with the node's translation only.
        driver->transforms.clear();
        n->render(reinterpret_cast<void*>(1));
        ASSERT_FALSE(driver->transforms.empty());
        const core::CMatrix4& world = driver->transforms.back().Matrix;
        EXPECT_EQ(world.getTranslation(), global ? vector3df() : vector3df(50.0f, 0.0f, 0.0f));
        EXPECT_EQ(world[0], 1.0f);
        EXPECT_EQ(world[1], 0.0f);
        e->drop();
    }
}

TEST_F(ParticleNodeTest, RenderWithoutContextBuildsQuadsAndDrawsNothing)
{
    frame(1000);
    emitter->queued.push_back(particleAt(vector3df(1.0f, 2.0f, 3.0f), 1000));
    emitter->queued.push_back(particleAt(vector3df(-5.0f, 0.0f, 0.0f), 1000));
    frame(1010);
    ASSERT_EQ(node->getNumberOfParticles(), 2u);
    const u32 drawsBefore = driver->draws;

    node->render(nullptr);
    EXPECT_EQ(driver->draws, drawsBefore);
    ASSERT_GE(node->getVertices().size(), 8u);
    ASSERT_GE(node->getIndices().size(), 12u);
    const u16 expected[12] = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
    for (u32 i = 0; i < 12; ++i)
        EXPECT_EQ(node->getIndices()[i], expected[i]) << i;
    const f32 corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (u32 k = 0; k < 8; ++k)
    {
        EXPECT_EQ(node->getVertices()[k].TCoords.X, corners[k % 4][0]);
        EXPECT_EQ(node->getVertices()[k].TCoords.Y, corners[k % 4][1]);
    }
    // The quad's centre is the particle.
    vector3df centre;
    for (u32 k = 0; k < 4; ++k)
        centre += node->getVertices()[k].Pos;
    centre *= 0.25f;
    EXPECT_NEAR(centre.X, 1.0f, 1e-4f);
    EXPECT_NEAR(centre.Y, 2.0f, 1e-4f);
    EXPECT_NEAR(centre.Z, 3.0f, 1e-4f);

    node->render(reinterpret_cast<void*>(1));
    EXPECT_EQ(driver->draws, drawsBefore + 1);
    EXPECT_EQ(driver->lastVertexCount, 8u);
    EXPECT_EQ(driver->lastPrimitiveCount, 4u);
}

TEST_F(ParticleNodeTest, DrawAllDrawsOnlyANodeWithParticles)
{
    frame(1000);
    frame(1010);
    EXPECT_EQ(driver->draws, 0u);
    emitter->queued.push_back(particleAt(vector3df(), 1000));
    frame(1020);
    EXPECT_EQ(driver->draws, 1u);
    node->setVisible(false);
    frame(1030);
    EXPECT_EQ(driver->draws, 1u);
}

TEST_F(ParticleNodeTest, ViewPlaneQuadHasTheParticleSize)
{
    frame(1000);
    node->setParticleSize(core::dimension2d<f32>(4.0f, 2.0f));
    emitter->queued.push_back(particleAt(vector3df(), 1000));
    frame(1010);
    node->render(nullptr);
    const video::S3DVertex* v = node->getVertices().const_pointer();
    // Corners p-h+v, p-h-v, p+h-v, p+h+v: 0->3 spans the width, 0->1 the height.
    EXPECT_NEAR(v[0].Pos.getDistanceFrom(v[3].Pos), 4.0f, 1e-4f);
    EXPECT_NEAR(v[0].Pos.getDistanceFrom(v[1].Pos), 2.0f, 1e-4f);
    // Camera on -z looking at the origin: the quad lies in the plane z = 0.
    for (u32 k = 0; k < 4; ++k)
        EXPECT_NEAR(v[k].Pos.Z, 0.0f, 1e-4f);
}

TEST_F(ParticleNodeTest, SizeAffectorGivesTheParticleItsOwnSizeAndSpinTurnsIt)
{
    frame(1000);
    node->setParticleSize(core::dimension2d<f32>(3.0f, 7.0f));
    IParticleAffector* size = node->createSizeAffector(10.0f, 0.0f, 0, 0);
    node->addAffector(size);
    size->drop();
    emitter->queued.push_back(particleAt(vector3df(), 10000));
    frame(1010);
    node->render(nullptr);
    const video::S3DVertex* v = node->getVertices().const_pointer();
    EXPECT_NEAR(v[0].Pos.getDistanceFrom(v[3].Pos), 10.0f, 1e-4f);
    EXPECT_NEAR(v[0].Pos.getDistanceFrom(v[1].Pos), 10.0f, 1e-4f);
    const vector3df widthAxis = v[3].Pos - v[0].Pos;

    IParticleAffector* spin = node->createSpinAffector(1000, 0.0f);
    node->addAffector(spin);
    spin->drop();
    frame(1260); // 250 ms after birth: a quarter turn
    node->render(nullptr);
    const vector3df turned = v[3].Pos - v[0].Pos;
    EXPECT_NEAR(v[0].Pos.getDistanceFrom(v[3].Pos), 10.0f, 1e-3f);
    EXPECT_NEAR(turned.dotProduct(widthAxis), 0.0f, 1e-2f);
}

TEST_F(ParticleNodeTest, TransparencyMovesColoursTowardsTheFadeTarget)
{
    struct SCase
    {
        f32 transparency;
        u32 expected;
    };
    const SCase cases[] = {{0.0f, 0x00000000u}, {1.0f, 0xFF8040C0u}, {0.5f, 0x7F402060u}};
    for (const SCase& c : cases)
    {
        CScriptedEmitter* e = new (EMH_DEFAULT) CScriptedEmitter();
        CParticleSystemSceneNode* n = static_cast<CParticleSystemSceneNode*>(smgr->addParticleSystemSceneNode(false));
        n->setEmitter(e);
        IParticleAffector* fade = n->createFadeOutParticleAffector(video::SColor(0), 10);
        n->addAffector(fade);
        fade->drop();
        n->doParticleSystem(100);
        e->queued.push_back(particleAt(vector3df(), 100000, video::SColor(0xFF8040C0u)));
        n->doParticleSystem(101);
        n->setTransparency(c.transparency);
        n->render(nullptr);
        EXPECT_EQ(n->getParticles()[0].color.color, c.expected) << c.transparency;
        EXPECT_EQ(n->getVertices()[0].Color.color, c.expected) << c.transparency;
        e->drop();
    }
}

TEST_F(ParticleNodeTest, LiveParticlesAreCapped)
{
    frame(1000);
    emitter->queued.assign(16000, particleAt(vector3df(), 100000));
    step(1001);
    emitter->queued.assign(1000, particleAt(vector3df(), 100000));
    step(1002);
    EXPECT_EQ(node->getNumberOfParticles(), CParticleSystemSceneNode::MaxLiveParticles);
    node->render(nullptr);
    EXPECT_EQ(node->getIndices()[16249 * 6 + 4], 16249 * 4 + 3);
}

TEST_F(ParticleNodeTest, BoxHoldsTheParticlesAndHalfTheirSize)
{
    frame(1000);
    node->setParticleSize(core::dimension2d<f32>(2.0f, 4.0f));
    emitter->queued.push_back(particleAt(vector3df(3.0f, 0.0f, 0.0f), 1000));
    emitter->queued.push_back(particleAt(vector3df(-1.0f, 5.0f, 0.0f), 1000));
    step(1001);
    const core::aabbox3df& box = node->getBoundingBox();
    EXPECT_EQ(box.MinEdge, vector3df(-3.0f, -2.0f, -2.0f));
    EXPECT_EQ(box.MaxEdge, vector3df(5.0f, 7.0f, 2.0f));
}

TEST_F(ParticleNodeTest, ShapeEmittersAreMadeAndSourcelessOnesRefused)
{
    const video::SColor c(0xFFFFFFFF);
    const vector3df d(0.0f, 1.0f, 0.0f);
    struct Made
    {
        IParticleEmitter* emitter;
        E_PARTICLE_EMITTER_TYPE type;
    };
    for (const Made& made : {Made{node->createCylinderEmitter(d, 1.0f, d, 1.0f, false, d, 1, 2, c, c, 1, 2, 0),
                                  EPET_CYLINDER},
                             Made{node->createRingEmitter(d, 1.0f, 1.0f, d, 1, 2, c, c, 1, 2, 0), EPET_RING},
                             Made{node->createSphereEmitter(d, 1.0f, d, 1, 2, c, c, 1, 2, 0), EPET_SPHERE}})
    {
        ASSERT_NE(made.emitter, nullptr);
        EXPECT_EQ(made.emitter->getType(), made.type);
        EXPECT_EQ(made.emitter->getReferenceCount(), 1);
        EXPECT_EQ(node->getEmitter(), emitter) << "a created emitter is not attached";
        made.emitter->drop();
    }
    // Without a mesh or an animated mesh node there is nothing to emit from.
    EXPECT_EQ(node->createMeshEmitter(nullptr, false, d, 1.0f, 0, false, 1, 2, c, c, 1, 2, 0), nullptr);
    EXPECT_EQ(node->createAnimatedMeshSceneNodeEmitter(nullptr, false, d, 1.0f, 0, false, 1, 2, c, c, 1, 2, 0),
              nullptr);
}

TEST_F(ParticleNodeTest, AttributesRoundTripAndUnknownEmittersLeaveNone)
{
    node->setParticlesAreGlobal(false);
    node->setParticleSize(core::dimension2d<f32>(3.0f, 4.0f));
    IParticleEmitter* box = node->createBoxEmitter(core::aabbox3df(-1, -2, -3, 1, 2, 3), vector3df(0, 1, 0), 7, 9,
                                                   video::SColor(0xFF102030), video::SColor(0xFF405060), 300, 400, 15);
    node->setEmitter(box);
    box->drop();
    IParticleAffector* affectors[] = {node->createSizeAffector(6.0f, 20.0f, 100, 200),
                                      node->createSpinAffector(500, 10.0f),
                                      node->createGravityAffector(vector3df(0, -2, 0), 700),
                                      node->createFadeOutParticleAffector(video::SColor(0x11223344), 250)};
    for (IParticleAffector* a : affectors)
    {
        node->addAffector(a);
        a->drop();
    }
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    node->serializeAttributes(attributes);

    CParticleSystemSceneNode* copy =
        new (EMH_DEFAULT) CParticleSystemSceneNode(false, -1, vector3df(), vector3df(), vector3df(1, 1, 1));
    copy->deserializeAttributes(attributes);
    EXPECT_FALSE(copy->getParticlesAreGlobal());
    EXPECT_EQ(copy->getParticleSize().Height, 4.0f);
    ASSERT_NE(copy->getEmitter(), nullptr);
    ASSERT_EQ(copy->getEmitter()->getType(), EPET_BOX);
    EXPECT_EQ(static_cast<CParticleBoxEmitter*>(copy->getEmitter())->getBox().MaxEdge, vector3df(1, 2, 3));
    EXPECT_EQ(copy->getEmitter()->getMaxParticlesPerSecond(), 9u);
    EXPECT_EQ(copy->getEmitter()->getMaxStartColor().color, 0xFF405060u);
    EXPECT_EQ(copy->getEmitter()->getMaxAngleDegrees(), 15);
    ASSERT_EQ(copy->getAffectors().size(), 4u);
    auto it = copy->getAffectors().begin();
    const CParticleSizeAffector* size = static_cast<const CParticleSizeAffector*>(*it);
    EXPECT_EQ(size->getType(), EPAT_SIZE);
    EXPECT_EQ(size->getTargetSize(), 6.0f);
    EXPECT_EQ(size->getVariation(), 20.0f);
    EXPECT_EQ(size->getFadeForTime(), 200.0f);
    ++it;
    EXPECT_EQ((*it)->getType(), EPAT_SPIN);
    EXPECT_EQ(static_cast<const CParticleSpinAffector*>(*it)->getSpinTime(), 500.0f);
    EXPECT_EQ(static_cast<const CParticleSpinAffector*>(*it)->getVariation(), 10.0f);
    ++it;
    EXPECT_EQ((*it)->getType(), EPAT_GRAVITY);
    ++it;
    ASSERT_EQ((*it)->getType(), EPAT_FADE_OUT);
    EXPECT_EQ(static_cast<const CParticleFadeOutAffector*>(*it)->getTargetColor().color, 0x11223344u);
    EXPECT_EQ(static_cast<const CParticleFadeOutAffector*>(*it)->getFadeOutTime(), 250u);

    // A ring emitter is not built: the node ends up without one.
    const s32 at = attributes->findAttribute("Emitter");
    attributes->setAttribute(at, "Ring");
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(copy->getEmitter(), nullptr);
    copy->drop();
    attributes->drop();
}

TEST_F(ParticleNodeTest, CloneSharesAffectorsAndOwnsANewEmitter)
{
    IParticleEmitter* point = node->createPointEmitter(vector3df(0, 2, 0), 3, 4, video::SColor(0xFF000000),
                                                       video::SColor(0xFFFFFFFF), 10, 20, 5);
    node->setEmitter(point);
    point->drop();
    IParticleAffector* gravity = node->createGravityAffector(vector3df(0, -1, 0), 100);
    node->addAffector(gravity);
    EXPECT_EQ(gravity->getReferenceCount(), 2);
    node->setParticleSize(core::dimension2d<f32>(8.0f, 9.0f));

    CParticleSystemSceneNode* copy = static_cast<CParticleSystemSceneNode*>(node->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(gravity->getReferenceCount(), 3);
    ASSERT_EQ(copy->getAffectors().size(), 1u);
    EXPECT_EQ(*copy->getAffectors().begin(), gravity);
    ASSERT_NE(copy->getEmitter(), nullptr);
    EXPECT_NE(copy->getEmitter(), node->getEmitter());
    EXPECT_EQ(copy->getEmitter()->getType(), EPET_POINT);
    EXPECT_EQ(copy->getEmitter()->getDirection(), vector3df(0, 2, 0));
    EXPECT_EQ(copy->getEmitter()->getMaxParticlesPerSecond(), 4u);
    EXPECT_EQ(copy->getParticleSize().Height, 9.0f);
    EXPECT_EQ(copy->getNumberOfParticles(), 0u);
    copy->drop();
    EXPECT_EQ(gravity->getReferenceCount(), 2);
    gravity->drop();
}

} // namespace
