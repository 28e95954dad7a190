/*
 * Runs a one-time spring that the hero sets off by standing on it or by touching its side. Either
 * way STATE_BOUNCE throws him, and then the carriage hits itself, which leads through BeAttacked
 * to STATE_COLLAPSE. UpdateState then waits for the wreck's clip and takes the models out of the
 * scene. The extra models stay owned by the actor after that, so Load can stand the carriage up
 * again.
 */
#include "game/props/CActor_Carriage.h"

#include "game/audio/CVazManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/CarriageTables.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;
using namespace carriage_tables;

CActor_Carriage::~CActor_Carriage()
{
    delete m_pBrokenNode;
    delete m_pHintNode;
    delete m_pBounceEffect;
}

// The destructor deletes what this returns. A null result stays in the member, so the code that
// uses a part tests for it first.
SSfx3DSprite* CActor_Carriage::LoadPart(const char* file, float scale)
{
    auto* part = new SSfx3DSprite();
    if (!part->Load(file, &SSfx3DSprite::AnimFinishedNew, false, m_pSceneManager))
    {
        irr::os::Printer::log("carriage: model missing, it goes without", file, irr::ELL_WARNING);
        delete part;
        return nullptr;
    }
    part->SetScale(vector3df(scale, scale, scale));
    part->SetPosition(m_vPos);
    return part;
}

void CActor_Carriage::AddCarriageGeom()
{
    const float box = CARRIAGE_BOX * m_fScale;
    AddBodyGeom(box, box, box, 3, 0x43);
}

void CActor_Carriage::Initialize()
{
    CActorBase::Initialize();
    // Read before anything is sized, because the node, the geom and the hint all use it: a
    // property of 50 gives 0.5. The bounce effect keeps scale 1.
    m_fScale = ReadScaleProperty(1);
    LoadPropModel(CARRIAGE_MODEL);
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(m_fScale, m_fScale, m_fScale));
    AddCarriageGeom();
    CActorBase::AddNodeToScene();
    // The null tests let a repeated Initialize reuse the parts instead of leaking the earlier
    // ones.
    if (!m_pBrokenNode)
        m_pBrokenNode = LoadPart(CARRIAGE_BROKEN_MODEL, m_fScale);
    if (!m_pHintNode)
        m_pHintNode = LoadPart(CARRIAGE_HINT_MODEL, CARRIAGE_HINT_SCALE * m_fScale);
    if (!m_pBounceEffect)
        m_pBounceEffect = LoadPart(CARRIAGE_BOUNCE_MODEL, 1.0f);
    SetCurrentAnimation(0, true);
    m_nState = STATE_STAND;
    if (m_pBounceEffect)
        m_pBounceEffect->SetVisible(true);
    UpdateRotateAndPosition();
}

float CActor_Carriage::LaunchSpeed(int frameMode, float jumpSpeed)
{
    // Frame mode 1 has a factor of its own; any other mode takes the mode 0 factor.
    return jumpSpeed * (frameMode == 1 ? CARRIAGE_LAUNCH_MODE1 : CARRIAGE_LAUNCH_MODE0);
}

void CActor_Carriage::EnterState(ACTOR_STATE state)
{
    m_nState = state;
    switch (state)
    {
    case STATE_STAND:
        SetCurrentAnimation(0, true);
        break;
    case STATE_BOUNCE:
    {
        CActor_Hero* hero = GetHero();
        // A dying hero is not thrown and the launch is not counted, but the bounce effect below
        // still plays.
        if (hero && hero->m_nState != HERO_STATE_DIE)
        {
            hero->SetState(HERO_STATE_JUMP, 1, 0);
            // Set after SetState, so that a speed given by entering the jump cannot replace it.
            // Other types keep the speed of the ordinary jump.
            if (m_nType == 85)
                hero->m_fVSpeed = LaunchSpeed(hero->GetFrameMode(), hero->m_fConst[CActor_Hero::CONST_JUMP_SPEED]);
            ++m_nLaunches;
            SetCurrentAnimation(1, false);
        }
        if (m_pBounceEffect)
        {
            m_pBounceEffect->m_bFinished = false;
            m_pBounceEffect->SetVisible(true);
            m_pBounceEffect->SetPosition(vector3df(m_vPos.X, m_vPos.Y + CARRIAGE_BOUNCE_EFFECT_RISE, m_vPos.Z));
            if (irr::scene::ITimelineController* clip = m_pBounceEffect->m_pTimeline)
            {
                clip->setClip(0);
                clip->setLoop(false);
            }
        }
        break;
    }
    case STATE_COLLAPSE:
        // With the geom gone GetAttackBox returns null, so the wreck, still active while its clip
        // plays, cannot throw the hero again from UpdateAttack.
        RemoveBodyGeom();
        if (m_pBrokenNode)
        {
            // Cleared so that UpdateState waits for the clip. Load leaves the mark set, and with
            // it a second collapse would end without showing the wreck's clip.
            m_pBrokenNode->m_bFinished = false;
            m_pBrokenNode->SetPosition(m_vPos);
            m_pBrokenNode->SetVisible(true);
            if (irr::scene::ITimelineController* clip = m_pBrokenNode->m_pTimeline)
            {
                clip->setClip(0);
                clip->setLoop(false);
            }
        }
        SetVisiable(false);
        SetActive(true);
        break;
    }
}

