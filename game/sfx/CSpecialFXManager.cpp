// The stage's pooled special effects: pool hand-out, frame-mode adaptation, the shake mechanisms and the per-frame
// stepping and drawing of the shock wave and the pooled particles.
#include "game/sfx/CSpecialFXManager.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/EMaterialTypes.h"
#include "game/camera/CGameCamera.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/sfx/CLensFlare.h"
#include "game/sprite/ASprite.h"
#include "game/sfx/CSfxShockWave.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/ISfxParticle.h"
#include "game/system/CIrrDevice.h"
#include "game/system/GameAllocator.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
const char* const kSpriteBank[3] = {"sfx/halo.bsprite", "sfx/waterdrop.bsprite", "sfx/attack_fail.bsprite"};
const char* const kSpriteTexture[3] = {"sfx/halo.tga", "sfx/waterdrop.tga", "sfx/attack_fail.tga"};
const vector3df kSun(-20000.0f, 20000.0f, -20000.0f);
const int kPresetShake[SSfxShakeScreen::PRESET_LENGTH] = {20, 0, -20, 16, 0, -16, 10, 0, -10, 5, 0, -5, 0, 0, 0};
} // namespace

// Ranges of the particle pool in cursor order; slots 108..115 belong to none.
const CSpecialFXManager::SRange CSpecialFXManager::s_Ranges[RANGE_COUNT] = {
    {0, 31}, {32, 39}, {41, 41}, {42, 57}, {58, 61}, {62, 107}, {116, 119},
};

SSfxShakeScreen::SSfxShakeScreen()
{
    for (int i = 0; i < PRESET_LENGTH; ++i)
        m_aPreset[i] = kPresetShake[i];
}

void SSfxShakeScreen::Step(vector3df& offset)
{
    // Swing: the index cycles every frame whatever the amplitude; the offset is written only with an amplitude.
    if (m_nSwingIndex >= m_nSwingLast)
    {
        m_nSwingIndex = 0;
        offset.set(0.0f, 0.0f, 0.0f);
    }
    else
    {
        if (m_nSwing != 0)
            offset.set(0.0f, static_cast<float>(m_aSwing[m_nSwingIndex]), 0.0f);
        ++m_nSwingIndex;
    }

    if (m_bActive)
    {
        if (m_eType == SHAKE_SCREEN_PRESET)
        {
            if (m_nPresetFrame % m_nPresetStep == 0)
                offset.set(0.0f, static_cast<float>(m_aPreset[m_nPresetFrame / m_nPresetStep]), 0.0f);
            if (++m_nPresetFrame >= m_nPresetLength)
            {
                m_nPresetFrame = 0;
                m_bActive = false;
            }
        }
        else if (m_eType == SHAKE_SCREEN_JOLT)
        {
            if (m_nJoltFrame >= m_nJoltLength)
            {
                offset.set(0.0f, 0.0f, 0.0f);
                m_nJoltFrame = 0;
                m_bActive = false;
            }
            else
            {
                static const int kSign[3] = {1, 0, -1};
                offset.set(0.0f, static_cast<float>(kSign[m_nJoltFrame % 3] * m_nJoltAmplitude), 0.0f);
                ++m_nJoltFrame;
            }
        }
    }

    if (m_bRampActive)
    {
        const int r = m_Ramp.Rise, h = m_Ramp.Hold, f = m_Ramp.Fall, g = m_nRampFrame;
        const float peak = static_cast<float>(m_Ramp.Peak), base = static_cast<float>(m_Ramp.Base);
        if (g >= r + h + f)
        {
            m_bRampActive = false;
            m_nRampFrame = 0;
            offset.set(0.0f, 0.0f, 0.0f);
            return;
        }
        float value;
        if (g < r)
            value = base + (peak - base) * static_cast<float>(g) / static_cast<float>(r);
        else if (g < r + h)
            value = peak;
        else
            value = base + (peak - base) * (1.0f - static_cast<float>(g - r - h) / static_cast<float>(f));
        if (g & 1)
            value = -value;
        offset = m_Ramp.Direction * value;
        ++m_nRampFrame;
    }
}

CSpecialFXManager::CSpecialFXManager(CGame* game) : m_pGame(game)
{
    for (int i = 0; i < PARTICLE_RANGES; ++i)
        m_nParticleCursor[i] = i < RANGE_COUNT ? s_Ranges[i].First : -1;
    m_pLensFlare = GAME_NEW CLensFlare(this);
    m_pShockWave = GAME_NEW CSfxShockWave();
}

CSpecialFXManager::~CSpecialFXManager()
{
    Unload();
    delete m_pLensFlare;
    delete m_pShockWave;
    for (ASprite*& bank : m_pSprite)
    {
        if (bank)
            bank->drop();
        bank = nullptr;
    }
}

