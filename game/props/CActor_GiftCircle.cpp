/*
 * Shows a ring with a particle for a pickup. The model stays loaded and is shown or hidden, while
 * StartEffect makes the particle and UpdatePosition frees it at the clip's end, so a null particle
 * means the ring is at rest. Once started, the ring needs UpdatePosition to follow its place and
 * notice the end, and Update to play the particle there.
 */
#include "game/props/CActor_GiftCircle.h"

#include "game/camera/CGameCamera.h"
#include "game/flow/CGame.h"
#include "game/level/CAIManager.h"
#include "game/props/tables/PropTables.h"
#include "game/sfx/CSfxBonusGiftParticle.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

using irr::core::vector3df;

CActor_GiftCircle::CActor_GiftCircle()
{
    LoadModel();
}

CActor_GiftCircle::~CActor_GiftCircle()
{
    ReleaseParticle();
}

void CActor_GiftCircle::LoadModel()
{
    // The constructor and Initialize both come here; the node test keeps the second call from
    // loading and adding the model twice.
    if (m_pSceneNode || !LoadPropModel(prop_tables::GIFT_RING_MODEL))
        return;
    CActorBase::AddNodeToScene();
}

void CActor_GiftCircle::Initialize()
{
    LoadModel();
}

void CActor_GiftCircle::ReleaseParticle()
{
    if (m_pGiftParticle)
        m_pGiftParticle->Unload();
    delete m_pGiftParticle;
    m_pGiftParticle = nullptr;
}

void CActor_GiftCircle::StartEffect(int kind)
{
    // Starting over cuts a running effect short; without this the old particle would leak.
    ReleaseParticle();
    m_pGiftParticle = new CSfxBonusGiftParticle();
    m_pGiftParticle->m_pGame = m_pGame ? m_pGame : CGame::GetGame();
    m_pGiftParticle->SetTextrueFlag(kind);
    m_pGiftParticle->Load();
    m_pParticleDummy = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName("particle") : nullptr;
    SetCurrentAnimation(0, true);
    if (m_pTimeline)
        m_pTimeline->setRange(0, m_pTimeline->getClipLength(0));
    if (m_pSceneNode)
        m_pSceneNode->setVisible(true);
}

void CActor_GiftCircle::UpdatePosition(const vector3df& position)
{
    if (m_pSceneNode)
        m_pSceneNode->setPosition(position);
    // Calls after the end do no harm: the node is hidden again and there is no particle left to
    // free.
    if (!m_bAnimEnd)
        return;
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    ReleaseParticle();
}

void CActor_GiftCircle::SetRotate()
{
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    if (!camera || !m_pSceneNode)
        return;
    // The ring's actor never moves from where it was made; only its node follows the hero, so the node's place is
    // what the camera sees.
    m_pSceneNode->updateAbsolutePosition(false);
    m_pSceneNode->setRotation(camera->GetRationByBillboard(m_pSceneNode->getAbsolutePosition()));
}

void CActor_GiftCircle::Update()
{
    if (!m_pGiftParticle)
        return;
    if (m_pParticleDummy && m_pSceneNode)
    {
        // The node may have moved since, so its tree is refreshed before the child's position is
        // read.
        m_pSceneNode->updateAbsolutePosition(true);
        m_vParticlePos = m_pParticleDummy->getAbsolutePosition();
    }
    else if (m_pSceneNode)
        m_vParticlePos = m_pSceneNode->getPosition();
    m_pGiftParticle->Play(m_vParticlePos, vector3df(0.0f, -1.0f, 0.0f), true);
}
