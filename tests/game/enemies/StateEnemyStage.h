// A flat test stage for the state-driven enemies (not in the bundle): level ground at height 0 over x and z -2000 to
// 2000, the hero standing on it, the test's enemies, way points and entry script, played through the level world
// with the real hero, the bundle's models and effects mounted and the stage's effects manager loaded. A model a kind
// asks for that the bundle lacks is the stand-in box with twenty clips (the bundle's own models come first). The
// engine's real-time clock is virtual while the stage lives and moves by the frame time before each frame, as the
// game's clock does under a fixed step, so kinds that count real time run the same in every test.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/enemies/CEnemy_StateDriven.h"
#include "game/level/CActorsManager.h"
#include "game/sfx/CSpecialFXManager.h"

#include "platform/CVirtualClock.h"

#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace state_stage
{

using irr::core::vector3df;

//! The stage number the archive plays as (the bundle has none of that number's files).
constexpr int STAGE = 17;
//! The seed of the generated ground round the level field, which the patrols near the border were chosen on.
constexpr int GROUND_SEED = 5;

//! What the stage holds besides the hero.
struct SStagePlan
{
    std::vector<content::SDesignActor> Actors;
    std::vector<content::SDesignWayPoint> WayPoints;
    std::vector<_ExportDefine_Script_Line> Entry;
    //! The start script's lines (script 0: it runs when play starts, and any event of an actor may name it).
    std::vector<_ExportDefine_Script_Line> Start;
    //! Model files to stand in for where the bundle has none.
    std::vector<std::string> Models;
    //! The hero's place on the ground.
    int HeroAt[2] = {0, -1500};
    //! Ground laid over the flat level ground (of a kind of its own, raised or sloped); the first that holds a tile
    //! wins.
    std::vector<content::SStageClearing> Clearings;
};

//! An enemy of level type standing at (x, 0, z), looking along +z, with its properties.
inline content::SDesignActor Standing(int id, int type, int x, int z, std::vector<int32_t> properties)
{
    const int at[2] = {x, z};
    return content::CDemoPropStage::standing(id, type, at, 0, std::move(properties));
}

//! A way point of id at (x, y, z) linked to link (-1: none).
inline content::SDesignWayPoint WayPoint(int id, int x, int y, int z, int link)
{
    content::SDesignWayPoint w;
    w.Record.ID = id;
    w.Record.Pos[0] = x;
    w.Record.Pos[1] = y;
    w.Record.Pos[2] = z;
    w.Record.Link = link;
    return w;
}

//! The stand-in model's file, built once a process.
inline const std::vector<uint8_t>& StandInModel()
{
    static const std::vector<uint8_t> model = enemy_stage::BuildStandInModel();
    return model;
}

//! The stage's files but its design (ground, collision, scenery and their textures) for a set of clearings: the
//! builder takes long over them and they differ only with the clearings, so each set is built once a process. The
//! design written with them is empty; the test's own archive, mounted first, carries the real one.
inline const std::vector<uint8_t>& StageFiles(const std::vector<content::SStageClearing>& clearings)
{
    // The key lists every field of a clearing: one more field must join it, or two stages would share files.
    static_assert(sizeof(content::SStageClearing) == 8 * sizeof(int), "a clearing's fields changed");
    static std::map<std::vector<int>, std::vector<uint8_t>> s_built;
    std::vector<int> key;
    for (const content::SStageClearing& c : clearings)
        key.insert(key.end(), {c.I0, c.J0, c.I1, c.J1, c.Height, c.Slope ? 1 : 0, c.SlopeTo, c.Group});
    auto found = s_built.find(key);
    if (found != s_built.end())
        return found->second;
    content::SStageOptions options = content::CDemoPropStage::flatOptions(GROUND_SEED, 0);
    options.Clearings.insert(options.Clearings.begin(), clearings.begin(), clearings.end());
    content::CZipWriter zip(true);
    std::vector<uint8_t> built;
    if (content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), options, {}, nullptr))
        built = zip.build();
    return s_built.emplace(std::move(key), std::move(built)).first->second;
}

