// Running one cinematic: keys at their ticks, glide steps toward the next key, start, stop, pause and skip.
#include "game/flow/CCinematic.h"

#include "game/actors/CActorBase.h"
#include "game/audio/CVazManager.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CCinematicManager.h"
#include "game/flow/CGame.h"
#include "game/input/CGamePad.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CDevice.h"

#include "engine/os/Printer.h"

#include <climits>

using irr::core::vector3df;

namespace
{
//! Camera thread commands.
enum
{
    // Position, look-at and roll are set when their key runs and are also what FillCameraSteps
    // glides toward. The other camera commands act only at their own key.
    CAM_POSITION = 0,
    CAM_LOOKAT = 1,
    CAM_ROLL = 5,
    CAM_LOOK_AT_ACTOR = 7,
    CAM_FOV = 9,
    CAM_FOLLOW_ACTOR = 10,
    CAM_TIMED_POSITION = 11,
    CAM_TIMED_LOOKAT = 12,
};

//! Level thread commands.
enum
{
    LEVEL_SCRIPT = 0,
    LEVEL_SHAKE = 3,
};

//! Actor thread commands.
enum
{
    // Only position and look-at are glided toward between keys; the other actor commands take
    // effect at their key alone.
    ACTOR_POSITION = 0,
    ACTOR_LOOKAT = 1,
    ACTOR_ANIMATION = 6,
    ACTOR_VISIBLE = 8,
    ACTOR_ACTIVE = 9,
    ACTOR_PROPERTY = 10,
    ACTOR_ON_GROUND = 11,
    ACTOR_STATE = 12,
    ACTOR_ACTOR_STATE = 13,
    // Handled exactly like ACTOR_STATE.
    ACTOR_STATE_TOO = 14,
    ACTOR_DIALOG = 15,
    ACTOR_EFFECT = 17,
    ACTOR_ROTATE_MOVE = 18,
    ACTOR_SCALE = 19,
    ACTOR_ENV_MAP = 21,
};

//! The file's z runs opposite to the scene's; the one value without a negation keeps the nearest.
int NegZ(int z)
{
    // Negating INT_MIN would overflow, so it becomes INT_MAX, one short of the true value.
    return z == INT_MIN ? INT_MAX : -z;
}

//! A command's position (x, y, z) as a scene point (x, y, -z).
vector3df ScenePoint(const std::vector<int>& a, size_t first)
{
    // The caller must have checked that a holds at least first + 3 values. The z is negated as a
    // float, so the smallest int needs no special case.
    return vector3df(static_cast<float>(a[first]), static_cast<float>(a[first + 1]), -static_cast<float>(a[first + 2]));
}

//! The whole part of a float, toward zero, kept inside the int range.
int TruncToInt(float v)
{
    // Converting a float outside the int range is undefined, so the limits are tested first.
    // Written as a negated comparison, the test also catches NaN, which gives INT_MIN.
    if (!(v > -2147483648.0f))
        return INT_MIN;
    // The bound is 2 to the power 31, which a float holds exactly; INT_MAX itself has no exact
    // float value.
    if (!(v < 2147483648.0f))
        return INT_MAX;
    return static_cast<int>(v);
}

void SetEffectVolume(CGame* game, float factor)
{
    // The setting is a percentage: 50 with a factor of 0.8 gives a volume of 0.4.
    if (game && game->GetVazManager())
        game->GetVazManager()->SetSoundVolume(static_cast<float>(game->GetSettingInt(SETTING_SOUND_VOLUME)) / 100.0f *
                                              factor);
}

//! The first key at or after tick, or null.
const _CinematicKeyInfo* KeyFrom(const _CinematicThreadInfo& thread, int tick)
{
    // This takes the first match in list order, so the keys must be sorted by rising tick for it
    // to be the nearest one.
    for (const _CinematicKeyInfo& key : thread.keys)
        if (key.nTick >= tick)
            return &key;
    return nullptr;
}

bool IsValidKind(int kind)
{
    return kind >= CINEMATIC_THREAD_CAMERA && kind <= CINEMATIC_THREAD_ACTOR;
}
} // namespace

