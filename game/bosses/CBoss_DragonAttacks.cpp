// The dragon's attacks and how it is wounded: the swipe, stomp and dive with their attack boxes, the fireball volleys
// and spray, the fire on the ground that burns the hero's feet, fireballs against pillars, and the body-part hit model.
#include "game/bosses/CBoss_Dragon.h"

#include "game/bosses/CActor_DragonPillar.h"
#include "game/bosses/CActor_WeaponDragonFireBall.h"
#include "game/bosses/CDragonLaser.h"
#include "game/bosses/tables/DragonTables.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSfxShockSmokeParticle.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ITimelineController.h"

#include <cmath>

using irr::core::aabbox3df;
using irr::core::vector3df;
using namespace dragon_tables;

namespace
{
// The handlers here each advance the dragon's current state by one step per call and work on
// shared members: m_nFacing turns gradually toward m_nTargetFacing, m_vPos is moved directly, and
// SetState ends the attack. Fireball k and ground-fire record k form a pair. LaunchStraight clears
// the record, UpdatePillar lights it when the ball bursts on the ground, and CheckHeroHurtFeet
// burns the hero with it and retires it. CheckBeAttached works the other way round: it takes a
// blow's box, subtracts the damage and chooses the state that follows.
constexpr float TWO_PI = 6.28318530717958647692f;

// The result is null while the actor has no AI manager, so callers must test it and skip the
// effect.
CSpecialFXManager* EffectsOf(const CActorBase* actor)
{
    return actor->m_pAIManager ? actor->m_pAIManager->GetSpecialFXManager() : nullptr;
}

// Height is left out on purpose: the ground-fire test limits the vertical gap separately, and the
// spray needs a radius over the ground.
float Horizontal(const vector3df& a, const vector3df& b)
{
    const float dx = a.X - b.X, dz = a.Z - b.Z;
    return std::sqrt(dx * dx + dz * dz);
}
} // namespace

// --- attack box ----------------------------------------------------------------------------------------------------

aabbox3df* CBoss_Dragon::GetAttackBox()
{
    if (!m_pTimeline)
        return nullptr;
    // The box is looked up by animation time and turned by m_nAngleY, not by the drawn m_nFacing.
    // That is why the swipe and stomp set m_nAngleY before they strike.
    if (!CAttackBoxHelper::GetAttackBox(g_DragonAttackTable, m_pTimeline->CurrentTime, m_nAngleY, m_vPos, m_AttackBox))
        return nullptr;
    // This points at a member that the next call overwrites, so callers must neither keep nor free
    // it.
    return &m_AttackBox;
}

// Frames in which the attack table yields no box do nothing, so the table alone decides when a
// swing can hurt. No earlier hit is remembered here.
void CBoss_Dragon::StrikeHeroWithBox(int damage)
{
    aabbox3df* box = GetAttackBox();
    if (box && TargetTouches(m_pHero, *box, ATTACKTER_TYPE_COMBAT))
        HitTarget(m_pHero, ATTACK_TYPE_NORMAL, damage);
}

// --- swipe, stomp, dive --------------------------------------------------------------------------------------------

void CBoss_Dragon::ProcessState_GroundAttack()
{
    // The box of this frame faces the hero; the drawn facing follows more slowly.
    m_nAngleY = m_nTargetFacing = m_nHeroAngle;
    m_nFacing = CBossSkeleton::Turn(m_nFacing, m_nTargetFacing, FrameFactor(), RATE_SWIPE);
    StrikeHeroWithBox(DAMAGE_SWIPE);
    if (IsAnimationEnd())
        SetState(GroundWait);
}

// The current clip serves as the sub-state: the dragon rises while the take-off clip plays, and
// the landing clip marks the fall.
void CBoss_Dragon::ProcessState_GroundHipAttack()
{
    m_nAngleY = m_nTargetFacing = m_nHeroAngle;
    m_nFacing = CBossSkeleton::Turn(m_nFacing, m_nTargetFacing, FrameFactor(), RATE_SWIPE);
    StrikeHeroWithBox(DAMAGE_STOMP);
    if (m_nCurAnim == dragon_tables::CLIP_TAKE_OFF)
    {
        // This is a fixed step per call, unlike the dive's rise, which is scaled by FrameFactor.
        m_vPos.Y += STOMP_RISE_PER_UPDATE;
        if (IsAnimationEnd())
            SetCurrentAnimation(CLIP_LANDING, false);
        // Returning here keeps the fall, and its own test for the clip's end, out of the update
        // that has just started the landing clip.
        return;
    }
    const float ground = FallToGround(STOMP_DROP_PER_UPDATE);
    if (IsAnimationEnd())
    {
        // The clip can end before the fall reaches the ground, so the height is set outright.
        m_vPos.Y = ground;
        SetState(GroundWait);
    }
}

