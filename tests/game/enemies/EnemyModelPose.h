// An enemy model of the content builder with its animator, placed and posed on its time line as play does, for the
// tests that look at the models through the engine.
#pragma once

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/scene/IMeshSceneNode.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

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

    //! The largest turn (radians) any of the joints (the model's nodes of those ids) makes away from its pose at the
    //! start of clip, posed at four times through it.
    float MostJointTurn(int clip, std::initializer_list<const char*> ids)
    {
        std::vector<irr::scene::ISceneNode*> joints;
        for (const char* id : ids)
            joints.push_back(m_pModel->getSceneNodeFromUID(id));
        const int start = Timeline()->getClipStart(clip), length = Timeline()->getClipLength(clip);
        PoseAt(start + 1, 0x8000, irr::core::vector3df());
        std::vector<irr::core::quaternion> first;
        for (irr::scene::ISceneNode* joint : joints)
            first.push_back(joint ? joint->getRotation() : irr::core::quaternion());
        float most = 0.0f;
        for (int step = 1; step <= 4; ++step)
        {
            PoseAt(start + length * step / 5, 0x8000, irr::core::vector3df());
            for (size_t j = 0; j < joints.size(); ++j)
                if (joints[j])
                {
                    const irr::core::quaternion& q = joints[j]->getRotation();
                    const float dot =
                        std::fabs(q.X * first[j].X + q.Y * first[j].Y + q.Z * first[j].Z + q.W * first[j].W);
                    most = std::max(most, 2.0f * std::acos(std::min(1.0f, dot)));
                }
        }
        return most;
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