// The division drops the fraction, and the result is at least 1 because RunCameraCommand divides
// by it. A zero, negative or very short time therefore becomes a move of one tick.
int CCinematic::TimedMoveTicks(int milliseconds)
{
    const int ticks = static_cast<int>(static_cast<float>(milliseconds) / TICK_MS);
    return ticks < 1 ? 1 : ticks;
}

// Prepares the run but executes no key: those at tick 0 run in the first Step. Each Start raises
// the manager's running count by one and Stop lowers it again, so the two must stay paired.
void CCinematic::Start()
{
    SetEffectVolume(m_pManager->m_pGame, 0.8f);
    m_bSkipped = false;
    m_bPaused = false;
    m_bRunning = true;
    m_nTick = 0;
    // One counter per thread, back at zero for each run; UpdateThread raises it when a key of that
    // thread has run.
    m_KeysRun.assign(m_Threads.size(), 0);
    ++m_pManager->m_nRunning;
    CActorsManager* actors = m_pManager->m_pActorsManager;
    bool missing = false;
    for (_CinematicThreadInfo& thread : m_Threads)
    {
        if (thread.nKind == CINEMATIC_THREAD_ACTOR)
        {
            // The actor is looked up once and the pointer kept in the thread until Stop clears it.
            // UpdateThread and SetThreadsPaused use this pointer and skip the thread when it is
            // null.
            thread.pActor = actors ? actors->FindActor(thread.nTarget) : nullptr;
            if (CActorBase* actor = thread.pActor)
            {
                actor->m_bInCinematic = 1;
                actor->m_bCinematicPause = 0;
                actor->StartCinematic();
            }
            else
                missing = true;
        }
        else if (thread.nKind == CINEMATIC_THREAD_CAMERA && m_pManager->m_pCamera)
            m_pManager->m_pCamera->StartCameraCinematic();
    }
    // A thread naming no actor has nothing to move: it runs nothing.
    if (missing)
        irr::os::Printer::log("cinematic: an actor thread names no actor and runs nothing", irr::ELL_WARNING);
}

// Undoes what Start did to the actors and the camera, then lets the manager go on. The flags and
// the running count change first, so code called from here already sees this cinematic as ended.
void CCinematic::Stop()
{
    m_bRunning = false;
    m_bPaused = false;
    m_nTick = 0;
    --m_pManager->m_nRunning;
    CActorsManager* actors = m_pManager->m_pActorsManager;
    for (_CinematicThreadInfo& thread : m_Threads)
    {
        if (thread.nKind == CINEMATIC_THREAD_ACTOR)
        {
            // The actor is searched for again by its id instead of through the pointer stored at
            // Start.
            if (CActorBase* actor = actors ? actors->FindActor(thread.nTarget) : nullptr)
            {
                actor->m_bInCinematic = 0;
                actor->m_bCinematicPause = 0;
                actor->m_bCinematicOnGround = 0;
                actor->SetCinematicSpeed(nullptr);
                actor->EndCinematic();
            }
        }
        else if (thread.nKind == CINEMATIC_THREAD_CAMERA && m_pManager->m_pCamera)
            m_pManager->m_pCamera->EndCameracinematic();
        thread.pActor = nullptr;
        for (float& s : thread.step)
            s = 0.f;
    }
    // EndCineamtic can start a queued cinematic, even this one. The threads have to be cleared
    // before that, or the cleanup would wipe the new run, and m_pCurrent must be null before the
    // call so that a new value is not overwritten.
    if (m_pManager->m_pCurrent == this)
    {
        m_pManager->m_pCurrent = nullptr;
        m_pManager->m_bRun = 0;
        m_pManager->EndCineamtic();
    }
    CGame* game = m_pManager->m_pGame;
    if (game)
    {
        CDevice* device = game->GetDevice();
        // Frame class 2 gets a period of 30; other classes, or no device, get 60.
        game->SetFramePeriod(device && device->GetFrameClass() == 2 ? 30 : 60);
        if (CGamePad* pad = game->GetGamePad())
            pad->Clean();
    }
    // A queued cinematic that EndCineamtic has just started keeps the lowered volume its Start set.
    if (!m_pManager->IsCinematicRun())
        SetEffectVolume(game, 1.0f);
}