// Sub-state 0 rises, 1 flies to the target and 2 falls and strikes. FlyToTarget makes the step
// from 1 to 2.
void CBoss_Dragon::ProcessState_GroundAirDive()
{
    // The target is taken afresh on each call, so the dragon follows a moving hero until the fall
    // begins; after that the target and facing stay as they are.
    if (m_nSubState < 2)
    {
        m_vTarget = HeroGroundPoint();
        m_nTargetFacing = CVectorHelper::DegreeFromCoordinate(m_vTarget.X - m_vPos.X, m_vTarget.Z - m_vPos.Z);
        m_nFacing = CBossSkeleton::Turn(m_nFacing, m_nTargetFacing, FrameFactor(), RATE_NORMAL);
    }
    if (m_nSubState == 0)
    {
        m_vPos.Y += DIVE_RISE * FrameFactor();
        if (IsAnimationEnd())
        {
            m_nSubState = 1;
            SetCurrentAnimation(dragon_tables::CLIP_FLIGHT, false);
            CBossSkeleton::PlaySound(SOUND_FLY);
        }
        return;
    }
    if (m_nSubState == 1)
    {
        // The flight left the ring route, so on arrival both route nodes are set to the start of
        // the hero's segment.
        if (FlyToTarget())
            m_pCurNode = m_pTargetNode = m_pHeroSegStart;
        return;
    }
    StrikeHeroWithBox(DAMAGE_DIVE);
    const float ground = FallToGround(DIVE_DROP * FrameFactor());
    if (IsAnimationEnd())
    {
        m_vPos.Y = ground;
        m_bRoute = 0;
        SetState(GroundIdle);
    }
}

float CBoss_Dragon::FallToGround(float drop)
{
    // Over a hole the hero's height serves as the ground.
    float ground = HeroPosition().Y;
    // GroundBelow leaves its result untouched when it finds nothing, which is what lets the
    // default above survive.
    GroundBelow(m_vPos.X, m_vPos.Z, GROUND_SEARCH_TOP, ground);
    m_vPos.Y -= drop;
    // With ground at 100, height 130 and drop 50, the new height 80 is raised to 100 and the
    // landing effects play. The next call sinks below 100 again and is raised again, but m_bLanded
    // keeps the effects from repeating. The flag must be 0 when a fall starts.
    if (m_vPos.Y < ground)
    {
        m_vPos.Y = ground;
        if (!m_bLanded)
        {
            PlayLandingSmoke();
            ShakeOnLanding();
            m_bLanded = 1;
        }
    }
    return ground;
}

// The smoke appears at m_vPos, so the height has to be set to the ground before this is called.
void CBoss_Dragon::PlayLandingSmoke()
{
    CSpecialFXManager* fx = EffectsOf(this);
    if (CSfxShockSmokeParticle* smoke = fx ? fx->GetShockSmokeParticle() : nullptr)
        smoke->Play(m_vPos, vector3df(0.0f, 1.0f, 0.0f), false);
}

void CBoss_Dragon::ShakeOnLanding()
{
    CSpecialFXManager* fx = EffectsOf(this);
    if (!fx)
        return;
    SShakeScreenNewStartPrarm shake;
    // This is (0, 1, 0.3) scaled to length 1: mostly vertical with a slight push along Z.
    shake.Direction.set(0.0f, 0.957826f, 0.287348f);
    shake.Peak = 10;
    shake.Base = 10;
    shake.Rise = 0;
    shake.Hold = 10;
    shake.Fall = 0;
    fx->OpenSfxShakeScreenNew(shake);
}

// --- fire ----------------------------------------------------------------------------------------------------------

bool CBoss_Dragon::VolleyCadence() const
{
    // With a spacing of 2, launches fall on frames 0, 2, 4 and so on. The count test also guards
    // the arrays, since m_nFireCount is the index of the next fireball; VOLLEY_LAST must stay
    // below FIREBALL_COUNT.
    const int every = FramesOfMode(2);
    return m_Skeleton.FramesInState() % every == 0 && m_nFireCount <= VOLLEY_LAST;
}

