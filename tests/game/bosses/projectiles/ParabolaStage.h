// The arc-flying projectiles' test stages: level ground made by the content builder (one stage with the hero alone,
// one with a lava-stone emitter too) played through the level world with the real hero, the bundle's models and
// effects mounted, the stage's effects manager loaded, and stand-in kinds of the arc base made by spawn ids of their
// own. The hero is scripted each frame: placed, facing -z, waiting, at full health and open to a blow.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/projectiles/IActor_WeaponParabola.h"
#include "game/bosses/projectiles/tables/ParabolaTables.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/ILogger.h"
#include "engine/io/IFileSystem.h"
#include "engine/os/Printer.h"

#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <string>
#include <vector>

namespace parabola_stage
{

using irr::core::vector3df;

//! The stages (not in the bundle): level ground at height 0 over x and z -2000 to 2000.
constexpr int STAGE = 17;
constexpr int EMITTER_STAGE = 15;
//! The hero's start on both.
constexpr int HERO_AT[2] = {1500, -1500};
//! The emitter: its id, place (x, y, z), a look-at point straight above and its properties: (unused), speed 1.0
//! a ms, gravity 0.0098, a period of 600 ms, size 100 %.
constexpr int EMITTER_ID = 1;
constexpr int EMITTER_AT[3] = {-1000, 0, 1000};
constexpr int EMITTER_PROPERTIES[5] = {0, 10, 98, 600, 100};

//! The stand-in kinds: the arc base with the fire brand's table and a landing mode (spawn id PROBE_SPAWN + mode).
constexpr int PROBE_SPAWN = 60000;

class CParabolaProbe : public IActor_WeaponParabola
{
public:
    explicit CParabolaProbe(int landing)
        : IActor_WeaponParabola(parabola_tables::FIRE_BRAND, parabola_tables::AIM_GRAVITY, landing)
    {
    }
};

inline CActorBase* MakeProbe(int id)
{
    return id >= PROBE_SPAWN && id <= PROBE_SPAWN + 2 ? new CParabolaProbe(id - PROBE_SPAWN) : nullptr;
}

inline std::vector<uint8_t> BuildArchive()
{
    content::SDesignActor emitter = content::CDemoPropStage::standing(
        EMITTER_ID, parabola_tables::TYPE_FIRE_STONE_EMITTER, {EMITTER_AT[0], EMITTER_AT[2]}, EMITTER_AT[1],
        std::vector<int32_t>(EMITTER_PROPERTIES, EMITTER_PROPERTIES + 5));
    emitter.Record.LookAt[0] = EMITTER_AT[0];
    emitter.Record.LookAt[1] = EMITTER_AT[1] + 1000;
    emitter.Record.LookAt[2] = EMITTER_AT[2];
    const content::SDesignActor hero = content::CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], 0);
    content::CZipWriter zip(true);
    std::vector<uint8_t> bytes;
    for (int stage : {STAGE, EMITTER_STAGE})
    {
        std::vector<content::SDesignActor> actors = {hero};
        if (stage == EMITTER_STAGE)
            actors.push_back(emitter);
        if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(stage),
                                                content::CDemoPropStage::flatOptions(stage, 0),
                                                content::CDemoPropStage::design(actors), nullptr))
            return bytes;
    }
    return zip.build();
}

inline const std::vector<uint8_t>& SharedArchive()
{
    static const std::vector<uint8_t> archive = BuildArchive();
    return archive;
}

//! Keeps the warning lines logged while it lives.
class CLogLines : public irr::ILogger
{
public:
    CLogLines() { irr::os::Printer::setLogger(this); }
    ~CLogLines() override { irr::os::Printer::restoreDefaultLogger(); }
    irr::ELOG_LEVEL getLogLevel() const override { return irr::ELL_INFORMATION; }
    void setLogLevel(irr::ELOG_LEVEL) override {}
    void log(const irr::c8* text, irr::ELOG_LEVEL) override { Lines.push_back(text ? text : ""); }
    void log(const irr::c8* text, const irr::c8* hint, irr::ELOG_LEVEL) override
    {
        Lines.push_back(std::string(text ? text : "") + ": " + (hint ? hint : ""));
    }
    void log(const irr::c8*, const wchar_t*, irr::ELOG_LEVEL) override {}
    void log(const wchar_t*, irr::ELOG_LEVEL) override {}
    //! How many lines hold part.
    int Count(const std::string& part) const
    {
        int n = 0;
        for (const std::string& line : Lines)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> Lines;
};

//! An attackable actor of a level type that counts the blows it takes (box x and z +-60, y 0 to 300 over its
//! feet), kept by the stage's actor table.
class CParabolaTarget : public hero_test::CTargetActor
{
public:
    explicit CParabolaTarget(int type) { m_nType = type; }
};

class CParabolaStage : public enemy_play::CEnemyPlayStage
{
public:
    //! mode: 1 for 30 ms frames, 0 for 60 ms.
    explicit CParabolaStage(int mode, int stage = STAGE) : CEnemyPlayStage(stage, mode, &MakeProbe, &SharedArchive())
    {
        if (!m_bLoaded)
            return;
        Fx = LoadEffects();
        m_bLoaded = Fx != nullptr;
        Hold(vector3df(static_cast<float>(HERO_AT[0]), 0.0f, static_cast<float>(HERO_AT[1])));
    }
    //! The actors go while the effects manager they unregister from still lives.
    ~CParabolaStage() { EndLevel(); }

    CActorsManager* Actors() const { return m_AI.GetActorsManager(); }
    int Temps() const { return Actors()->m_nTempCount; }

    //! A run-time actor made by the stage's actor table (null when none was made).
    template <class T> T* Spawn(int id) { return dynamic_cast<T*>(Actors()->CreateTempActor(id)); }

    //! An arc kind made by the stage's actor table and thrown from start at target with a spread (null when none
    //! was made).
    template <class T> T* Throw(int id, vector3df start, vector3df target, const vector3df& spread = vector3df())
    {
        T* thrown = Spawn<T>(id);
        if (thrown)
            thrown->InitForCreate(start, target, spread);
        return thrown;
    }

    //! An actor of the stage's table from now on (the table deletes it).
    template <class T> T* Keep(T* actor)
    {
        CActorsManager* a = Actors();
        actor->m_pAIManager = &m_AI;
        actor->m_pBackGround = m_AI.GetBackGround();
        a->m_ppActors[a->m_nActorCount++] = actor;
        ++a->m_nTempCount;
        return actor;
    }

    //! The hero at a place on the ground facing -z (his hit box x +-200, y 0 to 300, z +-70 about his feet),
    //! waiting, at full health and open to a blow.
    void Hold(const vector3df& at)
    {
        HoldHero(at, vector3df(0.0f, 0.0f, -1000.0f));
    }
    //! The hero's place held, then one level frame.
    void HoldFrame(const vector3df& at)
    {
        Hold(at);
        Frame();
    }

    CSpecialFXManager* Fx = nullptr;
};

//! The frame modes the tables run in.
struct SFrameMode
{
    int Mode;
    int Ms;
};
constexpr SFrameMode FRAME_MODES[2] = {{1, 30}, {0, 60}};

} // namespace parabola_stage
