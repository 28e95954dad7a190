/*
 * Runs a pop-up target that rises from a hole, stays up, sinks and removes itself, or is cut short
 * by a hit. An update steps the state, checks the bomb's fuse, then places the node with the depth
 * the state has just set. Only the model sinks: m_vPos stays at the hole, so the depth decides
 * separately whether a hit counts. Hits and the fuse both end in BeAttacked, which pays out once
 * and enters STATE_GONE; the actual removal waits for that state's step.
 */
#include "game/enemies/CActor_Instance.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/camera/CGameCamera.h"
#include "game/enemies/CActor_MiniActor.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/level/CAIManager.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

using irr::core::vector3df;

// One value shared by all heads, to be set before a head's Init. Init copies it to m_nKind, so
// later changes leave existing heads alone.
int CActor_Instance::s_nType = CActor_Instance::KIND_GOLD;

// Indexed by EKind, so the order must match the enum.
const char* const CActor_Instance::SCENE_FILES[KIND_COUNT] = {"Actors/boss1.bdae", "Actors/boss2.bdae",
                                                              "Actors/boss3.bdae", "Actors/boss4.bdae"};

namespace
{
using Head = CActor_Instance;

// The ids skip 3, so the last row sits at index 3 but carries state 4.
const SActorStateRow HEAD_STATES[] = {
    {Head::STATE_UP, ACTOR_STATE_HANDLER(Head, EnterUp), ACTOR_STATE_HANDLER(Head, StepUp)},
    {Head::STATE_RISING, ACTOR_STATE_HANDLER(Head, EnterRising), ACTOR_STATE_HANDLER(Head, StepRising)},
    {Head::STATE_SINKING, ACTOR_STATE_HANDLER(Head, EnterSinking), ACTOR_STATE_HANDLER(Head, StepSinking)},
    {Head::STATE_GONE, ACTOR_STATE_HANDLER(Head, EnterGone), ACTOR_STATE_HANDLER(Head, StepGone)},
};

constexpr int CLIP_UP = 0;
constexpr int CLIP_MOVING = 1;
constexpr int CLIP_FRIEND_MOVING = 2;
} // namespace

CActor_Instance::CActor_Instance()
{
    SetStateTable(HEAD_STATES, static_cast<int>(std::size(HEAD_STATES)));
    // A head that has gone is hit no more: a second blow in the same frame would score again.
    RefuseHits(STATE_GONE, STATE_GONE);
}

void CActor_Instance::Init()
{
    // An unknown kind leaves m_nKind at its default, KIND_PLAIN, which keeps the model lookup
    // below in range.
    if (s_nType >= 0 && s_nType < KIND_COUNT)
        m_nKind = s_nType;
    else
        irr::os::Printer::log("whack-a-mole head: unknown kind, a plain head made", irr::ELL_WARNING);
    LoadEnemyScene(SCENE_FILES[m_nKind]);
    ApplyScale(1.0f);
    EnterState(STATE_RISING);
}

// Goes straight to CActorBase and adds nothing of this class: kind, hole and depth are not written
// here.
void CActor_Instance::Save(void* buffer, int* size)
{
    CActorBase::Save(buffer, size);
}

void CActor_Instance::Load(void* buffer, int* size)
{
    CActorBase::Load(buffer, size);
}

// --- the frame -----------------------------------------------------------------------------------------------------

void CActor_Instance::Update()
{
    CActor_Enemy::Update();
    UpdateState();
    CheckFuse();
    UpdateRotateAndPosition();
    UpdateForCameraClip();
}

void CActor_Instance::UpdateForCameraClip()
{
    SetVisiable(true);
    CalculateToHeroDistance();
}

void CActor_Instance::UpdateRotateAndPosition()
{
    if (m_pHole)
        m_vPos = m_pHole->m_vPos;
    // Only the node is lowered. At depth 500 the model is 500 under the hole while m_vPos and the
    // boxes built on it stay put.
    if (m_pSceneNode)
        m_pSceneNode->setPosition(vector3df(m_vPos.X, m_vPos.Y - static_cast<float>(m_nDepth), m_vPos.Z));
    PlaceBodyGeom(m_vPos, 0.0f);
}

// A near hero sets the bomb off through the same path as a blow, at whatever depth it is. The
// second check in an update, from StepUp, is harmless: BeAttacked ignores a head that has gone.
void CActor_Instance::CheckFuse()
{
    if (m_nKind != KIND_BOMB || !HeroWithin(BOMB_REACH))
        return;
    ATTACK_PARAM none;
    BeAttacked(&none);
}

int CActor_Instance::MovingClip() const
{
    return m_nKind == KIND_FRIEND ? CLIP_FRIEND_MOVING : CLIP_MOVING;
}

// --- states --------------------------------------------------------------------------------------------------------

void CActor_Instance::EnterUp()
{
    m_nStateStart = RealTimeMs();
    CActorBase::SetCurrentAnimation(CLIP_UP, true);
}

