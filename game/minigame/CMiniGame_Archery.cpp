/*
 * Runs the archery round as a state machine: SetState does the work of entering a state, while the
 * update methods decide when to leave it. A shot goes from ready through drawing, release and
 * flight to a hit or back to ready; a level change pauses play before the next ready state. Each
 * frame moves the target, then the bow, then the arrow, so the arrow is tested against the
 * target's new place. Bow and arrow share the nock point, draw length and shot direction. Movement
 * goes by frames, while the clock and pauses count milliseconds.
 */
#include "game/minigame/CMiniGame_Archery.h"

#include "game/minigame/CMiniGame_Hud.h"

#include "game/audio/CVazManager.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRopeStrips.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/input/CMouseEventManager.h"

#include "engine/core/quaternion.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IVideoDriver.h"

#include <algorithm>
#include <cmath>

using irr::core::vector3df;

namespace
{
constexpr int SOUND_HIT = 278;
constexpr int SOUND_RELEASE = 286;
constexpr int SOUND_SCORE = 294;
constexpr int MUSIC_ARCHERY = 298;
constexpr float LEVEL_PAUSE_MS = 1000.0f;
constexpr float HIT_HOLD_MS = 500.0f;
//! The angle of a shot released at draw 0, and the tension that adds it once more.
constexpr float BASE_ANGLE = 0.174533f;
constexpr float ANGLE_TENSION = 900.0f;
const vector3df FORWARD(0.0f, 0.0f, -1.0f);
const vector3df CAMERA_PLAY(0.0f, 500.0f, 2400.0f);
const vector3df CAMERA_START(0.0f, 300.0f, 2400.0f);
const vector3df CAMERA_TARGET(0.0f, 200.0f, 0.0f);
const vector3df UP(0.0f, 1.0f, 0.0f);

vector3df UnitOrZero(const vector3df& v)
{
    const float length = v.getLength();
    return length > 0.0f ? v / length : v;
}
} // namespace

const vector3df CMiniGame_Archery::BOW_POS(0.0f, 300.0f, 1700.0f);
// Radii must grow along the table, because PointsForDistance takes the first ring that is larger
// than the distance. The comparison is strict: 60 scores 10, not 20.
const float CMiniGame_Archery::RING_RADIUS[3] = {60.0f, 140.0f, 200.0f};
const int CMiniGame_Archery::RING_POINTS[3] = {20, 10, 5};
const CMiniGame_Archery::SLevel CMiniGame_Archery::LEVELS[LEVEL_COUNT] = {
    {0, 10, 30000},     {0, 20, 10000},     {-200, 10, 10000}, {-200, 20, 20000},
    {-400, 10, 20000}, {-400, 20, 20000}, {-600, 10, 20000},
};
// The award display reads this table while EnterLevel adds the time from LEVELS, so a new level
// time has to be entered in both.
const int CMiniGame_Archery::g_AwardTime[LEVEL_COUNT] = {0, 10000, 10000, 20000, 20000, 20000, 20000};

CMiniGame_Archery::CMiniGame_Archery() = default;

CMiniGame_Archery::~CMiniGame_Archery()
{
    CMiniGame_Actor_Base::ReleaseNode(m_pShadow);
    if (m_pRopeTexture && m_pDriver)
        m_pDriver->removeTexture(m_pRopeTexture);
    m_pRopeTexture = nullptr;
    m_RopeMaterial.setTexture(0, nullptr);
    // The flash hangs under the arrow: give it back before the arrow's node goes.
    CMiniGame_Actor_Base::ReleaseNode(m_HitFlash.m_pNode);
    // Members are destroyed in reverse order of declaration, which puts m_Arrow before m_HitFlash.
    // That is why the flash is released in this body and not left to its own destructor.
    m_HitFlash.m_pTimeline = nullptr;
}

int CMiniGame_Archery::PointsForDistance(float r)
{
    for (int i = 0; i < 3; ++i)
        if (r < RING_RADIUS[i])
            return RING_POINTS[i];
    return 0;
}

float CMiniGame_Archery::LaunchAngle(float tension)
{
    return BASE_ANGLE * (1.0f + tension / ANGLE_TENSION);
}

