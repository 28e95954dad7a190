// The rat spawner: the start countdown, bursts and the pause between them.
#include "game/enemies/CRat_Emitter.h"

#include "game/actors/ai/AIMath.h"
#include "game/enemies/CEnemy_Rat.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"

#include "engine/os/Printer.h"

void CRat_Emitter::Initialize()
{
    CActorBase::Initialize();
    m_nDelayInit = PROPERTY_GET(1);
    m_nBurstSize = PROPERTY_GET(2);
    m_nBurstPeriod = PROPERTY_GET(3);
    m_nTotal = 0;
    m_nRatState = RAT_WAITING;
    // The first rat of a burst comes at once.
    m_fRatTimer = static_cast<float>(PROPERTY_GET(4));
    m_fBurstTimer = static_cast<float>(m_nBurstPeriod) - 30.0f;
}

void CRat_Emitter::METHOD_ACTIVATE(int on)
{
    m_bActive = on;
    if (on != 0)
    {
        m_nRatState = RAT_RUNNING;
        PROPERTY_SET(1, 0);
        m_fBurstTimer = static_cast<float>(m_nBurstPeriod);
    }
    else
    {
        m_nInBurst = 0;
        m_nRatState = RAT_STOPPED;
        m_fRatTimer = 0.0f;
        m_fBurstTimer = 0.0f;
        PROPERTY_SET(1, m_nDelayInit);
    }
}

void CRat_Emitter::Update()
{
    if (m_nRatState != RAT_RUNNING)
        return;
    const int countdown = PROPERTY_GET(1);
    if (countdown >= 0)
    {
        PROPERTY_SET(1, countdown - static_cast<int>(m_fFrameTime));
        return;
    }
    if (m_fBurstTimer > static_cast<float>(m_nBurstPeriod))
        CreateEnemys();
    else
        m_fBurstTimer += m_fFrameTime;
}

void CRat_Emitter::CreateEnemys()
{
    // A burst of 0 counts as one rat; a negative burst releases nothing.
    if (m_nBurstSize < 0)
        return;
    const int burstSize = m_nBurstSize == 0 ? 1 : m_nBurstSize;
    m_fRatTimer += m_fFrameTime;
    if (m_fRatTimer >= static_cast<float>(PROPERTY_GET(4)))
    {
        m_fRatTimer = 0.0f;
        CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
        CActorBase* made = actors ? actors->CreateTempActor(RAT_SPAWN_ID) : nullptr;
        CEnemy_Rat* rat = dynamic_cast<CEnemy_Rat*>(made);
        if (!rat)
        {
            // Nothing made (every slot taken) or not a rat: no set-up; a made actor leaves play.
            irr::os::Printer::log(made ? "rat spawner: the made actor is not a rat" : "rat spawner: no rat made",
                                  irr::ELL_WARNING);
            if (made)
                made->SetActive(false);
            return;
        }
        // The second design point as ints (clamped: a design's far point must not overflow).
        rat->m_nRunTarget[0] = AIMath::TruncToInt(m_vLookAt.X);
        rat->m_nRunTarget[1] = AIMath::TruncToInt(m_vLookAt.Y);
        rat->m_nRunTarget[2] = AIMath::TruncToInt(m_vLookAt.Z);
        rat->InitForCreate(m_vPos);
        rat->InitiaForCameraClip();
        rat->UpdateForCameraClip();
        rat->CalculateToHeroDistance();
        ++m_nInBurst;
        ++m_nTotal;
    }
    if (m_nInBurst >= burstSize)
    {
        m_fBurstTimer = 0.0f;
        m_nInBurst = 0;
    }
}
