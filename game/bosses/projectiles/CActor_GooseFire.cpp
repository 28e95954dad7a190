/*
 * Runs a fixed turret through three states: waiting until the hero is in range, firing one stone,
 * then cooling for the interval. Initialize builds the fan once from the look direction. Each
 * update in view then turns the fan toward the hero before the state steps, so a shot leaves under
 * that same update's turn. The shot state picks the next fan angle and goes to cooling, or back to
 * waiting when the hero is out of range. Touch damage is tested while cooling and firing.
 */
#include "game/bosses/projectiles/CActor_GooseFire.h"

#include "game/actors/ai/AIMath.h"
#include "game/bosses/projectiles/CActor_WeaponLineFireStone.h"
#include "game/bosses/projectiles/tables/GooseFireTables.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"

#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <cstdio>

using irr::core::quaternion;
using irr::core::vector3df;
using namespace goose_tables;

namespace
{
// A state added to the enum needs a row here, since a state without one has neither entry nor
// step.
const SProjectileStateRow GOOSE_ROWS[] = {
    {CActor_GooseFire::STATE_COOLING, PROJECTILE_HANDLER(CActor_GooseFire, EnterCooling),
     PROJECTILE_HANDLER(CActor_GooseFire, StepCooling)},
    {CActor_GooseFire::STATE_FIRING, PROJECTILE_HANDLER(CActor_GooseFire, EnterFiring),
     PROJECTILE_HANDLER(CActor_GooseFire, StepFiring)},
    {CActor_GooseFire::STATE_WAITING, PROJECTILE_HANDLER(CActor_GooseFire, EnterWaiting),
     PROJECTILE_HANDLER(CActor_GooseFire, StepWaiting)},
};

constexpr float GOOSE_PI = static_cast<float>(AIMath::PI);
} // namespace

CActor_GooseFire::CActor_GooseFire() : CActor_Projectile(GOOSE_TABLE)
{
    SetStateTable(GOOSE_ROWS, static_cast<int>(sizeof GOOSE_ROWS / sizeof GOOSE_ROWS[0]));
}

// Worked through with v = (1, 0, 0) and a quarter turn about z, u = (0, 0, 0.707) and w = 0.707:
// vu is (0, -0.707, 0), the second term adds (0, -1, 0), the third (-1, 0, 0), and the result is
// (0, -1, 0).
vector3df CActor_GooseFire::TurnBy(const vector3df& v, const quaternion& q)
{
    const vector3df u(q.X, q.Y, q.Z);
    const vector3df vu = v.crossProduct(u);
    return v + vu * (2.0f * q.W) + vu.crossProduct(u) * 2.0f;
}

void CActor_GooseFire::Initialize()
{
    CActorBase::Initialize();
    // Has to come before the flag is cleared, because InitModel sets m_bNoCameraClip to 1.
    InitModel();
    // A placed statue: the camera's view decides whether it acts.
    m_bNoCameraClip = 0;
    m_pBodyNode = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(GOOSE_BODY_NODE) : nullptr;
    m_pMuzzleNode = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(GOOSE_MUZZLE_NODE) : nullptr;
    if (!m_pBodyNode || !m_pMuzzleNode)
    {
        char line[160];
        std::snprintf(line, sizeof line, "model without %s%s%s: the turret's own position serves",
                      m_pBodyNode ? "" : GOOSE_BODY_NODE, !m_pBodyNode && !m_pMuzzleNode ? " and " : "",
                      m_pMuzzleNode ? "" : GOOSE_MUZZLE_NODE);
        LogProjectile(line);
    }

    m_nFanSize = PROPERTY_GET(GOOSE_FAN_PROPERTY);
    // A size below 1 is raised and written back, so the property and m_nFanSize agree.
    if (m_nFanSize < 1)
    {
        m_nFanSize = 1;
        PROPERTY_SET(GOOSE_FAN_PROPERTY, 1);
    }
    // Cut toward zero and held in the int range: the period is outside data.
    m_nInterval = AIMath::TruncToInt(static_cast<float>(PROPERTY_GET(GOOSE_PERIOD_PROPERTY)) * FRAME_DIVISOR);
    // A period property of 10 gives 666 ms.
    m_nElapsed = m_nInterval;

    // R: the look turned a quarter about the vertical; the fan tilts about A, starting (n / 2) steps up at B.
    const vector3df d = AIMath::NormalizedUnlessZero(m_vLookAt - m_vPos);
    // The integer half makes a fan of 5 start two steps up and run +2, +1, 0, -1, -2; a fan of 4
    // runs +2, +1, 0, -1.
    const vector3df r(d.Z, d.Y, -d.X);
    m_vFanAxis.set(r.Z, 0.0f, -r.X);
    const float phi = static_cast<float>(m_nFanSize / 2) * GOOSE_FAN_STEP;
    const float s = std::sin(phi / 2.0f);
    m_vFanStart = TurnBy(r, quaternion(m_vFanAxis.X * s, m_vFanAxis.Y * s, m_vFanAxis.Z * s, std::cos(phi / 2.0f)));
    // The z is negated here just as in RotateToHero, so the two angles can be subtracted.
    m_fBaseYaw = CVectorHelper::RadiusFromCoofdinate(r.X, -r.Z);

    m_nFanIndex = 0;
    // The node must have its placed facing before m_qBase is read: later turns are composed with
    // that base, not with the turn before, so they do not pile up.
    UpdateRotateAndPosition();
    if (m_pSceneNode)
        m_qBase = m_pSceneNode->getRotation();
    EnterState(STATE_WAITING);
}

