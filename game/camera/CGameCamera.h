// The gameplay camera of a stage: rides the designer's camera routes behind the hero, picks its mode from route
// flags, hero state, script zones and cinematics, and smooths the engine camera node toward what the mode wants.
#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector3d.h"

#include <vector>

class CActorBase;
class CActor_Hero;
class CActorsManager;
class CAIManager;
class CBackGround;
class CGame;
class CGameObjectManager;
class CGameObject_WayPoint;
struct _BGSegmentNode;

namespace irr
{
class IrrlichtDevice;
namespace scene
{
class ICameraSceneNode;
class ISceneManager;
class ISceneNode;
} // namespace scene
namespace video
{
class IVideoDriver;
} // namespace video
} // namespace irr

enum CAMERAMODE
{
    CAMERAMODE_NORMAL = 0,
    CAMERAMODE_SIDEVIEW = 1,
    CAMERAMODE_CINEMATIC = 2,
    CAMERAMODE_BATTLEZONE = 3,
    CAMERAMODE_REVERSEVIEW = 4,
    CAMERAMODE_BALANCE = 5,
    CAMERAMODE_CART = 6,
    CAMERAMODE_FLY = 7,
    CAMERAMODE_CIRCLE = 8,
    CAMERAMODE_CIRCLE2 = 9,
    CAMERAMODE_HOLDMIRROR = 10,
};

//! Flags of a route node (the last four bytes of its way point's name field).
enum CAMERA_NODE_FLAG
{
    CAMNODE_SIDEVIEW = 0x1,
    CAMNODE_KEEP_HEIGHT = 0x2,
    CAMNODE_FAR = 0x4,
    CAMNODE_REVERSE = 0x8,
    CAMNODE_NO_SIDE_BLEND = 0x10,
    CAMNODE_BALANCE = 0x20,
    CAMNODE_SHORT = 0x40,
    CAMNODE_CENTRE_ROUTE = 0x80,
    CAMNODE_CIRCLE_ZONE = 0x100,
    CAMNODE_KEEP_NEAR = 0x200,
};

//! One node of a camera route; the camera owns them.
struct _CameraWayPointNode
{
    irr::core::vector3df vPos;
    int nFlags = 0;
    //! Running number over all routes; index into the visibility buffer and the checkpoint file.
    int nID = 0;
    int bCheckPoint = 0;
    //! The checkpoint has been passed (kept in the checkpoint file as the node's state).
    int bReached = 0;
    int nRoute = 0;
    int* pVisible = nullptr;
    float fSegLength = 0.0f;
    irr::core::vector3df vSegDir;
    float fBranchLength = 0.0f;
    irr::core::vector3df vBranchDir;
    _BGSegmentNode* pBGSegment = nullptr;
    CGameObject_WayPoint* pWayPoint = nullptr;
    _CameraWayPointNode* pPrev = nullptr;
    //! On a main-route node where a branch ends: the branch's last node.
    _CameraWayPointNode* pMerge = nullptr;
    _CameraWayPointNode* pNext = nullptr;
    //! On a main-route node where a branch starts: the branch's first node.
    _CameraWayPointNode* pBranch = nullptr;
};

struct _CameraWayPointRoute
{
    CGameObject_WayPoint* pStart = nullptr;
    int nNodeCount = 0;
    _CameraWayPointNode* pFirst = nullptr;
};

class CGameCamera
{
public:
    static const int MAX_ROUTES = 3;

    CGameCamera();
    ~CGameCamera();
    CGameCamera(const CGameCamera&) = delete;
    CGameCamera& operator=(const CGameCamera&) = delete;

    // Life cycle.
    void Initialize();
    void AddCameraSceneNode();
    void UpdateCamera();

