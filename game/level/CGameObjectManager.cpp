// Stage design file, stepwise stage loading, the stage change request and the level objects' frame update.
#include "game/level/CGameObjectManager.h"

#include "game/actors/CActorBase.h"
#include "game/audio/CVazManager.h"
#include "game/common/CRandom.h"
#include "game/camera/CGameCamera.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CCinematicManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CDesignReader.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_ActorsGroup.h"
#include "game/level/CGameObjectManager_Area.h"
#include "game/level/CGameObjectManager_Script.h"
#include "game/level/CGameObjectManager_String.h"
#include "game/level/CGameObjectManager_Trigger.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/level/CGameObject_Application.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sprite/StringManager.h"
#include "game/system/CNDSFile.h"
#include "game/system/CDevice.h"

#include "engine/os/Printer.h"
#include "engine/os/Randomizer.h"
#include "engine/os/Timer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include "platform/IClock.h"

#include <cstdio>
#include <vector>

namespace
{
// The stages of each level id 1 to 11 (-1: none).
const int LEVEL_STAGES[11][5] = {
    {0, 1, -1, -1, -1},  {3, -1, -1, -1, -1},  {7, -1, -1, -1, -1},  {4, 5, -1, -1, -1},
    {6, -1, -1, -1, -1}, {8, 10, 23, 9, -1},   {11, 12, 25, -1, -1}, {16, 17, 30, -1, -1},
    {13, 2, -1, -1, -1}, {15, -1, -1, -1, -1}, {20, 27, 31, 26, 28},
};

// Actor types that FindHero accepts as the stage's hero. An actor of another type is never found
// there, and the hero set-up in FinishStep5 is then skipped.
const int HERO_TYPES[] = {116, 1, 174, 157, 193};

CGamePlay* playSession(CGame* game)
{
    return game ? game->GetGamePlay() : nullptr;
}

// Counts of an element must fit the bytes left at their smallest record size.
size_t minimumRecordSize(int type)
{
    // A result of 0 means no size is known, as for the application element and unknown types, and
    // LoadElement then leaves out its check of the count against the bytes left.
    switch (type)
    {
    case DESIGN_ELEMENT_ACTOR:
        return sizeof(_ExportDefine_Actor);
    case DESIGN_ELEMENT_GROUP:
        return sizeof(_ExportDefine_ActorsGroup);
    case DESIGN_ELEMENT_WAYPOINT:
        return sizeof(_ExportDefine_WayPoint);
    case DESIGN_ELEMENT_TRIGGER:
        return sizeof(_ExportDefine_Trigger);
    case DESIGN_ELEMENT_AREA:
        return AREA_RECORD_INTS * 4;
    case DESIGN_ELEMENT_SCENEOBJECT:
        return SCENEOBJECT_RECORD_INTS * 4;
    case DESIGN_ELEMENT_CINEMATIC:
        // Three int32 values, the header that skipCinematics reads for each cinematic before its
        // threads.
        return 12;
    case DESIGN_ELEMENT_STRING:
        return 6;
    case DESIGN_ELEMENT_SCRIPT:
        return 8;
    default:
        return 0;
    }
}

// Walks the cinematics of element 6 (cinematic, threads, keys, commands with their arguments) to step over them.
bool skipCinematics(CDesignReader& reader, int count)
{
    // Each nesting level starts with a small header whose last int counts the children that
    // follow. That count is checked against the smallest child size before the loop runs, so a
    // damaged count cannot drive a long loop. When ReadRecord itself fails, the Fail call that
    // follows adds no second log line, because the reader reports its first failure alone.
    for (int c = 0; c < count; ++c)
    {
        int32_t header[3];
        if (!reader.ReadRecord(header) || !reader.Fits(header[2], 12))
            return reader.Fail("has a cinematic thread count beyond the bytes left");
        for (int t = 0; t < header[2]; ++t)
        {
            int32_t thread[3];
            if (!reader.ReadRecord(thread) || !reader.Fits(thread[2], 8))
                return reader.Fail("has a cinematic key count beyond the bytes left");
            for (int k = 0; k < thread[2]; ++k)
            {
                int32_t key[2];
                if (!reader.ReadRecord(key) || !reader.Fits(key[1], 8))
                    return reader.Fail("has a cinematic command count beyond the bytes left");
                for (int m = 0; m < key[1]; ++m)
                {
                    int32_t command[2];
                    if (!reader.ReadRecord(command) || !reader.Fits(command[1], 4))
                        return reader.Fail("has a cinematic argument count beyond the bytes left");
                    // The result can be ignored: Fits has just shown that the arguments are there,
                    // and it also refused a negative count, so the cast cannot turn one into a
                    // huge length.
                    reader.Skip(static_cast<size_t>(command[1]) * 4);
                }
            }
        }
    }
    return !reader.Failed();
}
} // namespace

