// Background: stage scene, sky box, light, light maps, segments and the collision world of a stage.
#include "game/level/CBackGround.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/system/CNDSFile.h"
#include "game/system/GameAllocator.h"

#include "engine/os/Printer.h"
#include "engine/scene/ILightSceneNode.h"
#include "engine/scene/ESceneNodeTypes.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SLight.h"
#include "engine/video/SMaterial.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

using irr::core::vector3df;
using irr::scene::ISceneNode;

namespace
{
const float CLIMB_FACTOR = 1.5f;
const float DROP_FACTOR = 2.0f;
// Only a starting value for FindNearestBGSegmentNode. The first segment is taken whatever its
// distance, so a list whose centres all lie farther away than this still gives a result.
const float NEAREST_START = 10000000.0f;
const float ROUTE_NODE_REACH = 20000.0f;
const int ROUTE_COUNT = 3;
const irr::u32 MESH_NODE = irr::scene::makeSceneNodeTypeId('d', 'a', 'e', 'm');
const irr::u32 SKINNED_MESH_NODE = irr::scene::makeSceneNodeTypeId('d', 'a', 'e', 's');
// A mask tested directly against SMaterial::Flags, as is MATERIAL_BACK_FACE_CULLING.
const irr::u32 MATERIAL_LIGHTING = 0x2;
const irr::u32 MATERIAL_COLOR_MATERIAL = 0x4;
const irr::u32 MATERIAL_BACK_FACE_CULLING = 0x200;

bool IsMeshNode(const ISceneNode* node)
{
    const irr::u32 type = node->getType();
    return type == MESH_NODE || type == SKINNED_MESH_NODE;
}

//! The transparent material types keep their own look under a light map.
bool IsTransparentType(int type)
{
    // Compared as plain numbers with SMaterial::MaterialType, so the list depends on the order of
    // the engine's material type enumeration and has to follow any change there.
    return type == 13 || type == 14 || type == 16 || type == 17 || type == 25 || type == 26;
}

// Visits direct children only. The walks over a whole subtree (light maps, hierarchy, fog) recurse
// from inside their own visitor.
template <class F> void ForEachChild(ISceneNode* node, F&& visit)
{
    for (ISceneNode* child : node->getChildren())
        visit(child);
}
} // namespace

// Recurses through the children first, then treats the node's own materials. A null light map ends
// the call at once, so a segment whose light map is missing keeps its materials as they were.
void SetupLightMapTex(ISceneNode* node, irr::video::ITexture* lightMap)
{
    if (!lightMap || !node)
        return;
    ForEachChild(node, [lightMap](ISceneNode* child) { SetupLightMapTex(child, lightMap); });
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
    {
        irr::video::SMaterial* material = node->getMaterial(i);
        // Skips this one material only; the node's other materials and its children still get the
        // light map.
        if (!material || IsTransparentType(material->MaterialType))
            continue;
        material->setMaterialType(irr::video::EMT_LIGHTMAP_LIGHTING);
        // The material takes a reference to the light map and gives back the one it held.
        material->setTexture(1, lightMap);
    }
}

// ReleaseBackGround works on the scene nodes and hands the light maps back to m_pVideoDriver, so
// the driver must still be alive when a background holding light maps is destroyed.
CBackGround::~CBackGround()
{
    ReleaseBackGround();
}

// Without an AI manager the 30 Hz mode is assumed, which leaves the "bgshadow" node visible after
// loading.
int CBackGround::GetFrameMode() const
{
    return m_pAIManager ? m_pAIManager->GetAIFPSMode() : AI_FPS_MODE_30HZ;
}

ISceneNode* CBackGround::LoadScene(const char* path)
{
    if (!m_pSceneManager)
        return nullptr;
    ISceneNode* scene = m_pSceneManager->loadColladaScene(path);
    // The root holds the scene; the background keeps the loader's reference until it releases the stage.
    if (scene)
        m_pSceneManager->getRootSceneNode()->addChild(scene);
    return scene;
}

