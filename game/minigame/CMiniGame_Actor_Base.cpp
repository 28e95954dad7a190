/*
 * Ties one actor to its scene node and to the timeline that plays its clips. Loading a model sets
 * both; placing the node and starting clips then work through them, and do little or nothing while
 * they are null. The end of a clip comes back through a static callback that finds the actor in
 * the timeline's user data, so the actor must unhook itself before it goes away.
 */
#include "game/minigame/CMiniGame_Actor_Base.h"

#include "game/actors/MCColladaFactory.h"
#include "game/flow/CGame.h"
#include "game/system/CIrrDevice.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/core/quaternion.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>
#include <cstdio>

CMiniGame_Actor_Base::CMiniGame_Actor_Base()
{
    m_pGame = CGame::GetGame();
    m_pAIManager = m_pGame ? m_pGame->GetAIManager() : nullptr;
    m_pDriver = CIrrDevice::GetVideoDriver();
    m_pSceneMgr = CIrrDevice::GetSceneManager();
    m_pDevice = CIrrDevice::GetIrrlichtDevice();
}

CMiniGame_Actor_Base::~CMiniGame_Actor_Base()
{
    // Only a timeline that still points at this actor is unhooked, and before the node is
    // released; otherwise a later clip end would write into a destroyed object.
    if (m_pTimeline && m_pTimeline->UserData == this)
    {
        m_pTimeline->EndCallback = nullptr;
        m_pTimeline->UserData = nullptr;
    }
    m_pTimeline = nullptr;
    ReleaseNode(m_pNode);
}

void CMiniGame_Actor_Base::UpdateRotateAndPosition()
{
    if (!m_pNode)
        return;
    // A full turn is 65536 units, and the quaternion needs half the angle. A face of 16384 is a
    // quarter turn: half is pi / 4, so y and w are both about 0.7071.
    const double half = static_cast<double>(m_nFace) * 2.0 * M_PI / 65536.0 * 0.5;
    m_pNode->setRotation(
        irr::core::quaternion(0.0f, static_cast<float>(std::sin(half)), 0.0f, static_cast<float>(std::cos(half))));
    m_pNode->setPosition(m_vPos);
}

void CMiniGame_Actor_Base::UpdateAnim()
{
    // The fraction is cut off each time: a frame time of 16.7 adds 16.
    m_nAnimTime += static_cast<int>(m_fFrameTime);
}

void CMiniGame_Actor_Base::SetCurrentAnimation(int clip, bool loop)
{
    m_nCurAnim = clip;
    m_bAnimLoop = loop ? 1 : 0;
    if (!m_pTimeline)
        return;
    m_pTimeline->setClip(clip);
    m_pTimeline->setLoop(loop);
    m_bAnimEnd = 0;
    m_nAnimTime = 0;
    m_pTimeline->EndCallback = &CMiniGame_Actor_Base::AnimFinished;
    m_pTimeline->UserData = this;
}

bool CMiniGame_Actor_Base::IsAnimationEnd()
{
    return m_pTimeline && m_bAnimEnd;
}

void CMiniGame_Actor_Base::AnimFinished(irr::scene::ITimelineController*, void* actor)
{
    if (actor)
        static_cast<CMiniGame_Actor_Base*>(actor)->m_bAnimEnd = 1;
}

void CMiniGame_Actor_Base::UpdateControlInfo()
{
    CGame* game = m_pGame;
    // The old bits must be copied before the new ones overwrite them. Without a game each key
    // reads as up, so the bits become 0.
    m_nKeyHoldOld = m_nKeyHold;
    m_nKeyHold = ControlBits([game](int key) { return game && game->IsKeyHold(key); });
    m_nKeyPressOld = m_nKeyPress;
    m_nKeyExtraOld = m_nKeyExtra;
    m_nKeyExtra = 0;
    m_nKeyPress = ControlBits([game](int key) { return game && game->IsKeyPressed(key); });
}

bool CMiniGame_Actor_Base::LoadModel(const char* file, irr::scene::ISceneNode* parent, bool sceneAnimators)
{
    // A second load replaces the first model. The timeline pointer came from the old node's
    // animator, so it is cleared too and stays null if the load fails.
    ReleaseNode(m_pNode);
    m_pTimeline = nullptr;
    irr::collada::MCColladaFactory factory;
    m_pNode = irr::collada::CColladaDatabase::constructScene(file, sceneAnimators, &factory);
    if (!m_pNode)
    {
        char line[160];
        std::snprintf(line, sizeof line, "mini-game: model \"%s\" is missing; it does not show", file);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return false;
    }
    if (!parent && m_pSceneMgr)
        parent = m_pSceneMgr->getRootSceneNode();
    if (parent)
        parent->addChild(m_pNode);
    if (!sceneAnimators)
        if (irr::collada::CSceneNodeAnimator* animator =
                irr::collada::CColladaDatabase::constructAnimator(file, &irr::collada::CColladaDatabase::DefaultFactory))
        {
            m_pNode->addAnimator(animator);
            // The node holds its own reference after addAnimator; this gives back the one from
            // construction.
            animator->drop();
        }
    // The first animator drives the clips. It is on the node once: a second entry would step its clip twice a frame.
    const auto& animators = m_pNode->getAnimators();
    irr::scene::ISceneNodeAnimator* first = animators.empty() ? nullptr : *animators.begin();
    m_pTimeline = first ? first->getTimelineCtrl() : nullptr;
    return true;
}

irr::scene::ISceneNode* CMiniGame_Actor_Base::LoadStaticModel(const char* file)
{
    irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager();
    irr::scene::ISceneNode* node = scene ? scene->loadColladaScene(file) : nullptr;
    if (!node)
    {
        char line[160];
        std::snprintf(line, sizeof line, "mini-game: model \"%s\" is missing; it does not show", file);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return nullptr;
    }
    scene->getRootSceneNode()->addChild(node);
    return node;
}

void CMiniGame_Actor_Base::ReleaseNode(irr::scene::ISceneNode*& node)
{
    if (!node)
        return;
    // Detaching comes first, while the caller's reference still keeps the node alive. The cleared
    // pointer makes a repeated release harmless.
    node->remove();
    node->drop();
    node = nullptr;
}