// Spreads the draw range over eleven clips: 100 gives 0, 250 gives 5 (5.5 cut off), and 400 gives
// 11, which the clamp brings down to 10.
int CMiniGame_Archery::BowClipForDraw(float draw)
{
    return std::clamp(static_cast<int>((draw - DRAW_MIN) * 11.0f / 300.0f), 0, 10);
}

void CMiniGame_Archery::Show(irr::scene::ISceneNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void CMiniGame_Archery::PlaySound(int id)
{
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->PlaySound(id, false);
}

vector3df CMiniGame_Archery::DrawDirection() const
{
    return UnitOrZero(BOW_POS - m_vNock);
}

// Keeps the direction of the last aim and shortens only the distance, so the bow stays turned the
// way it last pointed.
void CMiniGame_Archery::RestNock()
{
    m_vNock = BOW_POS - DrawDirection() * DRAW_MIN;
}

void CMiniGame_Archery::Initialize()
{
    if (m_pGame)
    {
        m_pHintSprite = m_pGame->GetSprite(0);
        m_pHud1Sprite = m_pGame->GetSprite(4);
        m_pHud2Sprite = m_pGame->GetSprite(5);
    }
    // The round keeps its own clock in m_fTimeLeft, which UpdateLevel counts down.
    SwitchOffSessionTimeLimit();

    if (m_Stage.LoadModel("Actors/stage_game.bdae"))
    {
        m_Stage.m_pNode->setScale(vector3df(2.0f, 2.0f, 2.0f));
        m_Stage.UpdateRotateAndPosition();
    }
    m_Stage.SetCurrentAnimation(0, true);

    m_Bow.m_vPos = BOW_POS;
    if (m_Bow.LoadModel("Actors/gj_g.bdae"))
    {
        m_Bow.m_pNode->setScale(vector3df(2.0f, 2.0f, 2.0f));
        m_Bow.UpdateRotateAndPosition();
        m_pStringEnd1 = m_Bow.m_pNode->getSceneNodeFromName("Dummy01");
        m_pStringEnd2 = m_Bow.m_pNode->getSceneNodeFromName("Dummy02");
    }
    m_Bow.SetCurrentAnimation(0, true);
    // This is 100 behind the bow on the camera's side, the same distance as DRAW_MIN, so the first
    // direction is straight down the range and not zero.
    m_vNock = vector3df(0.0f, 300.0f, 1800.0f);
    m_fDraw = DRAW_MIN;

    if (m_pDriver)
        m_pRopeTexture = m_pDriver->getTexture("Actors/rope.tga");
    m_RopeMaterial.setTexture(0, m_pRopeTexture);
    // A flat strip seen from either side, showing its texture whatever the stage's lights.
    m_RopeMaterial.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    m_RopeMaterial.setFlag(irr::video::EMF_LIGHTING, false);

    m_Target.m_vPos = vector3df(0.0f, TARGET_Y, -200.0f);
    m_Target.m_nFace = 0x8000;
    if (m_Target.LoadModel("Actors/gj_b.bdae"))
    {
        m_Target.m_pNode->setScale(vector3df(2.0f, 2.0f, 2.0f));
        m_Target.UpdateRotateAndPosition();
    }

    m_pShadow = CMiniGame_Actor_Base::LoadStaticModel("Actors/shadow.bdae");
    if (m_pShadow)
    {
        m_pShadow->setVisible(true);
        m_pShadow->setScale(vector3df(1.0f, 1.0f, 0.5f));
    }

    if (m_Arrow.LoadModel("Actors/gj_j.bdae"))
    {
        m_Arrow.m_pNode->setScale(vector3df(2.0f, 2.0f, 2.0f));
        m_pArrowHead = m_Arrow.m_pNode->getSceneNodeFromName("jiantou");
        Show(m_pArrowHead, false);
        // As a child of the arrow the flash travels with it. Its offset is in the arrow's space,
        // so the arrow's scale of 2 turns 160 into 320 in the world.
        if (m_HitFlash.LoadModel("Actors/ball_flash3.bdae", m_Arrow.m_pNode))
        {
            m_HitFlash.m_pNode->setVisible(false);
            m_HitFlash.m_vPos = vector3df(0.0f, 0.0f, -160.0f);
            m_HitFlash.m_pNode->setScale(vector3df(3.0f, 3.0f, 3.0f));
            m_HitFlash.UpdateRotateAndPosition();
        }
    }

    m_bTargetLeft = 1;
    m_bTargetMoves = 1;
    m_nDrawFrames = 0;
    m_fSinceHit = 0.0f;
    m_nTotalScore = 0;
    m_nLevelScore = 0;
    m_nOverWait = 0;
    m_bOver = 0;
    m_fTimeLeft = 0.0f;
    // Loads the first row's target and clock. It also leaves the state at LEVEL_CHANGE, which the
    // later SetState replaces with WAIT, so the start does not go through the level pause.
    EnterLevel(0);

    SetupCamera(CAMERA_START, CAMERA_TARGET, UP);
    CMiniGame_Base::Initialize();
    SetState(MINIGAME_ARCHERY_WAIT);
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->PlayMusic(MUSIC_ARCHERY, true);
    // A step of no time puts target, shadow, bow and arrow in their places before the first frame
    // is drawn.
    Update(0.0f);
}

// Does the entry work of a state without checking where it came from; entering the same state
// again repeats that work. Only a hit uses the points.
void CMiniGame_Archery::SetState(int state, int points)
{
    m_nState = state;
    switch (state)
    {
    case MINIGAME_ARCHERY_READY:
    {
        Show(m_HitFlash.m_pNode, false);
        Show(m_pArrowHead, false);
        m_fDraw = DRAW_MIN;
        m_Bow.SetCurrentAnimation(0, true);
        RestNock();
        if (m_pStringEnd1 && m_pStringEnd2)
        {
            // The string's middle is projected to the screen once, on entering the ready state.
            // UseTouchPoint compares touches with these stored pixels, and they keep their old
            // values if the projection can't be made.
            m_vStringMid = (m_pStringEnd1->getAbsolutePosition() + m_pStringEnd2->getAbsolutePosition()) * 0.5f;
            irr::scene::ISceneCollisionManager* collision =
                m_pSceneMgr ? m_pSceneMgr->getSceneCollisionManager() : nullptr;
            if (collision)
            {
                const irr::core::position2d<int> at = collision->getScreenCoordinatesFrom3DPosition(m_vStringMid);
                m_nStringScreenX = at.X;
                m_nStringScreenY = at.Y;
            }
        }
        m_nDrawFrames = 0;
        break;
    }
    case MINIGAME_ARCHERY_DRAWING:
        m_nDrawFrames = 0;
        break;
    case MINIGAME_ARCHERY_RELEASED:
        // Direction and tension are saved now because UpdateBow shrinks m_fDraw while the string
        // springs back, before the flight begins.
        m_vShotDir = DrawDirection();
        m_fTension = m_fDraw;
        PlaySound(SOUND_RELEASE);
        break;
    case MINIGAME_ARCHERY_FLYING:
    {
        const float angle = LaunchAngle(m_fTension);
        // Splits half the tension into climb and forward speed, both in units a frame. A full draw
        // of 400 gives a rise of about 49.9 and a speed of about 193.7.
        m_fRise = m_fTension / 2.0f * std::sin(angle);
        m_fSpeed = m_fTension / 2.0f * std::cos(angle);
        break;
    }
    case MINIGAME_ARCHERY_HIT:
    {
        m_nTotalScore += points;
        irr::scene::ISceneCollisionManager* collision =
            m_pSceneMgr ? m_pSceneMgr->getSceneCollisionManager() : nullptr;
        if (collision)
        {
            const irr::core::position2d<int> at = collision->getScreenCoordinatesFrom3DPosition(m_Target.m_vPos);
            StartScoreAward(at.X, at.Y, points);
        }
        m_nLevelScore += points;
        // Restarts the time that UpdateTarget compares with HIT_HOLD_MS before it readies the next
        // shot.
        m_fSinceHit = 0.0f;
        Show(m_pArrowHead, true);
        PlaySound(SOUND_HIT);
        PlaySound(SOUND_SCORE);
        break;
    }
    case MINIGAME_ARCHERY_LEVEL_CHANGE:
        Show(m_pArrowHead, false);
        Show(m_HitFlash.m_pNode, false);
        m_fStateTime = LEVEL_PAUSE_MS;
        break;
    default:
        break;
    }
}

void CMiniGame_Archery::EnterLevel(int level)
{
    SetState(MINIGAME_ARCHERY_LEVEL_CHANGE);
    // Drops the fraction of a millisecond left on the clock before any bonus is added.
    m_fTimeLeft = std::trunc(m_fTimeLeft);
    CMiniGame_Base::EnterLevel(level);
    m_nLevelScore = 0;
    // A level outside the table falls back to row 0, and with it the clock is set afresh to 30000.
    const int row = level > 0 && level < LEVEL_COUNT ? level : 0;
    m_nTargetDepth = LEVELS[row].TargetDepth;
    m_nTargetStep = LEVELS[row].TargetStep;
    // Time left over is carried along: entering level 1 with 4200 left gives 14200. A story run
    // carries the rest over but gets no bonus.
    if (row == 0)
        m_fTimeLeft = static_cast<float>(LEVELS[0].TimeMs);
    else if (!IsStoryRun())
        m_fTimeLeft += static_cast<float>(LEVELS[row].TimeMs);
    m_nLevelTarget = LEVEL_TARGET;
}

void CMiniGame_Archery::Update(float dt)
{
    if (!m_bOver)
    {
        // The order matters. A string that finishes springing back in UpdateBow starts the flight,
        // and UpdateArrow makes its first step in the same frame.
        UpdateTarget();
        UpdateBow();
        UpdateArrow();
    }
    m_fSinceHit += dt;
    if (m_nState == MINIGAME_ARCHERY_WAIT && IsPlayStarted())
        SetState(MINIGAME_ARCHERY_READY);
    CMiniGame_Base::Update(dt);
    UpdateLevel(dt);
}

void CMiniGame_Archery::UpdateLevel(float dt)
{
    if (m_nState == MINIGAME_ARCHERY_WAIT || m_bOver)
        return;
    // The early return stops the clock for the length of the pause.
    if (m_nState == MINIGAME_ARCHERY_LEVEL_CHANGE)
    {
        m_fStateTime -= dt;
        if (m_fStateTime <= 0.0f)
        {
            m_fStateTime = 0.0f;
            SetState(MINIGAME_ARCHERY_READY);
        }
        return;
    }
    // Level 6 is the last, so there the score no longer ends the level and play goes on until the
    // clock runs out. The limit also keeps the index m_nLevel + 1 inside g_AwardTime.
    if (m_nLevelScore >= m_nLevelTarget && m_nLevel <= 5)
    {
        if (!IsStoryRun())
        {
            StartTimeAward(30, 270, g_AwardTime[m_nLevel + 1] / 1000);
            StartLevelUpBanner();
        }
        EnterLevel(m_nLevel + 1);
        return;
    }
    m_fTimeLeft -= dt;
    if (m_fTimeLeft <= 0.0f)
    {
        m_fTimeLeft = 0.0f;
        // From here on Update leaves target, bow and arrow alone, and UpdateLevel returns at its
        // top, so the result is reported once.
        m_bOver = 1;
        m_nOverWait = OVER_WAIT_FRAMES;
        // Integer division drops the remainder: a total of 125 is reported as 12.
        ReportResult(m_nLevel, LEVEL_COUNT, m_nTotalScore / 10);
        if (m_nLevel == 6)
            CAchievementManager::GetInstance()->Complete(ACHIEVEMENT_ARCHERY_LAST_LEVEL);
    }
}

// Each call after the end uses up one step of the wait, so this is not a plain query. With 40 set,
// forty calls return false and the next returns true; extra calls would shorten the end message.
bool CMiniGame_Archery::IsGameOver()
{
    if (!m_bOver)
        return false;
    if (m_nOverWait > 0)
    {
        --m_nOverWait;
        return false;
    }
    return true;
}

void CMiniGame_Archery::UpdateTarget()
{
    vector3df pos = m_Target.m_vPos;
    const vector3df old = pos;
    // The depth is taken straight from the level, so the target jumps back in one frame when a
    // level changes.
    pos.Z = static_cast<float>(m_nTargetDepth);
    if (m_bTargetMoves)
    {
        if (m_bTargetLeft)
        {
            pos.X -= static_cast<float>(m_nTargetStep);
            if (pos.X <= -TARGET_RANGE)
                m_bTargetLeft = 0;
        }
        else
        {
            pos.X += static_cast<float>(m_nTargetStep);
            if (pos.X >= TARGET_RANGE)
                m_bTargetLeft = 1;
        }
    }
    m_Target.m_vPos = pos;
    m_Target.UpdateRotateAndPosition();
    if (m_pShadow)
        m_pShadow->setPosition(vector3df(pos.X, 10.0f, pos.Z));
    if (m_nState == MINIGAME_ARCHERY_HIT)
    {
        // A stuck arrow gets the same shift as the target and so stays at the spot it hit.
        m_Arrow.m_vPos += pos - old;
        if (m_Arrow.m_pNode)
            m_Arrow.m_pNode->setPosition(m_Arrow.m_vPos);
        if (m_fSinceHit > HIT_HOLD_MS)
            SetState(MINIGAME_ARCHERY_READY);
    }
}

void CMiniGame_Archery::UseTouchPoint(int x, int y)
{
    irr::scene::ISceneCollisionManager* collision = m_pSceneMgr ? m_pSceneMgr->getSceneCollisionManager() : nullptr;
    if (!collision)
        return;
    const irr::core::line3df ray = collision->getRayFromScreenCoordinates(irr::core::position2d<int>(x, y));
    const vector3df along = ray.getVector();
    // A ray parallel to the plane has no cut point, and the division below would be by zero.
    if (along.Y == 0.0f)
        return;
    // Only the ray's forward half counts: a touch over the horizon never meets the plane below the camera.
    const float t = (TARGET_Y - ray.start.Y) / along.Y;
    if (t < 0.0f)
        return;
    const vector3df cut = ray.start + along * t;
    // Keeps the nock more than 20 behind the bow's centre, so DrawDirection has a length to work
    // with.
    if (cut.Z <= AIM_MIN_Z)
        return;
    if (m_nState == MINIGAME_ARCHERY_READY)
    {
        // The touch must fall in a square of 19 pixels each way around the stored middle. The
        // string then jumps to the finger at once.
        if (std::abs(x - m_nStringScreenX) <= GRAB_RADIUS && std::abs(y - m_nStringScreenY) <= GRAB_RADIUS)
        {
            m_vGrip = cut;
            m_vNock = cut;
            SetState(MINIGAME_ARCHERY_DRAWING);
        }
    }
    else if (m_nState == MINIGAME_ARCHERY_DRAWING)
    {
        m_vGrip = cut;
        m_vNock = cut;
    }
}

// Turns touches into nock points, then sets the draw, the bow's rotation and clip, and the resting
// arrow from them. All of this follows the touch handling, so the picture shows this frame's
// finger.
void CMiniGame_Archery::UpdateBow()
{
    CMouseEventManager* mouse = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    // Taken before the touches are handled, so the frame that lets go still measures the draw and
    // turns the bow.
    const bool aiming = m_nState == MINIGAME_ARCHERY_READY || m_nState == MINIGAME_ARCHERY_DRAWING;
    if (mouse && aiming)
    {
        if (const STouchEvent* began = mouse->isClicked())
        {
            m_pTouchId = began->pTouch;
            if (began->y > TOUCH_MIN_Y)
                UseTouchPoint(began->x, began->y);
        }
        if (const STouchEvent* moved = m_pTouchId ? mouse->isMoved(m_pTouchId) : nullptr)
            if (moved->y > TOUCH_MIN_Y)
                UseTouchPoint(moved->x, moved->y);
        if (m_pTouchId && mouse->isUnClicked(m_pTouchId) && mouse->y > TOUCH_MIN_Y)
        {
            // The release comes before the lift point is passed on. UseTouchPoint ignores the
            // released state, so the shot keeps the nock of the last drag.
            if (m_nState == MINIGAME_ARCHERY_DRAWING)
                SetState(MINIGAME_ARCHERY_RELEASED);
            UseTouchPoint(mouse->x, mouse->y);
        }
    }
    else if (mouse)
    {
        // The finger is followed outside aiming too: one put down during a flight is known when
        // the next shot is ready, and can take the string by moving onto it.
        if (const STouchEvent* began = mouse->isClicked())
            if (began->y > TOUCH_MIN_Y)
                m_pTouchId = began->pTouch;
        if (m_pTouchId && mouse->isUnClicked(m_pTouchId))
            m_pTouchId = nullptr;
    }

    const vector3df d = DrawDirection();
    if (aiming)
    {
        m_fDraw = (BOW_POS - m_vNock).getLength();
        if (m_Bow.m_pNode)
            m_Bow.m_pNode->setRotation(CGameCamera::ShortestArc(FORWARD, vector3df(-d.X, d.Y, d.Z)));
        // The finger may pull beyond 400, but the arrow and the shot's strength stop there.
        m_fDraw = std::clamp(m_fDraw, DRAW_MIN, DRAW_MAX);
    }
    if (m_nState == MINIGAME_ARCHERY_DRAWING)
        ++m_nDrawFrames;
    else if (m_nState == MINIGAME_ARCHERY_RELEASED)
    {
        // A full draw shrinks to 300, 200 and 100, then falls below the minimum, so the arrow
        // leaves in the fourth frame, counting the one of the release.
        m_fDraw -= 100.0f;
        if (m_fDraw < DRAW_MIN)
        {
            m_fDraw = DRAW_MIN;
            RestNock();
            SetState(MINIGAME_ARCHERY_FLYING);
        }
    }
    // Restarting the same clip every frame would hold it on its first key: change it only when the draw does.
    const int clip = BowClipForDraw(m_fDraw);
    if (clip != m_Bow.GetCurrentAnimation())
        m_Bow.SetCurrentAnimation(clip, true);

    if (m_nState != MINIGAME_ARCHERY_FLYING && m_nState != MINIGAME_ARCHERY_HIT)
    {
        // The arrow sits on the string at the clamped draw length. In flight and after a hit its
        // position belongs to UpdateArrow and UpdateTarget instead.
        m_Arrow.m_vPos = BOW_POS - d * m_fDraw;
        if (m_Arrow.m_pNode)
        {
            m_Arrow.m_pNode->setPosition(m_Arrow.m_vPos);
            if (m_Bow.m_pNode)
                m_Arrow.m_pNode->setRotation(m_Bow.m_pNode->getRotation());
        }
    }
}

// Moves the arrow one step, then looks 400 units ahead along its path for the target's plane. A
// step covers less than 200 units towards the target, so the plane can't be passed between two
// tests.
void CMiniGame_Archery::UpdateArrow()
{
    if (m_nState != MINIGAME_ARCHERY_FLYING)
        return;
    m_vArrowLast = m_Arrow.m_vPos;
    m_Arrow.m_vPos += m_vShotDir * m_fSpeed;
    m_Arrow.m_vPos.Y += m_fRise;
    const vector3df pos = m_Arrow.m_vPos;
    const vector3df flight = UnitOrZero(pos - m_vArrowLast);
    const vector3df ahead = pos + flight * LOOK_AHEAD;
    const vector3df span = ahead - pos;
    const float depth = static_cast<float>(m_nTargetDepth);
    bool counts = false;
    vector3df cut;
    if (span.Z != 0.0f)
    {
        cut = pos + span * ((depth - pos.Z) / span.Z);
        const float reach = span.getLength();
        // The cut counts if it lies between the arrow and the look-ahead point, that is, no
        // farther than the reach from either. Flying level at z 150 towards a plane at -200, the
        // distances are 350 and 50, so it counts; from z 300 the first is 500 and it does not.
        counts = (cut - pos).getLength() <= reach && (cut - ahead).getLength() <= reach;
    }
    const vector3df centre(m_Target.m_vPos.X, TARGET_Y, depth);
    const int points = counts ? PointsForDistance((cut - centre).getLength()) : 0;
    if (points > 0)
    {
        m_Arrow.m_vPos = cut - flight * ARROW_BACK;
        if (m_Arrow.m_pNode)
            m_Arrow.m_pNode->setPosition(m_Arrow.m_vPos);
        SetState(MINIGAME_ARCHERY_HIT, points);
        if (m_HitFlash.m_pNode)
        {
            m_HitFlash.m_pNode->setVisible(true);
            // Each hit plays the same clip 0, so the timeline goes back to its start first.
            if (m_HitFlash.m_pTimeline)
                m_HitFlash.m_pTimeline->jumpTo(0);
            m_HitFlash.SetCurrentAnimation(0, false);
        }
        return;
    }
    if (m_Arrow.m_pNode)
    {
        m_Arrow.m_pNode->setPosition(pos);
        // While climbing, the arrow keeps the rotation it had on the bow. From the top of the arc
        // on, it tips down by the ratio of fall to forward speed.
        if (m_fRise <= 0.0f)
        {
            const irr::core::quaternion heading =
                CGameCamera::ShortestArc(FORWARD, vector3df(-m_vShotDir.X, m_vShotDir.Y, m_vShotDir.Z));
            const irr::core::quaternion pitch =
                CGameCamera::ShortestArc(vector3df(0, 0, 1), UnitOrZero(vector3df(0.0f, m_fRise, m_fSpeed)));
            m_Arrow.m_pNode->setRotation(heading * pitch);
        }
    }
    // Gravity pulls every frame; a rise that only fell once it had stopped would never stop.
    m_fRise -= GRAVITY;
    // Below the ground the shot is a miss: no points, and UpdateBow puts the arrow back on the
    // string in the next frame.
    if (pos.Y < 0.0f)
        SetState(MINIGAME_ARCHERY_READY);
}

void CMiniGame_Archery::Render()
{
    if (m_pDriver)
        m_pDriver->clearBuffers(2);
    if (m_pCamera)
    {
        // Set again at each draw, so the starting view from Initialize gives way to the playing
        // view with the first frame.
        SetupCamera(CAMERA_PLAY, CAMERA_TARGET, UP);
        m_pCamera->setAspectRatio(0.75f);
        m_pCamera->updateAbsolutePosition(false);
    }
    DrawBowRope();
}

void CMiniGame_Archery::DrawBowRope()
{
    if (!m_pStringEnd1 || !m_pStringEnd2)
        return;
    const vector3df end1 = m_pStringEnd1->getAbsolutePosition();
    const vector3df end2 = m_pStringEnd2->getAbsolutePosition();
    // While drawn or springing back, the string is two straight pieces that meet at the arrow's
    // position; otherwise it is one line between the bow's ends.
    if (m_nState == MINIGAME_ARCHERY_DRAWING || m_nState == MINIGAME_ARCHERY_RELEASED)
    {
        DrawRope(end1, m_Arrow.m_vPos);
        DrawRope(end2, m_Arrow.m_vPos);
    }
    else
        DrawRope(end1, end2);
}

void CMiniGame_Archery::DrawRope(const vector3df& p, const vector3df& q)
{
    CRopeStrips::Draw(m_pDriver, m_RopeMaterial, p, q, ROPE_HALF_WIDTH, ROPE_REPEAT);
}

void CMiniGame_Archery::Render2D()
{
    CMiniGame_Hud::SInfo info;
    info.Level = m_nLevel;
    info.Story = IsStoryRun();
    // Part seconds are cut off, so the display already shows 0 during the last 999 milliseconds.
    info.SecondsLeft = static_cast<int>(m_fTimeLeft / 1000.0f);
    info.ScoreModule = 15;
    info.ScoreIconX = 405;
    info.ScoreIconY = 260;
    info.ScoreIconScale = 110;
    info.Score = info.Story ? m_nTotalScore : m_nLevelScore;
    info.Target = m_nLevelTarget;
    info.FinalLevel = m_nLevel == LEVEL_COUNT - 1;
    info.CentredTotal = info.Story;
    // The message stays up while IsGameOver counts down m_nOverWait.
    if (m_bOver && m_nOverWait > 0 && m_nState != MINIGAME_ARCHERY_LEVEL_CHANGE)
        info.EndMessage = info.FinalLevel ? STRING_END_FINAL : STRING_END_EARLY;
    info.EndAlign = 3;
    CMiniGame_Hud::Render2D(m_pGame, info);
}
