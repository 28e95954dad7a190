#include "engine/scene/CSceneManager.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/CAttributes.h"
#include "engine/io/IFileSystem.h"
#include "engine/os/Timer.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/gui/ICursorControl.h"
#include "engine/gui/IGUIEnvironment.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"
#include "engine/scene/CBillboardSceneNode.h"
#include "engine/scene/CCameraSceneNode.h"
#include "engine/scene/CCameraTargetTrackerSceneNode.h"
#include "engine/scene/CColladaBinaryFileLoader.h"
#include "engine/scene/CColladaMeshWriter.h"
#include "engine/scene/CIrrMeshWriter.h"
#include "engine/scene/CSTLMeshWriter.h"
#include "engine/scene/C3DSMeshFileLoader.h"
#include "engine/scene/CB3DMeshFileLoader.h"
#include "engine/scene/CIrrMeshFileLoader.h"
#include "engine/scene/CMD2MeshFileLoader.h"
#include "engine/scene/CMD3MeshFileLoader.h"
#include "engine/scene/CMS3DMeshFileLoader.h"
#include "engine/scene/COBJMeshFileLoader.h"
#include "engine/scene/COCTLoader.h"
#include "engine/scene/COgreMeshFileLoader.h"
#include "engine/scene/CSTLMeshFileLoader.h"
#include "engine/scene/CXMeshFileLoader.h"
#include "engine/scene/CDefaultSceneNodeFactory.h"
#include "engine/scene/CEmptySceneNode.h"
#include "engine/scene/CLightSceneNode.h"
#include "engine/scene/CParticleSystemSceneNode.h"
#include "engine/scene/CSceneCollisionManager.h"
#include "engine/scene/CMeshCache.h"
#include "engine/scene/CSceneNodeAnimatorRotation.h"
#include "engine/scene/CTriangleSelector.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/SViewFrustum.h"
#include "engine/video/IMaterialRenderer.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SMaterial.h"

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace irr
{
namespace scene
{

namespace
{

// Registrations and refusals since the end of the last drawAll of any manager.
struct SStats
{
    u32 Calls = 0;
    u32 Culled = 0;
};
SStats Stats;

// update() with this delta takes the engine time as the scene time instead of adding.
constexpr f32 SceneTimeFromEngineClock = -123456.0f;

// The planes of the frustum-box tests: all six, or left, right and far.
constexpr u32 AllPlanes[] = {SViewFrustum::VF_FAR_PLANE,   SViewFrustum::VF_NEAR_PLANE,   SViewFrustum::VF_LEFT_PLANE,
                             SViewFrustum::VF_RIGHT_PLANE, SViewFrustum::VF_BOTTOM_PLANE, SViewFrustum::VF_TOP_PLANE};
constexpr u32 SidePlanes[] = {SViewFrustum::VF_LEFT_PLANE, SViewFrustum::VF_RIGHT_PLANE, SViewFrustum::VF_FAR_PLANE};

// Bytes from the flag word on that the material order compares: through the diffuse colour, or without it while
// the colour-material bit says the vertex colours replace it.
constexpr size_t MaterialBytes =
    offsetof(video::SMaterial, DiffuseColor) + sizeof(video::SColor) - offsetof(video::SMaterial, Flags);
constexpr size_t MaterialBytesWithoutDiffuse =
    offsetof(video::SMaterial, DiffuseColor) - offsetof(video::SMaterial, Flags);
static_assert(MaterialBytes == 48 && MaterialBytesWithoutDiffuse == 44, "material layout");

template <typename T> int compareValues(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A texture matrix as the driver uses it: none, or one marked identity, is the identity.
const core::CMatrix4& effectiveTextureMatrix(const video::SMaterialLayer& layer)
{
    if (!layer.TextureMatrix || layer.TextureMatrix->getDefinitelyIdentityMatrix())
        return core::IdentityMatrix;
    return *layer.TextureMatrix;
}

// The material order of the sorted queues, as a three-way comparison so that it is a strict weak ordering:
// hash word, then type and the low flags, then the layer textures by address, then the bytes from the flag word
// on, then the texture matrices. Two materials compare 0 exactly when they count as the same render state. Both
// hashes must be fresh. Hashes compare as unsigned words: the sign of their wrapped difference would not be
// transitive, and a heap sort over a cyclic order has no defined result.
int compareMaterials(const video::SMaterial& a, const video::SMaterial& b)
{
    if (&a == &b)
        return 0;
    if (int c = compareValues(a.HashValue, b.HashValue))
        return c;

    const u32 keyA = (a.Flags & 31u) | (static_cast<u32>(a.MaterialType) << 4);
    const u32 keyB = (b.Flags & 31u) | (static_cast<u32>(b.MaterialType) << 4);
    if (int c = compareValues(keyA, keyB))
        return c;

    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
    {
        const uintptr_t ta = reinterpret_cast<uintptr_t>(a.TextureLayer[i].Texture);
        const uintptr_t tb = reinterpret_cast<uintptr_t>(b.TextureLayer[i].Texture);
        if (int c = compareValues(ta, tb))
            return c;
    }

    // Bit 2 is part of the key above, so both materials take the same length here.
    const size_t length = (a.Flags & video::EMF_COLOR_MATERIAL) ? MaterialBytesWithoutDiffuse : MaterialBytes;
    if (int c = std::memcmp(&a.Flags, &b.Flags, length))
        return c < 0 ? -1 : 1;

    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
    {
        const core::CMatrix4& ma = effectiveTextureMatrix(a.TextureLayer[i]);
        const core::CMatrix4& mb = effectiveTextureMatrix(b.TextureLayer[i]);
        if (&ma == &mb)
            continue;
        if (int c = std::memcmp(ma.pointer(), mb.pointer(), 16 * sizeof(f32)))
            return c < 0 ? -1 : 1;
    }
    return 0;
}

// Last keys of every order: entries that agree on everything else are still drawn in one order, whatever the
// order in which they were queued.
int compareIdentity(const ISceneNode* nodeA, const void* contextA, const ISceneNode* nodeB, const void* contextB)
{
    if (int c = compareValues(reinterpret_cast<uintptr_t>(nodeA), reinterpret_cast<uintptr_t>(nodeB)))
        return c;
    return compareValues(reinterpret_cast<uintptr_t>(contextA), reinterpret_cast<uintptr_t>(contextB));
}

// Scene time in whole milliseconds, truncated; times before 0 or beyond the 32-bit range stay at its ends.
u32 wholeMilliseconds(f32 timeMs)
{
    if (!(timeMs > 0.0f))
        return 0;
    if (timeMs >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return static_cast<u32>(timeMs);
}

template <typename T> void refreshHashes(const core::array<T>& queue)
{
    for (u32 i = 0; i < queue.size(); ++i)
        if (queue[i].Material)
            queue[i].Material->updateHashValue();
}

} // namespace

// --- queue orders -------------------------------------------------------------------------------------------------

bool CSceneManager::SLightEntry::operator<(const SLightEntry& other) const
{
    if (Key != other.Key)
        return Key < other.Key;
    return compareIdentity(Node, Context, other.Node, other.Context) < 0;
}

bool CSceneManager::SDefaultNodeEntry::operator<(const SDefaultNodeEntry& other) const
{
    // Entries without a material come first.
    if ((Material == nullptr) != (other.Material == nullptr))
        return Material == nullptr;

    if (Layer != other.Layer)
        return Layer > other.Layer;

    if (Material)
        if (int c = compareMaterials(*Material, *other.Material))
            return c < 0;

    // The same render state: the smaller piece first, as the nodes count their pieces now (a count may change
    // between registration and the sort).
    const s32 vertices = Node->getRenderVertexCount(Context);
    const s32 otherVertices = other.Node->getRenderVertexCount(other.Context);
    if (vertices != otherVertices)
        return vertices < otherVertices;

    return compareIdentity(Node, Context, other.Node, other.Context) < 0;
}

bool CSceneManager::STransparentEntry::operator<(const STransparentEntry& other) const
{
    if (Layer != other.Layer)
        return Layer > other.Layer;
    // Far before near.
    if (Key != other.Key)
        return Key > other.Key;
    if ((Material == nullptr) != (other.Material == nullptr))
        return Material == nullptr;
    if (Material)
        if (int c = compareMaterials(*Material, *other.Material))
            return c < 0;
    return compareIdentity(Node, Context, other.Node, other.Context) < 0;
}

// --- construction -------------------------------------------------------------------------------------------------

CSceneManager::CSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                             gui::ICursorControl* cursorControl, IMeshCache* meshCache,
                             gui::IGUIEnvironment* guiEnvironment)
    : ISceneNode(-1), Driver(driver), FileSystem(fileSystem), GUIEnvironment(guiEnvironment),
      CursorControl(cursorControl), MeshCache(meshCache)
{
    SceneManager = this;
    if (Driver)
        Driver->grab();
    if (FileSystem)
        FileSystem->grab();
    if (GUIEnvironment)
        GUIEnvironment->grab();
    if (CursorControl)
        CursorControl->grab();
    if (MeshCache)
        MeshCache->grab();
    else
        MeshCache = new (EMH_DEFAULT) CMeshCache();
    Parameters = new (EMH_DEFAULT) io::CAttributes();
    CollisionManager = new (EMH_DEFAULT) CSceneCollisionManager(this, Driver);

    // The walk in getMesh goes from the last loader to the first.
    MeshLoaderList.push_back(new (EMH_DEFAULT) CIrrMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CMD2MeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CMS3DMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) C3DSMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CXMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) COCTLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CColladaBinaryFileLoader(this, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) COgreMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) COBJMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CMD3MeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CB3DMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CSTLMeshFileLoader(Driver, FileSystem));

    ISceneNodeFactory* nodeFactory = new (EMH_DEFAULT) CDefaultSceneNodeFactory(this);
    registerSceneNodeFactory(nodeFactory);
    nodeFactory->drop();
}

