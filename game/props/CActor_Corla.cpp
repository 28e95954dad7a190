/*
 * Drives an ally who turns to the hero while standing and throws stones owned by the dragon. Each
 * visible update first advances the current throw or the facing, then settles her position, then
 * counts towards the next throw. Taking a stone starts the throw clip with the stone hung on her
 * hand; partway through the clip the stone is moved to the scene root and tossed. The stone's own
 * state decides whether it can be taken or released, so both actors share it.
 */
#include "game/props/CActor_Corla.h"

#include "game/bosses/CActor_Weapon.h"
#include "game/bosses/CBoss_Dragon.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CCinematicManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/props/tables/TrollTables.h"

#include "engine/core/quaternion.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>

using namespace troll_tables;
using irr::core::vector3df;

void CActor_Corla::Initialize()
{
    CActorBase::Initialize();
    if (m_pDriver)
        m_RopeMaterial.setTexture(0, m_pDriver->getTexture(CORLA_ROPE_TEXTURE));
    LoadPropModel(CORLA_MODEL);
    CActorBase::AddNodeToScene();
    m_nHeading = m_nAngleY;
    AddBodyGeom(CORLA_GEOM_RADIUS, CORLA_GEOM_HALF_HEIGHT, CORLA_GEOM_RADIUS, 4, CORLA_GEOM_FLAG);
    UpdateRotateAndPosition();
    SetState(CORLA_STAND, 0);
    m_pHeldStone = nullptr;
}

void CActor_Corla::SetUpActor()
{
    m_nThrowCounter = 0;
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    m_pDragon = actors ? actors->FindFirstActor(CORLA_DRAGON_TYPE) : nullptr;
    m_pHero = actors ? actors->FindFirstActor(CORLA_HERO_TYPE) : nullptr;
    if (!dynamic_cast<CBoss_Dragon*>(m_pDragon) || !m_pHero)
        irr::os::Printer::log("heroine: no dragon (198) or carried hero (193) on her stage; she stands and throws "
                              "nothing",
                              irr::ELL_WARNING);
}

int CActor_Corla::ThrowLimit() const
{
    // Without a manager the mode 1 limit applies.
    const int mode = m_pAIManager ? m_pAIManager->GetAIFPSMode() : 1;
    return mode == 1 ? CORLA_THROW_UPDATES_MODE1 : CORLA_THROW_UPDATES_MODE0;
}

CActor_Weapon* CActor_Corla::Stone(int i) const
{
    // The cast gives null for a missing dragon as well as for an actor of another type. The index
    // is not checked, so i must be 0 or 1.
    const CBoss_Dragon* dragon = dynamic_cast<const CBoss_Dragon*>(m_pDragon);
    return dragon ? dragon->m_pStone[i] : nullptr;
}

bool CActor_Corla::IsFree(const CActor_Weapon* stone)
{
    return stone && stone->GetState() == CActor_Weapon::ACTOR_WEAPON_GONE;
}

void CActor_Corla::SetState(ACTOR_CORLA_STATE state, int /*arg*/)
{
    m_eState = state;
    if (state == CORLA_STAND)
    {
        SetCurrentAnimation(CORLA_CLIP_STAND, true);
        return;
    }
    if (state != CORLA_THROW)
        return;
    SetCurrentAnimation(CORLA_CLIP_THROW, false);
    if (!m_pLeftHand && m_pSceneNode)
        m_pLeftHand = m_pSceneNode->getSceneNodeFromName(CORLA_HAND);
    // The clip is already running here, so without a hand the throw still plays and the stone is
    // still released on time. The warning is logged once, not on each throw.
    if (!m_pLeftHand)
    {
        if (!m_bHandMissingLogged)
            irr::os::Printer::log("heroine: her model has no left hand; the stone is not put into it",
                                  irr::ELL_WARNING);
        m_bHandMissingLogged = true;
        return;
    }
    irr::scene::ISceneNode* stone = m_pHeldStone ? m_pHeldStone->m_pSceneNode : nullptr;
    if (!stone)
        return;
    // Once the node is a child of the hand, its transform is relative to it, so zero position and
    // identity rotation put the stone exactly at the hand.
    stone->setPosition(vector3df(0, 0, 0));
    stone->setRotation(irr::core::quaternion(0, 0, 0, 1));
    stone->setScale(vector3df(CORLA_STONE_SCALE, CORLA_STONE_SCALE, CORLA_STONE_SCALE));
    m_pLeftHand->addChild(stone);
}

