// The stepwise load of the demo stage 0 through the level driver on the null driver, the frames after it, the
// actor slots and the checkpoint file.
#include "game/actors/CActorBase.h"
#include "game/audio/CVazManager.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CCinematicManager.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_ActorsGroup.h"
#include "game/level/CGameObjectManager_Trigger.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/level/CGameObject_Application.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/bosses/CBoss_Dragon.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_VillagerNormal.h"
#include "game/hero/CActor_Hero.h"
#include "game/props/CActor_Mechanisms.h"
#include "game/props/CActor_Pickup.h"
#include "game/system/AppPaths.h"
#include "game/system/CNDSFile.h"

#include "engine/IrrlichtDevice.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/irrlicht.h"
#include "tests/engine/os/CCaptureLogger.h"
#include "tools/content/CCheckpointFileWriter.h"
#include "tools/content/CDemoEnemyStages.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CZipWriter.h"
#include "tests/game/level/ArchiveMount.h"
#include "tests/game/system/CTestDocuments.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{
//! A level actor of the tests: counts its updates and keeps a small checkpoint blob (its hit points).
class CTestActor : public CActorBase
{
public:
    CTestActor() { m_bActive = 1; }
    void Update() override
    {
        ++m_nUpdates;
        if (m_nDieAfter > 0 && m_nUpdates >= m_nDieAfter)
            m_bActive = false;
    }
    void Save(void* buffer, int* size) override
    {
        *size = 4;
        if (buffer)
            std::memcpy(buffer, &m_nHP, 4);
    }
    void Load(void* buffer, int* size) override
    {
        *size = 4;
        std::memcpy(&m_nHP, buffer, 4);
    }
    bool IsAttackAble(ATTACKTER_TYPE) override { return true; }
    irr::core::aabbox3df* GetBeAttackBox() override { return m_bHasBox ? &m_Box : nullptr; }
    int BeAttacked(ATTACK_PARAM*) override { return m_bAccept ? 1 : 0; }

    int m_nUpdates = 0;
    int m_nDieAfter = 0;
    bool m_bHasBox = true;
    bool m_bAccept = false;
    irr::core::aabbox3df m_Box{0, 0, 0, 10, 10, 10};
};

//! Actors are made inactive and hidden; the game's kinds activate themselves, the tests' stand-ins here.
template <class T> T* Live(T* actor)
{
    actor->m_bActive = 1;
    actor->m_bVisible = 1;
    return actor;
}

// The demo stage's enemy (level type 26) is left to the game's own makers: the real melee villager stands there.
CActorBase* placedFactory(int type)
{
    return type == 26 ? nullptr : new CTestActor();
}

CActorBase* tempFactory(int id)
{
    return id >= 1000 ? new CTestActor() : nullptr;
}

bool Logged(const irr::test::CScopedCaptureLogger& logger, const std::string& text)
{
    for (const auto& e : logger->entries)
        if ((e.text + " " + e.hint).find(text) != std::string::npos)
            return true;
    return false;
}

class CStageLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CActorBase::SetFactories(placedFactory, tempFactory);
        std::snprintf(m_SavedAppPath, sizeof m_SavedAppPath, "%s", g_AppPath);
        m_Cwd = std::filesystem::current_path();
        m_Docs =
            std::filesystem::temp_directory_path() / ("garvo_stage_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_Documents.emplace(m_Docs);
        std::snprintf(g_AppPath, sizeof g_AppPath, "%s", m_Cwd.c_str());

        // A device on the null driver: its scene manager and scene-file cache load the background.
        m_pDevice = irr::createDevice(irr::video::EDT_NULL);
        ASSERT_NE(m_pDevice, nullptr);
        m_pFileSystem = m_pDevice->getFileSystem();
        CNDSFile::SetFileSystem(m_pFileSystem);
        m_pDriver = m_pDevice->getVideoDriver();
        m_pSceneManager = m_pDevice->getSceneManager();
        m_Driver.InitializeAIManagerByStep();
        CBackGround* back = m_Driver.GetBackGround();
        back->m_pSceneManager = m_pSceneManager;
        back->m_pVideoDriver = m_pDriver;
    }

    void TearDown() override
    {
        m_Driver.ReleaseAIManager();
        CNDSFile::SetFileSystem(nullptr);
        if (m_pDevice)
            m_pDevice->drop();
        CActorBase::SetFactories(nullptr, nullptr);
        std::filesystem::current_path(m_Cwd);
        std::snprintf(g_AppPath, sizeof g_AppPath, "%s", m_SavedAppPath);
        std::error_code ec;
        std::filesystem::permissions(m_Docs, std::filesystem::perms::owner_all, ec);
        m_Documents.reset();
    }

    void Mount(const content::CZipWriter& zip) { MountArchive(m_pFileSystem, m_Archives, zip); }

    void MountDemo()
    {
        content::CZipWriter zip(true);
        std::string error;
        ASSERT_TRUE(content::CDemoStage::addTo(zip, &error)) << error;
        Mount(zip);
    }

    //! Runs the steps until 0 (or a failure); returns the results.
    std::vector<int> LoadStage(int stage, int entry)
    {
        m_Driver.StartLoad(stage, entry);
        std::vector<int> results;
        for (int i = 0; i < 100; ++i)
        {
            results.push_back(m_Driver.UpdateLoadByStep());
            if (results.back() != -1)
                break;
        }
        return results;
    }

    std::vector<char> ReadStatusFile() const
    {
        std::ifstream in(m_Docs / CActorsManager::STATUS_FILE, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }

    char m_SavedAppPath[1024] = {};
    std::filesystem::path m_Cwd;
    std::filesystem::path m_Docs;
    std::optional<CTestDocuments> m_Documents;
    irr::IrrlichtDevice* m_pDevice = nullptr;
    irr::io::IFileSystem* m_pFileSystem = nullptr;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    irr::scene::ISceneManager* m_pSceneManager = nullptr;
    std::vector<std::vector<uint8_t>> m_Archives;
    CVazManager m_Vaz;
    CAIManager m_Driver{nullptr};
};
} // namespace

