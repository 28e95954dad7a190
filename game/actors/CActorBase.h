// The base of every placed or spawned game entity: what the level world and the collision world use of an actor.
// The actor kinds and their factory arrive with the actor framework; until then the factory knows no level type
// unless one is installed (the tests install kinds of their own).
#pragma once

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"

class CAIManager;
class CBackGround;
class CGameObject_Actor;
class CM3DXPhysicsGeom;

//! A hit handed to an actor.
struct ATTACK_PARAM
{
    int Type = 0;
    irr::core::vector3df Point;
    int Damage = 0;
    class CActorBase* Attacker = nullptr;
};

class CActorBase
{
public:
    //! Makes the actor of a level type id, or null for a type it does not know.
    using Factory = CActorBase* (*)(int type);

    CActorBase() = default;
    virtual ~CActorBase();
    CActorBase(const CActorBase&) = delete;
    CActorBase& operator=(const CActorBase&) = delete;

    //! The actor of a placed-actor record by its level type id, bound to the record both ways and initialised from
    //! it; null when the factory does not know the type.
    static CActorBase* CreateActor(CGameObject_Actor* record);
    //! A run-time actor by spawn id; null for an id the factory does not know.
    static CActorBase* CreateTempActor(int id);
    //! The number of int properties a spawned actor of this id carries.
    static int GetActorPropertyCount(int id);
    //! Installs the factories for placed and spawned actors (null: none); returns nothing.
    static void SetFactories(Factory placed, Factory temporary);

    //! Copies the record: position, look-at facing, active flag, properties.
    virtual void Initialize(CGameObject_Actor* record);

    virtual void ExecuteMethod(int /*method*/, int /*argc*/, int* /*args*/) {}
    virtual void PROPERTY_SET(int index, int value);
    virtual int PROPERTY_GET(int index);
    virtual void METHOD_ACTIVATE(int on) { m_bActive = on != 0; }
    //! True while the actor takes part in the level; its collision geoms count only then.
    virtual bool IsActivate() const { return m_bActive; }
    virtual bool IsVisiable() const { return true; }
    virtual bool IsEnemy() const { return false; }
    virtual bool IsAttackAble(int) const { return false; }
    virtual irr::core::aabbox3df* GetBeAttackBox() { return nullptr; }
    virtual bool BeAttacked(ATTACK_PARAM*) { return false; }
    virtual void Update() {}
    virtual void Render() {}
    virtual void UpdateConstantWithAIFPSMode() {}
    virtual void SetUpActor() {}
    virtual void SetUpActorByStageIndex(int) {}
    virtual void PutOnGround() {}
    virtual void InitForTemp() {}
    //! Writes the checkpoint status at buffer (null: only the size) and reports its size.
    virtual void Save(void* /*buffer*/, int* size) { *size = 0; }
    //! Reads the status Save wrote and reports its size.
    virtual void Load(void* /*buffer*/, int* size) { *size = 0; }
    virtual void InitiaForCameraClip() {}
    virtual void UpdateForCameraClip() {}
    virtual void CalculateToHeroDistance() {}
    virtual bool IsWeaponActor() const { return false; }
    virtual float GetWeaponSize() const { return 0.0f; }
    //! -1: the weapon can be picked up from any direction.
    virtual int GetWeaponDirection() const { return -1; }
    virtual bool IsChestActor() const { return false; }
    virtual float GetChestSize() const { return 0.0f; }
    virtual bool IsSwingActor() const { return false; }
    virtual bool IsRopeSwingActor() const { return false; }
    virtual float GetSwingSize() const { return 0.0f; }
    virtual bool IsCanbeScare() const { return false; }
    virtual int GetScareDistance() const { return 0; }

    //! Gives the actor count zero-filled int properties (none for 0), replacing any earlier ones.
    void AllocateProperties(int count);

    int m_nType = 0;
    //! Active flag (what IsActivate reports here).
    bool m_bActive = true;
    //! Non-zero while the game camera sees the actor; refreshed each frame by the camera clip test.
    int m_nInView = 1;
    //! While set the camera clip leaves the actor alone and the collision tests treat it as in view.
    unsigned char m_bNeverClip = 0;
    unsigned char m_bTempActor = 0;
    int m_nLinger = 0;
    float m_fFrameTime = 0.0f;
    irr::core::vector3df m_vPos;
    irr::core::vector3df m_vPrevPos;
    int m_nFacing = 0;
    //! Kept by CalculateToHeroDistance: the distance to the hero and the 16-bit direction from the actor to it.
    float m_fHeroDistance = 0.0f;
    int m_nHeroDirection = 0;
    int m_nHP = 0;
    int m_nPropertyCount = 0;
    int* m_pProperties = nullptr;
    CGameObject_Actor* m_pRecord = nullptr;
    CAIManager* m_pAIManager = nullptr;
    CBackGround* m_pBackGround = nullptr;
    CM3DXPhysicsGeom* m_pGeom = nullptr;
    struct _CameraWayPointNode* m_pRouteNode[3] = {nullptr, nullptr, nullptr};

private:
    static Factory s_pPlacedFactory;
    static Factory s_pTempFactory;
};
