/*
 * Runs an egg that is lobbed at a spot, lies there counting down, may be picked up and thrown by
 * the hero, and finally bursts. Two state machines share the work: m_nState says how the egg
 * moves, m_nLife how near it is to bursting, and each has a table of enter and step handlers.
 * Update steps the life first and the motion only while the egg has not burst, so a burst freezes
 * the movement at once. The scene node changes parent between the root and the hero's hand, and
 * m_vPos has to be read back from the node before it returns to the root.
 */
#include "game/bosses/CActor_WeaponEgg.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/core/CMatrix4.h"
#include "engine/core/quaternion.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>

using irr::core::aabbox3df;
using irr::core::vector3df;

namespace
{
const SProjectileTable& EggTable()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid and does not depend on the order in which globals are set up.
    static const SProjectileTable table = []
    {
        SProjectileTable t;
        t.szModel = "Actors/egg_anim.bdae";
        t.fScale = CActor_WeaponEgg::MODEL_SCALE;
        t.vBoxMin = vector3df(-1.0f, -1.0f, -1.0f);
        t.vBoxMax = vector3df(1.0f, 1.0f, 1.0f);
        t.nTrail = SProjectileTable::TRAIL_CUSTOM;
        t.szTrailTexture = "sfx/red_trace.tga";
        t.nTrailWidth = 150;
        t.nTrailDelay = 0;
        t.nTrailLength = 30;
        t.fTrailSpacing = 40.0f;
        t.nHitType = 0;
        t.nDamage = CActor_WeaponEgg::HERO_HIT_DAMAGE;
        return t;
    }();
    return table;
}

using Egg = CActor_WeaponEgg;
// A null step means the egg stays put until something else changes its state. Homing and flying
// share their handlers, which read m_nState to tell the two apart.
const SProjectileStateRow EGG_STATES[] = {
    {Egg::ACTOR_EGG_ON_GROUND, PROJECTILE_HANDLER(Egg, EnterLying), nullptr},
    {Egg::ACTOR_EGG_WAIT, PROJECTILE_HANDLER(Egg, EnterWaiting), PROJECTILE_HANDLER(Egg, StepWaiting)},
    {Egg::ACTOR_EGG_THROWN, PROJECTILE_HANDLER(Egg, EnterThrown), PROJECTILE_HANDLER(Egg, StepThrown)},
    {Egg::ACTOR_EGG_HOMING, PROJECTILE_HANDLER(Egg, EnterArc), PROJECTILE_HANDLER(Egg, StepArc)},
    {Egg::ACTOR_EGG_FLYING, PROJECTILE_HANDLER(Egg, EnterArc), PROJECTILE_HANDLER(Egg, StepArc)},
    {Egg::ACTOR_EGG_ROLLING, PROJECTILE_HANDLER(Egg, EnterRolling), PROJECTILE_HANDLER(Egg, StepRolling)},
    {Egg::ACTOR_EGG_IN_HAND, PROJECTILE_HANDLER(Egg, EnterHeld), PROJECTILE_HANDLER(Egg, StepHeld)},
    {Egg::ACTOR_EGG_FALLING, PROJECTILE_HANDLER(Egg, EnterFalling), PROJECTILE_HANDLER(Egg, StepFalling)},
};

// A new egg has no step: Land starts the countdown when the first flight ends. A gone egg has none
// because Update returns before stepping it.
const SProjectileStateRow EGG_LIVES[] = {
    {Egg::ACTOR_EGG_LIFE_NEW, PROJECTILE_HANDLER(Egg, EnterNew), nullptr},
    {Egg::ACTOR_EGG_LIFE_COUNTDOWN, PROJECTILE_HANDLER(Egg, EnterCountdown), PROJECTILE_HANDLER(Egg, StepCountdown)},
    {Egg::ACTOR_EGG_LIFE_WARNING, PROJECTILE_HANDLER(Egg, EnterWarning), PROJECTILE_HANDLER(Egg, StepWarning)},
    {Egg::ACTOR_EGG_LIFE_BURST, PROJECTILE_HANDLER(Egg, EnterBurst), PROJECTILE_HANDLER(Egg, StepBurst)},
    {Egg::ACTOR_EGG_LIFE_GONE, PROJECTILE_HANDLER(Egg, EnterGone), nullptr},
};

