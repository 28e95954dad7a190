// Fuzzes the game camera: the input makes a way-point graph (positions, links, route and checkpoint names, flags),
// written as a design file and read by the level's reader; the camera builds its routes from it and then runs a few
// hundred frames over a hero path, mode switches, zones, cinematics and respawns that the rest of the input gives.
#include "game/bosses/CBoss_Dragon.h"
#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/props/CActor_Mechanisms.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDesignFileWriter.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/ICameraSceneNode.h"

#include <cstdint>
#include <vector>

namespace
{
class CReader
{
public:
    CReader(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}
    uint8_t byte() { return m_nAt < m_nSize ? m_pData[m_nAt++] : 0; }
    int16_t word() { return static_cast<int16_t>(byte() | (byte() << 8)); }
    bool empty() const { return m_nAt >= m_nSize; }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nAt = 0;
};

class CFuzzHero : public CActor_Hero
{
public:
    bool IsCurrentJumpLikeState() const override { return m_bJump; }
    bool m_bJump = false;
};

const char* const NAMES[] = {"CameraStartWayPoint", "CameraStartWayPoint1", "CameraStartWayPoint2", "CP", "wp"};
const int HERO_TYPES[] = {1, 116, 157, 174};
const int STATES[] = {0, 21, 32, 37, 5};

irr::IrrlichtDevice* s_pDevice = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_pDevice = irr::createDevice(irr::video::EDT_NULL);
    irr::os::Printer::setLogger(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    CReader in(data, size);
    const int count = 1 + in.byte() % 48;
    content::SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    for (int i = 0; i < count; ++i)
    {
        const int x = in.word() * 4, y = in.word() / 8, z = in.word() * 4;
        const int link = static_cast<int>(in.byte() % (count + 1)) - 1;
        const int flags = in.word() & 0x3FF;
        points.WayPoints.push_back(content::CDemoCameraRoutes::point(i, x, y, z, link, NAMES[in.byte() % 5], flags));
    }
    const std::vector<uint8_t> bytes = content::CDesignFileWriter::write({points});

    CAIManager driver(nullptr);
    CGameObjectManager objects;
    if (!objects.LoadDesign(bytes.data(), static_cast<long>(bytes.size()), "fuzz"))
        return 0;
    CGameCamera camera;
    camera.m_pGameObjectManager = &objects;
    camera.m_pAIManager = &driver;
    camera.m_pSceneManager = s_pDevice ? s_pDevice->getSceneManager() : nullptr;
    camera.Initialize();
    camera.AddCameraSceneNode();

    CFuzzHero hero;
    hero.m_nType = HERO_TYPES[in.byte() % 4];
    hero.m_fFrameTime = (in.byte() & 1) ? 33.333332f : 66.666664f;
    hero.m_vPos = hero.m_vFootPos = hero.m_vGroundPoint = irr::core::vector3df(in.word() * 4.0f, 0, in.word() * 4.0f);
    hero.m_vPrevPos = hero.m_vPos;
    hero.m_nFacing = static_cast<uint16_t>(in.word());
    CBoss_Dragon boss;
    boss.m_nType = (in.byte() & 1) ? 38 : 212;
    CActor_LaserAid mirror;
    mirror.m_vNormal = irr::core::vector3df(in.word(), in.word(), in.word());
    float speed[7] = {1, 0, -1, 0, 1, 0, 0.5f};

    camera.LoadWP();
    camera.SetTargetActor(&hero);
    camera.InitBackDis();
    camera.UpdateCamera();
    camera.StickCameraDirToWPDir(1);
    camera.InterpolateEyePositionToTarget(1, 0);
    for (int frame = 0; frame < 300; ++frame)
    {
        const uint8_t op = in.byte();
        hero.m_vPrevPos = hero.m_vPos;
        hero.m_vPos += irr::core::vector3df(static_cast<int8_t>(in.byte()) * 4.0f, static_cast<int8_t>(op) / 4.0f,
                                            static_cast<int8_t>(in.byte()) * 4.0f);
        hero.m_vFootPos = hero.m_vPos;
        hero.m_vGroundPoint = hero.m_vPos - irr::core::vector3df(0, (op & 0x10) ? 100.0f : 0.0f, 0);
        hero.m_fBodyY = hero.m_vPos.Y + ((op & 0x20) ? 200.0f : 0.0f);
        hero.m_bJump = (op & 0x40) != 0;
        hero.m_fSpeed = static_cast<float>(in.byte() % 40);
        hero.m_nFacing = (hero.m_nFacing + static_cast<int8_t>(in.byte()) * 64) & 0xFFFF;
        hero.m_nCameraYaw = camera.m_nSegmentYaw;
        hero.m_nLean = static_cast<int8_t>(in.byte()) * 64;
        hero.m_bForward = op & 1;
        hero.m_pStandActor = (op & 2) ? &boss : nullptr;
        hero.m_pHoldActor = (op & 4) ? &mirror : nullptr;
        switch (op % 23)
        {
        case 0:
            camera.SetCameraMode(in.byte() % 13);
            camera.m_pTargetActor = (op & 0x80) ? &boss : nullptr;
            break;
        case 1:
            camera.StartCameraCinematic();
            camera.SetCameraCinematicSpeed((op & 0x80) ? speed : nullptr);
            camera.SetCameraFollowActor((op & 8) ? &boss : nullptr);
            break;
        case 2:
            camera.EndCameracinematic();
            break;
        case 3:
            camera.m_pCheckPointNode = camera.GetCameraWayPointByIndex(in.byte());
            camera.RespawnAtCP();
            break;
        case 4:
            camera.UpdateWPInCinematic();
            break;
        case 5:
            if (CGameObject_WayPoint* p =
                    objects.m_pWayPoints ? objects.m_pWayPoints->GetWayPointFromID(in.byte()) : nullptr)
                p->m_Record.Disabled ^= 1;
            break;
        case 6:
            hero.m_nState = STATES[in.byte() % 5];
            hero.m_nBalanceKind = in.byte() & 1;
            break;
        case 7:
            camera.EnableZoom(in.byte() & 1, in.byte() & 1);
            break;
        case 8:
        {
            const irr::core::vector3df p(in.word(), 0, in.word());
            camera.SetFocusPosition((op & 0x80) ? &p : nullptr, in.word());
            break;
        }
        case 9:
            camera.SetCameraModeByCurrentNode();
            break;
        case 10:
            camera.StartSwing(in.byte(), in.byte() * 4);
            break;
        case 11:
            camera.m_bCinematicPaused = in.byte() & 1;
            camera.m_bCinematicMove = in.byte() & 1;
            break;
        default:
            break;
        }
        camera.UpdateCamera();
        for (int r = 0; r < CGameCamera::MAX_ROUTES; ++r)
            boss.m_pRouteNode[r] = camera.FindNearestNodeFromRoute(boss.m_vPos, 10000.0f, r);
        camera.IsActorInView(&boss);
        camera.GetRationByBillboard(hero.m_vPos);
        camera.GetCameraRationYFromInit();
        if (in.empty() && frame > 20)
            break;
    }
    // The node belongs to the shared scene: it goes with this input.
    if (camera.m_pCameraNode)
        camera.m_pCameraNode->remove();
    return 0;
}
