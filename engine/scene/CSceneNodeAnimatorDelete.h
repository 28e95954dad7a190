// Removes its node from the scene once a time has passed, through the scene manager's deletion queue, so that the
// node goes at the end of the frame and not while the tree is being walked.
#pragma once

#include "engine/scene/ISceneNodeAnimator.h"

namespace irr
{
namespace scene
{

class ISceneManager;

class CSceneNodeAnimatorDelete : public ISceneNodeAnimator
{
public:
    //! The manager is not grabbed: it owns the tree the node lives in. The node is queued once timeMs passes
    //! finishTime.
    CSceneNodeAnimatorDelete(ISceneManager* manager, u32 finishTime);

    void animateNode(ISceneNode* node, u32 timeMs) override;

    ISceneNodeAnimator* createClone() override;

    ESCENE_NODE_ANIMATOR_TYPE getType() const override;

    u32 getFinishTime() const { return FinishTime; }
    bool hasFinished() const { return HasFinished; }

private:
    ISceneManager* SceneManager;
    u32 FinishTime;
    bool HasFinished = false;
};

} // namespace scene
} // namespace irr