// A full turn is 65536 units. An offset of 16384 is a quarter turn and carries +Z to +X; the
// height and the horizontal length stay unchanged.
vector3df CBoss_Dragon::TurnYaw(const vector3df& v, int offset)
{
    // The sense in which a direction's angle (DegreeFromCoordinate) falls by offset: an offset of -(d x n) leads a
    // hero whose angle grows by d a frame.
    const double a = static_cast<double>(offset) * TWO_PI / 65536.0;
    const double c = std::cos(a), s = std::sin(a);
    return vector3df(static_cast<float>(v.X * c + v.Z * s), v.Y, static_cast<float>(v.Z * c - v.X * s));
}

void CBoss_Dragon::LaunchStraight(int k, const vector3df& target, const vector3df& origin)
{
    if (CActor_WeaponDragonFireBall* ball = m_pFireBall[k])
        ball->SetTarget(target, origin, WEAPON_DRAGONFIRE_TYPE_STRAIGHT);
    // A relaunched ball leaves the spot where it burst, so its old patch must stop burning at
    // once.
    m_aGroundFire[k].bActive = 0;
}

// This serves both the aimed volley and the sweep, which differ in when they may start and how
// each shot is turned.
void CBoss_Dragon::ProcessState_GroundFire()
{
    m_nAngleY = m_nTargetFacing = m_nHeroAngle;
    m_nFacing = CBossSkeleton::Turn(m_nFacing, m_nTargetFacing, FrameFactor(), RATE_NORMAL);
    const bool sweep = GetState() == GroundFireSweep;
    // The sweep holds its fire until its clip has passed SWEEP_START_MS; the aimed volley may fire
    // from its first frame.
    const bool mayLaunch = !sweep || m_nAnimTime > SWEEP_START_MS;
    if (mayLaunch && VolleyCadence())
    {
        const int k = m_nFireCount;
        const vector3df head = HeadPosition();
        vector3df aim;
        // Phases 0 and 1 aim at the hero's aim point with up to 300 of vertical scatter; later
        // phases aim at the ground under the hero.
        if (m_nPhase <= 1)
            aim = HeroAimPoint() + vector3df(0.0f, static_cast<float>(CRandom::Random(-300, 300)), 0.0f) - head;
        else
            aim = HeroGroundPoint() - head;
        int offset;
        // The sweep is a fan in steps of 1000 units, about 5.5 degrees. On side 1, shot 0 is
        // turned by 6000 and shot 6 by 0; the other side mirrors this.
        if (sweep)
            offset = m_nSide == 1 ? (6 - k) * 1000 : k * 1000 - 6000;
        else
        {
            // Aimed ahead of the hero by how fast it circles the dragon, with scatter; draws in this order.
            const int d = CVectorHelper::DegreeDiff(m_nLastHeroAngle, m_nHeroAngle);
            // The lead multiplies the hero's angle change per frame: d = 100, lead 9 and scatter
            // 500 give an offset of -1400. Later phases use a shorter lead and a narrower scatter.
            if (m_nPhase <= 1)
            {
                const int lead = CRandom::Random(3) + 8;
                const int scatter = CRandom::Random(3000) - 1500;
                offset = -(d * lead + scatter);
            }
            else
            {
                const int lead = CRandom::Random(3) + 3;
                const int scatter = CRandom::Random(2000) - 1000;
                offset = -(d * lead + scatter);
            }
        }
        LaunchStraight(k, head + TurnYaw(aim, offset), head);
        ++m_nFireCount;
    }
    // A hero who comes within SWIPE_REACH ends the volley early, and the shots left are not fired.
    if (IsAnimationEnd() || m_fHeroDistance < SWIPE_REACH)
    {
        m_bRoute = 1;
        SetState(GroundWait);
    }
}

void CBoss_Dragon::ProcessState_GroundFireSpray()
{
    // The flag makes all the balls leave in one update and only once per spray, so it must be 0 on
    // entry.
    if (!m_bSprayLaunched && m_nAnimTime > SPRAY_START_MS)
    {
        m_bSprayLaunched = 1;
        const vector3df head = HeadPosition();
        const vector3df from = head + vector3df(0.0f, SPRAY_RISE, 0.0f);
        const int d = static_cast<int>(Horizontal(head, HeroPosition()));
        // Radii run from the hero's distance less the spread up to that distance, with the lower
        // end held at 0 for a near hero. A distance of 3000 and a spread of 1000 would give 2000
        // to 3000.
        const int lo = d - static_cast<int>(SPRAY_SPREAD) < 0 ? 0 : d - static_cast<int>(SPRAY_SPREAD);
        const float groundY = HeroGroundPoint().Y;
        for (int k = 0; k < FIREBALL_COUNT; ++k)
        {
            const float r = static_cast<float>(CRandom::Random(lo, d));
            const float a = static_cast<float>(k) * SPRAY_STEP_RAD;
            // Ball 0 lands along +Z and each following one a fixed angle further round, whatever
            // way the dragon faces.
            const vector3df target(from.X + r * std::sin(a), groundY, from.Z + r * std::cos(a));
            if (CActor_WeaponDragonFireBall* ball = m_pFireBall[k])
                ball->SetTarget(target, from, WEAPON_DRAGONFIRE_TYPE_ARC);
        }
    }
    if (m_bSprayLaunched && IsAnimationEnd())
    {
        if (CGameCamera* camera = Camera())
            camera->SetFocusPosition(nullptr, 0.0f);
        m_bRoute = 1;
        SetState(GroundWait);
    }
}

