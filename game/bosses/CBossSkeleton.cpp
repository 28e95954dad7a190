/*
 * Supplies the machinery a boss is built on: states and phases read from tables, timers, pools of
 * helper actors, turning, sounds, event scripts and body parts that can be hit. EnterState carries
 * out what a state's row declares and then calls the boss's own entry handler; StepState calls the
 * step handler of whatever state is current. Tick advances the timers and the frame count
 * separately, so the boss decides how the two calls are ordered. The tables are held by pointer
 * and must outlive the skeleton's use of them.
 */
#include "game/bosses/CBossSkeleton.h"

#include "game/actors/CActorBase.h"
#include "game/audio/CVazManager.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include "engine/os/Printer.h"
#include "engine/os/Timer.h"

#include <cstdio>

using irr::core::aabbox3df;
using irr::core::vector3df;

namespace
{
void LogSkeletonBoss(const char* line)
{
    irr::os::Printer::log(line, irr::ELL_WARNING);
}

bool BoxesMeet(const aabbox3df& a, const aabbox3df& b)
{
    // Touching faces count as a meeting: 0..10 meets 10..20 but not 11..20. Each box must have its
    // minimum edges at or below its maximum edges.
    return a.MinEdge.X <= b.MaxEdge.X && b.MinEdge.X <= a.MaxEdge.X && a.MinEdge.Y <= b.MaxEdge.Y &&
           b.MinEdge.Y <= a.MaxEdge.Y && a.MinEdge.Z <= b.MaxEdge.Z && b.MinEdge.Z <= a.MaxEdge.Z;
}

constexpr int PART_GEOM_KIND = 4;
constexpr int PART_GEOM_MASK = 0x43;
} // namespace

// --- pools ---------------------------------------------------------------------------------------------------------

int CBossActorPool::Make(CActorBase* boss, int id, int count)
{
    CActorsManager* actors = CBossSkeleton::ActorsOf(boss);
    int made = 0;
    for (int i = 0; i < count; ++i)
    {
        CActorBase* actor = actors ? actors->CreateTempActor(id) : nullptr;
        // A failed actor still takes a slot, so indices match the order of creation: three asked
        // for with the second failing leaves actor, null, actor and returns 2. A further call
        // appends behind these.
        m_Members.push_back(actor);
        if (actor)
            ++made;
    }
    if (made < count)
    {
        char line[128];
        std::snprintf(line, sizeof line, "boss: %d of %d actors of id %d could not be made; their slots stay empty",
                      count - made, count, id);
        LogSkeletonBoss(line);
    }
    return made;
}

CActorBase* CBossActorPool::Get(int i) const
{
    // Null stands for an index out of range as well as for an empty slot.
    if (i < 0 || i >= Size())
        return nullptr;
    return m_Members[static_cast<size_t>(i)];
}

void CBossActorPool::Sweep()
{
    // Slots are emptied, not removed, so the other indices stay valid. Each member is asked
    // whether it is active, so this must run while the actors still exist.
    for (CActorBase*& member : m_Members)
        if (member && !member->IsActivate())
            member = nullptr;
}

void CBossActorPool::Release(int i)
{
    CActorBase* member = Get(i);
    if (!member)
        return;
    // The actor is hidden and switched off but not deleted; the pool merely forgets it.
    member->SetVisiable(false);
    member->SetActive(false);
    m_Members[static_cast<size_t>(i)] = nullptr;
}

void CBossActorPool::Put(int i, CActorBase* actor)
{
    if (i < 0)
        return;
    // Putting into slot 5 of a pool of 2 grows it to 6, with slots 2 to 4 empty. An actor already
    // in the slot is overwritten without being switched off.
    if (i >= Size())
        m_Members.resize(static_cast<size_t>(i) + 1, nullptr);
    m_Members[static_cast<size_t>(i)] = actor;
}

// --- states --------------------------------------------------------------------------------------------------------

void CBossSkeleton::SetStates(const SBossStateRow* rows, int count, int hurtState)
{
    m_pRows = rows;
    // A null table counts as empty, which keeps Row from reading through it. A negative hurt state
    // means the boss has none.
    m_nRowCount = rows ? count : 0;
    m_nHurtState = hurtState;
}

const SBossStateRow* CBossSkeleton::Row(int state) const
{
    // Rows are found by their state number, so their order is free; of two with the same number
    // the first wins.
    for (int i = 0; i < m_nRowCount; ++i)
        if (m_pRows[i].nState == state)
            return &m_pRows[i];
    return nullptr;
}

