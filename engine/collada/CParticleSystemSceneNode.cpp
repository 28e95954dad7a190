/*
 * Runs one emitter of a scene file from its record to the draw call. initParticleSystem has to
 * come before prepareMaterial and attach, because animation tracks and forces are only connected
 * to an existing system. Each frame OnAnimate advances the system, OnRegisterSceneNode queues the
 * node while particles live, and render has the system build its quads and draws them with the
 * first material. Root and force nodes are held as plain pointers, so each side tells the other
 * when it goes away.
 */
#include "engine/collada/CParticleSystemSceneNode.h"

#include "engine/collada/CForceSceneNode.h"
#include "engine/collada/CMaterial.h"
#include "engine/collada/IRootSceneNode.h"
#include "engine/collada/SAnimationView.h"
#include "engine/core/irrAllocator.h"
#include "engine/os/Printer.h"
#include "engine/ps/CPSQuadMeshBuffer.h"
#include "engine/ps/IParticleSystem.h"
#include "engine/ps/PRenderDataBillboardModel.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/SViewFrustum.h"
#include "engine/video/IVideoDriver.h"

#include <cstring>

namespace irr
{
namespace collada
{

namespace
{

// Floats each emitter type reads from Shape, and each direction mode from DirectionData.
u32 shapeFloats(s32 type)
{
    // Type 0 reads three floats (radius or length, width, height), type 1 only the first, type 2
    // the first and a height. check and initParticleSystem share this count, so what is validated
    // is what is read.
    return type == 0 ? 3u : (type == 1 ? 1u : (type == 2 ? 2u : 0u));
}

u32 directionFloats(s32 mode)
{
    // Mode 1 reads a direction vector and its variation; mode 2 has two floats, of which
    // initParticleSystem uses the second.
    return mode == 1 ? 4u : (mode == 2 ? 2u : 0u);
}

// Copies raw bytes into the named parameter, so T must be exactly the type the system stores
// there; an s32 written to a float slot would be misread. A name the system does not have is
// skipped.
template <typename T> void store(ps::IParticleSystem* system, const c8* name, const T& value)
{
    if (void* storage = system->getParameter(name))
        std::memcpy(storage, &value, sizeof(T));
}

} // namespace

CParticleSystemSceneNode::CParticleSystemSceneNode(const CColladaDatabase& database, SEmitter& emitter,
                                                   res::vector<res::String>* forces, IRootSceneNode* root)
    : scene::ISceneNode(-1), IObject(database), m_emitter(&emitter), m_forceIds(forces), m_root(root),
      m_box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f)
{
    const c8* id = m_database.getText(emitter.Id);
    m_id = id ? id : "";
    if (m_root)
        m_root->ParticleSystems.push_back(this);
}

CParticleSystemSceneNode::~CParticleSystemSceneNode()
{
    // Force nodes that bound this system forget it, so that they do not reach into it later.
    for (u32 i = 0; i < m_forceNodes.size(); ++i)
        m_forceNodes[i]->forgetSystem(this);
    // The system holds the address of the quad mesh and of the animation views, so it is deleted
    // before the mesh is dropped and before the members are destroyed.
    delete m_system;
    if (m_quadMesh)
        m_quadMesh->drop();
    for (u32 i = 0; i < m_materials.size(); ++i)
        m_materials[i]->drop();
    // Null when the root went first and called forgetRoot.
    if (m_root)
        m_root->removeParticleSystem(this);
}

bool CParticleSystemSceneNode::check(const res::File& block, const SEmitter& emitter,
                                     const res::vector<res::String>* forces, core::stringc& why)
{
    const u32 shape = shapeFloats(emitter.EmitterType);
    // A count of zero means the type reads no shape values, so there is nothing to validate.
    if (shape && !block.at<f32>(emitter.Shape, shape))
    {
        why = "shape values outside the block";
        return false;
    }
    const u32 direction = directionFloats(emitter.DirectionMode);
    if (direction && !block.at<f32>(emitter.DirectionData, direction))
    {
        why = "direction values outside the block";
        return false;
    }
    if (emitter.MaxParticles < 0)
    {
        why = "negative particle cap";
        return false;
    }
    if (forces && forces->Count != 0)
    {
        // A negative count also lands here: it leaves ids null and is rejected, while a null or
        // empty list passes.
        const res::String* ids = forces->Count > 0 ? block.items(*forces) : nullptr;
        if (!ids)
        {
            why = "force list outside the block";
            return false;
        }
        for (s32 i = 0; i < forces->Count; ++i)
            if (!block.get(ids[i]))
            {
                why = "force id outside the block";
                return false;
            }
    }
    return true;
}

void CParticleSystemSceneNode::initParticleSystem()
{
    // May be called again. The new system knows nothing of the tracks stored by prepareMaterial,
    // so that has to run again after a rebuild.
    delete m_system;
    m_system = ps::PSManager::createParticleSystem();
    const res::File& block = m_database.getContainer();
    const SEmitter& e = *m_emitter;

    store(m_system, "EmitterType", e.EmitterType);
    if (const f32* shape = block.at<f32>(e.Shape, shapeFloats(e.EmitterType)))
    {
        // The first float goes to RadiusLength for each type that has shape values. Type 2 with
        // the values 5 and 10 gives RadiusLength 5 and Height 10.
        m_system->setParameter("RadiusLength", shape[0]);
        if (e.EmitterType == 0)
        {
            m_system->setParameter("Width", shape[1]);
            m_system->setParameter("Height", shape[2]);
        }
        else if (e.EmitterType == 2)
            m_system->setParameter("Height", shape[1]);
    }

    // Clamps to 0 to 16384. At four vertices a quad, 16384 particles use 65536 vertices, numbered
    // 0 to 65535, the last that a 16-bit index reaches; a record asking for 20000 gets 16384.
    const s32 cap = e.MaxParticles > MaxParticlesCap ? MaxParticlesCap : (e.MaxParticles < 0 ? 0 : e.MaxParticles);
    store(m_system, "MaxParticles", cap);
    m_system->setParameter("BirthRate", e.BirthRate);
    m_system->setParameter("Life", e.Life);
    m_system->setParameter("LifeVariation", e.LifeVariation);
    m_system->setParameter("TargetSize", e.TargetSize);
    m_system->setParameter("SizeVariation", e.SizeVariation);
    m_system->setParameter("SizeGrowthTime", e.SizeGrowthTime);
    m_system->setParameter("SizeFadeTime", e.SizeFadeTime);
    m_system->setParameter("Speed", e.Speed);
    m_system->setParameter("SpeedVariation", e.SpeedVariation);

    if (const f32* direction = block.at<f32>(e.DirectionData, directionFloats(e.DirectionMode)))
    {
        if (e.DirectionMode == 1)
        {
            store(m_system, "Direction", core::vector3df(direction[0], direction[1], direction[2]));
            m_system->setParameter("DirectionVariation", direction[3]);
        }
        else
            m_system->setParameter("DirectionVariation", direction[1]);
    }
    else if (e.DirectionMode == 0)
        store(m_system, "Direction", core::vector3df(0.0f, 0.0f, 0.0f));

    store(m_system, "AnimKeyMappingType", e.AnimKeyMappingType);
    m_system->setParameter("AnimOffset", e.AnimOffset);
    m_system->setParameter("AnimOffsetVariation", e.AnimOffsetVariation);
    m_system->setParameter("AnimLength", e.AnimLength);
    m_system->setParameter("AnimLengthVariation", e.AnimLengthVariation);
    m_system->setParameter("AnimScaleMultiplier", e.AnimScaleMultiplier);
    m_system->setParameter("AnimScaleMultiplierVariation", e.AnimScaleMultiplierVariation);

    // The quad mesh survives a rebuild, so a material already set on it stays.
    if (!m_quadMesh)
        m_quadMesh = new (EMH_DEFAULT) ps::CPSQuadMeshBuffer();
    // The cast fixes the type whose bytes are stored: the slot receives an IMeshBuffer pointer,
    // whose address may differ from that of the derived object.
    store(m_system, "RenderMesh", static_cast<scene::IMeshBuffer*>(m_quadMesh));
    // Points into the system's own storage, so render can write the view matrix without a lookup
    // by name. It is valid only as long as this system and is therefore fetched anew on each
    // build.
    m_viewMatrixSlot = static_cast<core::CMatrix4*>(m_system->getParameter("ViewMatrix"));
    // The system reads the node's transform through this pointer, so moving the node needs no
    // further call.
    m_system->WorldMatrix = &AbsoluteTransformation;
    m_system->reset();
}

u32 CParticleSystemSceneNode::getParticleCount() const
{
    return m_system ? m_system->Particles.size() : 0u;
}

void CParticleSystemSceneNode::prepareMaterial()
{
    // Gives back the references of an earlier call, which lets the method be repeated.
    for (u32 i = 0; i < m_materials.size(); ++i)
        m_materials[i]->drop();
    m_materials.clear();
    m_materials.reallocate(MaterialRecords.size());
    for (u32 i = 0; i < MaterialRecords.size(); ++i)
    {
        SMaterial* record = MaterialRecords[i];
        const c8* id = record ? m_database.getText(record->Id) : nullptr;
        if (!id)
            continue;
        // Determined before getSceneMaterial, since afterwards a new material could no longer be
        // told from one the scene already had. A listed material may be shared with mesh nodes, so
        // its type is left alone.
        bool listed = false;
        if (m_root)
            for (IReferenceCounted* held : m_root->Materials)
                listed = listed || std::strcmp(static_cast<CMaterial*>(held)->getId(), id) == 0;
        CMaterial* material = m_database.getSceneMaterial(id, m_root);
        if (!material)
            continue;
        if (!listed)
        {
            // Newly built: the transparent types particles do not draw with become vertex-alpha texturing.
            const s32 type = material->getMaterial().MaterialType;
            if (type == 14 || type == 16 || type == 17 || type == 26)
                material->getMaterial().setMaterialType(static_cast<video::E_MATERIAL_TYPE>(25));
        }
        m_materials.push_back(material);
        if (m_quadMesh)
            m_quadMesh->setMaterial(&material->getMaterial());

        // The animations of the material's target drive the particles' colour and texture transform.
        const c8* target = m_database.getText(record->AnimationTarget);
        // The lookups below skip the first character of the target, which needs a string that is
        // not empty.
        if (!target || !target[0] || !m_system)
            continue;
        // A track for the whole diffuse colour wins; an alpha track is used only when there is
        // none.
        SAnimation* colour = m_database.getAnimation(target + 1, ECT_DIFFUSE, 255);
        if (!colour)
            colour = m_database.getAnimation(target + 1, ECT_DIFFUSE_ALPHA, 255);
        SAnimation* texture = m_database.getAnimation(target + 1, ECT_TEXTURE_TRANSFORM, 255);
        // The node has a single pair of views, so with several materials the last one with a
        // target decides. The system still holds the old addresses here, and they are replaced by
        // the stores below before it is updated again.
        m_colourAnimation.reset();
        m_textureAnimation.reset();
        const res::File& block = m_database.getContainer();
        if (colour)
        {
            m_colourAnimation.reset(new SAnimationView());
            if (!resolveAnimation(block, colour, m_database.getResFile(), *m_colourAnimation, m_database.getFileName()))
                m_colourAnimation.reset();
        }
        if (texture)
        {
            m_textureAnimation.reset(new SAnimationView());
            if (!resolveAnimation(block, texture, m_database.getResFile(), *m_textureAnimation,
                                  m_database.getFileName()))
                m_textureAnimation.reset();
        }
        // Stores the address, not the view, which is why the views live in members. The cast makes
        // store copy a plain pointer, null when there is no animation.
        store(m_system, "DiffuseColorTrack", static_cast<const SAnimationView*>(m_colourAnimation.get()));
        store(m_system, "TextureTransformTrack", static_cast<const SAnimationView*>(m_textureAnimation.get()));
        m_hasTextureTransform = m_textureAnimation != nullptr;
    }
}

void CParticleSystemSceneNode::attach(scene::ISceneNode* sceneRoot)
{
    const res::File& block = m_database.getContainer();
    const res::String* ids = m_forceIds ? block.items(*m_forceIds) : nullptr;
    if (!ids || !sceneRoot || !m_system)
        return;
    for (s32 i = 0; i < m_forceIds->Count; ++i)
    {
        const c8* id = block.get(ids[i]);
        if (!id || !id[0])
            continue;
        scene::ISceneNode* holder = sceneRoot->getSceneNodeFromUID(id + 1);
        if (!holder)
            continue;
        // Looks at the direct children of the named node only; a force node deeper down is not
        // bound.
        for (scene::ISceneNode* child : holder->getChildren())
            if (child && child->getType() == scene::ESNT_COLLADA_FORCE)
                static_cast<CForceSceneNode*>(child)->bind(this);
    }
}

void CParticleSystemSceneNode::noteForceNode(CForceSceneNode* force)
{
    // Keeps each force node once, so that one erase in forgetForceNode removes it completely.
    if (m_forceNodes.linear_search(force) < 0)
        m_forceNodes.push_back(force);
}

void CParticleSystemSceneNode::forgetForceNode(CForceSceneNode* force)
{
    const s32 at = m_forceNodes.linear_search(force);
    if (at >= 0)
        m_forceNodes.erase(static_cast<u32>(at));
}

void CParticleSystemSceneNode::OnRegisterSceneNode()
{
    // Without live particles the base call is skipped as well.
    if (getParticleCount() == 0)
        return;
    // A node without material has nothing to be drawn with.
    if (SceneManager && !m_materials.empty())
        SceneManager->registerNodeForRendering(this, &m_materials[0]->getMaterial(), nullptr, scene::ESNRP_TRANSPARENT);
    ISceneNode::OnRegisterSceneNode();
}

void CParticleSystemSceneNode::OnAnimate(u32 timeMs)
{
    // The base step comes first so that the system, which reads the node's transform through
    // WorldMatrix, sees it as updated for this frame.
    ISceneNode::OnAnimate(timeMs);
    // The system counts in seconds: 2500 ms becomes 2.5.
    if (m_system)
        m_system->update(static_cast<f32>(timeMs) / 1000.0f);
}

video::SMaterial* CParticleSystemSceneNode::getMaterial(u32 index)
{
    if (index >= m_materials.size())
        return &m_defaultMaterial;
    m_materials[index]->refreshTexture();
    return &m_materials[index]->getMaterial();
}

void CParticleSystemSceneNode::render(void* context)
{
    (void)context;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver || !m_system || m_materials.empty())
        return;
    scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
    // Written before getRenderData, so that the quads are built to face the current camera;
    // without a camera the identity is used.
    if (m_viewMatrixSlot)
        *m_viewMatrixSlot = camera ? camera->getViewFrustum()->getTransform(video::ETS_VIEW) : core::CMatrix4();
    // The system already has the node's transform through WorldMatrix; setting it here too would
    // apply it twice.
    driver->setTransform(video::ETS_WORLD, core::CMatrix4());

    auto* renderData = dynamic_cast<ps::PRenderDataBillboardModel*>(m_system);
    void* arrays = m_system->getRenderData(0);
    // Read after getRenderData, because it tells how many particles that call built. A system that
    // is not a billboard model counts as 0 and draws nothing.
    const u32 count = renderData ? renderData->getBuiltParticleCount() : 0u;
    if (!arrays || count == 0)
        return;

    video::SMaterial* material = getMaterial(0);
    // The transform track was handed to the system, so the material's own matrix for layer 0 is
    // neutralised.
    if (m_hasTextureTransform)
        material->setTextureMatrix(0, core::CMatrix4());
    driver->setMaterial(*material);
    // Two triangles per particle: 100 particles at four vertices each give 400 vertices and 200
    // triangles.
    driver->drawVertexPrimitiveList(arrays, renderData->getIndices().const_pointer(), 0,
                                    renderData->getVerticesPerParticle() * count, 2 * count,
                                    video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES, video::EIT_16BIT);
}

} // namespace collada
} // namespace irr
