/*
 * Looks up records in a loaded scene file and builds scene nodes, meshes, materials and images
 * from them through a factory. Each database object is a light handle that shares a counted file
 * and can be copied freely. Building a scene runs from the root through visual scenes, nodes and
 * instances, while the root scene node collects cameras, lights, skins, morphs and materials on
 * the way. Camera targets and skin joints are tied up last, because they may name nodes that are
 * built later. A builder that returns an object hands its reference to the caller, and null means
 * that nothing was built.
 */
#include "engine/collada/CColladaDatabase.h"

#include "engine/collada/CCameraSceneNode.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CColladaMesh.h"
#include "engine/collada/CColladaModularSkinnedMesh.h"
#include "engine/collada/CColladaMorphingMesh.h"
#include "engine/collada/CColladaSkinnedMesh.h"
#include "engine/collada/CImage.h"
#include "engine/collada/CMaterial.h"
#include "engine/collada/CResFile.h"
#include "engine/collada/CResFileManager.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/collada/IRootSceneNode.h"
#include "engine/core/irrAllocator.h"
#include "engine/os/Printer.h"
#include "engine/scene/CColladaMeshSceneNode.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ILightSceneNode.h"
#include "engine/scene/ISceneNode.h"

#include <cstring>

namespace irr
{
namespace collada
{

// When set, a node with exactly one instance is replaced by the object which that instance builds,
// saving one level in the tree.
bool CColladaDatabase::OptimizeSceneNodes = false;
s32 CColladaDatabase::VersionCheckBehavior = 0;
CColladaFactory CColladaDatabase::DefaultFactory;

// Passed by reference through the recursion. In constructScene one state serves all visual scenes:
// NodesLeft is refilled for each of them, while the report flags stay set so that messages are not
// repeated.
struct CColladaDatabase::SConstruction
{
    //! Nodes that may still be built for the current visual scene.
    u32 NodesLeft = 0;
    //! Instance kinds already reported as not built by this engine (bit per kind below 32).
    u32 ReportedKinds = 0;
    bool ReportedLimit = false;
};

namespace
{

// A chain of nested nodes deeper than this is taken for a loop in a damaged file.
constexpr u32 MaxNodeDepth = 256;
// Likewise for controllers built over controllers.
constexpr u32 MaxControllerNesting = 8;

// The first record of a library whose id field equals id byte for byte.
template <typename T>
T* findById(const res::File& block, const res::vector<T>& library, res::String T::*idField, const c8* id)
{
    // A null id matches nothing; urlTarget returns null for a missing or empty url, so callers
    // pass its result on without a test.
    if (!id)
        return nullptr;
    const u32 count = block.count(library);
    T* records = block.items(library);
    for (u32 i = 0; i < count; ++i)
    {
        // Records without an id are passed over. With duplicate ids the earliest record in the
        // library wins.
        const c8* recordId = block.get(records[i].*idField);
        if (recordId && std::strcmp(recordId, id) == 0)
            return &records[i];
    }
    return nullptr;
}

// The id that a url names: the url without its first character (the "#").
const c8* urlTarget(const c8* url)
{
    // "#lamp" gives "lamp". The first character is dropped without being looked at, and the result
    // points into the url's own text, so it lives as long as that text.
    return url && url[0] ? url + 1 : nullptr;
}

const c8* instanceKindName(s32 kind)
{
    // A null name makes constructInstance skip the kind without a message. The kinds that it
    // builds return before asking for a name.
    switch (kind)
    {
    case EIK_CAMERA:
        return "camera";
    case EIK_CONTROLLER:
        return "controller";
    case EIK_GEOMETRY:
        return "geometry";
    case EIK_LIGHT:
        return "light";
    case EIK_EMITTER:
        return "particle emitter";
    case EIK_FORCE:
        return "particle force";
    case EIK_MODULAR_SKIN:
        return "modular skin";
    default:
        return nullptr;
    }
}

} // namespace

// A file whose count is 0 is used without being held, so it must outlive this handle; release
// makes the same test before it drops.
CColladaDatabase::CColladaDatabase(CResFile* file, CColladaFactory* factory) : m_file(file), m_factory(factory)
{
    if (m_file && m_file->getReferenceCount() > 0)
        m_file->grab();
}

// Delegates so that the copy takes its own reference, which its destructor gives back.
CColladaDatabase::CColladaDatabase(const CColladaDatabase& other) : CColladaDatabase(other.m_file, other.m_factory)
{
}

CColladaDatabase& CColladaDatabase::operator=(const CColladaDatabase& other)
{
    if (this == &other)
        return *this;
    // Take the new reference first: other may hold the only other one of the same file.
    if (other.m_file && other.m_file->getReferenceCount() > 0)
        other.m_file->grab();
    release();
    m_file = other.m_file;
    m_factory = other.m_factory;
    return *this;
}

CColladaDatabase::~CColladaDatabase()
{
    release();
}

void CColladaDatabase::release()
{
    CResFile* file = m_file;
    // The handle is emptied first, so it no longer points at the file by the time that file may be
    // destroyed or unloaded.
    m_file = nullptr;
    if (!file || file->getReferenceCount() <= 0)
        return;
    // drop returns true when it has destroyed the file, after which the pointer must not be used
    // again.
    if (file->drop())
        return;
    // The last holder outside the cache lets the file go.
    CResFileManager* cache = CResFileManager::getInstance();
    // A count of 1 means that just one holder is left. The look-up by name confirms that this
    // holder is the cache, since a file with the same name may be cached while this one is not.
    if (cache && cache->getAutoUnload() && file->getReferenceCount() == 1 &&
        cache->find(file->getName().c_str()) == file)
        cache->unload(file->getName().c_str(), false);
}

const res::File& CColladaDatabase::getContainer() const
{
    // Returned by reference, so the stand-by container has to outlive the call; this lets the
    // accessors work without a file.
    static const res::File empty;
    return m_file ? m_file->getContainer() : empty;
}

SCollada* CColladaDatabase::getRoot() const
{
    return m_file ? m_file->getRoot() : nullptr;
}

const c8* CColladaDatabase::getText(const res::String& text) const
{
    return getContainer().get(text);
}

const c8* CColladaDatabase::getVersion() const
{
    SCollada* root = getRoot();
    return root ? getText(root->Version) : nullptr;
}

SGeometry* CColladaDatabase::getGeometry(s32 i) const
{
    SCollada* root = getRoot();
    return root ? getContainer().item(root->Geometries, i) : nullptr;
}

SController* CColladaDatabase::getController(s32 i) const
{
    SCollada* root = getRoot();
    return root ? getContainer().item(root->Controllers, i) : nullptr;
}

SAnimation* CColladaDatabase::getAnimation(s32 i) const
{
    SCollada* root = getRoot();
    return root ? getContainer().item(root->Animations, i) : nullptr;
}

SMaterial* CColladaDatabase::getMaterial(s32 i) const
{
    SCollada* root = getRoot();
    return root ? getContainer().item(root->Materials, i) : nullptr;
}

SMaterial* CColladaDatabase::getMaterial(const c8* id) const
{
    SCollada* root = getRoot();
    // A linear search through the library on each call, so a caller that needs the same record
    // repeatedly should keep the pointer while it holds the file.
    return root ? findById(getContainer(), root->Materials, &SMaterial::Id, id) : nullptr;
}

SGeometry* CColladaDatabase::getGeometry(const c8* id) const
{
    SCollada* root = getRoot();
    return root ? findById(getContainer(), root->Geometries, &SGeometry::Id, id) : nullptr;
}

const c8* CColladaDatabase::getFileName() const
{
    return m_file ? m_file->getName().c_str() : "";
}

void CColladaDatabase::refuseRecord(const c8* kind, const c8* id, const c8* why) const
{
    // Gives for example: Scene file camera "cam1" not built: aspect not above 0 or not finite. The
    // file name goes along as the log's second text.
    core::stringc line("Scene file ");
    line += kind;
    line += " \"";
    line += id ? id : "";
    line += "\" not built: ";
    line += why ? why : "";
    os::Printer::log(line.c_str(), getFileName(), ELL_ERROR);
}

SVisualScene* CColladaDatabase::getVisualScene(const c8* id) const
{
    SCollada* root = getRoot();
    return root ? findById(getContainer(), root->VisualScenes, &SVisualScene::Id, id) : nullptr;
}

SImage* CColladaDatabase::getImage(const c8* id) const
{
    SCollada* root = getRoot();
    return root ? findById(getContainer(), root->Images, &SImage::Id, id) : nullptr;
}

SController* CColladaDatabase::getController(const c8* id) const
{
    SCollada* root = getRoot();
    return root ? findById(getContainer(), root->Controllers, &SController::Id, id) : nullptr;
}

SBillboard* CColladaDatabase::getBillboard(const SNode* node) const
{
    // IsBillboard is more than a flag: it is resolved as a reference to the billboard record, and
    // a null result marks an ordinary node.
    return node ? getContainer().at<SBillboard>(node->IsBillboard) : nullptr;
}

scene::ISceneNode* CColladaDatabase::constructScene(const c8* name, bool withAnimator, CColladaFactory* factory)
{
    CResFileManager* cache = CResFileManager::getInstance();
    // Tested before the load, so that a call which cannot build anything does not bring a file
    // into the cache.
    if (!factory || !cache)
        return refuseConstruction(name);
    return constructCachedScene(cache->load(name), withAnimator, factory);
}

scene::ISceneNode* CColladaDatabase::constructScene(io::IReadFile* readFile, bool withAnimator,
                                                    CColladaFactory* factory)
{
    CResFileManager* cache = CResFileManager::getInstance();
    if (!factory || !cache)
        return refuseConstruction(nullptr);
    return constructCachedScene(cache->load(readFile), withAnimator, factory);
}

scene::ISceneNode* CColladaDatabase::refuseConstruction(const c8* name)
{
    // When both the cache and the factory are missing, the cache is the one reported.
    os::Printer::log(CResFileManager::getInstance() ? "Scene not built: no scene factory given"
                                                    : "Scene not built: no scene-file cache",
                     name ? name : "", ELL_ERROR);
    return nullptr;
}

scene::ISceneNode* CColladaDatabase::constructCachedScene(CResFile* file, bool withAnimator, CColladaFactory* factory)
{
    if (!file)
        return nullptr;
    // The construction's own handles must not unload the file that the scene is being built from.
    CResFileManager::SAutoUnloadPause pause;
    // Declared after the pause and so destroyed before it: the release in this handle's destructor
    // still runs while unloading is paused.
    const CColladaDatabase database(file, factory);
    scene::ISceneNode* scene = database.constructScene();
    if (scene && withAnimator)
        if (CSceneNodeAnimator* animator = database.constructAnimator())
        {
            // The scene takes its own reference on the animator; the one from construction is then
            // given back.
            scene->addAnimator(animator);
            animator->drop();
        }
    return scene;
}

scene::ISceneNode* CColladaDatabase::constructScene() const
{
    SCollada* record = getRoot();
    if (!record || !m_factory)
        return nullptr;
    // The factory's root plays two parts: its scene node is the parent of the visual scenes and is
    // returned, while the root itself gathers the objects that need work after the tree is
    // complete.
    IRootSceneNode* root = m_factory->createScene(*this);
    if (!root)
        return nullptr;
    scene::ISceneNode* scene = root->getSceneNode();

    const res::File& block = getContainer();
    SConstruction state;
    const u32 count = block.count(record->Scene);
    const SInstanceRef* instances = block.items(record->Scene);
    for (u32 i = 0; i < count; ++i)
    {
        // Instances of other kinds at this level are passed over without a message.
        if (instances[i].Kind != EIK_VISUAL_SCENE)
            continue;
        const SInstance* instance = block.at<SInstance>(instances[i].Instance);
        // A visual scene that cannot be found is skipped, and the remaining ones are still built,
        // so the result may be a scene without children.
        SVisualScene* visualScene = instance ? getVisualScene(urlTarget(getText(instance->Url))) : nullptr;
        if (!visualScene)
            continue;
        scene::ISceneNode* child = constructVisualScene(visualScene, root, state);
        if (child)
        {
            // addChild takes the parent's reference, so the one received from construction is
            // dropped; without the drop the child would never be freed.
            scene->addChild(child);
            child->drop();
        }
    }

    // Relative transformations were set while the subtrees were still loose, so absolute ones are
    // worked out once here from the root down, before cameras and skins are tied to nodes.
    scene->updateAbsolutePosition(true);
    // Cameras look at the nodes their records name, now that every node exists.
    for (scene::ICameraSceneNode* camera : root->Cameras)
    {
        // A factory may supply cameras of another class; the type test is what makes the
        // static_cast below valid.
        if (camera->getType() != scene::ESNT_COLLADA_CAMERA)
            continue;
        auto* fileCamera = static_cast<CCameraSceneNode*>(camera);
        const c8* target = getText(fileCamera->getCameraRecord().Target);
        if (!target || !target[0])
            continue;
        // The target is a url as well: "#door" looks for the node "door". If there is none, the
        // null leaves the camera looking along its own axis.
        fileCamera->setTargetNode(scene->getSceneNodeFromUID(target + 1));
    }
    // Skins find their joints among the nodes now present.
    for (CColladaSkinnedMesh* skin : root->SkinnedMeshes)
        skin->attach(scene);
    // Particle forces are bound here once particle systems exist.
    root->setConstructed(true);
    return scene;
}

scene::ISceneNode* CColladaDatabase::constructVisualScene(SVisualScene* visualScene, IRootSceneNode* root) const
{
    // A state of its own means that unsupported kinds are reported afresh for each call of this
    // overload.
    SConstruction state;
    return constructVisualScene(visualScene, root, state);
}

scene::ISceneNode* CColladaDatabase::constructVisualScene(SVisualScene* visualScene, IRootSceneNode* root,
                                                          SConstruction& state) const
{
    if (!visualScene || !m_factory)
        return nullptr;
    // The null record asks for a plain node: a visual scene has a name and children but no
    // transformation of its own.
    scene::ISceneNode* node = m_factory->createNode(*this, nullptr);
    if (!node)
        return nullptr;
    node->setName(getText(visualScene->Name));

    // A file holds at most one node record per 80 bytes; a damaged one may name the same records over and over.
    state.NodesLeft = getContainer().size / sizeof(SNode) + 1;
    const res::File& block = getContainer();
    const u32 count = block.count(visualScene->Nodes);
    SNode* nodes = block.items(visualScene->Nodes);
    for (u32 i = 0; i < count; ++i)
    {
        scene::ISceneNode* child = constructNode(&nodes[i], root, state, 1);
        if (child)
        {
            node->addChild(child);
            child->drop();
        }
    }
    return node;
}

scene::ISceneNode* CColladaDatabase::constructNode(SNode* node, IRootSceneNode* root) const
{
    SConstruction state;
    // With 80-byte records, an 8000-byte file allows 8000 / 80 + 1 = 101 nodes. The extra one
    // keeps the allowance above zero for a very small file.
    state.NodesLeft = getContainer().size / sizeof(SNode) + 1;
    return constructNode(node, root, state, 1);
}

scene::ISceneNode* CColladaDatabase::constructNode(SNode* n, IRootSceneNode* root, SConstruction& state,
                                                   u32 depth) const
{
    if (!n || !m_factory)
        return nullptr;
    // Depth stops a chain that loops, and the allowance stops a wide tree that names the same
    // records many times without going deep. The caller gets null and carries on with its other
    // children, so what was built up to here is kept.
    if (depth > MaxNodeDepth || state.NodesLeft == 0)
    {
        if (!state.ReportedLimit)
            os::Printer::log("Scene file names more nodes than it holds; the rest is not built",
                             m_file->getName().c_str(), ELL_ERROR);
        state.ReportedLimit = true;
        return nullptr;
    }
    // Spent before anything is built, so a record that yields no node still counts against the
    // allowance.
    --state.NodesLeft;

    const res::File& block = getContainer();
    const u32 instanceCount = block.count(n->Instances);
    const SInstanceRef* instances = block.items(n->Instances);

    scene::ISceneNode* node = nullptr;
    u32 firstInstance = 0;
    if (OptimizeSceneNodes && instanceCount == 1)
    {
        // The object that the single instance builds stands for the node; when it builds nothing a plain node
        // carries the node's name, transform and children instead.
        node = constructInstance(instances[0], n, root, state);
        firstInstance = 1;
    }
    // Reached in the ordinary case and also when the single instance built nothing.
    if (!node)
        node = getBillboard(n) ? m_factory->createBillboard(*this, n) : m_factory->createNode(*this, n);
    if (!node)
        return nullptr;

    // Starts at 1 if the single instance was already tried, so it is neither built twice nor
    // attempted again after a failure.
    for (u32 i = firstInstance; i < instanceCount; ++i)
    {
        scene::ISceneNode* object = constructInstance(instances[i], n, root, state);
        if (object)
        {
            node->addChild(object);
            object->drop();
        }
    }

    // Applied to whatever stands for the node. With OptimizeSceneNodes that may be a camera, light
    // or mesh node, whose own name and transformation are replaced by those of the record.
    node->setName(getText(n->Name));
    node->setPosition(core::vector3df(n->Position[0], n->Position[1], n->Position[2]));
    node->setRotation(core::quaternion(n->Rotation[0], n->Rotation[1], n->Rotation[2], n->Rotation[3]));
    node->setScale(core::vector3df(n->Scale[0], n->Scale[1], n->Scale[2]));

    const u32 childCount = block.count(n->Children);
    SNode* children = block.items(n->Children);
    for (u32 i = 0; i < childCount; ++i)
    {
        // Children are built completely, with their own subtrees, before they are attached to this
        // node.
        scene::ISceneNode* child = constructNode(&children[i], root, state, depth + 1);
        if (child)
        {
            node->addChild(child);
            child->drop();
        }
    }
    return node;
}

// Makes the object for one instance and returns it with a reference for the caller to drop. The
// node record supplies the user data and the id for messages; root may be null, and then nothing
// is listed for later work.
scene::ISceneNode* CColladaDatabase::constructInstance(const SInstanceRef& instance, SNode* node, IRootSceneNode* root,
                                                       SConstruction& state) const
{
    const res::File& block = getContainer();
    SCollada* file = getRoot();
    if (instance.Kind == EIK_CAMERA || instance.Kind == EIK_LIGHT)
    {
        const SInstance* record = block.at<SInstance>(instance.Instance);
        const c8* id = record ? urlTarget(getText(record->Url)) : nullptr;
        if (instance.Kind == EIK_CAMERA)
        {
            SCamera* camera = file ? findById(block, file->Cameras, &SCamera::Id, id) : nullptr;
            if (!camera)
                return nullptr;
            core::stringc why;
            // Has to come before creation, because the camera's constructor divides by the aspect
            // without testing it.
            if (!CCameraSceneNode::check(*camera, why))
            {
                refuseRecord("camera", id, why.c_str());
                return nullptr;
            }
            scene::ICameraSceneNode* node = m_factory->createCameraNode(*this, camera);
            // Listing the camera lets constructScene find it again and set its target after all
            // nodes are built.
            if (node && root)
                root->addCamera(node);
            return node;
        }
        SLight* light = file ? findById(block, file->Lights, &SLight::Id, id) : nullptr;
        scene::ILightSceneNode* node = light ? m_factory->createLight(*this, light) : nullptr;
        if (node && root)
            root->Lights.push_back(node);
        return node;
    }
    if (instance.Kind == EIK_GEOMETRY || instance.Kind == EIK_CONTROLLER)
    {
        // Geometry and controller instances share one record layout, so mesh, materials and
        // rendering layer are handled alike from here on.
        SInstanceGeometry* record = block.at<SInstanceGeometry>(instance.Instance);
        if (!record)
            return nullptr;
        const bool controller = instance.Kind == EIK_CONTROLLER;
        scene::IColladaMesh* mesh = controller ? constructController(record, root) : constructGeometry(record, root);
        if (!mesh)
            return nullptr;
        void* userData = node ? block.at<u32>(node->UserProperty) : nullptr;
        // Decided by the mesh and not by the instance kind: a controller can also be a morph,
        // which is not skinned and gets an ordinary mesh node.
        const bool skinned = mesh->getType() == scene::ECMT_SKINNED || mesh->getType() == scene::ECMT_MODULAR_SKINNED;
        scene::CColladaMeshSceneNode* meshNode = skinned ? m_factory->createSkinNode(*this, mesh, root, userData)
                                                         : m_factory->createMeshNode(*this, mesh, root, userData);
        // Given back before the test on meshNode, so that the mesh is not leaked when no node was
        // made; a node that was made has to hold its own reference.
        mesh->drop();
        if (!meshNode)
            return nullptr;
        meshNode->setRenderingLayer(record->RenderingLayer);
        meshNode->prepareMaterial();
        if (controller)
            meshNode->setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
        return meshNode;
    }
    if (instance.Kind == EIK_MODULAR_SKIN)
    {
        SInstanceModularSkin* record = block.at<SInstanceModularSkin>(instance.Instance);
        core::stringc why;
        // The null test comes first because check needs a record to read. In that case why stays
        // empty, and the message below uses a fixed reason instead.
        if (!record || !CColladaModularSkinnedMesh::check(block, *record, why))
        {
            refuseRecord("modular skin", node ? getText(node->Id) : nullptr,
                         record ? why.c_str() : "record outside the block");
            return nullptr;
        }
        scene::IColladaMesh* mesh = m_factory->createModularSkin(*this, record, root);
        if (!mesh)
            return nullptr;
        void* userData = node ? block.at<u32>(node->UserProperty) : nullptr;
        scene::CColladaMeshSceneNode* meshNode = m_factory->createModularSkinNode(*this, mesh, root, userData);
        mesh->drop();
        if (!meshNode)
            return nullptr;
        meshNode->setRenderingLayer(record->RenderingLayer);
        meshNode->prepareMaterial();
        return meshNode;
    }
    // Particle systems and forces are built by classes this engine does not have yet; each kind is reported once
    // per scene.
    const c8* kindName = instanceKindName(instance.Kind);
    if (!kindName)
        return nullptr;
    // The null return above also guards this shift: a damaged file may hold any number as its
    // kind, but just the named kinds get this far.
    const u32 bit = 1u << static_cast<u32>(instance.Kind);
    // Ten emitters in a scene give one warning, while a force among them still gets its own.
    if (!(state.ReportedKinds & bit))
    {
        core::stringc line("Scene file instance not built (no support yet): ");
        line += kindName;
        os::Printer::log(line.c_str(), m_file->getName().c_str(), ELL_WARNING);
        state.ReportedKinds |= bit;
    }
    return nullptr;
}

scene::IColladaMesh* CColladaDatabase::constructGeometry(SGeometry* geometry, IRootSceneNode* root) const
{
    (void)root;
    // A record with Skip set is left out silently, unlike one that fails check, which is logged.
    if (!geometry || geometry->Skip != 0 || !m_factory)
        return nullptr;
    core::stringc why;
    if (!CColladaMesh::check(getContainer(), *geometry, why))
    {
        refuseRecord("geometry", getText(geometry->Id), why.c_str());
        return nullptr;
    }
    return m_factory->createGeometry(*this, geometry);
}

scene::IColladaMesh* CColladaDatabase::constructGeometry(const c8* id, IRootSceneNode* root) const
{
    SGeometry* geometry = getGeometry(id);
    return geometry ? constructGeometry(geometry, root) : nullptr;
}

scene::IColladaMesh* CColladaDatabase::constructGeometry(const c8* file, const c8* id, IRootSceneNode* root) const
{
    CResFileManager* cache = CResFileManager::getInstance();
    // Compared with the count after the look-up to tell whether the file was loaded by this call
    // or was cached already.
    const u32 cachedBefore = cache ? cache->getFileCount() : 0;
    CResFile* other = cache && m_file ? cache->get(m_file, file, true) : nullptr;
    if (!other)
    {
        os::Printer::log("File not found", file ? file : "", ELL_ERROR);
        return nullptr;
    }
    const bool loadedNow = cache->getFileCount() > cachedBefore;
    scene::IColladaMesh* mesh = nullptr;
    {
        CResFileManager::SAutoUnloadPause pause;
        // The block ends this handle's life before the reference count is tested below; while it
        // lived, the count could not fall to the cache's single reference. The other file's
        // geometry is built with DefaultFactory, not with this handle's factory.
        const CColladaDatabase database(other, &DefaultFactory);
        mesh = database.constructGeometry(database.getGeometry(id), root);
    }
    if (!mesh)
    {
        // A file loaded only to look for this geometry would otherwise stay cached with nothing built from it.
        if (loadedNow && other->getReferenceCount() == 1)
            cache->unload(other->getName().c_str(), false);
        os::Printer::log("Geometry not found", ELL_ERROR);
        os::Printer::log(file ? file : "", ELL_ERROR);
        os::Printer::log(id ? id : "", ELL_ERROR);
    }
    return mesh;
}

scene::IColladaMesh* CColladaDatabase::constructGeometry(SInstanceGeometry* instance, IRootSceneNode* root) const
{
    if (!instance)
        return nullptr;
    const c8* file = getText(instance->File);
    const c8* id = urlTarget(getText(instance->Url));
    // A file name in the instance sends the look-up to that file; without one the id is sought in
    // this file. A null id finds nothing in either case.
    scene::IColladaMesh* mesh = file ? constructGeometry(file, id, root) : constructGeometry(id, root);
    if (mesh)
        bindMaterials(mesh, *instance);
    return mesh;
}

// Bindings are matched by position: entry i belongs to mesh buffer i. With 5 bindings and 3
// buffers the last two are ignored, and with 2 bindings and 3 buffers the third entry keeps its
// null.
void CColladaDatabase::bindMaterials(scene::IColladaMesh* mesh, const SInstanceGeometry& instance) const
{
    const res::File& block = getContainer();
    const u32 count = block.count(instance.Bindings);
    const SMaterialBinding* bindings = block.items(instance.Bindings);
    // Entries start null; bindings past the mesh's buffers have nothing to bind.
    for (u32 i = 0; i < count && i < mesh->MaterialBindings.size(); ++i)
    {
        const c8* file = getText(bindings[i].File);
        if (!file)
        {
            // A raw pointer into this file's block, valid just as long as the file stays loaded.
            mesh->MaterialBindings[i] = getMaterial(bindings[i].Index);
            continue;
        }
        // A record of another file would outlive this look-up's hold on that file: such buffers draw with their
        // own material.
        os::Printer::log("Material binding to another file not supported", file, ELL_WARNING);
        mesh->MaterialBindings[i] = nullptr;
    }
}

scene::IColladaMesh* CColladaDatabase::constructController(SController* controller, IRootSceneNode* root) const
{
    if (!controller || !m_factory)
        return nullptr;
    // A controller's source may be another controller; a file may chain them in a loop.
    static u32 nesting = 0;
    // With eight constructions under way a ninth is refused. The counter is shared by all database
    // objects, so a chain that passes through several handles is counted as one.
    if (nesting >= MaxControllerNesting)
    {
        refuseRecord("controller", getText(controller->Id), "sources nest too deep or in a loop");
        return nullptr;
    }
    // The destructor lowers the counter on each of the returns below; a missed one would use up a
    // level for good.
    struct SNesting
    {
        SNesting() { ++nesting; }
        ~SNesting() { --nesting; }
    } nested;
    // Kind 1 is a morph and kind 0 a skin; other values build nothing and are not logged.
    if (controller->Kind == 1)
    {
        scene::IColladaMesh* morph = m_factory->createMorph(*this, controller);
        auto* fileMorph = dynamic_cast<CColladaMorphingMesh*>(morph);
        // Faults show up once the mesh has been constructed, so it is asked afterwards and dropped
        // if unusable. A morph of another class from a custom factory fails the cast and is
        // accepted as it is.
        if (fileMorph && !fileMorph->isValid())
        {
            refuseRecord("morph", getText(controller->Id), fileMorph->getFault().c_str());
            morph->drop();
            return nullptr;
        }
        if (morph && root)
            root->MorphingMeshes.push_back(morph);
        return morph;
    }
    if (controller->Kind != 0)
        return nullptr;
    scene::IColladaMesh* mesh = m_factory->createSkin(*this, controller, nullptr, root);
    if (!mesh)
        return nullptr;
    auto* skin = dynamic_cast<CColladaSkinnedMesh*>(mesh);
    if (skin && !skin->isValid())
    {
        refuseRecord("skin", getText(controller->Id), skin->getFault().c_str());
        mesh->drop();
        return nullptr;
    }
    // The skin has no joints bound yet: constructScene attaches the listed skins when the node
    // tree is complete. Without a root the caller has to attach it.
    if (skin && root)
        root->addSkinnedMesh(skin);
    return mesh;
}

scene::IColladaMesh* CColladaDatabase::constructController(const c8* id, IRootSceneNode* root) const
{
    // An unknown id arrives as a null record, which the overload turns into a null mesh without a
    // message.
    return constructController(getController(id), root);
}

scene::IColladaMesh* CColladaDatabase::constructController(SInstanceController* instance, IRootSceneNode* root) const
{
    if (!instance)
        return nullptr;
    scene::IColladaMesh* mesh = constructController(urlTarget(getText(instance->Url)), root);
    if (mesh)
        bindMaterials(mesh, *instance);
    return mesh;
}

// Makes a new material on each call; getSceneMaterial is the way to share one within a scene.
CMaterial* CColladaDatabase::constructMaterial(const c8* id, IRootSceneNode* root) const
{
    SMaterial* record = getMaterial(id);
    SCollada* file = getRoot();
    if (!record || !file || !m_factory)
        return nullptr;
    core::stringc why;
    if (!CMaterial::check(getContainer(), *file, *record, why))
    {
        refuseRecord("material", id, why.c_str());
        return nullptr;
    }
    return m_factory->createMaterial(*this, record, root);
}

// Gives the scene's material for an id, building it at first use. Found or new, the result carries
// a reference that the caller must drop; without a root nothing is remembered, and each call
// builds another material.
CMaterial* CColladaDatabase::getSceneMaterial(const c8* id, IRootSceneNode* root) const
{
    if (!id)
        return nullptr;
    if (root)
        for (IReferenceCounted* held : root->Materials)
        {
            // The cast relies on Materials holding nothing but CMaterial objects, so anything
            // added to that list must be one.
            auto* candidate = static_cast<CMaterial*>(held);
            if (std::strcmp(candidate->getId(), id) == 0)
            {
                candidate->grab();
                return candidate;
            }
        }
    CMaterial* material = constructMaterial(id, root);
    if (material && root)
    {
        root->Materials.push_back(material);
        // The construction reference goes to the root's list and this second one to the caller, so
        // the material survives when either of them lets go.
        material->grab();
    }
    return material;
}

CImage* CColladaDatabase::constructImage(const c8* id, IRootSceneNode* root) const
{
    (void)root;
    SImage* image = getImage(id);
    // Images are not shared through the root: two calls with one id give two separate objects.
    return image ? new (EMH_DEFAULT) CImage(*this, image) : nullptr;
}

} // namespace collada
} // namespace irr
