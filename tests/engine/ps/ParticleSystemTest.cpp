// The scene-file particle system: births and the cap, size, life, motion, colour and texture animation, the order of
// random draws across resets, and the billboard render data.
#include "engine/ps/IParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/collada/SAnimationView.h"
#include "engine/ps/PColorModel.h"
#include "engine/ps/PEmitterModel.h"
#include "engine/ps/PForcesModel.h"
#include "engine/ps/PGravity.h"
#include "tests/engine/ps/ParticleSystemTestHelpers.h"

#include <cmath>
#include <vector>

namespace
{

using namespace irr;
using irr::core::vector3df;
using irr::test::CTestParticleSystem;

// At 10 births a second, frames of 0.03 s want 0.3 births each. The sum runs 0.3, 0.6, 0.9, 1.2,
// 1.5, so the first particle appears in the fourth frame and none follows in the fifth. update
// takes the absolute time, not the length of the frame.
TEST(ParticleSystemTest, FractionalBirthsCarryOver)
{
    CTestParticleSystem t(100, 10.0f);
    std::vector<u32> counts;
    for (int frame = 1; frame <= 5; ++frame)
    {
        t.System->update(0.03f * static_cast<f32>(frame));
        counts.push_back(t.System->Particles.size());
    }
    EXPECT_EQ(counts, (std::vector<u32>{0, 0, 0, 1, 1}));
}

TEST(ParticleSystemTest, BirthsAboveTheCapAreLost)
{
    CTestParticleSystem t(5, 64.0f);
    t.System->update(0.25f); // sixteen births wanted
    EXPECT_EQ(t.System->Particles.size(), 5u);
    // Make room by ending the lives: the lost births do not come back.
    for (u32 i = 0; i < 5; ++i)
        t.System->Particles[i].LifeTime = 0.0f;
    t.System->update(0.25f); // no time: no births, and the dead go
    EXPECT_EQ(t.System->Particles.size(), 0u);
    // The step of 0.0625 s wants 64 * 0.0625 = 4 births. Had the eleven lost ones been carried
    // over, the system would be full again at 5. The times are binary fractions, so these products
    // are exact.
    t.System->update(0.3125f);
    EXPECT_EQ(t.System->Particles.size(), 4u);
}

TEST(ParticleSystemTest, FadeWinsOverGrowth)
{
    CTestParticleSystem t(10, 10.0f, 0.8f);
    t.System->setParameter("SizeGrowthTime", 0.5f);
    t.System->setParameter("SizeFadeTime", 0.5f);
    t.System->setParameter("TargetSize", 2.0f);
    t.System->reset();
    t.System->update(0.1f);
    ASSERT_EQ(t.System->Particles.size(), 1u);
    ps::SParticle& p = t.System->Particles[0];
    EXPECT_EQ(p.BaseSize, 2.0f);
    EXPECT_EQ(p.Size, 0.0f); // born growing, sized before it aged
    // Growth would give 0.9 of the size, the fade (0.35 left) gives 0.7.
    p.Age = 0.45f;
    // Without births the particle under test stays the only one during the next update.
    t.System->setParameter("BirthRate", 0.0f);
    t.System->update(0.15f);
    // The size comes from the age of 0.45, before this frame's 0.05 is added: 2 * 0.35 / 0.5 =
    // 1.4. Growth alone would give 1.8, and sizing after the ageing would give 1.2.
    EXPECT_NEAR(t.System->Particles[0].Size, 2.0f * 0.35f / 0.5f, 1e-5f);
}

// Reaching the lifetime is enough to die; the age need not pass it. Two steps of 0.125 add up to
// exactly 0.25 in binary, so the test really hits the equal case. It also shows that a particle
// ages in the frame of its birth.
TEST(ParticleSystemTest, ParticleDiesWhenItsAgeReachesItsLifetime)
{
    CTestParticleSystem t(10, 10.0f, 0.25f);
    t.System->update(0.125f); // one birth, aged 0.125
    ASSERT_EQ(t.System->Particles.size(), 1u);
    t.System->setParameter("BirthRate", 0.0f);
    t.System->update(0.25f); // aged exactly 0.25
    EXPECT_EQ(t.System->Particles.size(), 0u);
}

// The variations and the missing direction make births depend on random draws, so equal runs need
// the same draws in the same order after a reset. The values are compared exactly, without a
// tolerance.
TEST(ParticleSystemTest, ResetReplaysTheSameParticles)
{
    CTestParticleSystem t(50, 30.0f, 0.5f);
    t.set("EmitterType", 1);
    t.System->setParameter("RadiusLength", 3.0f);
    t.System->setParameter("SizeVariation", 0.5f);
    t.System->setParameter("LifeVariation", 0.2f);
    t.System->setParameter("Speed", 2.0f);
    t.System->setParameter("SpeedVariation", 0.5f);
    t.set("Direction", vector3df(0.0f, 0.0f, 0.0f));
    t.System->reset();
    // Twenty frames reach time 1.0, about twice the lifetime, so both births and deaths are
    // covered. The values go into one flat list, and a differing particle count in some frame
    // therefore shows up as well.
    auto run = [&t]()
    {
        std::vector<f32> values;
        for (int frame = 1; frame <= 20; ++frame)
        {
            t.System->update(0.05f * static_cast<f32>(frame));
            for (u32 i = 0; i < t.System->Particles.size(); ++i)
            {
                const ps::SParticle& p = t.System->Particles[i];
                values.insert(values.end(),
                              {p.Position.X, p.Position.Y, p.Position.Z, p.Velocity.X, p.Size, p.LifeTime});
            }
        }
        return values;
    };
    const std::vector<f32> first = run();
    ASSERT_FALSE(first.empty());
    // A time earlier than the last one makes the system start over, which empties the list and
    // restarts the random source without an explicit reset.
    t.System->update(0.0f); // the clock went back
    EXPECT_EQ(t.System->Particles.size(), 0u);
    EXPECT_EQ(run(), first);
}

TEST(ParticleSystemTest, TinyDirectionCountsAsNone)
{
    CTestParticleSystem t(50, 100.0f);
    t.System->setParameter("Speed", 1.0f);
    // This vector is too short to count as a direction, so the particles fly off at random with
    // speed 1. If it were normalized instead, all of them would move along z.
    t.set("Direction", vector3df(0.0f, 0.0f, 0.0000005f));
    t.System->reset();
    t.System->update(0.1f);
    ASSERT_EQ(t.System->Particles.size(), 10u);
    bool sideways = false;
    for (u32 i = 0; i < 10; ++i)
    {
        const vector3df& v = t.System->Particles[i].Velocity;
        EXPECT_NEAR(v.getLength(), 1.0f, 1e-4f);
        // One random direction may have a small X by chance, so a single clear sideways velocity
        // among the ten is enough.
        sideways = sideways || std::fabs(v.X) > 0.1f;
    }
    EXPECT_TRUE(sideways);
}

// A type without a domain leaves getDomain null, and births must cope with that: the particle
// starts at the translation of the world matrix. The system holds a pointer to World, so the move
// made here reaches it.
TEST(ParticleSystemTest, UnknownEmitterTypeStartsParticlesAtTheOrigin)
{
    CTestParticleSystem t(10, 10.0f);
    t.set("EmitterType", 7);
    t.World.setTranslation(vector3df(4.0f, 5.0f, 6.0f));
    t.System->reset();
    EXPECT_EQ(dynamic_cast<ps::PEmitterModel*>(t.System)->getDomain(), nullptr);
    t.System->update(0.1f);
    ASSERT_EQ(t.System->Particles.size(), 1u);
    EXPECT_EQ(t.System->Particles[0].Position, vector3df(4.0f, 5.0f, 6.0f));
}

// Setting an unknown name is silently ignored and creates no entry, so a caller finds out only by
// the null pointer from getParameter.
TEST(ParticleSystemTest, UnknownParameterKeepsNoStorage)
{
    CTestParticleSystem t;
    EXPECT_EQ(t.System->getParameter("SpinAxisVariation"), nullptr);
    t.System->setParameter("SpinAxisVariation", 3.0f);
    EXPECT_EQ(t.System->getParameter("SpinAxisVariation"), nullptr);
    EXPECT_NE(t.System->getParameter("ViewMatrix"), nullptr);
}

// --- colour and texture animation
// -------------------------------------------------------------------------------------

class ParticleAnimationTest : public ::testing::Test
{
protected:
    //! A colour channel of the type with keys at the times, and a texture-transform channel (offset u) with keys.
    void SetUp() override
    {
        colour.Type = collada::ECT_DIFFUSE;
        colour.Interpolation = 0;
        colour.KeyCount = 3;
        // The channels point into the fixture's arrays and do not own them, so the arrays must
        // live as long as the views are in use.
        colour.Times = colourTimes;
        colour.Keys = colourKeys;
        colourView.Channels.push_back(colour);
        offsetU.Type = collada::ECT_TEXTURE_OFFSET_U;
        offsetU.KeyCount = 3;
        offsetU.Times = textureTimes;
        // Keys is a byte pointer whatever the values are, so the float keys are handed over as raw
        // bytes.
        offsetU.Keys = reinterpret_cast<const u8*>(textureKeys);
        textureView.Channels.push_back(offsetU);
    }

