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
#include "engine/io/IWriteFile.h"
#include "engine/io/IXMLWriter.h"
#include "engine/scene/ISceneUserDataSerializer.h"
#include "platform/Utf8.h"
#include "engine/os/Printer.h"
#include "engine/scene/CBillboardSceneNode.h"
#include "engine/scene/CBillboardTextSceneNode.h"
#include "engine/scene/CCameraSceneNode.h"
#include "engine/scene/CCameraTargetTrackerSceneNode.h"
#include "engine/scene/CColladaBinaryFileLoader.h"
#include "engine/scene/CCSMLoader.h"
#include "engine/scene/CDMFLoader.h"
#include "engine/scene/CColladaMeshWriter.h"
#include "engine/scene/CIrrMeshWriter.h"
#include "engine/scene/CSTLMeshWriter.h"
#include "engine/scene/C3DSMeshFileLoader.h"
#include "engine/scene/CB3DMeshFileLoader.h"
#include "engine/scene/CBSPMeshFileLoader.h"
#include "engine/scene/CIrrMeshFileLoader.h"
#include "engine/scene/CLMTSMeshFileLoader.h"
#include "engine/scene/CMY3DMeshFileLoader.h"
#include "engine/scene/CQuake3ShaderSceneNode.h"
#include "engine/scene/CMD2MeshFileLoader.h"
#include "engine/scene/CMD3MeshFileLoader.h"
#include "engine/scene/CMS3DMeshFileLoader.h"
#include "engine/scene/COBJMeshFileLoader.h"
#include "engine/scene/COCTLoader.h"
#include "engine/scene/COgreMeshFileLoader.h"
#include "engine/scene/CSTLMeshFileLoader.h"
#include "engine/scene/CXMeshFileLoader.h"
#include "engine/scene/CDefaultSceneNodeAnimatorFactory.h"
#include "engine/scene/CDefaultSceneNodeFactory.h"
#include "engine/scene/ISceneNodeAnimatorFactory.h"
#include "engine/scene/CEmptySceneNode.h"
#include "engine/scene/CLightSceneNode.h"
#include "engine/scene/CParticleSystemSceneNode.h"
#include "engine/scene/CSceneCollisionManager.h"
#include "engine/scene/CTerrainSceneNode.h"
#include "engine/scene/CTerrainTriangleSelector.h"
#include "engine/scene/CVolumeLightSceneNode.h"
#include "engine/scene/CWaterSurfaceSceneNode.h"
#include "engine/scene/CMeshCache.h"
#include "engine/scene/CSceneNodeAnimatorRotation.h"
#include "engine/scene/CMetaTriangleSelector.h"
#include "engine/scene/COctTreeSceneNode.h"
#include "engine/scene/COctTreeTriangleSelector.h"
#include "engine/scene/CTriangleBBSelector.h"
#include "engine/scene/CSceneNodeAnimatorCameraFPS.h"
#include "engine/scene/CSceneNodeAnimatorCameraMaya.h"
#include "engine/scene/CSceneNodeAnimatorCollisionResponse.h"
#include "engine/scene/CSceneNodeAnimatorDelete.h"
#include "engine/scene/CSceneNodeAnimatorFlyCircle.h"
#include "engine/scene/CSceneNodeAnimatorFlyStraight.h"
#include "engine/scene/CSceneNodeAnimatorFollowSpline.h"
#include "engine/scene/CSceneNodeAnimatorTexture.h"
#include "engine/scene/CSkyBoxSceneNode.h"
#include "engine/scene/CSkyDomeSceneNode.h"
#include "engine/scene/CTextSceneNode.h"
#include "engine/scene/CTriangleSelector.h"
#include "engine/scene/CAnimatedMeshSceneNode.h"
#include "engine/scene/CCubeSceneNode.h"
#include "engine/scene/CDummyTransformationSceneNode.h"
#include "engine/scene/CGeometryCreator.h"
#include "engine/scene/CMeshSceneNode.h"
#include "engine/scene/CSphereSceneNode.h"
#include "engine/scene/SAnimatedMesh.h"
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
#include <cwchar>
#include <string>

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
    MeshLoaderList.push_back(new (EMH_DEFAULT) CBSPMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CMD2MeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CMS3DMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) C3DSMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CXMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) COCTLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CCSMLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CLMTSMeshFileLoader(FileSystem, Driver, Parameters));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CMY3DMeshFileLoader(this, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CColladaBinaryFileLoader(this, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CDMFLoader(this, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) COgreMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) COBJMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CMD3MeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CB3DMeshFileLoader(Driver, FileSystem));
    MeshLoaderList.push_back(new (EMH_DEFAULT) CSTLMeshFileLoader(Driver, FileSystem));

    ISceneNodeFactory* nodeFactory = new (EMH_DEFAULT) CDefaultSceneNodeFactory(this);
    registerSceneNodeFactory(nodeFactory);
    nodeFactory->drop();
    ISceneNodeAnimatorFactory* animatorFactory = new (EMH_DEFAULT) CDefaultSceneNodeAnimatorFactory(this, CursorControl);
    registerSceneNodeAnimatorFactory(animatorFactory);
    animatorFactory->drop();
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
    for (u32 i = 0; i < SceneNodeAnimatorFactoryList.size(); ++i)
        SceneNodeAnimatorFactoryList[i]->drop();
    SceneNodeAnimatorFactoryList.clear();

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

