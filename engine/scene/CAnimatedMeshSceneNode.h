// Draws an animated mesh: the scene clock advances the current frame at the node's speed through its frame loop,
// looping or stopping at the loop's end (telling the end call-back once), and each frame's mesh is drawn buffer by
// buffer with the node's copies of the materials.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/IAnimatedMeshSceneNode.h"

namespace irr
{
namespace scene
{

class CAnimatedMeshSceneNode : public IAnimatedMeshSceneNode
{
public:
    //! Frames a second until the caller chooses another speed.
    static constexpr f32 DEFAULT_FRAMES_PER_SECOND = 25.0f;

    //! A detached node; grabs mesh (which may be null: the node then draws nothing).
    CAnimatedMeshSceneNode(IAnimatedMesh* mesh, s32 id,
                           const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
                           const core::quaternion& rotation = core::quaternion(),
                           const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));
    ~CAnimatedMeshSceneNode() override;

    //! Advances the frame by the time since the previous call (nothing on the first call), then the base walk.
    void OnAnimate(u32 timeMs) override;
    void OnRegisterSceneNode() override;
    void render(void* context) override;
    s32 getRenderVertexCount(void* context) const override;
    //! The box of the frame now shown; an empty box at the origin without a mesh.
    const core::aabbox3df& getBoundingBox() const override;

    video::SMaterial* getMaterial(u32 index) override;
    u32 getMaterialCount() const override;

    f32 getFrameNr() const override { return m_currentFrame; }
    IAnimatedMesh* getMesh() override { return m_mesh; }
    bool setFrameLoop(s32 begin, s32 end) override;
    s32 getStartFrame() const override { return m_startFrame; }
    s32 getEndFrame() const override { return m_endFrame; }
    void setCurrentFrame(f32 frame) override;
    void setAnimationSpeed(f32 framesPerSecond) override { m_framesPerMs = framesPerSecond * 0.001f; }
    f32 getAnimationSpeed() const override { return m_framesPerMs * 1000.0f; }
    void setLoopMode(bool playAnimationLooped) override { m_looping = playAnimationLooped; }
    bool getLoopMode() const override { return m_looping; }
    void setAnimationEndCallback(IAnimationEndCallBack* callback = nullptr) override;
    void setMesh(IAnimatedMesh* mesh) override;
    void setReadOnlyMaterials(bool readonly) override { m_readOnlyMaterials = readonly; }
    bool isReadOnlyMaterials() const override { return m_readOnlyMaterials; }
    void setJointMode(E_JOINT_UPDATE_ON_RENDER mode) override { m_jointMode = mode; }
    E_JOINT_UPDATE_ON_RENDER getJointMode() const override { return m_jointMode; }
    u32 getJointCount() const override;

    //! The mesh of the frame now shown, or null.
    IMesh* getMeshForCurrentFrame() const;

    //! Adds "Mesh", "Looping", "ReadOnlyMaterials" and "FramesPerSecond".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ISceneNode* clone() override;

private:
    //! The node's material copies, or null while the buffers' own materials are drawn.
    core::array<video::SMaterial>* copies() { return m_readOnlyMaterials ? nullptr : &m_materials; }
    //! Moves the current frame on by elapsedMs of play.
    void advanceFrame(u32 elapsedMs);

    IAnimatedMesh* m_mesh = nullptr;
    core::array<video::SMaterial> m_materials;
    IAnimationEndCallBack* m_endCallback = nullptr;
    s32 m_startFrame = 0;
    s32 m_endFrame = 0;
    f32 m_currentFrame = 0.0f;
    f32 m_framesPerMs = DEFAULT_FRAMES_PER_SECOND * 0.001f;
    u32 m_lastTimeMs = 0;
    bool m_clockStarted = false;
    bool m_looping = true;
    bool m_readOnlyMaterials = false;
    E_JOINT_UPDATE_ON_RENDER m_jointMode = EJUOR_NONE;
    mutable core::aabbox3df m_box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
};

} // namespace scene
} // namespace irr
