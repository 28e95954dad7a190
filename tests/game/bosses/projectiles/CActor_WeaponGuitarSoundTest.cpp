// Sound waves and their emitter thrown through the enemy base's CreateCaster on the projectile stage with the real
// hero, in both frame modes: the travel turned about the spin axis (none for a zero spin), the end at the lifetime or
// on a hit, the lightning witch's ground bolt lighting her effect at its distance and ending half as far again (also
// when she has died, without lighting it), the looks of the four variants, the mends of the caster's block (a
// variant outside 0 to 3 is 0; a float not finite or a whole number out of range refuses the throw), and the emitter's
// rings of twelve every interval.
#include "tests/game/bosses/projectiles/EleStage.h"

#include "game/bosses/projectiles/CActor_WeaponGuitarSound.h"
#include "game/bosses/projectiles/CActor_WeaponMother.h"
#include "game/enemies/CEnemy_WitchAttack.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using ele_stage::CEleStage;
using irr::core::vector3df;

//! A block of the wave: position, velocity, spin, then the variant as a float.
struct SWaveBlock
{
    float Words[10] = {};
    SWaveBlock(const vector3df& at, const vector3df& velocity, const vector3df& spin, float variant)
    {
        const vector3df v[3] = {at, velocity, spin};
        for (int i = 0; i < 3; ++i)
        {
            Words[i * 3] = v[i].X;
            Words[i * 3 + 1] = v[i].Y;
            Words[i * 3 + 2] = v[i].Z;
        }
        Words[9] = variant;
    }
};

//! The lightning witch as her ground bolt sees her: what it asks of her is counted.
class CWaveWitch : public CEnemy_WitchAttack
{
public:
    CWaveWitch() { AllocateProperties(9); }
    void StartEleEffectOnGround(int withParticle) override { Starts.push_back(withParticle); }
    void StopEleEffectOnGround() override { ++Stops; }
    std::vector<int> Starts;
    int Stops = 0;
};

CActor_WeaponGuitarSound* WaveCast(CEleStage& s, const SWaveBlock& block)
{
    return dynamic_cast<CActor_WeaponGuitarSound*>(s.Cast(vector3df(), 9989, block.Words));
}

TEST(CActor_WeaponGuitarSoundTest, AWaveFliesItsTravelTurnedAboutItsSpinAxis)
{
    struct SCase
    {
        const char* What;
        vector3df Spin;
        //! The travel after e ms of a wave going (1, 0, 0) a ms.
        vector3df (*Travel)(float e);
    };
    // The engine turns a vector about +y by a from +x toward +z, (cos a, 0, sin a), and about +z from +x toward -y,
    // (cos a, -sin a, 0); the rate is the spin's length, the axis its direction.
    const SCase cases[] = {
        {"no spin", {0.0f, 0.0f, 0.0f}, [](float e) { return vector3df(e, 0.0f, 0.0f); }},
        {"about the vertical",
         {0.0f, 0.001f, 0.0f},
         [](float e) { return vector3df(e * std::cos(0.001f * e), 0.0f, e * std::sin(0.001f * e)); }},
        {"about z, faster",
         {0.0f, 0.0f, 0.002f},
         [](float e) { return vector3df(e * std::cos(0.002f * e), -e * std::sin(0.002f * e), 0.0f); }},
    };
    const vector3df start(-1500.0f, 1500.0f, 1500.0f);
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + " mode " + std::to_string(mode));
            CEleStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            s.Script(vector3df(1500.0f, 0.0f, -1500.0f), 0);
            CActor_WeaponGuitarSound* wave = WaveCast(s, SWaveBlock(start, vector3df(1, 0, 0), c.Spin, 0.0f));
            ASSERT_NE(wave, nullptr);
            wave->m_nLifetime = 10000;
            int done = 0;
            for (int k : {10, 25, 50})
            {
                s.Steps(k - done);
                done = k;
                const float e = static_cast<float>(k * s.FrameMs());
                SCOPED_TRACE(e);
                ASSERT_TRUE(wave->IsActivate());
                ele_stage::ExpectNearVector(wave->m_vPos, start + c.Travel(e), 0.05f);
                ASSERT_NE(wave->m_pSceneNode, nullptr);
                EXPECT_EQ(wave->m_pSceneNode->getPosition(), wave->m_vPos);
                // The spin does not turn the node: +z along the velocity.
                ele_stage::ExpectNearVector(wave->m_pSceneNode->getRotation() * vector3df(0, 0, 1), vector3df(1, 0, 0),
                                            1e-5f);
            }
        }
}

