// The plant and the skull chain: their clips by state, one-hit deaths, boxes and checkpoint record.
#include "game/enemies/CEnemy_SkullChain.h"

#include "game/actors/CAttackBoxHelper.h"
#include "game/enemies/ai/CEnemyAI.h"
#include "game/enemies/tables/PlantAttack.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSFX_SkullDieParticle.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

namespace
{
//! The striker's box geom, at set-up and when a record brings it back.
constexpr SEnemyBody STRIKER_BODY{150.0f, 200.0f, 200.0f, 3};

// state, clip, loop, speed, sound, flags
const SEnemyStateRow PLANT_STATES[] = {
    {ENEMY_STATE_WAIT, 0, true, 0, -1, 0},
    {ENEMY_STATE_CHARGE, 1, false, SEnemyStateRow::KEEP_SPEED, -1, 0},
};
// Only waiting and striking have rows, here as in the plant's table. Dying and disappearing get
// their clip and effects in SetEnemyState.
const SEnemyStateRow SKULL_CHAIN_STATES[] = {
    {ENEMY_STATE_WAIT, 3, true, 0, -1, 0},
    {ENEMY_STATE_CHARGE, 0, false, SEnemyStateRow::KEEP_SPEED, -1, 0},
};
} // namespace

CEnemy_SkullChain::CEnemy_SkullChain() : m_pDieParticle(new CSFX_SkullDieParticle())
{
    m_bKeepsRecord = true;
    // The record keeps where it stands at the save.
    m_bRecordWhereStanding = true;
    // The plant's rows are the default. Initialize puts the skull chain's in their place when
    // IsSkullChain() holds.
    m_pStateTable = PLANT_STATES;
    m_nStateTableSize = static_cast<int>(sizeof PLANT_STATES / sizeof PLANT_STATES[0]);
}

CEnemy_SkullChain::~CEnemy_SkullChain()
{
    m_pDieParticle->Stop();
    m_pDieParticle->Unload();
    delete m_pDieParticle;
    if (m_pAnimator)
        m_pAnimator->drop();
    // The member is inherited, and the base destructors run after this body, so it must not keep
    // pointing at an animator already dropped.
    m_pAnimator = nullptr;
}

void CEnemy_SkullChain::Initialize()
{
    CActor_Enemy::Initialize();
    if (IsSkullChain())
    {
        m_pStateTable = SKULL_CHAIN_STATES;
        m_nStateTableSize = static_cast<int>(sizeof SKULL_CHAIN_STATES / sizeof SKULL_CHAIN_STATES[0]);
        // A skull chain starts with at least 1 in property 0: a 0 or -3 becomes 1, a 5 stays.
        // BeAttacked later sets it to 0.
        if (PROPERTY_GET(0) < 1)
            PROPERTY_SET(0, 1);
    }
    const char* file = IsSkullChain() ? CHAIN_SCENE_FILE : PLANT_SCENE_FILE;
    if (LoadEnemyScene(file))
        SetScale(MODEL_SCALE, MODEL_SCALE, MODEL_SCALE);
    StartBehaviour(ENEMY_AI_PRE_ATTACK, 0);
    UpdateRotateAndPosition();
    RecordSetUpPosition();
    AddBodyGeom(STRIKER_BODY);
    m_pDieParticle->m_pGame = m_pGame;
    m_pDieParticle->Load();
}

void CEnemy_SkullChain::Update()
{
    // Advanced ahead of the base update and in every state, so a burst begun on disappearing is
    // not tied to the state rows.
    m_pDieParticle->Update();
    CActor_Enemy::Update();
}

// On false, out is left untouched. SetEnemyState relies on this when it fills in the root position
// first.
bool CEnemy_SkullChain::FindStrikeNode(irr::core::vector3df& out) const
{
    irr::scene::ISceneNode* node = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName("beattack") : nullptr;
    if (!node)
        return false;
    out = node->getAbsolutePosition();
    return true;
}

irr::core::vector3df CEnemy_SkullChain::StrikeCentre() const
{
    if (m_pPhysicsGeom)
        return m_pPhysicsGeom->m_Box.getCenter();
    irr::core::vector3df at;
    return FindStrikeNode(at) ? at : m_vPos;
}