bool CActor_Carriage::HeroSetsOff() const
{
    const CActor_Hero* hero = GetHero();
    if (!hero || hero->m_pStandActor != this || hero->m_nState == HERO_STATE_HIPATTACK)
        return false;
    // In a jump, standing on the carriage is not enough: the form flag must be 0 and the sub-state
    // 2.
    if (hero->m_nState == HERO_STATE_JUMP)
        return hero->m_nFormFlag == 0 && hero->m_nSubState == 2;
    return true;
}

void CActor_Carriage::UpdateState()
{
    switch (m_nState)
    {
    case STATE_STAND:
        if (HeroSetsOff())
        {
            // The bounce has to come before the hit. In the other order it would overwrite
            // STATE_COLLAPSE, and the next update would stand the carriage up again.
            EnterState(STATE_BOUNCE);
            HitTarget(this, ATTACK_TYPE_CRUSH, 100);
        }
        break;
    case STATE_BOUNCE:
        EnterState(STATE_STAND);
        break;
    case STATE_COLLAPSE:
        // The wreck's clip is the collapse (the carriage itself is hidden and does not play).
        if (m_pBrokenNode && m_pBrokenNode->m_pTimeline && !m_pBrokenNode->m_bFinished)
            break;
        // Without a wreck, or with one that has no timeline, this is reached in the first update
        // after the collapse.
        SetVisiable(false);
        SetActive(false);
        RemoveSceneNode();
        if (m_pHintNode)
        {
            m_pHintNode->SetVisible(false);
            // Only detached from the scene; Load recognises the node by its missing parent and
            // adds it back under the root.
            if (m_pHintNode->m_pNode)
                m_pHintNode->m_pNode->remove();
        }
        break;
    }
}

irr::core::aabbox3df* CActor_Carriage::GetAttackBox()
{
    if (!m_pPhysicsGeom)
        return nullptr;
    // Starts from a fresh copy of the geom's box, so the growth does not add up over calls: with a
    // growth of 200, an edge at 1000 gives 1200 each time.
    m_AttackBox = m_pPhysicsGeom->m_Box;
    const vector3df grow(CARRIAGE_TOUCH_GROW, CARRIAGE_TOUCH_GROW, CARRIAGE_TOUCH_GROW);
    m_AttackBox.MinEdge -= grow;
    m_AttackBox.MaxEdge += grow;
    return &m_AttackBox;
}

void CActor_Carriage::UpdateAttack()
{
    CActor_Hero* hero = GetHero();
    const irr::core::aabbox3df* box = GetAttackBox();
    const irr::core::aabbox3df* heroBox = hero ? hero->GetBeAttackBox() : nullptr;
    // A hero standing on the carriage also overlaps the grown box; he is left to HeroSetsOff,
    // which has its own conditions.
    if (!box || !heroBox || !BoxesOverlap(*box, *heroBox) || hero->m_pStandActor == this)
        return;
    hero->m_vPos.Y += CARRIAGE_TOUCH_LIFT;
    EnterState(STATE_BOUNCE);
    HitTarget(this, ATTACK_TYPE_CRUSH, 100);
}

int CActor_Carriage::BeAttacked(ATTACK_PARAM* /*hit*/)
{
    EnterState(STATE_COLLAPSE);
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->PlaySound(SOUND_CARRIAGE_SPRING, false, 0.0f);
    return 0;
}

void CActor_Carriage::UpdateForCameraClip()
{
    CActorBase::UpdateForCameraClip();
    // Whatever the camera said the carriage stays in play; its node keeps the camera's answer.
    m_bActive = 1;
    m_bVisible = 1;
    if (m_pHintNode && m_nState != STATE_COLLAPSE)
        m_pHintNode->SetVisible(m_bVisible != 0);
}

void CActor_Carriage::Update()
{
    // Has to run first: when the collapse ends here, the carriage is inactive and the block below
    // is skipped. UpdateForCameraClip would otherwise mark it active again.
    UpdateState();
    if (IsActivate())
    {
        UpdateAttack();
        UpdateRotateAndPosition();
        UpdateForCameraClip();
    }
}

void CActor_Carriage::Save(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, CARRIAGE_BLOCK_SIZE))
        return;
    PutInt(buffer, 0, IsActivate() ? 1 : 0);
    PutInt(buffer, 4, m_nState);
}

void CActor_Carriage::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, CARRIAGE_BLOCK_SIZE))
        return;
    const int saved = GetInt(buffer, 4);
    if (saved < STATE_STAND || saved > STATE_COLLAPSE)
    {
        irr::os::Printer::log("carriage: a saved state outside 0 to 2 changes nothing", irr::ELL_WARNING);
        return;
    }
    // Only a carriage that has collapsed now but had not when saved needs rebuilding; in the other
    // cases the current state stays.
    if (saved == STATE_COLLAPSE || m_nState != STATE_COLLAPSE)
        return;
    CActorBase::Initialize();
    CActorBase::AddNodeToScene();
    AddCarriageGeom();
    // The parent test matters when the load comes while the wreck's clip still plays: the hint is
    // then still in the scene and must not be added twice.
    if (m_pHintNode && m_pHintNode->m_pNode && !m_pHintNode->m_pNode->getParent() && m_pSceneManager &&
        m_pSceneManager->getRootSceneNode())
        m_pSceneManager->getRootSceneNode()->addChild(m_pHintNode->m_pNode);
    if (m_pBrokenNode)
    {
        m_pBrokenNode->SetVisible(false);
        m_pBrokenNode->m_bFinished = true;
    }
    SetActive(true);
    SetVisiable(false);
    m_bInView = 0;
    UpdateRotateAndPosition();
    // A block saved in the bounce state also comes back standing, so the spring can be set off
    // again.
    EnterState(STATE_STAND);
}
