// The strong villager: states, effects, the cart touch and its checkpoint record.
#include "game/enemies/CEnemy_VillagerStrong.h"

#include "game/enemies/ai/CEnemyAI_Strong.h"
#include "game/enemies/tables/VillagerStrongAttack.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IVideoDriver.h"

using irr::core::vector3df;

namespace
{
//! The body geom the kind blocks with, at set-up and when a record brings it back.
constexpr SEnemyBody VILLAGER_STRONG_BODY{200.0f, 400.0f, 200.0f};

using Row = SEnemyStateRow;

// state, clip, loop, speed, sound, flags; the charge (6), the wind-up's sound and the deaths are set in code.
const SEnemyStateRow VILLAGER_STRONG_STATES[] = {
    {ENEMY_STATE_WAIT, 0, false, 0, -1, 0},
    {ENEMY_STATE_ATTACK, 5, false, 0, -1, 0},
    {ENEMY_STATE_REST, 2, false, Row::KEEP_SPEED, -1, 0},
    {ENEMY_STATE_HURT, 3, false, Row::KEEP_SPEED, CEnemy_VillagerStrong::SOUND_HURT, Row::FACE_HERO},
    {ENEMY_STATE_RECOVER, 7, false, Row::KEEP_SPEED, -1, 0},
};

// Null for an actor without an AI manager. The callers then skip the registration or the screen
// shake and carry on with the rest.
CSpecialFXManager* StrongFx(const CActorBase* actor)
{
    return actor->m_pAIManager ? actor->m_pAIManager->GetSpecialFXManager() : nullptr;
}
} // namespace

CEnemy_VillagerStrong::CEnemy_VillagerStrong()
{
    m_bKeepsRecord = true;
    m_pStateTable = VILLAGER_STRONG_STATES;
    m_nStateTableSize = static_cast<int>(sizeof VILLAGER_STRONG_STATES / sizeof VILLAGER_STRONG_STATES[0]);
}

CEnemy_VillagerStrong::~CEnemy_VillagerStrong()
{
    // The trail is taken off the effects manager's list while it is still held, and only then is
    // the reference from its creation in InitEffect dropped.
    if (m_pWeaponTrail)
    {
        if (CSpecialFXManager* fx = StrongFx(this))
            fx->RemoveTrailSfx(m_pWeaponTrail);
        m_pWeaponTrail->drop();
        m_pWeaponTrail = nullptr;
    }
    if (m_pDizzyNode)
    {
        // No drop here: InitEffect gave up its own reference after addChild, so the node lives by
        // its parent's reference, which remove() releases.
        m_pDizzyNode->remove();
        m_pDizzyNode = nullptr;
    }
}

void CEnemy_VillagerStrong::Initialize()
{
    CActor_Enemy::Initialize();
    Init();
    InitEx();
}

void CEnemy_VillagerStrong::Init()
{
    LoadEnemyScene(SCENE_FILE);
}

CGameObject_WayPoint* CEnemy_VillagerStrong::StartWayPoint() const
{
    return FindWayPoint(m_nWayPoint1);
}

// Unlike the first placing in InitEx, this also moves the home position to the way point. Without
// a way point the position stays, and the behaviour is started with null.
void CEnemy_VillagerStrong::RestartBehaviour()
{
    if (CGameObject_WayPoint* start = StartWayPoint())
        m_vPos = m_vPrevPos = m_vHomePosition = start->GetPosition();
    // The cast gives null when there is no behaviour or it is of another kind; then only the
    // position is reset.
    if (CEnemyAI_Strong* ai = dynamic_cast<CEnemyAI_Strong*>(m_pCurAI))
        ai->Start(StartWayPoint());
}

void CEnemy_VillagerStrong::InitEx()
{
    // The behaviour must exist before RestartBehaviour looks for it. The villager is moved to its
    // way point before RecordSetUpPosition, so that is the place recorded, and InitEffect needs
    // the scene that Init loaded.
    SetEnemyAI(ENEMY_AI_STRONG);
    if (CGameObject_WayPoint* start = StartWayPoint())
        m_vPos = m_vPrevPos = start->GetPosition();
    UpdateRotateAndPosition();
    RecordSetUpPosition();
    RestartBehaviour();
    AddBodyGeom(VILLAGER_STRONG_BODY);
    LoadShadow();
    InitEffect();
}