CGameObjectManager::~CGameObjectManager()
{
    ReleaseManager();
}

// Both pointers are borrowed. ReleaseManager deletes the containers but leaves these two alone, so
// they stay set from one stage to the next and must outlive their use here.
void CGameObjectManager::InitializeGameObjectManager(CAIManager* driver, CCinematicManager* cinematics)
{
    m_pAIManager = driver;
    m_pCinematicManager = cinematics;
}

bool CGameObjectManager::IsStageNumber(int stage)
{
    if (stage >= 0 && stage < STAGE_COUNT)
        return true;
    char line[64];
    std::snprintf(line, sizeof line, "stage %d outside 0..39 refused", stage);
    irr::os::Printer::log(line, irr::ELL_WARNING);
    return false;
}

bool CGameObjectManager::IsFirstStageOfLevel(int stage)
{
    // Tested here without a log line, unlike IsStageNumber, because callers ask this about the
    // current stage as an ordinary question.
    if (stage < 0 || stage >= STAGE_COUNT)
        return false;
    // Goes from stage to level and back: only the stage that its level names as its own comes out
    // equal. A later stage of the same level comes back as a different number, and a stage of no
    // level stops at the negative level.
    const int level = CGame::GetLevelIDFromStageID(stage);
    return level >= 0 && level < 32 && CGame::GetStageIDFromLevelID(level) == stage;
}

int CGameObjectManager::GetStageMusic(int stage)
{
    // Sound ids by stage number, 0 to 36; -1 plays nothing (so do stages above 36).
    static const int MUSIC[37] = {295, 295, 319, 306, 309, 310, 303, 307, 304, 304, 304, 309, 310,
                                  319, -1,  302, 312, 312, -1,  -1,  404, -1,  404, 304, -1,  309,
                                  404, 404, 404, 404, 312, 404, -1,  -1,  295, 303, 309};
    // Stages 37 to 39 are valid stage numbers but lie past the table, so the bound here is the
    // table's 37 entries and not STAGE_COUNT. Stage 2 gives 319, stages 14 and 38 give -1.
    return stage >= 0 && stage < 37 ? MUSIC[stage] : -1;
}

bool CGameObjectManager::s_bReproducibleRun = false;

void CGameObjectManager::SetReproducibleRun(bool on)
{
    s_bReproducibleRun = on;
}

void CGameObjectManager::RestartReproducibleRun()
{
    // Only the program's run on its fixed step (replays, end-to-end tests) is made to repeat itself: there every stage
    // then plays the same whatever came before it. The real game draws on from where the last stage left off, and so
    // does a test that drives its own virtual clock and its own draws through the game in-process.
    if (!s_bReproducibleRun || !platform::getSystemClock().isVirtual())
        return;
    CRandom::GetRandom()->Restart();
    irr::os::Randomizer::reset();
    irr::os::Timer::setTime(0);
}

// Only records the request and resets the load state; the work is done by the UpdateLoadByStep
// calls that follow. SetLoading(1) puts the step back to 0, and clearing m_bLoadFailed lets a load
// run again after an earlier one was refused.
void CGameObjectManager::StartLoad(int stage, int entry)
{
    RestartReproducibleRun();
    SetLoading(1);
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->StopAllAudio();
    m_nLoadStage = stage;
    m_nLoadEntry = entry;
    m_bLoadFailed = 0;
}

