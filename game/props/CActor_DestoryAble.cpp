/*
 * Keeps the state of a breakable prop, which is intact, shaking or destroyed, and carries out what
 * each change brings. BeAttacked takes the damage from property 0, then either starts a shake,
 * which Update counts down to intact, or destroys the prop and plays its effects. METHOD_ACTIVATE
 * and BackIntact lead back to the intact state. The remaining methods are shared steps for derived
 * kinds: set-up from a table row, the saved hit block, and hazards, whose hit points are in m_nHP
 * instead of property 0. State changes, effects and ResetPhysics are virtual, so calls made here
 * may run a derived version.
 */
#include "game/props/CActor_DestoryAble.h"

#include "game/flow/CGame.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Bonus.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <cstdio>

#include <cstring>

using irr::core::vector3df;

void CActor_DestoryAble::Initialize()
{
    CActorBase::Initialize();
    SetDestoryState(DESTROY_ACTOR_NORMAL);
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
}

void CActor_DestoryAble::StoreDestroyState(DESTROY_ACTOR_STATE state)
{
    m_eDestroyState = state;
    // Each entry into the shake reloads the full count, so a new hit does not continue an old
    // shake.
    if (state == DESTROY_ACTOR_SHAKE)
        m_nShakeCount = m_nShakeUpdates;
}

void CActor_DestoryAble::SetDestoryState(DESTROY_ACTOR_STATE state)
{
    StoreDestroyState(state);
    if (state == DESTROY_ACTOR_DESTROYED)
    {
        SetActive(false);
        SetVisiable(false);
        // Geom and node both go, so a rebuild has to make a new geom and add the node to the scene
        // again.
        RemoveBodyGeom();
        RemoveSceneNode();
    }
}

void CActor_DestoryAble::SetCinematicState(int state)
{
    // Tested before the cast, so a number outside the enum does not become a state.
    if (state < DESTROY_ACTOR_NORMAL || state > DESTROY_ACTOR_DESTROYED)
    {
        irr::os::Printer::log("destructible prop: a cinematic state outside 0 to 2 is refused", irr::ELL_WARNING);
        return;
    }
    SetDestoryState(static_cast<DESTROY_ACTOR_STATE>(state));
    // The effect needs only m_vPos, so it can still play after the state change has removed geom
    // and node.
    if (state == DESTROY_ACTOR_DESTROYED)
        AddDestoryEffect();
}

irr::core::aabbox3df* CActor_DestoryAble::GetBeAttackBox()
{
    return m_pPhysicsGeom ? &m_pPhysicsGeom->m_Box : nullptr;
}

bool CActor_DestoryAble::IsAttackAble(ATTACKTER_TYPE /*type*/)
{
    switch (m_eDestroyState)
    {
    case DESTROY_ACTOR_NORMAL:
        return true;
    case DESTROY_ACTOR_SHAKE:
        // While the count is above 0 further hits are refused. A kind with a shake length of 0 can
        // be hit again at once.
        return m_nShakeCount <= 0;
    default:
        return false;
    }
}

int CActor_DestoryAble::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit)
        return 1;
    // With 30 hit points, 10 damage leaves 20 and a shake, while 30 damage leaves 0 and destroys
    // the prop.
    const int left = LoseHitPoints(ReadProperty(0), hit->Damage);
    PROPERTY_SET(0, left);
    if (left > 0)
    {
        SetDestoryState(DESTROY_ACTOR_SHAKE);
        if (hit->Type != ATTACK_TYPE_ROLL)
            AddAttackEffect(hit);
        return 1;
    }
    // The rest may be below 0 after a heavy blow; the record is to hold exactly 0.
    PROPERTY_SET(0, 0);
    SetDestoryState(DESTROY_ACTOR_DESTROYED);
    AddDestoryEffect();
    if (hit->Type == ATTACK_TYPE_ROLL || hit->Type == ATTACK_TYPE_CRUSH)
        return 0;
    AddAttackEffect(hit);
    // Stored before the awards are made, because a kind's AddAwardBonus may choose by it.
    m_nDestroyAttackType = hit->Type;
    if (hit->Type != ATTACK_TYPE_NORMAL)
        AddAwardBonus();
    return 0;
}

int CActor_DestoryAble::ShakeOffset(int count)
{
    // The integer division pairs the counts, so the swing dies out: 5, 4, 3, 2, 1 give -6, 6, -3,
    // 3, 0.
    const int offset = count / 2 * 3;
    return count % 2 != 0 ? -offset : offset;
}

