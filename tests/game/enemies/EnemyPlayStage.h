// A content-built enemy stage in play: the game's engine device on the null driver with the shared demo bundle's
// archives mounted (the stage files and the real enemy models), the stage loaded step by step through the level
// driver, and the design's hero (type 1) made as the enemy level's hero on a pad fed through the touch queue.
#pragma once

#include "tests/SharedDemoBundle.h"
#include "tests/game/enemies/EnemyStage.h"

#include "game/actors/CActorBase.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/input/CTouchPad.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CIrrDevice.h"
#include "game/system/CNDSFile.h"

#include "engine/io/CZipReader.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "tools/content/CZipWriter.h"
#include "engine/scene/ISceneManager.h"
#include "engine/os/Printer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

namespace enemy_play
{

//! Spawn ids asked of a stage's temporary factory (RecordSpawn), with the frame the test says they were asked in.
struct SSpawnRecord
{
    std::vector<std::pair<int, int>> Asked; //!< (frame, spawn id)
    int Frame = 0;
};

inline SSpawnRecord& SpawnRecord()
{
    static SSpawnRecord record;
    return record;
}

//! A temporary factory that records what is asked of it and makes nothing.
inline CActorBase* RecordSpawn(int id)
{
    SpawnRecord().Asked.push_back({SpawnRecord().Frame, id});
    return nullptr;
}

//! The "Stage/" entries of a test's archive, as an archive of their own. The bundle builds every stage id, so a
//! test's own stage is mounted ahead of it; the archive's other files (stand-in models, say) stay behind the
//! bundle's, as before.
inline std::vector<uint8_t> StageEntriesOf(irr::io::IFileSystem* files, const std::vector<uint8_t>& archive)
{
    irr::io::IReadFile* file =
        files->createMemoryReadFile(archive.data(), static_cast<irr::s32>(archive.size()), "stage-entries.bar", false);
    content::CZipWriter zip(true);
    {
        // A "BZIP" prefix is skipped as the file system skips it.
        char prefix[4] = {};
        if (file->read(prefix, 4) != 4 || std::string(prefix, 4) != "BZIP")
            file->seek(0);
        irr::io::CZipReader reader(file, false, false);
        for (irr::u32 i = 0; i < reader.getFileCount(); ++i)
        {
            const std::string name = reader.getFullFileName(i);
            if (name.rfind("Stage/", 0) != 0)
                continue;
            irr::io::IReadFile* entry = reader.openFile(i);
            if (!entry)
                continue;
            std::vector<uint8_t> data(static_cast<size_t>(entry->getSize()));
            entry->read(data.data(), static_cast<irr::s32>(data.size()));
            entry->drop();
            zip.addEntry(name, data, content::EZM_STORED);
        }
    }
    file->drop();
    return zip.build();
}

//! One stage of the demo bundle in play. mode: 1 for 30 ms frames, 0 for 60 ms. temporary: the spawn-id factory
//! (null: the game's own makers only). stageArchive: an archive of the test's own stage files; its "Stage/" entries are
//! mounted ahead of the bundle's, the rest after them; its stage is played as the game plays one, with the stage
//! records made before it loads. nullDriver false: the device draws with the driver type in force (a GL test's screen
//! current). placed: the level types' factory (the design's hero by default; other types the game's makers).
//! sharedArchive: stage files mounted after stageArchive and read in place (it outlives the stage), for files many
//! stages share and stageArchive lacks.
class CEnemyPlayStage : public enemy_stage::CEnemyLevelBase
{
public:
    CEnemyPlayStage(int stage, int mode, CActorBase::Factory temporary = nullptr,
                    const std::vector<uint8_t>* stageArchive = nullptr, bool nullDriver = true,
                    CActorBase::Factory placed = &enemy_stage::MakePlaced,
                    const std::vector<uint8_t>* sharedArchive = nullptr)
        : m_Touch(&m_Pad)
    {
        irr::os::Printer::setLogger(nullptr);
        // GL tests open their screen first: the device then draws on its context.
        if (nullDriver)
            CIrrDevice::SetDriverType(irr::video::EDT_NULL);
        m_pDevice = std::make_unique<CIrrDevice>();
        irr::io::IFileSystem* files = CIrrDevice::GetFileSystem();
        CNDSFile::SetFileSystem(files);
        if (stageArchive)
        {
            m_StageEntries = StageEntriesOf(files, *stageArchive);
            if (sharedArchive)
                m_SharedStageEntries = StageEntriesOf(files, *sharedArchive);
            for (const std::vector<uint8_t>* entries : {&m_StageEntries, &m_SharedStageEntries})
            {
                if (entries->empty())
                    continue;
                irr::io::IReadFile* file = files->createMemoryReadFile(
                    entries->data(), static_cast<irr::s32>(entries->size()), "stage-entries.bar", false);
                const bool mounted = files->addZipFileArchive(file, false, false);
                file->drop();
                if (!mounted)
                    return;
            }
        }
        for (const char* archive : {"data.bar", "data2.bar"})
            if (!files->addZipFileArchive((testsupport::sharedDemoBundle() / archive).string().c_str(), true, false))
                return;
        if (stageArchive)
        {
            m_StageArchive = *stageArchive;
            irr::io::IReadFile* file = files->createMemoryReadFile(
                m_StageArchive.data(), static_cast<irr::s32>(m_StageArchive.size()), "stage.bar", false);
            const bool mounted = files->addZipFileArchive(file, false, false);
            file->drop();
            if (!mounted)
                return;
            if (sharedArchive)
            {
                file = files->createMemoryReadFile(sharedArchive->data(), static_cast<irr::s32>(sharedArchive->size()),
                                                   "shared-stage.bar", false);
                const bool sharedMounted = files->addZipFileArchive(file, false, false);
                file->drop();
                if (!sharedMounted)
                    return;
            }
            m_Game.CreateStageRecords();
        }
        BeginLevel(mode, temporary, placed);
        CBackGround* back = m_AI.GetBackGround();
        back->m_pSceneManager = CIrrDevice::GetSceneManager();
        back->m_pVideoDriver = CIrrDevice::GetVideoDriver();
        m_AI.StartLoad(stage, 0);
        int result = -1;
        for (int i = 0; i < 200 && result == -1; ++i)
            result = m_AI.UpdateLoadByStep();
        TakeHero();
        m_bLoaded = result == 0 && hero;
    }