void CGameObjectManager::SetLoading(int loading)
{
    // Either value puts the step counter back to 0. When step 5 calls this with 0, the cleared
    // m_bLoading is what tells UpdateLoadByStep that the load is over.
    m_bLoading = loading;
    m_nLoadStep = 0;
    CGame* game = CGame::GetGame();
    CVazManager* vaz = CVazManager::GetVaz();
    if (loading == 1)
    {
        if (game)
            game->SetFramePeriod(0);
        if (vaz)
        {
            vaz->StopAllAudio();
            vaz->SetMasterVolume(0.0f);
            vaz->PauseCurMusic(0.0f);
        }
    }
    else if (loading == 0)
    {
        if (!game)
            return;
        // Frame class 2 gets a period setting of 30, and every other class, or a game without a
        // device, gets 60. This replaces the 0 set while loading.
        const bool code2 = game->GetDevice() && game->GetDevice()->GetFrameClass() == 2;
        game->SetFramePeriod(code2 ? 30 : 60);
        CGamePlay* play = playSession(game);
        if (play && vaz)
        {
            play->ReleaseData();
            // Under the session's start-up loading screen of a level's first stage the tap restores the sound.
            if (play->IsLoading() && IsFirstStageOfLevel(m_nCurStage))
                return;
            // The setting is a percentage and the mixer takes a fraction: 80 becomes 0.8. This
            // undoes the 0 volume set when loading began.
            vaz->SetMasterVolume(static_cast<float>(game->GetSettingInt(SETTING_MASTER_VOLUME)) / 100.0f);
            vaz->ResumeCurMusic(0.0f);
        }
    }
}

bool CGameObjectManager::LoadElement(CDesignReader& reader, unsigned& seen)
{
    _ExportDefine_Element element;
    if (!reader.ReadRecord(element))
        return false;
    reader.SetElement(element.Type);
    if (element.Type < 0 || element.Count < 0)
        return reader.Fail("has a negative type or count");
    // Each known type owns one bit of seen, so type 4 sets the value 16. A second element of the
    // same type would overwrite the container pointer and leak the first container. Types above 10
    // are not tracked, which also keeps the shift within the width of the mask.
    if (element.Type <= 10)
    {
        if (seen & (1u << element.Type))
            return reader.Fail("occurs twice");
        seen |= 1u << element.Type;
    }
    // This has to come before the switch, where the containers are constructed from the count: a
    // false count is refused before anything is sized by it.
    const size_t minimum = minimumRecordSize(element.Type);
    if (minimum && !reader.Fits(element.Count, minimum))
        return reader.Fail("has more records than bytes left");
    const int count = element.Count;
    switch (element.Type)
    {
    case DESIGN_ELEMENT_ACTOR:
        // Here and in the cases below, the container is stored in its member before it reads. If
        // the read fails, LoadDesign calls ReleaseManager, which finds the half-filled container
        // through that member and deletes it.
        m_pActorObjects = new CGameObjectManager_Actor(count, this);
        return m_pActorObjects->LoadFromFile(reader);
    case DESIGN_ELEMENT_GROUP:
        m_pActorsGroups = new CGameObjectManager_ActorsGroup(count, this);
        return m_pActorsGroups->LoadFromFile(reader);
    case DESIGN_ELEMENT_WAYPOINT:
        m_pWayPoints = new CGameObjectManager_WayPoint(count);
        return m_pWayPoints->LoadFromFile(reader);
    case DESIGN_ELEMENT_TRIGGER:
        m_pTriggers = new CGameObjectManager_Trigger(count);
        return m_pTriggers->LoadFromFile(reader);
    case DESIGN_ELEMENT_AREA:
        m_pAreas = new CGameObjectManager_Area(count);
        return m_pAreas->LoadFromFile(reader, {3, 6});
    case DESIGN_ELEMENT_SCENEOBJECT:
        m_pSceneObjects = new CGameObjectManager_SceneObject(count);
        return m_pSceneObjects->LoadFromFile(reader, {});
    case DESIGN_ELEMENT_CINEMATIC:
        // Even with nobody to take the cinematics their bytes must be consumed, or the next
        // element header would be read from the middle of this one.
        if (!m_pCinematicManager)
            return skipCinematics(reader, count);
        m_pCinematicManager->SetCount(count);
        return m_pCinematicManager->LoadFromFile(reader);
    case DESIGN_ELEMENT_APPLICATION:
        m_pApplication = new CGameObject_Application();
        m_pApplication->m_pManager = this;
        return m_pApplication->LoadFromFile(reader);
    case DESIGN_ELEMENT_STRING:
        m_pStrings = new CGameObjectManager_String(count, element.Extra);
        return m_pStrings->LoadFromFile(reader);
    case DESIGN_ELEMENT_SCRIPT:
        m_pScripts = new CGameObjectManager_Script(count);
        return m_pScripts->LoadFromFile(reader);
    default:
        return true; // its header alone
    }
}