const SBossStateRow* CBossSkeleton::EnterState(int state)
{
    const SBossStateRow* row = Row(state);
    // Has to be worked out before m_nState is overwritten below.
    const bool fromHurt = m_nHurtState >= 0 && m_nState == m_nHurtState;
    m_nPreviousState = m_nState;
    m_nState = state;
    if (!row)
    {
        char line[96];
        std::snprintf(line, sizeof line, "boss: state %d has no row; entered without entry actions", state);
        LogSkeletonBoss(line);
        m_nFramesInState = 0;
        return nullptr;
    }
    // Stops come before the start, so a row that lists its own sound restarts it.
    for (int sound : row->aStopSounds)
        if (sound >= 0)
            StopSound(sound);
    if (row->nSound >= 0)
        PlaySound(row->nSound);
    if (row->nClip >= 0 && m_pBoss)
    {
        if (m_pClipPlayer)
            (m_pBoss->*m_pClipPlayer)(row->nClip, row->bLoop);
        else
            m_pBoss->SetCurrentAnimation(row->nClip, row->bLoop);
    }
    // A state resumed after a hurt may keep its timers and frame count. Entering the hurt state
    // from another one already set the count to 0, so after 12 ticks of hurt the resumed state
    // goes on from 12. Otherwise bit i of the mask clears timer i: a mask of 1 clears timer 0
    // alone.
    if (!(fromHurt && row->bKeepFromHurt))
    {
        m_nFramesInState = 0;
        for (int i = 0; i < MAX_TIMERS; ++i)
            if (row->nResetTimers & (1u << i))
                m_aTimers[i] = 0.0f;
    }
    // Runs last, so the handler can replace the clip or preset a timer without being undone. It
    // may enter another state itself; the returned row is still that of the state asked for.
    if (row->pEnter && m_pBoss)
        (m_pBoss->*row->pEnter)();
    return row;
}

void CBossSkeleton::StepState()
{
    const SBossStateRow* row = Row(m_nState);
    if (row && row->pStep && m_pBoss)
        (m_pBoss->*row->pStep)();
}

// --- timers --------------------------------------------------------------------------------------------------------

void CBossSkeleton::Tick(float ms)
{
    // All timers run in every state, so a state that measures its own time must have its row or
    // handler reset the timer it uses.
    for (float& timer : m_aTimers)
        timer += ms;
    ++m_nFramesInState;
}

float CBossSkeleton::Timer(int i) const
{
    return i >= 0 && i < MAX_TIMERS ? m_aTimers[i] : 0.0f;
}

void CBossSkeleton::SetTimer(int i, float ms)
{
    if (i >= 0 && i < MAX_TIMERS)
        m_aTimers[i] = ms;
}

unsigned CBossSkeleton::RealTimeMs()
{
    return irr::os::Timer::getRealTime();
}

bool CBossSkeleton::RealTimePassed(unsigned stamp, unsigned ms)
{
    // Unsigned subtraction survives the clock's wrap: a stamp of 4294967290 and a time of 10 give
    // 16 ms. Exactly ms is not yet passed.
    return RealTimeMs() - stamp > ms;
}

// --- phases --------------------------------------------------------------------------------------------------------

void CBossSkeleton::SetPhases(const SBossPhaseRow* rows, int count)
{
    m_pPhases = rows;
    m_nPhaseCount = rows ? count : 0;
}

const SBossPhaseRow* CBossSkeleton::Phase(int phase) const
{
    for (int i = 0; i < m_nPhaseCount; ++i)
        if (m_pPhases[i].nPhase == phase)
            return &m_pPhases[i];
    return nullptr;
}

// --- the stage's services ---------------------------------------------------------------------------------------------

CActorsManager* CBossSkeleton::ActorsOf(const CActorBase* boss)
{
    if (!boss)
        return nullptr;
    // The AI manager's answer is preferred and the background is the fallback, as in CameraOf;
    // either function may return null.
    if (boss->m_pAIManager && boss->m_pAIManager->GetActorsManager())
        return boss->m_pAIManager->GetActorsManager();
    return boss->m_pBackGround ? boss->m_pBackGround->m_pActorsManager : nullptr;
}

