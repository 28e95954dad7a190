// The flying stage for the hero's tests: a content-built stage (level ground, the demo's camera routes along +x from
// (400, 1200)) with the hero of level type 157 at the route's start and enemies along the route, played through the
// level world with the shared demo bundle mounted, the tilt given through the game's device.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/hero/HeroStage.h"

#include "game/camera/CGameCamera.h"
#include "engine/scene/ICameraSceneNode.h"
#include "game/system/CDevice.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace fly_test
{

using irr::core::vector3df;

//! A stage the bundle does not build, for these tests alone: its files live in the test's own archive, never in the bundle.
constexpr int STAGE = 17;
constexpr int HERO_AT[2] = {400, 1200};
//! The stand-in enemies' level type and their places: one ahead on the route past the stage's border wall (x 2400),
//! where the flight ends against the wall facing it, one far beside the route, one far off behind.
constexpr int ENEMY_TYPE = 240;
constexpr int ENEMY_FIRST = 1;
constexpr int ENEMY_AT[3][2] = {{3500, 1200}, {3000, 3600}, {1800, -1700}};

//! The hero of type 157 as the test's recording hero, the enemies as stand-ins the apples and the aim can find.
inline CActorBase* MakeFlyPlaced(int type)
{
    if (type == 157)
    {
        auto* hero = new hero_test::CTestHero();
        hero->m_pGame = enemy_stage::HeroHome().Game;
        hero->m_pPad = enemy_stage::HeroHome().Pad;
        hero->m_pBlackScreen = nullptr;
        return hero;
    }
    if (type == ENEMY_TYPE)
        return new hero_test::CTargetActor();
    return nullptr;
}

inline std::vector<uint8_t> BuildStageArchive()
{
    content::SDesignActor hero = content::CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], 0);
    hero.Record.Type = 157;
    std::vector<content::SDesignActor> actors = {hero};
    for (int i = 0; i < 3; ++i)
        actors.push_back(content::CDemoPropStage::standing(ENEMY_FIRST + i, ENEMY_TYPE, ENEMY_AT[i], 0, {}));
    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE),
                                            content::CDemoPropStage::flatOptions(STAGE, 0),
                                            content::CDemoPropStage::design(actors), nullptr))
        return {};
    return zip.build();
}

inline const std::vector<uint8_t>& StageArchive()
{
    static const std::vector<uint8_t> archive = BuildStageArchive();
    return archive;
}

class CFlyStage : public enemy_play::CEnemyPlayStage
{
public:
    //! stage, archive: another stage of type 157 (null archive: the bundle's own stage).
    explicit CFlyStage(int mode = 1, int stage = STAGE, const std::vector<uint8_t>* archive = &StageArchive())
        : CEnemyPlayStage(stage, mode, nullptr, archive, true, &MakeFlyPlaced)
    {
        if (!hero)
            return;
        hero->m_nClock = 1000;
        hero->m_pTiltDevice = &m_Device;
        // The flying stage's clips besides the test bank's: riding, the take-off, hurt, death, the catch and the
        // throw (the catch's fling too).
        auto& clips = hero_test::BankClips();
        clips[104] = {300000, 1000};
        clips[142] = {301000, 1000};
        clips[112] = {302000, 600};
        clips[113] = {303000, 600};
        clips[180] = {305000, 600};
        clips[181] = {304000, 600};
    }

    ~CFlyStage()
    {
        // Route nodes of the test's own are forgotten before they go.
        if (CGameCamera* camera = m_AI.GetGameCamera())
            if (m_bRouteSet)
            {
                camera->m_pCurNode = m_pSavedCur;
                camera->m_pNextNode = m_pSavedNext;
            }
    }

    hero_test::CTargetActor* Enemy(int i) const { return dynamic_cast<hero_test::CTargetActor*>(Actor(ENEMY_FIRST + i)); }
    CGameCamera* Camera() const { return m_AI.GetGameCamera(); }

    //! The device held so that the game reads forward tilt t and sideways tilt s (degrees from level).
    void Tilt(double t, double s)
    {
        CDevice* device = &m_Device;
        // The readings whose angles are 140 + t and 90 + s, in the device's flipped orientation.
        const double deg = 3.14159265358979 / 180.0;
        device->SetAccelerometer(std::cos((140.0 + t) * deg), std::cos((90.0 + s) * deg), 0.0);
    }

    //! One level frame, then the camera's node placed and its view taken as drawing the frame would.
    void Frame()
    {
        CEnemyPlayStage::Frame();
        CGameCamera* camera = Camera();
        if (camera && camera->m_pCameraNode)
        {
            camera->m_pCameraNode->updateAbsolutePosition(false);
            camera->m_pCameraNode->OnRegisterSceneNode();
        }
    }

    //! A press of pad key key in the next frame.
    void Press(int key)
    {
        m_Touch.Touch(key);
        Frame();
        m_Touch.UnTouch(key);
    }

    //! Route nodes of the test's own: A at a, B at b, and further nodes after B, linked and measured.
    void SetRoute(const std::vector<vector3df>& points)
    {
        CGameCamera* camera = Camera();
        if (!m_bRouteSet)
        {
            m_pSavedCur = camera->m_pCurNode;
            m_pSavedNext = camera->m_pNextNode;
            m_bRouteSet = true;
        }
        m_Nodes.assign(points.size(), _CameraWayPointNode());
        for (size_t i = 0; i < points.size(); ++i)
        {
            m_Nodes[i].vPos = points[i];
            m_Nodes[i].pNext = i + 1 < points.size() ? &m_Nodes[i + 1] : nullptr;
            if (i + 1 < points.size())
            {
                vector3df d = points[i + 1] - points[i];
                m_Nodes[i].fSegLength = d.getLength();
                m_Nodes[i].vSegDir = d.normalize();
            }
        }
        camera->m_pCurNode = m_Nodes.empty() ? nullptr : &m_Nodes[0];
        camera->m_pNextNode = m_Nodes.size() > 1 ? &m_Nodes[1] : nullptr;
    }

    //! The device whose tilt the hero reads (no flip host: the flipped orientation).
    CDevice m_Device{nullptr};

private:
    std::vector<_CameraWayPointNode> m_Nodes;
    _CameraWayPointNode* m_pSavedCur = nullptr;
    _CameraWayPointNode* m_pSavedNext = nullptr;
    bool m_bRouteSet = false;
};

} // namespace fly_test