//! Countdown start, warning threshold and pick-up restart by kind (kind 1 may be taken up).
const CActor_WeaponEgg::SKindTimes KIND_TIMES[] = {
    {1000.0f, 990.0f, 10.0f},
    {20000.0f, 2000.0f, 20000.0f},
};

// The hero states in which the egg stays in his hand; in any other, StepHeld lets it fall.
bool IsHeroEggCarryState(int state)
{
    return state == HERO_STATE_WAITWITHWEAPON || state == HERO_STATE_PICKWEAPON || state == HERO_STATE_RUNWITHWEAPON ||
           state == HERO_STATE_WEAPONATTACK;
}
} // namespace

const CActor_WeaponEgg::SKindTimes& CActor_WeaponEgg::TimesOf(int kind)
{
    // Any kind but 0 uses the second row, so the index stays within the table. Kind 1 counts from
    // 20000 ms, warns below 2000 and bursts below 0: about 18 s of quiet, then 2 s of warning.
    return KIND_TIMES[kind == 0 ? 0 : 1];
}

CActor_WeaponEgg::CActor_WeaponEgg() : CActor_Projectile(EggTable())
{
    SetStateTable(EGG_STATES, sizeof EGG_STATES / sizeof EGG_STATES[0]);
    m_Lives.Set(EGG_LIVES, sizeof EGG_LIVES / sizeof EGG_LIVES[0]);
    float gravity = GRAVITY;
    CreateMotion(EAAI_PARABOLA_MOVE, &gravity);
    // A small stand-by box, used as it is until GetAttackBox finds a body to copy from.
    m_AttackBox = aabbox3df(vector3df(-1.0f, -1.0f, -1.0f), vector3df(1.0f, 1.0f, 1.0f));
}

CActor_WeaponEgg::~CActor_WeaponEgg()
{
    // EnterGone also removes the body; this covers an egg destroyed before it got that far.
    RemoveBodyGeom();
}

// --- set-up ------------------------------------------------------------------------------------------------------

void CActor_WeaponEgg::InitForAll()
{
    InitModel();
    // The body is added before UpdateRotateAndPosition, which places it along with the model.
    AddBodyGeom(BOX_HALF, BOX_HALF, BOX_HALF, 3, 0x43);
    UpdateRotateAndPosition();
    m_nAimed = 0;
    m_fThrowSpeed = THROW_SPEED;
}

void CActor_WeaponEgg::Initialize()
{
    CActorBase::Initialize();
    InitForAll();
    // Lying down comes last because EnterLying drops the egg onto the ground and repositions the
    // node that InitForAll has set up.
    EnterState(ACTOR_EGG_ON_GROUND);
}

void CActor_WeaponEgg::InitForTemp()
{
    InitForAll();
    // No state is entered here; InitForCreate gives the egg its motion and life states together
    // with its path.
    SetActive(true);
}

void CActor_WeaponEgg::InitForCreate(const vector3df& start, const vector3df& target, float delay, int kind)
{
    // The start is kept apart from m_vPos because the first arc is computed from it after the
    // delay.
    m_vStart = m_vPos = start;
    m_vTarget = target;
    m_fLaunchDelay = delay;
    SetVisiable(true);
    UpdateRotateAndPosition();
    m_nKind = kind;
    // The times are copied into the egg now but the countdown does not run yet: it begins when the
    // egg lands.
    const SKindTimes& times = TimesOf(kind);
    m_fCountdownStart = times.fStart;
    m_fWarning = times.fWarning;
    m_fPickUpCountdown = times.fPickUp;
    m_nBlastRadius = BLAST_RADIUS;
    EnterLifeState(ACTOR_EGG_LIFE_NEW);
    EnterState(ACTOR_EGG_WAIT);
}

// --- queries -----------------------------------------------------------------------------------------------------

bool CActor_WeaponEgg::IsWeaponActor() const
{
    // An egg can still be taken up while it is warning, but not in the air, in the hand or once it
    // has burst. Kind 0 can't be taken up at all.
    return m_nKind != 0 && m_nState == ACTOR_EGG_ON_GROUND && m_nLife <= ACTOR_EGG_LIFE_WARNING;
}