void CCinematic::SetThreadsPaused(bool paused)
{
    // Level threads have nothing to hold: their keys already stop because Update does nothing
    // while m_bPaused is set.
    for (_CinematicThreadInfo& thread : m_Threads)
        if (thread.nKind == CINEMATIC_THREAD_ACTOR && thread.pActor)
            thread.pActor->m_bCinematicPause = paused ? 1 : 0;
        else if (thread.nKind == CINEMATIC_THREAD_CAMERA && m_pManager->m_pCamera)
            m_pManager->m_pCamera->m_bCinematicPaused = paused ? 1 : 0;
}

void CCinematic::Pause()
{
    m_bPaused = true;
    SetThreadsPaused(true);
}

// Clearing m_bCinematicMove also drops a timed camera move: FillCameraSteps then measures its
// steps from the camera's present place again, not from the stored timed steps.
void CCinematic::Resume()
{
    m_bPaused = false;
    SetThreadsPaused(false);
    if (m_pManager->m_pCamera)
        m_pManager->m_pCamera->m_bCinematicMove = 0;
}

// Each command checks its number of arguments before reading them, so one that is too short is
// ignored instead of reading past the end.
void CCinematic::RunCameraCommand(const std::vector<int>& a, int command)
{
    CGameCamera* camera = m_pManager->m_pCamera;
    if (!camera)
        return;
    CActorsManager* actors = m_pManager->m_pActorsManager;
    switch (command)
    {
    case CAM_POSITION:
        if (a.size() >= 3)
        {
            const vector3df p = ScenePoint(a, 0);
            camera->SetCameraCinematicPos(p.X, p.Y, p.Z);
        }
        break;
    case CAM_LOOKAT:
        if (a.size() >= 3)
        {
            const vector3df p = ScenePoint(a, 0);
            camera->SetCameraCinematicLookAt(p.X, p.Y, p.Z);
        }
        break;
    case CAM_ROLL:
        if (a.size() >= 1)
            camera->SetCameraCinematicRoateZ(a[0]);
        break;
    case CAM_FOV:
        if (a.size() >= 1)
            camera->SetCameraCinematicFov(a[0]);
        break;
    case CAM_LOOK_AT_ACTOR:
    case CAM_FOLLOW_ACTOR:
        if (a.size() >= 1)
        {
            CActorBase* actor = actors ? actors->FindActor(a[0]) : nullptr;
            if (command == CAM_LOOK_AT_ACTOR)
                camera->SetCameraTargetActor(actor);
            else
                camera->SetCameraFollowActor(actor);
            // The look-at point is a copy of where the actor stands at this tick; with no actor
            // found it is left as it was.
            if (actor)
                camera->SetCameraCinematicLookAt(actor->m_vPos.X, actor->m_vPos.Y, actor->m_vPos.Z);
        }
        break;
    case CAM_TIMED_POSITION:
    case CAM_TIMED_LOOKAT:
        if (a.size() >= 4)
        {
            // The first argument is the time in milliseconds and the point follows it, hence
            // ScenePoint from index 1. A camera 100 units away with a move of 20 ticks gets a step
            // of 5 units per tick.
            const float ticks = static_cast<float>(TimedMoveTicks(a[0]));
            const vector3df p = ScenePoint(a, 1);
            if (command == CAM_TIMED_POSITION)
                m_vTimedPosStep = (p - camera->GetCameraCinematicPos()) / ticks;
            else
                m_vTimedTargetStep = (p - camera->GetCameraCinematicTarget()) / ticks;
            // This flag makes FillCameraSteps use the timed steps. They reach the camera only when
            // the thread's next key has a position or look-at command.
            camera->m_bCinematicMove = 1;
        }
        break;
    default:
        break;
    }
}