TEST_F(CStageLoadTest, DemoStageZeroLoadsStepByStepAndRunsItsScripts)
{
    MountDemo();
    irr::test::CScopedCaptureLogger logger;
    const std::vector<int> results = LoadStage(0, 0);
    // Steps 0, 1, 2; twenty-nine actors (the chasm's lava vent the last) and the set-up call in step 3; steps 4
    // and 5.
    ASSERT_EQ(results.size(), 35u);
    EXPECT_EQ(results.back(), 0);
    CGameObjectManager* objects = m_Driver.GetGameObjectManager();
    CActorsManager* actors = m_Driver.GetActorsManager();
    EXPECT_FALSE(objects->IsLoading());
    EXPECT_EQ(objects->GetCurrentStageID(), 0);
    EXPECT_NE(m_Driver.GetBackGround()->m_pPhysics, nullptr);
    EXPECT_NE(m_Driver.GetBackGround()->m_pScene, nullptr);
    EXPECT_EQ(m_Vaz.GetCurrentMusicId(), 295);

    // The test's factory leaves the enemy to the game's makers: the melee villager, without a log line.
    EXPECT_EQ(actors->m_nPlacedCount, 29);
    ASSERT_NE(actors->FindActor(6), nullptr);
    EXPECT_NE(dynamic_cast<CEnemy_VillagerNormal*>(actors->FindActor(6)), nullptr);
    EXPECT_FALSE(Logged(logger, "no maker for class"));
    // Taking the stand-in out lets its group fire as for a beaten guard.
    actors->FindActor(6)->SetActive(false);
    ASSERT_NE(objects->m_pHero, nullptr);
    EXPECT_EQ(objects->m_pHero, actors->FindActor(0));
    // The demo places the hero at scene z 1200 looking toward scene z 1300: the facing comes from the negated
    // file values, and its position is the scene one.
    EXPECT_EQ(objects->m_pHero->m_vPos.Z, 1200.0f);
    EXPECT_EQ(objects->m_pHero->m_nAngleY, CVectorHelper::DegreeFromCoordinate(0.0f, 100.0f));
    EXPECT_EQ(actors->FindFirstActor(10), actors->FindActor(1));
    EXPECT_EQ(actors->FindFirstActor(77), nullptr);
    EXPECT_EQ(actors->FindActor(-1), nullptr);
    EXPECT_EQ(actors->FindActor(1024), nullptr);

    CGameObject_Application* app = objects->GetApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->GetMyProperty(4), 1); // entry 0
    EXPECT_EQ(app->GetMyProperty(0), 1); // start script
    EXPECT_EQ(objects->GetString(1), std::string("Beat the guard"));
    EXPECT_EQ(objects->m_pWayPoints->GetWayPointFromName("camera1")->GetPreWayPoint(),
              objects->m_pWayPoints->GetWayPointFromID(0));

    // First frame: the group of the missing enemy fires once and keeps the stage change for the level end.
    m_Driver.Update(30.0f);
    m_Driver.Render();
    EXPECT_EQ(app->GetMyProperty(3), 1);
    EXPECT_EQ(app->GetReportRequest(), 1);
    EXPECT_EQ(app->GetLoadSceneStage(), 1);
    app->SetMyProperty(3, 0);
    for (int i = 0; i < 30; ++i)
        m_Driver.Update(30.0f);
    EXPECT_EQ(app->GetMyProperty(3), 0); // once only
    EXPECT_EQ(app->GetMyProperty(1), 1); // the start script's timer
    EXPECT_EQ(static_cast<CTestActor*>(actors->FindActor(0))->m_nUpdates, 31);
    // The first checkpoint of the stage was written: twenty-eight actors of four bytes, the villager's block, three
    // triggers (the objective's, the pit's and the chasm's), ten camera route nodes.
    EXPECT_EQ(ReadStatusFile().size(), 224u + 28 * 4 + CEnemy_VillagerNormal::SAVE_SIZE + 3 + 10);
}

TEST_F(CStageLoadTest, MissingAndRefusedDesignFilesFailOnceAndStayFailed)
{
    irr::test::CScopedCaptureLogger logger;
    EXPECT_EQ(LoadStage(3, 0), std::vector<int>{static_cast<int>(0x80004005u)});
    EXPECT_EQ(m_Driver.UpdateLoadByStep(), static_cast<int>(0x80004005u));
    EXPECT_TRUE(Logged(logger, "Stage/Stage3/Design.lev"));

    content::CZipWriter zip(true);
    std::vector<uint8_t> bad = content::CDesignFileWriter::write({});
    bad[4] = 3; // three elements that are not there
    ASSERT_TRUE(zip.addEntry("Stage/Stage17/Design.lev", bad, content::EZM_STORED));
    Mount(zip);
    EXPECT_EQ(LoadStage(17, 0), std::vector<int>{static_cast<int>(0x80004005u)});
    EXPECT_TRUE(Logged(logger, "refused"));
    EXPECT_EQ(LoadStage(40, 0), std::vector<int>{static_cast<int>(0x80004005u)});
    EXPECT_TRUE(Logged(logger, "stage 40 outside 0..39"));
}

TEST_F(CStageLoadTest, StageWithoutHeroStillLoads)
{
    content::CZipWriter zip(true);
    ASSERT_TRUE(zip.addEntry("Stage/Stage14/Design.lev", content::CDesignFileWriter::write({}), content::EZM_STORED));
    Mount(zip);
    irr::test::CScopedCaptureLogger logger;
    EXPECT_EQ(LoadStage(14, 0).back(), 0);
    EXPECT_EQ(m_Driver.GetGameObjectManager()->m_pHero, nullptr);
    EXPECT_TRUE(Logged(logger, "no hero"));
    EXPECT_EQ(m_Vaz.GetCurrentMusicId(), -1); // stage 14 has no music
    m_Driver.Update(30.0f);
    m_Driver.Render();
}

TEST_F(CStageLoadTest, TemporaryActorsLingerOneUpdateAndShiftDown)
{
    MountDemo();
    ASSERT_EQ(LoadStage(0, 0).back(), 0);
    CActorsManager* actors = m_Driver.GetActorsManager();
    EXPECT_EQ(actors->CreateTempActor(5), nullptr); // unknown spawn id
    auto* a = static_cast<CTestActor*>(actors->CreateTempActor(1000));
    auto* b = static_cast<CTestActor*>(actors->CreateTempActor(1001));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->m_nType, 1000);
    // The twenty-nine placed actors come first.
    EXPECT_EQ(actors->FindActor(29), a);
    EXPECT_EQ(actors->m_nActorCount, 31);
    a->m_nDieAfter = 1;
    actors->UpdateTempActors(30.0f); // a turns inactive, lingers
    EXPECT_EQ(actors->FindActor(29), a);
    actors->UpdateTempActors(30.0f); // deleted; b moves down and is updated in the same call
    EXPECT_EQ(actors->FindActor(29), b);
    EXPECT_EQ(actors->FindActor(30), nullptr);
    EXPECT_EQ(b->m_nUpdates, 2);
    EXPECT_EQ(actors->m_nTempCount, 1);

    // All slots taken: the new actor is dropped.
    irr::test::CScopedCaptureLogger logger;
    while (actors->m_nActorCount < CActorsManager::MAX_ACTORS)
        ASSERT_NE(actors->CreateTempActor(1000), nullptr);
    EXPECT_EQ(actors->CreateTempActor(1000), nullptr);
    EXPECT_TRUE(Logged(logger, "1024"));
}

TEST_F(CStageLoadTest, AttackBoxResults)
{
    MountDemo();
    ASSERT_EQ(LoadStage(0, 0).back(), 0);
    CActorsManager* actors = m_Driver.GetActorsManager();
    // Every actor the test's factory made (all but the villager) without a box but the target.
    for (int i = 0; i < actors->m_nPlacedCount; ++i)
        if (auto* made = dynamic_cast<CTestActor*>(actors->FindActor(i)))
            made->m_bHasBox = false;
    auto* target = static_cast<CTestActor*>(actors->FindActor(2));
    target->m_bHasBox = true;
    irr::core::aabbox3df touching(10, 0, 0, 20, 10, 10); // shares the face x = 10
    irr::core::aabbox3df apart(10.5f, 0, 0, 20, 10, 10);
    ATTACK_PARAM hit;
    EXPECT_EQ(actors->CheckAttckByAttackBox(&touching, nullptr, &hit, nullptr, -1, -1), 1);
    EXPECT_EQ(actors->CheckAttckByAttackBox(&apart, nullptr, &hit, nullptr, -1, -1), 0);
    target->m_bAccept = true;
    EXPECT_EQ(actors->CheckAttckByAttackBox(&touching, nullptr, &hit, nullptr, -1, -1), 2);
    EXPECT_EQ(actors->CheckAttckByAttackBox(&touching, target, &hit, nullptr, -1, -1), 0);
    EXPECT_EQ(actors->CheckAttckByAttackBox(&touching, nullptr, &hit, nullptr, 10, -1), 0);
}