// Replaces whatever was loaded before, even when the new data turns out to be refused. The file is
// a header of two ints, the second being the element count, followed by the elements one after
// another, each starting where the previous one stopped reading.
bool CGameObjectManager::LoadDesign(const irr::u8* data, long size, const char* name)
{
    ReleaseManager();
    // A zero or negative size becomes 0, so the header read below fails and the file is refused in
    // the ordinary way.
    CDesignReader reader(data, size > 0 ? static_cast<size_t>(size) : 0, name);
    int32_t header[2] = {};
    bool ok = reader.ReadRecord(header);
    if (ok && header[1] < 0)
        ok = reader.Fail("has a negative element count");
    if (ok && !reader.Fits(header[1], sizeof(_ExportDefine_Element)))
        ok = reader.Fail("has more elements than bytes left");
    unsigned seen = 0;
    for (int i = 0; ok && i < header[1]; ++i)
        ok = LoadElement(reader, seen) && !reader.Failed();
    // Can only be tested once the elements are read, since the actor element may come at any place
    // in the file. Exactly MAX_ACTORS actors still pass.
    if (ok && m_pActorObjects && m_pActorObjects->m_nCount > CActorsManager::MAX_ACTORS)
        ok = reader.Fail("places more than 1024 actors");
    // A refusal part way through leaves no containers behind, so callers never meet a partly read
    // stage.
    if (!ok)
        ReleaseManager();
    return ok;
}

// Checks the stage number first, so a refused number leaves the old stage untouched. Past that
// point the old stage is released before the file is opened, and a missing file therefore leaves
// the manager empty. Returns 0 or LOAD_FAILED.
int CGameObjectManager::LoadStep0()
{
    CGame* game = CGame::GetGame();
    const int stage = m_nLoadStage;
    if (!IsStageNumber(stage))
        return LOAD_FAILED;
    if (game)
    {
        game->UnLoadSFXSound();
        // A stage opened through the debug grid unlocks nothing for good.
        const int level = CGame::GetLevelIDFromStageID(stage);
        // The furthest level only ever rises here, so replaying an earlier level does not lower
        // it, and the settings are saved only when it changes.
        if (!game->GetCheatFlag() && level > game->GetSettingInt(SETTING_FURTHEST_LEVEL))
        {
            game->SetSettingInt(SETTING_FURTHEST_LEVEL, level);
            game->SaveSetting();
        }
    }
    // The actors point into the level records and the collision world: they go first.
    if (m_pAIManager)
        m_pAIManager->Release();
    ReleaseManager();
    if (game)
    {
        if (StringManager* strings = game->GetStringManager())
            strings->FreeAllFontRes();
        game->Reset2DData();
        if (CGamePlay* play = playSession(game))
            if (HUD* hud = play->GetHUD())
            {
                hud->m_bHintText = 0;
                hud->m_bHintAnimation = 0;
            }
    }
    char path[64];
    std::snprintf(path, sizeof path, "Stage/Stage%d/Design.lev", stage);
    CNDSFile file;
    if (!file.Open(path))
    {
        irr::os::Printer::log("cannot open design file", path, irr::ELL_ERROR);
        return LOAD_FAILED;
    }
    // A size that is not positive gives an empty buffer and no read. LoadDesign is then given the
    // number of bytes actually read, not the file size, so a short read ends the data early
    // instead of exposing the zero filling of the buffer.
    const long size = file.GetFileSize();
    std::vector<irr::u8> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    const long got = bytes.empty() ? 0 : file.Read(bytes.data(), size);
    file.Close();
    if (!LoadDesign(bytes.data(), got, path))
        return LOAD_FAILED;
    // Must follow LoadDesign, whose ReleaseManager call sets m_nCurStage to 0.
    m_nCurStage = stage;
    return 0;
}