// The result points into this object and is overwritten by the next call; null means that nothing
// strikes at this moment.
irr::core::aabbox3df* CEnemy_SkullChain::GetAttackBox()
{
    if (!m_pTimeline)
        return nullptr;
    if (IsSkullChain())
    {
        // Both limits are exclusive: at 1000 or 3200 ms there is no box, at 1001 and 3199 there
        // is.
        if (m_eEnemyState != ENEMY_STATE_CHARGE || !(m_nAnimTime > STRIKE_FROM_MS && m_nAnimTime < STRIKE_TO_MS))
            return nullptr;
        const irr::core::vector3df c = StrikeCentre();
        m_AttackBox = irr::core::aabbox3df(c.X - 200.0f, c.Y - 200.0f, c.Z - 400.0f, c.X + 200.0f, c.Y + 200.0f,
                                           c.Z + 400.0f);
        return &m_AttackBox;
    }
    // The table is in the model's space: turned at the root, then scaled with the model and moved to the plant.
    irr::core::aabbox3df box;
    if (!CAttackBoxHelper::GetAttackBox(PlantAttackTable(), m_pTimeline->CurrentTime, m_nAngleY,
                                        irr::core::vector3df(0.0f, 0.0f, 0.0f), box))
        return nullptr;
    // A table edge at X 100 with the plant at X 1000 ends at 100 * 1.5 + 1000 = 1150. The helper
    // is given a zero position so that the scale acts on the offset alone.
    m_AttackBox = irr::core::aabbox3df(box.MinEdge * MODEL_SCALE + m_vPos, box.MaxEdge * MODEL_SCALE + m_vPos);
    return &m_AttackBox;
}

irr::core::aabbox3df* CEnemy_SkullChain::GetBeAttackBox()
{
    // The plant can be hit only while its attack table yields a box.
    if (!IsSkullChain())
        return GetAttackBox();
    // The skull chain can be hit through the whole strike state, not just between the strike
    // times. Its box reaches 200 each way in Z where the attack box reaches 400, and has its own
    // member so that neither overwrites the other.
    if (m_eEnemyState != ENEMY_STATE_CHARGE)
        return nullptr;
    const irr::core::vector3df c = StrikeCentre();
    m_StrikeBox = irr::core::aabbox3df(c - irr::core::vector3df(200.0f, 200.0f, 200.0f),
                                       c + irr::core::vector3df(200.0f, 200.0f, 200.0f));
    return &m_StrikeBox;
}

void CEnemy_SkullChain::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    if (!m_pPhysicsGeom)
        return;
    const irr::core::aabbox3df* box = GetAttackBox();
    irr::core::vector3df at;
    if (IsSkullChain())
    {
        if (FindStrikeNode(at))
            m_pPhysicsGeom->m_vPosition = at;
    }
    else if (box)
    {
        // When the table gives no box, the geom stays where the last one put it.
        m_pPhysicsGeom->m_vPosition = box->getCenter();
    }
    // Needed after the move, because StrikeCentre reads the geom's box and not its position.
    m_pPhysicsGeom->UpdateAABB();
}

void CEnemy_SkullChain::SetEnemyState(int state, int param)
{
    m_ePrevEnemyState = m_eEnemyState;
    m_eEnemyState = state;
    ApplyStateRow(state);
    // The first of two neighbouring death clips: 1 and 2 for the skull chain, 2 and 3 for the
    // plant. BeAttacked passes 1 for a hip attack, which picks the second.
    const int deathClip = IsSkullChain() ? 1 : 2;
    switch (state)
    {
    case ENEMY_STATE_CHARGE:
        m_bStruck = false;
        break;
    case ENEMY_STATE_DIE:
        RemoveBodyGeom();
        SetCurrentAnimation(param == 0 ? deathClip : deathClip + 1, false);
        PlayEnemySound(SOUND_DEAD, -1.0f, true);
        break;
    case ENEMY_STATE_DISAPPEAR:
        if (IsSkullChain())
        {
            irr::core::vector3df at = m_vPos;
            FindStrikeNode(at);
            m_pDieParticle->Play(at, irr::core::vector3df(0.0f, 0.51f, 0.0f), true);
        }
        DefeatDie();
        break;
    default:
        break;
    }
}

// The hit's damage is not read: a hit of any strength empties property 0 and starts the death. A
// null hit changes nothing.
int CEnemy_SkullChain::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit)
        return 0;
    AddAttackEffect();
    PROPERTY_SET(0, 0);
    SetEnemyState(ENEMY_STATE_DIE, hit->Type == ATTACK_TYPE_HERO_HIP ? 1 : 0);
    AddAwardBouns();
    return 0;
}

void CEnemy_SkullChain::Load(void* buffer, int* size)
{
    // The same body as in Initialize, so a restored striker has the same geom sizes.
    RestoreFromRecord(buffer, size, STRIKER_BODY);
}
