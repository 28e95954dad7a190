/*
 * Runs a caster that waits high up, drops a set distance, stays down for a set time with one
 * chance at a spell, and climbs back. InitForCreate parks it in the waiting state, ActiveMagic
 * stores one order and starts the drop, and from there each state's step leads to the next until
 * it waits again. The order is stored, not carried out at once, so the owner must stay valid until
 * the spell is cast.
 */
#include "game/bosses/CEnemy_WitchStandMagic.h"

#include "game/bosses/CActor_BlackBall.h"
#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/bosses/projectiles/CActor_EleCircle.h"
#include "game/bosses/projectiles/CActor_FlashEle.h"
#include "game/bosses/tables/BlackMagicTables.h"
#include "game/hero/CActor_Hero.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;
using namespace black_magic_tables;

namespace
{
using Caster = CEnemy_WitchStandMagic;
// Waiting has no row, so it has no entry or step of its own here; ActiveMagic is what leads out of
// it.
const SProjectileStateRow kCasterRows[] = {
    {Caster::WITCHMAGIC_DESCEND, PROJECTILE_HANDLER(Caster, EnterDescend), PROJECTILE_HANDLER(Caster, StepDescend)},
    {Caster::WITCHMAGIC_CAST, PROJECTILE_HANDLER(Caster, EnterCast), PROJECTILE_HANDLER(Caster, StepCast)},
    {Caster::WITCHMAGIC_ASCEND, PROJECTILE_HANDLER(Caster, EnterAscend), PROJECTILE_HANDLER(Caster, StepAscend)},
    {Caster::WITCHMAGIC_OFF, PROJECTILE_HANDLER(Caster, EnterOff), nullptr},
};
} // namespace

CEnemy_WitchStandMagic::CEnemy_WitchStandMagic() : CActor_Projectile(CasterTable())
{
    SetStateTable(kCasterRows, static_cast<int>(sizeof kCasterRows / sizeof kCasterRows[0]));
}

void CEnemy_WitchStandMagic::InitForAll()
{
    InitModel();
    // The body has to exist before the first placing, because UpdateRotateAndPosition moves it
    // together with the node.
    AddBodyGeom(CASTER_BODY, CASTER_BODY, CASTER_BODY, 4, CASTER_BODY_FLAG);
    UpdateRotateAndPosition();
}

void CEnemy_WitchStandMagic::Initialize()
{
    CActorBase::Initialize();
    InitForAll();
}

void CEnemy_WitchStandMagic::InitForTemp()
{
    InitForAll();
    SetActive(true);
}

void CEnemy_WitchStandMagic::InitForCreate(const vector3df& p)
{
    if (IsEnded())
        return;
    m_bNoCameraClip = 1;
    m_vPos = p + vector3df(0.0f, CASTER_PARK_HEIGHT, 0.0f);
    SetVisiable(true);
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(CASTER_SCALE, CASTER_SCALE, CASTER_SCALE));
    UpdateRotateAndPosition();
    SetCurrentAnimation(CASTER_CLIP_HOVER, true);
    EnterState(WITCHMAGIC_WAIT);
}

// The current state is not checked and the drop is measured from wherever she is, so call this
// while she waits at the top.
void CEnemy_WitchStandMagic::ActiveMagic(int kind, vector3df target, CActorBase* owner, int count, int castMs,
                                         bool cast)
{
    if (IsEnded())
        return;
    m_nSpellKind = kind;
    m_vTarget = target;
    m_pOwner = owner;
    m_nCount = count;
    m_fCastTime = static_cast<float>(castMs);
    m_bCast = cast ? 1 : 0;
    EnterState(WITCHMAGIC_DESCEND);
}

void CEnemy_WitchStandMagic::Update()
{
    if (IsEnded())
        return;
    CalculateToHeroDistance();
    CActorBase::Update();
    CActor_Projectile::Update();
}

void CEnemy_WitchStandMagic::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, 0.0f);
}

void CEnemy_WitchStandMagic::EnterState(int state)
{
    m_fStateTimer = 0.0f;
    CActor_Projectile::EnterState(state);
}

void CEnemy_WitchStandMagic::UpdateState()
{
    m_fStateTimer += m_fFrameTime;
    CActor_Projectile::UpdateState();
}

// --- states --------------------------------------------------------------------------------------------------------

void CEnemy_WitchStandMagic::EnterDescend()
{
    // The last climb left this above CASTER_DROP; without the reset the next drop would end on its
    // first step.
    m_fDistance = 0.0f;
}

