/*
 * Runs the ball of the basketball mini-game from the finger's flick to the basket, along with its
 * score, level and clock. Each frame steps a state machine: ready follows the finger, a flick
 * starts the flight, and a fall below the reset height leads through reset back to ready. In
 * flight a parabola AI supplies the position, and each bounce restarts it with a new direction and
 * speed. The current and the previous position are shared by the collision tests, the scoring and
 * the trail, so their order within the frame matters.
 */
#include "game/minigame/CMiniGame_Actor_Ball.h"

#include "game/actors/CActorBase.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/actors/ai/CActor_AISpinMove.h"
#include "game/audio/CVazManager.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/minigame/CMiniGame_Actor_Basket.h"
#include "game/minigame/CMiniGame_Basketball.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/SSfx3DSprite.h"
#include "game/system/CIrrDevice.h"

#include "engine/core/quaternion.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IVideoDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using irr::core::vector3df;

namespace
{
// The throw runs along +X toward the basket, Y is up and Z is sideways; the finger moves the ball
// along Z only.
const vector3df THROW_SPOT(-600.0f, 100.0f, 0.0f);
const vector3df SPIN_AXIS(0.0f, 0.0f, 1.0f);
const vector3df FACING_CAMERA(-1.0f, 0.0f, 0.0f);
constexpr float BALL_SCALE = 5.0f;
constexpr float SHADOW_SCALE = 0.5f;
constexpr float SHADOW_FLOOR = 10.0f;
//! The shadow on the sloped board stands this much over the line through the board's foot.
constexpr float SHADOW_SLOPE_LIFT = 90.0f;
constexpr float FLASH_SCALE = 4.0f;

// The finger (screen rules in layout units, scaled to pixels by the screen factor).
constexpr float BOTTOM_LEFT = 120.0f, BOTTOM_RIGHT = 360.0f, GRAB_TOP = 278.0f, GRAB_BOTTOM = 333.0f;
constexpr float GRAB_REACH = 60.0f;
// Tested against the touch-down point in layout units, unlike the grab limits above, which are
// scaled up and tested against pixels.
constexpr int START_LEFT = 91, START_RIGHT = 379, START_TOP = 278, START_BOTTOM = 337;
//! A flick begins once the finger rose more than this (pixels) in one move at more than FLICK_SPEED.
constexpr int FLICK_RISE = 4;
// Speeds here are squared, in pixels² per ms². In a frame of 16 ms, 0.4 needs a move of just over
// 10 pixels and THROW_SPEED one of about 12.4.
constexpr float FLICK_SPEED = 0.4f;
//! A release throws after a flick whose fastest move beat THROW_SPEED and that travelled more than THROW_TRAVEL
//! pixels each way.
constexpr float THROW_SPEED = 0.6f;
constexpr int THROW_TRAVEL = 2;

// The aim: over the basket by the power, short of it at no power.
constexpr float MAX_POWER = 10.0f;
// The aim's distance from the basket along X is 13 * power - 80: 80 short at power 0, 50 beyond at
// the full power of 10.
constexpr float AIM_PER_POWER = 13.0f;
constexpr float AIM_SHORT = 80.0f;
constexpr float AIM_OVER_RIM = 60.0f;
constexpr float AIM_UNUSED_MS = 500.0f;

// The bounces.
constexpr float CONTACT = 60.0f;
constexpr float BOARD_KEEP = 0.7f;
// The backboard is treated as an upright plane this far past the basket's centre in X, limited by
// the two half sizes below.
constexpr float BACKBOARD_BEHIND = 210.0f;
constexpr float BACKBOARD_HALF_HEIGHT = 300.0f;
constexpr float BACKBOARD_HALF_WIDTH = 200.0f;
constexpr float BACKBOARD_KEEP = 0.4f;
constexpr float RIM_RADIUS = 110.0f;
constexpr float RIM_KEEP = 0.7f;
constexpr float RIM_BEND = 0.6f;
// Speeds along a surface's normal. Above LEAVING the ball already moves away from a board and is
// not reflected again; at or below DRIVING_IN it is thrown back by the rim.
constexpr float LEAVING = 0.01f;
constexpr float DRIVING_IN = -0.02f;
//! A basket: through the rim's height within this of its centre, in the frame before and this one.
constexpr float BASKET_REACH = 70.0f;

//! The flash stands below the ball and toward the player's right.
const vector3df FLASH_OFFSET(0.0f, -50.0f, 50.0f);

// Turns pixels into layout units, while ScreenFactor goes the other way. Each takes the larger of
// the two axis factors, so x and y share one scale.
float LayoutFactor()
{
    return std::max(GetWidthProportion(), GetHeightProportion());
}

float ScreenFactor()
{
    return std::max(GetWidthProportionS2R(), GetHeightProportionS2R());
}

// A zero vector comes back unchanged, which avoids a division by zero when the ball has not moved
// or has no speed.
vector3df UnitOrSelf(const vector3df& v)
{
    const float length = v.getLength();
    return length > 0.0f ? v / length : v;
}

// The axis must have unit length, or the result is no pure rotation. The quaternion takes half the
// angle: a quarter turn gives 0.707 for both sine and cosine.
irr::core::quaternion TurnAbout(const vector3df& axis, float radians)
{
    const float s = std::sin(radians * 0.5f);
    return irr::core::quaternion(axis.X * s, axis.Y * s, axis.Z * s, std::cos(radians * 0.5f));
}
} // namespace

