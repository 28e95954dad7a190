// The hero's stage with balance sections: a beam 1000 up between two platforms, and a wall ledge 1000 up, each on a
// camera route written by the content builder's design writer (nodes flagged 0x20, the ledge's also 1), followed by
// a game camera on a null-driver scene manager, frame by frame after the hero.
#pragma once

#include "tests/game/hero/HeroStage.h"

#include "game/camera/CGameCamera.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/system/CDevice.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDesignFileWriter.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"

namespace hero_test
{

//! Heights and places of the stage.
constexpr int BALANCE_Y = 1000;
//! The beam runs along -z from z 0 to z -4000 on x -40..40; platforms before and after it.
constexpr int BEAM_START_Z = 0;
constexpr int BEAM_END_Z = -4000;
//! The ledge runs along +x at z LEDGE_Z, 400 deep; its flagged nodes at x -1000 and 1000.
constexpr int LEDGE_Z = 20000;

enum EBalanceRoute
{
    ROUTE_BEAM,
    ROUTE_LEDGE,
    //! The beam's route ending at a flagged node: no node after the section.
    ROUTE_BEAM_CUT,
};

//! The beam, the platforms and the ledge over a floor at 0.
inline std::vector<uint8_t> BuildBalanceCollision()
{
    content::SCollisionMesh mesh;
    AddQuad(mesh, -8000, -8000, 8000, 28000, 0, 0, GROUND_PLAIN);
    AddQuad(mesh, -1500, BEAM_START_Z, 1500, 3000, BALANCE_Y, BALANCE_Y, GROUND_PLAIN);
    AddQuad(mesh, -40, BEAM_END_Z, 40, BEAM_START_Z, BALANCE_Y, BALANCE_Y, GROUND_PLAIN);
    AddQuad(mesh, -1500, -7000, 1500, BEAM_END_Z, BALANCE_Y, BALANCE_Y, GROUND_PLAIN);
    AddQuad(mesh, -5000, LEDGE_Z - 200, 5000, LEDGE_Z + 200, BALANCE_Y, BALANCE_Y, GROUND_PLAIN);
    return CollisionOfMesh(mesh);
}

//! The way points of a route; a route begins at "CameraStartWayPoint".
inline std::vector<content::SDesignWayPoint> BalanceRoute(EBalanceRoute route)
{
    using content::CDemoCameraRoutes;
    struct SNode
    {
        int X, Z, Flags;
    };
    std::vector<SNode> nodes;
    if (route == ROUTE_LEDGE)
        nodes = {{-3000, LEDGE_Z, 0x1}, {-1000, LEDGE_Z, 0x21}, {1000, LEDGE_Z, 0x21}, {3000, LEDGE_Z, 0x1}};
    else if (route == ROUTE_BEAM_CUT)
        nodes = {{0, 2000, 0}, {0, BEAM_START_Z, 0x20}, {0, -2000, 0x20}};
    else
        nodes = {{0, 2000, 0}, {0, BEAM_START_Z, 0x20}, {0, -2000, 0x20}, {0, BEAM_END_Z, 0x20}, {0, -6000, 0}};
    std::vector<content::SDesignWayPoint> points;
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const int id = static_cast<int>(i);
        points.push_back(CDemoCameraRoutes::point(id, nodes[i].X, BALANCE_Y, nodes[i].Z,
                                                  i + 1 < nodes.size() ? id + 1 : -1,
                                                  i == 0 ? "CameraStartWayPoint" : "balance", nodes[i].Flags));
    }
    return points;
}

struct SBalanceStageOptions
{
    int Mode = 1;
    EBalanceRoute Route = ROUTE_BEAM;
    //! Where the hero stands (on the stage's surface below) and which way he faces.
    int X = 0;
    int Z = -1000;
    int Facing = 0;
};