void CSceneManager::registerSceneNodeFactory(ISceneNodeFactory* factoryToAdd)
{
    if (!factoryToAdd)
        return;
    factoryToAdd->grab();
    SceneNodeFactoryList.push_back(factoryToAdd);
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

ISceneNode* CSceneManager::addSceneNode(const c8* sceneNodeTypeName, ISceneNode* parent)
{
    for (u32 i = SceneNodeFactoryList.size(); i-- > 0;)
        if (ISceneNode* node = SceneNodeFactoryList[i]->addSceneNode(sceneNodeTypeName, parent))
            return node;
    return nullptr;
}

// --- stock components ------------------------------------------------------------------------------------------

IAnimatedMesh* CSceneManager::storeNamedMesh(const c8* name, IMesh* built)
{
    if (!built)
        return nullptr;
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    animated->addMesh(built);
    animated->recalculateBoundingBox();
    built->drop();
    MeshCache->addMesh(name, animated);
    animated->drop();
    return animated;
}

ISceneNode* CSceneManager::addVolumeLightSceneNode(ISceneNode* parent, s32 id, u32 subdivisionsU, u32 subdivisionsV,
                                                   video::SColor foot, video::SColor tail,
                                                   const core::vector3df& position, const core::vector3df& rotation,
                                                   const core::vector3df& scale)
{
    return attach(new (EMH_DEFAULT) CVolumeLightSceneNode(id, subdivisionsU, subdivisionsV, foot, tail, position,
                                                          eulerToQuaternion(rotation), scale),
                  parent);
}

IMeshSceneNode* CSceneManager::addCubeSceneNode(f32 size, ISceneNode* parent, s32 id, const core::vector3df& position,
                                                const core::vector3df& rotation, const core::vector3df& scale)
{
    return attach(new (EMH_DEFAULT) CCubeSceneNode(size, id, position, eulerToQuaternion(rotation), scale), parent);
}

IMeshSceneNode* CSceneManager::addSphereSceneNode(f32 radius, s32 polyCount, ISceneNode* parent, s32 id,
                                                  const core::vector3df& position, const core::vector3df& rotation,
                                                  const core::vector3df& scale)
{
    // The sphere is built under its parent and this manager, then attached like every other node.
    ISceneNode* under = parent ? parent : getRootSceneNode();
    const u32 count = polyCount > 0 ? static_cast<u32>(polyCount) : 0u;
    return attach(new (EMH_DEFAULT) CSphereSceneNode(radius, count, count, under, this, id, position,
                                                     eulerToQuaternion(rotation), scale),
                  under);
}

IAnimatedMeshSceneNode* CSceneManager::addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent, s32 id,
                                                                const core::vector3df& position,
                                                                const core::vector3df& rotation,
                                                                const core::vector3df& scale,
                                                                bool alsoAddIfMeshPointerZero)
{
    if (!mesh && !alsoAddIfMeshPointerZero)
        return nullptr;
    return attach(new (EMH_DEFAULT) CAnimatedMeshSceneNode(mesh, id, position, eulerToQuaternion(rotation), scale),
                  parent);
}

IMeshSceneNode* CSceneManager::addMeshSceneNode(IMesh* mesh, ISceneNode* parent, s32 id,
                                                const core::vector3df& position, const core::vector3df& rotation,
                                                const core::vector3df& scale, bool alsoAddIfMeshPointerZero)
{
    if (!mesh && !alsoAddIfMeshPointerZero)
        return nullptr;
    return attach(new (EMH_DEFAULT) CMeshSceneNode(mesh, id, position, eulerToQuaternion(rotation), scale), parent);
}