// The caller guarantees a non-null actor. Commands of one key run in list order, so
// ACTOR_ON_GROUND must stand before ACTOR_POSITION to affect it in the same key.
void CCinematic::RunActorCommand(CActorBase* actor, const std::vector<int>& a, int command)
{
    switch (command)
    {
    case ACTOR_POSITION:
        if (a.size() >= 3)
        {
            if (actor->m_bCinematicOnGround)
            {
                // The point is stored first because PutOnGround gets no arguments and works on the
                // actor itself. The position it leaves is then cut to whole units for SetPosition.
                actor->m_vPos = ScenePoint(a, 0);
                actor->PutOnGround();
                const vector3df& g = actor->m_vPos;
                actor->SetPosition(TruncToInt(g.X), TruncToInt(g.Y), TruncToInt(g.Z), false);
            }
            else
                actor->SetPosition(a[0], a[1], NegZ(a[2]), false);
        }
        break;
    case ACTOR_LOOKAT:
        if (a.size() >= 3)
            actor->SetLookAt(a[0], a[1], NegZ(a[2]), false);
        break;
    case ACTOR_ANIMATION:
        if (a.size() >= 2)
            actor->SetCurrentAnimation(a[0], a[1] != 0);
        break;
    case ACTOR_VISIBLE:
        if (a.size() >= 1)
            actor->SetVisiable(a[0] != 0);
        break;
    case ACTOR_ACTIVE:
        if (a.size() >= 1)
            actor->SetActive(a[0] != 0);
        break;
    case ACTOR_PROPERTY:
        if (a.size() >= 2)
            actor->PROPERTY_SET(a[0], a[1]);
        break;
    case ACTOR_ON_GROUND:
        if (a.size() >= 1)
            actor->m_bCinematicOnGround = a[0] > 0 ? 1 : 0;
        break;
    case ACTOR_STATE:
    case ACTOR_STATE_TOO:
        if (a.size() >= 1)
            actor->SetCinematicState(a[0]);
        break;
    case ACTOR_ACTOR_STATE:
        if (a.size() >= 1)
            actor->SetCinematicActorState(a[0]);
        break;
    case ACTOR_DIALOG:
        if (a.size() >= 9 && !m_bSkipped)
            m_pManager->StartDialog(a[0], a[1], a[2] > 0, a[3] > 0, a[4], a[5], a[6], a[7], a[8] == 1);
        break;
    case ACTOR_EFFECT:
        if (a.size() >= 2)
            actor->SetEffect(a[0], a[1] > 0);
        break;
    case ACTOR_ROTATE_MOVE:
        // Argument 0 is a switch, 1 to 3 are the point with its z turned round, and 4 and 5 are
        // passed on as they are.
        if (a.size() >= 6)
            actor->SetRotateMove(a[0] > 0, ScenePoint(a, 1), a[4], a[5]);
        break;
    case ACTOR_SCALE:
        if (a.size() >= 1)
        {
            // The argument is a percentage, the same for all three axes: 150 gives a scale of 1.5.
            const float scale = static_cast<float>(a[0]) / 100.0f;
            actor->SetScale(scale, scale, scale);
        }
        break;
    case ACTOR_ENV_MAP:
        if (a.size() >= 2)
        {
            if (a[0] >= 1)
                actor->SetEnvMap(actor->m_pSceneNode, true, a[1]);
            else
                actor->SetEnvMap(actor->m_pSceneNode, false, 0);
        }
        break;
    default:
        break;
    }
}

// Runs a key's commands in their stored order. The same command number means different things to
// different threads, so the thread's kind is looked at first.
void CCinematic::RunCommands(_CinematicThreadInfo& thread, const _CinematicKeyInfo& key)
{
    CAIManager* ai = m_pManager->m_pAIManager;
    for (const _CinematicCommandInfo& c : key.commands)
    {
        const std::vector<int>& a = c.args;
        switch (thread.nKind)
        {
        case CINEMATIC_THREAD_CAMERA:
            RunCameraCommand(a, c.nCommand);
            break;
        case CINEMATIC_THREAD_LEVEL:
            if (c.nCommand == LEVEL_SCRIPT && a.size() >= 1)
            {
                CGameObjectManager* objects = m_pManager->m_pGameObjectManager;
                if (objects && objects->GetApplication())
                    objects->GetApplication()->METHOD_EXECUTESCRIPT(a[0]);
            }
            else if (c.nCommand == LEVEL_SHAKE && a.size() >= 2)
            {
                // The effects manager is reached through the AI manager; if either is missing the
                // shake is left out.
                if (CSpecialFXManager* fx = ai ? ai->GetSpecialFXManager() : nullptr)
                    fx->OpenSfxShakeScreen(SHAKE_SCREEN_JOLT, a[0], a[1]);
            }
            break;
        case CINEMATIC_THREAD_ACTOR:
            if (thread.pActor)
                RunActorCommand(thread.pActor, a, c.nCommand);
            break;
        default:
            break;
        }
    }
}