// Runs one step per call. Steps 0 to 4 return -1, step 3 as often as the actors need, and step 5
// returns 0, so a load takes at least six calls. Callers must stop at 0: the step counter is back
// at 0 by then, and another call would begin again with LoadStep0.
int CGameObjectManager::UpdateLoadByStep()
{
    if (m_bLoadFailed)
        return LOAD_FAILED;
    CGame* game = CGame::GetGame();
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    switch (m_nLoadStep)
    {
    case 0:
        if (LoadStep0() != 0)
        {
            // Logged once; the load stays failed until the next StartLoad.
            m_bLoadFailed = 1;
            return LOAD_FAILED;
        }
        break;
    case 1:
        if (game)
            game->LoadSFX();
        LoadLevel(m_nLoadStage);
        break;
    case 2:
        if (CBackGround* back = m_pAIManager ? m_pAIManager->GetBackGround() : nullptr)
            back->LoadBackGroundFromGameObjectManager(m_nLoadStage);
        if (actors)
            actors->StartLoadActorsFromGameObjectManager();
        break;
    case 3:
        // Returning before the counter is raised repeats this step on the next call until the
        // actors report 0.
        if (actors && actors->UpdateLoadActorsFromGameObjectManager() != 0)
            return -1;
        break;
    case 4:
        if (CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr)
            fx->ReloadWayPoint();
        break;
    case 5:
        FinishStep5();
        break;
    default:
        break;
    }
    // Still set after steps 0 to 4. FinishStep5 clears it through SetLoading(0), so in that same
    // call control falls through to StartStage.
    if (m_bLoading)
    {
        ++m_nLoadStep;
        return -1;
    }
    StartStage();
    return 0;
}

// The order matters. The hero is found first because its set-up, the camera target and the saved
// hit points all depend on m_pHero. The camera gets its way points before it is updated, and the
// application starts after the actors and the background are initialized. SaveStatus comes near
// the end to record the finished stage, and SetLoading(0) is last because it closes the load.
void CGameObjectManager::FinishStep5()
{
    CGame* game = CGame::GetGame();
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    CBackGround* back = m_pAIManager ? m_pAIManager->GetBackGround() : nullptr;
    m_pHero = FindHero();
    if (m_pHero)
    {
        m_pHero->SetUpActorByStageIndex(m_nLoadStage);
        m_pHero->PutOnGround();
        if (CActor_Hero* hero = actors ? actors->GetHero() : nullptr)
            hero->m_bUntouched = 1;
    }
    else
        irr::os::Printer::log("stage has no hero: hero set-up, camera target and respawn skipped", irr::ELL_WARNING);
    if (camera)
    {
        camera->AddCameraSceneNode();
        camera->LoadWP();
        if (m_pHero)
            camera->SetTargetActor(actors ? actors->GetHero() : nullptr);
        camera->InitBackDis();
    }
    if (actors)
        actors->InitiaSavedStatusBuffer();
    if (back)
        back->InitializeAll();
    if (actors)
        actors->InitializeAll();
    if (m_pApplication)
        m_pApplication->Start(m_nLoadEntry);
    if (camera)
    {
        camera->UpdateCamera();
        camera->StickCameraDirToWPDir(1);
        camera->InterpolateEyePositionToTarget(1, 0);
    }
    if (back)
        back->SetUpFog();
    if (CGamePlay* play = playSession(game))
    {
        play->m_nStageStartTime = irr::os::Timer::getRealTime();
        if (HUD* hud = play->GetHUD())
            hud->m_pInteractionActor = nullptr;
    }
    SaveStatus();
    SetLoading(0);
}