// The ball owns both movement AIs and deletes them in its destructor.
CMiniGame_Actor_Ball::CMiniGame_Actor_Ball()
{
    float gravity = GRAVITY;
    m_pParabola = IActor_AI::CreateActorAI(EAAI_PARABOLA_MOVE, &gravity);
    m_pSpin = IActor_AI::CreateActorAI(EAAI_SPIN_MOVE, nullptr);
}

CMiniGame_Actor_Ball::~CMiniGame_Actor_Ball()
{
    delete m_pParabola;
    delete m_pSpin;
    m_pParabola = m_pSpin = nullptr;
    ReleaseNode(m_pShadow);
    // The trail is a reference-counted scene node, so it is set to fade and this actor's reference
    // is dropped instead of deleting it.
    if (m_pTrail)
    {
        m_pTrail->m_bFading = true;
        m_pTrail->drop();
        m_pTrail = nullptr;
    }
    delete m_pFlash1; // its destructor takes the node out of the scene and drops it
    m_pFlash1 = nullptr;
}

// Scoring stays off until the ready state turns it on. The clock gets its start time last, once
// the model and the effects are set up.
void CMiniGame_Actor_Ball::Initialize()
{
    m_nTimeLeft = m_nLevel = m_nScore = m_nShownScore = 0;
    m_bCanScore = false;

    m_vPos = THROW_SPOT;
    if (LoadModel(MODEL_FILE))
        m_pNode->setScale(vector3df(BALL_SCALE, BALL_SCALE, BALL_SCALE));
    // The model has no clips: it only turns while flying.
    m_pTimeline = nullptr;
    if (m_pNode)
        m_pNode->setPosition(m_vPos);

    m_pShadow = LoadStaticModel(SHADOW_FILE);
    if (m_pShadow)
    {
        m_pShadow->setVisible(false);
        m_pShadow->setScale(vector3df(SHADOW_SCALE, SHADOW_SCALE, SHADOW_SCALE));
        m_pShadow->setPosition(vector3df(m_vPos.X, SHADOW_FLOOR, m_vPos.Z));
    }

    InitSfxEffect();
    AddFlyingEffect();

    m_bGrabbed = false;
    m_nTimeLeft = START_TIME_MS;
}