// Works out how far the camera must move per tick to reach the next key. In thread.step, 0 to 2
// hold the position, 3 to 5 the look-at point and 6 the roll. From x 0 at tick 10 to x 100 at tick
// 30, d is 20 and the x step is 5.
void CCinematic::FillCameraSteps(_CinematicThreadInfo& thread, const _CinematicKeyInfo& next, int d)
{
    CGameCamera* camera = m_pManager->m_pCamera;
    if (!camera)
        return;
    float* s = thread.step;
    const float ticks = static_cast<float>(d);
    for (const _CinematicCommandInfo& c : next.commands)
    {
        const std::vector<int>& a = c.args;
        if ((c.nCommand == CAM_POSITION || c.nCommand == CAM_LOOKAT) && a.size() >= 3)
        {
            const bool position = c.nCommand == CAM_POSITION;
            vector3df step;
            // A timed move started earlier sets the pace here, so the step no longer depends on
            // the distance to the next key.
            if (camera->m_bCinematicMove)
                step = position ? m_vTimedPosStep : m_vTimedTargetStep;
            else
                step = (ScenePoint(a, 0) -
                        (position ? camera->GetCameraCinematicPos() : camera->GetCameraCinematicTarget())) /
                       ticks;
            float* out = position ? s : s + 3;
            out[0] = step.X;
            out[1] = step.Y;
            out[2] = step.Z;
        }
        else if (c.nCommand == CAM_ROLL && a.size() >= 1)
            s[6] = (static_cast<float>(a[0]) - camera->GetCameraCinematicRotateZ()) / ticks;
        // UpdateThread has zeroed the steps beforehand, so whatever the next key doesn't name is
        // passed on as a speed of 0.
        camera->SetCameraCinematicSpeed(s);
    }
}

// Fills 0 to 2 of thread.step with the movement per tick and 3 with the turn around the y axis.
// The thread must have its actor; UpdateThread returns early without one.
void CCinematic::FillActorSteps(_CinematicThreadInfo& thread, const _CinematicKeyInfo& next, int d)
{
    CActorBase* actor = thread.pActor;
    CBackGround* background = m_pManager->m_pBackGround;
    float* s = thread.step;
    const float ticks = static_cast<float>(d);
    // The facing of a look-at is taken from the point the actor heads for: the position or look-at before it in
    // the same key, else the actor's own position.
    float refX = actor->m_vPos.X;
    float refZ = actor->m_vPos.Z;
    for (const _CinematicCommandInfo& c : next.commands)
    {
        const std::vector<int>& a = c.args;
        if (c.nCommand == ACTOR_POSITION && a.size() >= 3)
        {
            vector3df target = ScenePoint(a, 0);
            float ground = 0.0f;
            // The ground is searched from 1000 units above the target. If it is found, its height,
            // cut to a whole number, replaces the y of the command; otherwise that y stays.
            if (actor->m_bCinematicOnGround && background &&
                background->GetHeightWithActor(target.X, target.Z, target.Y + 1000.0f, &ground, nullptr, 2, nullptr))
                target.Y = static_cast<float>(TruncToInt(ground));
            const vector3df step = (target - actor->m_vPos) / ticks;
            s[0] = step.X;
            s[1] = step.Y;
            s[2] = step.Z;
            // A look-at later in the same key now faces from the place the actor will reach. One
            // that stands before the position command still uses the actor's present place.
            refX = target.X;
            refZ = target.Z;
        }
        else if (c.nCommand == ACTOR_LOOKAT && a.size() >= 3)
        {
            const vector3df p = ScenePoint(a, 0);
            const int angle = CVectorHelper::DegreeFromCoordinate(p.X - refX, p.Z - refZ);
            s[3] = static_cast<float>(CVectorHelper::DegreeDiff(actor->m_nAngleY, angle) / d);
            refX = p.X;
            refZ = p.Z;
        }
        actor->SetCinematicSpeed(s);
    }
}

