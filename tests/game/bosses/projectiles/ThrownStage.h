// A stage of the thrown projectiles' tests, made by the content builder as the demo's prop stages are (level ground
// at height 0 over x and z -2000 to 2000) and played through the level world with the real hero in either frame
// mode: three enemies that throw or leave them (held inactive until a test wakes them), fire-bottle emitters over
// chains of way points, and the helpers that find the stage's projectiles, script the hero and read the bale fires.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/projectiles/CActor_FireBottleEmitter.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/sfx/CSfxBaleFireParticle.h"
#include "game/sfx/CSpecialFXManager.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include "engine/ILogger.h"
#include "engine/os/Printer.h"

#include <string>
#include <vector>

namespace thrown_stage
{

using irr::core::vector3df;

//! A stage number the bundle does not build.
constexpr int STAGE = 15;

//! The enemies (inactive until a test wakes them): a stone thrower, a farmer and a pumpkin. Actor ids run on from
//! the hero's 0 without gaps.
constexpr int RANGE_ID = 1;
constexpr int FARMER_ID = 2;
constexpr int PUMPKIN_ID = 3;
constexpr int RANGE_AT[2] = {1500, -1500};
constexpr int FARMER_AT[2] = {1500, 0};
constexpr int PUMPKIN_AT[2] = {1500, 1000};

//! The emitters, 600 up, switched off: throwing every 15 fifteenths of a second at the fire chain, throwing at a
//! way point that does not exist, and throwing every update.
constexpr int EMITTER_ID = 4;
constexpr int BLIND_EMITTER_ID = 5;
constexpr int RAPID_EMITTER_ID = 6;
constexpr int EMITTER_PERIOD = 15;
constexpr int EMITTER_AT[3] = {-1500, 600, 0};
constexpr int BLIND_EMITTER_AT[3] = {-1500, 600, 800};
constexpr int RAPID_EMITTER_AT[3] = {-1500, 600, -800};
constexpr int MISSING_WAY_POINT = 999;

//! The fire chain (after the camera routes' way points 0 to 10; a stage's ids run on without gaps): segments of 250
//! and 90 along +x on the ground.
constexpr int FIRE_CHAIN = 11;
constexpr int FIRE_CHAIN_AT[3][3] = {{-500, 0, 0}, {-250, 0, 0}, {-160, 0, 0}};
//! A chain of 20 way points 150 apart along +x at z 1500.
constexpr int LONG_CHAIN = 14;
constexpr int LONG_CHAIN_COUNT = 20;
//! Two way points linked to each other.
constexpr int RING_CHAIN = 34;
constexpr int RING_AT[2][3] = {{-300, 0, -1500}, {300, 0, -1500}};

inline content::SDesignActor EmitterRecord(int id, const int (&at)[3], int wayPoint, int period)
{
    content::SDesignActor a = content::CDemoStage::placedActor(id, 86, at[0], at[2]);
    a.Record.Pos[1] = a.Record.LookAt[1] = at[1];
    a.Record.WayPoint[0] = wayPoint;
    a.Properties = {0, period};
    return a;
}

inline content::SDesignActor SleepingEnemy(int id, int type, const int (&at)[2], std::vector<int32_t> properties)
{
    content::SDesignActor a = content::CDemoPropStage::standing(id, type, at, 0, std::move(properties));
    a.Record.Active = 0;
    return a;
}

inline std::vector<uint8_t> BuildArchive()
{
    using content::CDemoCameraRoutes;
    std::vector<content::SDesignActor> actors = {
        content::CDemoPropStage::hero(0, -1500, 0),
        // Properties as each kind reads them: hit points, awards, then the behaviour's own (the thrower wakes within
        // 3000, throws within 1500, after 66 x 15 ms).
        SleepingEnemy(RANGE_ID, 29, RANGE_AT, {20, 1, 1, 0, 0, 3000, 1500, 66}),
        SleepingEnemy(FARMER_ID, 52, FARMER_AT, {20, 1, 1, 0, 0, 0, 0, 1500, 0}),
        SleepingEnemy(PUMPKIN_ID, 64, PUMPKIN_AT, {10, 1, 1, 0, 0, 0, 1, 0, 0}),
        EmitterRecord(EMITTER_ID, EMITTER_AT, FIRE_CHAIN, EMITTER_PERIOD),
        EmitterRecord(BLIND_EMITTER_ID, BLIND_EMITTER_AT, MISSING_WAY_POINT, EMITTER_PERIOD),
        EmitterRecord(RAPID_EMITTER_ID, RAPID_EMITTER_AT, FIRE_CHAIN, 0),
    };
    std::vector<content::SDesignWayPoint> points;
    for (int i = 0; i < 3; ++i)
        points.push_back(CDemoCameraRoutes::point(FIRE_CHAIN + i, FIRE_CHAIN_AT[i][0], FIRE_CHAIN_AT[i][1],
                                                  FIRE_CHAIN_AT[i][2], i < 2 ? FIRE_CHAIN + i + 1 : -1, "fire"));
    for (int i = 0; i < LONG_CHAIN_COUNT; ++i)
        points.push_back(CDemoCameraRoutes::point(LONG_CHAIN + i, -1800 + 150 * i, 0, 1500,
                                                  i + 1 < LONG_CHAIN_COUNT ? LONG_CHAIN + i + 1 : -1, "long"));
    for (int i = 0; i < 2; ++i)
        points.push_back(CDemoCameraRoutes::point(RING_CHAIN + i, RING_AT[i][0], RING_AT[i][1], RING_AT[i][2],
                                                  RING_CHAIN + 1 - i, "ring"));
    content::CZipWriter zip(true);
    std::vector<uint8_t> bytes;
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE),
                                            content::CDemoPropStage::flatOptions(STAGE, 0),
                                            content::CDemoPropStage::design(actors, {}, points), nullptr))
        return bytes;
    return zip.build();
}