    const s32 colourTimes[3] = {0, 1000, 2000};
    // Four bytes a key, in the order red, green, blue, alpha, while SColor takes alpha first: the
    // last key 0, 0, 255, 128 is SColor(128, 0, 0, 255). The times above are in milliseconds.
    const u8 colourKeys[12] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128};
    const s32 textureTimes[3] = {0, 100, 200};
    const f32 textureKeys[3] = {0.25f, 0.5f, 0.75f};
    collada::SAnimationChannel colour;
    collada::SAnimationChannel offsetU;
    collada::SAnimationView colourView;
    collada::SAnimationView textureView;
};

// The result is the last key whose time is not after the given one: 150 falls to the key at 100,
// and 99 still to the key at 0. A time before the first key gives key 0, and the time of the last
// key gives that key.
TEST_F(ParticleAnimationTest, StepKeysAreFoundByTime)
{
    EXPECT_EQ(ps::PColorModel::findStepKey(textureTimes, 3, 150), 1);
    EXPECT_EQ(ps::PColorModel::findStepKey(textureTimes, 3, -5), 0);
    EXPECT_EQ(ps::PColorModel::findStepKey(textureTimes, 3, 200), 2);
    EXPECT_EQ(ps::PColorModel::findStepKey(textureTimes, 3, 99), 0);
}