CSceneManager::~CSceneManager()
{
    flushDeletionQueue();

    auto release = [](auto*& component)
    {
        if (component)
            component->drop();
        component = nullptr;
    };
    release(FileSystem);
    release(CursorControl);
    release(GUIEnvironment);
    for (u32 i = 0; i < MeshLoaderList.size(); ++i)
        MeshLoaderList[i]->drop();
    MeshLoaderList.clear();
    release(ActiveCamera);
    release(MeshCache);
    release(CollisionManager);
    for (u32 i = 0; i < SceneNodeFactoryList.size(); ++i)
        SceneNodeFactoryList[i]->drop();
    SceneNodeFactoryList.clear();

    ISceneNode::removeAll();
    setActiveCamera(nullptr);
    removeAnimators();

    release(Parameters);
    release(Driver);
}

// --- getters and switches -----------------------------------------------------------------------------------------

video::IVideoDriver* CSceneManager::getVideoDriver()
{
    return Driver;
}

ISceneNode* CSceneManager::getRootSceneNode()
{
    return this;
}

ISceneCollisionManager* CSceneManager::getSceneCollisionManager()
{
    return CollisionManager;
}

ICameraSceneNode* CSceneManager::getActiveCamera() const
{
    return ActiveCamera;
}

void CSceneManager::setActiveCamera(ICameraSceneNode* camera)
{
    // Grab before drop: setting the camera already held must not release it.
    if (camera)
        camera->grab();
    if (ActiveCamera)
        ActiveCamera->drop();
    ActiveCamera = camera;
}