ISceneNode* CSceneManager::addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight, f32 waveSpeed, f32 waveLength,
                                                    ISceneNode* parent, s32 id, const core::vector3df& position,
                                                    const core::vector3df& rotation, const core::vector3df& scale)
{
    if (!mesh)
        return nullptr;
    // The water node hangs itself under its parent in its constructor.
    ISceneNode* node = new (EMH_DEFAULT)
        CWaterSurfaceSceneNode(waveHeight, waveSpeed, waveLength, mesh, parent ? parent : getRootSceneNode(), this, id,
                               position, eulerToQuaternion(rotation), scale);
    node->drop();
    return node;
}

ISceneNode* CSceneManager::addOctTreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent, s32 id,
                                              s32 minimalPolysPerNode, bool alsoAddIfMeshPointerZero)
{
    if (alsoAddIfMeshPointerZero)
        return addOctTreeSceneNode(mesh ? mesh->getMesh(0, 255, -1, -1) : nullptr, parent, id, minimalPolysPerNode,
                                   true);
    if (!mesh || mesh->getFrameCount() == 0)
        return nullptr;
    return addOctTreeSceneNode(mesh->getMesh(0, 255, -1, -1), parent, id, minimalPolysPerNode, false);
}

ISceneNode* CSceneManager::addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent, s32 id, s32 minimalPolysPerNode,
                                              bool alsoAddIfMeshPointerZero)
{
    if (!mesh && !alsoAddIfMeshPointerZero)
        return nullptr;
    COctTreeSceneNode* node = attach(new (EMH_DEFAULT) COctTreeSceneNode(id, minimalPolysPerNode), parent);
    if (mesh)
        node->createTree(mesh);
    return node;
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeMaya(ISceneNode* parent, f32 rotateSpeed, f32 zoomSpeed,
                                                        f32 translationSpeed, s32 id)
{
    ICameraSceneNode* camera = attach(
        new (EMH_DEFAULT) CCameraSceneNode(id, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100)), parent);
    ISceneNodeAnimator* animator =
        new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(CursorControl, rotateSpeed, zoomSpeed, translationSpeed);
    camera->addAnimator(animator);
    animator->drop();
    setActiveCamera(camera);
    return camera;
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeFPS(ISceneNode* parent, f32 rotateSpeed, f32 moveSpeed, s32 id,
                                                       SKeyMap* keyMapArray, s32 keyMapSize, bool noVerticalMovement,
                                                       f32 jumpSpeed)
{
    ICameraSceneNode* camera = attach(
        new (EMH_DEFAULT) CCameraSceneNode(id, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100)), parent);
    // A negative size is no map: the animator then takes its arrow keys.
    ISceneNodeAnimator* animator = new (EMH_DEFAULT)
        CSceneNodeAnimatorCameraFPS(CursorControl, rotateSpeed, moveSpeed, jumpSpeed, keyMapArray,
                                    keyMapSize > 0 ? static_cast<u32>(keyMapSize) : 0u, noVerticalMovement);
    camera->addAnimator(animator);
    animator->drop();
    setActiveCamera(camera);
    return camera;
}

ISceneNode* CSceneManager::addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                              video::ITexture* right, video::ITexture* front, video::ITexture* back,
                                              ISceneNode* parent, s32 id)
{
    return attach(new (EMH_DEFAULT) CSkyBoxSceneNode(top, bottom, left, right, front, back, id), parent);
}

ISceneNode* CSceneManager::addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes,
                                               f64 texturePercentage, f64 spherePercentage, ISceneNode* parent, s32 id)
{
    return attach(
        new (EMH_DEFAULT) CSkyDomeSceneNode(texture, horiRes, vertRes, texturePercentage, spherePercentage, id),
        parent);
}

