// The patrol test actor.
#include "game/actors/CActor_AITest.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/actors/ai/IActor_AI.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

int CActor_AITest::s_nFrameCounter = 0;

CActor_AITest::CActor_AITest() : m_pPatrol(IActor_AI::CreateActorAI(EAAI_TACTIC_PATROL, nullptr))
{
}

CActor_AITest::~CActor_AITest()
{
    delete m_pPatrol;
}

void CActor_AITest::LoadModel()
{
    // Both Initialize and InitForTemp come through here, so an existing node is kept rather than
    // loaded and added to the scene again.
    if (m_pSceneNode || !m_pSceneManager)
        return;
    m_pSceneNode = m_pSceneManager->loadColladaScene(MODEL);
    if (!m_pSceneNode)
    {
        irr::os::Printer::log("test actor: no model Actors/roll_barrel.bdae", irr::ELL_WARNING);
        return;
    }
    AddNodeToScene();
}

void CActor_AITest::Initialize()
{
    CActorBase::Initialize();
    LoadModel();
    SAITacticPatrolParam param;
    // The patrol is centred on wherever the actor stands once the base class has initialized.
    param.vHome = m_vPos;
    param.vStart = m_vPos;
    param.nPatrolKind = 2;
    param.fRadius = 1000.0f;
    param.fWalkSpeed = 50.0f;
    param.fTurnSpeed = 5.0f;
    param.fNoticeDistance = 3000.0f;
    if (m_pPatrol)
        m_pPatrol->Initialize(&param);
    UpdateRotateAndPosition();
    m_nState = 0;
}

void CActor_AITest::InitForTemp()
{
    LoadModel();
}

void CActor_AITest::Update()
{
    if (m_nState == 0)
    {
        // The 51st counted update leaves state 0. Each waiting actor adds to the same count, so
        // two of them get there in about half the frames, and one created later leaves on its
        // first update.
        if (++s_nFrameCounter > WAIT_FRAMES)
            m_nState = 1;
    }
    else if (m_pPatrol)
    {
        // The patrol owns the movement from here on: it advances by the frame time cut to an
        // integer, and its position then overwrites m_vPos.
        m_pPatrol->Update(AIMath::TruncToInt(m_fFrameTime));
        SAITacticPatrolState state;
        m_pPatrol->GetAIStateData(&state);
        m_vPos = state.vPos;
    }
    // This has to follow the copy above, or the node would trail the patrol by one update.
    UpdateRotateAndPosition();
    if (m_pSceneNode)
        m_pSceneNode->setVisible(true);
}

void CActor_AITest::UpdateRotateAndPosition()
{
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
}