void CMiniGame_Actor_Ball::InitSfxEffect()
{
    m_pFlash1 = new SSfx3DSprite();
    // PlayHitFlash starts only a finished flash, so the flash must begin as finished. If loading
    // fails the object stays without a node, and the methods that use it test for that.
    m_pFlash1->m_bFinished = true;
    if (!m_pFlash1->Load(FLASH_FILE, nullptr, false))
        return;
    if (m_pFlash1->m_pTimeline)
        m_pFlash1->m_pTimeline->jumpTo(0);
    // Effect models are added to the scene's light.
    CActorBase::ModifyMaterialType(m_pFlash1->m_pNode, "all_add", 13);
    m_pFlash1->SetVisible(true);
    m_pFlash1->SetScale(vector3df(FLASH_SCALE, FLASH_SCALE, FLASH_SCALE));
    m_pFlash1->SetRotation(TurnAbout(vector3df(0.0f, 1.0f, 0.0f), static_cast<float>(M_PI / 2.0)));
}

void CMiniGame_Actor_Ball::AddFlyingEffect()
{
    irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager();
    if (!scene)
        return;
    m_pTrail = new CSfxTrailSceneNode(nullptr, scene, -1);
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    m_pTrail->getMaterial(0)->setTexture(0, driver ? driver->getTexture(TRAIL_TEXTURE) : nullptr);
    m_pTrail->Start({10, 0, 8, 40.0f});
}

// The order matters: the state step moves m_vPos, and only then do the node, the shadow and the
// flash take it over, so they show this frame's position.
void CMiniGame_Actor_Ball::Update(float dt)
{
    CMiniGame_Actor_Base::Update(dt);
    UpdateControlInfo();
    UpdateBallState(dt);
    UpdateRotateAndPosition();
    UpdateSfxEffect();
    // The clock runs only in states numbered from READY up and can end the game in mid-flight. It
    // drops fractions of a millisecond, and a time of exactly 0 still allows another frame.
    if (m_nBallState >= BASKETBALL_READY)
    {
        m_nTimeLeft -= static_cast<int>(dt);
        if (m_nTimeLeft < 0)
            EnterBallState(m_nLevel > 5 ? BASKETBALL_END_FINAL : BASKETBALL_END_EARLY);
    }
}

void CMiniGame_Actor_Ball::UpdateRotateAndPosition()
{
    if (m_pNode)
    {
        // A ready ball stands unturned. In other states the rotation comes from the spin AI, which
        // advances only during flight.
        if (m_nBallState == BASKETBALL_READY)
            m_pNode->setRotation(irr::core::quaternion());
        else if (m_pSpin)
        {
            SAISpinMoveState spin;
            m_pSpin->GetAIStateData(&spin);
            m_pNode->setRotation(spin.qRotation);
        }
        m_pNode->setPosition(m_vPos);
    }
    UpdateBallShadow();
}