TEST(CActor_WeaponGuitarSoundTest, AWaveEndsAtItsLifetimeOrOnAHit)
{
    struct SCase
    {
        const char* What;
        int Lifetime;
        bool InThePath;
        int End30, End60;
        int Hp;
    };
    // In the path the wave flies from 1000 before the hero, 150 above the ground, at 1 a ms: its box (140 each way)
    // meets his (x -200..200) once -1000 + e + 140 >= -200, at e = 660: update 22 at 30 ms, update 11 at 60 ms.
    const SCase cases[] = {
        {"at its lifetime", 600, false, 20, 10, 100},
        {"with no lifetime set", 0, false, 1, 1, 100},
        {"on the hero", 10000, true, 22, 11, 90},
        {"on the hero in its last update", 660, true, 22, 11, 90},
    };
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + " mode " + std::to_string(mode));
            CEleStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            s.Script(vector3df(0.0f, 0.0f, c.InThePath ? 0.0f : -1500.0f), 0);
            CActor_WeaponGuitarSound* wave =
                WaveCast(s, SWaveBlock(vector3df(-1000.0f, 150.0f, 0.0f), vector3df(1, 0, 0), vector3df(), 0.0f));
            ASSERT_NE(wave, nullptr);
            wave->m_nLifetime = c.Lifetime;
            const int end = mode == 1 ? c.End30 : c.End60;
            s.Steps(end - 1);
            EXPECT_TRUE(wave->IsActivate());
            EXPECT_EQ(s.hero->m_nHP, 100);
            s.Step();
            EXPECT_FALSE(wave->IsActivate());
            EXPECT_EQ(wave->GetState(), CActor_WeaponGuitarSound::WAVE_DONE);
            EXPECT_FALSE(wave->m_pSceneNode->isVisible());
            EXPECT_EQ(s.hero->m_nHP, c.Hp);
        }
}

TEST(CActor_WeaponGuitarSoundTest, TheGroundBoltLightsItsOwnersEffectAndEndsHalfAsFarAgain)
{
    struct SCase
    {
        const char* What;
        bool Dead;
    };
    const SCase cases[] = {{"her alive", false}, {"her dead", true}};
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + " mode " + std::to_string(mode));
            CEleStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            // The hero stands on its way: the bolt hurts nothing.
            s.Script(vector3df(0.0f, 0.0f, -1800.0f), 0);
            CWaveWitch witch;
            witch.m_pAIManager = &s.m_AI;
            witch.m_pBackGround = s.m_AI.GetBackGround();
            witch.m_pTarget = s.hero;
            witch.m_eState = c.Dead ? CEnemy_WitchAttack::STATE_DYING : CEnemy_WitchAttack::STATE_PATROL;
            const SWaveBlock block(vector3df(-1800.0f, 100.0f, -1800.0f), vector3df(1, 0, 0), vector3df(), 3.0f);
            auto* wave =
                dynamic_cast<CActor_WeaponGuitarSound*>(witch.CreateCaster(9989, const_cast<float*>(block.Words)));
            ASSERT_NE(wave, nullptr);
            const int distance = 3000;
            wave->SetOwnerParam(&witch, const_cast<int*>(&distance));
            // Set as the witch sets it; the ground bolt does not use it.
            wave->m_nLifetime = 4000;
            EXPECT_EQ(wave->m_nVariant, 3);
            ASSERT_NE(wave->m_pSceneNode, nullptr);
            EXPECT_EQ(wave->m_pSceneNode->getScale(), vector3df(3.0f, 3.0f, 1.0f));
            // Drawn turned against its way; its box 300 velocity-lengths behind it, 70 each way.
            ele_stage::ExpectNearVector(wave->m_pSceneNode->getRotation() * vector3df(0, 0, 1), vector3df(-1, 0, 0),
                                        1e-5f);
            const irr::core::aabbox3df* box = wave->GetAttackBox();
            EXPECT_EQ(box->MinEdge, vector3df(-2170.0f, 30.0f, -1870.0f));
            EXPECT_EQ(box->MaxEdge, vector3df(-2030.0f, 170.0f, -1730.0f));
            // It has gone 3000 after 3000 ms (update 100 at 30 ms, 50 at 60 ms) and 4500 after 4500 ms (150, 75).
            const int ms = s.FrameMs();
            s.Steps(3000 / ms - 1);
            EXPECT_TRUE(witch.Starts.empty());
            s.Step();
            EXPECT_EQ(witch.Starts, c.Dead ? std::vector<int>{} : std::vector<int>{0});
            EXPECT_EQ(wave->m_bEffectStarted, 1);
            s.Steps(1500 / ms - 1);
            EXPECT_TRUE(wave->IsActivate());
            EXPECT_EQ(witch.Stops, 0);
            s.Step();
            EXPECT_FALSE(wave->IsActivate());
            EXPECT_EQ(witch.Stops, 1);
            EXPECT_EQ(wave->m_bEffectStarted, 0);
            EXPECT_EQ(witch.Starts.size(), c.Dead ? 0u : 1u);
            EXPECT_EQ(s.hero->m_nHP, 100);
            s.Steps(2); // deleted before the witch goes
        }
}