aabbox3df* CActor_WeaponEgg::GetAttackBox()
{
    if (m_pPhysicsGeom)
    {
        const aabbox3df& b = m_pPhysicsGeom->m_Box;
        // reset() shrinks the box to one corner and the second call stretches it to the other. The
        // pointer returned is to the member, so the next call overwrites what an earlier caller
        // holds.
        m_AttackBox.reset(b.MinEdge);
        m_AttackBox.addInternalPoint(b.MaxEdge);
    }
    return &m_AttackBox;
}

CActorBase* CActor_WeaponEgg::ActiveBoss() const
{
    return m_pBoss && m_pBoss->IsActivate() ? m_pBoss : nullptr;
}

void CActor_WeaponEgg::SetThrowToTarget(int on)
{
    // Switching the aim off takes the same way as finding no spine: the lookup is skipped and
    // m_nAimed is cleared.
    CActorBase* boss = ActiveBoss();
    irr::scene::ISceneNode* spine =
        on && boss && boss->m_pSceneNode ? boss->m_pSceneNode->getSceneNodeFromName("Bip01_Spine") : nullptr;
    if (!spine)
    {
        // A boss switched off, or one without its spine, is none: the egg flies straight.
        m_nAimed = 0;
        return;
    }
    // The boss's transforms are refreshed first, otherwise the spine's absolute position could be
    // that of an earlier frame. While the boss stays active, StepArc replaces this target with the
    // boss's own position.
    boss->m_pSceneNode->updateAbsolutePosition(true);
    m_vTarget = spine->getAbsolutePosition();
    m_nAimed = 1;
}

void CActor_WeaponEgg::SetThrowSpeed(float speed)
{
    m_fThrowSpeed = speed < THROW_SPEED_MIN ? THROW_SPEED_MIN : speed > THROW_SPEED_MAX ? THROW_SPEED_MAX : speed;
}

// --- update ------------------------------------------------------------------------------------------------------

void CActor_WeaponEgg::Update()
{
    if (m_nLife == ACTOR_EGG_LIFE_GONE)
        return;
    // Kept from before both steps, so that a flight gone wrong has a place to return to; the world
    // origin serves if even this one is not finite.
    const vector3df before = m_vPos;
    UpdateLifeState();
    // The comparison needs the burst and gone states to be numbered above the warning state.
    if (m_nLife <= ACTOR_EGG_LIFE_WARNING)
        UpdateState();
    // Outside data far beyond the world can carry a flight out of the float range: the egg ends where it was.
    if (!IsFinitePlace(m_vPos))
    {
        m_vPos = IsFinitePlace(before) ? before : vector3df();
        LogProjectile("its flight left the float range: ended where it was");
        EnterLifeState(ACTOR_EGG_LIFE_GONE);
    }
    // Measured after the move; StepBurst compares it with the blast radius on the next Update.
    CalculateToHeroDistance();
    CActorBase::Update();
}

void CActor_WeaponEgg::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    if (m_pSceneNode)
    {
        // The lift is given to the model alone; m_vPos stays the point the ground tests work with.
        if (m_nState == ACTOR_EGG_ROLLING)
            m_pSceneNode->setPosition(m_vPos + vector3df(0.0f, ROLL_LIFT, 0.0f));
        // Turns the 16-bit angle into radians and adds half a turn: 16384 is a quarter turn, PI/2,
        // and gives 3 PI/2. The pitch comes from the roll speed, so the model is upright again
        // once PutUnderRoot has set that to 0.
        const float yaw = static_cast<float>(m_nAngleY) * 2.0f * irr::core::PI / 65536.0f + irr::core::PI;
        m_pSceneNode->setRotation(AIMath::AxisAngle(vector3df(0.0f, 1.0f, 0.0f), yaw) *
                                  AIMath::AxisAngle(vector3df(1.0f, 0.0f, 0.0f), m_fRollSpeed / 20.0f));
    }
    PlaceBodyGeom(m_vPos + vector3df(0.0f, BOX_RISE, 0.0f), 0.0f);
}

void CActor_WeaponEgg::EnterLifeState(int life)
{
    // Stored before the enter handler runs, so that whatever the handler calls already sees the
    // new life state.
    m_nLife = life;
    m_Lives.Enter(this, life);
}