// Does the work that is due once on entering a state; UpdateBallState does the work of each frame.
void CMiniGame_Actor_Ball::EnterBallState(BASKETBALL_STATE state)
{
    m_nBallState = state;
    switch (state)
    {
    case BASKETBALL_END_FINAL:
    case BASKETBALL_END_EARLY:
        // Without a session nothing is reported and the achievement is not given. The number of
        // baskets is worked back from the score.
        if (m_pMiniGame && m_pMiniGame->GetSession())
        {
            m_pMiniGame->ReportResult(m_nLevel, CMiniGame_Basketball::LEVEL_COUNT, m_nScore / POINTS_PER_BASKET);
            if (m_nLevel == CMiniGame_Basketball::LEVEL_COUNT - 1)
                CAchievementManager::GetInstance()->Complete(ACHIEVEMENT_BASKETBALL_LAST_LEVEL);
        }
        break;
    case BASKETBALL_READY:
    {
        m_vPos = THROW_SPOT;
        SAISpinMoveParam spin;
        spin.vAxis = SPIN_AXIS;
        spin.fSpeed = SPIN_SPEED;
        if (m_pSpin)
            m_pSpin->Initialize(&spin);
        // Turned on once per throw, and CheckWinScore turns it off again, so one throw scores at
        // most once.
        m_bCanScore = true;
        m_bFlicking = false;
        if (m_pBasket)
            m_pBasket->SetCurrentAnimation(CMiniGame_Actor_Basket::CLIP_REST, true);
        // The level is judged here and not at the moment of scoring, so the basket's speed and
        // distance change only between throws.
        UpdateGameLevel();
        break;
    }
    case BASKETBALL_FLYING:
    {
        // The power is the flick's fastest squared speed, so the caller may clear m_fMaxSpeed only
        // after this state has been entered.
        const float power = std::min(m_fMaxSpeed, MAX_POWER);
        vector3df aim;
        if (m_pBasket)
        {
            const vector3df& basket = m_pBasket->m_vPos;
            const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
            // The release point is projected onto the upright plane through the basket, and its Z
            // becomes the sideways aim. Without touch input the aim is the basket's own Z.
            const vector3df under =
                touches ? GetIntersectByScreenPnt(touches->x, touches->y, basket, FACING_CAMERA) : basket;
            aim.set(basket.X + AIM_PER_POWER * power - AIM_SHORT, basket.Y + AIM_OVER_RIM, under.Z);
        }
        vector3df velocity;
        CActor_AIParabolaMove::CalcAimAt(m_vPos, aim, vector3df(1.0f, 1.0f, 1.0f), AIM_UNUSED_MS, velocity, GRAVITY,
                                         false);
        RestartFlight(m_vPos, velocity, velocity.getLength());
        if (m_pBasket)
            m_pBasket->TakeSlope();
        if (m_pTrail)
            m_pTrail->Start(STrailStartParam::GetFlyStoneTrailParam());
        PlaySound(SOUND_THROW, false);
        break;
    }
    // Reset is left again on the next frame, when UpdateBallState enters the ready state.
    case BASKETBALL_RESET:
        if (m_pTrail)
        {
            m_pTrail->m_bFading = true;
            m_pTrail->SetActive(false);
        }
        break;
    }
}