void CSceneManager::setShadowColor(video::SColor color)
{
    ShadowColor = color;
}

video::SColor CSceneManager::getShadowColor() const
{
    return ShadowColor;
}

void CSceneManager::setAmbientLight(const video::SColorf& ambientColor)
{
    AmbientLight = ambientColor;
}

const video::SColorf& CSceneManager::getAmbientLight() const
{
    return AmbientLight;
}

void CSceneManager::enableCulling()
{
    CullingEnabled = true;
}

void CSceneManager::disableCulling()
{
    CullingEnabled = false;
}

bool CSceneManager::isCullingEnabled() const
{
    return CullingEnabled;
}

io::IAttributes* CSceneManager::getParameters()
{
    return Parameters;
}

E_SCENE_NODE_RENDER_PASS CSceneManager::getSceneNodeRenderPass() const
{
    return CurrentRendertime;
}

E_SCENE_NODE_RENDER_PASS CSceneManager::setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass)
{
    const E_SCENE_NODE_RENDER_PASS previous = CurrentRendertime;
    CurrentRendertime = pass;
    return previous;
}

ISceneNode* CSceneManager::getCurrentRenderedNode() const
{
    return CurrentRenderedNode;
}

// --- culling ------------------------------------------------------------------------------------------------------

bool CSceneManager::isBoxCulled(const core::aabbox3df& box, const u32* planeIndices, u32 planeCount) const
{
    const SViewFrustum* frustum = ActiveCamera->getViewFrustum();
    if (!box.intersectsWithBox(frustum->boundingBox))
        return true;

    for (u32 i = 0; i < planeCount; ++i)
    {
        const core::plane3df& plane = frustum->planes[planeIndices[i]];
        // The corner that lies furthest inside: when even that one is outside, the whole box is.
        const core::vector3df corner(plane.Normal.X >= 0.0f ? box.MinEdge.X : box.MaxEdge.X,
                                     plane.Normal.Y >= 0.0f ? box.MinEdge.Y : box.MaxEdge.Y,
                                     plane.Normal.Z >= 0.0f ? box.MinEdge.Z : box.MaxEdge.Z);
        if (plane.Normal.dotProduct(corner) + plane.D > 0.0f)
            return true;
    }
    return false;
}

bool CSceneManager::isCulled(const ISceneNode* node) const
{
    if (!CullingEnabled || !ActiveCamera || !node)
        return false;

    switch (node->getAutomaticCulling())
    {
    case EAC_BOX:
        return isBoxCulled(node->getTransformedBoundingBox(), nullptr, 0);
    case EAC_FRUSTUM_BOX:
        return isBoxCulled(node->getTransformedBoundingBox(), AllPlanes, 6);
    case EAC_FRUSTUM_BOX_3:
        return isBoxCulled(node->getTransformedBoundingBox(), SidePlanes, 3);
    default:
        return false;
    }
}

bool CSceneManager::isCulled(const core::aabbox3df& box, E_CULLING_TYPE type) const
{
    if (!ActiveCamera)
        return false;
    switch (type)
    {
    case EAC_BOX:
        return isBoxCulled(box, nullptr, 0);
    case EAC_FRUSTUM_BOX:
        return isBoxCulled(box, AllPlanes, 6);
    default:
        return false;
    }
}

