#include "game/sfx/CSFX_PetalBombParticle.h"

#include "engine/scene/CSceneManager.h"
#include "engine/scene/IMeshSceneNode.h"
#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"
#include "engine/video/IVideoDriver.h"
#include "game/actors/ai/CActor_AIAcceleratedMove.h"
#include "game/system/CIrrDevice.h"

using irr::core::vector3df;

const char* const g_chSFX_PetalBombParticleTextureName_land[2] = {"Actors/rose_alpharef.tga",
                                                                  "Actors/rose_alpharef.tga"};

CSFX_PetalBombParticle::CSFX_PetalBombParticle() : ISfxParticle(2)
{
    m_nLife = 10;
    m_nEmitFrames = 3;
    m_fSpeed = 0.33f;
    m_nMinRate = 2;
    m_nMaxRate = 3;
    m_pMotion = IActor_AI::CreateActorAI(EAAI_ACCELERATED_MOVE, nullptr);
}

CSFX_PetalBombParticle::~CSFX_PetalBombParticle()
{
    delete m_pMotion;
}

void CSFX_PetalBombParticle::Load()
{
    if (!m_pGame)
        return;
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        const float size = k == 0 ? 60.0f : 50.0f;
        CreateNode(k, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL, g_chSFX_PetalBombParticleTextureName_land[k], size,
                   size);
    }
    // The engine builds no sphere nodes (it logs so); the burst then goes without its bud.
    auto* smgr = dynamic_cast<irr::scene::CSceneManager*>(CIrrDevice::GetSceneManager());
    m_pSphere = smgr ? smgr->addSphereSceneNode(30.0f, 16, nullptr, -1) : nullptr;
    if (m_pSphere)
    {
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        m_pSphere->setMaterialTexture(0, driver ? driver->getTexture("Actors/rose_alpharef.tga") : nullptr);
        m_pSphere->setMaterialFlag(irr::video::EMF_LIGHTING, false);
        m_pSphere->setVisible(false);
    }
}

void CSFX_PetalBombParticle::Unload()
{
    ISfxParticle::Unload();
    if (m_pSphere)
        m_pSphere->remove();
    m_pSphere = nullptr;
}

void CSFX_PetalBombParticle::EnterState(int state)
{
    m_nState = state;
    switch (state)
    {
    case SFX_PETAL_LAUNCH:
        if (m_pMotion)
        {
            // Straight up: the tilt the launch draws turns a vector whose turned parts are 0.
            SAIAcceleratedMoveParam param;
            param.vStart = m_vStart;
            param.vDirection = vector3df(0.0f, 1.0f, 0.0f);
            param.fSpeed = 1.0f;
            param.fAcceleration = -0.00098f;
            m_pMotion->Initialize(&param);
        }
        SetRates(1, 2);
        break;
    case SFX_PETAL_SHOW:
        if (m_pSphere)
            m_pSphere->setVisible(true);
        break;
    case SFX_PETAL_BURST:
        SetRates(800, 1000);
        if (m_pSphere)
            m_pSphere->setVisible(false);
        break;
    case SFX_PETAL_FALL:
        SetRates(1, 1);
        break;
    case SFX_PETAL_END:
        Stop();
        break;
    default:
        break;
    }
}
