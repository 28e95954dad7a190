// The gameplay camera: a placeholder until the camera subsystem lands (it follows nothing and holds no routes yet).
#pragma once

#include "engine/core/vector3d.h"

class CActorBase;
class CActor_Hero;
struct _BGSegmentNode;

class CGameObject_WayPoint;

//! A node of a camera route: its index among all route nodes, its 4-bit state, its way point and the next node.
struct SCameraRouteNode
{
    int m_nIndex = 0;
    int m_nState = 0;
    CGameObject_WayPoint* m_pWayPoint = nullptr;
    SCameraRouteNode* m_pNext = nullptr;
    //! Set while the camera marks the node visible.
    int m_nVisible = 0;
};

//! A camera route: its node count and first node (the nodes follow by m_pNext).
struct SCameraRoute
{
    int m_nNodeCount = 0;
    SCameraRouteNode* m_pFirst = nullptr;
};

class CGameCamera
{
public:
    void Initialize() {}

    //! Non-zero while the camera holds a scene change that a cinematic started; the game then opens no pause menu
    //! on resume. Nothing sets it until the camera subsystem lands.
    int GetLoadSceneInCinematic() const { return m_nLoadSceneInCinematic; }
    void SetLoadSceneInCinematic(int on) { m_nLoadSceneInCinematic = on; }

    // Set-up and per-frame steps of the camera; they do nothing until the camera subsystem lands.
    void AddCameraSceneNode() {}
    void LoadWP() {}
    void SetTargetActor(CActor_Hero* hero) { m_pTargetActor = hero; }
    CActor_Hero* GetTargetActor() const { return m_pTargetActor; }
    void InitBackDis() {}
    void UpdateCamera() {}
    void StickCameraDirToWPDir(int) {}
    void InterpolateEyePositionToTarget(int, int) {}
    void SetCameraModeByCurrentNode() {}
    void FindNextWP() {}
    void FindPrevWP() {}
    void CheckNeedChangeCameraMode() {}
    //! The route node with that index, searched in the routes; null when none has it.
    SCameraRouteNode* GetCameraWayPointByIndex(int index);
    //! Sets the camera's far clip distance for the stage; nothing to set yet.
    void GetFarClipDistance() {}
    //! The segment's visible flag, which the camera sets from its route nodes.
    bool IsBGSegmentInView(const _BGSegmentNode* segment) const;
    //! The node of a route nearest to p among its first node-count nodes, strictly closer than maxDistance, the
    //! first of equal distances winning; null when none (or for a route that does not exist).
    SCameraRouteNode* FindNearestNodeFromRoute(irr::core::vector3df p, float maxDistance, int route);
    //! True when one of the actor's three nearest route nodes is marked visible.
    bool IsActorInView(const CActorBase* actor) const;
    //! Links every route node to its nearest background segment; there are no route nodes yet.
    void ConnectWP2BGSegment() {}

    //! The routes and the current node; LoadWP builds them once the camera lands (the tests set them).
    int m_nRouteCount = 0;
    SCameraRoute* m_pRoutes = nullptr;
    int m_nRouteNodeCount = 0;
    SCameraRouteNode* m_pCurrentNode = nullptr;

private:
    int m_nLoadSceneInCinematic = 0;
    CActor_Hero* m_pTargetActor = nullptr;
};