ITerrainSceneNode* CSceneManager::addTerrainSceneNode(const c8* heightMapFileName, ISceneNode* parent, s32 id,
                                                      const core::vector3df& position,
                                                      const core::vector3df& rotation, const core::vector3df& scale,
                                                      video::SColor vertexColor, s32 maxLOD,
                                                      E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
                                                      bool addAlsoIfHeightmapEmpty)
{
    io::IReadFile* file = FileSystem && heightMapFileName ? FileSystem->createAndOpenFile(heightMapFileName) : nullptr;
    if (!file && !addAlsoIfHeightmapEmpty)
    {
        os::Printer::log("Could not load terrain, because file could not be opened.", heightMapFileName, ELL_ERROR);
        return nullptr;
    }
    ITerrainSceneNode* node = addTerrainSceneNode(file, parent, id, position, rotation, scale, vertexColor, maxLOD,
                                                  patchSize, smoothFactor, addAlsoIfHeightmapEmpty);
    if (file)
        file->drop();
    return node;
}

ITerrainSceneNode* CSceneManager::addTerrainSceneNode(io::IReadFile* heightMapFile, ISceneNode* parent, s32 id,
                                                      const core::vector3df& position,
                                                      const core::vector3df& rotation, const core::vector3df& scale,
                                                      video::SColor vertexColor, s32 maxLOD,
                                                      E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
                                                      bool addAlsoIfHeightmapEmpty)
{
    if (!heightMapFile && !addAlsoIfHeightmapEmpty)
    {
        os::Printer::log("Could not load terrain, because file could not be opened.", ELL_ERROR);
        return nullptr;
    }
    CTerrainSceneNode* node = new (EMH_DEFAULT)
        CTerrainSceneNode(FileSystem, id, maxLOD, patchSize, position, eulerToQuaternion(rotation), scale);
    (parent ? parent : getRootSceneNode())->addChild(node);
    // The terrain's boxes and level distances follow its place in the world.
    node->updateAbsolutePosition(false);
    const bool loaded = node->loadHeightMap(heightMapFile, vertexColor, smoothFactor);
    if (!loaded && !addAlsoIfHeightmapEmpty)
    {
        node->remove();
        node->drop();
        return nullptr;
    }
    node->drop();
    return node;
}

ISceneNode* CSceneManager::addQuake3SceneNode(IMeshBuffer* meshBuffer, const quake3::SShader* shader,
                                             ISceneNode* parent, s32 id)
{
    if (!shader)
        return nullptr;
    // The shader node attaches itself to the parent it is given.
    ISceneNode* node = new (EMH_DEFAULT)
        CQuake3ShaderSceneNode(parent ? parent : this, this, id, FileSystem, meshBuffer, *shader);
    node->drop();
    return node;
}

ISceneNode* CSceneManager::addDummyTransformationSceneNode(ISceneNode* parent, s32 id)
{
    return attach(new (EMH_DEFAULT) CDummyTransformationSceneNode(id), parent);
}

ISceneNode* CSceneManager::addTextSceneNode(gui::IGUIFont* font, const wchar_t* text, video::SColor color,
                                            ISceneNode* parent, const core::vector3df& position, s32 id)
{
    if (!font)
        return nullptr;
    return attach(new (EMH_DEFAULT) CTextSceneNode(id, font, getSceneCollisionManager(), position, text, color),
                  parent);
}

ISceneNode* CSceneManager::addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text, ISceneNode* parent,
                                                     const core::dimension2d<f32>& size,
                                                     const core::vector3df& position, s32 id, video::SColor topColor,
                                                     video::SColor bottomColor)
{
    if (!font)
        return nullptr;
    return attach(
        new (EMH_DEFAULT) CBillboardTextSceneNode(id, font, text, position, size, topColor, bottomColor), parent);
}

IAnimatedMesh* CSceneManager::addHillPlaneMesh(const c8* name, const core::dimension2d<f32>& tileSize,
                                               const core::dimension2d<u32>& tileCount, video::SMaterial* material,
                                               f32 hillHeight, const core::dimension2d<f32>& countHills,
                                               const core::dimension2d<f32>& textureRepeatCount)
{
    if (!name)
        return nullptr;
    if (IAnimatedMesh* cached = MeshCache->getMeshByFilename(name))
        return cached;
    return storeNamedMesh(name, CGeometryCreator().createHillPlaneMesh(tileSize, tileCount, material, hillHeight,
                                                                       countHills, textureRepeatCount));
}

IAnimatedMesh* CSceneManager::addTerrainMesh(const c8* name, video::IImage* texture, video::IImage* heightmap,
                                             const core::dimension2d<f32>& stretchSize, f32 maxHeight,
                                             const core::dimension2d<s32>& defaultVertexBlockSize)
{
    if (!name)
        return nullptr;
    if (IAnimatedMesh* cached = MeshCache->getMeshByFilename(name))
        return cached;
    return storeNamedMesh(name, CGeometryCreator().createTerrainMesh(texture, heightmap, stretchSize, maxHeight,
                                                                     Driver, defaultVertexBlockSize));
}

