// A particle emitter of a scene file: owns a particle system of the nine models, copies the emitter record into its
// named parameters, takes its materials from the scene, binds the force nodes its instance lists, and draws all live
// particles as camera-facing quads in the transparent pass.
#pragma once

#include "engine/collada/IObject.h"
#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"
#include "engine/scene/ISceneNode.h"

#include <memory>

namespace irr
{
namespace ps
{
class CPSQuadMeshBuffer;
class IParticleSystem;
} // namespace ps

namespace collada
{

class CForceSceneNode;
class CMaterial;
class IRootSceneNode;
struct SAnimationView;

class CParticleSystemSceneNode : public scene::ISceneNode, public IObject
{
public:
    //! Most live particles a scene-file emitter may ask for: their quads must be reachable with 16-bit indices.
    static constexpr s32 MaxParticlesCap = 16384;

    //! Lists itself at the end of root's particle systems.
    CParticleSystemSceneNode(const CColladaDatabase& database, SEmitter& emitter, res::vector<res::String>* forces,
                             IRootSceneNode* root);
    ~CParticleSystemSceneNode() override;

    //! Whether the emitter's shape and direction slots hold what its type and mode read, its cap is not negative
    //! and the force list lies in the block; else false with the reason in why.
    static bool check(const res::File& block, const SEmitter& emitter, const res::vector<res::String>* forces,
                      core::stringc& why);

    //! Builds the system from the emitter record and resets it.
    void initParticleSystem();
    u32 getParticleCount() const;
    //! Resolves the materials of MaterialRecords and the colour and texture-transform animations they name.
    void prepareMaterial();
    //! Binds the forces of the nodes the force list names, found under sceneRoot.
    void attach(scene::ISceneNode* sceneRoot);

    void OnRegisterSceneNode() override;
    //! The node's step, then the system's, with the time in seconds; the node's own visibility is not consulted.
    void OnAnimate(u32 timeMs) override;
    void render(void* context) override;
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    const c8* getUID() const override { return m_id; }
    //! Material i after its animated texture is renewed; a default material past the end.
    video::SMaterial* getMaterial(u32 index) override;
    u32 getMaterialCount() const override { return m_materials.size(); }
    scene::ESCENE_NODE_TYPE getType() const override { return scene::ESNT_COLLADA_PARTICLE_SYSTEM; }
    ISceneNode* clone() override { return nullptr; }

    ps::IParticleSystem* getParticleSystem() const { return m_system; }
    ps::CPSQuadMeshBuffer* getQuadMesh() const { return m_quadMesh; }
    const SEmitter& getEmitter() const { return *m_emitter; }
    bool hasTextureTransform() const { return m_hasTextureTransform; }

    //! Filled by the database in binding order.
    core::array<SMaterial*> MaterialRecords;

    // Kept by force nodes that bound this system, so that the first of the two to go unbinds.
    void noteForceNode(CForceSceneNode* force);
    void forgetForceNode(CForceSceneNode* force);
    //! Called by the root when it goes first.
    void forgetRoot() { m_root = nullptr; }

private:
    ps::IParticleSystem* m_system = nullptr;
    ps::CPSQuadMeshBuffer* m_quadMesh = nullptr;
    core::CMatrix4* m_viewMatrixSlot = nullptr;
    SEmitter* m_emitter;
    res::vector<res::String>* m_forceIds;
    IRootSceneNode* m_root;
    core::array<CMaterial*> m_materials;
    bool m_hasTextureTransform = false;
    std::unique_ptr<SAnimationView> m_colourAnimation;
    std::unique_ptr<SAnimationView> m_textureAnimation;
    core::array<CForceSceneNode*> m_forceNodes;
    core::aabbox3df m_box;
    video::SMaterial m_defaultMaterial;
};

} // namespace collada
} // namespace irr
