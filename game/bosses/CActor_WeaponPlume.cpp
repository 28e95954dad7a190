/*
 * Runs one thrown feather from wind-up to end: it plays its first clip at the start point, leaves
 * from a bone of its model on a parabola, strikes the hero on contact, lies still for a while and
 * ends. InitForTemp builds the model and activates the actor; InitForCreate then supplies the
 * places and starts the wind-up. From there Update drives the step of the current life, and the
 * steps move on through EnterState. The body box follows m_vPos, while the effect node hangs under
 * the scene root and is moved separately during flight.
 */
#include "game/bosses/CActor_WeaponPlume.h"

#include <algorithm>

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/hero/CActor_Hero.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSfxTrailSceneNode.h"

using irr::core::aabbox3df;
using irr::core::vector3df;

namespace
{
SProjectileTable MakePlumeTable()
{
    SProjectileTable t;
    t.szModel = CActor_WeaponPlume::MODEL;
    t.fScale = CActor_WeaponPlume::MODEL_SCALE;
    t.nTrail = SProjectileTable::TRAIL_CUSTOM;
    t.szTrailTexture = CActor_WeaponPlume::TRAIL_TEXTURE;
    // The hand sizes hold until EnterFlight restarts the trail: 100 wide and 30 long become 150
    // and 60.
    t.nTrailWidth = CActor_WeaponPlume::HAND_TRAIL_WIDTH;
    t.nTrailDelay = 0;
    t.nTrailLength = CActor_WeaponPlume::HAND_TRAIL_LENGTH;
    t.fTrailSpacing = CActor_WeaponPlume::TRAIL_SPACING;
    t.nHitType = ATTACK_TYPE_NORMAL;
    t.nDamage = CActor_WeaponPlume::DAMAGE;
    return t;
}

const SProjectileTable PLUME_TABLE = MakePlumeTable();

using Plume = CActor_WeaponPlume;
const SProjectileStateRow kPlumeRows[] = {
    {ACTOR_PLUME_LIFE_WINDUP, PROJECTILE_HANDLER(Plume, EnterWindUp), PROJECTILE_HANDLER(Plume, StepWindUp)},
    {ACTOR_PLUME_LIFE_FLIGHT, PROJECTILE_HANDLER(Plume, EnterFlight), PROJECTILE_HANDLER(Plume, StepFlight)},
    {ACTOR_PLUME_LIFE_LANDED, PROJECTILE_HANDLER(Plume, EnterLanded), PROJECTILE_HANDLER(Plume, StepLanded)},
    {ACTOR_PLUME_LIFE_GONE, PROJECTILE_HANDLER(Plume, EnterGone), nullptr},
};

//! The horizontal normal across a direction, (d.z, 0, -d.x) made unit (zero stays zero).
vector3df Across(const vector3df& d)
{
    // A direction of (3, 0, 4) gives (4, 0, -3), made unit as (0.8, 0, -0.6). A purely vertical
    // one gives zero, so that trail point has no side.
    return AIMath::NormalizedUnlessZero(vector3df(d.Z, 0.0f, -d.X));
}
} // namespace

CActor_WeaponPlume::CActor_WeaponPlume() : CActor_Projectile(PLUME_TABLE)
{
    SetStateTable(kPlumeRows, static_cast<int>(sizeof kPlumeRows / sizeof kPlumeRows[0]));
    // Written straight to the field, because EnterState would run EnterGone and end the projectile
    // before it was ever used.
    m_nState = ACTOR_PLUME_LIFE_GONE;
    float gravity = GRAVITY;
    CreateMotion(EAAI_PARABOLA_MOVE, &gravity);
}

CActor_WeaponPlume::~CActor_WeaponPlume()
{
    if (m_pEffectNode)
    {
        // remove() detaches the node from its parent; drop() gives up the feather's own reference
        // and comes last, since it may delete the node.
        m_pEffectNode->remove();
        m_pEffectNode->drop();
        m_pEffectNode = nullptr;
    }
}

void CActor_WeaponPlume::InitForAll()
{
    // The model comes first: the bone is looked up in its node further down. The body box is added
    // before the placement so that it is placed too.
    InitModel();
    AddBodyGeom(BODY_WIDTH, BODY_HEIGHT, BODY_WIDTH, 3, 0x43);
    UpdateRotateAndPosition();
    if (!m_pEffectNode)
    {
        m_pEffectNode = LoadModelNode(EFFECT_MODEL);
        if (m_pEffectNode)
        {
            // The root is the parent, not the feather's node, so the effect inherits no movement
            // and StepFlight has to copy position and turn to it.
            if (m_pSceneManager && m_pSceneManager->getRootSceneNode())
                m_pSceneManager->getRootSceneNode()->addChild(m_pEffectNode);
            m_pEffectNode->setScale(vector3df(EFFECT_SCALE, EFFECT_SCALE, EFFECT_SCALE));
        }
    }
    m_pBoneNode = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(BONE) : nullptr;
}

