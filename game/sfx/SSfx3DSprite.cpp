#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "game/system/CIrrDevice.h"

SSfx3DSprite::~SSfx3DSprite()
{
    Release();
}

void SSfx3DSprite::AnimFinished(irr::scene::ITimelineController* controller, void* record)
{
    auto* sprite = static_cast<SSfx3DSprite*>(record);
    if (!sprite)
        return;
    sprite->m_bFinished = true;
    if (sprite->m_pNode)
        sprite->m_pNode->setVisible(false);
    if (controller)
    {
        controller->setLoop(false);
        controller->jumpTo(0);
    }
}

void SSfx3DSprite::AnimFinishedNew(irr::scene::ITimelineController* /*controller*/, void* record)
{
    if (auto* sprite = static_cast<SSfx3DSprite*>(record))
        sprite->m_bFinished = true;
}

bool SSfx3DSprite::Load(const char* file, irr::scene::ITimelineController::EndCallbackFunction callback, bool loop,
                        irr::scene::ISceneManager* smgr)
{
    Release();
    if (!smgr)
        smgr = CIrrDevice::GetSceneManager();
    m_pNode = smgr && file ? smgr->loadColladaScene(file) : nullptr;
    if (!m_pNode)
        return false;
    const auto& animators = m_pNode->getAnimators();
    irr::scene::ISceneNodeAnimator* first = animators.empty() ? nullptr : *animators.begin();
    if (first && first->getLength() > 0)
    {
        m_pTimeline = first->getTimelineCtrl();
        if (m_pTimeline)
        {
            m_pTimeline->EndCallback = callback;
            m_pTimeline->UserData = this;
            m_pTimeline->setLoop(loop);
        }
    }
    m_pNode->setVisible(false);
    if (smgr->getRootSceneNode())
        smgr->getRootSceneNode()->addChild(m_pNode);
    return true;
}

void SSfx3DSprite::Restart(const irr::core::vector3df& position, bool loop)
{
    if (!m_bFinished)
        return;
    m_bFinished = false;
    SetVisible(true);
    SetPosition(position);
    if (m_pTimeline)
        m_pTimeline->setLoop(loop);
}

void SSfx3DSprite::PlayLooping(bool rewind)
{
    if (!m_pTimeline)
        return;
    if (rewind)
        m_pTimeline->jumpTo(0);
    m_pTimeline->setClip(0);
    m_pTimeline->setLoop(true);
    m_pTimeline->EndCallback = AnimFinishedNew;
    m_pTimeline->UserData = this;
    m_bFinished = false;
}

void SSfx3DSprite::SetVisible(bool visible)
{
    if (m_pNode)
        m_pNode->setVisible(visible);
}

void SSfx3DSprite::SetPosition(const irr::core::vector3df& position)
{
    if (m_pNode)
        m_pNode->setPosition(position);
}

void SSfx3DSprite::SetRotation(const irr::core::quaternion& rotation)
{
    if (m_pNode)
        m_pNode->setRotation(rotation);
}

void SSfx3DSprite::SetScale(const irr::core::vector3df& scale)
{
    if (m_pNode)
        m_pNode->setScale(scale);
}

void SSfx3DSprite::Release()
{
    if (m_pTimeline && m_pTimeline->UserData == this)
    {
        m_pTimeline->EndCallback = nullptr;
        m_pTimeline->UserData = nullptr;
    }
    m_pTimeline = nullptr;
    if (m_pNode)
    {
        m_pNode->remove();
        m_pNode->drop();
    }
    m_pNode = nullptr;
    m_bFinished = true;
}
