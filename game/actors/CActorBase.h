// The base of every placed or spawned game entity: binding to its level record, position and angles, properties
// and event scripts, scene node and clip timeline, camera clip, cinematic hooks and the neutral virtual operations.
#pragma once

#include "engine/core/aabbox3d.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3d.h"
#include "game/actors/ATTACK_PARAM.h"

namespace irr
{
class IrrlichtDevice;
namespace video
{
class IVideoDriver;
class ITexture;
} // namespace video
namespace scene
{
class ISceneManager;
class ISceneNode;
class ISceneNodeAnimator;
class ITimelineController;
} // namespace scene
} // namespace irr

class CAIManager;
class CBackGround;
class CGame;
class CGameObjectBase;
class CGameObjectManager;
class CGameObject_Actor;
class CGameObject_WayPoint;
class CM3DXPhysicsGeom;
class CActor_AIRotateMove;
class CActor_AISpinMove;
struct _CameraWayPointNode;

//! Switches an actor between separately loaded animation sets; owned by its user.
struct _Actor_Animator
{
    irr::scene::ITimelineController* pTimeline = nullptr;
    irr::scene::ISceneNodeAnimator* pAnimator = nullptr;
    int nID = 0;
};

class CActorBase
{
public:
    //! Test and tool hook: makes the actor of a level type id (placed) or spawn id (temporary) before the tables
    //! are asked; returning null leaves the choice to the tables.
    using Factory = CActorBase* (*)(int type);

    CActorBase();
    virtual ~CActorBase();
    CActorBase(const CActorBase&) = delete;
    CActorBase& operator=(const CActorBase&) = delete;

    // Factories (CActorFactory.cpp).
    //! The actor of a placed-actor record, bound to the record both ways and initialised from it; never null for a
    //! record (null only without one).
    static CActorBase* CreateActor(CGameObject_Actor* record);
    //! A run-time actor by spawn id; null for an id the table does not list.
    static CActorBase* CreateTempActor(int spawnId);
    //! The number of int properties a spawned actor of this id carries; 0 for ids not listed.
    static int GetActorPropertyCount(int spawnId);
    //! Installs override factories asked before the tables (null: none).
    static void SetFactories(Factory placed, Factory temporary);
    //! The class the placed-actor rows name for a level type id; null for ids they do not list (decorations, or
    //! outside 1 to 266).
    static const char* GetPlacedClass(int type);

