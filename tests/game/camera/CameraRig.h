// A stage for the camera tests: way points written by the content builder into a design file and loaded by the
// level's way-point reader, a camera on a null-driver scene manager, a hero the tests move, and an actors manager
// that writes the checkpoint file into a folder of the test's own.
#pragma once

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "tests/game/system/CTestDocuments.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDesignFileWriter.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace cameratest
{

//! The hero with the jump-like test the camera asks through its virtual slot.
class CTestHero : public CActor_Hero
{
public:
    bool IsCurrentJumpLikeState() const override { return m_bJumpLike; }
    bool m_bJumpLike = false;
};

inline std::vector<content::SDesignWayPoint> straightRoute(int count, int step, int flags = 0)
{
    std::vector<content::SDesignWayPoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back(content::CDemoCameraRoutes::point(i, step * i, 0, 0, i + 1 < count ? i + 1 : -1,
                                                           i == 0 ? "CameraStartWayPoint" : "wp", flags));
    return points;
}

class CameraRig
{
public:
    //! device: the engine the camera node lives in (a null-driver one when none is given).
    explicit CameraRig(const std::vector<content::SDesignWayPoint>& points, irr::IrrlichtDevice* device = nullptr)
        : m_Documents(std::filesystem::temp_directory_path() /
                      ("garvo_camera_" + std::to_string(::getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        m_pDevice = device ? device : irr::createDevice(irr::video::EDT_NULL);
        if (device)
            device->grab();
        content::SDesignElement element;
        element.Type = DESIGN_ELEMENT_WAYPOINT;
        element.WayPoints = points;
        const std::vector<uint8_t> bytes = content::CDesignFileWriter::write({element});
        m_bLoaded = m_Objects.LoadDesign(bytes.data(), static_cast<long>(bytes.size()), "camera.lev");

        m_Actors.m_pGameObjectManager = &m_Objects;
        m_Actors.m_pCamera = &m_Camera;
        m_Actors.m_ppActors = new CActorBase*[CActorsManager::MAX_ACTORS]();
        m_Camera.m_pActorsManager = &m_Actors;
        m_Camera.m_pGameObjectManager = &m_Objects;
        m_Camera.m_pAIManager = &m_Driver;
        m_Camera.m_pSceneManager = m_pDevice ? m_pDevice->getSceneManager() : nullptr;
        m_Camera.Initialize();
        m_Camera.AddCameraSceneNode();
        m_Hero.m_fFrameTime = 33.333332f;
    }

    ~CameraRig()
    {
        if (m_pDevice)
            m_pDevice->drop();
    }

    CameraRig(const CameraRig&) = delete;
    CameraRig& operator=(const CameraRig&) = delete;

    //! Puts the hero at p on the ground, facing heading, and runs the stage set-up of the camera.
    void SetUp(const irr::core::vector3df& p, int heading, int type = 1)
    {
        m_Hero.m_nType = type;
        Place(p);
        m_Hero.m_vPrevPos = p;
        m_Hero.m_nFacing = heading;
        m_Camera.LoadWP();
        m_Camera.SetTargetActor(&m_Hero);
        m_Camera.InitBackDis();
        m_Camera.UpdateCamera();
        m_Camera.StickCameraDirToWPDir(1);
        m_Camera.InterpolateEyePositionToTarget(1, 0);
    }

    void Place(const irr::core::vector3df& p)
    {
        m_Hero.m_vPrevPos = m_Hero.m_vPos;
        m_Hero.m_vPos = m_Hero.m_vFootPos = m_Hero.m_vGroundPoint = p;
        m_Hero.m_fBodyY = p.Y;
    }

    //! One frame of the hero running by delta at the given speed.
    void Run(const irr::core::vector3df& delta, float speed = 20.0f)
    {
        m_Hero.m_fSpeed = speed;
        Place(m_Hero.m_vPos + delta);
        m_Camera.UpdateCamera();
    }

    std::filesystem::path StatusFile() const { return m_Documents.Path() / CActorsManager::STATUS_FILE; }
    bool StatusFileExists() const { return std::filesystem::exists(StatusFile()); }
    void RemoveStatusFile() const { std::filesystem::remove(StatusFile()); }

    //! Owns actor into the actors manager's list (found by level type).
    void AddActor(CActorBase* actor, int type)
    {
        actor->m_nType = type;
        m_Actors.m_ppActors[m_Actors.m_nActorCount++] = actor;
    }

    //! First made and last gone: the checkpoint file lands in it.
    CTestDocuments m_Documents;
    irr::IrrlichtDevice* m_pDevice = nullptr;
    CAIManager m_Driver{nullptr};
    CGameObjectManager m_Objects;
    CActorsManager m_Actors;
    CGameCamera m_Camera;
    CTestHero m_Hero;
    bool m_bLoaded = false;
};

} // namespace cameratest
