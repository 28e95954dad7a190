// Interface of the node that draws an animated mesh frame by frame: the frame loop it plays, its speed and loop
// mode, the call-back at the end of a non-looping play, and the joint mode of skinned meshes.
#pragma once

#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace scene
{

class IAnimatedMesh;
class IAnimatedMeshSceneNode;
class IMesh;

//! Who moves the joints of a skinned mesh while the node draws.
enum E_JOINT_UPDATE_ON_RENDER : u32
{
    //! Nothing is read or written.
    EJUOR_NONE = 0,
    //! The joints' positions are read from the mesh, for nodes hung on them.
    EJUOR_READ,
    //! The joints are driven from outside the mesh.
    EJUOR_CONTROL
};

//! Told when a node that does not loop reaches the end of its frame loop.
class IAnimationEndCallBack : public virtual IReferenceCounted
{
public:
    virtual void OnAnimationEnd(IAnimatedMeshSceneNode* node) = 0;
};

class IAnimatedMeshSceneNode : public ISceneNode
{
public:
    using ISceneNode::ISceneNode;

    //! The frame now shown (fractional between frames).
    virtual f32 getFrameNr() const = 0;
    //! The animated mesh drawn, without a reference; may be null.
    virtual IAnimatedMesh* getMesh() = 0;

    //! Plays frames begin to end (swapped when given the other way round), both clamped to the mesh's frames;
    //! the current frame moves to the loop's start (its end when the speed is negative). False without a mesh.
    virtual bool setFrameLoop(s32 begin, s32 end) = 0;
    virtual s32 getStartFrame() const = 0;
    virtual s32 getEndFrame() const = 0;
    //! Moves to frame, clamped to the frame loop.
    virtual void setCurrentFrame(f32 frame) = 0;
    //! Frames a second; negative plays backwards.
    virtual void setAnimationSpeed(f32 framesPerSecond) = 0;
    virtual f32 getAnimationSpeed() const = 0;
    virtual void setLoopMode(bool playAnimationLooped) = 0;
    virtual bool getLoopMode() const = 0;
    //! Takes a reference to callback (null removes it) and drops the former one.
    virtual void setAnimationEndCallback(IAnimationEndCallBack* callback = nullptr) = 0;
    //! Takes a reference to mesh, drops the former one and plays all of the new mesh's frames.
    virtual void setMesh(IAnimatedMesh* mesh) = 0;
    //! The node draws each buffer with the buffer's own material instead of its copies.
    virtual void setReadOnlyMaterials(bool readonly) = 0;
    virtual bool isReadOnlyMaterials() const = 0;
    virtual void setJointMode(E_JOINT_UPDATE_ON_RENDER mode) = 0;
    virtual E_JOINT_UPDATE_ON_RENDER getJointMode() const = 0;
    //! Joints of a skinned mesh; 0 for a mesh that has none.
    virtual u32 getJointCount() const = 0;

    ESCENE_NODE_TYPE getType() const override { return ESNT_ANIMATED_MESH; }
};

} // namespace scene
} // namespace irr