void CSpecialFXManager::Load()
{
    if (!m_pGame)
        return;
    m_pShockWave->SetVideoDriver(CIrrDevice::GetVideoDriver());
    CSfxShockWave::SInitParam wave; // centre 0, axis (0, -1, 0), 500 ms, 36 segments, radii 50/300
    m_pShockWave->Initialize(wave, "sfx/corla_effect_2.tga", "sfx/corla_effect_2.tga",
                             irr::video::EMT_TRANSPARENT_ADD_COLOR);
    for (int i = 0; i < 3; ++i)
    {
        if (!m_pSprite[i])
            m_pSprite[i] = new ASprite();
        m_pSprite[i]->LoadSprite(kSpriteBank[i], kSpriteTexture[i]);
    }
    m_bBeadEffect = false;
    m_pLensFlare->Load(m_pSprite[0]);
    for (int i = 0; i < RANGE_COUNT; ++i)
        m_nParticleCursor[i] = s_Ranges[i].First;
    // Pooled trail nodes have no parent: the manager steps and draws them itself.
    for (CSfxTrailSceneNode*& node : m_pTrailNode)
    {
        if (!node)
            node = new CSfxTrailSceneNode(nullptr, CIrrDevice::GetSceneManager(), -1);
    }
    m_nTrailCursor = 0;
}

CSfxTrailSceneNode* CSpecialFXManager::GetTrailNode()
{
    CSfxTrailSceneNode* node = m_pTrailNode[m_nTrailCursor];
    if (!node)
        return nullptr;
    if (node->IsActive())
    {
        node->m_bFading = true;
        node->Reset();
    }
    if (++m_nTrailCursor >= TRAIL_NODES)
        m_nTrailCursor = 0;
    return node;
}

void CSpecialFXManager::AddTrailSfx(CSfxTrailSceneNode* node)
{
    for (CSfxTrailSceneNode*& entry : m_pTrailSfx)
        if (!entry)
        {
            entry = node;
            return;
        }
}

void CSpecialFXManager::RemoveTrailSfx(CSfxTrailSceneNode* node)
{
    for (CSfxTrailSceneNode*& entry : m_pTrailSfx)
        if (entry == node)
        {
            entry = nullptr;
            return;
        }
}

bool CSpecialFXManager::IsTrailRegistered(const CSfxTrailSceneNode* node) const
{
    for (const CSfxTrailSceneNode* entry : m_pTrailSfx)
        if (entry && entry == node)
            return true;
    return false;
}

void CSpecialFXManager::SetFPS()
{
    CAIManager* driver = m_pGame ? m_pGame->GetAIManager() : nullptr;
    const int mode = driver ? driver->GetAIFPSMode() : AI_FPS_MODE_15HZ;
    for (ISfxParticle* p : m_pParticle)
    {
        if (!p || p->m_nFPSMode == mode)
            continue;
        p->m_nFPSMode = mode;
        if (mode == AI_FPS_MODE_15HZ)
        {
            p->m_nLife /= 2;
            p->m_nEmitFrames /= 2;
        }
        else
        {
            p->m_nLife *= 2;
            p->m_nEmitFrames *= 2;
        }
    }
}

ISfxParticle* CSpecialFXManager::GetParticle(E_PARTICLE_RANGE range)
{
    int& cursor = m_nParticleCursor[range];
    ISfxParticle* p = m_pParticle[cursor];
    if (!p)
        return nullptr;
    if (p->m_bPlaying)
        p->Stop();
    if (++cursor > s_Ranges[range].Last)
        cursor = s_Ranges[range].First;
    return p;
}

void CSpecialFXManager::SetPoolParticle(int slot, ISfxParticle* particle)
{
    if (slot < 0 || slot >= PARTICLE_SLOTS)
        return;
    if (m_pParticle[slot] && m_pParticle[slot] != particle)
    {
        m_pParticle[slot]->Unload();
        delete m_pParticle[slot];
    }
    m_pParticle[slot] = particle;
}

ISfxParticle* CSpecialFXManager::GetPoolParticle(int slot) const
{
    return slot >= 0 && slot < PARTICLE_SLOTS ? m_pParticle[slot] : nullptr;
}

void CSpecialFXManager::OpenSfxShakeScreen(SHAKE_SCREEN_TYPE type, int a, int b)
{
    if (type == SHAKE_SCREEN_SUSTAIN)
    {
        m_Shake.m_nSwing = a;
        m_Shake.m_aSwing[0] = a;
        m_Shake.m_aSwing[1] = 0;
        m_Shake.m_aSwing[2] = -a;
        m_Shake.m_nSwingIndex = 0;
        m_Shake.m_nSwingLast = 3;
    }
    else if (type == SHAKE_SCREEN_JOLT)
    {
        m_Shake.m_nJoltAmplitude = a;
        m_Shake.m_nJoltLength = 4 * b;
        m_Shake.m_nJoltFrame = 0;
    }
    m_Shake.m_eType = type;
    m_Shake.m_bActive = true;
}

void CSpecialFXManager::SetSfxShakeScreenSwingForSustainType(int a)
{
    m_Shake.m_nSwing = a;
    m_Shake.m_aSwing[0] = a;
    m_Shake.m_aSwing[1] = 0;
    m_Shake.m_aSwing[2] = -a;
}