void CBoss_Dragon::ProcessState_FlyFire()
{
    m_nAngleY = m_nTargetFacing = m_nHeroAngle;
    m_nFacing = CBossSkeleton::Turn(m_nFacing, m_nTargetFacing, FrameFactor(), RATE_NORMAL);
    if (VolleyCadence())
    {
        const int k = m_nFireCount;
        const vector3df head = HeadPosition();
        const int d = CVectorHelper::DegreeDiff(m_nLastHeroAngle, m_nHeroAngle);
        const int lead = CRandom::Random(2) + 4;
        const int scatter = CRandom::Random(2000) - 1000;
        LaunchStraight(k, head + TurnYaw(HeroAimPoint() - head, -(d * lead + scatter)), head);
        // The record is inactive here, so this place cannot burn; UpdatePillar overwrites it with
        // the ground point when the ball bursts.
        m_aGroundFire[k].vPos = head;
        ++m_nFireCount;
    }
    // The count ends this state, not the clip, and does so in the same call as the last launch.
    if (m_nFireCount > VOLLEY_LAST)
    {
        CBossSkeleton::PlaySound(SOUND_FLY);
        RearmCountdown();
        HoverOrTurnToHero();
    }
}

void CBoss_Dragon::ProcessState_FlyLaser()
{
    if (m_pLaser)
        m_pLaser->Step();
}

// --- fire on the ground and the pillars ----------------------------------------------------------------------------

void CBoss_Dragon::CheckHeroHurtFeet()
{
    if (!m_pHero)
        return;
    bool burns = m_pLaser && m_pLaser->Burns(m_pHero->m_vPos);
    const vector3df aim = HeroAimPoint();
    // The loop goes on after a hit because it also retires patches whose ball has stopped burning.
    for (int k = 0; k < FIREBALL_COUNT; ++k)
    {
        SDragonGroundFire& fire = m_aGroundFire[k];
        if (!fire.bActive)
            continue;
        if (std::fabs(fire.vPos.Y - aim.Y) < GROUND_FIRE_HEIGHT && Horizontal(fire.vPos, aim) < GROUND_FIRE_REACH)
            burns = true;
        // A ground fire lasts as long as its fireball burns there.
        CActor_WeaponDragonFireBall* ball = m_pFireBall[k];
        if (!ball || ball->GetState() != WEAPON_DRAGONFIRE_STATE_BURST)
            fire.bActive = 0;
    }
    if (!burns)
        return;
    // A hero already hurt or dying is spared; otherwise standing in fire would cost hit points on
    // each call.
    const int state = m_pHero->m_nState;
    if (state == HERO_STATE_HURTHIP || state == HERO_STATE_DIE ||
        state == HERO_STATE_HURT)
        return;
    // Both copies of the hero's hit points, never below 0.
    m_pHero->WriteHp(m_pHero->m_nHP - DAMAGE_BURN < 0 ? 0 : m_pHero->m_nHP - DAMAGE_BURN);
    m_pHero->SetState(HERO_STATE_HURTHIP, 0, 1);
}

int CBoss_Dragon::CheckFireBallHitPillar(CActor_WeaponDragonFireBall* ball)
{
    if (!ball)
        return 0;
    const vector3df p = ball->m_vPos;
    for (CActor_DragonPillar* pillar : m_Pillars)
    {
        if (!pillar || pillar->IsBroken())
            continue;
        // Nearest point of the pillar's upright segment, from its foot to 1000 above.
        const vector3df foot = pillar->m_vPos;
        // With the foot at 0 and the ball at 1500, t is 1.5 and is held to 1, so the distance is
        // measured to the pillar's top at 1000.
        float t = (p.Y - foot.Y) / PILLAR_HEIGHT;
        t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        const vector3df nearest(foot.X, foot.Y + t * PILLAR_HEIGHT, foot.Z);
        if ((p - nearest).getLength() < PILLAR_FIREBALL_REACH)
        {
            pillar->Hurt(PILLAR_FIREBALL_DAMAGE);
            // The first pillar in reach takes the hit, so a ball damages one pillar at most.
            return 1;
        }
    }
    return 0;
}