    // Mode control.
    void SetCameraMode(int mode);
    void StartCameraCinematic();
    void EndCameracinematic();
    void SetLoadSceneInCinematic(int on);
    //! Non-zero while the node is held for a scene loaded inside a cinematic.
    int GetLoadSceneInCinematic() const { return m_bFreeze; }
    void EnableZoom(int on, int reset);
    void SetFocusPosition(const irr::core::vector3df* point, float distance);
    //! Only keeps the request: the field of view changes through SetCameraCinematicFov alone.
    void EnableFOVAnimation(int on);
    //! Starts the quarter-turn swing: time ms to turn, hold ms at the turned angle, read on the real clock.
    void StartSwing(int timeMs, int holdMs);

    // Cinematic control.
    void SetCameraCinematicSpeed(float* speed) { m_pCinematicSpeed = speed; }
    void SetCameraCinematicPos(float x, float y, float z);
    void SetCameraCinematicLookAt(float x, float y, float z);
    void SetCameraCinematicFov(int degrees);
    void SetCameraCinematicRoateZ(int degrees);
    void SetCameraTargetActor(CActorBase* actor);
    void SetCameraFollowActor(CActorBase* actor);
    irr::core::vector3df GetCameraCinematicPos() const;
    irr::core::vector3df GetCameraCinematicTarget() const;
    float GetCameraCinematicRotateZ() const;

    // Queries.
    bool IsActorInView(const CActorBase* actor) const;
    bool IsBGSegmentInView(const _BGSegmentNode* segment) const;
    //! Sets and returns the far clip distance for the frame mode and hero.
    float GetFarClipDistance();
    irr::core::vector3df GetCameraCurView() const;
    irr::core::quaternion GetRationByBillboard(const irr::core::vector3df& p) const;
    irr::core::quaternion GetCameraRationYFromInit() const;
    //! The rotation turning unit vector a onto unit vector b (the identity when either is zero); a half turn about an
    //! axis square to a (the vertical one for a horizontal a) when they are opposite, within rounding.
    static irr::core::quaternion ShortestArc(const irr::core::vector3df& a, const irr::core::vector3df& b);

    // Routes.
    void LoadWP();
    void CalculateNodeInfo(_CameraWayPointRoute* route);
    void ConnectWP2BGSegment();
    _CameraWayPointNode* GetCameraWayPointByIndex(int id) const;
    _CameraWayPointNode* FindNearestNodeFromRoute(irr::core::vector3df pos, float maxDist, int route) const;
    void SetTargetActor(CActor_Hero* hero);
    CActor_Hero* GetTargetActor() const { return m_pHero; }
    void SetCameraModeByCurrentNode();
    void InitBackDis();
    void CheckNeedChangeCameraMode();
    void FindNextWP();
    void FindPrevWP();
    void UpdateWPInCinematic();
    void RespawnAtCP();
    //! Puts the camera on the segment that starts at node (ends there at a route's end) and makes it the
    //! checkpoint node: a restored checkpoint.
    void PutOnNode(_CameraWayPointNode* node);
    void GetFarClipWP();
    void GetAheadPositionInWP();
    void StickCameraDirToWPDir(int snap);
    void InterpolateEyePositionToTarget(int snap, int noCatchUp);

    //! How near the eye an actor's model may come and still be drawn: nearer, a model fills the picture with its
    //! texture (an enemy thrown past the camera, an actor the camera swings through).
    static constexpr float ACTOR_NEAR_RANGE = 300.0f;
    //! Hides, for the scene's drawing only, every shown actor but the hero whose model reaches nearer the eye than
    //! ACTOR_NEAR_RANGE (not while a cinematic places the camera); ShowNearActors shows them again once the scene is
    //! drawn. The actors' own shown state is never touched.
    void HideNearActors();
    void ShowNearActors();
    //! Whether the eye lies nearer than ACTOR_NEAR_RANGE to the models of node's shown subtree.
    static bool IsNodeNearEye(irr::scene::ISceneNode* node, const irr::core::vector3df& eye);