inline const std::vector<uint8_t>& SharedArchive()
{
    static const std::vector<uint8_t> archive = BuildArchive();
    return archive;
}

//! Counts the warnings that contain a text.
class CWarningCounter : public irr::ILogger
{
public:
    explicit CWarningCounter(const char* text) : m_Text(text) { irr::os::Printer::setLogger(this); }
    ~CWarningCounter() override { irr::os::Printer::restoreDefaultLogger(); }
    irr::ELOG_LEVEL getLogLevel() const override { return irr::ELL_INFORMATION; }
    void setLogLevel(irr::ELOG_LEVEL) override {}
    void log(const irr::c8* text, irr::ELOG_LEVEL) override
    {
        Count += std::string(text).find(m_Text) != std::string::npos;
    }
    void log(const irr::c8* text, const irr::c8*, irr::ELOG_LEVEL level) override { log(text, level); }
    void log(const irr::c8*, const wchar_t*, irr::ELOG_LEVEL) override {}
    void log(const wchar_t*, irr::ELOG_LEVEL) override {}
    int Count = 0;

private:
    std::string m_Text;
};

//! The stage in play in a frame mode (1: 30 ms frames, 0: 60 ms).
struct SThrownStage : enemy_play::CEnemyPlayStage
{
    //! The game's effects manager (made as the stage loads) serves this level: the play session would attach it.
    //! stage, archive: another stage of the bundle (archive null) or of an archive of the test's own.
    explicit SThrownStage(int mode, int stage = STAGE, const std::vector<uint8_t>* archive = &SharedArchive())
        : CEnemyPlayStage(stage, mode, nullptr, archive)
    {
        if (CSpecialFXManager* fx = m_Game.GetSpecialFXManager())
        {
            fx->SetAIManager(&m_AI);
            m_AI.SetSpecialFXManager(fx);
        }
        m_bLoaded = m_bLoaded && Effects();
    }
    //! The level's actors go while the effects manager still serves them.
    ~SThrownStage()
    {
        EndLevel();
        m_AI.SetSpecialFXManager(nullptr);
        if (CSpecialFXManager* fx = m_Game.GetSpecialFXManager())
            fx->SetAIManager(nullptr);
    }
    SThrownStage(const SThrownStage&) = delete;
    SThrownStage& operator=(const SThrownStage&) = delete;

    CActorsManager* Actors() const { return m_AI.GetActorsManager(); }
    CSpecialFXManager* Effects() const { return m_AI.GetSpecialFXManager(); }

    //! The stage's run-time actors of a class, in the manager's order.
    template <class T> std::vector<T*> Temps() const
    {
        std::vector<T*> out;
        const CActorsManager* a = Actors();
        for (int i = a->m_nPlacedCount; i < a->m_nActorCount; ++i)
            if (T* t = dynamic_cast<T*>(a->m_ppActors[i]))
                out.push_back(t);
        return out;
    }

    //! A run-time actor of a class made by spawn id as a thrower makes it (null when none was made).
    template <class T> T* Spawn(int spawnId) { return dynamic_cast<T*>(Actors()->CreateTempActor(spawnId)); }

    //! The hero held where the test wants him: standing at (x, 0, z) looking along +z, waiting, open to blows.
    void HoldHero(float x, float z)
    {
        PlaceHero(vector3df(x, 0.0f, z), vector3df(x, 0.0f, z + 1000.0f));
        hero->SetState(HERO_STATE_WAIT, 0, 0);
        hero->m_nInvincible = 0;
    }

    //! How many of the pooled bale fires burn with their fire at p.
    int FiresAt(const vector3df& p) const
    {
        int n = 0;
        for (int slot = 0; slot < CSpecialFXManager::PARTICLE_SLOTS; ++slot)
            if (auto* fire = dynamic_cast<CSfxBaleFireParticle*>(Effects()->GetPoolParticle(slot)))
                n += fire->m_bPlaying && !fire->m_bStopped && fire->m_vFirePos.getDistanceFrom(p) < 0.01f;
        return n;
    }
};

inline vector3df At(const int (&p)[3])
{
    return vector3df(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
}

} // namespace thrown_stage