void CActor_WeaponPlume::Initialize()
{
    CActorBase::Initialize();
    InitForAll();
    EnterState(ACTOR_PLUME_LIFE_GONE);
}

void CActor_WeaponPlume::InitForTemp()
{
    InitForAll();
    SetActive(true);
}

void CActor_WeaponPlume::InitForCreate(const vector3df& start, const vector3df& target, const vector3df& heroAt,
                                       float speed, int phase)
{
    // An ended feather can't be thrown again; the call leaves it untouched.
    if (IsEnded())
        return;
    if (!IsFinitePlace(start) || !IsFinitePlace(target) || !IsFinitePlace(heroAt))
    {
        LogProjectile("a feather made off the float range is not thrown");
        EnterState(ACTOR_PLUME_LIFE_GONE);
        return;
    }
    m_vStart = start;
    m_vTarget = target;
    m_vHeroAtCreate = heroAt;
    m_fSpeed = speed;
    m_nPhase = phase;
    m_vPos = m_vPrevPos = start;
    UpdateRotateAndPosition();
    if (m_pSceneNode)
        m_pSceneNode->setVisible(true);
    // Comes last, as the wind-up steps measure the trail's direction from m_vStart and fall back
    // on m_vPos when there is no bone.
    EnterState(ACTOR_PLUME_LIFE_WINDUP);
}

void CActor_WeaponPlume::EnterState(int life)
{
    if (IsEnded())
        return;
    CActor_Projectile::EnterState(life);
}

vector3df CActor_WeaponPlume::BonePosition() const
{
    if (!m_pBoneNode || !m_pSceneNode)
        return m_vPos;
    // The bone's place follows its clip and the node placed this frame: brought up to date before it is read.
    m_pSceneNode->updateAbsolutePosition(true);
    return m_pBoneNode->getAbsolutePosition();
}

void CActor_WeaponPlume::TrailAtBone(const vector3df& d)
{
    m_vTrailPoint = BonePosition();
    TrailPoint(m_vTrailPoint, Across(d));
}

void CActor_WeaponPlume::RestartTrail(int width, int length)
{
    if (!m_pTrail)
        return;
    STrailStartParam param;
    param.Width = width;
    param.Delay = 0;
    param.Length = length;
    param.Spacing = TRAIL_SPACING;
    m_pTrail->Start(param);
}

// --- lives -------------------------------------------------------------------------------------------------------

void CActor_WeaponPlume::EnterWindUp()
{
    m_fLandedTimer = 0.0f;
    SetCurrentAnimation(1, false);
}

void CActor_WeaponPlume::StepWindUp()
{
    const vector3df bone = BonePosition();
    if (bone.Y > TRAIL_MIN_HEIGHT)
        TrailAtBone(bone - m_vStart);
    // A model without a clip has no wind-up to wait for.
    if (!m_pTimeline || IsAnimationEnd())
        EnterState(ACTOR_PLUME_LIFE_FLIGHT);
}

void CActor_WeaponPlume::EnterFlight()
{
    // The bone is read before the node moves and the clip changes, since both would shift it. From
    // here m_vPos is the point of release, no longer the start point.
    m_vPos = m_vPrevPos = BonePosition();
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    SetCurrentAnimation(0, true);
    // The aim was taken where the hero stood when the feather was made: it follows him since.
    if (CActor_Hero* hero = GetHero())
        m_vTarget += hero->m_vPos - m_vHeroAtCreate;
    // Needs the final position and the shifted target. If the hero went from (100, 0, 0) to (160,
    // 0, -20) since the feather was made, the target has moved by (60, 0, -20).
    ReInitMoveAI();
    RestartTrail(FLIGHT_TRAIL_WIDTH, FLIGHT_TRAIL_LENGTH);
    if (m_nPhase == GLOW_PHASE && m_pEffectNode)
        m_pEffectNode->setVisible(true);
}

void CActor_WeaponPlume::ReInitMoveAI()
{
    vector3df velocity;
    // The velocity is worked out once for the whole flight. GRAVITY must equal the value the
    // constructor gave the motion, or the curve would miss the target.
    CActor_AIParabolaMove::CalcAimAt_HThrow(m_vPos, m_vTarget, velocity, GRAVITY);
    LaunchParabola(m_vPos, velocity);
}

