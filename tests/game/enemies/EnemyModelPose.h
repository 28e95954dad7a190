// An enemy model of the content builder with its animator, placed and posed on its time line as play does, for the
// tests that look at the models through the engine.
#pragma once

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/scene/IMeshSceneNode.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>

namespace enemy_models
{

//! A kind's model with its animator, placed and posed as play does.
class CEnemyModelPose
{
public:
    explicit CEnemyModelPose(const char* file)
    {
        m_pModel = irr::collada::CColladaDatabase::constructScene(file, false,
                                                                  &irr::collada::CColladaDatabase::DefaultFactory);
        m_pAnimator =
            irr::collada::CColladaDatabase::constructAnimator(file, &irr::collada::CColladaDatabase::DefaultFactory);
        if (m_pModel && m_pAnimator)
            m_pModel->addAnimator(m_pAnimator);
    }
    ~CEnemyModelPose()
    {
        if (m_pModel && m_pAnimator)
        {
            m_pAnimator->forceUnbindAll();
            m_pModel->removeAnimator(m_pAnimator);
        }
        if (m_pAnimator)
            m_pAnimator->drop();
        if (m_pModel)
            m_pModel->drop();
    }
    CEnemyModelPose(const CEnemyModelPose&) = delete;
    CEnemyModelPose& operator=(const CEnemyModelPose&) = delete;

    bool Ready() const { return m_pModel && m_pAnimator; }
    irr::scene::ITimelineController* Timeline() const { return m_pAnimator->getTimelineCtrl(); }
    int End() const { return Timeline()->getClipEnd(Timeline()->getClipCount() - 1); }

    //! The model at pos facing angleY (turned as an enemy's node is) at a timeline time, its nodes' places updated.
    void PoseAt(int time, int angleY, const irr::core::vector3df& pos)
    {
        irr::scene::ITimelineController* timeline = Timeline();
        int clip = 0;
        while (clip + 1 < timeline->getClipCount() && timeline->getClipStart(clip + 1) <= time)
            ++clip;
        timeline->setClip(clip);
        timeline->setLoop(false);
        // The timeline keeps its time in float seconds and reads it back truncated, for some times a millisecond
        // short: posed at the first time that reads back as the one asked for.
        for (int ask = time; ask <= time + 1; ++ask)
        {
            timeline->jumpTo(ask);
            m_pAnimator->animateNode(m_pModel, ++m_nClock);
            if (timeline->CurrentTime == time)
                break;
        }
        const double h = static_cast<double>(angleY + 0x8000) * 3.14159265358979323846 / 65536.0;
        m_pModel->setRotation(
            irr::core::quaternion(0.0f, static_cast<float>(std::sin(h)), 0.0f, static_cast<float>(std::cos(h))));
        m_pModel->setPosition(pos);
        UpdateTree(m_pModel);
    }

    //! The mesh drawn by the node of name (the node or a child of it), or null.
    irr::scene::IMeshSceneNode* MeshNode(const char* name) const
    {
        irr::scene::ISceneNode* node = m_pModel->getSceneNodeFromName(name);
        if (!node)
            return nullptr;
        if (auto* mesh = dynamic_cast<irr::scene::IMeshSceneNode*>(node))
            return mesh;
        for (irr::scene::ISceneNode* child : node->getChildren())
            if (auto* mesh = dynamic_cast<irr::scene::IMeshSceneNode*>(child))
                return mesh;
        return nullptr;
    }

    //! Whether a node and all above it are shown.
    bool Shown(irr::scene::ISceneNode* node) const
    {
        for (; node; node = node->getParent())
            if (!node->isVisible())
                return false;
        return true;
    }

    irr::scene::ISceneNode* m_pModel = nullptr;

private:
    static void UpdateTree(irr::scene::ISceneNode* node)
    {
        node->updateAbsolutePosition(false);
        for (irr::scene::ISceneNode* child : node->getChildren())
            UpdateTree(child);
    }

    irr::collada::CSceneNodeAnimator* m_pAnimator = nullptr;
    irr::u32 m_nClock = 1000;
};

} // namespace enemy_models