    //! How far past the border walls the follow modes' eye may stand: over the ground's last strip, EYE_MARGIN short
    //! of the border ledge's rock (which rises 80 past them, the fence on it at 110), so the near plane never cuts it.
    static constexpr float FIELD_REACH = 40.0f;
    //! The hero's middle above his feet (his body's, in a jump or a flight): what the eye's boom turns about.
    static constexpr float HERO_MIDDLE = 250.0f;
    //! The nearest the eye comes to that middle: his whole body, a jump's rise included, stays in the picture.
    static constexpr float EYE_NEAREST = 650.0f;
    //! The steepest the eye looks down on him (radians, 78 degrees): short of straight down, so that the picture
    //! keeps the route's heading and the pad's directions never flip under a held finger.
    static constexpr float EYE_STEEPEST = 1.36f;
    //! Half the picture's height as an angle (radians), and how far his body reaches from his middle: the look keeps
    //! him whole in the picture.
    static constexpr float HALF_PICTURE_ANGLE = 0.39f;
    static constexpr float HERO_REACH = 280.0f;
    //! The most the eye stands to one side of the heading's line through the hero, for its distance behind him
    //! (the tangent of 10 degrees).
    static constexpr float EYE_ASIDE = 0.176f;
    //! Up to this pitch (radians, 46 degrees) the look keeps the heading the mode gives it; steeper, its heading
    //! comes to the route's.
    static constexpr float LOOK_FREE_PITCH = 0.8f;
    //! The least height and width of a drawn actor that can hide the hero (a coin cannot).
    static constexpr float HIDING_SIZE = 150.0f;
    //! The eye's boom is swept from this far over the hero's middle (over his head).
    static constexpr float PIVOT_RISE = 300.0f;
    //! How near the eye comes to anything solid: the near plane (at 10) never cuts it.
    static constexpr float EYE_MARGIN = 40.0f;
    //! The sight's rise: the step between the elevations tried when something hides the hero, how far it comes back
    //! down a frame, and the frames the lower elevation must have seen him before it does (no back and forth).
    static constexpr float SIGHT_RISE_STEP = 0.087f;
    static constexpr float SIGHT_FALL_STEP = 0.015f;
    static constexpr int SIGHT_FALL_WAIT = 16;
    //! The collision shapes that count as solid for the eye (those that block movement, the collision world's bit 2).
    static constexpr int SIGHT_BLOCK_MASK = 2;
    //! Half the hero's width and his head above his middle: the lines to his sides and head that are looked along.
    static constexpr float HERO_HALF_WIDTH = 60.0f;
    static constexpr float HERO_HEAD = 180.0f;

    // Links, not owned (the level driver sets them).
    CActorsManager* m_pActorsManager = nullptr;
    CBackGround* m_pBackGround = nullptr;
    CGameObjectManager* m_pGameObjectManager = nullptr;
    CAIManager* m_pAIManager = nullptr;
    CGame* m_pGame = nullptr;
    irr::video::IVideoDriver* m_pVideoDriver = nullptr;
    irr::scene::ISceneManager* m_pSceneManager = nullptr;
    irr::IrrlichtDevice* m_pIrrDevice = nullptr;

    irr::core::vector3df m_vFreezePos;
    irr::core::vector3df m_vFreezeTarget;
    int m_bFreeze = 0;

    float m_fFocusDistance = 0.0f;
    float m_fFocusBlend = 1.0f;
    int m_nFocusMode = 0;
    irr::core::vector3df m_vFocusPoint;

    int m_nZoomState = 0;
    int m_nZoomFrames = 0;
    float m_fZoomFactor = 1.0f;

    irr::core::vector3df m_vEye;
    irr::core::vector3df m_vTarget;
    irr::core::vector3df m_vFinalTarget;
    irr::core::vector3df m_vFinalEye;
    irr::core::vector3df m_vWantedEye;
    irr::core::vector3df m_vWantedTarget;
    irr::core::vector3df m_vPivot;

    int m_nModeStep = 0;

    int m_nFovAnimOn = 0;
    float m_fFov = 0.0f;
    float m_fFovAnimProgress = 0.0f;
    float m_fFovAnimStep = 0.0f;