// Runs once the load is over and takes one of two ways: a fresh start, which just saves the
// actors' status as the first checkpoint, or a resume, which puts a saved status back and then
// moves the hero and camera to match.
void CGameObjectManager::StartStage()
{
    CGame* game = CGame::GetGame();
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    const int music = GetStageMusic(m_nCurStage);
    if (music >= 0)
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlayMusic(music, true, 0.0f);
    if (!actors)
        return;
    // Mode 1 asks for a resume from the checkpoint; any other mode, or no game, starts the stage
    // afresh.
    if (!game || game->GetCheckpointResumeMode() != 1)
    {
        actors->SaveStatus();
        return;
    }
    if (!actors->LoadStatusFromFile(1))
    {
        // Nothing (or nothing matching this stage) to resume from: start from here.
        actors->SaveStatus();
        return;
    }
    // The argument 0 applies m_aStatus as it stands, without copying the level start over it.
    LoadStatus(0);
    actors->LoadStatus();
    // LoadStatus(0) has already set both values, but the actors' own LoadStatus ran after it.
    // Setting them again makes the status block decide before the hero is sent through Die.
    if (m_pHero)
    {
        m_pHero->m_nHP = m_aStatus[0];
        game->SetSettingInt(SETTING_LIVES, m_aStatus[3]);
    }
    // The hero comes back at the checkpoint, keeping its hit points and lives.
    if (CActor_Hero* hero = actors->GetHero())
        hero->Die(1, 0);
    actors->SaveStatus();
    // Needs no test of m_pAIManager, because actors can only be non-null when it is set. The
    // camera mode is chosen from the current node before the update and the snap to the target,
    // and the neighbouring way points are looked up after that.
    if (CGameCamera* camera = m_pAIManager->GetGameCamera())
    {
        camera->SetCameraModeByCurrentNode();
        camera->UpdateCamera();
        camera->StickCameraDirToWPDir(1);
        camera->InterpolateEyePositionToTarget(1, 0);
        camera->FindNextWP();
        camera->FindPrevWP();
        camera->CheckNeedChangeCameraMode();
        // The assignments run from right to left, so the hero's facing, its target facing and its
        // camera yaw all take the yaw of the camera's segment.
        if (CActor_Hero* hero = actors->GetHero())
            hero->m_nCameraYaw = hero->m_nFacing = hero->m_nTargetFacing = camera->m_nSegmentYaw;
    }
}

namespace
{
void ClearStageRecord(CGame* game, int stage)
{
    // Skips the -1 entries that pad the rows of LEVEL_STAGES, which lets LoadLevel pass a whole
    // row without testing it.
    if (stage < 0)
        return;
    if (int* result = game->GetStageResult(stage))
        for (int i = 0; i < STAGE_RESULT_INTS; ++i)
            result[i] = 0;
    if (int* total = game->GetStageTotal(stage))
        for (int i = 0; i < STAGE_TOTAL_INTS; ++i)
            total[i] = 0;
}
} // namespace

// Resets the counters and records that belong to the stage about to start and saves it as the
// current stage. It runs as step 1, after the design was accepted, so a refused file does not wipe
// any records.
void CGameObjectManager::LoadLevel(int stage)
{
    CGame* game = CGame::GetGame();
    CGamePlay* play = playSession(game);
    if (play)
        play->m_aStartCounters[0] = play->m_aStartCounters[1] = 0;
    if (IsFirstStageOfLevel(stage))
    {
        const int level = CGame::GetLevelIDFromStageID(stage);
        // The range test guards the table index, as level 1 uses row 0. Entering level 6 by its
        // first stage clears the records of stages 8, 10, 23 and 9, so that the level is counted
        // from nothing.
        if (level >= 1 && level <= 11 && game)
            for (int id : LEVEL_STAGES[level - 1])
                ClearStageRecord(game, id);
        m_bLevelHeartFlag = 0;
    }
    else if (CGame::GetLevelIDFromStageID(stage) == -1 && game && game->GetCheckpointResumeMode() != 1)
    {
        // A stage of no level reports its own record alone; resuming from its checkpoint keeps what was counted.
        ClearStageRecord(game, stage);
    }
    if (!game)
        return;
    // On stage 2 the flag survives only when resuming from a checkpoint with it already set; every
    // other start clears it.
    if (stage == 2 && !(game->GetCheckpointResumeMode() == 1 && game->GetSettingByte(SETTING_BOSS2_FLAG)))
        game->SetSettingByte(SETTING_BOSS2_FLAG, 0);
    if (play && play->GetHUD())
        play->GetHUD()->Reset();
    game->SetSettingByte(SETTING_MAIN_MENU_FLAG, 0);
    game->SetSettingInt(SETTING_CURRENT_STAGE, stage);
    game->SaveSetting();
}