void CActor_DestoryAble::Update()
{
    UpdateCinematic();
    // A hidden prop stops here, so its shake does not run down until it is shown again.
    if (!m_bVisible)
        return;
    if (m_eDestroyState == DESTROY_ACTOR_NORMAL)
    {
        if (m_pSceneNode)
            m_pSceneNode->setPosition(m_vPos);
    }
    else if (m_eDestroyState == DESTROY_ACTOR_SHAKE)
    {
        if (m_pSceneNode)
            m_pSceneNode->setPosition(
                vector3df(m_vPos.X + static_cast<float>(ShakeOffset(m_nShakeCount)), m_vPos.Y, m_vPos.Z));
        // The count drops after it was used for drawing. The last drawn count is 1 with offset 0,
        // so the node ends exactly at m_vPos.
        if (--m_nShakeCount <= 0)
            SetDestoryState(DESTROY_ACTOR_NORMAL);
    }
}

void CActor_DestoryAble::METHOD_ACTIVATE(int on)
{
    if (on == 0 || m_eDestroyState != DESTROY_ACTOR_DESTROYED)
        return;
    // Read before SetActive changes it, so a prop that was still active does not have its node
    // added twice.
    const bool wasActive = IsActivate();
    SetActive(true);
    SetVisiable(false);
    m_bInView = 0;
    SetDestoryState(DESTROY_ACTOR_NORMAL);
    if (!wasActive)
        CActorBase::AddNodeToScene();
    // Destroying may have deleted the geom, so it is restored before the next call places node and
    // geom.
    ResetPhysics();
    UpdateRotateAndPosition();
}

void CActor_DestoryAble::AddAttackEffect(ATTACK_PARAM* hit)
{
    const prop_tables::SDestroyChipPoint* row = nullptr;
    // The search does not stop at a match: if two rows had the same type, the later one would
    // count.
    for (const prop_tables::SDestroyChipPoint& r : prop_tables::DESTROY_CHIP_POINTS)
        if (r.nType == m_nType)
            row = &r;
    if (!row)
        return;
    PlayHitChips(hit, vector3df(m_vPos.X + row->fX, m_vPos.Y + row->fY,
                                row->bHitZ && hit ? hit->Point.Z : m_vPos.Z + row->fZ));
}

void CActor_DestoryAble::PlayHitChips(ATTACK_PARAM* hit, const vector3df& at)
{
    CSpecialFXManager* fx = GetEffects();
    CSfxHitChipParticle* chips = fx ? fx->GetHitChipParticle() : nullptr;
    if (!chips)
        return;
    // The particle is pooled, so the mode is written for each play; otherwise one strong blow
    // would leave its mode to the next user.
    chips->m_nPlaceMode = hit && hit->Type == ATTACK_TYPE_HERO_PUNCH_THIRD ? 1 : 0;
    chips->Play(at, vector3df(0.0f, 0.0f, 0.0f), false);
}

const prop_tables::SBreakableKind* CActor_DestoryAble::BreakableKind() const
{
    for (const prop_tables::SBreakableKind& row : prop_tables::BREAKABLE_KINDS)
        if (row.nType == m_nType)
            return &row;
    return nullptr;
}

void CActor_DestoryAble::SetUpBreakable()
{
    // The base set-up is called directly, bypassing this class's Initialize, which would reset the
    // destroy state.
    CActorBase::Initialize();
    const prop_tables::SBreakableKind* kind = BreakableKind();
    if (!kind)
    {
        irr::os::Printer::log("breakable prop: a type id without a kind stays bare", irr::ELL_WARNING);
        return;
    }
    LoadPropModel(kind->pModel);
    // ReadHitBlock takes a count below 1 as broken, so an intact prop of these kinds needs at
    // least 1.
    if (kind->bAtLeastOneHP && ReadProperty(0) < 1)
        PROPERTY_SET(0, 1);
    m_nShakeUpdates = kind->nShakeUpdates;
    ResetPhysics();
    CActorBase::AddNodeToScene();
    UpdateRotateAndPosition();
    if (kind->nStartClip >= 0)
        SetCurrentAnimation(kind->nStartClip, kind->bStartLoop);
}

void CActor_DestoryAble::AddKindGeom()
{
    if (const prop_tables::SBreakableKind* kind = BreakableKind())
        AddBodyGeom(kind->fWidth, kind->fHeight, kind->fDepth, 3, 0x43);
}

