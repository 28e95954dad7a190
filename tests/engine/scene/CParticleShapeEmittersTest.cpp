// The stock emitters beyond point and box: where cylinder, ring, sphere, mesh and animated-mesh emitters start their
// particles, their rates and life times, their refusals and copies.
#include "engine/scene/CParticleAnimatedMeshSceneNodeEmitter.h"
#include "engine/scene/CParticleCylinderEmitter.h"
#include "engine/scene/CParticleMeshEmitter.h"
#include "engine/scene/CParticleRingEmitter.h"
#include "engine/scene/CParticleSphereEmitter.h"

#include <gtest/gtest.h>

#include "engine/io/CAttributes.h"
#include "engine/os/Randomizer.h"
#include "engine/scene/CParticleSystemSceneNode.h"
#include "engine/scene/IAnimatedMeshSceneNode.h"
#include "engine/scene/SAnimatedMesh.h"
#include "tests/engine/scene/SceneTestDoubles.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace particle_shape_test
{

using namespace irr;
using namespace irr::scene;
using irr::core::vector3df;

const video::SColor White(0xFFFFFFFFu);
const video::SColor Black(0xFF000000u);
constexpr f32 Tolerance = 1e-3f;

//! Emits one second at the given rate and copies the particles out.
std::vector<SParticle> emitSecond(IParticleEmitter* emitter, u32 now = 5000)
{
    SParticle* out = nullptr;
    const s32 count = emitter->emitt(now, 1000, out);
    std::vector<SParticle> particles;
    if (count > 0 && out)
        particles.assign(out, out + count);
    return particles;
}

f32 horizontalDistance(const vector3df& p, const vector3df& centre)
{
    const f32 dx = p.X - centre.X;
    const f32 dz = p.Z - centre.Z;
    return std::sqrt(dx * dx + dz * dz);
}

//! A mesh buffer of the given positions with one normal for all of them.
test::CTestMeshBuffer* bufferOf(std::vector<vector3df> positions, const vector3df& normal)
{
    auto* buffer = new (EMH_DEFAULT) test::CTestMeshBuffer(std::move(positions), {});
    buffer->getNormal(0) = normal;
    return buffer;
}

class CFramedNode : public IAnimatedMeshSceneNode
{
public:
    CFramedNode() : IAnimatedMeshSceneNode(-1) {}
    f32 getFrameNr() const override { return frame; }
    IAnimatedMesh* getMesh() override { return mesh; }
    void render(void*) override {}
    const core::aabbox3df& getBoundingBox() const override { return box; }

    f32 frame = 0.0f;
    IAnimatedMesh* mesh = nullptr;
    core::aabbox3df box;
};

class ParticleShapeEmitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        os::Randomizer::reset();
        node = new (EMH_DEFAULT) CParticleSystemSceneNode(false, -1, vector3df(), vector3df(), vector3df(1, 1, 1));
    }
    void TearDown() override { node->drop(); }

    CParticleSystemSceneNode* node = nullptr;
};

struct ShapeCase
{
    std::string name;
    std::function<IParticleEmitter*(IParticleSystemSceneNode*)> make;
    //! True when the position lies in the shape.
    std::function<bool(const vector3df&)> inside;
    //! True for a position only a shape filled (not a thin shell) would give; some particle must give it.
    std::function<bool(const vector3df&)> deep;
};