// Only files the request and starts the black screen closing. Update begins the load later, once
// the screen is ready. A refused stage number returns before anything changes, so an earlier
// pending request stays as it was, while a valid second request replaces the first.
void CGameObjectManager::SetLoadScene(int stage, int entry, bool flag)
{
    if (!IsStageNumber(stage))
        return;
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->StopAllAudio();
    m_nNextStage = stage;
    m_nNextEntry = entry;
    m_bSceneChange = 1;
    CGame* game = CGame::GetGame();
    if (CGamePlay* play = playSession(game))
    {
        play->m_bLoadScene = flag;
        play->m_nLoadPicture = CRandom::Random(1, 6);
    }
    if (CBlackScreen* black = game ? game->GetBlackScreen() : nullptr)
        black->EnterState(BLACK_STATE_LEVEL_CLOSE, stage != 3);
    m_bHintDone = 0;
    m_bCounterShown = 0;
    if (m_pCinematicManager && m_pCinematicManager->IsCinematicRun() && m_pAIManager && m_pAIManager->GetGameCamera())
        m_pAIManager->GetGameCamera()->SetLoadSceneInCinematic(1);
}

void CGameObjectManager::Update(float ms)
{
    if (m_pApplication)
        m_pApplication->Update();
    if (m_pActorObjects)
        m_pActorObjects->Update(ms);
    if (CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr)
        actors->UpdateTempActors(ms);
    if (m_pActorsGroups)
        m_pActorsGroups->Update();
    CGame* game = CGame::GetGame();
    CBlackScreen* black = game ? game->GetBlackScreen() : nullptr;
    // The request waits here, frame after frame, until the black screen reports back state 2. It
    // is cleared before the load starts, so it is handed on once, and the screen is then told to
    // open.
    if (m_bSceneChange && black && black->GetBackState() == 2)
    {
        m_bSceneChange = 0;
        if (m_pAIManager)
            m_pAIManager->StartLoad(m_nNextStage, m_nNextEntry);
        black->EnterState(BLACK_STATE_LEVEL_OPEN, true);
    }
}

void CGameObjectManager::Render()
{
    if (m_pActorObjects)
        m_pActorObjects->Render();
}

CActorBase* CGameObjectManager::FindHero() const
{
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    if (!actors)
        return nullptr;
    // Goes through the slots in order, skips empty ones and returns the first actor with a hero
    // type, so the lowest slot wins if there are several.
    for (int i = 0; i < actors->m_nActorCount; ++i)
        if (CActorBase* actor = actors->FindActor(i))
            for (int type : HERO_TYPES)
                if (actor->m_nType == type)
                    return actor;
    return nullptr;
}

// Can be called repeatedly, as LoadStep0 and LoadDesign do one after the other: the pointers are
// set to null, and deleting null does nothing. The load stage, entry and step and both status
// blocks are kept, because a load in progress and a later LoadStatus still need them.
void CGameObjectManager::ReleaseManager()
{
    delete m_pActorObjects;
    delete m_pActorsGroups;
    delete m_pTriggers;
    delete m_pWayPoints;
    delete m_pScripts;
    delete m_pStrings;
    delete m_pSceneObjects;
    delete m_pAreas;
    delete m_pApplication;
    m_pActorObjects = nullptr;
    m_pActorsGroups = nullptr;
    m_pTriggers = nullptr;
    m_pWayPoints = nullptr;
    m_pScripts = nullptr;
    m_pStrings = nullptr;
    m_pSceneObjects = nullptr;
    m_pAreas = nullptr;
    m_pApplication = nullptr;
    // Also drops a stage change that is still pending. m_pHero is only forgotten, not deleted, as
    // the actor is not owned here.
    m_bSceneChange = 0;
    m_nNextStage = 0;
    m_nNextEntry = 0;
    m_pHero = nullptr;
    m_nCurStage = 0;
}

