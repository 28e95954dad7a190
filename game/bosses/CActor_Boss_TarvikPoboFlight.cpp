// The final boss's flight: the way points it flies between, the chase sub-machine (a straight flight that overshoots
// the way point, circling it, flying back up, held by the chain, turning before a flight), the choice of the way
// point to keep to, and the chain's pull.
#include "game/bosses/CActor_Boss_TarvikPobo.h"

#include "game/bosses/tables/TarvikPoboTables.h"

#include "game/actors/ai/CActor_AIRotateMove.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CGame.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

using irr::core::vector3df;

namespace
{

//! Way points hang this far above the ground below them.
constexpr float WAY_POINT_LIFT = 50.0f;
constexpr float FLY_SPEED = 2.0f; //!< units per ms
//! How far a straight flight carries past its way point: the radius the boss then circles it at.
constexpr float OVERSHOOT = 300.0f;
constexpr float OVERSHOOT_LAST_PHASE = 100.0f;
//! The distance from the way point a flight back up ends at.
constexpr float FLY_BACK_RADIUS = 300.0f;
constexpr float HOVER_RADIANS_PER_MS = 0.0017952f; //!< a turn in 3500 ms
//! Added to the yaw towards the hero wherever the boss turns to him.
constexpr int FACE_HERO_OFFSET = 2000;
constexpr int HOVER_TURN = 1500;
constexpr int FLY_BACK_TURN = 1500;
constexpr int FLY_BACK_SLACK = 99;
constexpr int TURN_STEP = 2000;
constexpr int PULL_TURN = 6000;
constexpr int LAST_PHASE = 2;

// The choice of a way point.
constexpr int SCREEN_CENTRE_X = 240;
constexpr int KEEP_SCREEN_ERROR = 199;
constexpr float KEEP_HERO_DISTANCE = 1800.0f;
constexpr float NEAREST_CANDIDATE = 200.0f;
constexpr float SEARCH_FIRST = 500.0f;
constexpr float SEARCH_STEP = 500.0f;
constexpr float SEARCH_LAST = 8000.0f;
constexpr int TOLERANCE_FIRST = 50;
constexpr int TOLERANCE_STEP = 30;
constexpr int TOLERANCE_LAST = 150;
//! The last entries of the list are the casters' points, never flown to by the choice.
constexpr int CASTER_POINTS = 3;

void LogFlight(const char* line)
{
    irr::os::Printer::log(line, irr::ELL_WARNING);
}

//! Horizontal part of v made unit; zero when it has none.
vector3df FlatUnit(const vector3df& v)
{
    vector3df flat(v.X, 0.0f, v.Z);
    if (flat.X == 0.0f && flat.Z == 0.0f)
        return vector3df();
    return flat.normalize();
}

} // namespace

// --- way points ----------------------------------------------------------------------------------------------------

void CActor_Boss_TarvikPobo::LoadWayPoint()
{
    m_nWayPointCount = 0;
    CGameObject_WayPoint* wp = FindWayPoint(m_nWayPoint1);
    while (wp && m_nWayPointCount < MAX_WAY_POINTS)
    {
        const vector3df at = wp->GetPosition();
        float ground = 0.0f;
        if (!GroundBelow(at.X, at.Z, ground))
            ground = 0.0f;
        m_aWayPoints[m_nWayPointCount++] = vector3df(at.X, ground + WAY_POINT_LIFT, at.Z);
        wp = wp->GetLinkWayPoint();
    }
    char line[160];
    if (wp)
    {
        std::snprintf(line, sizeof line, "final boss: its way point chain from %d runs past %d points; the rest ignored",
                      m_nWayPoint1, MAX_WAY_POINTS);
        LogFlight(line);
    }
    if (m_nWayPointCount == 0)
    {
        // Every step of the fight names a way point: the boss keeps to where it stands.
        std::snprintf(line, sizeof line, "final boss: no way point %d; its start position is its only way point",
                      m_nWayPoint1);
        LogFlight(line);
        m_aWayPoints[m_nWayPointCount++] = m_vPos;
    }
    else if (m_nWayPointCount <= CASTER_POINTS)
    {
        std::snprintf(line, sizeof line,
                      "final boss: %d way points from %d, none to fly between beside the casters' three",
                      m_nWayPointCount, m_nWayPoint1);
        LogFlight(line);
    }
}

// --- chase states --------------------------------------------------------------------------------------------------