// --- registration -------------------------------------------------------------------------------------------------

bool CSceneManager::registerNodeForRendering(ISceneNode* node, const video::SMaterial* material, void* context,
                                             E_SCENE_NODE_RENDER_PASS pass)
{
    ++Stats.Calls;
    bool accepted = false;

    // A null node has nothing to draw; it is refused like any other refusal.
    if (node)
    {
        switch (pass)
        {
        case ESNRP_CAMERA:
        {
            accepted = true;
            for (u32 i = 0; i < CameraList.size(); ++i)
            {
                if (CameraList[i].Node == node)
                {
                    accepted = false;
                    break;
                }
            }
            if (accepted)
                CameraList.push_back({node, context});
            break;
        }
        case ESNRP_LIGHT:
        {
            const f32 distance = CamWorldPos.getDistanceFromSQ(node->getAbsoluteTransformation().getTranslation());
            const f32 diagonal = node->getBoundingBox().getExtent().getLengthSQ();
            const f64 key = static_cast<f64>(distance) - 0.5 * static_cast<f64>(diagonal);
            LightList.push_back({node, context, key});
            accepted = true;
            break;
        }
        case ESNRP_SKY_BOX:
            SkyBoxList.push_back({node, context});
            accepted = true;
            break;
        case ESNRP_AUTOMATIC:
        case ESNRP_SOLID:
        case ESNRP_TRANSPARENT:
        {
            if (isCulled(node))
                break;
            bool transparent = pass == ESNRP_TRANSPARENT;
            if (pass == ESNRP_AUTOMATIC && material && Driver)
            {
                const video::IMaterialRenderer* renderer = Driver->getMaterialRenderer(material->MaterialType);
                transparent = renderer && renderer->isTransparent();
            }
            if (transparent)
            {
                const f32 key = node->getCameraOffset() +
                                CamWorldPos.getDistanceFromSQ(node->getAbsoluteTransformation().getTranslation());
                TransparentNodeList.push_back({node, context, material, key, node->getRenderingLayer()});
            }
            else
            {
                SolidNodeList.push_back({node, context, material, node->getRenderingLayer()});
            }
            accepted = true;
            break;
        }
        case ESNRP_SHADOW:
            if (!isCulled(node))
            {
                ShadowNodeList.push_back({node, context});
                accepted = true;
            }
            break;
        default:
            break;
        }
    }

    if (!accepted)
        ++Stats.Culled;
    return accepted;
}

// --- the frame ----------------------------------------------------------------------------------------------------

template <typename T> void CSceneManager::renderQueue(core::array<T>& queue, u32 limit)
{
    const u32 count = queue.size() < limit ? queue.size() : limit;
    for (u32 i = 0; i < count; ++i)
    {
        // A copy: a node that queues more while it draws may move the queue's storage.
        const T entry = queue[i];
        CurrentRenderedNode = entry.Node;
        entry.Node->render(entry.Context);
    }
    CurrentRenderedNode = nullptr;
    queue.set_used(0);
}

void CSceneManager::drawAll(ISceneNode* root)
{
    video::IVideoDriver* driver = getVideoDriver();
    if (!driver)
        return;

    Parameters->setAttribute("drawn", 0);
    driver->setOption(video::EDO_ZWRITE_ON_TRANSPARENT, Parameters->getAttributeAsBool("Allow_ZWrite_On_Transparent"));

    CamWorldPos.set(0.0f, 0.0f, 0.0f);
    if (ActiveCamera)
    {
        ActiveCamera->OnRegisterSceneNode();
        CamWorldPos = ActiveCamera->getAbsolutePosition();
    }

    if (root)
        root->OnRegisterSceneNode();
    else
        OnRegisterSceneNode();

    const u32 all = 0xFFFFFFFFu;

    CurrentRendertime = ESNRP_CAMERA;
    renderQueue(CameraList, all);

    CurrentRendertime = ESNRP_LIGHT;
    driver->deleteAllDynamicLights();
    driver->setAmbientLight(AmbientLight);
    if (!LightList.is_sorted())
        LightList.sort();
    // Lights beyond the driver's limit are dropped: the nearest (by key) win.
    renderQueue(LightList, driver->getMaximalDynamicLightAmount());

    CurrentRendertime = ESNRP_SKY_BOX;
    renderQueue(SkyBoxList, all);

    driver->setOption(video::EDO_SOLID_PASS, true);
    CurrentRendertime = ESNRP_SOLID;
    if (!SolidNodeList.is_sorted())
    {
        refreshHashes(SolidNodeList);
        SolidNodeList.sort();
    }
    const s32 solidCount = static_cast<s32>(SolidNodeList.size());
    renderQueue(SolidNodeList, all);
    // Published once the pass is over: nodes drawing in it still read the 0 of the frame's start.
    Parameters->setAttribute("drawn", solidCount);
    driver->setOption(video::EDO_SOLID_PASS, false);

    CurrentRendertime = ESNRP_SHADOW;
    const bool hadShadows = !ShadowNodeList.empty();
    renderQueue(ShadowNodeList, all);
    if (hadShadows)
        driver->drawStencilShadow(true, ShadowColor, ShadowColor, ShadowColor, ShadowColor);

    CurrentRendertime = ESNRP_TRANSPARENT;
    if (!TransparentNodeList.is_sorted())
    {
        refreshHashes(TransparentNodeList);
        TransparentNodeList.sort();
    }
    renderQueue(TransparentNodeList, all);

    flushDeletionQueue();

    CurrentRendertime = ESNRP_NONE;

    Parameters->setAttribute("calls", static_cast<s32>(Stats.Calls));
    Parameters->setAttribute("culled", static_cast<s32>(Stats.Culled));
    Stats.Calls = 0;
    Stats.Culled = 0;
}