void CSpecialFXManager::OpenSfxShakeScreenNew(const SShakeScreenNewStartPrarm& param)
{
    m_Shake.m_Ramp = param;
    const vector3df& d = param.Direction;
    if (std::fabs(d.X) <= 1e-6f && std::fabs(d.Y) <= 1e-6f && std::fabs(d.Z) <= 1e-6f)
    {
        CAIManager* driver = m_pGame ? m_pGame->GetAIManager() : nullptr;
        if (CGameCamera* camera = driver ? driver->GetGameCamera() : nullptr)
            m_Shake.m_Ramp.Direction = camera->GetCameraCurView();
    }
    m_Shake.m_nRampFrame = 0;
    m_Shake.m_bRampActive = true;
}

void CSpecialFXManager::CloseSfxShakeScreen()
{
    m_Shake.m_bActive = false;
    m_Shake.m_bRampActive = false;
    m_vShakeOffset.set(0.0f, 0.0f, 0.0f);
    CAIManager* driver = m_pGame ? m_pGame->GetAIManager() : nullptr;
    if (CGameCamera* camera = driver ? driver->GetGameCamera() : nullptr)
        camera->m_vShakeOffset = m_vShakeOffset;
}

void CSpecialFXManager::UpdateShakeScreenSfx()
{
    CAIManager* driver = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CGameCamera* camera = driver ? driver->GetGameCamera() : nullptr;
    if (camera)
        m_vShakeOffset = camera->m_vShakeOffset;
    m_Shake.Step(m_vShakeOffset);
    if (camera)
        camera->m_vShakeOffset = m_vShakeOffset;
}

void CSpecialFXManager::DashSmoke()
{
    CActor_Hero* hero = m_pGame->GetAIManager()->GetActorsManager()->GetHero();
    ISfxParticle* smoke = m_pParticle[DASH_SMOKE_SLOT];
    if (!smoke)
        return;
    // The hero keeps its own velocity: the smoke works on a normalised copy.
    vector3df dir = hero->m_vVelocity;
    dir.normalize();
    smoke->Play(hero->m_vPos + dir * 120.0f, vector3df(0.0f, 0.0f, 0.0f), false);
}

void CSpecialFXManager::Update()
{
    CAIManager* driver = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CActorsManager* actors = driver ? driver->GetActorsManager() : nullptr;
    CActor_Hero* hero = actors ? actors->GetHero() : nullptr;
    if (!hero)
        return;
    m_pShockWave->Update(static_cast<int>(hero->m_fFrameTime));
    if (m_nLensFlare)
        m_pLensFlare->Update();
    for (ISfxParticle* p : m_pParticle)
        if (p)
            p->Update();
    UpdateShakeScreenSfx();
    if (m_bCartSmoke)
        DashSmoke();
    for (CSfxTrailSceneNode* node : m_pTrailNode)
        if (node)
            node->Update();
    for (CSfxTrailSceneNode* node : m_pTrailSfx)
        if (node)
            node->Update();
}

void CSpecialFXManager::Render()
{
    CAIManager* driver = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CActorsManager* actors = driver ? driver->GetActorsManager() : nullptr;
    if (!actors || !actors->GetHero())
        return;
    m_pShockWave->Render();
    for (CSfxTrailSceneNode* node : m_pTrailNode)
        if (node)
            node->render(nullptr);
    for (CSfxTrailSceneNode* node : m_pTrailSfx)
        if (node)
            node->render(nullptr);
}

bool CSpecialFXManager::ProjectToScreen(const vector3df& world, int width, int height, int& x, int& y)
{
    irr::scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
    irr::scene::ICameraSceneNode* camera = smgr ? smgr->getActiveCamera() : nullptr;
    if (!camera)
        return false;
    const irr::core::CMatrix4 clip = camera->getProjectionMatrix() * camera->getViewMatrix();
    float v[4];
    clip.transformVect(v, world);
    if (v[3] <= 0.0f)
        return false; // behind the camera
    const float inv = 1.0f / v[3];
    x = static_cast<int>((v[0] * inv + 1.0f) * 0.5f * static_cast<float>(width));
    y = static_cast<int>((1.0f - v[1] * inv) * 0.5f * static_cast<float>(height));
    return true;
}

void CSpecialFXManager::Render2D()
{
    CAIManager* driver = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CActorsManager* actors = driver ? driver->GetActorsManager() : nullptr;
    if (!actors || !actors->GetHero())
        return;
    if (m_pLensFlare && m_nLensFlare)
    {
        const irr::core::dimension2d<int> screen = GetScreenSize();
        int x = 0, y = 0;
        if (ProjectToScreen(kSun, screen.Width, screen.Height, x, y))
            m_pLensFlare->Render(x, y, screen.Width, screen.Height, false);
    }
}

void CSpecialFXManager::Unload()
{
    for (ISfxParticle*& p : m_pParticle)
    {
        if (!p)
            continue;
        p->Unload();
        delete p;
        p = nullptr;
    }
    // Pooled trail nodes are the manager's; registered ones stay their actors'.
    for (CSfxTrailSceneNode*& node : m_pTrailNode)
    {
        if (node)
            node->drop();
        node = nullptr;
    }
}