    // Routes.
    int m_nRouteCount = 0;
    _CameraWayPointRoute m_Routes[MAX_ROUTES];
    int m_nNodeCount = 0;
    int* m_pNodeVisible = nullptr;
    int m_nSegmentYaw = 0;
    irr::core::vector3df m_vSegDir;
    _CameraWayPointNode* m_pCurNode = nullptr;
    _CameraWayPointNode* m_pNextNode = nullptr;
    _CameraWayPointNode* m_pSideNode = nullptr;
    _CameraWayPointNode* m_pAheadNode = nullptr;
    float m_fLookAhead = 0.0f;
    irr::core::vector3df m_vRouteProj;
    _CameraWayPointNode* m_pCheckPointNode = nullptr;
    _CameraWayPointNode* m_pFarNode = nullptr;
    float m_fFarClip = 0.0f;

    int m_nMode = CAMERAMODE_NORMAL;
    int m_nPrevMode = CAMERAMODE_NORMAL;

    irr::scene::ICameraSceneNode* m_pCameraNode = nullptr;
    CActorBase* m_pTargetActor = nullptr;
    CActor_Hero* m_pHero = nullptr;
    CActorBase* m_pLookAtActor = nullptr;
    CActorBase* m_pFollowActor = nullptr;
    irr::core::vector3df m_vFollowOffset;

    int m_nBlendPercent = 100;
    int m_nBlendPercentWanted = 100;
    float m_fSideOffset = 0.0f;
    float m_fSideOffsetWanted = 0.0f;
    irr::core::vector3df m_vSideOffset;
    float m_fBackDistance = 0.0f;

    irr::core::vector3df m_vAheadPos;
    irr::core::vector3df m_vLookDir;
    irr::core::vector3df m_vViewDir;
    int m_nViewYaw = 0;

    unsigned char m_bCinematicPaused = 0;
    unsigned char m_bCinematicMove = 0;
    //! Written each frame by the effects manager while the screen shakes.
    irr::core::vector3df m_vShakeOffset;

    irr::core::vector3df m_vStartViewDir;
    unsigned char m_bStartViewDirSet = 0;

    float* m_pCinematicSpeed = nullptr;
    //! The cinematic roll in degrees, kept as a float so fractional steps add up.
    float m_fCinematicRoll = 0.0f;

    unsigned char m_bSwingOn = 0;
    //! The actors' nodes HideNearActors hid for this frame's drawing.
    std::vector<irr::scene::ISceneNode*> m_NearHidden;
    int m_nSwingTime = 0;
    int m_nSwingHold = 0;
    int m_nSwingStart = 0;
    //! How far (radians) the eye's boom stands raised over the mode's own elevation to see the hero, and the frames
    //! a lower one has seen him.
    float m_fSightRise = 0.0f;
    int m_nSightClearFrames = 0;

private:
    // Mode updates.
    void UpdateCamera_Normal();
    void UpdateCamera_SideView();
    void UpdateCamera_Cinematic();
    void UpdateCamera_BattleZone();
    void UpdateCamera_ReverseView();
    void UpdateCamera_Balance();
    void UpdateCamera_Cart();
    void UpdateCamera_Fly();
    void UpdateCamera_Circle();
    void UpdataCamera_HoldMirror();
    void UpdataCamera_Spcial();
    void RunModeUpdate();

