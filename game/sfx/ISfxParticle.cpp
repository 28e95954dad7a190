#include "game/sfx/ISfxParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"
#include "game/system/CIrrDevice.h"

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