TEST_F(ParticleAnimationTest, LifeFractionMappingPlaysTheWholeAnimationOverTheLife)
{
    // Two lifetimes show that only the fraction lived matters: ages 2 of 4 and 4 of 8 both land on
    // the key at 1000 ms.
    for (f32 life : {4.0f, 8.0f})
    {
        CTestParticleSystem t(10, 1.0f, life);
        // The bytes of the pointer itself are copied into the parameter, not the view behind it,
        // so colourView has to outlive its use by the system.
        t.set("DiffuseColorTrack", static_cast<const collada::SAnimationView*>(&colourView));
        t.set("AnimKeyMappingType", 1);
        t.System->setParameter("AnimLength", 2.0f);
        t.System->setParameter("AnimScaleMultiplier", 1.0f);
        t.System->reset();
        t.System->update(1.0f);
        ASSERT_EQ(t.System->Particles.size(), 1u);
        ps::SParticle& p = t.System->Particles[0];
        EXPECT_EQ(p.AnimLength, 2.0f);
        auto* colourModel = dynamic_cast<ps::PColorModel*>(t.System);
        // Half of the life: one second of the two-second animation, the middle key.
        p.Age = life / 2.0f;
        colourModel->applyPColor(0, 1);
        EXPECT_EQ(p.Color, video::SColor(255, 0, 255, 0)) << life;
        // The end of the life: the last key.
        p.Age = life;
        colourModel->applyPColor(0, 1);
        EXPECT_EQ(p.Color, video::SColor(128, 0, 0, 255)) << life;
    }
}

TEST_F(ParticleAnimationTest, LifeFractionMappingWithZeroLifetimeUsesTheOffset)
{
    CTestParticleSystem t(10, 1.0f, 0.0f);
    t.set("DiffuseColorTrack", static_cast<const collada::SAnimationView*>(&colourView));
    t.set("AnimKeyMappingType", 1);
    t.System->setParameter("AnimOffset", 1.5f);
    t.System->reset();
    // The particle is placed by hand, since an update would remove one whose lifetime is 0.
    t.System->Particles.set_used(1);
    ps::SParticle& p = t.System->Particles[0];
    p = ps::SParticle();
    p.AnimOffset = 1.5f;
    p.Age = 0.5f;
    p.LifeTime = 0.0f;
    dynamic_cast<ps::PColorModel*>(t.System)->applyPColor(0, 1);
    // No fraction can be formed from a lifetime of 0, so the offset of 1.5 s alone selects the key
    // at 1000 ms, without blending towards the next. Adding the age of 0.5 would have reached 2000
    // ms and the blue key.
    EXPECT_EQ(p.Color, video::SColor(255, 0, 255, 0));
}

