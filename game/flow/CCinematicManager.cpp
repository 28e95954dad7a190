// The stage's cinematics: reading, starting, queueing, the per-frame update and the skip.
#include "game/flow/CCinematicManager.h"

#include "game/actors/CActorBase.h"
#include "game/flow/CCDialog.h"
#include "game/flow/CCinematic.h"
#include "game/flow/CCinematicBlack.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/input/CPad.h"
#include "game/level/CDesignReader.h"
#include "game/level/CGameObjectManager.h"

#include <cstdint>

namespace
{
//! Reads one cinematic record; false (with the reader's log line) when a count is negative or reaches past the
//! element.
bool ReadCinematic(CDesignReader& reader, CCinematic& c)
{
    // Record layout: id, length, thread count. Each count below is tested against the smallest
    // size its items can have (12 bytes for a thread, 8 for a key or a command, 4 for an argument)
    // before the vector is resized, so a corrupt count cannot ask for a huge allocation. A count
    // of 1000 threads, for instance, needs 12000 bytes left.
    int32_t header[3];
    if (!reader.ReadRecord(header))
        return reader.Fail("ends inside a cinematic");
    c.m_nID = header[0];
    c.m_nLength = header[1];
    if (header[2] < 0 || !reader.Fits(header[2], 12))
        return reader.Fail("has a cinematic thread count beyond the bytes left");
    c.m_Threads.resize(static_cast<size_t>(header[2]));
    for (_CinematicThreadInfo& thread : c.m_Threads)
    {
        int32_t t[3];
        if (!reader.ReadRecord(t))
            return reader.Fail("ends inside a cinematic thread");
        // The record stores the target first and the kind second, the reverse of the struct's
        // order.
        thread.nTarget = t[0];
        thread.nKind = t[1];
        if (t[2] < 0 || !reader.Fits(t[2], 8))
            return reader.Fail("has a cinematic key count beyond the bytes left");
        thread.keys.resize(static_cast<size_t>(t[2]));
        for (_CinematicKeyInfo& key : thread.keys)
        {
            int32_t k[2];
            if (!reader.ReadRecord(k))
                return reader.Fail("ends inside a cinematic key");
            key.nTick = k[0];
            if (k[1] < 0 || !reader.Fits(k[1], 8))
                return reader.Fail("has a cinematic command count beyond the bytes left");
            key.commands.resize(static_cast<size_t>(k[1]));
            for (_CinematicCommandInfo& command : key.commands)
            {
                int32_t m[2];
                if (!reader.ReadRecord(m))
                    return reader.Fail("ends inside a cinematic command");
                command.nCommand = m[0];
                if (m[1] < 0 || !reader.Fits(m[1], 4))
                    return reader.Fail("has a cinematic argument count beyond the bytes left");
                command.args.resize(static_cast<size_t>(m[1]));
                for (int& arg : command.args)
                    reader.ReadInt(arg);
            }
        }
    }
    // The argument reads above are not tested one by one; a failure there is picked up here.
    return !reader.Failed();
}
} // namespace

CCinematicManager::~CCinematicManager()
{
    ReleaseCinematics();
}

CActorBase* CCinematicManager::Hero() const
{
    return m_pGameObjectManager ? m_pGameObjectManager->m_pHero : nullptr;
}

CCDialog* CCinematicManager::Dialog() const
{
    CGamePlay* play = m_pGame ? m_pGame->GetGamePlay() : nullptr;
    return play ? play->GetDialog() : nullptr;
}

void CCinematicManager::ClearKeyPress() const
{
    if (m_pGame && m_pGame->GetPad())
        m_pGame->GetPad()->ClearKeyPress();
}

// Deletes the cinematics and the letterbox this manager owns and resets the run state. m_pCurrent
// points into the deleted list, so it has to be cleared along with it. The level links are not
// owned and stay set.
void CCinematicManager::ReleaseCinematics()
{
    for (CCinematic* c : m_Cinematics)
        delete c;
    m_Cinematics.clear();
    delete m_pCinematicBlack;
    m_pCinematicBlack = nullptr;
    m_nCount = 0;
    m_nRunning = 0;
    m_bWaiting = false;
    m_pCurrent = nullptr;
    m_bRun = 0;
    m_nQueued = -1;
}

// Has to run before LoadFromFile, which reads as many cinematics as the count says and appends
// them to the list emptied here. A negative count becomes 0.
void CCinematicManager::SetCount(int count)
{
    ReleaseCinematics();
    m_nCount = count > 0 ? count : 0;
}

bool CCinematicManager::LoadFromFile(CDesignReader& reader)
{
    m_pCinematicBlack = new CCinematicBlack(m_pGame);
    for (int i = 0; i < m_nCount; ++i)
    {
        CCinematic* c = new CCinematic(this);
        // Stored before it is read, so the cleanup of a refused element also frees the half-read
        // one.
        m_Cinematics.push_back(c);
        if (!ReadCinematic(reader, *c))
        {
            // A refused element leaves no cinematic, only the letterbox.
            for (CCinematic* read : m_Cinematics)
                delete read;
            m_Cinematics.clear();
            m_nCount = 0;
            return false;
        }
    }
    return true;
}

CCinematic* CCinematicManager::GetCinematic(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Cinematics.size()) ? m_Cinematics[static_cast<size_t>(index)]
                                                                       : nullptr;
}