void CSceneManager::flushDeletionQueue()
{
    if (DeletionList.empty())
        return;
    // Taken over first: a node released here may queue others, which then wait for the next frame.
    const core::array<ISceneNode*> nodes(DeletionList);
    DeletionList.clear();
    for (u32 i = 0; i < nodes.size(); ++i)
    {
        nodes[i]->remove();
        nodes[i]->drop();
    }
}

// --- clock and deletion -------------------------------------------------------------------------------------------

void CSceneManager::update(f32 deltaMs, bool timeOnly)
{
    if (deltaMs == SceneTimeFromEngineClock)
        SceneTime = static_cast<f32>(os::Timer::getTime());
    else
        SceneTime += deltaMs;

    const u32 timeMs = wholeMilliseconds(SceneTime);
    if (timeOnly)
        OnUpdateTime(timeMs);
    else
        OnAnimate(timeMs);
}

void CSceneManager::clearTimer()
{
    SceneTime = 0.0f;
}

void CSceneManager::addToDeletionQueue(ISceneNode* node)
{
    if (!node)
        return;
    node->grab();
    DeletionList.push_back(node);
}

// --- the node part ------------------------------------------------------------------------------------------------

void CSceneManager::render(void* context)
{
    (void)context;
}

const core::aabbox3df& CSceneManager::getBoundingBox() const
{
    return Box;
}

void CSceneManager::OnRegisterSceneNode()
{
    ISceneNode::OnRegisterSceneNode();
}

ESCENE_NODE_TYPE CSceneManager::getType() const
{
    return ESNT_SCENE_MANAGER;
}

void CSceneManager::removeAll()
{
    ISceneNode::removeAll();
    setActiveCamera(nullptr);
}

void CSceneManager::onDelete()
{
    ISceneNode::onDelete();
}

// --- meshes and scene files ---------------------------------------------------------------------------------------

namespace
{

constexpr const c8* CreateSceneInstances = "COLLADA_CreateSceneInstances";

core::stringc lowerCase(const c8* name)
{
    core::stringc lower(name ? name : "");
    // ASCII letters only, as the loaders expect.
    for (u32 i = 0; i < lower.size(); ++i)
        if (lower[i] >= 'A' && lower[i] <= 'Z')
            lower[i] = static_cast<c8>(lower[i] - 'A' + 'a');
    return lower;
}

} // namespace

IAnimatedMesh* CSceneManager::loadMesh(io::IReadFile* file, const core::stringc& lowerName, const c8* cacheName)
{
    for (s32 i = static_cast<s32>(MeshLoaderList.size()) - 1; i >= 0; --i)
    {
        IMeshLoader* loader = MeshLoaderList[static_cast<u32>(i)];
        if (!loader->isALoadableFileExtension(lowerName.c_str()))
            continue;
        file->seek(0);
        if (IAnimatedMesh* mesh = loader->createMesh(file))
        {
            MeshCache->addMesh(cacheName, mesh);
            mesh->drop();
            os::Printer::log("Loaded mesh", cacheName, ELL_INFORMATION);
            return mesh;
        }
        // A scene file builds its scene into the tree and has no mesh to give: it was loaded all the same.
        if (loader->builtScene())
        {
            os::Printer::log("Loaded mesh", cacheName, ELL_INFORMATION);
            return nullptr;
        }
    }
    os::Printer::log("Could not load mesh, file format seems to be unsupported", cacheName, ELL_ERROR);
    return nullptr;
}

IAnimatedMesh* CSceneManager::getMesh(const c8* fileName)
{
    if (!fileName)
        return nullptr;
    if (IAnimatedMesh* cached = MeshCache->getMeshByFilename(fileName))
        return cached;
    io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(fileName) : nullptr;
    if (!file)
    {
        os::Printer::log("Could not load mesh, because file could not be opened.", fileName, ELL_ERROR);
        return nullptr;
    }
    IAnimatedMesh* mesh = loadMesh(file, lowerCase(fileName), fileName);
    file->drop();
    return mesh;
}

IAnimatedMesh* CSceneManager::getMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    if (IAnimatedMesh* cached = MeshCache->getMeshByFilename(file->getFileName()))
        return cached;
    return loadMesh(file, lowerCase(file->getFileName()), file->getFileName());
}