void CActor_Instance::StepUp()
{
    // The end of the game sends the head down early, without waiting for UP_TIME.
    if (RealTimeMs() - m_nStateStart > UP_TIME || !CActor_MiniActor::IsGameRunning(this))
        EnterState(STATE_SINKING);
    CheckFuse();
}

void CActor_Instance::EnterRising()
{
    m_nStateStart = RealTimeMs();
    CActorBase::SetCurrentAnimation(MovingClip(), true);
    m_nDepth = DEPTH_DOWN;
}

void CActor_Instance::StepRising()
{
    const int before = m_nDepth;
    m_nDepth -= DEPTH_STEP;
    // Tests the depth before the step, so the head stops at 0 rather than above the hole. From 500
    // it reaches 20 after 16 updates, and the 17th ends the rise.
    if (before > DEPTH_STEP)
        return;
    m_nDepth = 0;
    EnterState(STATE_UP);
}

void CActor_Instance::EnterSinking()
{
    m_nStateStart = RealTimeMs();
    m_nDepth = 0;
    CActorBase::SetCurrentAnimation(MovingClip(), true);
}

void CActor_Instance::StepSinking()
{
    m_nDepth += DEPTH_STEP;
    if (m_nDepth < DEPTH_DOWN)
        return;
    // The 17th step would give 510, so the depth is held at 500.
    m_nDepth = DEPTH_DOWN;
    EnterState(STATE_GONE);
}

void CActor_Instance::EnterGone()
{
    m_nStateStart = RealTimeMs();
    CActorBase::SetCurrentAnimation(CLIP_UP, true);
}

void CActor_Instance::StepGone()
{
    // Removal is done for an active head only.
    if (!m_bActive)
        return;
    SeizedOutOfPlay();
    RemoveSceneNode();
    // The hole is freed only if it still holds this head, so a newer one there is not lost.
    if (m_pHole && m_pHole->m_pHead == this)
        m_pHole->m_pHead = nullptr;
}

// --- hits ----------------------------------------------------------------------------------------------------------

bool CActor_Instance::IsAttackAble(ATTACKTER_TYPE type)
{
    // The hit box does not sink with the model, so the depth is tested here. A rising head can be
    // hit from its 11th step, at 170; at 200 it cannot.
    return CEnemy_StateDriven::IsAttackAble(type) && m_nDepth < HIT_DEPTH;
}

void CActor_Instance::ShowSprite(SSfx3DSprite* sprite, bool faceCamera)
{
    if (!sprite)
        return;
    // Without a camera the sprite still plays, with the rotation it already has.
    if (faceCamera)
        if (CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr)
            sprite->SetRotation(camera->GetRationByBillboard(m_vPos));
    // Only a free sprite plays: one still playing is left alone.
    sprite->Restart(m_vPos, false);
}

int CActor_Instance::BeAttacked(ATTACK_PARAM* /*hit*/)
{
    // Keeps a head from paying out twice, for example when a blow and the fuse fall together.
    if (m_eState == STATE_GONE)
        return 1;
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    if (m_nKind == KIND_BOMB)
    {
        ShowSprite(fx ? fx->GetLavaBombEffectSprite() : nullptr, true);
        HitTarget(Hero(), ATTACK_TYPE_FAINT, BOMB_DAMAGE);
    }
    else
    {
        const int change = m_nKind == KIND_GOLD ? GOLD_SCORE : m_nKind == KIND_PLAIN ? PLAIN_SCORE : -FRIEND_PENALTY;
        CActor_Hero* hero = dynamic_cast<CActor_Hero*>(Hero());
        // Hitting the friend throws the hero back.
        if (change < 0 && hero)
            hero->SetState(static_cast<HERO_STATE>(HERO_KNOCKED_BACK), 0, 0);
        if (HUD* hud = CActor_MiniActor::GameHUD(this))
        {
            // The total stops at 0, but the display gets the full change: 5 points less a penalty
            // of 10 leaves 0 and shows 10 lost.
            hud->m_nTrollScore = std::max(hud->m_nTrollScore + change, 0);
            hud->PlayGetOrLostScore(std::abs(change), change > 0);
        }
        ShowSprite(fx ? fx->GetFruitDestroySprite() : nullptr, false);
    }
    // Entered even without a HUD or effects, so a hit head goes in any case.
    EnterState(STATE_GONE);
    return 1;
}

irr::core::aabbox3df* CActor_Instance::GetAttackBox()
{
    return AttackBoxAround(150.0f, 150.0f, 150.0f);
}

irr::core::aabbox3df* CActor_Instance::GetBeAttackBox()
{
    // A column 400 wide and 700 tall, standing on m_vPos at the hole's level.
    m_BeAttackBox.MinEdge.set(m_vPos.X - 200.0f, m_vPos.Y, m_vPos.Z - 200.0f);
    m_BeAttackBox.MaxEdge.set(m_vPos.X + 200.0f, m_vPos.Y + 700.0f, m_vPos.Z + 200.0f);
    return &m_BeAttackBox;
}