void CActor_Boss_TarvikPobo::SetChaseState(BOSS_TARVIK_CHASE_STATE state)
{
    m_nChaseState = state;
    m_fFlyTime = 0.0f;
    switch (state)
    {
    case CHASE_FLY:
    {
        m_vFlyStart = vector3df(m_vPos.X, m_fFlightHeight, m_vPos.Z);
        const vector3df d = WayPoint(m_nCurWayPoint) - m_vFlyStart;
        m_fFlyLength = d.getLength() + (m_nPhase == LAST_PHASE ? OVERSHOOT_LAST_PHASE : OVERSHOOT);
        m_vFlyDir = FlatUnit(d);
        break;
    }
    case CHASE_HOVER:
        if (m_pCircle)
        {
            SAIRotateMoveParam circle;
            circle.vPoint = m_vPos;
            circle.vCentre = WayPoint(m_nCurWayPoint);
            circle.vAxis = vector3df(0.0f, -1.0f, 0.0f);
            circle.fSpeed = HOVER_RADIANS_PER_MS;
            m_pCircle->Initialize(&circle);
        }
        break;
    case CHASE_FLY_BACK:
    {
        m_vFlyStart = m_vPos;
        const vector3df wp = WayPoint(m_nCurWayPoint);
        vector3df goal = wp + FlatUnit(m_vPos - wp) * FLY_BACK_RADIUS;
        goal.Y = m_fFlightHeight;
        const vector3df d = goal - m_vFlyStart;
        m_fFlyLength = d.getLength();
        m_vFlyDir = m_fFlyLength > 0.0f ? d / m_fFlyLength : vector3df();
        CBossSkeleton::PlaySound(tarvik_tables::SOUND_LOCKED);
        break;
    }
    default:
        break;
    }
}

//! Carries the boss along its straight flight; on arrival it circles the way point from where the flight ended.
static bool AdvanceFlight(float& elapsed, float ms, float length, const vector3df& start, const vector3df& dir,
                          vector3df& pos)
{
    elapsed += ms;
    float f = elapsed * FLY_SPEED;
    const bool arrived = f >= length;
    if (arrived)
        f = length;
    pos = start + dir * f;
    return arrived;
}

void CActor_Boss_TarvikPobo::UpdateChaseState()
{
    switch (m_nChaseState)
    {
    case CHASE_FLY:
        if (AdvanceFlight(m_fFlyTime, m_fFrameTime, m_fFlyLength, m_vFlyStart, m_vFlyDir, m_vPos))
        {
            m_nPrevWayPoint = m_nCurWayPoint;
            SetChaseState(CHASE_HOVER);
        }
        break;
    case CHASE_HOVER:
    {
        m_fFlyTime += m_fFrameTime;
        if (Hero())
        {
            const vector3df toHero = HeroPosition() - m_vPos;
            const int target = CVectorHelper::DegreeFromCoordinate(toHero.X, toHero.Z) + FACE_HERO_OFFSET;
            m_nAngleY = CBossSkeleton::Turn(m_nAngleY, target & 0xFFFF, 1.0f, HOVER_TURN);
        }
        if (GetCurrentAnimation() == tarvik_tables::CLIP_FLY && m_pCircle)
        {
            m_pCircle->Update(static_cast<int>(m_fFrameTime));
            SAIRotateMoveState circle;
            m_pCircle->GetAIStateData(&circle);
            m_vPos = circle.vPos;
        }
        if (GetCurrentAnimation() != tarvik_tables::CLIP_FEATHER && m_nPhase != LAST_PHASE && CheckCurIfNearnest() == 0)
            SetChaseState(CHASE_TURN);
        break;
    }
    case CHASE_FLY_BACK:
    {
        if (AdvanceFlight(m_fFlyTime, m_fFrameTime, m_fFlyLength, m_vFlyStart, m_vFlyDir, m_vPos))
        {
            m_nPrevWayPoint = m_nCurWayPoint;
            SetChaseState(CHASE_HOVER);
        }
        const vector3df toPoint = WayPoint(m_nCurWayPoint) - m_vPos;
        const int target = CVectorHelper::DegreeFromCoordinate(toPoint.X, toPoint.Z);
        const int diff = CVectorHelper::DegreeDiff(m_nAngleY, target);
        if (diff > FLY_BACK_SLACK || diff < -FLY_BACK_SLACK)
            m_nAngleY = CBossSkeleton::Turn(m_nAngleY, target, 1.0f, FLY_BACK_TURN);
        break;
    }
    case CHASE_TURN:
    {
        const vector3df leg = WayPoint(m_nCurWayPoint) - WayPoint(m_nPrevWayPoint);
        const int target = CVectorHelper::DegreeFromCoordinate(leg.X, leg.Z);
        const int diff = CVectorHelper::DegreeDiff(m_nAngleY, target);
        if (diff > TURN_STEP || diff < -TURN_STEP)
        {
            m_nAngleY = (m_nAngleY + (diff > 0 ? TURN_STEP : -TURN_STEP)) & 0xFFFF;
        }
        else
        {
            m_nAngleY = target;
            SetChaseState(CHASE_FLY);
        }
        break;
    }
    default: // held: the chain moves the boss
        break;
    }
}