void CEnemy_WitchStandMagic::EnterCast()
{
    SetCurrentAnimation(CASTER_CLIP_CAST, false);
}

void CEnemy_WitchStandMagic::EnterAscend()
{
    m_fDistance = 0.0f;
    SetCurrentAnimation(CASTER_CLIP_HOVER, true);
}

void CEnemy_WitchStandMagic::EnterOff()
{
    EndProjectile();
}

// The way is added up from steps scaled to the frame's length, not checked against a ground
// height, so she stops at most one step beyond CASTER_DROP.
void CEnemy_WitchStandMagic::StepDescend()
{
    const float step = CASTER_STEP * GetCurFrameUseTimeScaleFactor();
    m_vPos.Y -= step;
    m_fDistance += step;
    if (m_fDistance > CASTER_DROP)
        EnterState(WITCHMAGIC_CAST);
}

void CEnemy_WitchStandMagic::StepCast()
{
    // The clip test matters because hovering replaces a finished casting clip while she is still
    // down, and the hover clip reaching CASTER_SPELL_MS must not cast again. The spell comes
    // before the time check, so one due in the last frame of her stay is still cast.
    if (IsCurrentAnimPlayToTime(CASTER_SPELL_MS) && m_nCurAnim == CASTER_CLIP_CAST && m_bCast)
        CastSpell();
    // UpdateState has already added this frame. With castMs 1000 and frames of 50 ms the twentieth
    // step sees exactly 1000 and stays; the twenty-first sees 1050 and leaves.
    if (m_fStateTimer > m_fCastTime)
        EnterState(WITCHMAGIC_ASCEND);
    // A casting clip shorter than her stay gives way to hovering.
    if (IsAnimationEnd())
        SetCurrentAnimation(CASTER_CLIP_HOVER, true);
}

void CEnemy_WitchStandMagic::StepAscend()
{
    const float step = CASTER_STEP * GetCurFrameUseTimeScaleFactor();
    m_vPos.Y += step;
    m_fDistance += step;
    if (m_fDistance > CASTER_DROP)
        EnterState(WITCHMAGIC_WAIT);
}

// --- spells --------------------------------------------------------------------------------------------------------

void CEnemy_WitchStandMagic::CastSpell()
{
    switch (m_nSpellKind)
    {
    case SPELL_BALLS:
        CastBalls();
        break;
    case SPELL_BOLTS:
        CastBolts();
        break;
    case SPELL_RING:
        CastRing();
        break;
    default:
        break;
    }
}

void CEnemy_WitchStandMagic::CastBalls()
{
    for (int i = 0; i < m_nCount; ++i)
    {
        CActorBase* made = SpawnProjectile(BALL_SPAWN_ID, "casting witch");
        // A full actor table makes none of the rest either.
        if (!made)
            break;
        if (auto* ball = dynamic_cast<CActor_BlackBall*>(made))
            ball->InitForCreate(m_vTarget, 1000.0f, false);
    }
    PlayProjectileSound(BALL_APPEAR_SOUND);
}

CActorBase* CEnemy_WitchStandMagic::OwnerWeapon(int slot) const
{
    // A null owner and one of another class both give null from the cast, so one check covers
    // both.
    auto* boss = dynamic_cast<CActor_Boss_TarvikPobo*>(m_pOwner);
    return boss ? boss->Weapon(slot) : nullptr;
}

void CEnemy_WitchStandMagic::CastBolts()
{
    CActor_Hero* hero = GetHero();
    if (!hero)
        return;
    // Read once, so all the bolts are aimed at the spot where the hero stood at the cast and
    // differ only in their CASTER_BOLT_WAIT. The stored target is not used.
    const vector3df at = hero->m_vPos;
    for (int i = 0; i < CASTER_BOLTS; ++i)
        if (auto* bolt = dynamic_cast<CActor_FlashEle*>(OwnerWeapon(CActor_Boss_TarvikPobo::POOL_BOLT + i)))
            bolt->Active_Init(at + vector3df(0.0f, CASTER_BOLT_RISE, 0.0f), at, CASTER_BOLT_WAIT[i], CASTER_BOLT_WARN,
                              CActor_FlashEle::FLASH_AT_HERO);
}

void CEnemy_WitchStandMagic::CastRing()
{
    if (auto* ring = dynamic_cast<CActor_EleCircle*>(OwnerWeapon(CActor_Boss_TarvikPobo::POOL_RING)))
        ring->Active_Init(m_vTarget, CASTER_RING_RADIUS);
}
