// The static world of a stage: background scene, sky box, light, light maps, the segments the camera shows and
// hides, and the collision world whose height and movement queries it forwards for the actors.
#pragma once

#include "game/physics/M3DXIntersect.h"

#include "engine/core/vector3d.h"

class CActorBase;
class CActorsManager;
class CAIManager;
class CGameCamera;
class CGameObjectManager;
class CM3DXPhysics;
class CGame;
struct _CameraWayPointNode;

namespace irr
{
class IrrlichtDevice;
namespace scene
{
class ISceneManager;
class ISceneNode;
} // namespace scene
namespace video
{
class ITexture;
class IVideoDriver;
} // namespace video
} // namespace irr

//! One background segment: a scene node named "segment%d" that the camera shows and hides.
struct _BGSegmentNode
{
    irr::scene::ISceneNode* m_pNode = nullptr;
    int m_nIndex = 0;
    //! Centre of the first mesh below the node (the node's own position when it holds none).
    irr::core::vector3df m_vCenter;
    //! Set by the camera when it wants the segment shown.
    int m_bVisible = 0;
    //! The nearest node of each of the camera's three routes.
    _CameraWayPointNode* m_pRouteNodes[3] = {nullptr, nullptr, nullptr};
    int m_bShown = 0;
    _BGSegmentNode* m_pNext = nullptr;
    _BGSegmentNode* m_pPrev = nullptr;
};

//! Makes every material of node and its subtree use lightMap as second texture (transparent materials excepted).
void SetupLightMapTex(irr::scene::ISceneNode* node, irr::video::ITexture* lightMap);

class CBackGround
{
public:
    static const int LIGHT_MAP_SLOTS = 5;
    static const int MAX_SEGMENTS = 64;

    CBackGround() = default;
    ~CBackGround();
    CBackGround(const CBackGround&) = delete;
    CBackGround& operator=(const CBackGround&) = delete;

    //! Loads scene, sky box, light and collision world of a stage. Returns 0.
    int LoadBackGroundFromGameObjectManager(int stage);
    //! Prepares the loaded scene: materials and culling, the segment list, light maps, the hero's shadow.
    void InitializeAll();
    void Update();
    void Render() {}
    void UpdateForCameraClip();
    void ClearBackGroundVisible();
    //! The segment whose centre is nearest to p; maxDistance is not used. Null without segments.
    _BGSegmentNode* FindNearestBGSegmentNode(irr::core::vector3df p, float maxDistance);
    void SetUpFog();
    //! Sets the fog flag of node and all its descendants to on.
    void SetUpFog(irr::scene::ISceneNode* node, int on);
    //! Shows the "bgshadow" node in frame mode 1 only, then SetUpFog().
    void SetAIFPSMode(int mode);
    void SetupLightMapAll(int stage);
    void OptimizeHierarchy(irr::scene::ISceneNode* node, int crystal, int fog);
    void SetupBGSegmentList();
    void AddNodeToBGSegmentList(_BGSegmentNode* segment);
    //! node itself or its first descendant (depth first) that is a scene-file mesh node ('daem' or 'daes').
    static irr::scene::ISceneNode* FindMeshNode(irr::scene::ISceneNode* node);
    void LoadCollideInfo(int stage);
    void ReleaseBackGround();

    // Queries forwarded to the collision world. Without one they answer as an empty world: nothing found
    // (outputs untouched); a move keeps the position and gives 2 (0 for no speed).
    bool GetHeight(float x, float z, float top, float* outY, CActorBase* actor, int* outGround,
                   irr::core::vector3df* outNormal, int unused, _M3DXIntersect_Info* info);
    bool GetHeightWithActor(float x, float z, float top, float* outY, CActorBase* skip, int unused,
                            _M3DXIntersect_Info* info);
    bool GetHeightWithActor(float x, float z, float top, float bottom, float* outY, CActorBase* skip, int unused,
                            _M3DXIntersect_Info* info);
    bool GetInitiaHeightWithActor(float x, float z, float top, float* outY, CActorBase* skip, int unused,
                                  _M3DXIntersect_Info* info);
    //! Move with the climb factor 1.5 and the drop factor 2.0; flag non-zero walks on the ground.
    int MoveWithSpeed(irr::core::vector3df& pos, irr::core::vector3df speed, CActorBase* actor, int flag,
                      _M3DXIntersect_Info* info, int* outGround, irr::core::vector3df* outNormal);

    //! A step without collision from `from` to `to` held in front of the collision world's walls; false (to
    //! untouched) when none is in the way or there is no collision world.
    bool HoldInFrontOfWalls(const irr::core::vector3df& from, irr::core::vector3df& to) const;
    //! The stage's light-map number (1 to 3) of segment n, 0 for none.
    static int LightMapOfSegment(int stage, int n);

    // The level context (the level driver fills it).
    CActorsManager* m_pActorsManager = nullptr;
    CGameCamera* m_pCamera = nullptr;
    CBackGround* m_pBackGround = nullptr;
    CGameObjectManager* m_pGameObjectManager = nullptr;
    CAIManager* m_pAIManager = nullptr;
    CGame* m_pMyGame = nullptr;
    irr::video::IVideoDriver* m_pVideoDriver = nullptr;
    irr::scene::ISceneManager* m_pSceneManager = nullptr;
    irr::IrrlichtDevice* m_pIrrDevice = nullptr;

    CM3DXPhysics* m_pPhysics = nullptr;
    irr::video::ITexture* m_pLightMaps[LIGHT_MAP_SLOTS] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    irr::scene::ISceneNode* m_pShadowNode = nullptr;
    _BGSegmentNode* m_pSegments = nullptr;
    int m_nStage = 0;
    irr::scene::ISceneNode* m_pSkyBox = nullptr;
    irr::scene::ISceneNode* m_pLight = nullptr;
    irr::scene::ISceneNode* m_pScene = nullptr;

private:
    //! A ".bdae" scene through the scene manager, added under the root; null when it does not load.
    irr::scene::ISceneNode* LoadScene(const char* path);
    int GetFrameMode() const;
    void FreeSegments();
};