// Acts only on a tick that holds a key. Between keys it returns early, and the speeds handed over
// at the last key stay in force.
void CCinematic::UpdateThread(_CinematicThreadInfo* thread, int tick)
{
    // A thread of an unknown kind runs nothing; so does an actor thread without its actor.
    if (!IsValidKind(thread->nKind))
        return;
    if (thread->nKind == CINEMATIC_THREAD_ACTOR && !thread->pActor)
        return;
    const _CinematicKeyInfo* key = KeyFrom(*thread, tick);
    if (!key || key->nTick != tick)
        return;
    // The commands come before the steps because the steps are measured from where this key has
    // just put the camera or actor.
    RunCommands(*thread, *key);
    // The index comes from pointer arithmetic, so thread must point at an element of m_Threads,
    // not at a copy.
    const size_t index = static_cast<size_t>(thread - m_Threads.data());
    if (index < m_KeysRun.size())
        ++m_KeysRun[index];
    if (thread->nKind == CINEMATIC_THREAD_LEVEL)
        return;
    // Without this, a value the next key doesn't mention would keep the step of the glide before
    // it.
    for (float& s : thread->step)
        s = 0.f;
    // The key runs at the current tick, which stays below the length: tick + 1 does not overflow.
    const _CinematicKeyInfo* next = KeyFrom(*thread, key->nTick + 1);
    if (!next)
        return;
    // At least 1, because the search began one tick after this key, so the divisions by d can't
    // hit zero.
    const int d = next->nTick - key->nTick;
    if (thread->nKind == CINEMATIC_THREAD_CAMERA)
        FillCameraSteps(*thread, *next, d);
    else
        FillActorSteps(*thread, *next, d);
}

// All threads run the same tick before the count moves on. A length of 100 runs ticks 0 to 99; the
// count then reaches 100 and the cinematic loops or stops.
void CCinematic::Step()
{
    for (_CinematicThreadInfo& thread : m_Threads)
        UpdateThread(&thread, m_nTick);
    ++m_nTick;
    // A length of 0 or less counts as reached at once.
    if (m_nTick >= m_nLength)
    {
        if (m_bLoop && !m_bFastForward)
            m_nTick = 0;
        else
            Stop();
    }
}

// Gives the nearest key over all threads, the current tick included, and INT_MAX when none is
// left.
int CCinematic::NextKeyTick() const
{
    int next = INT_MAX;
    for (const _CinematicThreadInfo& thread : m_Threads)
        if (const _CinematicKeyInfo* key = KeyFrom(thread, m_nTick))
            if (key->nTick < next)
                next = key->nTick;
    return next;
}

// Each call advances one tick, so the speed follows how often it is called.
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
        // Still waiting for the hero: it never starts. The letterbox it opened leaves (or a queued request starts)
        // as at the end of a cinematic, instead of covering the screen for good.
        m_bSkipped = true;
        m_pManager->m_bWaiting = false;
        if (m_pManager->m_pCurrent == this)
        {
            // Cleared before the call, as in Stop, so that a cinematic started by EndCineamtic
            // keeps its place as the current one.
            m_pManager->m_pCurrent = nullptr;
            m_pManager->EndCineamtic();
        }
        return;
    }
    // A looping cinematic ends at its length like any other while it is fast-forwarded.
    m_bFastForward = true;
    // Stop ends this loop by clearing m_bRunning. Keys still run on the way, so the actors,
    // scripts and camera go through each remaining command.
    while (m_bRunning)
    {
        // A command run by the last Step may have paused the cinematic, so the pause is lifted on
        // each pass.
        if (m_bPaused)
            Resume();
        // Ticks without a key run nothing: the fast-forward goes straight to the next key, or to the last tick, so
        // that a very long cinematic ends without running every empty tick.
        const int next = NextKeyTick();
        if (next > m_nTick)
        {
            // The last tick to run: one before the length, or the current one when the length is reached already
            // (a length of 0 or less).
            const int last = m_nLength > m_nTick ? m_nLength - 1 : m_nTick;
            // At tick 10 with a length of 500, a next key at 200 moves the tick to 200. With no
            // key left, or one at 600, it moves to 499, and the Step below reaches 500 and stops.
            m_nTick = next < last ? next : last;
        }
        // The end may start this cinematic again from the queue: it is then fast-forwarded too.
        Step();
    }
    // Left set, it would keep a later run of a looping cinematic from looping.
    m_bFastForward = false;
}
