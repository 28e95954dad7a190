// The stock terrain: a height map's grid of vertices, drawn patch by patch with a level of detail chosen from the
// patch's distance to the camera. Patches out of view are not drawn; where a finer patch meets a coarser one its
// border vertices snap to the coarser grid, so no cracks open between them.
#pragma once

#include "engine/scene/ITerrainSceneNode.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io

namespace scene
{

class SMesh;

class CTerrainSceneNode : public ITerrainSceneNode
{
public:
    //! A detached terrain without ground until loadHeightMap. maxLOD is cut to what the patch size allows.
    CTerrainSceneNode(io::IFileSystem* fileSystem, s32 id, s32 maxLOD = 5, E_TERRAIN_PATCH_SIZE patchSize = ETPS_17,
                      const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
                      const core::quaternion& rotation = core::quaternion(),
                      const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));
    ~CTerrainSceneNode() override;

    //! Chooses every patch's level for the active camera and queues the node for the solid pass.
    void OnRegisterSceneNode() override;
    void render(void* context) override;
    s32 getRenderVertexCount(void* context) const override;

    const core::aabbox3df& getBoundingBox() const override;
    const core::aabbox3df& getBoundingBox(s32 patchX, s32 patchZ) const override;
    video::SMaterial* getMaterial(u32 index) override { return index == 0 ? &m_material : nullptr; }
    u32 getMaterialCount() const override { return 1; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_TERRAIN; }

    u32 getIndexCount() const override { return m_drawIndices.size(); }
    //! The triangle list drawn in the last frame (into the mesh's vertices).
    const core::array<u32>& getDrawnIndices() const { return m_drawIndices; }
    IMesh* getMesh() override;
    s32 getCurrentLODOfPatches(core::array<s32>& lods) const override;
    s32 getIndicesForPatch(core::array<u32>& indices, s32 patchX, s32 patchZ, s32 lod = 0) override;
    void setLODOfPatch(s32 patchX, s32 patchZ, s32 lod = 0) override;
    const core::vector3df& getTerrainCenter() const override;
    f32 getHeight(f32 x, f32 z) const override;
    void setCameraMovementDelta(f32 delta) override { m_cameraMovementDelta = delta; }
    void setCameraRotationDelta(f32 delta) override { m_cameraRotationDelta = delta; }
    bool overrideLODDistance(s32 lod, f64 newDistance) override;
    void scaleTexture(f32 scale = 1.0f, f32 scale2 = 0.0f) override;
    bool loadHeightMap(io::IReadFile* file, video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                       s32 smoothFactor = 0) override;

    //! Patches along one side, vertices along one side of the grid, and the levels of detail in use.
    s32 getPatchCount() const { return m_patchCount; }
    s32 getSize() const { return m_size; }
    s32 getMaxLOD() const { return m_maxLOD; }
    E_TERRAIN_PATCH_SIZE getPatchSize() const { return m_patchSize; }
    //! The distance up to which a level is used (the last level has no limit).
    f64 getLODDistance(s32 lod) const;

    //! "Heightmap" (the file the ground came from), "TextureScale1", "TextureScale2", "SmoothFactor".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reloads the ground when "Heightmap" names another file or the smoothing changed.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! A detached copy with the same ground, patches, levels, distances, texture scales and material. The ground is
    //! copied rather than read again: the height map may have come from a file that is gone, and a detached node
    //! has no driver to read images with.
    ISceneNode* clone() override;

private:
    struct SPatch
    {
        core::aabbox3df NodeBox;
        //! World box and centre, renewed with the absolute transformation.
        core::aabbox3df Box;
        core::vector3df Center;
        s32 CurrentLOD = -1;
    };

    void clampMaxLOD();
    void calculateDistances();
    void smooth(s32 passes);
    void calculateNormals();
    void buildPatches();
    void applyTextureScale();
    //! The patches' world boxes and centres after the absolute transformation changed.
    void updateWorldBoxes() const;
    //! Renews the levels when the camera moved or turned past the deltas (or force is set).
    void chooseLODs(bool force);
    void buildDrawIndices();
    //! The grid vertex of patch-local corner (x, z); with stitch, snapped to a coarser neighbour's grid on the
    //! patch's border.
    u32 cornerIndex(s32 patchX, s32 patchZ, s32 lod, s32 x, s32 z, bool stitch) const;
    void appendPatchIndices(core::array<u32>& indices, s32 patchX, s32 patchZ, s32 lod, bool stitch) const;
    s32 neighbourLOD(s32 patchX, s32 patchZ) const;

    io::IFileSystem* m_fileSystem;
    SMeshBufferLightMap* m_buffer;
    SMesh* m_mesh;
    video::SMaterial m_material;
    E_TERRAIN_PATCH_SIZE m_patchSize;
    s32 m_maxLOD;
    s32 m_size = 0;
    s32 m_patchCount = 0;
    mutable core::array<SPatch> m_patches;
    core::array<f64> m_lodDistanceSQ;
    bool m_distancesOverridden = false;
    core::array<u32> m_drawIndices;
    bool m_indicesDirty = true;
    core::aabbox3df m_box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    mutable core::vector3df m_terrainCenter;
    mutable core::CMatrix4 m_boxesTransformation;
    mutable bool m_boxesValid = false;
    core::vector3df m_lastCameraPosition;
    core::vector3df m_lastCameraDirection;
    bool m_lodsValid = false;
    f32 m_cameraMovementDelta = 10.0f;
    f32 m_cameraRotationDelta = 1.0f;
    f32 m_textureScale1 = 1.0f;
    f32 m_textureScale2 = 0.0f;
    s32 m_smoothFactor = 0;
    video::SColor m_vertexColor = video::SColor(255, 255, 255, 255);
    core::stringc m_heightmapFile;
    //! Node-space height of every grid vertex (row by row along X), kept for height queries.
    core::array<f32> m_heights;
};

} // namespace scene
} // namespace irr