// The end states have no case here, so once the game is over the ball no longer moves or takes
// touches.
void CMiniGame_Actor_Ball::UpdateBallState(float dt)
{
    switch (m_nBallState)
    {
    case BASKETBALL_RESET:
        EnterBallState(BASKETBALL_READY);
        break;
    case BASKETBALL_READY:
    {
        CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
        if (!touches)
            break;
        const float a = LayoutFactor();
        const float e = ScreenFactor();
        const auto inBottomZone = [e](const STouchEvent& t, float top, float bottom)
        {
            return static_cast<float>(t.x) > BOTTOM_LEFT * e && static_cast<float>(t.x) < BOTTOM_RIGHT * e &&
                   static_cast<float>(t.y) > top * e && static_cast<float>(t.y) < bottom * e;
        };
        if (const STouchEvent* down = touches->isClicked())
        {
            m_LastEvent = *down;
            m_pTouchId = down->pTouch;
            m_nStartX = static_cast<int>(static_cast<float>(down->x) * a);
            m_nStartY = static_cast<int>(static_cast<float>(down->y) * a);
            const vector3df p = GetIntersectByScreenPnt(down->x, down->y, m_vPos, FACING_CAMERA);
            // A grab needs the finger inside the pixel zone and also near the ball in the world.
            // With a screen factor of 2 the zone is x 240..720 and y 556..666.
            m_bGrabbed = inBottomZone(*down, GRAB_TOP, GRAB_BOTTOM) &&
                         static_cast<float>(std::abs(static_cast<int>(m_vPos.Z - p.Z))) < GRAB_REACH * e;
        }
        if (m_bGrabbed)
            if (const STouchEvent* moved = touches->isMoved(m_pTouchId))
            {
                // Screen y grows downward, so dy is positive for a rising finger. A move of 6
                // across and 10 up in 16 ms gives 136 / 256 = 0.53: enough to begin a flick, too
                // slow for a throw. A dt of 0 counts as no speed.
                const float dx = static_cast<float>(moved->x - m_LastEvent.x);
                const float dy = static_cast<float>(m_LastEvent.y - moved->y);
                const float speed = dt > 0.0f ? (dx * dx + dy * dy) / (dt * dt) : 0.0f;
                if (!m_bFlicking && m_LastEvent.y - moved->y > FLICK_RISE && speed > FLICK_SPEED)
                {
                    m_FlickStart = *moved;
                    m_bFlicking = true;
                }
                // The huge bottom limit leaves the zone open downward. A flick that begins while
                // the finger is still in this zone is cancelled at once, so it counts only from a
                // move that ends outside.
                if (inBottomZone(*moved, GRAB_TOP, 1.0e9f))
                {
                    // Still at the throwing spot: no flick yet; the ball follows the finger sideways.
                    m_bFlicking = false;
                    if (StartedInStartArea())
                        m_vPos.Z = GetIntersectByScreenPnt(moved->x, moved->y, m_vPos, FACING_CAMERA).Z;
                }
                m_LastEvent = *moved;
                m_fMaxSpeed = std::max(m_fMaxSpeed, speed);
            }
        if (m_pTouchId && touches->isUnClicked(m_pTouchId))
        {
            const int rx = touches->x, ry = touches->y;
            if (m_bFlicking && std::abs(rx - m_FlickStart.x) > THROW_TRAVEL &&
                std::abs(m_FlickStart.y - ry) > THROW_TRAVEL && m_fMaxSpeed > THROW_SPEED && StartedInStartArea())
            {
                // The order is needed: entering the flight reads m_fMaxSpeed as the power, and
                // only then is it cleared for the next throw.
                EnterBallState(BASKETBALL_FLYING);
                m_bFlicking = false;
                m_fMaxSpeed = 0.0f;
            }
            m_bGrabbed = false;
        }
        break;
    }
    case BASKETBALL_FLYING:
    {
        const int ms = static_cast<int>(dt);
        IAIStateData flight;
        if (m_pParabola)
        {
            m_pParabola->Update(ms);
            m_pParabola->GetAIStateData(&flight);
        }
        if (m_pSpin)
            m_pSpin->Update(ms);
        // Tested before m_vPos is replaced, so the ball keeps its last position until the ready
        // state puts it back.
        if (flight.vPos.Y < RESET_HEIGHT)
        {
            EnterBallState(BASKETBALL_RESET);
            break;
        }
        // The old position must be kept before the new one is taken: the rim steps the ball back
        // to it, and scoring and the trail need both ends of the step.
        m_vLastPos = m_vPos;
        m_vPos = flight.vPos;
        bool bounced = ProcessCollide_DeclineFlat();
        if (!bounced)
        {
            // Both tests run before their results are joined, so a backboard hit does not skip the
            // rim. Neither runs in a frame in which the sloped board turned the ball.
            const bool backboard = ProcessCollide_Flat();
            const bool rim = ProcessCollide_Ring();
            bounced = backboard || rim;
        }
        if (bounced)
            PlayHitFlash();
        CheckWinScore();
        UpdateFlyingEffect();
        break;
    }
    default:
        break;
    }
}

bool CMiniGame_Actor_Ball::StartedInStartArea() const
{
    return m_nStartX >= START_LEFT && m_nStartX <= START_RIGHT && m_nStartY > START_TOP && m_nStartY <= START_BOTTOM;
}

vector3df CMiniGame_Actor_Ball::GetVelocity() const
{
    IAIStateData state;
    if (m_pParabola)
        m_pParabola->GetAIStateData(&state);
    return state.vVelocity;
}