//! The hero's stage with the balance collision, a route and the camera following the hero.
class CBalanceStage
{
public:
    explicit CBalanceStage(const SBalanceStageOptions& o = SBalanceStageOptions())
        : stage(StageOptions(o)), m_pDevice(irr::createDevice(irr::video::EDT_NULL))
    {
        // The clips the balance and spin states play, on places of their own (the spin over the attack table's
        // frames 308-328, the finishing blow over 3003-3014).
        auto& c = BankClips();
        for (int slot : {54, 55, 56, 57, 62, 63, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 160})
            c[slot] = {200000 + slot * 2000, 400};
        c[25] = {10200, 1200};
        c[34] = {100000, 700};
        c[35] = {13000, 500};
        c[47] = {14000, 600};
        c[150] = {200000 + 150 * 2000, 700};
        c[154] = {200000 + 154 * 2000, 700};
        c[157] = {200000 + 157 * 2000, 300};
        c[158] = {200000 + 158 * 2000, 1500};

        const std::vector<uint8_t> design =
            content::CDesignFileWriter::write({RouteElement(BalanceRoute(o.Route))});
        m_bRouteLoaded = m_Routes.LoadDesign(design.data(), static_cast<long>(design.size()), "balance.lev");
        camera.m_pGameObjectManager = &m_Routes;
        camera.m_pActorsManager = &stage.m_Actors;
        camera.m_pAIManager = &stage.m_AI;
        camera.m_pBackGround = &stage.m_BG;
        camera.m_pSceneManager = m_pDevice ? m_pDevice->getSceneManager() : nullptr;
        camera.Initialize();
        camera.AddCameraSceneNode();
        stage.m_BG.m_pCamera = &camera;

        CTestHero* hero = stage.hero;
        hero->m_pTiltDevice = &m_Device;
        hero->m_vPos.set(static_cast<float>(o.X), static_cast<float>(BALANCE_Y) + 10.0f, static_cast<float>(o.Z));
        hero->PutOnGround();
        hero->m_vPrevPos = hero->m_vPos;
        hero->m_nFacing = hero->m_nTargetFacing = hero->m_nAngleY = o.Facing;
        camera.LoadWP();
        camera.SetTargetActor(hero);
        camera.InitBackDis();
        camera.UpdateCamera();
        camera.StickCameraDirToWPDir(1);
        camera.InterpolateEyePositionToTarget(1, 0);
        // The route's set-up turns the hero to the segment; the test's facing stands.
        hero->m_nFacing = hero->m_nTargetFacing = hero->m_nAngleY = o.Facing;
        hero->m_nCameraYaw = camera.m_nViewYaw & 0xFFFF;
    }

    ~CBalanceStage()
    {
        stage.m_BG.m_pCamera = nullptr;
        camera.m_pHero = nullptr;
        if (m_pDevice)
            m_pDevice->drop();
    }

    CBalanceStage(const CBalanceStage&) = delete;
    CBalanceStage& operator=(const CBalanceStage&) = delete;

    //! One frame of the hero, then the camera's.
    void Frame(std::initializer_list<int> down = {}, std::initializer_list<int> up = {})
    {
        stage.Frame(down, up);
        camera.UpdateCamera();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    //! Frames with keys held (pressed before the first, released after the last).
    void Hold(std::initializer_list<int> keys, int n)
    {
        for (int i = 0; i < n; ++i)
            Frame(i == 0 ? keys : std::initializer_list<int>{});
        Release(keys);
    }
    void Release(std::initializer_list<int> keys)
    {
        for (int k : keys)
            stage.m_Pad.KeyClick(k, false);
    }
    //! Runs frames until the hero is in state and sub-state (-1: any) or n frames pass; true when it got there.
    bool RunUntil(int state, int subState, int n = 400)
    {
        auto there = [&]
        { return stage.hero->m_nState == state && (subState < 0 || stage.hero->m_nSubState == subState); };
        for (int i = 0; i < n && !there(); ++i)
            Frame();
        return there();
    }
    //! One accelerometer reading: y above 0 turns the y angle below 90 degrees (left), x above 0 the x angle (walk).
    void Tilt(double x, double y) { m_Device.SetAccelerometer(x, y, 0.0); }

    CHeroStage stage;
    CGameCamera camera;
    CGameObjectManager m_Routes;
    //! The tilt the hero reads (level: a reading of 0).
    CDevice m_Device{nullptr};
    irr::IrrlichtDevice* m_pDevice = nullptr;
    bool m_bRouteLoaded = false;

private:
    static SHeroStageOptions StageOptions(const SBalanceStageOptions& o)
    {
        SHeroStageOptions h;
        h.Mode = o.Mode;
        h.X = o.X;
        h.Z = o.Z;
        h.Collision = BuildBalanceCollision();
        return h;
    }
    static content::SDesignElement RouteElement(const std::vector<content::SDesignWayPoint>& points)
    {
        content::SDesignElement element;
        element.Type = DESIGN_ELEMENT_WAYPOINT;
        element.WayPoints = points;
        return element;
    }
};

} // namespace hero_test
