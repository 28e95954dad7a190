// A stage for running cinematics frame by frame: the hero's test stage (collision ground, actors manager, hero at
// index 0), a camera on a null-driver scene manager, an effects manager for the shakes, actors that record the
// operations a cinematic calls on them, and a cinematic manager linked to all of them that reads content-built
// cinematic records.
#pragma once

#include "game/actors/CActorBase.h"
#include "game/camera/CGameCamera.h"
#include "game/flow/CCinematic.h"
#include "game/flow/CCinematicBlack.h"
#include "game/flow/CCinematicManager.h"
#include "game/level/CDesignReader.h"
#include "game/sfx/CSpecialFXManager.h"
#include "tests/game/hero/HeroStage.h"
#include "tools/content/CCinematicWriter.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/scene/ICameraSceneNode.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace cinematictest
{

//! An actor that writes down the operations a cinematic calls, then does what the base does.
class CRecordingActor : public CActorBase
{
public:
    CRecordingActor()
    {
        m_bActive = 1;
        m_bVisible = 1;
    }
    void SetPosition(int x, int y, int z, bool apply) override
    {
        Log("SetPosition(%d,%d,%d,%d)", x, y, z, apply);
        CActorBase::SetPosition(x, y, z, apply);
    }
    void SetLookAt(int x, int y, int z, bool apply) override
    {
        Log("SetLookAt(%d,%d,%d,%d)", x, y, z, apply);
        CActorBase::SetLookAt(x, y, z, apply);
    }
    void SetCurrentAnimation(int index, bool loop) override
    {
        Log("SetCurrentAnimation(%d,%d)", index, loop);
        CActorBase::SetCurrentAnimation(index, loop);
    }
    void SetVisiable(bool on) override
    {
        Log("SetVisiable(%d)", on);
        CActorBase::SetVisiable(on);
    }
    void SetActive(bool on) override
    {
        Log("SetActive(%d)", on);
        CActorBase::SetActive(on);
    }
    void PROPERTY_SET(int index, int value) override { Log("PROPERTY_SET(%d,%d)", index, value); }
    void SetCinematicState(int state) override { Log("SetCinematicState(%d)", state); }
    void SetCinematicActorState(int state) override { Log("SetCinematicActorState(%d)", state); }
    void SetEffect(int effect, bool on) override { Log("SetEffect(%d,%d)", effect, on); }
    void SetRotateMove(bool on, const irr::core::vector3df& c, int speed, int angle) override
    {
        Log("SetRotateMove(%d,%g,%g,%g,%d,%d)", on, c.X, c.Y, c.Z, speed, angle);
        CActorBase::SetRotateMove(on, c, speed, angle);
    }
    void SetScale(float x, float y, float z) override { Log("SetScale(%g,%g,%g)", x, y, z); }
    void SetEnvMap(irr::scene::ISceneNode* node, bool on, int index) override
    {
        Log("SetEnvMap(%s,%d,%d)", node == m_pSceneNode ? "own node" : "other", on, index);
    }
    void StartCinematic() override { Log("StartCinematic"); }
    void EndCinematic() override { Log("EndCinematic"); }

    template <class... A> void Log(const char* format, A... a)
    {
        char line[128];
        std::snprintf(line, sizeof line, format, a...);
        m_Calls.push_back(line);
    }
    std::vector<std::string> m_Calls;
};

class CinematicRig
{
public:
    static constexpr int HERO = 0;
    static constexpr int ACTOR = 1;
    static constexpr int SECOND_ACTOR = 2;

    CinematicRig() : m_Device{irr::createDevice(irr::video::EDT_NULL)}, m_Fx(&m_Stage.m_Game)
    {
        m_Stage.m_AI.SetSpecialFXManager(&m_Fx);
        m_Camera.m_pAIManager = &m_Stage.m_AI;
        m_Camera.m_pSceneManager = m_Device.pDevice->getSceneManager();
        m_Camera.Initialize();
        m_Camera.AddCameraSceneNode();
        actor = m_Stage.Add(new CRecordingActor());
        second = m_Stage.Add(new CRecordingActor());
        m_Cinematics.m_pActorsManager = &m_Stage.m_Actors;
        m_Cinematics.m_pCamera = &m_Camera;
        m_Cinematics.m_pBackGround = &m_Stage.m_BG;
        m_Cinematics.m_pGameObjectManager = &m_Stage.m_Objects;
        m_Cinematics.m_pAIManager = &m_Stage.m_AI;
        m_Cinematics.m_pGame = &m_Stage.m_Game;
    }

    ~CinematicRig() { m_Stage.m_AI.SetSpecialFXManager(nullptr); }

    CinematicRig(const CinematicRig&) = delete;
    CinematicRig& operator=(const CinematicRig&) = delete;

    //! Reads the cinematics from their records as the level reader does; false when the element is refused.
    bool Load(const std::vector<content::SCinematic>& cinematics)
    {
        const std::vector<uint8_t> bytes = content::CCinematicWriter::records(cinematics);
        CDesignReader reader(bytes.data(), bytes.size(), "cinematic test");
        m_Cinematics.SetCount(static_cast<int>(cinematics.size()));
        return m_Cinematics.LoadFromFile(reader);
    }

    //! One game frame in the level driver's order: cinematics, the actors (each as its kind's update does in a
    //! cinematic), the camera, the effects.
    void Frame()
    {
        m_Cinematics.Update(60.f);
        if (m_Stage.hero->m_bInCinematic)
            m_Stage.Frame();
        for (CActorBase* a : {static_cast<CActorBase*>(actor), static_cast<CActorBase*>(second)})
            if (a->m_bInCinematic)
                a->UpdateCinematic();
        m_Camera.UpdateCamera();
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    irr::core::vector3df CameraPos() const { return m_Camera.GetCameraCinematicPos(); }
    irr::core::vector3df CameraTarget() const { return m_Camera.GetCameraCinematicTarget(); }

    //! First, so that it goes last: the camera node lives in its scene.
    struct SDevice
    {
        irr::IrrlichtDevice* pDevice;
        ~SDevice() { pDevice->drop(); }
    } m_Device;
    hero_test::CHeroStage m_Stage;
    CSpecialFXManager m_Fx;
    CGameCamera m_Camera;
    CRecordingActor* actor = nullptr;
    CRecordingActor* second = nullptr;
    //! Last, so that it goes first: the actors never see their step records freed while they run.
    CCinematicManager m_Cinematics;
};

} // namespace cinematictest
