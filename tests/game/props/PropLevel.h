// A bare level for the props' unit tests: the level driver's managers with a hero actor of a given frame time, a game
// with its stage records whose saves (settings, trophies) go to a Documents folder of the level's own, and the process
// clock made virtual, so that real-time rules run on a clock the test moves.
#pragma once

#include "game/actors/CActorBase.h"
#include "game/common/CRandom.h"
#include "game/flow/CGame.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"

#include "tests/game/system/CTestDocuments.h"

#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace prop_test
{

//! The shared generator's rule, for the draws a test expects: x = x x 1664525 + 1013904223, a + ((x >> 16) mod
//! (b - a + 1)).
struct SDraws
{
    unsigned int X = 0;
    int Next(int a, int b)
    {
        X = X * 1664525u + 1013904223u;
        return a + static_cast<int>((X >> 16) % static_cast<unsigned int>(b - a + 1));
    }
};

class CPropLevel
{
public:
    //! frameMs: the hero's frame time (30 or 60).
    explicit CPropLevel(float frameMs)
        : m_Documents(std::filesystem::temp_directory_path() / ("garvo_prop_level_" + std::to_string(::getpid()) + "_" +
                                                                std::to_string(reinterpret_cast<uintptr_t>(this)))),
          m_AI(nullptr)
    {
        platform::setSystemClock(&m_Clock);
        m_Game.CreateStageRecords();
        m_AI.InitializeAIManagerByStep();
        Actors()->StartLoadActorsFromGameObjectManager();
        Hero.m_fFrameTime = frameMs;
        Objects()->m_pHero = &Hero;
    }
    ~CPropLevel()
    {
        Objects()->m_pHero = nullptr;
        m_AI.ReleaseAIManager();
        platform::setSystemClock(nullptr);
    }
    CPropLevel(const CPropLevel&) = delete;
    CPropLevel& operator=(const CPropLevel&) = delete;

    CActorsManager* Actors() const { return m_AI.GetActorsManager(); }
    CGameObjectManager* Objects() const { return m_AI.GetGameObjectManager(); }
    //! The settings file the game wrote, empty when there is none.
    std::string SettingsFile() const { return (m_Documents.Path() / SETTING_FILE_NAME).string(); }

    //! First made and last gone: everything the level saves, up to the game's going, lands in it.
    CTestDocuments m_Documents;
    platform::CVirtualClock m_Clock;
    CGame m_Game;
    //! Registered after the game's, so draws start at state 0 here.
    CRandom m_Random;
    CAIManager m_AI;
    CActorBase Hero;
};

} // namespace prop_test