ISceneNode* CSceneManager::loadColladaScene(const c8* fileName)
{
    io::IReadFile* file = FileSystem && fileName ? FileSystem->createAndOpenFile(fileName) : nullptr;
    if (!file)
    {
        os::Printer::log("Could not load mesh, because file could not be opened.", fileName, ELL_ERROR);
        return nullptr;
    }
    ISceneNode* root = loadColladaScene(file);
    file->drop();
    return root;
}

ISceneNode* CSceneManager::loadColladaScene(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    const bool saved = Parameters->getAttributeAsBool(CreateSceneInstances);
    Parameters->setAttribute(CreateSceneInstances, true);

    ISceneNode* root = nullptr;
    if (lowerCase(file->getFileName()).find(".bdae") >= 0)
        root = collada::CColladaDatabase::constructScene(file, true, &collada::CColladaDatabase::DefaultFactory);
    if (root)
        os::Printer::log("Loaded mesh", file->getFileName(), ELL_INFORMATION);
    else
        os::Printer::log("Could not load mesh, file format seems to be unsupported", file->getFileName(), ELL_ERROR);

    Parameters->setAttribute(CreateSceneInstances, saved);
    return root;
}

IMeshCache* CSceneManager::getMeshCache()
{
    return MeshCache;
}

gui::IGUIEnvironment* CSceneManager::getGUIEnvironment()
{
    return GUIEnvironment;
}

void CSceneManager::addExternalMeshLoader(IMeshLoader* loader)
{
    if (!loader)
        return;
    loader->grab();
    MeshLoaderList.push_back(loader);
}

// --- searches -------------------------------------------------------------------------------------------------------

ISceneNode* CSceneManager::getSceneNodeFromId(s32 id, ISceneNode* start)
{
    if (!start)
        start = getRootSceneNode();
    if (start->getID() == id)
        return start;
    for (ISceneNode* child : start->getChildren())
        if (ISceneNode* found = getSceneNodeFromId(id, child))
            return found;
    return nullptr;
}

ISceneNode* CSceneManager::getSceneNodeFromName(const c8* name, ISceneNode* start)
{
    if (!name)
        return nullptr;
    if (!start)
        start = getRootSceneNode();
    if (strcasecmp(start->getName(), name) == 0)
        return start;
    for (ISceneNode* child : start->getChildren())
        if (ISceneNode* found = getSceneNodeFromName(name, child))
            return found;
    return nullptr;
}

ISceneNode* CSceneManager::getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start)
{
    if (!start)
        start = getRootSceneNode();
    if (type == ESNT_ANY || start->getType() == type)
        return start;
    for (ISceneNode* child : start->getChildren())
        if (ISceneNode* found = getSceneNodeFromType(type, child))
            return found;
    return nullptr;
}

void CSceneManager::getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes, ISceneNode* start)
{
    if (!start)
        start = getRootSceneNode();
    if (type == ESNT_ANY || start->getType() == type)
        outNodes.push_back(start);
    for (ISceneNode* child : start->getChildren())
        getSceneNodesFromType(type, outNodes, child);
}

ISceneNode* CSceneManager::getSceneNodeFromUID(const c8* uid, ISceneNode* start)
{
    if (!start)
        start = getRootSceneNode();
    return uid ? start->getSceneNodeFromUID(uid) : nullptr;
}

void CSceneManager::clear()
{
    removeAll();
}

bool CSceneManager::postEventFromUser(const SEvent& event)
{
    return ActiveCamera ? ActiveCamera->OnEvent(event) : false;
}

// --- creation -------------------------------------------------------------------------------------------------------

template <typename T> T* CSceneManager::attach(T* node, ISceneNode* parent)
{
    if (!node)
        return nullptr;
    (parent ? parent : getRootSceneNode())->addChild(node);
    node->drop();
    return node;
}

core::quaternion CSceneManager::eulerToQuaternion(const core::vector3df& euler)
{
    const f64 sr = std::sin(euler.X * 0.5), cr = std::cos(euler.X * 0.5);
    const f64 sp = std::sin(euler.Y * 0.5), cp = std::cos(euler.Y * 0.5);
    const f64 sy = std::sin(euler.Z * 0.5), cy = std::cos(euler.Z * 0.5);
    core::quaternion q(static_cast<f32>(sr * cp * cy - cr * sp * sy), static_cast<f32>(cr * sp * cy + sr * cp * sy),
                       static_cast<f32>(cr * cp * sy - sr * sp * cy), static_cast<f32>(cr * cp * cy + sr * sp * sy));
    const f32 lengthSQ = q.X * q.X + q.Y * q.Y + q.Z * q.Z + q.W * q.W;
    if (lengthSQ != 1.0f)
    {
        const f32 scale = 1.0f / std::sqrt(lengthSQ);
        q = core::quaternion(q.X * scale, q.Y * scale, q.Z * scale, q.W * scale);
    }
    return q;
}