void CActor_DestoryAble::CountPlacedGifts()
{
    int* totals = m_pGame ? m_pGame->GetStageTotal(GetCurrentStage()) : nullptr;
    if (!totals)
        return;
    // Pair 0 reads properties 1 and 2, pair 1 reads 3 and 4: first what is awarded, then how many.
    for (int pair = 0; pair < 2; ++pair)
        if (ReadProperty(1 + 2 * pair) == AWARD_BONUS_GIFT)
        {
            const int count = ReadProperty(2 + 2 * pair);
            if (count > 0)
                totals[prop_tables::STAGE_TOTAL_GIFTS] += count;
        }
}

void CActor_DestoryAble::WriteHitBlock(void* buffer, int (&block)[5], int word)
{
    block[0] = ReadProperty(0);
    block[1] = word;
    // The floats are copied bit for bit into the int slots. x lands at byte 8, where ReadHitBlock
    // reads the position.
    std::memcpy(&block[2], &m_vPos.X, 4);
    std::memcpy(&block[3], &m_vPos.Y, 4);
    std::memcpy(&block[4], &m_vPos.Z, 4);
    std::memcpy(buffer, block, HIT_BLOCK_SIZE);
}

bool CActor_DestoryAble::ReadHitBlock(const void* buffer, int (&block)[5], bool broken)
{
    // Copied before the test, so the caller can use the extra word even when the answer is false.
    std::memcpy(block, buffer, HIT_BLOCK_SIZE);
    if (broken || block[0] < 1)
    {
        PROPERTY_SET(0, 0);
        SetVisiable(false);
        SetActive(false);
        return false;
    }
    PROPERTY_SET(0, block[0]);
    GetPosition(buffer, 8, m_vPos);
    return true;
}

void CActor_DestoryAble::BackIntact()
{
    m_bInView = 0;
    SetVisiable(false);
    SetActive(true);
    // Naming the class skips a derived SetDestoryState, so a restore does not set off a kind's own
    // reaction.
    CActor_DestoryAble::SetDestoryState(DESTROY_ACTOR_NORMAL);
}

void CActor_DestoryAble::AddDestoryEffect()
{
    CSpecialFXManager* fx = GetEffects();
    PlayPooledSprite(fx ? fx->GetDestroySprite() : nullptr, m_vPos, true);
}

void CActor_DestoryAble::AddAwardBonus()
{
    CActor_Bonus::CreateAwardPairs(this, ReadProperty(1), ReadProperty(2), ReadProperty(3), ReadProperty(4));
}

int CActor_DestoryAble::LoseHitPoints(int hitPoints, int damage)
{
    // -2000000000 less 2000000000 would overflow an int; in 64 bits it is -4000000000, which is
    // then held at -2147483647.
    long long left = static_cast<long long>(hitPoints) - damage;
    if (left < -2147483647LL)
        left = -2147483647LL;
    if (left > 2147483647LL)
        left = 2147483647LL;
    return static_cast<int>(left);
}

irr::core::aabbox3df* CActor_DestoryAble::CopyGeomBox(irr::core::aabbox3df& box)
{
    if (!m_pPhysicsGeom)
        return nullptr;
    // The caller gets its own copy, so it can grow or move the box without changing the geom.
    box = m_pPhysicsGeom->m_Box;
    return &box;
}

void CActor_DestoryAble::AddHazardGeom(const prop_tables::SHazardKind& kind)
{
    // 150 scales both node and box by 1.5. For 0 or less the factor is 1 and the node's scale is
    // not touched.
    const int hundredths = ReadProperty(kind.nScaleProperty);
    float scale = static_cast<float>(hundredths) / 100.0f;
    if (hundredths < 0)
    {
        char line[96];
        std::snprintf(line, sizeof line, "hazard of type %d: a negative scale keeps the model's size", m_nType);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    if (hundredths <= 0)
        scale = 1.0f;
    else if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(scale, scale, scale));
    AddBodyGeom(kind.fWidth * scale, kind.fHeight * scale, kind.fDepth * scale, 3, 0x43);
}

void CActor_DestoryAble::HurtHeroAndSelf(CActorBase* hero)
{
    HitTarget(hero, ATTACK_TYPE_NORMAL, prop_tables::HAZARD_TOUCH_DAMAGE);
    // Comes last because this blow may destroy the hazard itself.
    HitTarget(this, ATTACK_TYPE_CRUSH, prop_tables::HAZARD_SELF_HIT_DAMAGE);
}

bool CActor_DestoryAble::HazardHitDestroys(const ATTACK_PARAM& hit)
{
    // Only the hit points and the effect are handled here; the state is not changed, so the caller
    // has to act on a true answer.
    m_nHP = LoseHitPoints(m_nHP, hit.Damage);
    if (m_nHP > 0)
        return false;
    m_nHP = 0;
    AddDestoryEffect();
    return true;
}
