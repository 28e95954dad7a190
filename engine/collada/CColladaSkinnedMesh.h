// A skin controller of a scene file: a source mesh deformed on the CPU by the joints of a skeleton, the joints
// being nodes of the constructed scene found by their scope ids. Each source buffer is shown through a proxy whose
// positions and normals point at driver process buffers.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/core/irrString.h"
#include "engine/scene/IColladaSkinnedMesh.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class ISceneNode;
} // namespace scene

namespace collada
{

class CMeshBufferProxy;
class IRootSceneNode;

class CColladaSkinnedMesh : public scene::IColladaSkinnedMesh
{
public:
    //! temporaryBuffers: process buffers come from the driver's scratch memory at each draw; otherwise each proxy
    //! keeps one in its driver binding, allocated now from driver. root only serves to build the source mesh.
    CColladaSkinnedMesh(const CColladaDatabase& database, SController& controller, res::vector<res::String>* skeleton,
                        IRootSceneNode* root, bool temporaryBuffers, video::IVideoDriver* driver);
    ~CColladaSkinnedMesh() override;

    //! Whether the mesh could be built: a source mesh and skin records that lie in the block and cover its
    //! vertices (why names the fault otherwise).
    bool isValid() const { return m_valid; }
    const core::stringc& getFault() const { return m_fault; }

    scene::E_COLLADA_MESH_TYPE getType() const override { return scene::ECMT_SKINNED; }
    u32 getMeshBufferCount() const override;
    //! Null past the count.
    scene::IMeshBuffer* getMeshBuffer(u32 index) const override;
    //! The skinned box in world space, brought up to date first.
    const core::aabbox3df& getBoundingBox() const override;

    void onAnimate(u32 timeMs) override;
    s32 onPrepareBufferForRendering(scene::E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
                                    u32 buffer) override;
    void releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer) override;
    void skin(u32 buffer) override;
    void setIsSkinningEnabled(bool enable) override;

    //! Looks the joints up under root again; the matrices follow at the next skin.
    void attach(scene::ISceneNode* root);

    bool isBindShapeIdentity() const { return m_bindShapeIsIdentity; }
    //! The bind shape matrix of the record.
    core::CMatrix4 getBindShapeMatrix() const;
    scene::IColladaMesh* getSource() const { return m_source; }

private:
    struct SJoint
    {
        core::CMatrix4 Matrix;
        const core::CMatrix4* JointTransform = nullptr;
    };
    struct SSkinBuffer
    {
        CMeshBufferProxy* Proxy;
        u32 InfluenceOffset;
    };

    void instanciateMesh(IRootSceneNode* root);
    //! Checks the skin records against the source mesh once.
    bool checkRecords();
    void prepareSkinBuffers(bool temporaryBuffers, video::IVideoDriver* driver);
    void prepareSkeletonMtxPtrCache();
    void prepareSkeletonMtxCache();
    void computeBoundingBox() const;

    bool m_valid = false;
    core::stringc m_fault;
    bool m_bindShapeIsIdentity = false;
    mutable bool m_matricesDirty = false;
    bool m_jointPointersDirty = true;
    bool m_releaseSource = false;
    core::array<SJoint> m_joints;
    mutable core::aabbox3df m_box{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    core::array<SSkinBuffer> m_skinBuffers;
    scene::IColladaMesh* m_source = nullptr;
    SSkin* m_skin = nullptr;
    res::vector<res::String>* m_skeleton;
    scene::ISceneNode* m_root = nullptr;
    // Record arrays, checked once.
    const res::String* m_jointIds = nullptr;
    const SMatrixRecord* m_inverseBind = nullptr;
    const f32* m_weights = nullptr;
    const u8* m_counts = nullptr;
    const u16* m_influences = nullptr;
    const SBoxRecord* m_jointBoxes = nullptr;
    u32 m_jointCount = 0;
    u32 m_weightCount = 0;
};

} // namespace collada
} // namespace irr