    // Virtual operations, in the order the game declares them.
    virtual void SetCurrentAnimation(_Actor_Animator* animator, bool loop, irr::scene::ISceneNode* stop);
    virtual float GetCurFrameUseTimeScaleFactor();
    //! Snaps the actor to the ground below it; false (height kept) when there is none.
    virtual bool PutOnGround();
    //! Moves the actor to `to` without collision, as flung bodies, skids and throws move, yet never through a wall of
    //! the ground: the step stops in front of it (sliding along it). True when a wall held the step.
    bool StepFreely(const irr::core::vector3df& to);
    virtual void AddNodeToScene();
    virtual void Save(void* buffer, int* size);
    virtual void Load(void* buffer, int* size);
    virtual void METHOD_ACTIVATE(int on);
    virtual void METHOD_SETWAYPOINT(int a, int b);
    virtual void METHOD_SETPOSITION(int x, int z);
    virtual void METHOD_SETROTATION(int angle);
    virtual void EVENT_ONACTIVATE();
    virtual void EVENT_ONDEACTIVATE();
    virtual void EVENT_ONDESTROYED();
    //! Method ids 0 to 6; args must hold the arguments the method reads (script lines carry 16).
    virtual void ExecuteMethod(int method, int argc, int* args);
    //! Outside 0 to count - 1 the write is refused with a log line.
    virtual void PROPERTY_SET(int index, int value);
    //! Outside 0 to count - 1: 0 with a log line.
    virtual int PROPERTY_GET(int index);
    virtual void SetPosition(int x, int y, int z, bool apply);
    virtual void SetLookAt(int x, int y, int z, bool apply);
    virtual void UpdateConstantWithAIFPSMode() {}
    virtual void UpdateEvent();
    //! Runs the scripts of the record's trigger entries that pos, coming from prevPos, sets off.
    void FireTriggerEvents(const irr::core::vector3df& pos, const irr::core::vector3df& prevPos);
    //! A trigger entry went off: runs its script.
    virtual void OnTriggerEvent(int script);
    virtual irr::core::aabbox3df* GetAttackBox() { return nullptr; }
    virtual irr::core::aabbox3df* GetBeAttackBox() { return nullptr; }
    virtual bool IsAttackAble(ATTACKTER_TYPE /*type*/) { return false; }
    virtual bool IsCanbeScare() const { return false; }
    virtual int GetScareDistance() const { return 500; }
    virtual void SetScale(float x, float y, float z);
    virtual void SetUpActor() {}
    virtual void SetUpActorByStageIndex(int) {}
    virtual void RemoveSceneNode();
    virtual void Render() {}
    virtual void Update();
    virtual void UpdateRotateAndPosition();
    virtual void UpdateAnim();
    virtual void SetCurrentAnimation(int index, bool loop);
    virtual void EndCurAnimation() {}
    virtual bool IsAnimationEnd();
    virtual int GetCurrentAnimation() { return m_nCurAnim; }
    virtual bool IsEnemy() const { return false; }
    //! True while the actor takes part in the level; its collision geoms count only then.
    virtual bool IsActivate() const { return m_bActive != 0; }
    virtual bool IsVisiable() const { return m_bVisible != 0; }
    virtual bool IsDestoryActor() const { return false; }
    virtual bool IsRopeSwingActor() const { return false; }
    virtual bool IsSwingActor() const { return false; }
    virtual float GetSwingSize() const { return 0.0f; }
    virtual bool IsWeaponActor() const { return false; }
    virtual float GetWeaponSize() const { return 0.0f; }
    //! The facing here; -1 from a subclass whose actor can be taken from any side.
    virtual int GetWeaponDirection() const { return m_nAngleY; }
    virtual bool IsChestActor() const { return false; }
    virtual float GetChestSize() const { return 0.0f; }
    //! Nonzero when the actor survives the blow; the base ignores it.
    virtual int BeAttacked(ATTACK_PARAM* /*hit*/) { return 0; }
    //! Sets the flag without running an event script.
    virtual void SetActive(bool on) { m_bActive = on ? 1 : 0; }
    virtual void SetVisiable(bool visible);
    virtual void Initialize();
    virtual void InitForTemp() {}
    virtual void SetCinematicSpeed(float* speed) { m_pCinematicSpeed = speed; }
    virtual void UpdateCinematic();
    virtual void SetCinmaticDie() {}
    virtual void SetCinmaticDeActive() {}
    virtual void SetCinematicState(int) {}
    virtual void SetCinematicActorState(int) {}
    virtual void SetEffect(int, bool) {}
    virtual void SetRotateMove(bool on, const irr::core::vector3df& centre, int speed, int angle);
    virtual void StartCinematic() {}
    virtual void EndCinematic() {}
    virtual bool IsCinematicCanRun() { return true; }
    //! True once, in the frame in which the animation clock reaches t.
    virtual bool IsCurrentAnimPlayToTime(int t);
    virtual bool IsHero() const { return false; }
    virtual int DrawTestBox(const irr::core::vector3df&, int, int, int) { return 0; }
    virtual int TraceTestPos(irr::core::vector3df, const char*) { return 1; }
    virtual void SetEnvMap(irr::scene::ISceneNode* node, bool on, int index);
    virtual void ModifyMaterialTexture(irr::scene::ISceneNode* node, const char* name, irr::video::ITexture* texture);

    // Non-virtual members.
    //! Script id of the first event entry of the level record matching kind and key (and target), or -1.
    int GetEventScriptID(int kind, int key, CGameObjectBase* target) const;
    //! The timeline's end callback: marks the actor given as user pointer.
    static void AnimFinished(irr::scene::ITimelineController* controller, void* user);
    //! Removes the animators of node and its subtree, sparing the subtree of stop.
    void RemoveAllAnimator(irr::scene::ISceneNode* node, irr::scene::ISceneNodeAnimator* animator,
                           irr::scene::ISceneNode* stop);
    //! The material type of the mesh materials under node whose parent is named name ("all_add": every one).
    static void ModifyMaterialType(irr::scene::ISceneNode* node, const char* name, int type);
    void InitiaForCameraClip();
    void UpdateForCameraClip();
    //! Distance and direction to the hero; left as they are when the stage has no hero.
    void CalculateToHeroDistance();
    void UpdateRotateMove();

    //! The stage's level objects: through the level record, else through the level driver; null without either.
    CGameObjectManager* GetGameObjectManager() const;

    //! Replaces the property array by count zero-filled ints (none for 0 or less).
    void AllocateProperties(int count);