// Releases the previous stage first, so it can be called again for another stage. A scene or sky
// box that fails to load stays null and the rest of the loading goes on. Segments and light maps
// are not set up here but in InitializeAll, which has to follow.
int CBackGround::LoadBackGroundFromGameObjectManager(int stage)
{
    ReleaseBackGround();
    char path[64];
    std::snprintf(path, sizeof path, "Stage/Stage%d/scene.bdae", stage);
    m_pScene = LoadScene(path);
    if (m_pScene)
    {
        m_pScene->setVisible(true);
        const auto& animators = m_pScene->getAnimators();
        if (!animators.empty())
        {
            // Only the first animator is set to loop, and only when it has a length and a timeline
            // controller.
            irr::scene::ISceneNodeAnimator* first = *animators.begin();
            if (first->getLength() > 0 && first->getTimelineCtrl())
                first->getTimelineCtrl()->setLoop(true);
        }
    }
    // Kept for InitializeAll, which picks the light maps by it.
    m_nStage = stage;
    std::snprintf(path, sizeof path, "Stage/Stage%d/skybox.bdae", stage);
    m_pSkyBox = LoadScene(path);

    if (m_pSceneManager)
    {
        irr::scene::ILightSceneNode* light = m_pSceneManager->addLightSceneNode(
            nullptr, vector3df(0, 0, 0), irr::video::SColorf(1, 1, 1, 1), 100.0f, -1);
        irr::video::SLight& data = light->getLightData();
        // Each colour is replaced in its red, green and blue parts only; the alpha the light was
        // created with is carried over.
        data.AmbientColor = irr::video::SColorf(0.9f, 0.9f, 0.9f, data.AmbientColor.a);
        data.DiffuseColor = irr::video::SColorf(0.9f, 0.9f, 0.9f, data.DiffuseColor.a);
        data.SpecularColor = irr::video::SColorf(1.0f, 0.0f, 0.0f, data.SpecularColor.a);
        data.Radius = 500.0f;
        data.Type = irr::video::ELT_DIRECTIONAL;
        data.Direction = vector3df(1, 0, 0);
        m_pLight = light;

        // Found by name among the nodes already in the scene manager, so this has to come after
        // LoadScene has put the stage under the root.
        m_pShadowNode = m_pSceneManager->getSceneNodeFromName("bgshadow");
        if (m_pShadowNode)
            m_pShadowNode->setVisible(GetFrameMode() == AI_FPS_MODE_30HZ);
    }
    LoadCollideInfo(stage);
    return 0;
}

// Overwrites m_pPhysics without deleting it, so the old world must be gone by now;
// ReleaseBackGround sees to that at the start of loading. When the main file cannot be opened the
// pointer stays null and the forwarded queries answer as an empty world.
void CBackGround::LoadCollideInfo(int stage)
{
    char path[64];
    std::snprintf(path, sizeof path, "Stage/Stage%d/Stage.PHY", stage);
    CNDSFile main;
    if (!main.Open(path))
        return;
    m_pPhysics = GAME_NEW CM3DXPhysics(this);
    if (!m_pPhysics)
        return;
    // A refused main file leaves no collision world (LoadPhysics logged why).
    if (m_pPhysics->LoadPhysics(&main, path) != CM3DXPhysics::LOAD_OK)
    {
        delete m_pPhysics;
        m_pPhysics = nullptr;
        return;
    }
    main.Close();

    // Stages 6, 9 and 15 have a table with two ints per piece, which LoadPhysics receives along
    // with the piece file. It is indexed by the piece number, which starts at 1, so row 0 is not
    // read here. Stage 6, piece 1 reads "Stage/Stage6/Stage1.PHY" with index_6[1].
    const int(*table)[2] = stage == 6    ? CM3DXPhysics::index_6
                           : stage == 9  ? CM3DXPhysics::index_9
                           : stage == 15 ? CM3DXPhysics::index_15
                                         : nullptr;
    for (int piece = 1; piece <= CM3DXPhysics::PIECE_COUNT; ++piece)
    {
        std::snprintf(path, sizeof path, "Stage/Stage%d/Stage%d.PHY", stage, piece);
        CNDSFile file;
        // The first piece file that does not open ends the loop, so pieces must be numbered
        // without gaps.
        if (!file.Open(path))
            break;
        // Other stages only open and close their piece files.
        if (!table)
            continue;
        // A refused piece has taken its geoms back out; the pieces after it are not read.
        if (m_pPhysics->LoadPhysics(&file, table[piece][0], table[piece][1], path) != CM3DXPhysics::LOAD_OK)
            break;
    }
}