TEST_F(ParticleShapeEmitterTest, ParticlesStartInsideTheEmittersShape)
{
    const vector3df c(10.0f, -4.0f, 3.0f);
    const std::vector<ShapeCase> cases = {
        {"upright cylinder",
         [&](IParticleSystemSceneNode* n)
         { return n->createCylinderEmitter(c, 2.0f, vector3df(0, 1, 0), 6.0f, false, vector3df(), 1000, 1000, Black,
                                           White, 100, 100, 0); },
         [&](const vector3df& p)
         { return horizontalDistance(p, c) <= 2.0f + Tolerance && p.Y >= c.Y - Tolerance && p.Y <= c.Y + 6.0f + Tolerance; },
         [&](const vector3df& p) { return horizontalDistance(p, c) < 1.0f; }},
        {"cylinder outline along x",
         [&](IParticleSystemSceneNode* n)
         { return n->createCylinderEmitter(c, 3.0f, vector3df(5, 0, 0), 4.0f, true, vector3df(), 1000, 1000, Black,
                                           White, 100, 100, 0); },
         [&](const vector3df& p)
         {
             const f32 dy = p.Y - c.Y;
             const f32 dz = p.Z - c.Z;
             return std::fabs(std::sqrt(dy * dy + dz * dz) - 3.0f) <= Tolerance && p.X >= c.X - Tolerance &&
                    p.X <= c.X + 4.0f + Tolerance;
         },
         [&](const vector3df& p) { return p.X > c.X + 2.0f; }},
        {"ring",
         [&](IParticleSystemSceneNode* n)
         { return n->createRingEmitter(c, 5.0f, 1.0f, vector3df(), 1000, 1000, Black, White, 100, 100, 0); },
         [&](const vector3df& p)
         {
             const f32 d = horizontalDistance(p, c);
             return d >= 4.5f - Tolerance && d <= 5.5f + Tolerance && std::fabs(p.Y - c.Y) <= 0.5f + Tolerance;
         },
         [&](const vector3df& p) { return horizontalDistance(p, c) < 4.8f; }},
        {"sphere",
         [&](IParticleSystemSceneNode* n)
         { return n->createSphereEmitter(c, 4.0f, vector3df(), 1000, 1000, Black, White, 100, 100, 0); },
         [&](const vector3df& p) { return p.getDistanceFrom(c) <= 4.0f + Tolerance; },
         [&](const vector3df& p) { return p.getDistanceFrom(c) < 2.0f && p.Y < c.Y; }},
    };
    for (const ShapeCase& shape : cases)
    {
        SCOPED_TRACE(shape.name);
        IParticleEmitter* emitter = shape.make(node);
        ASSERT_NE(emitter, nullptr);
        const std::vector<SParticle> particles = emitSecond(emitter);
        ASSERT_EQ(particles.size(), 1000u);
        bool someDeep = false;
        for (const SParticle& p : particles)
        {
            EXPECT_TRUE(shape.inside(p.pos)) << p.pos.X << " " << p.pos.Y << " " << p.pos.Z;
            someDeep = someDeep || shape.deep(p.pos);
        }
        EXPECT_TRUE(someDeep) << "the particles do not fill the shape";
        emitter->drop();
    }
}

TEST_F(ParticleShapeEmitterTest, RatesLifeTimesAndColoursStayInTheirRanges)
{
    test::CTestMesh* mesh = new (EMH_DEFAULT) test::CTestMesh();
    mesh->addBuffer(bufferOf({vector3df(1, 2, 3)}, vector3df(0, 1, 0)));
    const vector3df dir(0.0f, 0.5f, 0.0f);
    const video::SColor low(255, 0x10, 0x20, 0x30);
    const video::SColor high(255, 0x40, 0x50, 0x60);
    std::vector<std::pair<std::string, IParticleEmitter*>> emitters = {
        {"cylinder", node->createCylinderEmitter(vector3df(), 1, vector3df(0, 1, 0), 1, false, dir, 20, 40, low, high,
                                                 300, 700, 0)},
        {"ring", node->createRingEmitter(vector3df(), 1, 0.5f, dir, 20, 40, low, high, 300, 700, 0)},
        {"sphere", node->createSphereEmitter(vector3df(), 1, dir, 20, 40, low, high, 300, 700, 0)},
        {"mesh", node->createMeshEmitter(mesh, false, dir, 100.0f, -1, false, 20, 40, low, high, 300, 700, 0)},
    };
    for (auto& [name, emitter] : emitters)
    {
        SCOPED_TRACE(name);
        ASSERT_NE(emitter, nullptr);
        u32 total = 0;
        for (u32 second = 1; second <= 5; ++second)
        {
            const u32 now = 1000 * second;
            const std::vector<SParticle> particles = emitSecond(emitter, now);
            EXPECT_GE(particles.size(), 19u); // a fraction of a birth may carry over to the next second
            EXPECT_LE(particles.size(), 41u);
            total += static_cast<u32>(particles.size());
            for (const SParticle& p : particles)
            {
                EXPECT_EQ(p.startTime, now);
                EXPECT_GE(p.endTime, now + 300);
                EXPECT_LE(p.endTime, now + 700);
                EXPECT_EQ(p.vector, dir);
                EXPECT_EQ(p.startVector, dir);
                EXPECT_GE(p.color.getRed(), 0x10u);
                EXPECT_LE(p.color.getRed(), 0x40u);
                EXPECT_GE(p.color.getBlue(), 0x30u);
                EXPECT_LE(p.color.getBlue(), 0x60u);
            }
        }
        EXPECT_GE(total, 100u);
        EXPECT_LE(total, 200u);
        emitter->drop();
    }
    mesh->drop();
}

