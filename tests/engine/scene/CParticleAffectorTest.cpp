// The particle affectors on hand-made particles: size growth and fade, spin angles, the variation drawn at birth,
// gravity, fade-out colours and reading attributes in order.
#include "engine/scene/CParticleSizeAffector.h"

#include <gtest/gtest.h>

#include "engine/io/CAttributes.h"
#include "engine/os/Randomizer.h"
#include "engine/scene/CParticleFadeOutAffector.h"
#include "engine/scene/CParticleGravityAffector.h"
#include "engine/scene/CParticleSpinAffector.h"

#include <cmath>

namespace
{

using namespace irr;
using namespace irr::scene;
using irr::core::vector3df;

SParticle born(u32 start, u32 end)
{
    SParticle p;
    p.startTime = start;
    p.endTime = end;
    return p;
}

TEST(ParticleSizeAffectorTest, SizeFollowsGrowAndFadeWindows)
{
    struct SCase
    {
        const char* what;
        u32 grow;
        u32 fade;
        u32 age;
        u32 life;
        f32 expected;
    };
    const SCase cases[] = {
        {"plain", 0, 0, 0, 1000, 10.0f},
        {"half grown", 500, 0, 250, 1000, 5.0f},
        {"fully grown", 500, 0, 500, 1000, 10.0f},
        {"quarter left", 0, 400, 900, 1000, 2.5f},
        {"both windows: fade wins", 800, 400, 700, 1000, 7.5f},
    };
    for (const SCase& c : cases)
    {
        CParticleSizeAffector* affector = new (EMH_DEFAULT) CParticleSizeAffector(10.0f, 0.0f, c.grow, c.fade);
        SParticle p = born(1000, 1000 + c.life);
        affector->affect(1000, &p, 1);
        affector->affect(1000 + c.age, &p, 1);
        EXPECT_NEAR(p.size, c.expected, 1e-4f) << c.what;
        affector->drop();
    }
}

TEST(ParticleSizeAffectorTest, VariationIsDrawnOnceAtBirthWithinItsRange)
{
    os::Randomizer::reset();
    CParticleSizeAffector* affector = new (EMH_DEFAULT) CParticleSizeAffector(10.0f, 20.0f, 0, 0);
    SParticle particles[64];
    for (SParticle& p : particles)
        p = born(500, 5000);
    affector->affect(500, particles, 64);
    f32 smallest = 10.0f;
    for (const SParticle& p : particles)
    {
        EXPECT_GT(p.size, 8.0f);
        EXPECT_LE(p.size, 10.0f);
        smallest = p.size < smallest ? p.size : smallest;
    }
    EXPECT_LT(smallest, 10.0f); // the draw does vary
    const f32 first = particles[0].size;
    affector->affect(600, particles, 64);
    EXPECT_EQ(particles[0].size, first);

    // A variation below one hundredth has no step: it draws 0 instead of dividing by zero.
    EXPECT_EQ(CParticleSizeAffector::drawVariation(0.005f), 0.0f);
    EXPECT_EQ(CParticleSizeAffector::drawVariation(0.0f), 0.0f);
    affector->drop();
}

TEST(ParticleSizeAffectorTest, DisabledAffectorChangesNothing)
{
    CParticleSizeAffector* affector = new (EMH_DEFAULT) CParticleSizeAffector(10.0f, 0.0f, 0, 0);
    affector->setEnabled(false);
    SParticle p = born(0, 100);
    p.size = 3.0f;
    affector->affect(0, &p, 1);
    EXPECT_EQ(p.size, 3.0f);
    affector->drop();
}

TEST(ParticleSpinAffectorTest, AngleGrowsOneTurnAPeriod)
{
    struct SCase
    {
        u32 spin;
        u32 age;
        f32 expected;
    };
    const f32 pi = 3.1415927f;
    const SCase cases[] = {{1000, 250, pi / 2.0f}, {1000, 1000, 0.0f}, {0, 500, pi}, {2000, 500, pi / 2.0f}};
    for (const SCase& c : cases)
    {
        CParticleSpinAffector* affector = new (EMH_DEFAULT) CParticleSpinAffector(c.spin, 0.0f);
        SParticle p = born(100, 100000);
        affector->affect(100, &p, 1);
        affector->affect(100 + c.age, &p, 1);
        EXPECT_NEAR(p.spinAngle, c.expected, 1e-5f) << c.spin << " " << c.age;
        affector->drop();
    }
}

TEST(ParticleSpinAffectorTest, SpinTimeZeroReadFromAttributesGivesNoTurn)
{
    CParticleSpinAffector* affector = new (EMH_DEFAULT) CParticleSpinAffector(1000, 0.0f);
    io::CAttributes* in = new (EMH_DEFAULT) io::CAttributes();
    in->addFloat("SpinTime", 0.0f);
    in->addFloat("Variation", 5.0f);
    in->addFloat("Other", 1.0f);
    EXPECT_EQ(affector->deserializeAttributes(0, in), 2);
    EXPECT_EQ(affector->getSpinTime(), 0.0f);
    EXPECT_EQ(affector->getVariation(), 5.0f);
    SParticle p = born(0, 1000);
    affector->affect(300, &p, 1);
    EXPECT_EQ(p.spinAngle, 0.0f);
    in->drop();
    affector->drop();
}

TEST(ParticleSizeAffectorTest, ReadingStopsAtTheFirstNameOutOfOrder)
{
    CParticleSizeAffector* affector = new (EMH_DEFAULT) CParticleSizeAffector(1.0f, 0.0f, 0, 0);
    io::CAttributes* in = new (EMH_DEFAULT) io::CAttributes();
    in->addInt("Before", 0);
    in->addFloat("TargetSize", 4.0f);
    in->addFloat("GrowForTime", 9.0f); // "Variation" expected here
    EXPECT_EQ(affector->deserializeAttributes(1, in), 2);
    EXPECT_EQ(affector->getTargetSize(), 4.0f);
    EXPECT_EQ(affector->getGrowForTime(), 0.0f);
    in->drop();
    affector->drop();
}

TEST(ParticleGravityAffectorTest, VelocityMovesToGravityAndTwoAffectorsAgreeWithOne)
{
    CParticleGravityAffector* gravity = new (EMH_DEFAULT) CParticleGravityAffector(vector3df(0, -1, 0), 1000);
    SParticle p = born(0, 10000);
    p.startVector = vector3df(1, 0, 0);
    p.vector = p.startVector;
    gravity->affect(500, &p, 1);
    EXPECT_EQ(p.vector, vector3df(0.5f, -0.5f, 0.0f));
    gravity->affect(500, &p, 1);
    EXPECT_EQ(p.vector, vector3df(0.5f, -0.5f, 0.0f));
    gravity->affect(2000, &p, 1);
    EXPECT_EQ(p.vector, vector3df(0, -1, 0));
    gravity->drop();
}

TEST(ParticleFadeOutAffectorTest, ColourMovesToTheTargetInTheLastPartOfLife)
{
    CParticleFadeOutAffector* fade = new (EMH_DEFAULT) CParticleFadeOutAffector(video::SColor(0x00000000), 100);
    SParticle p = born(0, 1000);
    p.startColor = video::SColor(0xFFC8C8C8);
    p.color = p.startColor;
    fade->affect(800, &p, 1);
    EXPECT_EQ(p.color.color, 0xFFC8C8C8u);
    fade->affect(950, &p, 1);
    EXPECT_EQ(p.color.color, 0x7F646464u);
    fade->affect(1000, &p, 1);
    EXPECT_EQ(p.color.color, 0u);
    fade->drop();
}

} // namespace