CGameCamera* CBossSkeleton::CameraOf(const CActorBase* boss)
{
    if (!boss)
        return nullptr;
    if (boss->m_pAIManager && boss->m_pAIManager->GetGameCamera())
        return boss->m_pAIManager->GetGameCamera();
    return boss->m_pBackGround ? boss->m_pBackGround->m_pCamera : nullptr;
}

// --- turning, event keys, defeat -----------------------------------------------------------------------------------

int CBossSkeleton::Turn(int facing, int target, float f, int rate)
{
    // The fraction is cut off, so a product below 1 gives a step of 0 and leaves the facing as it
    // is.
    const int step = static_cast<int>(f * static_cast<float>(rate));
    const int d = CVectorHelper::DegreeDiff(facing, target);
    int turned;
    // Closer than one step, the facing snaps to the target instead of swinging past it and back.
    if (d < step && d > -step)
        turned = target;
    else
        turned = d > 0 ? facing + step : facing - step;
    // Angles wrap at 65536: 65500 plus a step of 100 is 65600, kept as 64.
    return turned & 0xFFFF;
}

int CBossSkeleton::FramesOfMode(int frames) const
{
    const int mode = m_pBoss && m_pBoss->m_pAIManager ? m_pBoss->m_pAIManager->GetAIFPSMode() : 0;
    // In mode 1 a wait of 10 frames becomes 20. Without a boss or AI manager the count is
    // unchanged.
    return mode == 1 ? frames * 2 : frames;
}

void CBossSkeleton::RunEventKey(int key) const
{
    if (!m_pBoss)
        return;
    const int script = m_pBoss->GetEventScriptID(0, key, nullptr);
    // -1 means that no script is bound to the key.
    if (script != -1)
        m_pBoss->OnTriggerEvent(script);
}

void CBossSkeleton::BookDefeat() const
{
    if (m_pBoss)
        CActor_Enemy::BookDefeat(m_pBoss->GetCurrentStage());
}

void CBossSkeleton::PlaySound(int sound, bool loop)
{
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->PlaySound(sound, loop, 0.0f);
}

void CBossSkeleton::StopSound(int sound)
{
    if (CVazManager* vaz = CVazManager::GetVaz())
        if (vaz->IsSoundPlaying(sound))
            vaz->StopSound(sound, false, 0.0f);
}

// --- body parts ----------------------------------------------------------------------------------------------------

void CBossSkeleton::AddParts(CM3DXPhysics* physics, const SBossPart* parts, int count)
{
    m_pPhysics = physics;
    if (!physics || !m_pBoss)
        return;
    for (int i = 0; i < count; ++i)
    {
        CM3DXPhysicsGeom* geom = physics->AddOnePhysicsGeom(m_pBoss->m_vPos, 0.0f, PART_GEOM_KIND, parts[i].aSize[0],
                                                            parts[i].aSize[1], parts[i].aSize[2]);
        if (geom)
        {
            geom->SetMask(PART_GEOM_MASK);
            geom->m_pOwner = m_pBoss;
        }
        // A null geometry is stored too, so that part i stays at index i of the table. The parts
        // all start at the boss's position until PlacePart moves them.
        m_Parts.push_back(geom);
    }
}

CM3DXPhysicsGeom* CBossSkeleton::PartGeom(int i) const
{
    return i >= 0 && i < PartCount() ? m_Parts[static_cast<size_t>(i)] : nullptr;
}

void CBossSkeleton::PlacePart(int i, const vector3df& at)
{
    if (CM3DXPhysicsGeom* geom = PartGeom(i))
    {
        geom->m_vPosition = at;
        // HitPart reads the stored bounds, so without this call blows would be tested against the
        // old place.
        geom->UpdateAABB();
    }
}

int CBossSkeleton::HitPart(const aabbox3df& box) const
{
    // The first part that meets the box wins, so table order decides between overlapping parts. 0
    // is a valid part; only -1 means a miss.
    for (int i = 0; i < PartCount(); ++i)
        if (m_Parts[static_cast<size_t>(i)] && BoxesMeet(box, m_Parts[static_cast<size_t>(i)]->m_Box))
            return i;
    return -1;
}

void CBossSkeleton::RemoveParts()
{
    if (m_pPhysics)
        for (CM3DXPhysicsGeom* geom : m_Parts)
            if (geom)
                m_pPhysics->UnRegisterGeom(geom, true);
    // Clearing the list makes a second call harmless. The physics world given to AddParts must
    // still exist when this runs.
    m_Parts.clear();
}