ISceneNode* CSceneManager::addEmptySceneNode(ISceneNode* parent, s32 id)
{
    return attach(new (EMH_DEFAULT) CEmptySceneNode(id), parent);
}

ICameraSceneNode* CSceneManager::addCameraSceneNode(ISceneNode* parent, const core::vector3df& position,
                                                    const core::vector3df& lookat, s32 id)
{
    ICameraSceneNode* camera = attach(new (EMH_DEFAULT) CCameraSceneNode(id, position, lookat), parent);
    setActiveCamera(camera);
    return camera;
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeTargetTraker(ISceneNode* parent, const core::vector3df& position,
                                                                ISceneNode* target, s32 id)
{
    ICameraSceneNode* camera = attach(new (EMH_DEFAULT) CCameraTargetTrackerSceneNode(id, position, target), parent);
    setActiveCamera(camera);
    return camera;
}

ILightSceneNode* CSceneManager::addLightSceneNode(ISceneNode* parent, const core::vector3df& position,
                                                  video::SColorf color, f32 radius, s32 id)
{
    return attach(new (EMH_DEFAULT) CLightSceneNode(id, position, color, radius), parent);
}

ISceneNode* CSceneManager::addBillboardSceneNode(ISceneNode* parent, const core::dimension2d<f32>& size,
                                                 const core::vector3df& position, s32 id, video::SColor topColor,
                                                 video::SColor bottomColor)
{
    return attach(new (EMH_DEFAULT) CBillboardSceneNode(id, position, size, topColor, bottomColor), parent);
}

IParticleSystemSceneNode* CSceneManager::addParticleSystemSceneNode(bool withDefaultEmitter, ISceneNode* parent,
                                                                    s32 id, const core::vector3df& position,
                                                                    const core::vector3df& rotation,
                                                                    const core::vector3df& scale)
{
    return attach(new (EMH_DEFAULT) CParticleSystemSceneNode(withDefaultEmitter, id, position, rotation, scale),
                  parent);
}

ISceneNodeAnimator* CSceneManager::createRotationAnimator(const core::vector3df& rotation)
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorRotation(os::Timer::getTime(), eulerToQuaternion(rotation));
}

ITriangleSelector* CSceneManager::createTriangleSelector(IMesh* mesh, ISceneNode* node)
{
    if (!mesh || !node)
        return nullptr;
    return new (EMH_DEFAULT) CTriangleSelector(mesh, node);
}

// --- node factories -----------------------------------------------------------------------------------------------

void CSceneManager::registerSceneNodeFactory(ISceneNodeFactory* factory)
{
    if (!factory)
        return;
    factory->grab();
    SceneNodeFactoryList.push_back(factory);
}

u32 CSceneManager::getRegisteredSceneNodeFactoryCount() const
{
    return SceneNodeFactoryList.size();
}

ISceneNodeFactory* CSceneManager::getSceneNodeFactory(u32 index)
{
    return index < SceneNodeFactoryList.size() ? SceneNodeFactoryList[index] : nullptr;
}

ISceneNodeFactory* CSceneManager::getDefaultSceneNodeFactory()
{
    return getSceneNodeFactory(0);
}

// Both searches start at the factory registered last, so that a factory added later overrides the earlier ones.
const c8* CSceneManager::getSceneNodeTypeName(ESCENE_NODE_TYPE type)
{
    for (u32 i = SceneNodeFactoryList.size(); i-- > 0;)
        if (const c8* name = SceneNodeFactoryList[i]->getCreateableSceneNodeTypeName(type))
            return name;
    return nullptr;
}

ISceneNode* CSceneManager::addSceneNode(const c8* typeName, ISceneNode* parent)
{
    for (u32 i = SceneNodeFactoryList.size(); i-- > 0;)
        if (ISceneNode* node = SceneNodeFactoryList[i]->addSceneNode(typeName, parent))
            return node;
    return nullptr;
}

// --- stock components ------------------------------------------------------------------------------------------

std::nullptr_t CSceneManager::notAvailable(const c8* component)
{
    os::Printer::log("Scene component not available in this engine", component, ELL_WARNING);
    return nullptr;
}

IAnimatedMesh* CSceneManager::cachedNamedMesh(const c8* name, const c8* component)
{
    if (!name)
        return nullptr;
    if (IAnimatedMesh* cached = MeshCache->getMeshByFilename(name))
        return cached;
    return notAvailable(component);
}

ISceneNode* CSceneManager::addSkyBoxSceneNode(video::ITexture*, video::ITexture*, video::ITexture*, video::ITexture*,
                                              video::ITexture*, video::ITexture*, ISceneNode*, s32)
{
    return notAvailable("sky box");
}

ISceneNode* CSceneManager::addSkyDomeSceneNode(video::ITexture*, u32, u32, f64, f64, ISceneNode*, s32)
{
    return notAvailable("sky dome");
}