// The order matters. OptimizeHierarchy changes material types, and the light map pass reads those
// types to decide which materials to leave alone. SetupLightMapAll walks the segment list, so
// SetupBGSegmentList has to fill it first.
void CBackGround::InitializeAll()
{
    if (m_pSceneManager)
        OptimizeHierarchy(m_pSceneManager->getRootSceneNode(), 0, 0);
    SetupBGSegmentList();
    SetupLightMapAll(m_nStage);
    CActor_Hero* hero = m_pActorsManager ? m_pActorsManager->GetHero() : nullptr;
    // Has to come after OptimizeHierarchy, which sets frustum box culling on every node it reaches
    // and would overwrite this setting.
    if (hero && hero->GetShadowNode())
        hero->GetShadowNode()->setAutomaticCulling(irr::scene::EAC_OFF);
}

// Walks the subtree with crystal and fog handed down by value: a node whose name starts with
// "crystal" (in any case) switches crystal on for itself and its descendants, while its siblings
// keep the parent's value. The fog argument passes through unchanged; InitializeAll gives 0, so
// fog ends up off everywhere below the root.
void CBackGround::OptimizeHierarchy(ISceneNode* node, int crystal, int fog)
{
    if (!node)
        return;
    // A node may have no name; the empty string keeps strncasecmp from getting a null pointer.
    const char* name = node->getName() ? node->getName() : "";
    if (strncasecmp(name, "AnimMgr", 7) == 0)
        node->setVisible(false);
    else if (strncasecmp(name, "crystal", 7) == 0)
        crystal = 1;
    ForEachChild(node, [this, crystal, fog](ISceneNode* child) { OptimizeHierarchy(child, crystal, fog); });

    node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    node->setMaterialFlag(irr::video::EMF_FOG_ENABLE, fog != 0);
    node->setAutomaticCulling(irr::scene::EAC_FRUSTUM_BOX);
    // The flags and culling above apply to every kind of node; the work on single materials below
    // is for mesh nodes only.
    if (!IsMeshNode(node))
        return;
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
    {
        irr::video::SMaterial* material = node->getMaterial(i);
        if (!material)
            continue;
        if (material->Flags & MATERIAL_LIGHTING)
        {
            material->setFlag(irr::video::EMF_LIGHTING, false);
            material->setFlag(static_cast<irr::video::E_MATERIAL_FLAG>(MATERIAL_COLOR_MATERIAL), true);
        }
        if (!(material->Flags & MATERIAL_BACK_FACE_CULLING))
            material->setFlag(irr::video::EMF_BACK_FACE_CULLING, true);
        irr::video::ITexture* texture = material->getTexture(0);
        // The match is case sensitive and may lie anywhere in the texture's name. The crystal test
        // comes later and so wins when both apply.
        if (texture && std::strstr(texture->getName().c_str(), "alpharef"))
            material->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
        if (crystal == 1)
            material->setMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
    }
}

