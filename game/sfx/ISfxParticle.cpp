#include "game/sfx/ISfxParticle.h"

#include "engine/os/Printer.h"
#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"
#include "game/system/CIrrDevice.h"

#include <cstring>

ISfxParticle::ISfxParticle(int nodeCount) : m_nNodeCount(nodeCount > 0 ? nodeCount : 0)
{
    m_pNodes = new SNodeHolder[m_nNodeCount > 0 ? m_nNodeCount : 1];
}

ISfxParticle::~ISfxParticle()
{
    delete[] m_pNodes;
}

void ISfxParticle::ShowNodes(bool visible)
{
    for (int i = 0; i < m_nNodeCount; ++i)
        if (m_pNodes[i].m_pNode)
            m_pNodes[i].m_pNode->setVisible(visible);
}

void ISfxParticle::Unload()
{
    if (!m_pGame)
        return;
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    for (int i = 0; i < m_nNodeCount; ++i)
    {
        irr::scene::IParticleSystemSceneNode* node = m_pNodes[i].m_pNode;
        if (!node)
            continue;
        irr::video::ITexture* texture = node->getMaterial(0)->getTexture(0);
        if (texture && driver)
            driver->removeTexture(texture);
        node->setVisible(false);
        node->removeAllAffectors();
        node->removeAll();
        node->remove();
        m_pNodes[i].m_pNode = nullptr;
    }
}

void ISfxParticle::Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool flag)
{
    SetPosition(position);
    SetDirection(direction);
    m_bPlaying = true;
    m_bStopped = false;
    m_bPlayFlag = flag;
    ShowNodes(true);
}

void ISfxParticle::Stop()
{
    for (int i = 0; i < m_nNodeCount; ++i)
        if (irr::scene::IParticleSystemSceneNode* node = m_pNodes[i].m_pNode)
        {
            node->setEmitter(nullptr);
            node->removeAllAffectors();
        }
    m_bPlaying = false;
    m_bStopped = true;
    m_bPlayFlag = false;
    ShowNodes(false);
}

void ISfxParticle::Update()
{
    if (!m_bPlaying)
        return;
    if (++m_nFrame > m_nLife)
    {
        m_bPlaying = false;
        m_nFrame = 0;
    }
    ShowNodes(m_bPlaying);
}

void ISfxParticle::SetPosition(const irr::core::vector3df& position)
{
    for (int i = 0; i < m_nNodeCount; ++i)
        if (m_pNodes[i].m_pNode)
            m_pNodes[i].m_pNode->setPosition(position);
}

void ISfxParticle::SetDirection(const irr::core::vector3df& direction)
{
    for (int i = 0; i < m_nNodeCount; ++i)
        if (m_pNodes[i].m_pNode && m_pNodes[i].m_pNode->getEmitter())
            m_pNodes[i].m_pNode->getEmitter()->setDirection(direction);
}

irr::scene::IParticleSystemSceneNode* ISfxParticle::GetNode(int index) const
{
    return index >= 0 && index < m_nNodeCount ? m_pNodes[index].m_pNode : nullptr;
}

irr::scene::IParticleSystemSceneNode* ISfxParticle::CreateNode(int index, int materialType, const char* texture,
                                                               float width, float height)
{
    using irr::core::vector3df;
    irr::scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
    if (!smgr || index < 0 || index >= m_nNodeCount)
        return nullptr;
    irr::scene::IParticleSystemSceneNode* node = smgr->addParticleSystemSceneNode(
        false, nullptr, -1, vector3df(0, 0, 0), vector3df(0, 0, 0), vector3df(1, 1, 1));
    if (!node)
        return nullptr;
    m_pNodes[index].m_pNode = node;
    node->setPosition(vector3df(0.0f, 0.0f, 0.0f));
    node->setMaterialType(static_cast<irr::video::E_MATERIAL_TYPE>(materialType));
    node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    SetNodeTexture(node, texture);
    node->setParticleSize(irr::core::dimension2d<irr::f32>(width, height));
    node->setVisible(false);
    return node;
}

void ISfxParticle::SetNodeTexture(irr::scene::IParticleSystemSceneNode* node, const char* texture)
{
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    if (node)
        node->setMaterialTexture(0, driver && texture ? driver->getTexture(texture) : nullptr);
}

void ISfxParticle::SetBoxEmitter(irr::scene::IParticleSystemSceneNode* node, const SSfxEmitterParam& e)
{
    if (!node)
        return;
    irr::scene::IParticleEmitter* emitter = node->createBoxEmitter(
        e.Box, e.Direction, static_cast<irr::u32>(e.MinRate), static_cast<irr::u32>(e.MaxRate), e.MinColor, e.MaxColor,
        static_cast<irr::u32>(e.MinLife), static_cast<irr::u32>(e.MaxLife), e.MaxAngle);
    node->setEmitter(emitter);
    emitter->drop();
}