ISceneNode* CSceneManager::addTerrainSceneNode(const c8* heightMapFileName, ISceneNode*, s32)
{
    (void)heightMapFileName;
    return notAvailable("terrain");
}

ISceneNode* CSceneManager::addWaterSurfaceSceneNode(IMesh* mesh, f32, f32, f32, ISceneNode*, s32)
{
    return mesh ? notAvailable("water surface") : nullptr;
}

ISceneNode* CSceneManager::addQuake3SceneNode(IMeshBuffer*, const void* shader, ISceneNode*, s32)
{
    return shader ? notAvailable("shader node") : nullptr;
}

ISceneNode* CSceneManager::addMeshSceneNode(IMesh*, ISceneNode*, s32)
{
    return notAvailable("stock mesh node");
}

ISceneNode* CSceneManager::addAnimatedMeshSceneNode(IAnimatedMesh*, ISceneNode*, s32)
{
    return notAvailable("animated mesh node");
}

ISceneNode* CSceneManager::addOctTreeSceneNode(IMesh*, ISceneNode*, s32, s32)
{
    return notAvailable("octree node");
}

ISceneNode* CSceneManager::addSphereSceneNode(f32, s32, ISceneNode*, s32)
{
    return notAvailable("sphere node");
}

ISceneNode* CSceneManager::addCubeSceneNode(f32, ISceneNode*, s32)
{
    return notAvailable("cube node");
}

ISceneNode* CSceneManager::addVolumeLightSceneNode(ISceneNode*, s32)
{
    return notAvailable("volume light");
}

ISceneNode* CSceneManager::addDummyTransformationSceneNode(ISceneNode*, s32)
{
    return notAvailable("dummy transformation node");
}

ISceneNode* CSceneManager::addTextSceneNode(gui::IGUIFont* font, const wchar_t*, ISceneNode*, s32)
{
    return font ? notAvailable("text node") : nullptr;
}

ISceneNode* CSceneManager::addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t*, ISceneNode*, s32)
{
    return font ? notAvailable("text billboard") : nullptr;
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeFPS(ISceneNode*, f32, f32, s32)
{
    return notAvailable("first-person camera");
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeMaya(ISceneNode*, f32, f32, f32, s32)
{
    return notAvailable("orbiting camera");
}

IAnimatedMesh* CSceneManager::addSphereMesh(const c8* name, f32, u32, u32)
{
    return cachedNamedMesh(name, "sphere mesh");
}

IAnimatedMesh* CSceneManager::addArrowMesh(const c8* name)
{
    return cachedNamedMesh(name, "arrow mesh");
}

IAnimatedMesh* CSceneManager::addHillPlaneMesh(const c8* name, const core::dimension2d<f32>&,
                                               const core::dimension2d<u32>&)
{
    return cachedNamedMesh(name, "hill plane mesh");
}

IAnimatedMesh* CSceneManager::addTerrainMesh(const c8* name)
{
    return cachedNamedMesh(name, "terrain mesh");
}

ISceneNodeAnimator* CSceneManager::createFlyCircleAnimator(const core::vector3df&, f32, f32)
{
    return notAvailable("circle flight animator");
}

ISceneNodeAnimator* CSceneManager::createFlyStraightAnimator(const core::vector3df&, const core::vector3df&, u32, bool)
{
    return notAvailable("straight flight animator");
}

ISceneNodeAnimator* CSceneManager::createTextureAnimator(u32, bool)
{
    return notAvailable("texture animator");
}

ISceneNodeAnimator* CSceneManager::createDeleteAnimator(u32)
{
    return notAvailable("delete animator");
}

ISceneNodeAnimator* CSceneManager::createCollisionResponseAnimator(ITriangleSelector*, ISceneNode*)
{
    return notAvailable("collision response animator");
}

ISceneNodeAnimator* CSceneManager::createFollowSplineAnimator(s32, f32, f32)
{
    return notAvailable("spline animator");
}

ITriangleSelector* CSceneManager::createTriangleSelectorFromBoundingBox(ISceneNode* node)
{
    return node ? notAvailable("bounding-box selector") : nullptr;
}

ITriangleSelector* CSceneManager::createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node, s32)
{
    return mesh && node ? notAvailable("octree selector") : nullptr;
}

ITriangleSelector* CSceneManager::createMetaTriangleSelector()
{
    return notAvailable("meta selector");
}

ITriangleSelector* CSceneManager::createTerrainTriangleSelector(ISceneNode*, s32)
{
    return notAvailable("terrain selector");
}

IMeshWriter* CSceneManager::createMeshWriter(u32 type)
{
    switch (type)
    {
    case EMWT_STL:
        return new (EMH_DEFAULT) CSTLMeshWriter(this);
    case EMWT_COLLADA:
        return new (EMH_DEFAULT) CColladaMeshWriter();
    case EMWT_IRR_MESH:
        return new (EMH_DEFAULT) CIrrMeshWriter();
    default:
        return nullptr;
    }
}

} // namespace scene
} // namespace irr