TEST(CActor_WeaponGuitarSoundTest, TheCastersBlockGivesTheVariantOrIsRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase
    {
        const char* What;
        vector3df At, Spin;
        float Variant;
        int Want;         //!< the variant, -1 refused
        const char* Line; //!< a warning it logs once, or null
        vector3df Scale;
    };
    const vector3df at(0.0f, 900.0f, 1900.0f);
    const SCase cases[] = {
        {"variant 0", at, {}, 0.0f, 0, nullptr, {5, 5, 5}},
        {"variant 1", at, {}, 1.0f, 1, nullptr, {5, 5, 5}},
        {"variant 2, as loaded", at, {}, 2.0f, 2, nullptr, {1, 1, 1}},
        {"3.9 cut to 3", at, {}, 3.9f, 3, nullptr, {3, 3, 1}},
        {"variant 7", at, {}, 7.0f, 0, "variant 7 unknown: variant 0", {5, 5, 5}},
        {"variant -1", at, {}, -1.0f, 0, "variant -1 unknown: variant 0", {5, 5, 5}},
        {"a variant beyond the ints", at, {}, 1e20f, -1, "caster block word outside the int range, throw refused", {}},
        {"a variant not a number", at, {}, nan, -1, "caster block word outside the int range, throw refused", {}},
        {"a position not a number", {nan, 0.0f, 0.0f}, {}, 0.0f, -1, "caster block not finite, throw refused", {}},
        {"an infinite spin", at, {0.0f, inf, 0.0f}, 0.0f, -1, "caster block not finite, throw refused", {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        CEleStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        ele_stage::CWarnings warnings;
        CActor_WeaponGuitarSound* wave = WaveCast(s, SWaveBlock(c.At, vector3df(0, 0, -1), c.Spin, c.Variant));
        ASSERT_NE(wave, nullptr);
        if (c.Line)
            EXPECT_EQ(warnings.Count(c.Line), 1);
        else
            EXPECT_EQ(warnings.Count("projectile 9989"), 0);
        if (c.Want < 0)
        {
            EXPECT_FALSE(wave->IsActivate());
            EXPECT_TRUE(wave->IsEnded());
            const int temps = s.Actors()->m_nTempCount;
            s.Steps(2);
            EXPECT_EQ(s.Actors()->m_nTempCount, temps - 1);
            continue;
        }
        EXPECT_TRUE(wave->IsActivate());
        EXPECT_EQ(wave->m_nVariant, c.Want);
        EXPECT_EQ(wave->GetState(), CActor_WeaponGuitarSound::WAVE_FLYING);
        EXPECT_EQ(wave->m_vStart, c.At);
        EXPECT_EQ(wave->m_vVelocity, vector3df(0, 0, -1));
        ASSERT_NE(wave->m_pSceneNode, nullptr) << "the content's model of the variant";
        EXPECT_EQ(wave->m_pSceneNode->getScale(), c.Scale);
        EXPECT_TRUE(wave->m_pSceneNode->isVisible());
    }
}

TEST(CActor_WeaponGuitarSoundTest, WithoutABlockTheWaveStartsAtTheCasterAlongX)
{
    CEleStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* wave = dynamic_cast<CActor_WeaponGuitarSound*>(s.Cast(vector3df(100.0f, 900.0f, 1800.0f), 9989, nullptr));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->m_vStart, vector3df(100.0f, 900.0f, 1800.0f));
    EXPECT_EQ(wave->m_vVelocity, vector3df(1, 0, 0));
    EXPECT_EQ(wave->m_fSpinRate, 0.0f);
    EXPECT_EQ(wave->m_nVariant, 0);
}

TEST(CActor_WeaponGuitarSoundTest, TheEmitterReleasesARingOfTwelveEveryInterval)
{
    struct SCase
    {
        int Mode;
        std::vector<int> Rings; //!< the updates a ring leaves in
        int End;
    };
    // Lifetime 1000, interval 300: the timer starts at the interval, so the first ring leaves in the first update;
    // then every 300 ms (10 updates of 30, 5 of 60) until the update whose elapsed time reaches 1000 (1020 ms).
    const SCase cases[] = {{1, {1, 11, 21, 31}, 34}, {0, {1, 6, 11, 16}, 17}};
    const vector3df at(-1000.0f, 600.0f, 0.0f), velocity(1.0f, 0.0f, 0.0f);
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Mode);
        CEleStage s(c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.Script(vector3df(1500.0f, 0.0f, 1500.0f), 0);
        const SWaveBlock block(at, velocity, vector3df(1000.0f, 300.0f, 0.0f), 0.0f);
        auto* mother = dynamic_cast<CActor_WeaponMother*>(s.Cast(vector3df(), 9988, block.Words));
        ASSERT_NE(mother, nullptr);
        EXPECT_EQ(mother->m_nLifetime, 1000);
        EXPECT_EQ(mother->m_nInterval, 300);
        std::vector<int> rings;
        size_t waves = 0;
        std::vector<CActor_WeaponGuitarSound*> first;
        for (int k = 1; k <= c.End; ++k)
        {
            const int before = s.Actors()->m_nActorCount;
            s.Step();
            const int made = s.Actors()->m_nActorCount - before;
            if (made)
            {
                EXPECT_EQ(made, 12) << "update " << k;
                rings.push_back(k);
            }
            if (k == 1)
                for (int i = before; i < s.Actors()->m_nActorCount; ++i)
                    first.push_back(dynamic_cast<CActor_WeaponGuitarSound*>(s.Actors()->m_ppActors[i]));
            waves += static_cast<size_t>(made);
            EXPECT_EQ(mother->IsActivate(), k < c.End) << "update " << k;
        }
        EXPECT_EQ(rings, c.Rings);
        EXPECT_EQ(waves, 48u);
        // The first ring: from where the emitter was after its first update, each wave pushed out 0.5 a ms along
        // (0, 0, -1) turned i x 30 degrees about the way the emitter flies, (0, -sin, -cos) of the angle; spinning
        // about that way at 0.00031415926 radians a ms; living 10 s.
        ASSERT_EQ(first.size(), 12u);
        const vector3df from = at + velocity * static_cast<float>(s.FrameMs());
        for (int i = 0; i < 12; ++i)
        {
            SCOPED_TRACE(i);
            ASSERT_NE(first[static_cast<size_t>(i)], nullptr);
            const CActor_WeaponGuitarSound& w = *first[static_cast<size_t>(i)];
            EXPECT_EQ(w.m_vStart, from);
            const float a = static_cast<float>(30.0 * i * kDegree);
            ele_stage::ExpectNearVector(w.m_vVelocity, vector3df(1.0f, -0.5f * std::sin(a), -0.5f * std::cos(a)),
                                        1e-5f);
            ele_stage::ExpectNearVector(w.m_vSpinAxis, vector3df(1, 0, 0), 1e-6f);
            EXPECT_NEAR(w.m_fSpinRate, 0.00031415926f, 1e-9f);
            EXPECT_EQ(w.m_nLifetime, 10000);
            EXPECT_EQ(w.m_nVariant, 0);
        }
    }
}