TEST_F(ParticleAnimationTest, TextureTransformTakesTheStepKey)
{
    CTestParticleSystem t(10, 1.0f, 10.0f);
    t.set("TextureTransformTrack", static_cast<const collada::SAnimationView*>(&textureView));
    t.System->reset();
    t.System->Particles.set_used(1);
    ps::SParticle& p = t.System->Particles[0];
    p = ps::SParticle();
    p.Age = 0.15f;
    dynamic_cast<ps::PColorModel*>(t.System)->applyPColor(0, 1);
    // The age of 0.15 s is 150 ms, which selects the key at 100 ms and its offset 0.5. The scale
    // elements, 0 and 4, keep their identity value of 1.
    EXPECT_EQ(p.TexMatrix[2], 0.5f);
    EXPECT_EQ(p.TexMatrix[0], 1.0f);
    EXPECT_EQ(p.TexMatrix[4], 1.0f);
}

// --- render data
// --------------------------------------------------------------------------------------------------------

TEST(ParticleRenderDataTest, BufferIsSizedForTheCap)
{
    CTestParticleSystem t(100);
    ps::PRenderDataBillboardModel& data = t.renderData();
    // A vertex takes 12 + 12 + 8 + 4 = 36 bytes, a quad of four vertices 144, and the cap of 100
    // particles 14400.
    EXPECT_EQ(data.VertexSize, 36u);
    EXPECT_EQ(data.BytesPerParticle, 144u);
    EXPECT_EQ(data.getRenderBufferSizeNeeded(), 14400u);
    EXPECT_EQ(data.RenderBufferSize, 14400u);
    ASSERT_NE(data.RenderBuffer, nullptr);
    // Interleaved: positions at 0, normals at 12, texture coordinates at 24, colours at 32.
    const u8* base = static_cast<const u8*>(data.RenderBuffer);
    EXPECT_EQ(static_cast<const u8*>(data.Arrays.Normal.Pointer) - base, 12);
    EXPECT_EQ(static_cast<const u8*>(data.Arrays.TexCoord[0].Pointer) - base, 24);
    EXPECT_EQ(static_cast<const u8*>(data.Arrays.Color.Pointer) - base, 32);
    EXPECT_EQ(data.Arrays.Color.Stride, 36u);
}