TEST_F(CStageLoadTest, CheckpointSurvivesARestartAndAFailedWrite)
{
    MountDemo();
    ASSERT_EQ(LoadStage(0, 0).back(), 0);
    CActorsManager* actors = m_Driver.GetActorsManager();
    actors->FindActor(3)->m_nHP = 42;
    m_Driver.GetGameObjectManager()->m_pTriggers->GetTriggerFromID(0)->m_Record.Disabled = 1;
    actors->SaveStatus();
    const std::vector<char> saved = ReadStatusFile();
    ASSERT_EQ(saved.size(), 224u + 28 * 4 + CEnemy_VillagerNormal::SAVE_SIZE + 3 + 10);
    EXPECT_EQ(saved[224 + 28 * 4 + CEnemy_VillagerNormal::SAVE_SIZE], 1);     // the first trigger's byte
    EXPECT_EQ(saved[224 + 28 * 4 + CEnemy_VillagerNormal::SAVE_SIZE + 1], 0); // the pit's

    // A failed write (read-only folder) leaves the file byte-identical, with a log line.
    if (::geteuid() != 0)
    {
        std::filesystem::permissions(m_Docs, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        actors->FindActor(3)->m_nHP = 7;
        irr::test::CScopedCaptureLogger logger;
        actors->SaveStatus();
        EXPECT_TRUE(Logged(logger, "checkpoint not saved"));
        std::filesystem::permissions(m_Docs, std::filesystem::perms::owner_all);
        EXPECT_EQ(ReadStatusFile(), saved);
    }

    // "Restart": the stage loads again fresh, then restores from the file.
    ASSERT_EQ(LoadStage(0, 0).back(), 0); // takes a fresh checkpoint of the new stage
    actors = m_Driver.GetActorsManager();
    {
        std::ofstream out(m_Docs / CActorsManager::STATUS_FILE, std::ios::binary);
        out.write(saved.data(), static_cast<std::streamsize>(saved.size()));
    }
    EXPECT_EQ(actors->FindActor(3)->m_nHP, 0);
    ASSERT_TRUE(actors->LoadStatusFromFile(1));
    actors->LoadStatus();
    EXPECT_EQ(actors->FindActor(3)->m_nHP, 42);
    EXPECT_EQ(m_Driver.GetGameObjectManager()->m_pTriggers->GetTriggerFromID(0)->m_Record.Disabled, 1);

    // A file of another stage's sizes, a truncated one, a deleted one: no restore.
    std::vector<char> truncated(saved.begin(), saved.end() - 1);
    std::vector<char> small(saved.begin(), saved.begin() + 200);
    for (const std::vector<char>& bytes : {truncated, small})
    {
        std::ofstream out(m_Docs / CActorsManager::STATUS_FILE, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        EXPECT_FALSE(actors->LoadStatusFromFile(1));
    }
    ASSERT_TRUE(actors->DeleteStatusFile());
    const std::vector<char> deleted = ReadStatusFile();
    EXPECT_EQ(deleted, (std::vector<char>{1, 0, 0, 0}));
    EXPECT_FALSE(actors->LoadStatusFromFile(0));
}

TEST_F(CStageLoadTest, RenderBeforeAnyStageTakesNoCheckpoint)
{
    m_Driver.Render();
    m_Driver.Update(30.0f);
    EXPECT_FALSE(std::filesystem::exists(m_Docs / CActorsManager::STATUS_FILE));
    m_Driver.SetAIFPSMode(5);
    EXPECT_EQ(m_Driver.GetAIFPSMode(), 5);
}

TEST_F(CStageLoadTest, CheckpointFilesFromTheBuilder)
{
    MountDemo();
    ASSERT_EQ(LoadStage(0, 0).back(), 0);
    CActorsManager* actors = m_Driver.GetActorsManager();
    content::SCheckpoint checkpoint;
    checkpoint.ActorCount = 29;            // the placed records
    // Twenty-eight actors made, four bytes each, and the villager's block (no hit points: it stays beaten).
    checkpoint.ActorData.assign(28 * 4 + CEnemy_VillagerNormal::SAVE_SIZE, 0);
    checkpoint.ActorData[4 * 2] = 9;       // the actor in slot 2 gets 9 hit points
    checkpoint.Triggers = {1, 0, 0}; // the objective's trigger disabled, the pit's and the chasm's not
    checkpoint.CameraNodes.assign(10, 0); // stage 0's ten route nodes
    checkpoint.Status[5] = 0;
    checkpoint.Status[3] = 4;
    checkpoint.Music = 303;
    auto put = [&](const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(m_Docs / CActorsManager::STATUS_FILE, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };

    put(content::CCheckpointFileWriter::write(checkpoint));
    ASSERT_TRUE(actors->LoadStatusFromFile(1));
    EXPECT_EQ(m_Driver.GetGameObjectManager()->m_aStatus[3], 4);
    actors->LoadStatus();
    EXPECT_EQ(actors->FindActor(2)->m_nHP, 9);
    EXPECT_EQ(m_Vaz.GetCurrentMusicId(), 303);

    struct SCase
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool header; // LoadStatusFromFile(0) still reads the saved block
    };
    const int ACTOR_BYTES = 28 * 4 + CEnemy_VillagerNormal::SAVE_SIZE;
    // A file whose header claims other sizes than the data it holds is damaged; a whole one of another stage's
    // sizes still gives its saved block.
    const SCase cases[] = {
        {"deleted", content::CCheckpointFileWriter::deleted(), false},
        {"under 224 bytes", content::CCheckpointFileWriter::truncated(checkpoint, 223), false},
        {"missing its last byte",
         content::CCheckpointFileWriter::truncated(checkpoint, 224 + ACTOR_BYTES + 3 + 9), false},
        {"other actor size", content::CCheckpointFileWriter::mismatched(checkpoint, ACTOR_BYTES + 4, 2, 0), false},
        {"other trigger count", content::CCheckpointFileWriter::mismatched(checkpoint, ACTOR_BYTES, 4, 0), false},
        {"camera nodes the stage lacks",
         content::CCheckpointFileWriter::mismatched(checkpoint, ACTOR_BYTES, 2, 3), false},
        {"more camera nodes than the stage",
         content::CCheckpointFileWriter::mismatched(checkpoint, ACTOR_BYTES, 2, 11), true},
    };
    for (const SCase& c : cases)
    {
        put(c.bytes);
        irr::test::CScopedCaptureLogger logger;
        EXPECT_FALSE(actors->LoadStatusFromFile(1)) << c.name;
        EXPECT_TRUE(Logged(logger, "not restored")) << c.name;
        EXPECT_EQ(actors->LoadStatusFromFile(0), c.header) << c.name;
    }
}

TEST_F(CStageLoadTest, DamagedCheckpointFileIsKeptBesideItAndTheNextCheckpointIsFresh)
{
    MountDemo();
    ASSERT_EQ(LoadStage(0, 0).back(), 0);
    CActorsManager* actors = m_Driver.GetActorsManager();
    const std::vector<char> taken = ReadStatusFile();
    const std::vector<uint8_t> whole(taken.begin(), taken.end());
    std::vector<uint8_t> wrongTag = whole;
    wrongTag[0] = 7;
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    struct SDamage
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const SDamage cases[] = {
        {"wrong tag", wrongTag},
        {"short", std::vector<uint8_t>(whole.begin(), whole.end() - 1)},
        {"over-long", longer},
        {"empty", {}},
    };
    const std::filesystem::path copy = m_Docs / (std::string(CActorsManager::STATUS_FILE) + ".damaged");
    {
        std::ofstream out(copy, std::ios::binary);
        out << "older copy"; // replaced
    }
    auto put = [&](const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(m_Docs / CActorsManager::STATUS_FILE, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    auto kept = [&]()
    {
        std::ifstream in(copy, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    for (const SDamage& c : cases)
    {
        SCOPED_TRACE(c.name);
        put(c.bytes);
        irr::test::CScopedCaptureLogger logger;
        EXPECT_FALSE(actors->LoadStatusFromFile(0));
        EXPECT_FALSE(actors->LoadStatusFromFile(1));
        EXPECT_EQ(kept(), c.bytes);
        EXPECT_TRUE(Logged(logger, copy.string()));
        EXPECT_TRUE(Logged(logger, c.name));

        actors->SaveStatus();
        const std::vector<char> fresh = ReadStatusFile();
        EXPECT_EQ(fresh.size(), whole.size());
        EXPECT_TRUE(actors->LoadStatusFromFile(1));
        EXPECT_EQ(kept(), c.bytes);
    }

    // A whole checkpoint and a new game's mark are no damage.
    std::filesystem::remove(copy);
    irr::test::CScopedCaptureLogger logger;
    EXPECT_TRUE(actors->LoadStatusFromFile(0));
    ASSERT_TRUE(actors->DeleteStatusFile());
    EXPECT_FALSE(actors->LoadStatusFromFile(0));
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_FALSE(Logged(logger, "damaged"));
}

namespace
{
CActorBase* pickupFactory(int id)
{
    switch (id)
    {
    case 10:
        return Live(new CActor_Bonus());
    case 31:
    case 44:
    case 196:
        return Live(new CActor_Heart());
    case 32:
        return Live(new CActor_Gift());
    default:
        return new CTestActor();
    }
}

struct SPickupCase
{
    int type;
    int mode;
    int state; // 0 resting, 1 thrown
    float distance;
    bool flying; // Fly was called
    bool taken;  // SetUnable was called
};

//! Puts a pickup of the query's kinds at rest (or thrown) with a collect mode.
void SetPickup(CActorBase* pickup, int state, int mode)
{
    if (auto* coin = dynamic_cast<CActor_Bonus*>(pickup))
    {
        coin->m_nState = state;
        coin->m_nCollectMode = mode;
    }
    else if (auto* heart = dynamic_cast<CActor_Heart*>(pickup))
    {
        heart->m_nState = state;
        heart->m_nCollectMode = mode;
    }
    else if (auto* gift = dynamic_cast<CActor_Gift*>(pickup))
    {
        gift->m_nState = state;
        gift->m_nCollectMode = mode;
    }
}

bool PickupFlying(CActorBase* pickup)
{
    if (auto* coin = dynamic_cast<CActor_Bonus*>(pickup))
        return coin->m_bFlying;
    auto* heart = dynamic_cast<CActor_Heart*>(pickup);
    return heart && heart->m_bFlying;
}

bool PickupTaken(CActorBase* pickup)
{
    if (auto* heart = dynamic_cast<CActor_Heart*>(pickup))
        return !heart->IsActivate(); // a taken key is out of play
    auto* gift = dynamic_cast<CActor_Gift*>(pickup);
    return gift && !gift->IsActivate(); // a taken gift is out of play
}
} // namespace

TEST(CActorsManagerQueryTest, PickupsByTypeModeAndDistance)
{
    const SPickupCase cases[] = {
        {10, 0, 0, 449.9f, true, false},  {10, 0, 0, 450.0f, false, false}, {10, 1, 0, 999999.0f, true, false},
        {10, 2, 0, 1.0f, false, false},   {10, 1, 1, 1.0f, false, false}, // a thrown coin is not taken
        {31, 0, 0, 299.0f, true, false},  {31, 1, 0, 99999.0f, true, false}, {31, 1, 1, 1.0f, false, false},
        {44, 0, 0, 449.0f, true, false},  {44, 0, 0, 450.0f, false, false},  {196, 0, 0, 299.9f, false, true},
        {196, 0, 0, 300.0f, false, false}, {32, 0, 0, 299.0f, false, true},  {32, 2, 0, 1.0f, false, false},
        {32, 1, 1, 1.0f, false, false},
    };
    CActorBase::SetFactories(nullptr, pickupFactory);
    for (const SPickupCase& c : cases)
    {
        CActorsManager actors;
        actors.StartLoadActorsFromGameObjectManager();
        auto* eater = static_cast<CTestActor*>(actors.CreateTempActor(1000)); // box 0..10: centre (5, 5, 5)
        CActorBase* pickup = actors.CreateTempActor(c.type);
        SetPickup(pickup, c.state, c.mode);
        pickup->m_vPos.set(5.0f + c.distance, 5.0f, 5.0f);
        actors.CheckEatAble(eater);
        EXPECT_EQ(PickupFlying(pickup), c.flying) << c.type << " " << c.mode << " " << c.distance;
        EXPECT_EQ(PickupTaken(pickup), c.taken) << c.type << " " << c.mode << " " << c.distance;
    }
    CActorBase::SetFactories(nullptr, nullptr);
}

TEST(CActorsManagerQueryTest, WeaponsWitchStandsAndKillAll)
{
    CActorBase::SetFactories(nullptr, pickupFactory);
    CGameObjectManager objects;
    CActorsManager actors;
    actors.m_pGameObjectManager = &objects;
    actors.StartLoadActorsFromGameObjectManager();

    struct CWeapon : CTestActor
    {
        bool IsWeaponActor() const override { return true; }
        float GetWeaponSize() const override { return 100.0f; }
        int GetWeaponDirection() const override { return m_nDirection; }
        int m_nDirection = -1;
    };
    CActorBase* hero = actors.CreateTempActor(1000);
    objects.m_pHero = hero;
    hero->m_nAngleY = 0;
    auto* weapon = new CWeapon();
    weapon->m_fHeroDistance = 50.0f;
    weapon->m_nHeroAngle = 0; // the hero stands behind the weapon's line: it looks away
    actors.m_ppActors[actors.m_nActorCount++] = weapon;
    ++actors.m_nTempCount;
    EXPECT_EQ(actors.IsHeroNearWeaponActor(), weapon); // any direction
    weapon->m_nDirection = 0;
    EXPECT_EQ(actors.IsHeroNearWeaponActor(), nullptr);
    weapon->m_nHeroAngle = 0x8000; // now in front of the hero
    EXPECT_EQ(actors.IsHeroNearWeaponActor(), weapon);
    weapon->m_fHeroDistance = 100.0f;
    EXPECT_EQ(actors.IsHeroNearWeaponActor(), nullptr);

    // Kill all: enemies that refuse the hit lose their hit points; the hero and other actors are left alone.
    struct CEnemy : CTestActor
    {
        bool IsEnemy() const override { return true; }
    };
    auto* enemy = Live(new CEnemy());
    enemy->m_nHP = 5;
    actors.m_ppActors[actors.m_nActorCount++] = enemy;
    ++actors.m_nTempCount;
    hero->m_nHP = 3;
    weapon->m_nHP = 4;
    actors.MakeAllDie();
    EXPECT_EQ(enemy->m_nHP, 0);
    EXPECT_EQ(hero->m_nHP, 3);
    EXPECT_EQ(weapon->m_nHP, 4);
    actors.ReleaseActors();
    CActorBase::SetFactories(nullptr, nullptr);
}

TEST_F(CStageLoadTest, CheckpointDuringACinematicIsTakenByTheFirstRenderAfterIt)
{
    MountDemo();
    ASSERT_EQ(LoadStage(0, 0).back(), 0);
    std::filesystem::remove(m_Docs / CActorsManager::STATUS_FILE);
    CCinematicManager* cinematics = m_Driver.GetCinematicManager();
    cinematics->m_bRun = 1;
    m_Driver.GetActorsManager()->SaveStatus();
    EXPECT_EQ(m_Driver.GetActorsManager()->m_bSavePending, 1);
    m_Driver.Render();
    EXPECT_FALSE(std::filesystem::exists(m_Docs / CActorsManager::STATUS_FILE));
    cinematics->m_bRun = 0;
    m_Driver.Render();
    EXPECT_TRUE(std::filesystem::exists(m_Docs / CActorsManager::STATUS_FILE));
    EXPECT_EQ(m_Driver.GetActorsManager()->m_bSavePending, 0);
}

TEST_F(CStageLoadTest, FreezeGroupsAndThePostCinematicHook)
{
    MountDemo();
    ASSERT_EQ(LoadStage(0, 0).back(), 0);
    CGameObjectManager* objects = m_Driver.GetGameObjectManager();
    CGameObject_Application* app = objects->GetApplication();
    auto* coin = static_cast<CTestActor*>(m_Driver.GetActorsManager()->FindActor(1));

    // Freeze: every placed actor runs with a frame time of 0.
    int on[] = {1};
    app->ExecuteMethod(35, 1, on);
    m_Driver.Update(30.0f);
    EXPECT_EQ(coin->m_fFrameTime, 0.0f);
    int off[] = {0};
    app->ExecuteMethod(35, 1, off);
    m_Driver.Update(30.0f);
    EXPECT_EQ(coin->m_fFrameTime, 30.0f);

    // A group's method 0 switches its members; the group of the missing enemy has no member to switch.
    CGameObject_ActorsGroup* group = objects->m_pActorsGroups->GetActorsGroupFromID(0);
    ASSERT_NE(group, nullptr);
    group->m_Record.Members[0] = 1;
    group->ExecuteMethod(0, 1, off);
    EXPECT_FALSE(coin->IsActivate());
    group->ExecuteMethod(0, 1, on);
    EXPECT_TRUE(coin->IsActivate());

    // Method 25 with 5 arms the hook, -1 chooses 1: slot 28 runs in the first frame without a cinematic.
    app->m_nCinematicScript1 = 3; // the demo's timer script sets variable 1
    app->SetMyProperty(1, 0);
    int arm[] = {5};
    int choose[] = {-1};
    m_Driver.GetCinematicManager()->m_bRun = 1;
    app->ExecuteMethod(25, 1, arm);
    app->ExecuteMethod(25, 1, choose);
    m_Driver.Update(30.0f);
    EXPECT_EQ(app->GetMyProperty(1), 0);
    m_Driver.GetCinematicManager()->m_bRun = 0;
    m_Driver.Update(30.0f);
    EXPECT_EQ(app->GetMyProperty(1), 1);
    EXPECT_EQ(app->m_bCinematicWait, 0);

    // Eight timers at most: a ninth request is dropped.
    for (int i = 0; i < 9; ++i)
    {
        int args[] = {1, 1000 + i};
        app->ExecuteMethod(5, 2, args);
    }
    int active = 0;
    for (const auto& t : app->m_aTimers)
        active += t.Active;
    EXPECT_EQ(active, 8);
    for (const auto& t : app->m_aTimers)
        EXPECT_NE(t.Frame, 1008);
}

namespace
{
//! A manager holding the given actors as temporaries, with the first one as the hero.
struct SQueryStage
{
    CGameObjectManager Objects;
    CActorsManager Actors;

    explicit SQueryStage(std::initializer_list<CActorBase*> actors)
    {
        Actors.m_pGameObjectManager = &Objects;
        Actors.StartLoadActorsFromGameObjectManager();
        for (CActorBase* actor : actors)
        {
            Actors.m_ppActors[Actors.m_nActorCount++] = actor;
            ++Actors.m_nTempCount;
        }
        Objects.m_pHero = Actors.FindActor(0);
    }
    ~SQueryStage() { Actors.ReleaseActors(); }
};

//! A mirror the hero may hold: a chest-like prop while it turns.
class CStageLoadHeldMirror : public CActor_LaserAid
{
public:
    bool IsChestActor() const override { return true; }
    float GetChestSize() const override { return 50.0f; }
};

//! An enemy the roar can reach, as the farmer is: scareable, in front of the hero unless told otherwise.
class CStageLoadRoarEnemy : public CActor_Enemy
{
public:
    bool IsCanbeScare() const override { return true; }
    int GetScareDistance() const override { return m_nScareDistance; }
    bool IsInFrontOfHero() const override { return m_bInFront; }
    int m_nScareDistance = 500;
    bool m_bInFront = true;
};

//! A troll as the roar query reaches it: a listener that counts the roars.
class CStageLoadTroll : public CActorBase, public CActor_RoarListener
{
public:
    void ProcessHeorRoar() override { ++m_nRoars; }
    int m_nRoars = 0;
};
} // namespace

TEST(CActorsManagerQueryTest, ChestsRopesLaserAidsTreadsAndRoar)
{
    auto* hero = Live(new CActor_Hero());
    hero->m_nType = 1;
    // A mirror (hold kind 3) within twice its size, the hero behind its front (+z).
    auto* mirror = Live(new CStageLoadHeldMirror());
    mirror->m_nHoldKind = 3;
    mirror->m_fHeroDistance = 99.0f;
    mirror->m_vPos.set(0, 0, 0);
    hero->m_vPos.set(0, 0, -100);
    // A chest (hold kind 1), idle, 600 away: within twice its size of 500.
    auto* chest = Live(new CActor_Chest());
    chest->m_nHoldKind = 1;
    chest->m_vPos.set(5000, 0, 0);
    chest->m_fHeroDistance = 600.0f;
    chest->m_nHeroAngle = 0x4000; // the hero faces it at facing 0xC000
    hero->m_nAngleY = 0xC000;
    auto* rope = Live(new CActor_Rope());
    rope->m_vTop.set(1000, 2000, 0);
    rope->m_vBottom.set(1000, 0, 0);
    auto* aid = Live(new CActor_LaserAid());
    aid->m_nType = 136;
    aid->m_vOrigin.set(500, 50, 0);
    auto* tread = Live(new CActor_SwitchTread());
    tread->m_vPos.set(-240, 0, -200); // its box: x -490 to 10, y -100 to 100, z -450 to 50
    auto* troll = Live(new CStageLoadTroll());
    troll->m_nType = 186;
    auto* enemy = Live(new CStageLoadRoarEnemy());
    enemy->m_nScareDistance = 300;
    enemy->m_fHeroDistance = 299.0f;
    auto* skeleton = Live(new CStageLoadRoarEnemy());
    skeleton->m_nType = 158;
    skeleton->m_nScareDistance = 300;
    skeleton->m_fHeroDistance = 100.0f;
    skeleton->m_bInFront = false;
    SQueryStage stage({hero, mirror, chest, rope, aid, tread, troll, enemy, skeleton});
    CActorsManager& actors = stage.Actors;

    // Kind 3 needs a mirror that turns; otherwise the search ends there, before the chest.
    EXPECT_EQ(actors.IsHeroNearChestActor(), nullptr);
    mirror->m_nTurnable = 1;
    EXPECT_EQ(actors.IsHeroNearChestActor(), mirror);
    hero->m_vPos.set(0, 0, 100); // in front of it: passed over, the chest behind it is offered
    EXPECT_EQ(actors.IsHeroNearChestActor(), chest);
    mirror->m_nTurnable = 0;
    mirror->SetActive(false);
    // Kind 1: the hero must face the chest within a quarter turn, and only an idle chest is offered.
    hero->m_nAngleY = 0x4000; // turned away
    EXPECT_EQ(actors.IsHeroNearChestActor(), nullptr);
    hero->m_nAngleY = 0xC000 + 0x3000;
    EXPECT_EQ(actors.IsHeroNearChestActor(), chest);
    chest->m_eChestState = ACTOR_CHEST_STATE_HELD;
    EXPECT_EQ(actors.IsHeroNearChestActor(), nullptr) << "a chest in hand is not offered again";
    chest->m_eChestState = ACTOR_CHEST_STATE_IDLE;
    chest->m_fHeroDistance = 1000.0f;
    EXPECT_EQ(actors.IsHeroNearChestActor(), nullptr) << "twice 500, not below it";
    chest->m_nHoldKind = 4;
    chest->m_fHeroDistance = 999.0f;
    hero->m_nAngleY = 0x4000;
    EXPECT_EQ(actors.IsHeroNearChestActor(), chest) << "kind 4 from any side";

    // The rope's nearest point to the hero's body raised by 550, within the rope's reach of 200.
    hero->m_vBodyPosition.set(1199, 450, 0);
    EXPECT_EQ(actors.IsHeroNearSwingActor(), rope);
    EXPECT_EQ(rope->m_vGrabPos, irr::core::vector3df(1000, 1000, 0));
    hero->m_vBodyPosition.set(1200, 450, 0);
    EXPECT_EQ(actors.IsHeroNearSwingActor(), nullptr);

    bool flag = false;
    EXPECT_EQ(actors.CheckLaserAid(nullptr, irr::core::line3df(0, 0, 0, 1000, 0, 0), flag), aid);
    EXPECT_EQ(actors.CheckLaserAid(nullptr, irr::core::line3df(0, 0, 0, 400, 0, 0), flag), nullptr); // before it
    EXPECT_EQ(actors.CheckLaserAid(aid, irr::core::line3df(0, 0, 0, 1000, 0, 0), flag), nullptr);

    hero->m_vPos.set(10, 0, -100); // on the box's edge: inside
    EXPECT_EQ(actors.CheckTriggerForSwitchTread(tread), hero);
    hero->m_vPos.set(10.5f, 0, -100);
    EXPECT_EQ(actors.CheckTriggerForSwitchTread(tread), nullptr);

    EXPECT_EQ(actors.CheckRoarByHero(), 0);
    EXPECT_EQ(troll->m_nRoars, 1);
    EXPECT_EQ(enemy->m_eEnemyState, 11);
    EXPECT_EQ(skeleton->m_eEnemyState, 11);
    enemy->m_eEnemyState = 0;
    enemy->m_fHeroDistance = 300.0f;
    actors.CheckRoarByHero();
    EXPECT_EQ(enemy->m_eEnemyState, 0);
}

TEST_F(CStageLoadTest, CameraRouteNodesRoundTripThroughTheCheckpoint)
{
    MountDemo();
    CGameCamera* camera = m_Driver.GetGameCamera();
    ASSERT_EQ(LoadStage(0, 0).back(), 0);
    // Stage 0's routes: eight main nodes (the short-view node past the checkpoint among them), two on the branch.
    ASSERT_EQ(camera->m_nNodeCount, 10);
    _CameraWayPointNode* nodes[3] = {camera->GetCameraWayPointByIndex(0), camera->GetCameraWayPointByIndex(1),
                                     camera->GetCameraWayPointByIndex(2)};
    for (_CameraWayPointNode* node : nodes)
        ASSERT_NE(node, nullptr);
    CGameObjectManager_WayPoint* points = m_Driver.GetGameObjectManager()->m_pWayPoints;
    ASSERT_EQ(nodes[0]->pWayPoint, points->GetWayPointFromID(0));
    points->GetWayPointFromID(0)->m_Record.Disabled = 1;
    nodes[0]->bReached = -1;
    nodes[1]->bReached = 8;
    nodes[2]->bReached = 3;
    camera->m_pCurNode = nodes[2];

    CActorsManager* actors = m_Driver.GetActorsManager();
    actors->SaveStatus();
    const std::vector<char> saved = ReadStatusFile();
    // After the actors' bytes (the villager's block among them) and the three trigger bytes, the camera nodes' bytes.
    ASSERT_EQ(saved.size(), 224u + 28 * 4 + CEnemy_VillagerNormal::SAVE_SIZE + 3 + 10);
    EXPECT_EQ(static_cast<unsigned char>(saved[224 + CEnemy_VillagerNormal::SAVE_SIZE + 28 * 4 + 3]), 0xF1);
    EXPECT_EQ(static_cast<unsigned char>(saved[224 + CEnemy_VillagerNormal::SAVE_SIZE + 28 * 4 + 4]), 0x80);
    EXPECT_EQ(static_cast<unsigned char>(saved[224 + CEnemy_VillagerNormal::SAVE_SIZE + 28 * 4 + 5]), 0x30);
    EXPECT_EQ(saved[4], 2);

    for (_CameraWayPointNode* node : nodes)
        node->bReached = 0;
    points->GetWayPointFromID(0)->m_Record.Disabled = 0;
    camera->m_pCurNode = nodes[0];
    ASSERT_TRUE(actors->LoadStatusFromFile(1));
    actors->LoadStatus();
    EXPECT_EQ(nodes[0]->bReached, -1);
    EXPECT_EQ(nodes[1]->bReached, -8);
    EXPECT_EQ(nodes[2]->bReached, 3);
    EXPECT_EQ(points->GetWayPointFromID(0)->m_Record.Disabled, 1);
    // The camera resumes on the saved node's segment, which is also the checkpoint it respawns at.
    EXPECT_EQ(camera->m_pCurNode, nodes[2]);
    EXPECT_EQ(camera->m_pNextNode, nodes[2]->pNext);
    EXPECT_EQ(camera->m_pCheckPointNode, nodes[2]);

    // A saved index outside the camera's nodes leaves its current node alone.
    std::vector<char> outside = saved;
    outside[4] = 99;
    {
        std::ofstream out(m_Docs / CActorsManager::STATUS_FILE, std::ios::binary | std::ios::trunc);
        out.write(outside.data(), static_cast<std::streamsize>(outside.size()));
    }
    camera->m_pCurNode = nodes[1];
    ASSERT_TRUE(actors->LoadStatusFromFile(1));
    EXPECT_EQ(camera->m_pCurNode, nodes[1]);
}

TEST(CActorsManagerQueryTest, DragonTakingTheHitGivesOneAndEndsTheSearch)
{
    auto* hero = Live(new CActor_Hero());
    auto* behind = new CTestActor(); // an overlapping actor that would accept the hit
    behind->m_bAccept = true;
    struct CAttackable : CBoss_Dragon
    {
        bool IsAttackAble(ATTACKTER_TYPE) override { return true; }
        // The manager only tells a taken hit (any non-zero answer, here the body's 5) from a miss.
        int CheckBeAttached(irr::core::aabbox3df*, CActorBase*, ATTACK_PARAM*) override
        {
            return m_bTakesHits ? 5 : 0;
        }
        bool m_bTakesHits = true;
    };
    auto* attackableDragon = Live(new CAttackable());
    attackableDragon->m_nType = 198;
    SQueryStage stage({hero, attackableDragon, behind});
    irr::core::aabbox3df box(0, 0, 0, 10, 10, 10);
    ATTACK_PARAM hit;
    EXPECT_EQ(stage.Actors.CheckAttckByAttackBox(&box, nullptr, &hit, nullptr, -1, -1), 1);
    attackableDragon->m_bTakesHits = false;
    EXPECT_EQ(stage.Actors.CheckAttckByAttackBox(&box, nullptr, &hit, nullptr, -1, -1), 2);
}

TEST_F(CStageLoadTest, EnemyStagesLoadWithTheirKindsChainsAndStartScript)
{
    content::CZipWriter zip(true);
    std::string error;
    ASSERT_TRUE(content::CDemoEnemyStages::addTo(zip, &error)) << error;
    Mount(zip);
    ASSERT_EQ(LoadStage(1, 0).back(), 0);
    CGameObjectManager* objects = m_Driver.GetGameObjectManager();
    // Every counted kind, and the spawner.
    const int types[] = {26, 26, 29, 209, 30, 52, 38, 63, 102, 103, 104, 64, 64};
    for (int id = 1; id <= 13; ++id)
    {
        CGameObject_Actor* actor = objects->GetActorObject(id);
        ASSERT_NE(actor, nullptr) << id;
        EXPECT_EQ(actor->m_Record.Type, types[id - 1]) << id;
    }
    ASSERT_NE(objects->GetActorObject(content::CDemoEnemyStages::SPAWNER_ID), nullptr);
    EXPECT_EQ(objects->GetActorObject(content::CDemoEnemyStages::SPAWNER_ID)->m_Record.Type, 53);

    // "Boss_Trace_1" and the four way points after it, the fifth link closing the ring.
    CGameObjectManager_WayPoint* points = objects->m_pWayPoints;
    CGameObject_WayPoint* first = points->GetWayPointFromName("Boss_Trace_1");
    ASSERT_NE(first, nullptr);
    CGameObject_WayPoint* at = first;
    for (int i = 0; i < 4; ++i)
    {
        at = at->GetLinkWayPoint();
        ASSERT_NE(at, nullptr) << i;
        EXPECT_NE(at, first) << i;
    }
    EXPECT_EQ(at->GetLinkWayPoint(), first);
    // The open chain ends, the ring closes, the lone point links nowhere.
    CGameObject_WayPoint* open = points->GetWayPointFromID(content::CDemoEnemyStages::OPEN_CHAIN);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(open->GetLinkWayPoint(), nullptr);
    ASSERT_NE(open->GetLinkWayPoint()->GetLinkWayPoint(), nullptr);
    EXPECT_EQ(open->GetLinkWayPoint()->GetLinkWayPoint()->GetLinkWayPoint(), nullptr);
    CGameObject_WayPoint* ring = points->GetWayPointFromID(content::CDemoEnemyStages::RING);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetLinkWayPoint()->GetLinkWayPoint()->GetLinkWayPoint()->GetLinkWayPoint(), ring);
    ASSERT_NE(points->GetWayPointFromID(content::CDemoEnemyStages::LONE_POINT), nullptr);
    EXPECT_EQ(points->GetWayPointFromID(content::CDemoEnemyStages::LONE_POINT)->GetLinkWayPoint(), nullptr);
    // Everyone stands on ground: level tiles, no holes.
    for (int id = 0; id <= 13; ++id)
        EXPECT_GT(objects->GetActorObject(id)->m_Record.Pos[1], -600) << id;
}

namespace
{
//! Follows a chain from a way point: the number of way points met before it ends (open) or comes back (closed).
int StageLoadChainLength(CGameObjectManager_WayPoint* points, int first, bool* closed)
{
    CGameObject_WayPoint* start = points->GetWayPointFromID(first);
    int count = 0;
    *closed = false;
    for (CGameObject_WayPoint* at = start; at && count < 64; at = at->GetLinkWayPoint())
    {
        if (count > 0 && at == start)
        {
            *closed = true;
            break;
        }
        ++count;
    }
    return count;
}
} // namespace

TEST_F(CStageLoadTest, StageOneHoldsTheSecondPartsKindsOnTheirChainsAndTriggers)
{
    using Stages = content::CDemoEnemyStages;
    content::CZipWriter zip(true);
    std::string error;
    ASSERT_TRUE(Stages::addTo(zip, &error)) << error;
    Mount(zip);
    ASSERT_EQ(LoadStage(1, 0).back(), 0);
    CGameObjectManager* objects = m_Driver.GetGameObjectManager();
    CGameObjectManager_WayPoint* points = objects->m_pWayPoints;
    // Each actor's level type, its first (and for the fish, second) way point's chain: its length and whether it
    // closes; -1: none. Walkers stand on level ground; the witch waits at her flight's start, the fish in its pit.
    const struct
    {
        int Id, Type, Chain, Length;
        bool Closed, OnGround;
    } cases[] = {
        {Stages::KITCHEN_COOK, 120, Stages::KITCHEN_RING, 4, true, true},
        {Stages::CLEANER, 122, -1, 0, false, true},
        {Stages::PATH_COOK, 120, Stages::NORTH_PATH, 3, false, true},
        {Stages::CABINET, 101, Stages::YARD_RING, 4, true, true},
        {Stages::STATUE, 119, -1, 0, false, true},
        {Stages::PORTER, 134, Stages::PORTER_PATH, 3, false, true},
        {Stages::SWORDER, 160, -1, 0, false, true},
        {Stages::DARK_SWORDER, 219, -1, 0, false, true},
        {Stages::ROGUE, 159, -1, 0, false, true},
        {Stages::DEFENDER, 158, -1, 0, false, true},
        {Stages::MAGE, 161, -1, 0, false, true},
        {Stages::DARK_MAGE, 220, -1, 0, false, true},
        {Stages::PORCUPINE, 189, -1, 0, false, true},
        {Stages::PIG, 210, Stages::PIG_TRAIL, 3, false, true},
        {Stages::WOLF, 211, Stages::WOLF_PATH, 3, false, true},
        {Stages::FISH, 199, Stages::FISH_LEAPS, 4, true, false},
        {Stages::STANDING_WITCH, 169, Stages::WITCH_FLIGHT, 4, false, false},
        {Stages::CORNER_SPAWNER, 53, -1, 0, false, true},
        {Stages::WITCH_SPAWNER, 53, -1, 0, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Id);
        CGameObject_Actor* actor = objects->GetActorObject(c.Id);
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->m_Record.Type, c.Type);
        const int chain = c.Type == 199 ? actor->m_Record.WayPoint[1] : actor->m_Record.WayPoint[0];
        EXPECT_EQ(chain, c.Chain);
        if (c.Chain >= 0)
        {
            bool closed = false;
            EXPECT_EQ(StageLoadChainLength(points, c.Chain, &closed), c.Length);
            EXPECT_EQ(closed, c.Closed);
            // Flyers and the fish start at their chain's first way point.
            if (!c.OnGround)
            {
                EXPECT_EQ(points->GetWayPointFromID(c.Chain)->GetPosition(),
                          irr::core::vector3df(static_cast<float>(actor->m_Record.Pos[0]),
                                               static_cast<float>(actor->m_Record.Pos[1]),
                                               static_cast<float>(actor->m_Record.Pos[2])));
            }
        }
        if (c.OnGround)
        {
            float ground = 0.0f;
            ASSERT_TRUE(m_Driver.GetBackGround()->GetHeight(static_cast<float>(actor->m_Record.Pos[0]),
                                                           static_cast<float>(actor->m_Record.Pos[2]), 65535.0f,
                                                           &ground, nullptr, nullptr, nullptr, 0, nullptr));
            EXPECT_NEAR(static_cast<float>(actor->m_Record.Pos[1]), ground + 50.0f, 1.0f);
        }
    }
    for (int h = 0; h < Stages::HOLE_COUNT; ++h)
    {
        ASSERT_NE(objects->GetActorObject(Stages::FIRST_HOLE + h), nullptr) << h;
        EXPECT_EQ(objects->GetActorObject(Stages::FIRST_HOLE + h)->m_Record.Type, 242) << h;
    }
    // The statue looks into the yard (east).
    const _ExportDefine_Actor& statue = objects->GetActorObject(Stages::STATUE)->m_Record;
    EXPECT_GT(statue.LookAt[0], statue.Pos[0]);
    EXPECT_EQ(statue.LookAt[2], statue.Pos[2]);
    // The group holds the three kinds level 1's loading screen teaches (the farmer, the porcupine, the standing
    // witch): the boss ends its own fight, and the others are uncounted, as the statue, the fish, the holes and the
    // spawners, which are never beaten, must be.
    CGameObject_ActorsGroup* group = objects->m_pActorsGroups->GetActorsGroupFromID(0);
    ASSERT_NE(group, nullptr);
    std::vector<int> members(group->m_Record.Members, group->m_Record.Members + group->m_Record.MemberCount);
    std::sort(members.begin(), members.end());
    std::vector<int> expected = {6, Stages::PORCUPINE, Stages::STANDING_WITCH};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(members, expected);
    // The yard's trigger covers the cabinet's ring, the holes' trigger every hole; both are on.
    CGameObjectManager_Trigger* triggers = objects->m_pTriggers;
    CGameObject_Trigger* yard = triggers->GetTriggerFromID(Stages::WITCH_YARD_TRIGGER);
    CGameObject_Trigger* holes = triggers->GetTriggerFromID(Stages::HOLES_TRIGGER);
    ASSERT_NE(yard, nullptr);
    ASSERT_NE(holes, nullptr);
    EXPECT_EQ(yard->m_Record.Disabled, 0);
    EXPECT_EQ(holes->m_Record.Disabled, 0);
    const auto inside = [](const CGameObject_Trigger* t, int x, int z)
    {
        return std::abs(x - t->m_Record.Pos[0]) <= t->m_Record.Size[0] &&
               std::abs(z - t->m_Record.Pos[2]) <= t->m_Record.Size[2];
    };
    for (int k = 0; k < 4; ++k)
    {
        const CGameObject_WayPoint* w = points->GetWayPointFromID(Stages::YARD_RING + k);
        EXPECT_TRUE(inside(yard, w->m_Record.Pos[0], w->m_Record.Pos[2])) << k;
    }
    for (int h = 0; h < Stages::HOLE_COUNT; ++h)
    {
        const _ExportDefine_Actor& hole = objects->GetActorObject(Stages::FIRST_HOLE + h)->m_Record;
        EXPECT_TRUE(inside(holes, hole.Pos[0], hole.Pos[2])) << h;
    }
    // The hero's start lies in neither.
    const _ExportDefine_Actor& hero = objects->GetActorObject(0)->m_Record;
    EXPECT_FALSE(inside(yard, hero.Pos[0], hero.Pos[2]));
    EXPECT_FALSE(inside(holes, hero.Pos[0], hero.Pos[2]));
}

TEST_F(CStageLoadTest, StageFourteenHoldsTheUncountedKinds)
{
    content::CZipWriter zip(true);
    std::string error;
    ASSERT_TRUE(content::CDemoEnemyStages::addTo(zip, &error)) << error;
    Mount(zip);
    ASSERT_EQ(LoadStage(14, 0).back(), 0);
    CGameObjectManager* objects = m_Driver.GetGameObjectManager();
    const int types[] = {61, 97, 98, 66, 65, 177, 177, 204, 221};
    for (int id = 1; id <= 9; ++id)
    {
        ASSERT_NE(objects->GetActorObject(id), nullptr) << id;
        EXPECT_EQ(objects->GetActorObject(id)->m_Record.Type, types[id - 1]) << id;
    }
    using Stages = content::CDemoEnemyStages;
    CGameObjectManager_WayPoint* points = objects->m_pWayPoints;
    // The bats on a closed ring in the air, each starting at its own way point of it; the lizard on a closed ring
    // on the west wall, looking into the wall, each way point giving a crawling speed; the stone at the start of an
    // open lane of three.
    bool closed = false;
    EXPECT_EQ(StageLoadChainLength(points, Stages::BAT_RING, &closed), 4);
    EXPECT_TRUE(closed);
    EXPECT_EQ(objects->GetActorObject(Stages::FIRST_BAT)->m_Record.WayPoint[0], Stages::BAT_RING);
    EXPECT_EQ(objects->GetActorObject(Stages::FIRST_BAT + 1)->m_Record.WayPoint[0], Stages::BAT_RING + 2);
    EXPECT_EQ(StageLoadChainLength(points, Stages::LIZARD_WALL, &closed), 4);
    EXPECT_TRUE(closed);
    const _ExportDefine_Actor& lizard = objects->GetActorObject(Stages::LIZARD_ID)->m_Record;
    EXPECT_EQ(lizard.WayPoint[0], Stages::LIZARD_WALL);
    EXPECT_LT(lizard.LookAt[0], lizard.Pos[0]);
    for (int k = 0; k < 4; ++k)
    {
        const CGameObject_WayPoint* w = points->GetWayPointFromID(Stages::LIZARD_WALL + k);
        EXPECT_GT(w->m_Record.Disabled, 0) << k;
        // On the wall's face: west of every tile, above the ground by it.
        EXPECT_LT(w->m_Record.Pos[0], -2400 + 100) << k;
        float ground = 0.0f;
        ASSERT_TRUE(m_Driver.GetBackGround()->GetHeight(-2300.0f, static_cast<float>(w->m_Record.Pos[2]), 65535.0f,
                                                       &ground, nullptr, nullptr, nullptr, 0, nullptr));
        EXPECT_GT(static_cast<float>(w->m_Record.Pos[1]), ground + 200.0f) << k;
    }
    EXPECT_EQ(StageLoadChainLength(points, Stages::STONE_LANE, &closed), 3);
    EXPECT_FALSE(closed);
    const _ExportDefine_Actor& stone = objects->GetActorObject(Stages::STONE_ID)->m_Record;
    EXPECT_EQ(stone.WayPoint[0], Stages::STONE_LANE);
    EXPECT_EQ(stone.Pos[0], points->GetWayPointFromID(Stages::STONE_LANE)->m_Record.Pos[0]);
    // The stone's trigger spans the lane's west end, away from the stone and the hero's start.
    CGameObject_Trigger* lane = objects->m_pTriggers->GetTriggerFromID(Stages::STONE_TRIGGER);
    ASSERT_NE(lane, nullptr);
    const CGameObject_WayPoint* end = points->GetWayPointFromID(Stages::STONE_LANE + 2);
    EXPECT_LE(std::abs(end->m_Record.Pos[0] - lane->m_Record.Pos[0]), lane->m_Record.Size[0]);
    EXPECT_LE(std::abs(end->m_Record.Pos[2] - lane->m_Record.Pos[2]), lane->m_Record.Size[2]);
    EXPECT_GT(std::abs(stone.Pos[0] - lane->m_Record.Pos[0]), lane->m_Record.Size[0]);
}
