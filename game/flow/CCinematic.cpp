// Running one cinematic: keys at their ticks, glide steps toward the next key, start, stop, pause and skip.
#include "game/flow/CCinematic.h"

#include "game/actors/CActorBase.h"
#include "game/audio/CVazManager.h"
#include "game/flow/CCinematicManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/input/CGamePad.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/system/CDevice.h"

#include "engine/os/Printer.h"

#include <climits>

namespace
{
CAIManager* aiOf()
{
    CGame* game = CGame::GetGame();
    return game ? game->GetAIManager() : nullptr;
}

void SetEffectVolume(float factor)
{
    CGame* game = CGame::GetGame();
    if (game && game->GetVazManager())
        game->GetVazManager()->SetSoundVolume(static_cast<float>(game->GetSettingInt(SETTING_SOUND_VOLUME)) / 100.0f *
                                              factor);
}

//! The first key at or after tick, or null.
const _CinematicKeyInfo* KeyFrom(const _CinematicThreadInfo& thread, int tick)
{
    for (const _CinematicKeyInfo& key : thread.keys)
        if (key.nTick >= tick)
            return &key;
    return nullptr;
}
} // namespace

int CCinematic::TimedMoveTicks(int milliseconds)
{
    const int ticks = static_cast<int>(static_cast<float>(milliseconds) / TICK_MS);
    return ticks < 1 ? 1 : ticks;
}

void CCinematic::Start()
{
    SetEffectVolume(0.8f);
    m_bSkipped = false;
    m_bPaused = false;
    m_bRunning = true;
    m_nTick = 0;
    m_KeysRun.assign(m_Threads.size(), 0);
    ++m_pManager->m_nRunning;
    CAIManager* ai = aiOf();
    CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
    bool missing = false;
    for (_CinematicThreadInfo& thread : m_Threads)
        if (thread.nKind == CINEMATIC_THREAD_ACTOR)
        {
            thread.pActor = actors ? actors->FindActor(thread.nTarget) : nullptr;
            missing = missing || !thread.pActor;
        }
    // A thread naming no actor has nothing to move: it runs nothing.
    if (missing)
        irr::os::Printer::log("cinematic: an actor thread names no actor and runs nothing", irr::ELL_WARNING);
}

void CCinematic::Stop()
{
    m_bRunning = false;
    m_bPaused = false;
    m_nTick = 0;
    --m_pManager->m_nRunning;
    for (_CinematicThreadInfo& thread : m_Threads)
    {
        thread.pActor = nullptr;
        for (float& s : thread.step)
            s = 0.f;
    }
    if (m_pManager->m_pCurrent == this)
    {
        m_pManager->m_pCurrent = nullptr;
        m_pManager->m_bRun = 0;
        m_pManager->EndCineamtic();
    }
    CGame* game = CGame::GetGame();
    if (game)
    {
        CDevice* device = game->GetDevice();
        game->SetFramePeriod(device && device->GetFrameClass() == 2 ? 30 : 60);
        if (CGamePad* pad = game->GetGamePad())
            pad->Clean();
    }
    SetEffectVolume(1.0f);
}

void CCinematic::Pause()
{
    m_bPaused = true;
}

void CCinematic::Resume()
{
    m_bPaused = false;
}

void CCinematic::RunCommands(_CinematicThreadInfo& thread, const _CinematicKeyInfo& key)
{
    CAIManager* ai = aiOf();
    for (const _CinematicCommandInfo& c : key.commands)
    {
        const std::vector<int>& a = c.args;
        switch (thread.nKind)
        {
        case CINEMATIC_THREAD_LEVEL:
            if (c.nCommand == 0 && a.size() >= 1)
            {
                CGameObjectManager* objects = ai ? ai->GetGameObjectManager() : nullptr;
                if (objects && objects->GetApplication())
                    objects->GetApplication()->METHOD_EXECUTESCRIPT(a[0]);
            }
            break;
        case CINEMATIC_THREAD_ACTOR:
            if (!thread.pActor)
                break;
            if (c.nCommand == 10 && a.size() >= 2)
                thread.pActor->PROPERTY_SET(a[0], a[1]);
            else if (c.nCommand == 15 && a.size() >= 9 && !m_bSkipped)
                m_pManager->StartDialog(a[0], a[1], a[2] > 0, a[3] > 0, a[4], a[5], a[6], a[7], a[8] == 1);
            break;
        default:
            break;
        }
    }
}

void CCinematic::UpdateThread(_CinematicThreadInfo* thread, int tick)
{
    // A thread of an unknown kind runs nothing; so does an actor thread without its actor.
    if (thread->nKind < CINEMATIC_THREAD_CAMERA || thread->nKind > CINEMATIC_THREAD_ACTOR)
        return;
    if (thread->nKind == CINEMATIC_THREAD_ACTOR && !thread->pActor)
        return;
    const _CinematicKeyInfo* key = KeyFrom(*thread, tick);
    if (!key || key->nTick != tick)
        return;
    RunCommands(*thread, *key);
    const size_t index = static_cast<size_t>(thread - m_Threads.data());
    if (index < m_KeysRun.size())
        ++m_KeysRun[index];
    for (float& s : thread->step)
        s = 0.f;
}

bool CCinematic::Step()
{
    for (_CinematicThreadInfo& thread : m_Threads)
        UpdateThread(&thread, m_nTick);
    ++m_nTick;
    // A length of 0 or less counts as reached at once.
    if (m_nTick >= m_nLength)
    {
        if (m_bLoop && !m_bSkipped)
            m_nTick = 0;
        else
        {
            Stop();
            return false;
        }
    }
    return true;
}

int CCinematic::NextKeyTick() const
{
    int next = INT_MAX;
    for (const _CinematicThreadInfo& thread : m_Threads)
        if (const _CinematicKeyInfo* key = KeyFrom(thread, m_nTick))
            if (key->nTick < next)
                next = key->nTick;
    return next;
}

void CCinematic::Update()
{
    if (m_bPaused || !m_bRunning)
        return;
    Step();
}

void CCinematic::Skip()
{
    if (!m_bSkippable)
        return;
    if (!m_bRunning)
    {
        m_bSkipped = true;
        m_pManager->m_bWaiting = false;
        return;
    }
    // Skipped before the fast-forward: a looping cinematic then ends at its length like any other.
    m_bSkipped = true;
    while (m_bRunning)
    {
        if (m_bPaused)
            Resume();
        // Ticks without a key run nothing: the fast-forward goes straight to the next key, or to the last tick, so
        // that a very long cinematic ends without running every empty tick.
        const int next = NextKeyTick();
        if (next > m_nTick)
            m_nTick = next < m_nLength ? next : (m_nLength - 1 > m_nTick ? m_nLength - 1 : m_nTick);
        if (!Step())
            break;
    }
}
