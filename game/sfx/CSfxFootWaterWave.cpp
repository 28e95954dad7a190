#include "game/sfx/CSfxFootWaterWave.h"

#include "engine/video/IVideoDriver.h"
#include "game/camera/CGameCamera.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/system/CIrrDevice.h"

using irr::core::vector3df;

void CSfxFootWaterWave::Load()
{
    if (!m_pGame)
        return;
    Unload();
    m_pRing = new SSfx3DSprite();
    m_pRing->Load("Actors/water_wave.bdae", &SSfx3DSprite::AnimFinished, true);
    m_pTrail = new CSfxTrailSceneNode(nullptr, CIrrDevice::GetSceneManager(), -1);
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    m_pTrail->getMaterial(0)->setTexture(0, driver ? driver->getTexture("sfx/water_trace.tga") : nullptr);
    m_pTrail->SetWidth(100.0f);
}

void CSfxFootWaterWave::Start()
{
    if (m_pRing)
        m_pRing->SetVisible(true);
    if (m_pTrail)
    {
        STrailStartParam param;
        param.Width = 300;
        param.Delay = 0;
        param.Length = 64;
        param.Spacing = 40.0f;
        m_pTrail->Start(param);
    }
}

void CSfxFootWaterWave::Stop()
{
    if (m_pRing)
        m_pRing->SetVisible(false);
    if (m_pTrail)
        m_pTrail->m_bFading = true;
}

void CSfxFootWaterWave::AddTrailPoint(const vector3df& position, const vector3df& direction)
{
    if (!m_pRing)
        return;
    const vector3df p = position + direction * 100.0f;
    m_pRing->Restart(p, true);
    m_pRing->SetVisible(true);
    m_pRing->SetPosition(p);
    vector3df d = direction;
    d.normalize();
    m_pRing->SetRotation(CGameCamera::ShortestArc(vector3df(0.0f, 0.0f, -1.0f), d));
}

void CSfxFootWaterWave::Update()
{
    if (m_pTrail)
        m_pTrail->Update();
}

void CSfxFootWaterWave::Render()
{
    if (m_pTrail)
        m_pTrail->render(nullptr);
}

void CSfxFootWaterWave::Unload()
{
    delete m_pRing;
    m_pRing = nullptr;
    if (m_pTrail)
        m_pTrail->drop();
    m_pTrail = nullptr;
}