// Replaces the base's Update entirely. Out of view nothing advances, the cooling time included.
void CActor_GooseFire::Update()
{
    UpdateForCameraClip();
    if (!IsVisiable())
        return;
    RotateToHero();
    UpdateState();
}

void CActor_GooseFire::RotateToHero()
{
    CActor_Hero* hero = GetHero();
    if (!hero)
        return;
    // With a base yaw of 0.1 and a hero at 6.2, the difference 6.1 wraps to about -0.18, a small
    // turn instead of nearly a full one.
    float a = CVectorHelper::RadiusFromCoofdinate(hero->m_vPos.X - m_vPos.X, -(hero->m_vPos.Z - m_vPos.Z)) -
              m_fBaseYaw;
    // Both angles lie in [0, 2pi): wrapped, a hero just across the base yaw's zero is near it, not a turn away.
    if (a > GOOSE_PI)
        a -= 2.0f * GOOSE_PI;
    else if (a <= -GOOSE_PI)
        a += 2.0f * GOOSE_PI;
    if (!(-GOOSE_TURN_LIMIT < a && a < GOOSE_TURN_LIMIT))
        return;
    // A quaternion holds half the angle. ShotDirection reads the same m_qTurn, so model and shots
    // turn together even when the model node is missing.
    m_qTurn.set(0.0f, std::sin(-a / 2.0f), 0.0f, std::cos(-a / 2.0f));
    if (m_pSceneNode)
        m_pSceneNode->setRotation(AIMath::Hamilton(m_qBase, m_qTurn));
}

vector3df CActor_GooseFire::NodePoint(irr::scene::ISceneNode* node) const
{
    return node ? node->getAbsolutePosition() : m_vPos;
}

// The box is a cube with sides of twice GOOSE_BODY_HALF.
void CActor_GooseFire::CheckAttackByCollision()
{
    const vector3df c = NodePoint(m_pBodyNode);
    const vector3df half(GOOSE_BODY_HALF, GOOSE_BODY_HALF, GOOSE_BODY_HALF);
    HitHeroByBox(irr::core::aabbox3df(c - half, c + half), m_Table.nHitType, m_Table.nDamage);
}

bool CActor_GooseFire::HeroInRange() const
{
    const CActor_Hero* hero = GetHero();
    return hero && hero->m_vPos.getDistanceFrom(m_vPos) < GOOSE_RANGE;
}

vector3df CActor_GooseFire::ShotDirection(int k) const
{
    // Shot k tilts k steps back down from the highest direction; tilt and hero turn are joined in
    // one quaternion for a single TurnBy.
    const float h = static_cast<float>(k) * GOOSE_FAN_STEP / 2.0f;
    const float s = std::sin(h);
    const quaternion q(-m_vFanAxis.X * s, -m_vFanAxis.Y * s, -m_vFanAxis.Z * s, std::cos(h));
    return TurnBy(m_vFanStart, AIMath::Hamilton(q, m_qTurn));
}

// --- states ------------------------------------------------------------------------------------------------------

void CActor_GooseFire::EnterCooling()
{
    SetCurrentAnimation(GOOSE_CLIP, true);
    m_nElapsed = 0;
}

void CActor_GooseFire::StepCooling()
{
    AIMath::AddMs(m_nElapsed, FrameMs());
    // The state changes here but the stone leaves in the next update's StepFiring; the touch test
    // below still runs in this one.
    if (m_nElapsed >= m_nInterval)
        EnterState(STATE_FIRING);
    CheckAttackByCollision();
}

void CActor_GooseFire::EnterFiring()
{
    SetCurrentAnimation(GOOSE_CLIP, false);
    PlaySoundInRange(GOOSE_SHOT_SOUND, -1.0f, true);
}

void CActor_GooseFire::StepFiring()
{
    CheckAttackByCollision();
    // A full actor table skips this shot (one log line); the fan walks on all the same.
    if (auto* stone = dynamic_cast<CActor_WeaponLineFireStone*>(SpawnProjectile(LINE_STONE_SPAWN_ID, "goose turret")))
    {
        m_vShotStart = NodePoint(m_pMuzzleNode);
        m_vShotTarget = m_vShotStart + ShotDirection(m_nFanIndex) * GOOSE_SHOT_REACH;
        stone->InitForCreate(m_vShotStart, m_vShotTarget, vector3df(0.0f, 0.0f, 0.0f));
    }
    // Three shots go 0, 1, 2, then 0 again. The index survives a return to waiting, so the fan
    // resumes where it stopped.
    if (++m_nFanIndex >= m_nFanSize)
        m_nFanIndex = 0;
    // Range is asked only after the shot, so a cooling that has begun ends in a shot even if the
    // hero has left meanwhile.
    EnterState(HeroInRange() ? STATE_COOLING : STATE_WAITING);
}

void CActor_GooseFire::EnterWaiting()
{
    SetCurrentAnimation(GOOSE_CLIP, true);
}

void CActor_GooseFire::StepWaiting()
{
    // Waiting ignores the interval: a hero who comes into range is fired at without a cooling
    // first.
    if (HeroInRange())
        EnterState(STATE_FIRING);
}