CGameObject_Actor* CGameObjectManager::GetActorObject(int id) const
{
    return m_pActorObjects ? m_pActorObjects->GetActorFromID(id) : nullptr;
}

CGameObjectBase* CGameObjectManager::GetScriptObject(int kind, int id) const
{
    // Kinds without a case, such as 4 to 6, give null. The application is a single object, so its
    // id is ignored.
    switch (kind)
    {
    case SCRIPT_OBJECT_ACTOR:
        return GetActorObject(id);
    case SCRIPT_OBJECT_GROUP:
        return m_pActorsGroups ? m_pActorsGroups->GetActorsGroupFromID(id) : nullptr;
    case SCRIPT_OBJECT_WAYPOINT:
        return m_pWayPoints ? m_pWayPoints->GetWayPointFromID(id) : nullptr;
    case SCRIPT_OBJECT_TRIGGER:
        return m_pTriggers ? m_pTriggers->GetTriggerFromID(id) : nullptr;
    case SCRIPT_OBJECT_APPLICATION:
        return m_pApplication;
    default:
        return nullptr;
    }
}

const SLevelScript* CGameObjectManager::GetScript(int id) const
{
    return m_pScripts ? m_pScripts->GetScriptFromID(id) : nullptr;
}

const char* CGameObjectManager::GetString(int id) const
{
    return m_pStrings ? m_pStrings->GetStringFromID(id) : nullptr;
}

// Fills the block that LoadStatus reads, so both must keep the same layout: 0 hit points, 1 coins,
// 2 and 4 the stage result's ints 3 and 2, 3 lives, 5 the stage, and 6 to 16 the achievement
// counters. Without a game, ints 1 to 4 keep their previous values.
void CGameObjectManager::SaveStatus()
{
    CGame* game = CGame::GetGame();
    m_aStatus[0] = m_pHero ? m_pHero->m_nHP : 0;
    m_aStatus[5] = m_nCurStage;
    if (game)
    {
        m_aStatus[1] = game->GetSettingInt(SETTING_COINS);
        m_aStatus[3] = game->GetSettingInt(SETTING_LIVES);
        const int* result = game->GetStageResult(m_nCurStage);
        m_aStatus[2] = result ? result[3] : 0;
        m_aStatus[4] = result ? result[2] : 0;
    }
    CAchievementManager::GetInstance()->GetCheckpointCounters(&m_aStatus[STATUS_COUNTERS]);
    // The level start copy is renewed on a level's first stage alone. Later stages leave it as it
    // is, so LoadStatus(1) can still go back to the beginning of the level from any of them.
    if (IsFirstStageOfLevel(m_nCurStage))
        for (int i = 0; i < STATUS_INTS; ++i)
            m_aLevelStartStatus[i] = m_aStatus[i];
}

void CGameObjectManager::LoadStatus(int fromLevelStart)
{
    // Overwrites the current checkpoint with the level start, so a later LoadStatus(0) also
    // restores the level start until SaveStatus runs again.
    if (fromLevelStart)
        for (int i = 0; i < STATUS_INTS; ++i)
            m_aStatus[i] = m_aLevelStartStatus[i];
    if (m_pHero)
        m_pHero->m_nHP = m_aStatus[0];
    CGame* game = CGame::GetGame();
    if (!game)
        return;
    game->SetSettingInt(SETTING_COINS, m_aStatus[1]);
    if (int* result = game->GetStageResult(m_nCurStage))
    {
        result[3] = m_aStatus[2];
        result[2] = m_aStatus[4];
    }
    game->SetSettingInt(SETTING_LIVES, m_aStatus[3]);
    CAchievementManager::GetInstance()->RestoreCoinCounter(&m_aStatus[STATUS_COUNTERS]);
    // The stage number is checked before it is passed on, because it comes from the status block.
    // The entry point stays the one the game already has.
    if (IsStageNumber(m_aStatus[5]))
        game->SetStageToPlay(m_aStatus[5], game->GetEntryPoint());
}