TEST(ParticleRenderDataTest, QuadsOfTwoParticles)
{
    CTestParticleSystem t(100, 20.0f);
    t.System->update(0.1f);
    ASSERT_EQ(t.System->Particles.size(), 2u);
    ps::SParticle& first = t.System->Particles[0];
    first.Position = vector3df(0.0f, 0.0f, 0.0f);
    first.Size = 2.0f;
    first.TexMatrix[0] = 0.5f;
    first.TexMatrix[2] = 0.5f;
    first.Color = video::SColor(0x11223344u);
    t.Quad->getMaterial().DiffuseColor = video::SColor(0xFF00FF00u);
    t.System->applyPRenderData(0, 2);
    const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(t.System->getRenderData(0));
    ps::PRenderDataBillboardModel& data = t.renderData();
    ASSERT_EQ(data.getIndices().size(), 12u);
    // Each quad is drawn as two triangles sharing the diagonal from its first to its third vertex;
    // the second particle repeats the pattern with 4 added.
    const u16 expected[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    for (u32 i = 0; i < 12; ++i)
        EXPECT_EQ(data.getIndices()[i], expected[i]);

    const vector3df corners[4] = {vector3df(-1, 1, 0), vector3df(-1, -1, 0), vector3df(1, -1, 0), vector3df(1, 1, 0)};
    // The texture matrix maps u to 0.5 * u + 0.5, so 0 and 1 become 0.5 and 1, while v passes
    // through unchanged.
    const f32 uv[4][2] = {{0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (u32 k = 0; k < 4; ++k)
    {
        const u8* vertex = static_cast<const u8*>(arrays->Position.Pointer) + k * 36;
        // Eight floats cover position, normal and texture coordinates, the first 32 bytes of the
        // vertex; the colour follows. The copies by memcpy avoid reading the byte buffer through a
        // pointer of another type.
        f32 values[8];
        std::memcpy(values, vertex, sizeof(values));
        EXPECT_EQ(vector3df(values[0], values[1], values[2]), corners[k]) << k;
        EXPECT_EQ(vector3df(values[3], values[4], values[5]), vector3df(0, 0, 1)) << k;
        EXPECT_EQ(values[6], uv[k][0]) << k;
        EXPECT_EQ(values[7], uv[k][1]) << k;
        u32 colour;
        std::memcpy(&colour, vertex + 32, 4);
        // No animation plays on the particle: the material's colour.
        EXPECT_EQ(colour, 0xFF00FF00u);
    }

    // Same frame id, no update: the data is not rebuilt.
    first.Position = vector3df(100.0f, 0.0f, 0.0f);
    t.System->getRenderData(0);
    f32 x;
    std::memcpy(&x, arrays->Position.Pointer, 4);
    // This is still the left corner around the old position, 0 - 1; a rebuild would have given 100
    // - 1 = 99.
    EXPECT_EQ(x, -1.0f);
}

// A cap of 0 means no limit, so no size can be given in advance and the buffer has to grow with
// the particles. Drawing has a limit of its own: 16-bit indices reach 65536 vertices, which is
// 16384 quads, and the last index is 4 * 16383 + 3 = 65535. The remaining particles stay alive but
// are not built.
TEST(ParticleRenderDataTest, WithoutACapTheBufferGrowsAndDrawingStopsAt16BitIndices)
{
    CTestParticleSystem t(0, 20000.0f, 100.0f);
    ps::PRenderDataBillboardModel& data = t.renderData();
    EXPECT_EQ(data.getRenderBufferSizeNeeded(), 0u);
    t.System->update(0.5f);
    EXPECT_EQ(t.System->Particles.size(), 10000u);
    t.System->getRenderData(0);
    EXPECT_EQ(data.getBuiltParticleCount(), 10000u);
    EXPECT_GE(data.RenderBufferSize, 10000u * 144u);
    t.System->update(1.0f);
    EXPECT_EQ(t.System->Particles.size(), 20000u);
    // A new frame id goes with the new update, so the data is built again for the larger count.
    t.System->getRenderData(1);
    EXPECT_EQ(data.getBuiltParticleCount(), 16384u);
    EXPECT_EQ(data.getIndices().size(), 16384u * 6u);
    EXPECT_EQ(data.getIndices().getLast(), 65535);
}

TEST(ParticleRenderDataTest, ForeignBufferLimitsTheBuild)
{
    CTestParticleSystem t(100, 100.0f);
    // Room for three quads, while the update below creates 100 * 0.1 = 10 particles. A buffer
    // supplied from outside is not replaced by a larger one, so the build ends at the third.
    std::vector<u8> buffer(144 * 3);
    t.System->setRenderBuffer(buffer.data(), static_cast<u32>(buffer.size()));
    t.System->update(0.1f);
    t.System->getRenderData(0);
    EXPECT_EQ(t.renderData().getBuiltParticleCount(), 3u);
    EXPECT_FALSE(t.renderData().AllocateBuffer);
}

// --- forces list
// ------------------------------------------------------------------------------------------------------

TEST(ParticleForcesModelTest, RemovingAnUnlistedKeyChangesNothing)
{
    CTestParticleSystem t;
    ps::SGravityParams a;
    ps::SGravityParams b;
    core::CMatrix4 m;
    a.Transform = &m;
    b.Transform = &m;
    t.System->addPForce(new ps::PGravity(&a));
    auto* forces = dynamic_cast<ps::PForcesModel*>(t.System);
    // After this call Dirty is false, so a later change of it comes from removePForce.
    forces->initPForcesModel();
    EXPECT_FALSE(forces->Dirty);
    ps::PGravity other(&b);
    t.System->removePForce(&other);
    EXPECT_FALSE(forces->Dirty);
    EXPECT_EQ(forces->getForces().size(), 1u);
    // Forces are matched by the address of their parameters and not by the force object. This
    // second object made from the same parameters removes the listed one, while b, with equal
    // contents at another address, matched nothing.
    ps::PGravity same(&a);
    t.System->removePForce(&same);
    EXPECT_TRUE(forces->Dirty);
    EXPECT_EQ(forces->getForces().size(), 0u);
}

} // namespace