void CActor_WeaponEgg::UpdateLifeState()
{
    m_Lives.Step(this, m_nLife);
}

// --- states ------------------------------------------------------------------------------------------------------

void CActor_WeaponEgg::PutUnderRoot()
{
    if (m_pSceneNode)
    {
        // Under the root the local position is the world position. Callers coming from the hand
        // must therefore copy the node's absolute position into m_vPos first, or the egg would
        // jump to a stale place.
        m_pSceneNode->setPosition(m_vPos);
        if (irr::scene::ISceneNode* root = m_pSceneManager ? m_pSceneManager->getRootSceneNode() : nullptr)
            if (m_pSceneNode->getParent() != root)
                root->addChild(m_pSceneNode);
        // Undoes the hand scale set by StepHeld.
        m_pSceneNode->setScale(vector3df(MODEL_SCALE, MODEL_SCALE, MODEL_SCALE));
    }
    m_fRollSpeed = 0.0f;
    UpdateRotateAndPosition();
}

void CActor_WeaponEgg::EnterLying()
{
    if (m_pHandNode && m_pSceneNode)
    {
        // A held egg lies where its model was last put, turned as the model was.
        if (CActor_Hero* hero = GetHero(); hero && hero->m_pSceneNode)
            hero->m_pSceneNode->updateAbsolutePosition(true);
        m_pSceneNode->updateAbsolutePosition(false);
        m_vPos = m_pSceneNode->getAbsolutePosition();
        vector3df ahead;
        m_pSceneNode->getAbsoluteTransformation().transformVect(ahead, vector3df(0.0f, 0.0f, 1.0f));
        // The model's forward point, taken to world space less its position, gives the heading; a
        // quarter turn is then taken off. The mask wraps a negative result: 0 - 16384 becomes
        // 49152.
        m_nAngleY = (CVectorHelper::DegreeFromCoordinate(ahead.X - m_vPos.X, ahead.Z - m_vPos.Z) - 16384) & 0xFFFF;
    }
    float ground = 0.0f;
    // Where there is no ground the egg takes the hero's height, and without a hero it keeps its
    // own.
    if (GroundBelow(m_vPos.X, m_vPos.Z, &ground))
        m_vPos.Y = ground;
    else if (const CActor_Hero* hero = GetHero())
        m_vPos.Y = hero->m_vPos.Y;
    PutUnderRoot();
}

void CActor_WeaponEgg::EnterWaiting()
{
    // The flight timer doubles as the launch delay here; EnterArc clears it again for the flight.
    m_fFlightTime = 0.0f;
}

void CActor_WeaponEgg::EnterThrown()
{
    m_fThrowTime = 0.0f;
}

void CActor_WeaponEgg::EnterArc()
{
    m_fFlightTime = 0.0f;
    // A homing egg starts where the hand let go of it, while a first flight keeps the start given
    // to InitForCreate.
    if (m_nState == ACTOR_EGG_HOMING)
        m_vStart = m_vPos;
    ReInitMoveAI();
}

void CActor_WeaponEgg::EnterRolling()
{
    m_fRollSpeed = ROLL_START;
}

void CActor_WeaponEgg::EnterHeld()
{
    if (!m_bPickedUp)
    {
        // Only the first pick-up restarts the countdown.
        m_fCountdown = m_fPickUpCountdown;
        m_bPickedUp = 1;
    }
    // The bone is looked up once and kept. If it was not found the pointer stays null and the next
    // pick-up tries again.
    if (!m_pHandNode)
        m_pHandNode = FindHeroHandBone(GetHero(), "weapon01", m_bHandMissingLogged);
}

void CActor_WeaponEgg::EnterFalling()
{
    if (m_pSceneNode)
    {
        // The egg may hang under the hero's hand, so his transforms are refreshed before its own;
        // the absolute position is built on the parent's.
        if (CActor_Hero* hero = GetHero(); hero && hero->m_pSceneNode)
            hero->m_pSceneNode->updateAbsolutePosition(true);
        m_pSceneNode->updateAbsolutePosition(false);
        m_vPos = m_pSceneNode->getAbsolutePosition();
    }
    if (const CActor_Hero* hero = GetHero())
    {
        // The height comes from the hand but X and Z from the hero, so the egg drops at his own
        // spot and not beside him.
        m_vPos.X = hero->m_vPos.X;
        m_vPos.Z = hero->m_vPos.Z;
    }
    PutUnderRoot();
}

