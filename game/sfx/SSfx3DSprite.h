// One animated effect model that plays a clip and then waits to be played again: the pooled effect sprites, the
// foot water wave, the roar, the hit chip's blast and the models projectiles and bosses own.
#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector3d.h"
#include "engine/scene/ITimelineController.h"

namespace irr::scene
{
class ISceneNode;
class ISceneManager;
} // namespace irr::scene

struct SSfx3DSprite
{
    irr::scene::ISceneNode* m_pNode = nullptr;
    //! The first animator's timeline; null when the model has no animator or its length is 0.
    irr::scene::ITimelineController* m_pTimeline = nullptr;
    //! The clip has ended: the model is free to be played again.
    bool m_bFinished = true;

    SSfx3DSprite() = default;
    //! Leaves the scene and drops the model (see Release).
    ~SSfx3DSprite();
    SSfx3DSprite(const SSfx3DSprite&) = delete;
    SSfx3DSprite& operator=(const SSfx3DSprite&) = delete;

    //! End of clip: finished, the node hidden, looping off, the timeline back at 0.
    static void AnimFinished(irr::scene::ITimelineController* controller, void* record);
    //! End of clip for owners that hide the model themselves: only the finished flag.
    static void AnimFinishedNew(irr::scene::ITimelineController* controller, void* record);

    //! Loads file through the scene manager (the engine device's when null), hidden under the scene root; with an
    //! animator of a length above 0 its timeline gets callback (this record as user data) and the looping. False
    //! when the model cannot be read.
    bool Load(const char* file, irr::scene::ITimelineController::EndCallbackFunction callback, bool loop,
              irr::scene::ISceneManager* smgr = nullptr);
    //! The owners' common restart when finished: cleared, shown, placed, the timeline's looping set.
    void Restart(const irr::core::vector3df& position, bool loop);
    //! Plays clip 0 looping from where the timeline stands (from its start when rewind), its end reported through
    //! AnimFinishedNew; the finished flag clears. Neither shown nor moved; nothing without a timeline.
    void PlayLooping(bool rewind);
    void SetVisible(bool visible);
    void SetPosition(const irr::core::vector3df& position);
    void SetRotation(const irr::core::quaternion& rotation);
    void SetScale(const irr::core::vector3df& scale);
    //! Takes the model out of the scene and drops it; the timeline's callback is taken off first, so nothing
    //! reaches the record any more. The record stays, finished.
    void Release();
};