    // Services the actor families share (CActorBaseServices.cpp).
    //! The stage's hero, or null.
    CActorBase* GetStageHero() const;
    //! The current stage index of the level (0 without one).
    int GetCurrentStage() const;
    //! The stage's way point of id, or null (no stage, no such id).
    CGameObject_WayPoint* FindWayPoint(int id) const;
    //! Registers the geom the actor blocks with (kind 4 an upright cylinder, 3 a box) at its position, with the flag
    //! byte and the actor as owner, unless it has one. Nothing without a collision world.
    void AddBodyGeom(float width, float height, float depth, int kind = 4, int flag = 0x43);
    //! A further geom of the kind (half sizes) at a place, rotation 0, with the flag byte and the actor as owner, for
    //! actors that block with more than one; the caller deletes it (RemoveOwnedGeom). Null without a collision world.
    CM3DXPhysicsGeom* AddOwnedGeom(const irr::core::vector3df& at, float width, float height, float depth, int kind,
                                   int flag);
    //! Unregisters and deletes a geom made by AddOwnedGeom, if any, and forgets it.
    void RemoveOwnedGeom(CM3DXPhysicsGeom*& geom);
    //! Unregisters and deletes the geom, if any, and forgets it at once: nothing later moves or restores it.
    void RemoveBodyGeom();
    //! Moves the geom, if the actor still has one, to a place and a turn about the vertical axis in degrees, and
    //! refreshes its box.
    void PlaceBodyGeom(const irr::core::vector3df& at, float yawDegrees);
    //! Closed overlap on all three axes (touching counts).
    static bool BoxesOverlap(const irr::core::aabbox3df& a, const irr::core::aabbox3df& b);
    //! Whether target takes hits of the class and its hit box overlaps box.
    static bool TargetTouches(CActorBase* target, const irr::core::aabbox3df& box,
                              ATTACKTER_TYPE type = ATTACKTER_TYPE_COMBAT);
    //! One blow from this actor: the type, damage and point, the reserved word 0.
    ATTACK_PARAM MakeHit(int type, int damage, const irr::core::vector3df& point = irr::core::vector3df()) const;
    //! Hits target from this actor with the attack type and damage (hit point (0, 0, 0)); target's answer.
    int HitTarget(CActorBase* target, int type, int damage = 10);
    //! The shadow's tilt for ground normal n: the shortest turn carrying up onto (-n.x, n.y, -n.z).
    static irr::core::quaternion ShadowTilt(const irr::core::vector3df& n);
    //! Plays a sound when the hero is within range (a negative range: always), on a new channel when asked, fading
    //! in over fadeIn.
    void PlaySoundInRange(int id, float range, bool channel, float fadeIn = 0.0f);

    CM3DXPhysicsGeom* m_pPhysicsGeom = nullptr;
    unsigned char m_bTempActor = 0;
    int m_nRemoveDelay = 0;
    int m_bActive = 0;
    int m_nType = 0;
    int m_nWayPoint1 = 0;
    int m_nWayPoint2 = 0;
    int m_nScriptOnActivate = -1;
    int m_nScriptOnDeactivate = -1;
    int m_nScriptOnDestroyed = -1;
    irr::core::vector3df m_vPos;
    irr::core::vector3df m_vPrevPos;
    int m_nAngleY = 0;
    int m_nAngleX = 0;
    int m_nAngleZ = 0;
    int m_nCurAnim = 0;
    int m_bAnimEnd = 0;
    int m_nAnimTime = 0;
    int m_nAnimTimer = 0;
    int m_nPropertyCount = 0;
    int* m_pProperty = nullptr;
    unsigned char m_bAnimLoop = 0;
    unsigned char m_bVisible = 0;
    irr::scene::ISceneNode* m_pSceneNode = nullptr;
    irr::scene::ITimelineController* m_pTimeline = nullptr;
    int m_nHP = 0;
    _CameraWayPointNode* m_pRouteNode[3] = {};
    int m_bInView = 0;
    float m_fHeroDistance = 0.0f;
    int m_nHeroAngle = 0;
    float m_fFrameTime = 0.0f;
    unsigned char m_bCinematicPause = 0;
    unsigned char m_bInCinematic = 0;
    unsigned char m_bCinematicOnGround = 0;
    unsigned char m_bNoCameraClip = 0;
    float* m_pCinematicSpeed = nullptr;
    irr::core::vector3df m_vLookAt;
    CGameObject_Actor* m_pLevelObject = nullptr;
    CBackGround* m_pBackGround = nullptr;
    CAIManager* m_pAIManager = nullptr;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    irr::scene::ISceneManager* m_pSceneManager = nullptr;
    irr::IrrlichtDevice* m_pDevice = nullptr;
    CGame* m_pGame = nullptr;
    int m_nHoldKind = 0;
    irr::core::vector3df m_vRotateCenter;
    float m_fRotateSpeed = 0.0f;
    float m_fRotateAngle = 0.0f;
    unsigned char m_bRotateMove = 0;
    irr::core::quaternion m_qRotateStart{0.0f, 0.0f, 0.0f, 0.0f};
    CActor_AIRotateMove* m_pRotateAI = nullptr;
    CActor_AISpinMove* m_pSpinAI = nullptr;

    //! The animation clock before this frame's advance, and whether the animation was set since; they let
    //! IsCurrentAnimPlayToTime answer once even with fractional frame times.
    int m_nPrevAnimTime = 0;
    unsigned char m_bAnimJustSet = 0;

private:
    static Factory s_pPlacedFactory;
    static Factory s_pTempFactory;
};