// May be called again: the timers go back to -1, which means off, but the dizzy node and the trail
// are created only if there is none yet, so neither is doubled.
void CEnemy_VillagerStrong::InitEffect()
{
    m_nSmokeTimer = m_nDizzyTimer = m_nTrailTime = -1;
    if (m_pSceneNode && !m_pDizzyNode && m_pSceneManager)
    {
        m_pEffectNode = m_pSceneNode->getSceneNodeFromName("Effect");
        m_pTraceNode = m_pSceneNode->getSceneNodeFromName("trace");
        m_pDizzyNode = m_pSceneManager->loadColladaScene(DIZZY_FILE);
        if (m_pDizzyNode)
        {
            m_pSceneNode->addChild(m_pDizzyNode);
            // The parent took its own reference in addChild, so the one from loading is given
            // back. The pointer stays good only as long as the parent keeps the node.
            m_pDizzyNode->drop();
            const vector3df at = m_pEffectNode ? m_pEffectNode->getPosition() : vector3df(0.0f, 0.0f, 0.0f);
            // The ring sits 50 below the position of the "Effect" node, or at (0, -50, 0) when the
            // scene has no such node.
            m_pDizzyNode->setPosition(at - vector3df(0.0f, 50.0f, 0.0f));
            m_pDizzyNode->setVisible(false);
            const auto& animators = m_pDizzyNode->getAnimators();
            if (!animators.empty() && *animators.begin())
                m_pDizzyTimeline = (*animators.begin())->getTimelineCtrl();
            if (m_pDizzyTimeline)
                m_pDizzyTimeline->setLoop(false);
        }
    }
    if (!m_pWeaponTrail)
    {
        m_pWeaponTrail = new CSfxTrailSceneNode(nullptr, CIrrDevice::GetSceneManager(), -1);
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        m_pWeaponTrail->getMaterial(0)->setTexture(0, driver ? driver->getTexture("sfx/white_trace.tga") : nullptr);
        if (CSpecialFXManager* fx = StrongFx(this))
            fx->AddTrailSfx(m_pWeaponTrail);
    }
    // Clip 6 exists only if there are at least seven clips. With fewer, start and end keep their
    // earlier values, at first 0, and a start of 0 still counts as a running ribbon in
    // UpdateEffect.
    if (m_pTimeline && m_pTimeline->getClipCount() > TRAIL_CLIP)
    {
        m_nTrailStart = m_pTimeline->getClipStart(TRAIL_CLIP);
        m_nTrailEnd = m_pTimeline->getClipEnd(TRAIL_CLIP);
    }
}

// The ribbon is left to fade and not removed, so the same node can be started again at the next
// charge. A trail time of -1 stops UpdateEffect from adding points to it.
void CEnemy_VillagerStrong::EffectsOff()
{
    if (m_pDizzyNode)
        m_pDizzyNode->setVisible(false);
    m_nDizzyTimer = -1;
    if (m_pWeaponTrail)
        m_pWeaponTrail->m_bFading = true;
    m_nTrailTime = -1;
}

void CEnemy_VillagerStrong::SetEnemyState(int state, int param)
{
    m_ePrevEnemyState = m_eEnemyState;
    m_eEnemyState = state;
    // The old effects must go off before the second switch, because CHARGE and REST turn their own
    // on there; in the other order they would be cancelled at once. ATTACK and DIE are not listed,
    // so entering them leaves running effects alone.
    switch (state)
    {
    case ENEMY_STATE_WAIT:
    case ENEMY_STATE_CHARGE:
    case ENEMY_STATE_REST:
    case ENEMY_STATE_HURT:
    case ENEMY_STATE_DIE_FALL:
    case ENEMY_STATE_RECOVER:
        EffectsOff();
        break;
    default:
        break;
    }
    ApplyStateRow(state);
    switch (state)
    {
    case ENEMY_STATE_ATTACK:
        PlaySoundInRange(SOUND_WIND_UP, SOUND_RANGE, true);
        break;
    case ENEMY_STATE_CHARGE:
        // Only the nonzero variant plays clip 1 and the swing sound; zero plays clip 6. Both start
        // the ribbon through m_nTrailTime below.
        if (param != 0)
        {
            SetCurrentAnimation(1, false);
            PlaySoundInRange(SOUND_SWING, SOUND_RANGE, false);
        }
        else
        {
            SetCurrentAnimation(TRAIL_CLIP, false);
        }
        m_nTrailTime = m_nTrailStart;
        break;
    case ENEMY_STATE_REST:
        if (m_pDizzyNode)
            m_pDizzyNode->setVisible(true);
        // The ring's clip doesn't loop, so it has to be rewound or a second rest would show it
        // already played out.
        if (m_pDizzyTimeline)
            m_pDizzyTimeline->jumpTo(0);
        m_nDizzyTimer = 0;
        break;
    case ENEMY_STATE_DIE:
        // Counted as it falls, not when the body goes.
        if (m_bCountDefeat)
            DefeatDie();
        RemoveBodyGeom();
        // Kind 5, used when a cart touches a villager that isn't charging, throws the body back
        // and up from its present height. Every other kind plays clip 4 on the spot and starts the
        // countdown to the smoke and shake.
        if (param == 5)
        {
            m_nMoveSpeed = -96;
            m_bClipWhileDying = false;
            m_fBodyHeight = m_vPos.Y;
            m_fRiseSpeed = m_fMaxRiseSpeed = 300.0f;
            SetCurrentAnimation(8, true);
            AddDieFlyingEffect();
        }
        else
        {
            SetCurrentAnimation(4, false);
            m_nSmokeTimer = 0;
        }
        break;
    case ENEMY_STATE_PRE_DIE:
        // The strong behaviour has no pre-die: straight into the fall.
        m_nMoveSpeed = static_cast<int>(GetCurFrameUseTimeScaleFactor() * -10.0f);
        SetEnemyState(ENEMY_STATE_DIE, 0);
        break;
    case ENEMY_STATE_DIE_FALL:
        StopDieTrail();
        SetActive(false);
        SetVisiable(false);
        break;
    default:
        break;
    }
}

