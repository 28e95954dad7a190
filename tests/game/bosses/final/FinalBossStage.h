// A small stage of the final boss's fight tests, built with the content builder and played through the level world
// with the real hero and the demo bundle mounted: flat ground, the boss (205) in the air ahead of the hero over a
// chain of eight way points (the last three the casters' points), and an event script per event key (8 to 11) that
// sets level variable key to 1, so a test reads which keys ran. A test may give a factory of its own for spawn ids;
// every spawn asked is recorded with the frame it was asked in.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/level/CGameObjectManager.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CZipWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace final_boss_test
{

using irr::core::vector3df;

//! A stage the bundle does not build, for these tests alone: its files live in the test's own archive, never in the bundle.
constexpr int STAGE = 17;
constexpr int GROUND_Y = 0;
constexpr int BOSS_ID = 1;
constexpr int BOSS_AT[3] = {0, 900, 1500};
constexpr int BOSS_HP = 500;
constexpr int HERO_AT[2] = {0, -500};

//! Way point ids are their places in the design, after the camera routes' 0 to 10.
constexpr int WAY_FIRST = 11;
constexpr int WAY_COUNT = 8;
constexpr int WAY_POINTS[WAY_COUNT][2] = {{-1200, 1000}, {0, 1800},   {1200, 1000}, {1200, 2600},
                                          {-1200, 2600}, {-1500, 500}, {0, 3000},   {1500, 500}};

constexpr int FIRST_KEY = 8;
constexpr int LAST_KEY = 11;

inline std::vector<uint8_t> BuildStageArchive()
{
    std::vector<content::SDesignActor> actors = {content::CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], GROUND_Y)};
    const int at[2] = {BOSS_AT[0], BOSS_AT[2]};
    content::SDesignActor boss = content::CDemoPropStage::standing(BOSS_ID, 205, at, GROUND_Y, {BOSS_HP});
    boss.Record.Pos[1] = BOSS_AT[1];
    boss.Record.LookAt[1] = BOSS_AT[1];
    boss.Record.LookAt[2] = BOSS_AT[2] - 1000; // facing the hero
    boss.Record.WayPoint[0] = WAY_FIRST;
    boss.Record.WayPoint[1] = -1;
    std::vector<content::SDesignScript> scripts;
    for (int key = FIRST_KEY; key <= LAST_KEY; ++key)
    {
        // Scripts 0 and 1 are the stage's start and entry.
        const int id = 2 + key - FIRST_KEY;
        boss.Events.push_back({0, -1, id, key});
        scripts.push_back({id, {content::CDesignFileWriter::line(SCRIPT_LINE_ACTION, DESIGN_ELEMENT_APPLICATION, 0,
                                                                  key, 2, {1})}});
    }
    actors.push_back(boss);

    std::vector<content::SDesignWayPoint> points;
    for (int i = 0; i < WAY_COUNT; ++i)
        points.push_back(content::CDemoCameraRoutes::point(WAY_FIRST + i, WAY_POINTS[i][0], GROUND_Y,
                                                           WAY_POINTS[i][1], i + 1 < WAY_COUNT ? WAY_FIRST + i + 1 : -1,
                                                           "boss"));

    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE),
                                            content::CDemoPropStage::flatOptions(STAGE, GROUND_Y),
                                            content::CDemoPropStage::design(actors, {}, points, {}, scripts),
                                            nullptr))
        return {};
    return zip.build();
}

inline const std::vector<uint8_t>& StageArchive()
{
    static const std::vector<uint8_t> archive = BuildStageArchive();
    return archive;
}

//! The spawns asked of the stage's temporary factory: (frame, spawn id), and the frame the stage is in.
struct SSpawns
{
    std::vector<std::pair<int, int>> Asked;
    int Frame = 0;
    //! Spawn ids the factory answers with an inert actor of no class of its own (the rest: the game's makers).
    std::vector<int> Inert;
};

inline SSpawns& Spawns()
{
    static SSpawns spawns;
    return spawns;
}

//! Records the spawn; an inert actor for the ids the test asked so, else the game's own maker.
inline CActorBase* RecordingFactory(int id)
{
    Spawns().Asked.push_back({Spawns().Frame, id});
    for (int inert : Spawns().Inert)
        if (inert == id)
            return new CActorBase();
    return nullptr;
}

//! The stage in play in a frame mode (1: 30 ms, 0: 60 ms) with the boss and the hero held at his start.
class CFinalBossStage : public enemy_play::CEnemyPlayStage
{
public:
    explicit CFinalBossStage(int mode = 1, std::vector<int> inert = {})
        : CEnemyPlayStage(STAGE, mode, &RecordingFactory, &ResetSpawns(std::move(inert)))
    {
        if (!m_bLoaded)
            return;
        boss = dynamic_cast<CActor_Boss_TarvikPobo*>(Actor(BOSS_ID));
        HoldHero(vector3df(static_cast<float>(HERO_AT[0]), 50.0f, static_cast<float>(HERO_AT[1])),
                 vector3df(0.0f, 0.0f, 1.0f));
    }

    //! One level frame, counted for the spawn record.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            ++Spawns().Frame;
            Frame();
        }
    }

    //! Frames until done (at most limit); the frames run.
    int StepUntil(const std::function<bool()>& done, int limit)
    {
        int n = 0;
        while (!done() && n < limit)
        {
            Step();
            ++n;
        }
        return n;
    }

    //! The spawns of id asked in frame.
    static int AskedIn(int frame, int id)
    {
        int n = 0;
        for (const auto& a : Spawns().Asked)
            if (a.first == frame && a.second == id)
                ++n;
        return n;
    }
    //! The frames in which id was asked, each once.
    static std::vector<int> FramesOf(int id)
    {
        std::vector<int> frames;
        for (const auto& a : Spawns().Asked)
            if (a.second == id && (frames.empty() || frames.back() != a.first))
                frames.push_back(a.first);
        return frames;
    }

    CGameObject_Application* App() const { return m_AI.GetGameObjectManager()->GetApplication(); }
    bool KeyRan(int key) const { return App() && App()->m_aVariables[key] == 1; }
    void ClearKeys() const
    {
        for (int key = FIRST_KEY; key <= LAST_KEY; ++key)
            App()->m_aVariables[key] = 0;
    }

    CActor_Boss_TarvikPobo* boss = nullptr;

private:
    static const std::vector<uint8_t>& ResetSpawns(std::vector<int> inert)
    {
        Spawns() = SSpawns();
        Spawns().Inert = std::move(inert);
        return StageArchive();
    }
};

} // namespace final_boss_test
