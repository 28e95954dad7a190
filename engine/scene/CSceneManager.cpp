#include "engine/scene/CSceneManager.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/CAttributes.h"
#include "engine/io/IFileSystem.h"
#include "engine/os/Timer.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/SViewFrustum.h"
#include "engine/video/IMaterialRenderer.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SMaterial.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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

CSceneManager::CSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
    : ISceneNode(-1), Driver(driver), FileSystem(fileSystem)
{
    SceneManager = this;
    if (Driver)
        Driver->grab();
    if (FileSystem)
        FileSystem->grab();
    Parameters = new (EMH_DEFAULT) io::CAttributes();
}

CSceneManager::~CSceneManager()
{
    flushDeletionQueue();

    if (FileSystem)
        FileSystem->drop();
    FileSystem = nullptr;

    if (ActiveCamera)
        ActiveCamera->drop();
    ActiveCamera = nullptr;

    ISceneNode::removeAll();
    setActiveCamera(nullptr);
    removeAnimators();

    if (Parameters)
        Parameters->drop();
    Parameters = nullptr;

    if (Driver)
        Driver->drop();
    Driver = nullptr;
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

} // namespace scene
} // namespace irr