// Direction and speed are passed separately, so a bounce can hand over a reflected velocity of any
// length together with its reduced speed.
void CMiniGame_Actor_Ball::RestartFlight(const vector3df& from, const vector3df& velocity, float speed)
{
    SAIParabolaMoveParam flight;
    flight.vStart = from;
    flight.vDirection = UnitOrSelf(velocity);
    flight.fFactor = speed;
    if (m_pParabola)
        m_pParabola->Initialize(&flight);
}

bool CMiniGame_Actor_Ball::ProcessCollide_DeclineFlat()
{
    if (!m_pBasket)
        return false;
    const vector3df& n = m_pBasket->m_vSlopeNormal;
    // The signed distance to the board's plane, for a normal of unit length. It has no lower
    // limit, so a ball that went through the plane within one frame still counts as touching.
    const float d = n.dotProduct(m_vPos) - n.dotProduct(m_pBasket->m_vSlopePoint);
    if (d > CONTACT)
        return false;
    // The board sounds on every frame of contact, also while the ball leaves it.
    PlaySound(SOUND_BOUNCE, false);
    const vector3df v = GetVelocity();
    const float along = v.dotProduct(n);
    if (along > LEAVING)
        return false;
    // Mirrors the velocity at the board: with the normal (-0.707, 0.707, 0), a fall of (0, -10, 0)
    // becomes (-10, 0, 0), and the new speed is 7.
    RestartFlight(m_vPos, v + n * (2.0f * std::fabs(along)), BOARD_KEEP * v.getLength());
    return true;
}

bool CMiniGame_Actor_Ball::ProcessCollide_Flat()
{
    if (!m_pBasket)
        return false;
    const vector3df& b = m_pBasket->m_vPos;
    // The contact zone is a box around the backboard, reaching 60 units before and behind its
    // plane, so the ball can stay in it for several frames. The LEAVING test below keeps it from
    // being reflected again on its way out.
    if (std::fabs(m_vPos.X - (b.X + BACKBOARD_BEHIND)) > CONTACT || std::fabs(m_vPos.Y - b.Y) > BACKBOARD_HALF_HEIGHT ||
        std::fabs(m_vPos.Z - b.Z) > BACKBOARD_HALF_WIDTH)
        return false;
    PlaySound(SOUND_BOUNCE, true);
    const vector3df n(-1.0f, 0.0f, 0.0f);
    const vector3df v = GetVelocity();
    const float along = v.dotProduct(n);
    if (along > LEAVING)
        return false;
    // Only X is turned round: (10, 5, 0) becomes (-10, 5, 0), and the speed falls from 11.2 to
    // about 4.5.
    RestartFlight(m_vPos, v + n * (2.0f * std::fabs(along)), BACKBOARD_KEEP * v.getLength());
    return true;
}

bool CMiniGame_Actor_Ball::ProcessCollide_Ring()
{
    if (!m_pBasket)
        return false;
    const vector3df& b = m_pBasket->m_vPos;
    // Finds the rim point nearest to the ball by going RIM_RADIUS out from the centre in the
    // ball's horizontal direction. A ball 150 out and 30 up is (40, 30) from that point, so 50
    // away: a hit with the normal (0.8, 0.6).
    const vector3df h = UnitOrSelf(vector3df(m_vPos.X - b.X, 0.0f, m_vPos.Z - b.Z));
    const vector3df nearest = b + h * RIM_RADIUS;
    const vector3df r = m_vPos - nearest;
    if (r.getLength() > CONTACT)
        return false;
    PlaySound(SOUND_BOUNCE, true);
    // Stepping back takes the ball out of the contact before the new flight starts. As both
    // positions are then equal, this frame cannot score.
    m_vPos = m_vLastPos;
    const vector3df n = UnitOrSelf(r);
    const vector3df v = GetVelocity();
    const float along = v.dotProduct(n);
    if (along <= DRIVING_IN)
        RestartFlight(m_vPos, v + n * (2.0f * std::fabs(along)), RIM_KEEP * v.getLength());
    else
    {
        // Moving out of the rim already: the path only bends.
        const vector3df bent = v + n * (RIM_BEND * along);
        RestartFlight(m_vPos, bent, bent.getLength());
    }
    m_pBasket->SetCurrentAnimation(CMiniGame_Actor_Basket::CLIP_RIM_HIT, false);
    return true;
}