//! The test's own files: the design of its plan and the stand-ins for its models.
inline std::vector<uint8_t> BuildArchive(const SStagePlan& plan)
{
    std::vector<content::SDesignActor> actors = {content::CDemoPropStage::hero(plan.HeroAt[0], plan.HeroAt[1], 0)};
    actors.insert(actors.end(), plan.Actors.begin(), plan.Actors.end());
    content::CZipWriter zip(true);
    if (StageFiles(plan.Clearings).empty() ||
        !zip.addEntry("Stage/Stage" + std::to_string(STAGE) + "/Design.lev",
                      content::CDemoPropStage::design(actors, plan.Entry, plan.WayPoints, plan.Start),
                      content::EZM_DEFLATED))
        return {};
    for (const std::string& model : plan.Models)
        zip.addEntry(model, StandInModel(), content::EZM_STORED);
    return zip.build();
}

class CStateEnemyStage : public enemy_play::CEnemyPlayStage
{
public:
    //! mode: 1 for 30 ms frames, 0 for 60 ms. temporary: the spawn-id factory (null: the game's own makers).
    CStateEnemyStage(const SStagePlan& plan, int mode, CActorBase::Factory temporary = nullptr)
        : CStateEnemyStage(BuildArchive(plan), StageFiles(plan.Clearings), mode, temporary)
    {
    }
    //! The actors go while the effects manager they unregister from still lives; the clock in force before comes
    //! back.
    ~CStateEnemyStage()
    {
        EndLevel();
        platform::setSystemClock(m_pPreviousClock);
    }

    //! One level frame after the real-time clock has moved by the frame time.
    void Frame()
    {
        m_Clock.advance(static_cast<uint32_t>(FrameMs()));
        CEnemyPlayStage::Frame();
    }

    CActorsManager* Actors() const { return m_AI.GetActorsManager(); }
    //! The design's enemy of id as the state-driven kind T, or null.
    template <class T> T* Get(int id) const { return dynamic_cast<T*>(Actor(id)); }

    //! The hero at a place on the ground facing +z, waiting, at full health and open to a blow.
    void Hold(const vector3df& at)
    {
        HoldHero(at, vector3df(0.0f, 0.0f, 1000.0f));
    }

    //! Frames until done says so, at most limit; the number run.
    int RunUntil(const std::function<bool()>& done, int limit)
    {
        int frames = 0;
        while (!done() && frames < limit)
        {
            Frame();
            ++frames;
        }
        return frames;
    }
    //! Frames until enemy is in state, at most limit; the number of frames run.
    int FramesUntil(const CEnemy_StateDriven* enemy, int state, int limit)
    {
        return enemy ? RunUntil([&] { return enemy->GetState() == state; }, limit) : 0;
    }

    CSpecialFXManager* Fx = nullptr;
    //! The real-time clock of the stage's frames.
    platform::CVirtualClock m_Clock;

private:
    CStateEnemyStage(std::vector<uint8_t> archive, const std::vector<uint8_t>& stageFiles, int mode,
                     CActorBase::Factory temporary)
        : CEnemyPlayStage(STAGE, mode, temporary, &archive, true, &enemy_stage::MakePlaced, &stageFiles)
    {
        // It goes on from the time the level was loaded at.
        m_pPreviousClock = &platform::getSystemClock();
        m_Clock.advance(m_pPreviousClock->nowMs());
        platform::setSystemClock(&m_Clock);
        if (!m_bLoaded)
            return;
        Fx = LoadEffects();
        m_bLoaded = Fx != nullptr;
    }

    platform::IClock* m_pPreviousClock = nullptr;
};

//! Whether a place is (x, y, z) within tolerance on each axis.
inline ::testing::AssertionResult PlacedAt(const vector3df& at, float x, float y, float z, float tolerance = 0.01f)
{
    if (std::fabs(at.X - x) <= tolerance && std::fabs(at.Y - y) <= tolerance && std::fabs(at.Z - z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << at.X << ", " << at.Y << ", " << at.Z << "), not (" << x << ", "
                                         << y << ", " << z << ")";
}

//! The frame modes the tables run in.
struct SFrameMode
{
    int Mode;
    int Ms;
};
constexpr SFrameMode FRAME_MODES[2] = {{1, 30}, {0, 60}};

} // namespace state_stage