void CActor_WeaponEgg::ReInitMoveAI()
{
    auto* arc = dynamic_cast<CActor_AIParabolaMove*>(GetMotion());
    if (!arc)
        return;
    vector3df v;
    // Works out the launch velocity that carries the egg from m_vStart to m_vTarget. Homing calls
    // this on each frame, which bends the whole arc towards a boss that moves.
    arc->CalcAimAt1(m_vStart, m_vTarget, v, GRAVITY, 0.5f, 0.0f, true, true);
    LaunchParabola(m_vStart, v);
}

void CActor_WeaponEgg::StepWaiting()
{
    m_fFlightTime += m_fFrameTime;
    if (m_fFlightTime >= m_fLaunchDelay)
        EnterState(ACTOR_EGG_FLYING);
}

void CActor_WeaponEgg::Release()
{
    CActor_Hero* hero = GetHero();
    // Clearing the hero's weapon is also the signal to StepThrown that the egg has left the hand:
    // from the next frame on it goes right to the straight flight.
    if (hero)
        hero->m_pWeaponActor = nullptr;
    if (m_pSceneNode)
    {
        if (hero && hero->m_pSceneNode)
            hero->m_pSceneNode->updateAbsolutePosition(true);
        m_pSceneNode->updateAbsolutePosition(false);
        m_vPos = m_pSceneNode->getAbsolutePosition();
    }
    if (hero)
        m_nAngleY = hero->m_nAngleY;
    PutUnderRoot();
}

void CActor_WeaponEgg::StepThrown()
{
    const CActor_Hero* hero = GetHero();
    // Until the hero's clip passes RELEASE_MS the egg stays in the hand and only the throw time
    // runs. On the release frame an aimed egg turns to homing, while an unaimed one makes its
    // first straight step at once.
    if (hero && hero->m_nAnimTime > RELEASE_MS && hero->m_pWeaponActor)
    {
        Release();
        if (m_nAimed)
        {
            EnterState(ACTOR_EGG_HOMING);
            return;
        }
    }
    else if (hero && hero->m_pWeaponActor)
    {
        m_fThrowTime += m_fFrameTime;
        return;
    }
    StepStraight();
}

void CActor_WeaponEgg::StepStraight()
{
    CActor_Hero* hero = GetHero();
    float ground = 0.0f;
    // The result tells whether there is ground below; the height it fills in decides when the egg
    // is low enough to start rolling.
    if (StepStraightThrow(m_fThrowSpeed, THROW_FALL_RATE, m_fThrowTime, hero, &ground))
    {
        if (m_vPos.Y <= ground + THROW_LAND_ABOVE)
            EnterState(ACTOR_EGG_ROLLING);
    }
    else
    {
        // Over no ground it is put back at the hero's feet; the model goes there first, since a held egg lies
        // where its model is.
        if (hero)
            m_vPos = hero->m_vPos;
        UpdateRotateAndPosition();
        EnterState(ACTOR_EGG_ON_GROUND);
    }
    UpdateRotateAndPosition();
    m_fThrowTime += m_fFrameTime;
}

int CActor_WeaponEgg::CheckForAttack()
{
    if (m_nState == ACTOR_EGG_HOMING)
    {
        CActorsManager* actors = GetActors();
        if (!actors)
            return 0;
        aabbox3df* box = GetAttackBox();
        ATTACK_PARAM hit = MakeHit(BOSS_HIT_TYPE, BOSS_HIT_DAMAGE, box->getCenter());
        return actors->CheckAttckByAttackBox(box, GetHero(), &hit, nullptr, -1, -1) == 1 ? 1 : 0;
    }
    // A flying egg strikes the hero but still returns 0, so it goes on to its landing place. A
    // return of 1, a homing egg striking an actor, makes StepArc burst it.
    if (m_nState == ACTOR_EGG_FLYING)
        HitHeroByBox(*GetAttackBox(), 0, HERO_HIT_DAMAGE);
    return 0;
}