void CMiniGame_Actor_Ball::CheckWinScore()
{
    if (!m_bCanScore || m_nBallState != BASKETBALL_FLYING || !m_pBasket)
        return;
    const vector3df& b = m_pBasket->m_vPos;
    const auto within = [&b](const vector3df& p)
    { return vector3df(p.X - b.X, 0.0f, p.Z - b.Z).getLength() < BASKET_REACH; };
    // A basket is a downward crossing of the rim's height between two frames, with both positions
    // near the centre. Testing the crossing also catches a fast ball that is never seen exactly at
    // that height.
    if (!(m_vLastPos.Y > b.Y && m_vPos.Y < b.Y && within(m_vPos) && within(m_vLastPos)))
        return;
    m_bCanScore = false;
    // The shown score keeps the value from before this basket, while m_nScore already has the new
    // one.
    m_nShownScore = m_nScore;
    m_nScore += POINTS_PER_BASKET;
    m_pBasket->SetCurrentAnimation(CMiniGame_Actor_Basket::CLIP_SCORED, false);
    PlaySound(SOUND_BASKET, false);
}

// Rises by one level at most per call. The last level has no next one, so its score limit is not
// looked up.
void CMiniGame_Actor_Ball::UpdateGameLevel()
{
    const int last = CMiniGame_Basketball::LEVEL_COUNT - 1;
    bool rose = false;
    if (m_nLevel >= 0 && m_nLevel < last && m_nScore >= g_LevelInfo[m_nLevel].nScore)
    {
        ++m_nLevel;
        rose = true;
    }
    // Comparing with the basket's own level applies each change once. Odd levels speed the basket
    // up; even ones restore the base speed and shift it by m_fStep. The stand is moved by the same
    // step, or it would part from the basket.
    if (m_pBasket && m_nLevel != m_pBasket->m_nLevel)
    {
        m_pBasket->m_nLevel = m_nLevel;
        if (m_nLevel % 2 == 1)
            m_pBasket->m_fSpeed *= m_pBasket->m_fSpeedUp;
        else
        {
            m_pBasket->m_fSpeed = m_pBasket->m_fBaseSpeed;
            m_pBasket->m_vPos.X += m_pBasket->m_fStep;
            m_pBasket->MoveStand(vector3df(m_pBasket->m_fStep, 0.0f, 0.0f));
        }
    }
    // A story run keeps its clock: no time, no banner.
    if (!rose || (m_pMiniGame && m_pMiniGame->IsStoryRun()))
        return;
    // The bonus is that of the level just reached, as m_nLevel has already risen. It is in
    // milliseconds, and the award shows whole seconds: 5000 gives 5.
    const int bonus = g_LevelInfo[m_nLevel].nTimeBonus;
    m_nTimeLeft += bonus;
    if (m_pMiniGame)
    {
        m_pMiniGame->StartLevelUpBanner();
        m_pMiniGame->StartTimeAward(30, 270, bonus / 1000);
    }
}

// Before the board's foot the shadow lies flat on the floor. Past it the shadow climbs one unit
// for each unit of X, which matches its tilt of 45 degrees: 100 units past the foot it is at
// height 190.
void CMiniGame_Actor_Ball::UpdateBallShadow()
{
    if (!m_pShadow)
        return;
    const vector3df foot = m_pBasket ? m_pBasket->m_vStandEnd1 : vector3df();
    if (m_vPos.X < foot.X)
    {
        m_pShadow->setPosition(vector3df(m_vPos.X, SHADOW_FLOOR, m_vPos.Z));
        // The flag limits the turning to the frame in which the ball crosses the foot.
        if (m_bShadowTilted)
        {
            m_pShadow->setRotation(irr::core::quaternion());
            m_bShadowTilted = false;
        }
    }
    else
    {
        m_pShadow->setPosition(vector3df(m_vPos.X, m_vPos.X - foot.X + SHADOW_SLOPE_LIFT, m_vPos.Z));
        if (!m_bShadowTilted)
        {
            m_pShadow->setRotation(TurnAbout(vector3df(0.0f, 0.0f, 1.0f), static_cast<float>(-M_PI / 4.0)));
            m_bShadowTilted = true;
        }
    }
}

