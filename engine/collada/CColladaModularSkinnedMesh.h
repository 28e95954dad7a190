// A skinned model assembled from interchangeable modules, one per slot: the chosen modules are grouped by material
// and each group is drawn from one interleaved area that this mesh owns, the modules skinning straight into it.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/IColladaSkinnedMesh.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace scene
{
class CColladaMeshBufferRef;
} // namespace scene

namespace res
{
struct File;
} // namespace res

namespace collada
{

class IRootSceneNode;

class CColladaModularSkinnedMesh : public scene::IColladaSkinnedMesh
{
public:
    //! Largest number of slots beyond the categories a record may ask for.
    static constexpr s32 MaxExtraSlots = 256;
    //! Vertices one group may hold: its indices are 16-bit.
    static constexpr u32 MaxGroupVertices = 65536;

    //! allocation 0: each group's memory is allocated at its exact size; otherwise it only grows. instance must have
    //! passed check. temporaryBuffers and driver are not used: modules take their memory from the groups.
    CColladaModularSkinnedMesh(const CColladaDatabase& database, SInstanceModularSkin* instance, IRootSceneNode* root,
                               s32 allocation, bool temporaryBuffers, video::IVideoDriver* driver);
    ~CColladaModularSkinnedMesh() override;

    //! Whether the record's counts and arrays lie in block; else false with the reason in why.
    static bool check(const res::File& block, const SInstanceModularSkin& instance, core::stringc& why);

    scene::E_COLLADA_MESH_TYPE getType() const override { return scene::ECMT_MODULAR_SKINNED; }
    u32 getMeshBufferCount() const override { return m_groups.size(); }
    //! Null past the count.
    scene::IMeshBuffer* getMeshBuffer(u32 index) const override;
    const core::aabbox3df& getBoundingBox() const override;

    void onAnimate(u32 timeMs) override;
    s32 onPrepareBufferForRendering(scene::E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
                                    u32 buffer) override;
    void releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer) override;
    void skin(u32 buffer) override;
    void setIsSkinningEnabled(bool enable) override;

    //! Resizes the slot list; slots at or beyond count lose their module. update: reassemble when it shrank.
    void setModuleCount(u32 count, bool update);
    //! Chooses module (an index within the slot's category, -1: none) for slot and reassembles. A slot past the
    //! count, or a module index outside the slot's category, is refused with a log line (false).
    bool setCategoryModule(s32 slot, s32 module);
    //! The chosen module's index of slot, -1 for none or a slot past the count.
    s32 getCurrentModuleId(s32 slot) const;
    u32 getModuleSlotCount() const { return m_currentModules.size(); }
    //! The module mesh of slot, or null.
    scene::IColladaSkinnedMesh* getModuleMesh(s32 slot) const;

    s32 getCategoryCount() const;
    //! Null past the count.
    const c8* getCategoryName(s32 category) const;
    //! 0 past the count.
    s32 getCategoryModuleCount(s32 category) const;
    //! The module's name (its controller url, "#" included), or null.
    const c8* getModuleName(s32 category, s32 module) const;
    //! The index within its category of the first module of that name, -1 for none.
    s32 getModuleId(const c8* name) const;
    //! The slots whose modules group i draws, or null past the count.
    const core::array<s32>* getGroupSlots(u32 group) const;

private:
    struct SModularMeshBuffer;

    const SModularCategory* category(s32 c) const;
    const SModule* module(s32 c, s32 m) const;
    void computeBoundingBox() const;
    void destroyGroups();
    //! Builds the groups of the chosen modules; withoutPositions leaves positions and normals to process buffers.
    void updateBuffer(bool withoutPositions);
    //! Lays out and fills group g; false when its memory could not be had.
    bool assembleGroup(SModularMeshBuffer& group, bool withoutPositions);
    void dropModule(u32 slot);

    SInstanceModularSkin* m_instance;
    IRootSceneNode* m_root;
    core::array<s32> m_currentModules;
    core::array<scene::IColladaSkinnedMesh*> m_moduleMeshes;
    core::array<SModularMeshBuffer*> m_groups;
    s32 m_allocationMode;
    mutable core::aabbox3df m_box{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    mutable bool m_boxDirty = true;
};

} // namespace collada
} // namespace irr