TEST_F(ParticleShapeEmitterTest, MeshEmitterUsesTheChosenBuffersVerticesAndNormals)
{
    const std::vector<vector3df> first = {vector3df(1, 0, 0), vector3df(2, 0, 0), vector3df(3, 0, 0)};
    const std::vector<vector3df> second = {vector3df(0, 7, 0), vector3df(0, 8, 0)};
    test::CTestMesh* mesh = new (EMH_DEFAULT) test::CTestMesh();
    mesh->addBuffer(bufferOf(first, vector3df(0, 0, 4)));
    mesh->addBuffer(bufferOf(second, vector3df(2, 0, 0)));
    const vector3df dir(0.0f, 0.25f, 0.0f);

    struct Case
    {
        const char* name;
        bool useNormal;
        f32 modifier;
        s32 buffer;
        std::vector<vector3df> allowed;
        vector3df vectorFirst;  // expected vector of particles on the first buffer
        vector3df vectorSecond; // and on the second
    };
    std::vector<vector3df> both = first;
    both.insert(both.end(), second.begin(), second.end());
    const std::vector<Case> cases = {
        {"all buffers, direction", false, 100.0f, -1, both, dir, dir},
        {"second buffer, normals / 4", true, 4.0f, 1, second, vector3df(), vector3df(0.5f, 0, 0)},
        {"first buffer, normals / 100", true, 100.0f, 0, first, vector3df(0, 0, 0.04f), vector3df()},
        {"modifier 0 keeps the normal", true, 0.0f, -1, both, vector3df(0, 0, 4), vector3df(2, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        IParticleEmitter* emitter =
            node->createMeshEmitter(mesh, c.useNormal, dir, c.modifier, c.buffer, false, 200, 200, White, White,
                                    100, 100, 0);
        ASSERT_NE(emitter, nullptr);
        const std::vector<SParticle> particles = emitSecond(emitter);
        ASSERT_EQ(particles.size(), 200u);
        std::vector<bool> seen(c.allowed.size(), false);
        for (const SParticle& p : particles)
        {
            const bool onFirst = p.pos.Y == 0.0f;
            bool known = false;
            for (size_t i = 0; i < c.allowed.size(); ++i)
            {
                if (p.pos == c.allowed[i])
                {
                    known = true;
                    seen[i] = true;
                }
            }
            EXPECT_TRUE(known) << p.pos.X << " " << p.pos.Y;
            const vector3df expected = onFirst ? c.vectorFirst : c.vectorSecond;
            EXPECT_NEAR(p.vector.X, expected.X, 1e-6f);
            EXPECT_NEAR(p.vector.Y, expected.Y, 1e-6f);
            EXPECT_NEAR(p.vector.Z, expected.Z, 1e-6f);
        }
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_TRUE(seen[i]) << "vertex " << i << " never used";
        emitter->drop();
    }
    mesh->drop();
}

TEST_F(ParticleShapeEmitterTest, EveryMeshVertexGivesEachBirthOneParticleAVertexInOrder)
{
    test::CTestMesh* mesh = new (EMH_DEFAULT) test::CTestMesh();
    mesh->addBuffer(bufferOf({vector3df(1, 0, 0), vector3df(2, 0, 0)}, vector3df(0, 1, 0)));
    mesh->addBuffer(bufferOf({vector3df(3, 0, 0)}, vector3df(0, 1, 0)));
    IParticleEmitter* emitter =
        node->createMeshEmitter(mesh, false, vector3df(), 1.0f, -1, true, 4, 4, White, White, 100, 100, 0);
    const std::vector<SParticle> particles = emitSecond(emitter);
    ASSERT_EQ(particles.size(), 12u); // four births on three vertices
    for (size_t i = 0; i < particles.size(); ++i)
        EXPECT_EQ(particles[i].pos, vector3df(static_cast<f32>(i % 3 + 1), 0, 0)) << i;
    emitter->drop();
    mesh->drop();
}

TEST_F(ParticleShapeEmitterTest, MeshEmitterHoldsItsMeshAndEmitsNothingWithoutVertices)
{
    test::CTestMesh* mesh = new (EMH_DEFAULT) test::CTestMesh();
    mesh->addBuffer(bufferOf({vector3df(1, 0, 0)}, vector3df(0, 1, 0)));
    auto* emitter = static_cast<CParticleMeshEmitter*>(
        node->createMeshEmitter(mesh, false, vector3df(), 1.0f, 3, false, 50, 50, White, White, 100, 100, 0));
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(mesh->getReferenceCount(), 2);
    EXPECT_TRUE(emitSecond(emitter).empty()) << "buffer 3 does not exist";
    emitter->setMeshBufferNumber(0);
    EXPECT_EQ(emitSecond(emitter, 6000).size(), 50u);
    emitter->setMesh(nullptr);
    EXPECT_EQ(mesh->getReferenceCount(), 1);
    EXPECT_TRUE(emitSecond(emitter, 7000).empty());
    emitter->drop();
    mesh->drop();
}

TEST_F(ParticleShapeEmitterTest, AnimatedMeshEmitterFollowsTheNodesFrame)
{
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    for (f32 x : {10.0f, 20.0f})
    {
        test::CTestMesh* frame = new (EMH_DEFAULT) test::CTestMesh();
        frame->addBuffer(bufferOf({vector3df(x, 0, 0), vector3df(x, 1, 0)}, vector3df(0, 1, 0)));
        animated->addMesh(frame);
        frame->drop();
    }
    CFramedNode* meshNode = new (EMH_DEFAULT) CFramedNode();
    meshNode->mesh = animated;
    IParticleEmitter* emitter = node->createAnimatedMeshSceneNodeEmitter(meshNode, false, vector3df(), 1.0f, -1, false,
                                                                         100, 100, White, White, 100, 100, 0);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->getType(), EPET_ANIMATED_MESH);

    struct FrameCase
    {
        f32 frame;
        f32 x;
    };
    u32 now = 1000;
    for (const FrameCase& c : {FrameCase{0.0f, 10.0f}, FrameCase{1.6f, 20.0f}, FrameCase{0.9f, 10.0f}})
    {
        SCOPED_TRACE(c.frame);
        meshNode->frame = c.frame;
        now += 1000;
        const std::vector<SParticle> particles = emitSecond(emitter, now);
        ASSERT_EQ(particles.size(), 100u);
        for (const SParticle& p : particles)
            EXPECT_EQ(p.pos.X, c.x);
    }

    meshNode->mesh = nullptr; // a node without a mesh gives nothing to emit from
    EXPECT_TRUE(emitSecond(emitter, now + 1000).empty());
    emitter->drop();
    meshNode->drop();
    animated->drop();
}

TEST_F(ParticleShapeEmitterTest, MissingMeshOrAnimatedNodeGivesNoEmitter)
{
    test::CTestNode plain("plain");
    EXPECT_EQ(node->createMeshEmitter(nullptr, false, vector3df(), 1.0f, -1, false, 1, 2, White, White, 1, 2, 0),
              nullptr);
    EXPECT_EQ(node->createAnimatedMeshSceneNodeEmitter(nullptr, false, vector3df(), 1.0f, -1, false, 1, 2, White,
                                                       White, 1, 2, 0),
              nullptr);
    EXPECT_EQ(node->createAnimatedMeshSceneNodeEmitter(&plain, false, vector3df(), 1.0f, -1, false, 1, 2, White,
                                                       White, 1, 2, 0),
              nullptr)
        << "a node that is not an animated mesh node";
}

TEST_F(ParticleShapeEmitterTest, CloneCopiesEveryShapeEmittersParameters)
{
    test::CTestMesh* mesh = new (EMH_DEFAULT) test::CTestMesh();
    const vector3df c(1, 2, 3);
    const vector3df dir(0, 0.1f, 0);
    std::vector<IParticleEmitter*> emitters = {
        node->createCylinderEmitter(c, 2.5f, vector3df(1, 0, 0), 7.0f, true, dir, 3, 4, Black, White, 10, 20, 5),
        node->createRingEmitter(c, 6.0f, 0.75f, dir, 3, 4, Black, White, 10, 20, 5),
        node->createSphereEmitter(c, 9.0f, dir, 3, 4, Black, White, 10, 20, 5),
        node->createMeshEmitter(mesh, true, dir, 50.0f, 2, true, 3, 4, Black, White, 10, 20, 5),
    };
    for (IParticleEmitter* emitter : emitters)
    {
        SCOPED_TRACE(emitter->getType());
        node->setEmitter(emitter);
        emitter->drop();
        ISceneNode* copyNode = node->clone();
        IParticleEmitter* copy = static_cast<CParticleSystemSceneNode*>(copyNode)->getEmitter();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, emitter);
        EXPECT_EQ(copy->getType(), emitter->getType());
        EXPECT_EQ(copy->getDirection(), dir);
        EXPECT_EQ(copy->getMaxParticlesPerSecond(), 4u);
        EXPECT_EQ(copy->getMaxLifeTime(), 20u);
        EXPECT_EQ(copy->getMaxAngleDegrees(), 5);
        switch (copy->getType())
        {
        case EPET_CYLINDER:
        {
            auto* cy = static_cast<CParticleCylinderEmitter*>(copy);
            EXPECT_EQ(cy->getCenter(), c);
            EXPECT_EQ(cy->getRadius(), 2.5f);
            EXPECT_EQ(cy->getNormal(), vector3df(1, 0, 0));
            EXPECT_EQ(cy->getLength(), 7.0f);
            EXPECT_TRUE(cy->getOutlineOnly());
            break;
        }
        case EPET_RING:
            EXPECT_EQ(static_cast<CParticleRingEmitter*>(copy)->getRadius(), 6.0f);
            EXPECT_EQ(static_cast<CParticleRingEmitter*>(copy)->getRingThickness(), 0.75f);
            break;
        case EPET_SPHERE:
            EXPECT_EQ(static_cast<CParticleSphereEmitter*>(copy)->getCenter(), c);
            EXPECT_EQ(static_cast<CParticleSphereEmitter*>(copy)->getRadius(), 9.0f);
            break;
        case EPET_MESH:
        {
            auto* m = static_cast<CParticleMeshEmitter*>(copy);
            EXPECT_EQ(m->getMesh(), mesh);
            EXPECT_EQ(mesh->getReferenceCount(), 3); // ours, the original emitter's, the copy's
            EXPECT_TRUE(m->isUsingNormalDirection());
            EXPECT_EQ(m->getNormalDirectionModifier(), 50.0f);
            EXPECT_EQ(m->getMeshBufferNumber(), 2);
            EXPECT_TRUE(m->getEveryMeshVertex());
            break;
        }
        default:
            ADD_FAILURE() << "unexpected kind";
        }
        copyNode->drop();
    }
    node->setEmitter(nullptr);
    EXPECT_EQ(mesh->getReferenceCount(), 1);
    mesh->drop();
}

TEST_F(ParticleShapeEmitterTest, ShapeAttributesRoundTrip)
{
    IParticleEmitter* written =
        node->createCylinderEmitter(vector3df(1, 2, 3), 2.5f, vector3df(0, 0, 1), 7.0f, true, vector3df(0, 1, 0), 3,
                                    4, Black, White, 10, 20, 5);
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    written->serializeAttributes(attributes);
    auto* read = static_cast<CParticleCylinderEmitter*>(node->createCylinderEmitter(
        vector3df(), 0.0f, vector3df(), 0.0f, false, vector3df(), 0, 0, White, White, 0, 0, 0));
    read->deserializeAttributes(0, attributes);
    EXPECT_EQ(read->getCenter(), vector3df(1, 2, 3));
    EXPECT_EQ(read->getRadius(), 2.5f);
    EXPECT_EQ(read->getNormal(), vector3df(0, 0, 1));
    EXPECT_EQ(read->getLength(), 7.0f);
    EXPECT_TRUE(read->getOutlineOnly());
    EXPECT_EQ(read->getMaxParticlesPerSecond(), 4u);
    read->drop();
    attributes->drop();
    written->drop();
}

} // namespace particle_shape_test