void CBackGround::SetupBGSegmentList()
{
    // Segments without a mesh stand at their node's position, so the scene's transformations must be current.
    if (m_pScene)
        m_pScene->updateAbsolutePosition(true);
    // Looks for "segment0", "segment1" and so on below the stage scene and stops at the first
    // missing number. With segment0, segment1 and segment3 present, only the first two are listed.
    // Numbers from MAX_SEGMENTS up are not looked for.
    for (int n = 0; n < MAX_SEGMENTS && m_pScene && m_pSceneManager; ++n)
    {
        char name[16];
        std::snprintf(name, sizeof name, "segment%d", n);
        ISceneNode* node = m_pSceneManager->getSceneNodeFromName(name, m_pScene);
        if (!node)
            break;
        _BGSegmentNode* segment = GAME_NEW _BGSegmentNode();
        if (!segment)
            break;
        segment->m_pNode = node;
        segment->m_nIndex = n;
        // Matches the m_bShown of 0 a new segment starts with. UpdateForCameraClip acts only on
        // changes, so a node left visible here would stay drawn until its segment had come into
        // view once and left again.
        node->setVisible(false);
        AddNodeToBGSegmentList(segment);
    }
    // Called after the loop so that the camera meets the complete list.
    if (m_pCamera)
        m_pCamera->ConnectWP2BGSegment();
}

// Works out the segment's centre and its nearest route nodes, then appends it. The list takes
// ownership, and FreeSegments deletes it.
void CBackGround::AddNodeToBGSegmentList(_BGSegmentNode* segment)
{
    if (!segment)
        return;
    ISceneNode* mesh = FindMeshNode(segment->m_pNode);
    // A segment without a mesh stands at its node's position.
    if (mesh)
        segment->m_vCenter = mesh->getBoundingBox().getCenter();
    else if (segment->m_pNode)
        segment->m_vCenter = segment->m_pNode->getAbsolutePosition();
    // Needs m_vCenter from above. Without a camera the three route nodes stay null.
    for (int route = 0; route < ROUTE_COUNT; ++route)
        segment->m_pRouteNodes[route] =
            m_pCamera ? m_pCamera->FindNearestNodeFromRoute(segment->m_vCenter, ROUTE_NODE_REACH, route) : nullptr;
    segment->m_pNext = nullptr;
    segment->m_pPrev = nullptr;
    if (!m_pSegments)
    {
        m_pSegments = segment;
        return;
    }
    // Appending at the tail keeps the list in the order of the segment numbers.
    _BGSegmentNode* last = m_pSegments;
    while (last->m_pNext)
        last = last->m_pNext;
    last->m_pNext = segment;
    segment->m_pPrev = last;
}

ISceneNode* CBackGround::FindMeshNode(ISceneNode* node)
{
    if (!node)
        return nullptr;
    if (IsMeshNode(node))
        return node;
    for (ISceneNode* child : node->getChildren())
        if (ISceneNode* found = FindMeshNode(child))
            return found;
    return nullptr;
}

// Compares what the camera wants with m_bShown and touches a node only when the two differ. Hidden
// segments also have their animation suspended, and it resumes when they are shown. Every listed
// segment must have a node, since m_pNode is used unchecked.
void CBackGround::UpdateForCameraClip()
{
    for (_BGSegmentNode* s = m_pSegments; s; s = s->m_pNext)
    {
        // Without a camera the m_bVisible flag alone decides.
        const bool inView = m_pCamera ? m_pCamera->IsBGSegmentInView(s) : s->m_bVisible != 0;
        if (inView && !s->m_bShown)
        {
            s->m_pNode->setVisible(true);
            s->m_pNode->SetOption(irr::scene::EOF_SUSPEND_ANIMATION, false);
            s->m_bShown = 1;
        }
        else if (!inView && s->m_bShown)
        {
            s->m_pNode->setVisible(false);
            s->m_pNode->SetOption(irr::scene::EOF_SUSPEND_ANIMATION, true);
            s->m_bShown = 0;
        }
    }
}

void CBackGround::Update()
{
    UpdateForCameraClip();
    CActor_Hero* hero = m_pCamera ? m_pCamera->GetTargetActor() : nullptr;
    // The sky box moves with the camera's target, so the hero cannot walk towards its edge. With
    // no target it stays where it is.
    if (m_pSkyBox && hero)
        m_pSkyBox->setPosition(hero->GetBodyPosition());
}