// --- the choice of a way point -------------------------------------------------------------------------------------

int CActor_Boss_TarvikPobo::CheckCurIfNearnest()
{
    const int state = GetState();
    if (state == STATE_LOCKED || state == STATE_DYING)
        return 1;
    irr::scene::ISceneCollisionManager* screen =
        m_pSceneManager ? m_pSceneManager->getSceneCollisionManager() : nullptr;
    // Screen x in the 480-wide layout space the screen's positions are measured in, whose middle is 240; off
    // screen, behind the camera or without one, a point is as far from the middle as a point can be.
    const float layout = GetWidthProportion();
    auto screenError = [&](const vector3df& p) {
        if (!screen)
            return INT_MAX;
        const int pixel = screen->getScreenCoordinatesFrom3DPosition(vector3df(p.X, p.Y + m_fFlightHeight, p.Z)).X;
        return std::abs(static_cast<int>(static_cast<float>(pixel) * layout) - SCREEN_CENTRE_X);
    };
    const vector3df hero = HeroPosition();
    const vector3df current = WayPoint(m_nCurWayPoint);
    if (screenError(current) <= KEEP_SCREEN_ERROR && current.getDistanceFrom(hero) < KEEP_HERO_DISTANCE)
        return 1;

    // The camera keeps no route on a stage without a segment: then no point counts as behind the hero.
    vector3df route;
    const CGameCamera* camera = Camera();
    if (camera && camera->m_pCurNode && camera->m_pNextNode)
    {
        route = camera->m_pNextNode->vPos - camera->m_pCurNode->vPos;
        if (route.getLengthSQ() > 0.0f)
            route.normalize();
    }
    const int candidates = m_nWayPointCount - CASTER_POINTS;
    float limit = SEARCH_FIRST;
    int tolerance = TOLERANCE_FIRST;
    for (;;)
    {
        int best = -1;
        int bestError = INT_MAX;
        for (int i = 0; i < candidates; ++i)
        {
            const vector3df& p = m_aWayPoints[i];
            if ((p - hero).dotProduct(route) < 0.0f)
                continue;
            const float d = p.getDistanceFrom(hero);
            if (d <= NEAREST_CANDIDATE || d >= limit)
                continue;
            const int error = screenError(p);
            if (error < bestError)
            {
                best = i;
                bestError = error;
            }
        }
        if (limit > SEARCH_LAST)
            return 1;
        if (tolerance > TOLERANCE_LAST)
        {
            limit += SEARCH_STEP;
            tolerance = TOLERANCE_FIRST;
        }
        if (bestError < tolerance)
        {
            if (best >= 0 && best != m_nPrevWayPoint)
            {
                m_nCurWayPoint = best;
                return 0;
            }
            return 1;
        }
        tolerance += TOLERANCE_STEP;
    }
}

// --- the chain's pull ----------------------------------------------------------------------------------------------

bool CActor_Boss_TarvikPobo::MoveByPull(vector3df offset)
{
    if (!m_pBackGround)
        return false;
    vector3df moved = m_vPos;
    m_pBackGround->MoveWithSpeed(moved, offset, this, 0, nullptr, nullptr, nullptr);
    const bool slid = moved.X != m_vPos.X || moved.Z != m_vPos.Z;
    // The air move answers the height of its probe, 40 above where it started: taken as it is, every pull that drags
    // the boss down would lift it. The height follows the pull, the ground plane the collision world.
    m_vPos.set(moved.X, m_vPos.Y + offset.Y, moved.Z);
    if (Hero())
    {
        const vector3df toHero = HeroPosition() - m_vPos;
        const int target = CVectorHelper::DegreeFromCoordinate(toHero.X, toHero.Z) + FACE_HERO_OFFSET;
        m_nAngleY = CBossSkeleton::Turn(m_nAngleY, target & 0xFFFF, 1.0f, PULL_TURN);
    }
    return slid;
}