IAnimatedMesh* CSceneManager::addArrowMesh(const c8* name, video::SColor vtxColor0, video::SColor vtxColor1,
                                           u32 tesselationCylinder, u32 tesselationCone, f32 height,
                                           f32 cylinderHeight, f32 width0, f32 width1)
{
    if (!name)
        return nullptr;
    if (IAnimatedMesh* cached = MeshCache->getMeshByFilename(name))
        return cached;
    return storeNamedMesh(name, CGeometryCreator().createArrowMesh(tesselationCylinder, tesselationCone, height,
                                                                   cylinderHeight, width0, width1, vtxColor0,
                                                                   vtxColor1));
}

IAnimatedMesh* CSceneManager::addSphereMesh(const c8* name, f32 radius, u32 polyCountX, u32 polyCountY)
{
    if (!name)
        return nullptr;
    if (IAnimatedMesh* cached = MeshCache->getMeshByFilename(name))
        return cached;
    return storeNamedMesh(name, CGeometryCreator().createSphereMesh(radius, polyCountX, polyCountY));
}

ISceneNodeAnimator* CSceneManager::createFlyCircleAnimator(const core::vector3df& center, f32 radius, f32 speed,
                                                           const core::vector3df& direction)
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorFlyCircle(os::Timer::getTime(), center, radius, speed, direction);
}

ISceneNodeAnimator* CSceneManager::createFlyStraightAnimator(const core::vector3df& startPoint,
                                                             const core::vector3df& endPoint, u32 timeForWay,
                                                             bool loop)
{
    return new (EMH_DEFAULT)
        CSceneNodeAnimatorFlyStraight(startPoint, endPoint, timeForWay, loop, os::Timer::getTime());
}

ISceneNodeAnimator* CSceneManager::createTextureAnimator(const core::array<video::ITexture*>& textures,
                                                         s32 timePerFrame, bool loop)
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorTexture(textures, timePerFrame, loop, os::Timer::getTime());
}

ISceneNodeAnimator* CSceneManager::createDeleteAnimator(u32 timeMs)
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorDelete(this, os::Timer::getTime() + timeMs);
}

ISceneNodeAnimatorCollisionResponse* CSceneManager::createCollisionResponseAnimator(
    ITriangleSelector* world, ISceneNode* sceneNode, const core::vector3df& ellipsoidRadius,
    const core::vector3df& gravityPerSecond, const core::vector3df& ellipsoidTranslation, f32 slidingValue)
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorCollisionResponse(this, world, sceneNode, ellipsoidRadius,
                                                                 gravityPerSecond, ellipsoidTranslation, slidingValue);
}

ISceneNodeAnimator* CSceneManager::createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points,
                                                              f32 speed, f32 tightness)
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorFollowSpline(startTime, points, speed, tightness);
}

ITriangleSelector* CSceneManager::createTriangleSelectorFromBoundingBox(ISceneNode* node)
{
    return node ? new (EMH_DEFAULT) CTriangleBBSelector(node) : nullptr;
}

ITriangleSelector* CSceneManager::createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node,
                                                                s32 minimalPolysPerNode)
{
    return mesh && node ? new (EMH_DEFAULT) COctTreeTriangleSelector(mesh, node, minimalPolysPerNode) : nullptr;
}

IMetaTriangleSelector* CSceneManager::createMetaTriangleSelector()
{
    return new (EMH_DEFAULT) CMetaTriangleSelector();
}

ITriangleSelector* CSceneManager::createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD)
{
    return node ? new (EMH_DEFAULT) CTerrainTriangleSelector(node, LOD) : nullptr;
}

IMeshManipulator* CSceneManager::getMeshManipulator()
{
    return Driver ? Driver->getMeshManipulator() : nullptr;
}

// --- scene files ----------------------------------------------------------------------------------------------------

namespace
{

// Element names of the scene format.
const wchar_t* const SceneElement = L"irr_scene";
const wchar_t* const NodeElement = L"node";
const wchar_t* const NodeTypeAttribute = L"type";
const wchar_t* const AttributesElement = L"attributes";
const wchar_t* const MaterialsElement = L"materials";
const wchar_t* const AnimatorsElement = L"animators";
const wchar_t* const UserDataElement = L"userData";

// Nodes nested deeper than this are skipped with their contents: a damaged file must not exhaust the stack.
constexpr u32 MaxSceneDepth = 128;

bool isElement(const io::IXMLReader* reader, const wchar_t* name)
{
    const wchar_t* nodeName = reader->getNodeName();
    return nodeName && std::wcscmp(nodeName, name) == 0;
}

} // namespace