bool CActor_WeaponPlume::CheckAttackToHero()
{
    // The flight goes on through the hero: each update of contact is a blow, the hero's own guard deciding.
    return HitHeroByBox(*GetAttackBox(), m_Table.nHitType, m_Table.nDamage);
}

void CActor_WeaponPlume::StepFlight()
{
    const vector3df next = StepMotion();
    if (!IsFinitePlace(next))
    {
        LogProjectile("its flight left the float range: gone where it was");
        EnterState(ACTOR_PLUME_LIFE_GONE);
        return;
    }
    const vector3df d = AIMath::NormalizedUnlessZero(next - m_vPos);
    // Tested before the move, with the box where it was last placed. The result is ignored because
    // a hit doesn't stop the flight.
    CheckAttackToHero();
    float ground = 0.0f;
    const bool overGround = GroundBelow(next.X, next.Z, &ground);
    // With ground at 50 the feather flies on at 61 and lands at 60 or lower, where its height is
    // set to 60.
    if (overGround && next.Y > ground + LAND_LIFT)
    {
        m_vPos = next;
        TrailAtBone(d);
    }
    else
    {
        // Over no ground it lies down at the hero's height.
        CActor_Hero* hero = GetHero();
        // Leaving the ground area therefore ends the flight in that same step, whatever the
        // height; without a hero the height just reached is kept.
        const float y = overGround ? ground + LAND_LIFT : (hero ? hero->m_vPos.Y : next.Y);
        m_vPos.set(next.X, y, next.Z);
        TrailAtBone(d);
        FadeTrail();
        EnterState(ACTOR_PLUME_LIFE_LANDED);
    }
    UpdateRotateAndPosition();
    const irr::core::quaternion turn = TurnFromZ(d);
    // Set after the placement, so the flight direction is the turn that stays; the landing step
    // does this too, and the feather lies as it came in.
    if (m_pSceneNode)
        m_pSceneNode->setRotation(turn);
    if (m_pEffectNode)
    {
        m_pEffectNode->setPosition(m_vPos);
        m_pEffectNode->setRotation(turn);
    }
}

void CActor_WeaponPlume::EnterLanded()
{
    m_fLandedTimer = 0.0f;
}

void CActor_WeaponPlume::StepLanded()
{
    m_fLandedTimer += m_fFrameTime;
    // Exactly 1000 ms still counts as lying: with 33 ms frames the 30th step reaches 990 and the
    // 31st, at 1023, ends it.
    if (m_fLandedTimer > LANDED_MS)
        EnterState(ACTOR_PLUME_LIFE_GONE);
}

void CActor_WeaponPlume::EnterGone()
{
    EndProjectile();
}

void CActor_WeaponPlume::StopEffects()
{
    if (m_pTrail)
        m_pTrail->setVisible(false);
    if (m_pEffectNode)
    {
        m_pEffectNode->setVisible(false);
        // The node only leaves the scene. The pointer and its reference are kept for the
        // destructor to release.
        m_pEffectNode->remove();
    }
}

// --- frame -------------------------------------------------------------------------------------------------------

void CActor_WeaponPlume::Update()
{
    if (IsEnded())
        return;
    // The step runs before the distance is taken, so the distance belongs to this frame's
    // position.
    UpdateState();
    CalculateToHeroDistance();
    CActorBase::Update();
}

void CActor_WeaponPlume::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos + vector3df(0.0f, BODY_LIFT, 0.0f), 0.0f);
}

aabbox3df* CActor_WeaponPlume::GetAttackBox()
{
    if (m_pPhysicsGeom)
    {
        const aabbox3df& b = m_pPhysicsGeom->m_Box;
        // Overlap tests need each minimum at or below its maximum, so edges of 30 and -40 come out
        // as -40 and 30. The result lives in m_Box and is overwritten by the next call.
        m_Box.MinEdge.set(std::min(b.MinEdge.X, b.MaxEdge.X), std::min(b.MinEdge.Y, b.MaxEdge.Y),
                          std::min(b.MinEdge.Z, b.MaxEdge.Z));
        m_Box.MaxEdge.set(std::max(b.MinEdge.X, b.MaxEdge.X), std::max(b.MinEdge.Y, b.MaxEdge.Y),
                          std::max(b.MinEdge.Z, b.MaxEdge.Z));
    }
    return &m_Box;
}