TEST(CActor_WeaponGuitarSoundTest, TheEmittersMends)
{
    // A lifetime beyond the ints refuses the throw.
    {
        CEleStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        ele_stage::CWarnings warnings;
        const SWaveBlock block(vector3df(), vector3df(1, 0, 0), vector3df(3e9f, 300.0f, 0.0f), 0.0f);
        auto* mother = dynamic_cast<CActor_WeaponMother*>(s.Cast(vector3df(), 9988, block.Words));
        ASSERT_NE(mother, nullptr);
        EXPECT_EQ(warnings.Count("a lifetime or interval out of range in the caster's block, throw refused"), 1);
        EXPECT_FALSE(mother->IsActivate());
    }
    // With five slots left the emitter takes one and its first ring four: eight waves skipped, a line each.
    {
        CEleStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        CActorsManager* actors = s.Actors();
        while (actors->m_nActorCount < CActorsManager::MAX_ACTORS - 5)
            ASSERT_NE(actors->CreateTempActor(9988), nullptr);
        const SWaveBlock block(vector3df(), vector3df(1, 0, 0), vector3df(1000.0f, 300.0f, 0.0f), 0.0f);
        auto* mother = dynamic_cast<CActor_WeaponMother*>(s.Cast(vector3df(), 9988, block.Words));
        ASSERT_NE(mother, nullptr);
        ele_stage::CWarnings warnings;
        s.Step();
        EXPECT_EQ(warnings.Count("sound-wave emitter: no actor of spawn id 9989 could be made, throw skipped"), 8);
        EXPECT_EQ(actors->m_nActorCount, CActorsManager::MAX_ACTORS);
    }
}

} // namespace