ISceneManager* CSceneManager::createNewSceneManager(bool cloneContent)
{
    CSceneManager* manager = new (EMH_DEFAULT) CSceneManager(Driver, FileSystem, CursorControl, MeshCache,
                                                             GUIEnvironment);
    if (cloneContent)
    {
        manager->cloneMembers(this);
        // The copied root and its subtree belong to the new manager.
        manager->adoptSceneManager(manager);
    }
    return manager;
}

void CSceneManager::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    if (!out)
        return;
    out->addString("Name", Name.c_str());
    out->addInt("Id", ID);
    out->addColorf("AmbientLight", AmbientLight);
}

void CSceneManager::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
    if (!in)
        return;
    Name = in->getAttributeAsString("Name");
    ID = in->getAttributeAsInt("Id");
    AmbientLight = in->getAttributeAsColorf("AmbientLight");

    setPosition(core::vector3df(0.0f, 0.0f, 0.0f));
    setRotation(core::quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    setScale(core::vector3df(1.0f, 1.0f, 1.0f));
    IsVisible = 1u;
    AutomaticCullingState = EAC_BOX;
    DebugDataVisible = 0;
    Flags &= ~static_cast<u32>(ESNS_DEBUG_OBJECT);
    updateAbsolutePosition(false);
}

bool CSceneManager::saveScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer)
{
    io::IWriteFile* file = FileSystem && filename ? FileSystem->createAndWriteFile(filename) : nullptr;
    if (!file)
        return false;
    const bool written = saveScene(file, userDataSerializer);
    file->drop();
    return written;
}

bool CSceneManager::saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userDataSerializer)
{
    if (!file || !FileSystem)
        return false;
    io::IXMLWriter* writer = FileSystem->createXMLWriter(file);
    if (!writer)
        return false;
    writer->writeXMLHeader();
    writeSceneNode(writer, this, userDataSerializer);
    writer->drop();
    return true;
}

void CSceneManager::writeSceneNode(io::IXMLWriter* writer, ISceneNode* node,
                                   ISceneUserDataSerializer* userDataSerializer)
{
    if (!node || node->isDebugObject())
        return;

    const wchar_t* element = SceneElement;
    if (node == this)
    {
        writer->writeElement(SceneElement, false);
    }
    else
    {
        element = NodeElement;
        const c8* typeName = getSceneNodeTypeName(node->getType());
        const std::wstring type = platform::WideFromUtf8(typeName ? typeName : "");
        writer->writeElement(NodeElement, false, NodeTypeAttribute, type.c_str());
    }
    writer->writeLineBreak();

    io::IAttributes* attributes = FileSystem->createEmptyAttributes(Driver);
    node->serializeAttributes(attributes);
    if (attributes->getAttributeCount() != 0)
        attributes->write(writer);

    if (node->getMaterialCount() && Driver)
    {
        writer->writeElement(MaterialsElement);
        writer->writeLineBreak();
        for (u32 i = 0; i < node->getMaterialCount(); ++i)
        {
            io::IAttributes* material = Driver->createAttributesFromMaterial(*node->getMaterial(i));
            material->write(writer);
            material->drop();
        }
        writer->writeClosingTag(MaterialsElement);
        writer->writeLineBreak();
    }

    if (!node->getAnimators().empty())
    {
        writer->writeElement(AnimatorsElement);
        writer->writeLineBreak();
        for (ISceneNodeAnimator* animator : node->getAnimators())
        {
            attributes->clear();
            const c8* typeName = getAnimatorTypeName(animator->getType());
            attributes->addString("Type", typeName ? typeName : "");
            animator->serializeAttributes(attributes);
            attributes->write(writer);
        }
        writer->writeClosingTag(AnimatorsElement);
        writer->writeLineBreak();
    }
    attributes->drop();

    if (userDataSerializer)
    {
        if (io::IAttributes* userData = userDataSerializer->createUserData(node))
        {
            writer->writeElement(UserDataElement);
            writer->writeLineBreak();
            userData->write(writer);
            writer->writeClosingTag(UserDataElement);
            writer->writeLineBreak();
            userData->drop();
        }
    }

    for (ISceneNode* child : node->getChildren())
        writeSceneNode(writer, child, userDataSerializer);

    writer->writeClosingTag(element);
    writer->writeLineBreak();
}