    ~CEnemyPlayStage()
    {
        // The level goes before the device its scene lives on.
        EndLevel();
        CNDSFile::SetFileSystem(nullptr);
        m_pDevice.reset();
        CIrrDevice::SetDriverType(irr::video::EDT_OGLES1);
    }

    //! The ground's height under (x, z), looked for from 5000 down; NaN where there is none.
    float Ground(float x, float z) const
    {
        float y = 0.0f;
        return m_AI.GetBackGround()->GetHeight(x, z, 5000.0f, &y, nullptr, nullptr, nullptr, 0, nullptr)
                   ? y
                   : std::nanf("");
    }

    //! One level frame as the play loop runs it: the level, then the scene's animators by the same time (the clips'
    //! clocks and their end callbacks). The touch keys reported before it reach the pad and are cleared after it.
    void Frame()
    {
        StepLevel();
        if (irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager())
            scene->update(static_cast<irr::f32>(FrameMs()), false);
        m_Touch.Clear();
    }

    //! Frames (at most limitMs of them) until done says so, the stick held up (the camera's forward) meanwhile when
    //! asked and let go after; whether it did.
    bool RunUntil(const std::function<bool()>& done, int limitMs, bool stickUp = false)
    {
        bool reached = done();
        for (int f = 0; f < limitMs / FrameMs() && !reached; ++f)
        {
            if (stickUp)
                m_Touch.Touch(10);
            Frame();
            reached = done();
        }
        if (stickUp)
            m_Touch.UnTouch(10);
        return reached;
    }

    CActor_Enemy* Enemy(int id) const { return dynamic_cast<CActor_Enemy*>(Actor(id)); }

    //! Puts the hero at a place on the ground (y as given) facing towards a point (his facing and the one he turns
    //! to: his update takes his node's facing from them).
    void PlaceHero(const irr::core::vector3df& at, const irr::core::vector3df& facing)
    {
        hero->m_vPos = hero->m_vPrevPos = at;
        const irr::core::vector3df d = facing - at;
        hero->m_nAngleY = hero->m_nFacing = hero->m_nTargetFacing = CVectorHelper::DegreeFromCoordinate(d.X, d.Z);
    }

    //! The hero at a place on the ground facing along dir, waiting, at full health and open to a blow.
    void HoldHero(const irr::core::vector3df& at, const irr::core::vector3df& dir)
    {
        PlaceHero(at, at + dir);
        hero->m_vFootPos = hero->m_vPrevFootPos = at;
        hero->SetState(HERO_STATE_WAIT, 0, 0);
        hero->m_nHP = 100;
        hero->m_nInvincible = 0;
    }

    //! The hero waiting at (x, z) facing the point (fx, fz), then two frames: the props measure him in the first
    //! (after his own update), he finds what is within reach in the second.
    void Stand(float x, float z, float fx, float fz)
    {
        HoldHero(irr::core::vector3df(x, 0.0f, z), irr::core::vector3df(fx - x, 0.0f, fz - z));
        Frame();
        Frame();
    }

    //! One frame with key pressed (touched before it and let go after it).
    void Press(int key)
    {
        m_Touch.Touch(key);
        Frame();
        m_Touch.UnTouch(key);
    }

    //! The effects' models and textures mounted as the game mounts them, and the stage's effects manager loaded and
    //! handed to the managers; null when the archive could not be mounted.
    CSpecialFXManager* LoadEffects()
    {
        if (!CIrrDevice::GetFileSystem()->addZipFileArchive(
                (testsupport::sharedDemoBundle() / "sfx.bar").string().c_str(), true, false))
            return nullptr;
        m_Game.LoadSFX();
        CSpecialFXManager* fx = m_Game.GetSpecialFXManager();
        m_AI.SetSpecialFXManager(fx);
        if (fx)
            fx->SetAIManager(&m_AI);
        return fx;
    }

    std::vector<uint8_t> m_StageArchive;
    std::vector<uint8_t> m_StageEntries;
    std::vector<uint8_t> m_SharedStageEntries;
    std::unique_ptr<CIrrDevice> m_pDevice;
    CTouchPad m_Touch;
};

} // namespace enemy_play