void CActor_WeaponEgg::StepArc()
{
    auto* arc = dynamic_cast<CActor_AIParabolaMove*>(GetMotion());
    if (!arc)
        return;
    m_fFlightTime += m_fFrameTime;
    bool finished = false;
    if (m_nState == ACTOR_EGG_FLYING)
        arc->Update_Check(FrameMs());
    else
    {
        // The arc follows the boss from where the egg left the hand, a quarter faster than the clock.
        if (CActorBase* boss = ActiveBoss())
            m_vTarget = boss->m_vPos;
        ReInitMoveAI();
        m_fFlightTime += HOMING_RATE * m_fFrameTime;
        finished = arc->Update_Check(static_cast<int>(m_fFlightTime));
    }
    m_vPrevious = m_vPos;
    IAIStateData state;
    arc->GetAIStateData(&state);
    const vector3df next = state.vPos;

    // The attack is tested before the new position is taken, with the body still where the last
    // frame placed it. A homing egg that completes its arc bursts even if the box touched nothing.
    if ((m_nState == ACTOR_EGG_HOMING && finished) || CheckForAttack() == 1)
    {
        Burst();
        return;
    }
    float ground = 0.0f;
    const bool found = GroundBelow(next.X, next.Z, &ground);
    // Over a gap in the ground a homing egg flies on while it is above the fixed height
    // ARC_LAND_ABOVE; a first flight lands there at once.
    const bool airborne =
        found ? next.Y > ground + ARC_LAND_ABOVE : m_nState == ACTOR_EGG_HOMING && next.Y > ARC_LAND_ABOVE;
    if (!airborne)
    {
        Land();
        return;
    }
    m_vPos = next;
    // The horizontal direction across the path, which gives the trail its width: a move of (10, 0,
    // 0) yields (0, 0, 10). A purely vertical move yields zero, hence the guarded normalising.
    const vector3df side(m_vPrevious.Z - next.Z, 0.0f, next.X - m_vPrevious.X);
    TrailPoint(vector3df(next.X, next.Y + TRAIL_RISE, next.Z), AIMath::NormalizedUnlessZero(side));
    UpdateRotateAndPosition();
}

void CActor_WeaponEgg::Burst()
{
    // The position is set before the life state changes, because EnterBurst places its sprite at
    // m_vPos.
    m_vPos = m_vTarget + vector3df(0.0f, BURST_RISE, 0.0f);
    UpdateRotateAndPosition();
    SetVisiable(false);
    EnterLifeState(ACTOR_EGG_LIFE_BURST);
}

void CActor_WeaponEgg::Land()
{
    m_vPos = m_vTarget;
    FadeTrail();
    // Checked before EnterState overwrites m_nState. Only a first flight starts the countdown; a
    // thrown egg keeps the one it has.
    if (m_nState == ACTOR_EGG_FLYING)
        EnterLifeState(ACTOR_EGG_LIFE_COUNTDOWN);
    EnterState(ACTOR_EGG_ON_GROUND);
    // StepCountdown waits for this clip to end before it counts.
    SetCurrentAnimation(CLIP_LANDING, false);
    UpdateRotateAndPosition();
}

void CActor_WeaponEgg::StepRolling()
{
    if (StepRoll(m_fRollSpeed, ROLL_DECAY, GetHero()))
        EnterState(ACTOR_EGG_ON_GROUND);
}

void CActor_WeaponEgg::StepHeld()
{
    const CActor_Hero* hero = GetHero();
    if (!hero || !IsHeroEggCarryState(hero->m_nState))
    {
        EnterState(ACTOR_EGG_FALLING);
        return;
    }
    if (!m_pSceneNode || !m_pHandNode)
        return;
    // The pick-up clip's first 100 ms still show the egg on the ground.
    const bool picking = (hero->m_nCurAnim == 82 || hero->m_nCurAnim == 67) && hero->m_nAnimTime <= 99;
    // Comparing the parent with the root makes the move to the hand happen once per pick-up.
    // PutUnderRoot later reverses both the scale and the parent.
    if (!picking && m_pSceneManager && m_pSceneNode->getParent() == m_pSceneManager->getRootSceneNode())
    {
        m_pSceneNode->setRotation(irr::core::quaternion(0.0f, 0.0f, 0.0f, 1.0f));
        m_pSceneNode->setScale(vector3df(HAND_SCALE, HAND_SCALE, HAND_SCALE));
        m_pHandNode->addChild(m_pSceneNode);
    }
    // The offset is the hand's: an egg still on the ground keeps its place.
    if (m_pSceneNode->getParent() == m_pHandNode)
        m_pSceneNode->setPosition(vector3df(0.0f, HAND_DROP, 0.0f));
}