void ISfxParticle::SetPointEmitter(irr::scene::IParticleSystemSceneNode* node, const SSfxEmitterParam& e)
{
    if (!node)
        return;
    irr::scene::IParticleEmitter* emitter = node->createPointEmitter(
        e.Direction, static_cast<irr::u32>(e.MinRate), static_cast<irr::u32>(e.MaxRate), e.MinColor, e.MaxColor,
        static_cast<irr::u32>(e.MinLife), static_cast<irr::u32>(e.MaxLife), e.MaxAngle);
    node->setEmitter(emitter);
    emitter->drop();
}

namespace
{
void Attach(irr::scene::IParticleSystemSceneNode* node, irr::scene::IParticleAffector* affector)
{
    if (!affector)
        return;
    node->addAffector(affector);
    affector->drop();
}
} // namespace

void ISfxParticle::AddFadeOut(irr::scene::IParticleSystemSceneNode* node, irr::video::SColor target, int ms)
{
    if (node)
        Attach(node, node->createFadeOutParticleAffector(target, static_cast<irr::u32>(ms)));
}

void ISfxParticle::AddSize(irr::scene::IParticleSystemSceneNode* node, float size, float variation, int grow, int fade)
{
    if (node)
        Attach(node,
               node->createSizeAffector(size, variation, static_cast<irr::u32>(grow), static_cast<irr::u32>(fade)));
}

void ISfxParticle::AddSpin(irr::scene::IParticleSystemSceneNode* node, int ms, float variation)
{
    if (node)
        Attach(node, node->createSpinAffector(static_cast<irr::u32>(ms), variation));
}

void ISfxParticle::AddGravity(irr::scene::IParticleSystemSceneNode* node, const irr::core::vector3df& gravity, int ms)
{
    if (node)
        Attach(node, node->createGravityAffector(gravity, static_cast<irr::u32>(ms)));
}

void ISfxParticle::AddRotation(irr::scene::IParticleSystemSceneNode* node, const irr::core::vector3df& speed,
                               const irr::core::vector3df& pivot)
{
    if (node)
        Attach(node, node->createRotationAffector(speed, pivot));
}

void ISfxParticle::AddAttraction(irr::scene::IParticleSystemSceneNode* node, const irr::core::vector3df& point,
                                 float speed)
{
    if (node)
        Attach(node, node->createAttractionAffector(point, speed, true, true, true, true));
}

bool ISfxParticle::CopyTextureName(char* slot, int size, const char* name)
{
    if (!slot || !name || size <= 0)
        return false;
    if (std::strlen(name) >= static_cast<size_t>(size))
    {
        irr::os::Printer::log("Particle texture name too long, refused", name, irr::ELL_WARNING);
        return false;
    }
    std::strcpy(slot, name);
    return true;
}

void ISfxParticle::SetRates(int minRate, int maxRate)
{
    for (int i = 0; i < m_nNodeCount; ++i)
        if (irr::scene::IParticleSystemSceneNode* node = m_pNodes[i].m_pNode)
            if (irr::scene::IParticleEmitter* emitter = node->getEmitter())
            {
                emitter->setMinParticlesPerSecond(static_cast<irr::u32>(minRate));
                emitter->setMaxParticlesPerSecond(static_cast<irr::u32>(maxRate));
            }
}

bool ISfxParticle::IsMissingEmitter() const
{
    for (int i = 0; i < m_nNodeCount; ++i)
        if (m_pNodes[i].m_pNode && !m_pNodes[i].m_pNode->getEmitter())
            return true;
    return false;
}

bool ISfxParticle::StepFrames(int fixedLife)
{
    if (!m_bPlaying)
        return false;
    const bool emissionEnds = m_nFrame == m_nEmitFrames;
    if (emissionEnds)
        SetRates(0, 0);
    if (++m_nFrame > (fixedLife >= 0 ? fixedLife : m_nLife))
    {
        m_bPlaying = false;
        m_nFrame = 0;
    }
    ShowNodes(m_bPlaying);
    return emissionEnds;
}

void ISfxParticle::AimNode(int k, irr::core::vector3df direction)
{
    irr::scene::IParticleSystemSceneNode* node = GetNode(k);
    if (!node || !node->getEmitter())
        return;
    direction.normalize();
    node->getEmitter()->setDirection(direction * m_fSpeed);
}

void ISfxParticle::RestoreStoppedNodes()
{
    for (int k = 0; k < m_nNodeCount; ++k)
        if (irr::scene::IParticleSystemSceneNode* node = m_pNodes[k].m_pNode)
            if (!node->getEmitter())
            {
                node->removeAllAffectors();
                RebuildNode(k, node);
            }
}

void ISfxParticle::StopEmitting()
{
    for (int k = 0; k < m_nNodeCount; ++k)
        if (m_pNodes[k].m_pNode)
            m_pNodes[k].m_pNode->setEmitter(nullptr);
    m_bPlaying = false;
    m_bStopped = true;
    m_bPlayFlag = false;
}