// Clears the requests only; the nodes keep their visibility until the next UpdateForCameraClip.
void CBackGround::ClearBackGroundVisible()
{
    for (_BGSegmentNode* s = m_pSegments; s; s = s->m_pNext)
        s->m_bVisible = 0;
}

_BGSegmentNode* CBackGround::FindNearestBGSegmentNode(vector3df p, float /*maxDistance*/)
{
    _BGSegmentNode* best = nullptr;
    float bestDistance = NEAREST_START;
    for (_BGSegmentNode* s = m_pSegments; s; s = s->m_pNext)
    {
        const float d = p.getDistanceFrom(s->m_vCenter);
        // The strict comparison lets the earlier segment in the list win when two are equally far.
        if (!best || d < bestDistance)
        {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

void CBackGround::SetUpFog()
{
    if (m_pCamera)
        m_pCamera->GetFarClipDistance();
    // Passes 0, so this clears the fog flag on everything below the root.
    if (m_pSceneManager)
        SetUpFog(m_pSceneManager->getRootSceneNode(), 0);
}

void CBackGround::SetUpFog(ISceneNode* node, int on)
{
    if (!node)
        return;
    node->setMaterialFlag(irr::video::EMF_FOG_ENABLE, on != 0);
    ForEachChild(node, [this, on](ISceneNode* child) { SetUpFog(child, on); });
}

// Loading applies the same shadow rule through GetFrameMode, so a change to it has to be made in
// both places.
void CBackGround::SetAIFPSMode(int mode)
{
    if (m_pShadowNode)
        m_pShadowNode->setVisible(mode == AI_FPS_MODE_30HZ);
    SetUpFog();
}

// The limits are inclusive. In stage 6, segments 0 to 7 give 1, 8 to 12 give 2, and 13 onwards
// give 3. A stage not listed uses map 1 for all its segments.
int CBackGround::LightMapOfSegment(int stage, int n)
{
    switch (stage)
    {
    case 0:
        return n <= 5 ? 1 : 2;
    case 1:
    case 3:
    case 34:
        return n <= 4 ? 1 : 2;
    case 4:
        return n <= 8 ? 1 : 2;
    case 5:
        return n <= 14 ? 1 : 2;
    case 7:
        return n <= 2 ? 1 : 2;
    case 16:
    case 17:
    case 25:
    case 30:
        return n <= 3 ? 1 : 2;
    case 6:
    case 35:
        return n <= 7 ? 1 : n <= 12 ? 2 : 3;
    case 11:
        return n <= 1 ? 1 : n <= 4 ? 2 : 3;
    case 12:
        return n <= 3 ? 1 : n <= 7 ? 2 : 3;
    case 13:
        return n <= 3 ? 1 : n <= 6 ? 2 : 3;
    case 15:
        return n <= 2 ? 1 : n <= 7 ? 2 : 3;
    case 23:
        return n == 0 ? 1 : n == 1 ? 2 : 3;
    case 27:
        return n == 0 ? 1 : n <= 4 ? 2 : 3;
    case 10:
        // Segments 0, 1 and 2 each have their own map (1, 2 and 3); from segment 3 on there is
        // none.
        return n <= 2 ? n + 1 : 0;
    case 21:
    case 33:
        return n == 0 ? 1 : 0;
    default:
        return 1;
    }
}

// Fills the first three slots and leaves the others null. It needs the segment list, and without a
// video driver all maps stay null, so no material is changed.
void CBackGround::SetupLightMapAll(int stage)
{
    for (irr::video::ITexture*& map : m_pLightMaps)
        map = nullptr;
    if (m_pVideoDriver)
    {
        static const char* const NAMES[3] = {"lightmap", "lightmap2", "lightmap3"};
        for (int i = 0; i < 3; ++i)
        {
            char path[64];
            std::snprintf(path, sizeof path, "Stage/Stage%d/%s.tga", stage, NAMES[i]);
            m_pLightMaps[i] = m_pVideoDriver->getTexture(path);
        }
    }
    for (_BGSegmentNode* s = m_pSegments; s; s = s->m_pNext)
    {
        const int map = LightMapOfSegment(stage, s->m_nIndex);
        // Map numbers start at 1 and slots at 0: number 2 is "lightmap2" in slot 1. Number 0
        // leaves the segment's materials alone.
        if (map > 0)
            SetupLightMapTex(s->m_pNode, m_pLightMaps[map - 1]);
    }
}

void CBackGround::FreeSegments()
{
    _BGSegmentNode* s = m_pSegments;
    while (s)
    {
        // Read before the delete, since the segment is gone afterwards. The scene nodes are not
        // deleted here; they belong to the scene.
        _BGSegmentNode* next = s->m_pNext;
        delete s;
        s = next;
    }
    m_pSegments = nullptr;
}

// Can be called repeatedly or before anything was loaded, because each pointer is tested or may be
// null, and is cleared after use.
void CBackGround::ReleaseBackGround()
{
    for (ISceneNode** node : {&m_pScene, &m_pSkyBox})
        if (*node)
        {
            (*node)->remove();
            (*node)->drop();
            *node = nullptr;
        }
    // Only found by name and never grabbed, so there is no reference to drop, but the pointer must
    // not outlive the scene.
    m_pShadowNode = nullptr;
    delete m_pPhysics;
    m_pPhysics = nullptr;
    for (int i = 0; i < 4; ++i)
    {
        if (m_pLightMaps[i] && m_pVideoDriver)
            m_pVideoDriver->removeTexture(m_pLightMaps[i]);
        m_pLightMaps[i] = nullptr;
    }
    // The segments still hold pointers to nodes of the removed scene; FreeSegments deletes them
    // without touching those nodes.
    FreeSegments();
}

// The info argument is not forwarded, so the caller's structure is not filled by this query,
// unlike in the WithActor variants, which pass it on.
bool CBackGround::GetHeight(float x, float z, float top, float* outY, CActorBase* actor, int* outGround,
                            vector3df* outNormal, int unused, _M3DXIntersect_Info* /*info*/)
{
    return m_pPhysics && m_pPhysics->GetHeight(x, z, top, outY, actor, outGround, outNormal, unused);
}

bool CBackGround::GetHeightWithActor(float x, float z, float top, float* outY, CActorBase* skip, int unused,
                                     _M3DXIntersect_Info* info)
{
    return m_pPhysics && m_pPhysics->GetHeightWithActor(x, z, top, outY, skip, unused, info);
}

bool CBackGround::GetHeightWithActor(float x, float z, float top, float bottom, float* outY, CActorBase* skip,
                                     int unused, _M3DXIntersect_Info* info)
{
    return m_pPhysics && m_pPhysics->GetHeightWithActor(x, z, top, bottom, outY, skip, unused, info);
}

bool CBackGround::GetInitiaHeightWithActor(float x, float z, float top, float* outY, CActorBase* skip, int unused,
                                           _M3DXIntersect_Info* info)
{
    return m_pPhysics && m_pPhysics->GetInitiaHeightWithActor(x, z, top, outY, skip, unused, info);
}

bool CBackGround::HoldInFrontOfWalls(const vector3df& from, vector3df& to) const
{
    return m_pPhysics && m_pPhysics->HoldInFrontOfWalls(from, to);
}

// speed is a copy, so clearing its Y below does not reach the caller.
int CBackGround::MoveWithSpeed(vector3df& pos, vector3df speed, CActorBase* actor, int flag, _M3DXIntersect_Info* info,
                               int* outGround, vector3df* outNormal)
{
    if (m_pPhysics)
        return m_pPhysics->Move(pos, speed, actor, outGround, outNormal, info, flag != 0, CLIMB_FACTOR, DROP_FACTOR);
    // No collision world: an empty one, where nothing moves anyone.
    if (flag != 0)
        speed.Y = 0.0f;
    return speed.X == 0.0f && speed.Y == 0.0f && speed.Z == 0.0f ? 0 : 2;
}
