// The companion's content-built stage in play: a design of its own (the companion, level type 116, as the stage's
// hero on level ground, with the demo camera routes), written through the content builder's stage and design writers
// into the test's own archive and mounted beside the shared demo bundle; the companion made by the level factory on
// the stage's pad, with a tilt device and the bundle's skin, clips, light and shadow.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/hero/MuleStage.h"

#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

namespace mule_test
{

//! A stage the bundle does not build, for these tests alone: its files live in the test's own archive, never in the bundle.
constexpr int PLAY_STAGE = 15;
constexpr int PLAY_GROUND_Y = 0;
constexpr int PLAY_AT[2] = {0, -1400};

inline std::vector<uint8_t> BuildMuleStageArchive()
{
    content::SDesignActor mule = content::CDemoPropStage::hero(PLAY_AT[0], PLAY_AT[1], PLAY_GROUND_Y);
    mule.Record.Type = 116;
    // Hit points, scale in hundredths, ..., the stomp's damage.
    mule.Properties = {100, 40, 0, 0, 0, 0, 25};
    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(PLAY_STAGE),
                                            content::CDemoPropStage::flatOptions(PLAY_STAGE, PLAY_GROUND_Y),
                                            content::CDemoPropStage::design({mule}), nullptr))
        return {};
    return zip.build();
}

inline const std::vector<uint8_t>& MuleStageArchive()
{
    static const std::vector<uint8_t> archive = BuildMuleStageArchive();
    return archive;
}

//! The level factory's companion: the test's, on the stage's game and pad.
inline CActorBase* MakeMule(int type)
{
    if (type != 116)
        return nullptr;
    auto* mule = new CTestMule();
    mule->m_pGame = enemy_stage::HeroHome().Game;
    mule->m_pPad = enemy_stage::HeroHome().Pad;
    return mule;
}

//! The stage in play in a frame mode (1: 30 ms, 0: 60 ms).
struct SMulePlayStage : enemy_play::CEnemyPlayStage
{
    //! stage, archive: another stage of type 116 (null archive: the bundle's own stage).
    explicit SMulePlayStage(int mode, bool nullDriver = true, int stage = PLAY_STAGE,
                            const std::vector<uint8_t>* archive = &MuleStageArchive())
        : CEnemyPlayStage(stage, mode, nullptr, archive, nullDriver, &MakeMule), m_Device(nullptr)
    {
        CGameObjectManager* objects = m_AI.GetGameObjectManager();
        mule = objects ? dynamic_cast<CTestMule*>(objects->m_pHero) : nullptr;
        m_bReady = mule != nullptr && !objects->m_bLoadFailed;
        if (mule)
            mule->m_pTiltDevice = &m_Device;
    }

    //! One level frame, its real clock moving with it.
    void MuleFrame()
    {
        ++mule->m_nFrame;
        mule->m_nClock += static_cast<unsigned int>(FrameMs());
        Frame();
    }

    //! The tilt as the device reads it (in g along y; the stage's device counts as flipped, so it is negated).
    void Tilt(double g) { m_Device.SetAccelerometer(0.0, -g, 0.0); }

    CDevice m_Device;
    CTestMule* mule = nullptr;
    bool m_bReady = false;
};

} // namespace mule_test