bool CSceneManager::loadScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer)
{
    io::IReadFile* file = FileSystem && filename ? FileSystem->createAndOpenFile(filename) : nullptr;
    if (!file)
    {
        os::Printer::log("Unable to open scene file", filename ? filename : "", ELL_ERROR);
        return false;
    }
    const bool loaded = loadScene(file, userDataSerializer);
    file->drop();
    return loaded;
}

bool CSceneManager::loadScene(io::IReadFile* file, ISceneUserDataSerializer* userDataSerializer)
{
    if (!file)
    {
        os::Printer::log("Unable to open scene file", ELL_ERROR);
        return false;
    }
    io::IXMLReader* reader = FileSystem ? FileSystem->createXMLReader(file) : nullptr;
    if (!reader)
    {
        os::Printer::log("Scene is not a valid XML file", file->getFileName(), ELL_ERROR);
        return false;
    }

    // Meshes named by the scene load as meshes, not as scenes of their own.
    const bool saved = Parameters->getAttributeAsBool(CreateSceneInstances);
    Parameters->setAttribute(CreateSceneInstances, false);

    // What a damaged file could change, to be put back: a scene is taken whole or not at all.
    const u32 childrenBefore = getChildren().size();
    const core::stringc nameBefore = Name;
    const s32 idBefore = ID;
    const video::SColorf ambientBefore = AmbientLight;
    ICameraSceneNode* cameraBefore = ActiveCamera;
    if (cameraBefore)
        cameraBefore->grab();

    bool complete = true;
    while (complete && reader->read())
    {
        if (reader->getNodeType() != io::EXN_ELEMENT)
            continue;
        if (isElement(reader, SceneElement))
        {
            complete = readSceneNode(reader, nullptr, userDataSerializer, 0);
        }
        else
        {
            os::Printer::log("Found unknown element in irrlicht scene file",
                             platform::Utf8FromWide(reader->getNodeName()).c_str(), ELL_WARNING);
            complete = skipElement(reader);
        }
    }

    if (!complete)
    {
        // The reader has logged the fault with the file's name.
        core::array<ISceneNode*> added;
        u32 index = 0;
        for (ISceneNode* child : getChildren())
            if (index++ >= childrenBefore)
                added.push_back(child);
        setActiveCamera(cameraBefore);
        for (u32 i = 0; i < added.size(); ++i)
            added[i]->remove();
        Name = nameBefore;
        ID = idBefore;
        AmbientLight = ambientBefore;
    }
    if (cameraBefore)
        cameraBefore->drop();

    Parameters->setAttribute(CreateSceneInstances, saved);
    reader->drop();
    return complete;
}

bool CSceneManager::readSceneNode(io::IXMLReader* reader, ISceneNode* parent,
                                  ISceneUserDataSerializer* userDataSerializer, u32 depth)
{
    ISceneNode* node = parent;
    if (!parent && isElement(reader, SceneElement))
    {
        node = this;
    }
    else if (parent && isElement(reader, NodeElement))
    {
        node = nullptr;
        const std::string typeName = platform::Utf8FromWide(reader->getAttributeValueSafe(NodeTypeAttribute));
        for (u32 i = SceneNodeFactoryList.size(); i-- > 0 && !node;)
            node = SceneNodeFactoryList[i]->addSceneNode(typeName.c_str(), parent);
        if (!node)
            os::Printer::log("Could not create scene node of unknown type", typeName.c_str(), ELL_WARNING);
    }

    // "<node type=.../>" has no contents; reading on would adopt its siblings.
    if (reader->isEmptyElement())
        return true;
    if (depth >= MaxSceneDepth)
    {
        os::Printer::log("Scene nodes nested too deep, skipped", ELL_WARNING);
        return skipElement(reader);
    }

    while (reader->read())
    {
        // Every element inside is read to its end by its own reader below, so an end here is this element's.
        if (reader->getNodeType() == io::EXN_ELEMENT_END)
            return true;
        if (reader->getNodeType() != io::EXN_ELEMENT)
            continue;

        bool complete = true;
        if (isElement(reader, AttributesElement))
        {
            io::IAttributes* attributes = FileSystem->createEmptyAttributes(Driver);
            complete = attributes->read(reader, true);
            if (node && complete)
                node->deserializeAttributes(attributes);
            attributes->drop();
        }
        else if (isElement(reader, MaterialsElement))
        {
            complete = readMaterials(reader, node);
        }
        else if (isElement(reader, AnimatorsElement))
        {
            complete = readAnimators(reader, node);
        }
        else if (isElement(reader, UserDataElement))
        {
            complete = readUserData(reader, node, userDataSerializer);
        }
        else if (isElement(reader, NodeElement) || isElement(reader, SceneElement))
        {
            // A scene element inside a node adds its contents to that node.
            complete = readSceneNode(reader, node, userDataSerializer, depth + 1);
        }
        else
        {
            os::Printer::log("Found unknown element in irrlicht scene file",
                             platform::Utf8FromWide(reader->getNodeName()).c_str(), ELL_WARNING);
            complete = skipElement(reader);
        }
        if (!complete)
            return false;
    }
    return false;
}

