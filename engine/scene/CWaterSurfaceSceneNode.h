// The stock water surface: a copy of a mesh whose vertices rise and fall on two crossing waves. Each frame the
// heights are taken from the untouched original, so the waves never drift.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/IMeshSceneNode.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace scene
{

class SMesh;

class CWaterSurfaceSceneNode : public IMeshSceneNode
{
public:
    //! Hangs itself under parent (which holds the reference the caller does not keep) in mgr's tree. waveSpeed is
    //! the milliseconds the waves take to move by one radian of their phase; waveLength the distance of one radian.
    CWaterSurfaceSceneNode(f32 waveHeight, f32 waveSpeed, f32 waveLength, IMesh* mesh, ISceneNode* parent,
                           ISceneManager* mgr, s32 id = -1,
                           const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
                           const core::quaternion& rotation = core::quaternion(),
                           const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));
    ~CWaterSurfaceSceneNode() override;

    //! Moves the vertices to the waves of timeMs, then runs the animators and children.
    void OnAnimate(u32 timeMs) override;
    void OnRegisterSceneNode() override;
    //! Draws the buffer the context names (1 + its index).
    void render(void* context) override;

    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    video::SMaterial* getMaterial(u32 index) override;
    u32 getMaterialCount() const override { return m_materials.size(); }
    ESCENE_NODE_TYPE getType() const override { return ESNT_WATER_SURFACE; }

    //! Replaces the original mesh (grabbed) and the waving copy; null leaves the surface empty.
    void setMesh(IMesh* mesh) override;
    //! The waving copy; borrowed.
    IMesh* getMesh() override;
    void setReadOnlyMaterials(bool readonly) override { m_readOnlyMaterials = readonly; }
    bool isReadOnlyMaterials() const override { return m_readOnlyMaterials; }

    f32 getWaveHeight() const { return m_waveHeight; }
    f32 getWaveSpeed() const { return m_waveSpeed; }
    f32 getWaveLength() const { return m_waveLength; }

    //! "Mesh" (the cached mesh's file name, when it has one), "WaveLength", "WaveSpeed", "WaveHeight".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reads the wave values and loads "Mesh" through the manager's mesh cache when it names another mesh.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! The height the waves give a vertex of the original mesh at timeMs.
    f32 waveHeightAt(const core::vector3df& original, u32 timeMs) const;

private:
    void animateWaves(u32 timeMs);

    f32 m_waveHeight;
    f32 m_waveSpeed;
    f32 m_waveLength;
    IMesh* m_original = nullptr;
    SMesh* m_mesh = nullptr;
    core::array<video::SMaterial> m_materials;
    core::aabbox3df m_box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    bool m_readOnlyMaterials = false;
};

} // namespace scene
} // namespace irr