void CBoss_Dragon::UpdatePillar()
{
    const float g = HeroGroundPoint().Y;
    for (int k = 0; k < FIREBALL_COUNT; ++k)
    {
        CActor_WeaponDragonFireBall* ball = m_pFireBall[k];
        if (!ball || !ball->IsVisiable())
            continue;
        if (CheckFireBallHitPillar(ball))
        {
            ball->SetVisiable(false);
            ball->SetActive(false);
            ShowHitChipSprite(ball->m_vPos);
            // A ball spent on a pillar must not also burst on the ground in this update.
            continue;
        }
        // The ball has to cross the hero's ground height downward: from 120 to 80 with g = 100
        // counts. A ball stopping exactly at 100 counts on its next move, not twice.
        if (g > ball->m_vPos.Y && g <= ball->m_vPrevPos.Y)
        {
            float ground = 0.0f;
            // The burst needs ground below the ball itself; over a hole it keeps flying.
            if (GroundBelow(ball->m_vPos.X, ball->m_vPos.Z, g + BURST_SEARCH_RISE, ground))
            {
                ball->EnterState(WEAPON_DRAGONFIRE_STATE_BURST);
                m_aGroundFire[k].vPos.set(ball->m_vPos.X, ground, ball->m_vPos.Z);
                m_aGroundFire[k].bActive = 1;
            }
        }
    }
}

void CBoss_Dragon::ShowHitChipSprite(const vector3df& at)
{
    CSpecialFXManager* fx = EffectsOf(this);
    SSfx3DSprite* sprite = fx ? fx->GetHitChipSprite() : nullptr;
    if (!sprite)
        return;
    if (CGameCamera* camera = Camera())
        sprite->SetRotation(camera->GetRationByBillboard(at));
    // Only a free sprite starts: one still playing is left alone.
    if (sprite->m_bFinished)
        sprite->Restart(at, false);
}

// --- the hit model -------------------------------------------------------------------------------------------------

int CBoss_Dragon::CheckBeAttached(aabbox3df* box, CActorBase* /*excluded*/, ATTACK_PARAM* hit)
{
    if (!box)
        return 0;
    const int state = GetState();
    // Blows pass through while the dragon is hurt, flying away or in the dive's flight, so a hurt
    // state cannot be restarted by further hits.
    if (state == GroundHurt || state == FlyHurt || state == GroundFlyAway || (state == GroundAirDive && m_nSubState == 1))
        return 0;
    // Hands and toes are tried before the body, so a box touching both counts as a hit on the
    // part.
    int part = m_Skeleton.HitPart(*box);
    if (part < 0)
    {
        if (!m_pPhysicsGeom || !BoxesOverlap(*box, m_pPhysicsGeom->m_Box))
            return 0;
        part = PART_COUNT; // the body
    }
    // A null hit costs no points but still leads to an effect and a hurt state.
    m_nHP -= hit ? hit->Damage : 0;
    const vector3df centre = box->getCenter();
    CActorBase* attacker = hit ? hit->Attacker : nullptr;
    if (attacker && (attacker->m_nType == CARRIED_HERO_TYPE || attacker == m_pHero))
    {
        CSpecialFXManager* fx = EffectsOf(this);
        if (CSfxHitChipParticle* chip = fx ? fx->GetHitChipParticle() : nullptr)
            chip->Play(centre, vector3df(0.0f, 0.0f, 0.0f), false);
    }
    else
        ShowHitChipSprite(centre);
    // This range test relies on the flying states standing together at the end of
    // BOSS_DRAGON_STATE.
    const bool flying = state >= FlyLaser && state <= FlyHurt;
    // On the ground in phase 3, a blow to the designated part runs a script event instead of the
    // hurt state: 4 for part 0, 5 for the others. A stomp interrupted by a blow gives hurt variant
    // 1.
    if (flying)
        SetState(FlyHurt);
    else if (part < PART_COUNT && m_nPhase == 3 && part == m_nDesignatedPart)
        OnDestroyed(part == 0 ? 4 : 5);
    else
        SetState(GroundHurt, state == GroundHipAttack ? 1 : 0);
    return part + 1;
}
