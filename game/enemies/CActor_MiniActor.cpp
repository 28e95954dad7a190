/*
 * Alternates a hole between waiting and holding up one head. Initialize starts the first random
 * wait; after that Update steps the state before it places the node, so a head made in a frame
 * already counts for that frame's scale and visibility. UpdateState makes the head through the
 * actors manager and ties the two by m_pHead and m_pHole. The hole does not clear m_pHead itself:
 * it takes a null there as the sign that the head has gone and starts a new wait.
 */
#include "game/enemies/CActor_MiniActor.h"

#include "game/common/CRandom.h"
#include "game/enemies/CActor_Instance.h"
#include "game/enemies/CEnemy_StateDriven.h"
#include "game/flow/CGamePlay.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

HUD* CActor_MiniActor::GameHUD(const CActorBase* actor)
{
    const CActor_Hero* hero = actor ? dynamic_cast<const CActor_Hero*>(actor->GetStageHero()) : nullptr;
    return hero ? hero->GetHUD() : nullptr;
}

bool CActor_MiniActor::IsGameRunning(const CActorBase* actor)
{
    const HUD* hud = GameHUD(actor);
    // A missing actor, hero, HUD or play session counts as not running, so UpdateState just holds
    // the wait.
    return hud && hud->m_pGamePlay && hud->m_pGamePlay->m_bTrollHint;
}

int CActor_MiniActor::KindOfDraw(int r)
{
    // The limits are cumulative, so their order matters: of the draws 1 to 15, one gives gold,
    // three a bomb, seven a plain head and four a friend.
    if (r <= 1)
        return CActor_Instance::KIND_GOLD;
    if (r <= 4)
        return CActor_Instance::KIND_BOMB;
    if (r <= 11)
        return CActor_Instance::KIND_PLAIN;
    return CActor_Instance::KIND_FRIEND;
}

void CActor_MiniActor::Initialize()
{
    CActorBase::Initialize();
    // A second Initialize keeps the node it has. A model that fails to load is only logged, since
    // the later node code tests for null.
    if (m_pSceneManager && !m_pSceneNode)
        m_pSceneNode = m_pSceneManager->loadColladaScene(SCENE_FILE);
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(SCALE, SCALE, SCALE));
    else
        irr::os::Printer::log("whack-a-mole hole: no model", SCENE_FILE, irr::ELL_WARNING);
    AddNodeToScene();
    UpdateRotateAndPosition();
    m_eState = STATE_WAITING;
    StartWait();
}

void CActor_MiniActor::StartWait()
{
    m_nWaitStart = CEnemy_StateDriven::RealTimeMs();
    m_nWaitTime = CRandom::Random(0, MAX_WAIT);
}

void CActor_MiniActor::Update()
{
    CActorBase::UpdateForCameraClip();
    UpdateState();
    UpdateRotateAndPosition();
}

void CActor_MiniActor::UpdateState()
{
    const unsigned int now = CEnemy_StateDriven::RealTimeMs();
    if (m_eState == STATE_HEAD_UP)
    {
        if (!m_pHead)
        {
            m_eState = STATE_WAITING;
            StartWait();
        }
        return;
    }
    // The wait runs only while the game does.
    if (!IsGameRunning(this))
    {
        // Pushing the start along keeps the drawn wait whole: with 7000 drawn, the head comes 7000
        // ms after the game starts, however long the hole stood idle before.
        m_nWaitStart = now;
        return;
    }
    // The unsigned difference stays right when the clock wraps. A wait of 5000 is still on at 5000
    // ms and over at 5001.
    if (static_cast<long long>(now - m_nWaitStart) <= static_cast<long long>(m_nWaitTime))
        return;
    const int kind = KindOfDraw(CRandom::Random(1, 15));
    // Set before the head is made, so that code run during its making can already read the kind;
    // the head's own m_nKind follows only afterwards.
    CActor_Instance::s_nType = kind;
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    if (!actors && m_pBackGround)
        actors = m_pBackGround->m_pActorsManager;
    CActorBase* made = actors ? actors->CreateTempActor(HEAD_SPAWN_ID) : nullptr;
    m_nWaitStart = now;
    // No head made (the actor table full): this hole waits its time again.
    CActor_Instance* head = dynamic_cast<CActor_Instance*>(made);
    if (!head)
    {
        irr::os::Printer::log("whack-a-mole hole: no head made", irr::ELL_WARNING);
        return;
    }
    m_pHead = head;
    head->m_nKind = kind;
    head->m_pHole = this;
    // At its hole from the start: its first update measures the hero from there.
    head->UpdateRotateAndPosition();
    m_eState = STATE_HEAD_UP;
}

void CActor_MiniActor::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    if (m_pSceneNode)
    {
        m_pSceneNode->setPosition(vector3df(m_vPos.X, m_vPos.Y + NODE_RAISE, m_vPos.Z));
        if (m_pHead)
        {
            // Opens as the head comes up: 0 with the head down, full size with it up.
            const float scale = static_cast<float>(CActor_Instance::DEPTH_DOWN - m_pHead->m_nDepth) /
                                (CActor_Instance::DEPTH_DOWN / SCALE);
            m_pSceneNode->setScale(vector3df(scale, scale, scale));
        }
    }
    SetVisiable(m_pHead != nullptr);
    // A full turn is 65536 units, so 16384 becomes 90 degrees.
    PlaceBodyGeom(m_vPos, static_cast<float>(m_nAngleY) * 360.0f / 65536.0f);
}

irr::core::aabbox3df* CActor_MiniActor::GeomBox(irr::core::aabbox3df& box) const
{
    if (!m_pPhysicsGeom)
        return nullptr;
    box = m_pPhysicsGeom->m_Box;
    // Puts the edges in order, so the minimum is not above the maximum on any axis. The caller
    // gets a pointer to the hole's own box, which the next call overwrites.
    box.repair();
    return &box;
}

irr::core::aabbox3df* CActor_MiniActor::GetAttackBox()
{
    return GeomBox(m_AttackBox);
}

irr::core::aabbox3df* CActor_MiniActor::GetBeAttackBox()
{
    return GeomBox(m_BeAttackBox);
}

int CActor_MiniActor::BeAttacked(ATTACK_PARAM* hit)
{
    // Worked out in 64 bits so that the subtraction cannot overflow; a null hit costs nothing.
    // With 10 points, a blow of 4 leaves 6 and returns 0, a blow of 10 returns 1.
    const long long hp = static_cast<long long>(m_nHitPoints) - (hit ? hit->Damage : 0);
    if (hp > 0)
    {
        m_nHitPoints = static_cast<int>(hp);
        return 0;
    }
    m_nHitPoints = 0;
    return 1;
}