// A hit during a running flash is ignored, so the animation is not restarted by a run of contacts.
void CMiniGame_Actor_Ball::PlayHitFlash()
{
    if (!m_pFlash1 || !m_pFlash1->m_bFinished || !m_pFlash1->m_pNode)
        return;
    m_pFlash1->SetVisible(true);
    if (irr::scene::ITimelineController* timeline = m_pFlash1->m_pTimeline)
    {
        timeline->setClip(0);
        timeline->setLoop(false);
        timeline->EndCallback = &SSfx3DSprite::AnimFinishedNew;
        timeline->UserData = m_pFlash1;
    }
    m_pFlash1->m_bFinished = false;
}

// The flash follows the ball even while hidden, so it is in place when a hit shows it.
void CMiniGame_Actor_Ball::UpdateSfxEffect()
{
    if (!m_pFlash1 || !m_pFlash1->m_pNode)
        return;
    m_pFlash1->SetPosition(m_vPos + FLASH_OFFSET);
    if (m_pFlash1->m_bFinished)
        m_pFlash1->SetVisible(false);
}

void CMiniGame_Actor_Ball::UpdateFlyingEffect()
{
    if (!m_pTrail)
        return;
    // The normal is horizontal and at right angles to the flight: for d = (1, 0, 0) it is (0, 0,
    // 1). In a frame where the rim stepped the ball back, d and the normal are zero.
    const vector3df d = UnitOrSelf(m_vPos - m_vLastPos);
    m_pTrail->AddTrackPointWithNormal(m_vLastPos, vector3df(-d.Z, 0.0f, d.X));
    m_pTrail->Update();
}

// Cuts the ray through the pixel with the plane given by point and normal. Without a scene, or
// with a ray parallel to the plane, the origin is returned.
vector3df CMiniGame_Actor_Ball::GetIntersectByScreenPnt(int x, int y, const vector3df& point,
                                                       const vector3df& normal) const
{
    irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager();
    irr::scene::ISceneCollisionManager* screen = scene ? scene->getSceneCollisionManager() : nullptr;
    if (!screen)
        return vector3df();
    const irr::core::line3df ray = screen->getRayFromScreenCoordinates(irr::core::position2di(x, y));
    const vector3df d = ray.end - ray.start;
    const float across = normal.dotProduct(d);
    if (across == 0.0f)
        return vector3df();
    // The result is not limited to the ray's two ends. For the plane X = 0 with the normal (-1, 0,
    // 0) and a ray from X -1000 to 1000, t is -1000 / -2000 = 0.5.
    const float t = (normal.dotProduct(point) - normal.dotProduct(ray.start)) / across;
    return ray.start + d * t;
}

// A sound skipped because it is still playing is not counted either, while a missing sound manager
// does not stop the counting.
void CMiniGame_Actor_Ball::PlaySound(int id, bool unlessPlaying)
{
    CVazManager* vaz = CVazManager::GetVaz();
    if (unlessPlaying && vaz && vaz->IsSoundPlaying(id))
        return;
    if (id == SOUND_BOUNCE)
        ++m_nBounceSounds;
    else if (id == SOUND_THROW)
        ++m_nThrowSounds;
    else if (id == SOUND_BASKET)
        ++m_nBasketSounds;
    if (vaz)
        vaz->PlaySound(id);
}