// False when there is no current cinematic, which also keeps the skip button hidden and inactive.
bool CCinematicManager::IsCurrentSkippable() const
{
    return m_pCurrent && m_pCurrent->m_bSkippable;
}

bool CCinematicManager::IsCurrentSkipped() const
{
    return m_pCurrent && m_pCurrent->m_bSkipped;
}

// Makes the cinematic the current one. The running flag goes up before Start, so a request made
// from inside Start is queued instead of starting a second main cinematic within the first.
void CCinematicManager::StartMain(CCinematic* c, bool loop, bool skippable)
{
    c->m_bLoop = loop;
    c->m_bSkippable = skippable;
    m_bWaiting = false;
    ClearKeyPress();
    m_bRun = 1;
    c->Start();
    m_pCurrent = c;
}

void CCinematicManager::StartCinematic(int index, bool loop, bool skippable, bool letterboxFade, bool background)
{
    if (m_bRun)
    {
        // One request waits; a later one replaces it.
        m_nQueued = index;
        m_bQueuedLoop = loop;
        m_bQueuedSkippable = skippable;
        m_bQueuedFade = letterboxFade;
        m_bQueuedBackground = background;
        return;
    }
    CCinematic* c = GetCinematic(index);
    if (!c)
        return;
    // A background cinematic gets no letterbox, does not raise the running flag and does not
    // become current, so the skip does not reach it.
    if (background)
    {
        c->m_bLoop = loop;
        c->m_bSkippable = skippable;
        m_bWaiting = false;
        c->Start();
        return;
    }
    if (m_pCinematicBlack)
        m_pCinematicBlack->InitCinematicBlack(0, true, letterboxFade);
    CActorBase* hero = Hero();
    // Starts at once when there is no hero, when the hero allows it, or when this cinematic's tick
    // has already moved off 0.
    if (!hero || hero->IsCinematicCanRun() || c->m_nTick != 0)
    {
        StartMain(c, loop, skippable);
        return;
    }
    // The hero may not be interrupted yet: the cinematic waits (letterbox already opening) until it may.
    c->m_bLoop = loop;
    c->m_bSkippable = skippable;
    // Becomes current while it still waits, so that Update knows what to start and the skip button
    // can already ask about it. The running flag stays down, so a further request in this time is
    // handled directly rather than queued.
    m_pCurrent = c;
    m_bRun = 0;
    m_bWaiting = true;
}

void CCinematicManager::EndCineamtic()
{
    if (m_nQueued < 0)
    {
        // State 5 slides the bars out, from 60 to 0 over ten steps.
        if (m_pCinematicBlack)
            m_pCinematicBlack->InitCinematicBlack(5, true, true);
        return;
    }
    const int index = m_nQueued;
    // Emptied before the start, so that a request queued while the next cinematic starts is not
    // wiped.
    m_nQueued = -1;
    // Goes straight to StartMain: the bars keep the state they have and the hero is not asked
    // again.
    if (CCinematic* c = GetCinematic(index))
        StartMain(c, m_bQueuedLoop, m_bQueuedSkippable);
}

void CCinematicManager::StartDialog(int textID, int actorType, bool openAnimation, bool closeAnimation, int time1,
                                    int time2, int time3, int time4, bool keepRunning)
{
    if (CCDialog* dialog = Dialog())
    {
        dialog->SetDialogInfo(textID, actorType, 1, openAnimation, closeAnimation);
        dialog->SetTime(time1, time2, time3, time4, 0);
    }
    // The pause ends in Update, as soon as the dialog reports that it is done. With no dialog
    // window, the next Update resumes the cinematic.
    if (!keepRunning && m_pCurrent)
        m_pCurrent->Pause();
}

// Runs in a fixed order: resume after a dialog, start a waiting cinematic, advance the running
// ones, then the skip key. A waiting cinematic that starts here gets its first tick on a later
// call.
void CCinematicManager::Update(float)
{
    CCDialog* dialog = Dialog();
    if (m_pCurrent && m_pCurrent->m_bPaused && (!dialog || dialog->IsDone()))
        m_pCurrent->Resume();
    if (m_bWaiting)
    {
        CActorBase* hero = Hero();
        if (hero && !hero->IsCinematicCanRun())
            return;
        m_bWaiting = false;
        if (m_pCurrent)
            StartMain(m_pCurrent, m_pCurrent->m_bLoop, m_pCurrent->m_bSkippable);
        return;
    }
    if (m_nRunning <= 0)
        return;
    // While full-cover bars are still closing, the cinematics hold still, so their first tick
    // comes once the screen is covered. The state changes when the letterbox is drawn, so this
    // wait depends on the drawing going on.
    if (m_pCinematicBlack && m_pCinematicBlack->GetState() == CINEMATIC_BLACK_CLOSING &&
        m_pCinematicBlack->IsFullCover())
        return;
    for (CCinematic* c : m_Cinematics)
        if (c->m_bRunning)
            c->Update();
    if (m_pCurrent && m_pGame && m_pGame->IsKeyHold(1))
    {
        m_pCurrent->Skip();
        if (dialog)
            dialog->DialogExit();
    }
}

// Used by the letterbox's skip button. The dialog is closed even when no cinematic is current.
void CCinematicManager::SkipCinematic()
{
    if (m_pCurrent)
        m_pCurrent->Skip();
    if (CCDialog* dialog = Dialog())
        dialog->DialogExit();
}