irr::core::aabbox3df* CEnemy_VillagerStrong::GetAttackBox()
{
    return GetTableAttackBox(VillagerStrongAttackTable());
}

void CEnemy_VillagerStrong::UpdateEffect()
{
    // Zero means just started and -1 off. DIE sets 0, so the smoke and shake come on the twentieth
    // call, and the timer then goes back to -1 so that they happen once.
    if (m_nSmokeTimer >= 0 && ++m_nSmokeTimer >= SMOKE_UPDATES)
    {
        AddDieSmokeEffect();
        if (CSpecialFXManager* fx = StrongFx(this))
            fx->OpenSfxShakeScreen(SHAKE_SCREEN_PRESET, 0, 0);
        m_nSmokeTimer = -1;
    }
    // Counts like the smoke timer and hides the ring on the 32nd call, unless a state change has
    // already switched it off through EffectsOff.
    if (m_nDizzyTimer >= 0 && ++m_nDizzyTimer >= DIZZY_UPDATES)
    {
        if (m_pDizzyNode)
            m_pDizzyNode->setVisible(false);
        m_nDizzyTimer = -1;
    }
    if (m_nTrailTime >= 0 && m_pWeaponTrail)
    {
        if (m_nTrailTime == m_nTrailStart)
        {
            m_pWeaponTrail->Start(STrailStartParam::GetStrongHitTrailParam());
            // The extra step takes the time off its start value even when the frame time truncates
            // to 0; otherwise the ribbon would be started afresh at the next update. From a start
            // of 400, a frame time of 33.3 gives 434.
            ++m_nTrailTime;
        }
        m_nTrailTime += static_cast<int>(m_fFrameTime);
        if (m_pTraceNode)
        {
            const vector3df tip = m_pTraceNode->getAbsolutePosition();
            // The direction runs from a point 220 above the villager's position to the trace node,
            // and the ribbon point lies 200 further out along it. A zero length is not divided,
            // which leaves a zero direction.
            vector3df dir = tip - vector3df(m_vPos.X, m_vPos.Y + 220.0f, m_vPos.Z);
            const float len = dir.getLength();
            if (len != 0.0f)
                dir /= len;
            m_pWeaponTrail->AddTrackPointWithNormal(tip + dir * 200.0f, dir);
        }
    }
}

void CEnemy_VillagerStrong::CheckCartTouch()
{
    if (!m_pTarget || m_pTarget->m_nType != CART_TYPE || !IsLiving())
        return;
    // A distance of exactly 500 is out of reach. A charging villager strikes the cart and goes on,
    // again at each update while it stays in reach; in any other living state it is flung by death
    // kind 5.
    if (!((m_pTarget->m_vPos - m_vPos).getLength() < CART_REACH))
        return;
    HitTarget(m_pTarget, ATTACK_TYPE_HEAVY, 10);
    if (m_eEnemyState != ENEMY_STATE_CHARGE)
        SetEnemyState(ENEMY_STATE_DIE, 5);
}

void CEnemy_VillagerStrong::Update()
{
    CActor_Enemy::Update();
    // Hidden by either flag, the villager's smoke and dizzy countdowns stand still and the cart
    // isn't tested.
    if (!m_bVisible || (m_pSceneNode && !m_pSceneNode->isVisible()))
        return;
    UpdateEffect();
    CheckCartTouch();
}

void CEnemy_VillagerStrong::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    PlaceBodyAndGeom(true, FLUNG_WHILE_RISING_IN_DEATH);
}

void CEnemy_VillagerStrong::Load(void* buffer, int* size)
{
    RestoreFromRecord(buffer, size, VILLAGER_STRONG_BODY);
}