bool CSceneManager::readMaterials(io::IXMLReader* reader, ISceneNode* node)
{
    u32 index = 0;
    return readAttributeLists(reader, [&](io::IAttributes* attributes) {
        if (node && Driver && index < node->getMaterialCount())
            Driver->fillMaterialStructureFromAttributes(*node->getMaterial(index), attributes);
        ++index;
    });
}

bool CSceneManager::readAnimators(io::IXMLReader* reader, ISceneNode* node)
{
    return readAttributeLists(reader, [&](io::IAttributes* attributes) {
        if (!node)
            return;
        const core::stringc typeName = attributes->getAttributeAsString("Type");
        ISceneNodeAnimator* animator = nullptr;
        for (u32 i = 0; i < SceneNodeAnimatorFactoryList.size() && !animator; ++i)
            animator = SceneNodeAnimatorFactoryList[i]->createSceneNodeAnimator(typeName.c_str(), node);
        if (animator)
        {
            animator->deserializeAttributes(attributes);
            animator->drop();
        }
    });
}

bool CSceneManager::readUserData(io::IXMLReader* reader, ISceneNode* node,
                                 ISceneUserDataSerializer* userDataSerializer)
{
    return readAttributeLists(reader, [&](io::IAttributes* attributes) {
        if (node && userDataSerializer)
            userDataSerializer->OnReadUserData(node, attributes);
    });
}

template <typename F> bool CSceneManager::readAttributeLists(io::IXMLReader* reader, F&& use)
{
    if (reader->isEmptyElement())
        return true;
    while (reader->read())
    {
        if (reader->getNodeType() == io::EXN_ELEMENT_END)
            return true;
        if (reader->getNodeType() != io::EXN_ELEMENT)
            continue;
        if (!isElement(reader, AttributesElement))
        {
            if (!skipElement(reader))
                return false;
            continue;
        }
        io::IAttributes* attributes = FileSystem->createEmptyAttributes(Driver);
        const bool complete = attributes->read(reader, true);
        if (complete)
            use(attributes);
        attributes->drop();
        if (!complete)
            return false;
    }
    return false;
}

// --- animator factories -------------------------------------------------------------------------------------------

void CSceneManager::registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factoryToAdd)
{
    if (!factoryToAdd)
        return;
    factoryToAdd->grab();
    SceneNodeAnimatorFactoryList.push_back(factoryToAdd);
}

u32 CSceneManager::getRegisteredSceneNodeAnimatorFactoryCount() const
{
    return SceneNodeAnimatorFactoryList.size();
}

ISceneNodeAnimatorFactory* CSceneManager::getSceneNodeAnimatorFactory(u32 index)
{
    return index < SceneNodeAnimatorFactoryList.size() ? SceneNodeAnimatorFactoryList[index] : nullptr;
}

ISceneNodeAnimatorFactory* CSceneManager::getDefaultSceneNodeAnimatorFactory()
{
    return getSceneNodeAnimatorFactory(0);
}

// Unlike the node names, the first registered factory that knows the type answers.
const c8* CSceneManager::getAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type)
{
    for (u32 i = 0; i < SceneNodeAnimatorFactoryList.size(); ++i)
        if (const c8* name = SceneNodeAnimatorFactoryList[i]->getCreateableSceneNodeAnimatorTypeName(type))
            return name;
    return nullptr;
}

IMeshWriter* CSceneManager::createMeshWriter(EMESH_WRITER_TYPE type)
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
