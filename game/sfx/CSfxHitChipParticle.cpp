#include "game/sfx/CSfxHitChipParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/flow/CGame.h"
#include "game/level/CAIManager.h"

#include <initializer_list>

using irr::core::vector3df;

const char* const g_chSfxHitChipParticleTextureName[8] = {"sfx/particle_hitchip_1.tga", "sfx/particle_hitchip_2.tga",
                                                          "sfx/particle_hitchip_3.tga", "sfx/particle_hitchip_1.tga",
                                                          "sfx/particle_hitchip_3.tga", "sfx/particle_hitchip_2.tga",
                                                          "sfx/particle_hitchip_3.tga", "sfx/particle_hitchip_1.tga"};
const char* const g_chSfxHitblastAnimaFileName = "Actors/hit.bdae";
const char* const g_chSfxHitsplashAnimaFileName = "Actors/hit.bdae";

CSfxHitChipParticle::CSfxHitChipParticle() : ISfxParticle(8)
{
    m_nLife = 30;
    m_nEmitFrames = 3;
    m_fSpeed = 0.8f;
    m_nMinRate = 12;
    m_nMaxRate = 12;
}

void CSfxHitChipParticle::Load()
{
    if (!m_pGame)
        return;
    for (SSfx3DSprite* record : {&m_HitBlast, &m_HitSplash})
    {
        record->Load(record == &m_HitBlast ? g_chSfxHitblastAnimaFileName : g_chSfxHitsplashAnimaFileName,
                     &SSfx3DSprite::AnimFinished, true);
        record->SetScale(vector3df(2.5f, 2.5f, 2.5f));
    }
    // The debris nodes get no emitter: only the blast model shows.
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        const float size = k == 2 ? 50.0f : 80.0f;
        irr::scene::IParticleSystemSceneNode* node =
            CreateNode(k, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL,
                       g_chSfxHitChipParticleTextureName[CRandom::Random(0, 2)], size, size);
        AddFadeOut(node, irr::video::SColor(0, 200, 200, 200), 1000);
        AddSpin(node, 2000, 0.0f);
    }
}

void CSfxHitChipParticle::Unload()
{
    m_HitBlast.Release();
    m_HitSplash.Release();
    ISfxParticle::Unload();
}

void CSfxHitChipParticle::Play(const vector3df& position, const vector3df& direction, bool /*hold*/)
{
    for (int k = 0; k < m_nNodeCount; ++k)
        if (irr::scene::IParticleSystemSceneNode* node = GetNode(k))
        {
            SetNodeTexture(node, g_chSfxHitChipParticleTextureName[CRandom::Random(0, 2)]);
            const int width = CRandom::Random(100, 150);
            const int height = CRandom::Random(100, 150);
            node->setParticleSize(
                irr::core::dimension2d<irr::f32>(static_cast<float>(width), static_cast<float>(height)));
            node->setEmitter(nullptr);
            node->removeAllAffectors();
            AddFadeOut(node, irr::video::SColor(0, 200, 200, 200), 160);
            AddSpin(node, 2000, 0.0f);
        }
    m_HitBlast.Restart(position, false);
    SetPosition(position);
    SetDirection(direction);
    CAIManager* driver = m_pGame ? m_pGame->GetAIManager() : nullptr;
    if (CGameCamera* camera = driver ? driver->GetGameCamera() : nullptr)
    {
        const irr::core::quaternion facing = camera->GetRationByBillboard(position);
        m_HitSplash.SetRotation(facing);
        m_HitBlast.SetRotation(facing);
    }
    SetScale(vector3df(1.0f, 1.0f, 1.0f));
}

void CSfxHitChipParticle::SetPosition(const vector3df& position)
{
    if (!m_HitBlast.m_pNode)
        return;
    const vector3df scale = m_HitBlast.m_pNode->getScale();
    vector3df offset(10.0f * scale.X, 0.0f, 0.0f);
    if (m_nPlaceMode == 1)
        offset.Y = -50.0f * scale.Y;
    m_HitBlast.SetPosition(position + offset);
}

void CSfxHitChipParticle::SetScale(const vector3df& scale)
{
    m_HitBlast.SetScale(scale);
    m_HitSplash.SetScale(scale);
}