void CActor_WeaponEgg::StepFalling()
{
    // The fall has a constant speed, scaled to the length of the frame.
    m_vPos.Y -= FALL_SPEED * FrameFactor();
    float ground = 0.0f;
    if (GroundBelow(m_vPos.X, m_vPos.Z, &ground))
    {
        if (m_vPos.Y < ground)
        {
            m_vPos.Y = ground;
            EnterState(ACTOR_EGG_ON_GROUND);
        }
    }
    else
        EnterLifeState(ACTOR_EGG_LIFE_COUNTDOWN);
    UpdateRotateAndPosition();
}

// --- life --------------------------------------------------------------------------------------------------------

void CActor_WeaponEgg::EnterNew()
{
    SetCurrentAnimation(CLIP_NEW, true);
}

void CActor_WeaponEgg::EnterCountdown()
{
    m_fCountdown = m_fCountdownStart;
}

void CActor_WeaponEgg::EnterWarning()
{
    SetCurrentAnimation(CLIP_WARNING, true);
}

void CActor_WeaponEgg::EnterBurst()
{
    // Started even for an egg Burst has hidden, since StepBurst uses the clip's time to decide
    // when the egg is gone.
    SetCurrentAnimation(CLIP_BURST, false);
    if (CSpecialFXManager* fx = GetEffects())
        if (SSfx3DSprite* sprite = fx->GetLavaBombEffectSprite())
        {
            // The speed is set before the restart so that the whole show plays at it.
            if (sprite->m_pTimeline)
                sprite->m_pTimeline->setScale(BURST_SPRITE_SCALE);
            // A busy sprite only skips the show; the burst, its sound and its blow happen all the same.
            sprite->Restart(m_vPos, false);
        }
    PlayProjectileSound(SOUND_BREAK);
}

void CActor_WeaponEgg::EnterGone()
{
    SetVisiable(false);
    // Cleared only if the hero holds this very egg, so that a different weapon taken up since is
    // left in his hand.
    if (CActor_Hero* hero = GetHero(); hero && hero->m_pWeaponActor == this)
        hero->m_pWeaponActor = nullptr;
    RemoveBodyGeom();
    SetActive(false);
}

void CActor_WeaponEgg::StepCountdown()
{
    // Time spent in the landing clip is not counted, so the wait starts from the moment the egg
    // has settled.
    if (m_nCurAnim != CLIP_LANDING || !m_bAnimEnd)
        return;
    m_fCountdown -= m_fFrameTime;
    if (m_fCountdown < m_fWarning)
        EnterLifeState(ACTOR_EGG_LIFE_WARNING);
}

void CActor_WeaponEgg::StepWarning()
{
    m_fCountdown -= m_fFrameTime;
    if (m_fCountdown < 0.0f)
        EnterLifeState(ACTOR_EGG_LIFE_BURST);
}

void CActor_WeaponEgg::HitHero()
{
    SendHeroHit(0, HERO_HIT_DAMAGE);
}

void CActor_WeaponEgg::StepBurst()
{
    // The motion is no longer stepped during a burst, so the egg is taken out of the hand here.
    // This branch ignores the distance; having changed the state, it gives way to the radius test
    // on the following frames.
    if (m_nState == ACTOR_EGG_THROWN || m_nState == ACTOR_EGG_IN_HAND)
    {
        // In the hand, or wound up or flying after a throw: it drops where it is and the hero takes the blow.
        EnterState(ACTOR_EGG_ON_GROUND);
        HitHero();
    }
    else if (m_fHeroDistance < static_cast<float>(m_nBlastRadius))
        HitHero();
    if (m_nAnimTime > BURST_MS)
        EnterLifeState(ACTOR_EGG_LIFE_GONE);
}