    // Steps the follow modes share.
    //! value moved toward wanted by step, stopping on it.
    static float StepToward(float value, float wanted, float step);
    void SwitchMode(int mode);
    void LookUpTargetActor(int mode);
    bool HasSegment() const { return m_pCurNode && m_pNextNode; }
    void RouteStepByMovement();
    void Approach(float wanted, bool needSpeed = true);
    void BackDistanceByFacing(float nearValue, float farValue, int shortFlags, float shortValue);
    void HeightLifts(float& eyeLift, float& targetLift) const;
    void UpdateCentreBlend(irr::core::vector3df& centre);
    void UpdateHeroOffsetInSideView();
    void SetWanted(const irr::core::vector3df& eye, const irr::core::vector3df& target,
                   const irr::core::vector3df& pivot);
    //! Places the wanted eye on its boom from the hero's middle: no steeper than EYE_STEEPEST, no nearer than
    //! EYE_NEAREST, short of what is solid and inside the field, raised while something hides him; the target keeps
    //! its place in the picture.
    void HoldWantedEye();
    //! The same limits on the smoothed eye and target that are placed this frame.
    void HoldPlacedEye(irr::core::vector3df& eye, irr::core::vector3df& target) const;
    //! How far from `from` along unit dir the eye may stand, at most length: margin short of the first solid (the
    //! stage's surfaces and fixed shapes; with props, the props' solid shapes) and, with edge, of the field's edge.
    float BoomReach(const irr::core::vector3df& from, const irr::core::vector3df& dir, float length, bool props,
                    float margin = EYE_MARGIN, bool edge = true) const;
    //! eye brought in from a pivot over the hero's middle toward where it would stand, short of what is solid; held in
    //! nearer than EYE_NEAREST by a fence at his back, it goes up instead.
    irr::core::vector3df SweptEye(const irr::core::vector3df& middle, const irr::core::vector3df& eye,
                                  bool props) const;
    //! Whether props' solid shapes stop the eye (not in the rail modes).
    bool PropsHoldTheEye() const;
    //! Steps eye back from any surface or solid shape nearer than EYE_MARGIN.
    void KeepOffSurfaces(irr::core::vector3df& eye, bool props) const;
    //! Whether the stage or an actor (by what is drawn of it) hides the hero's middle and head, or most of
    //! the lines to his middle, head and sides, from eye.
    bool HeroHiddenFrom(const irr::core::vector3df& eye) const;
    //! Whether a drawn actor big enough to hide him (a prop, an enemy, a boss) stands across the line from eye to
    //! point.
    bool ActorStandsInSight(const irr::core::vector3df& eye, const irr::core::vector3df& point) const;
    irr::core::vector3df HeroMiddle() const;
    //! The follow modes' heading on the ground (unit, horizontal): the route's view direction.
    irr::core::vector3df Heading() const;
    //! Where the eye may stand: the ground's extent and FIELD_REACH past it; false without a collision world.
    bool EyeField(float& minX, float& minZ, float& maxX, float& maxZ) const;
    //! Moves eye across the ground into that field (unchanged without a collision world).
    void KeepInField(irr::core::vector3df& eye) const;
    //! The wanted points behind the hero's ground point (side and reverse views), then the smoothing.
    void FollowGroundPoint(float eyeLift, float targetLift);
    //! The route step and back distance of the rail modes (cart and fly), skipped while the hero stands.
    void RailRouteStep();
    void PlaceNode(const irr::core::vector3df& eye, const irr::core::vector3df& target);
    void SetUpVector(const irr::core::vector3df& up);
    void UpdateFocusMode();
    void UpdateZoom();
    void ReturnFromHoldMirror();
    void SetHeroAnglesToSegment();
    void PassCheckPoint(_CameraWayPointNode* node);
    void MarkNode(_CameraWayPointNode* node);
    //! The node of route nearest to pos among its own nodes; with throughMerge the walk follows the pNext links on
    //! past a branch's merge into the main route.
    _CameraWayPointNode* NearestOnRoute(int route, const irr::core::vector3df& pos, bool throughMerge = false) const;
    void FreeRoutes();
    int CurFlags() const;
    float HeroFrameTime() const;

    //! Set when the hero still holds state 32 after the mirror camera had to give up; cleared once it leaves.
    unsigned char m_bMirrorLost = 0;
    //! One log line for a missing boss per zone entry.
    unsigned char m_bBossMissingLogged = 0;
    _CameraWayPointNode* m_pNodes = nullptr;
};