void CActor_Corla::ProcessState_Throw()
{
    // m_pHeldStone stays set after the release; it is the change from the in-hand state to tossed
    // that keeps the later updates of the clip from releasing the stone again.
    if (m_nAnimTime > CORLA_RELEASE_MS && m_pHeldStone &&
        m_pHeldStone->GetState() == CActor_Weapon::ACTOR_WEAPON_ALLY_HAND)
    {
        CActor_Weapon* s = m_pHeldStone;
        irr::scene::ISceneNode* node = s->m_pSceneNode;
        if (node)
        {
            // The order matters: refresh the transforms, read the stone's world position while it
            // still hangs on the hand, then move it to the root, where that world position can be
            // set as its local one.
            if (m_pSceneNode)
                m_pSceneNode->updateAbsolutePosition(true);
            s->m_vPos = node->getAbsolutePosition();
            irr::scene::ISceneNode* root = m_pSceneManager ? m_pSceneManager->getRootSceneNode() : nullptr;
            if (root)
                root->addChild(node);
            node->setPosition(s->m_vPos);
            node->setScale(vector3df(CORLA_STONE_SCALE, CORLA_STONE_SCALE, CORLA_STONE_SCALE));
        }
        else if (m_pLeftHand)
        {
            // A stone without a model leaves from the hand itself.
            if (m_pSceneNode)
                m_pSceneNode->updateAbsolutePosition(true);
            s->m_vPos = m_pLeftHand->getAbsolutePosition();
        }
        s->m_nAngleY = m_nAngleY;
        s->UpdateRotateAndPosition();
        s->EnterState(CActor_Weapon::ACTOR_WEAPON_TOSSED);
    }
    if (IsAnimationEnd())
        SetState(CORLA_STAND, 0);
}

// Needs a non-null stone and hero, which UpdateForThrowStone has checked. The aim is set now, not
// at release, so the hero's movement during the wind-up does not change the target passed here.
void CActor_Corla::TakeStone(CActor_Weapon* s)
{
    s->m_vPos = m_vPos;
    vector3df target = m_pHero->m_vPos;
    if (const CActor_Hero* hero = dynamic_cast<const CActor_Hero*>(m_pHero))
        target = hero->m_vGroundPoint;
    s->SetThrowToTarget(1, target);
    s->EnterState(CActor_Weapon::ACTOR_WEAPON_ALLY_HAND);
    s->SetActive(true);
    s->SetVisiable(true);
    m_nThrowCounter = 0;
    // Must come before SetState, which hangs the node of m_pHeldStone on the hand.
    m_pHeldStone = s;
    SetState(CORLA_THROW, 0);
}

void CActor_Corla::UpdateForThrowStone()
{
    // Without the dragon or the hero she has nothing to throw, nor anyone to throw to.
    if (!dynamic_cast<CBoss_Dragon*>(m_pDragon) || !m_pHero)
        return;
    ++m_nThrowCounter;
    CActor_Weapon* first = Stone(0);
    CActor_Weapon* second = Stone(1);
    const bool anyFree = IsFree(first) || IsFree(second);
    // The counter restarts whenever no stone is free, so the wait covers consecutive updates with
    // a free stone. With a limit of 80, the 81st such update is the first that can throw.
    if (m_nThrowCounter <= ThrowLimit())
    {
        if (!anyFree)
            m_nThrowCounter = 0;
        return;
    }
    if (!anyFree)
    {
        m_nThrowCounter = 0;
        return;
    }
    // The counter is left above the limit during a cinematic, so she can throw on the first update
    // after it if a stone is still free.
    const CCinematicManager* cinematics = m_pAIManager ? m_pAIManager->GetCinematicManager() : nullptr;
    if (cinematics && cinematics->IsCinematicRun())
        return;
    TakeStone(IsFree(first) ? first : second);
}

void CActor_Corla::Update()
{
    if (IsVisiable())
    {
        CActorBase::Update();
        if (!m_bInCinematic)
        {
            if (m_eState == CORLA_THROW)
                ProcessState_Throw();
            else if (m_eState == CORLA_STAND && m_pHero)
            {
                const vector3df d = m_pHero->m_vPos - m_vPos;
                m_nAngleY = m_nHeading = CVectorHelper::DegreeFromCoordinate(d.X, d.Z);
            }
        }
        // Facing comes from m_nHeading, which changes only while she stands outside a cinematic.
        // During a throw she therefore keeps the direction she had when it began.
        m_nAngleY = m_nHeading;
        // Her walking speed is 0: the move only lets the collision world settle her where she stands.
        if (m_pBackGround)
            m_pBackGround->MoveWithSpeed(m_vPos, vector3df(0, 0, 0), this, 1, nullptr, nullptr, nullptr);
        UpdateRotateAndPosition();
        UpdateForThrowStone();
    }
    UpdateForCameraClip();
}

void CActor_Corla::UpdateRotateAndPosition()
{
    if (m_pSceneNode)
    {
        // A quaternion takes half the angle, hence PI rather than 2 PI over 65536. Facing 0
        // becomes 0x8000, h is PI/2, and sin 1, cos 0 is a half turn about Y.
        const double h = static_cast<double>((m_nAngleY + 0x8000) & 0xFFFF) * irr::core::PI64 / 65536.0;
        m_pSceneNode->setRotation(
            irr::core::quaternion(0.0f, static_cast<float>(std::sin(h)), 0.0f, static_cast<float>(std::cos(h))));
        m_pSceneNode->setPosition(m_vPos);
    }
    // Her body stands on the ground as tall as she is drawn: centred at her feet, half of it would lie underground
    // and its top, at her waist, would hold the hero inside her.
    PlaceBodyGeom(m_vPos + vector3df(0.0f, CORLA_GEOM_HALF_HEIGHT, 0.0f), 0.0f);
}
