// The level's game objects and stage loading: reads a stage design file into the object containers, drives the
// stepwise load of the stage, keeps the requested stage change and runs the per-frame update of the level objects.
#pragma once

#include "engine/core/irrTypes.h"

class CActorBase;
class CActor_Hero;
class CAIManager;
class CCinematicManager;
class CDesignReader;
class CGameObjectBase;
class CGameObject_Actor;
class CGameObject_Application;
class CGameObjectManager_Actor;
class CGameObjectManager_ActorsGroup;
class CGameObjectManager_Script;
class CGameObjectManager_String;
class CGameObjectManager_Trigger;
class CGameObjectManager_WayPoint;
template <int N> class CGameObjectManager_Records;
struct SLevelScript;

//! UpdateLoadByStep's result when the design file cannot be opened or is refused.
constexpr int LOAD_FAILED = static_cast<int>(0x80004005u);

class CGameObjectManager
{
public:
    static constexpr int STATUS_INTS = 17;
    //! Where the achievement counters start in the status block (the last eleven ints).
    static constexpr int STATUS_COUNTERS = 6;
    //! Stage numbers index the game's 40-entry level table.
    static constexpr int STAGE_COUNT = 40;

    CGameObjectManager() = default;
    virtual void SaveStatus();
    virtual void LoadStatus(int fromLevelStart);
    virtual ~CGameObjectManager();

    CGameObjectManager(const CGameObjectManager&) = delete;
    CGameObjectManager& operator=(const CGameObjectManager&) = delete;

    void InitializeGameObjectManager(CAIManager* driver, CCinematicManager* cinematics);
    //! Starts a stage load; a reproducible run first restarts the shared generators and the engine's scene time
    //! (RestartReproducibleRun).
    void StartLoad(int stage, int entry);
    //! Marks the process as a reproducible run: the program sets it when it runs on its fixed step.
    static void SetReproducibleRun(bool on);
    //! In a reproducible run on the virtual clock: the game's and the engine's random sequences start again and the
    //! engine's virtual time returns to 0; otherwise nothing.
    static void RestartReproducibleRun();
    void SetLoading(int loading);
    //! -1 while steps remain, 0 when the stage is ready, LOAD_FAILED when the design file is missing or refused.
    int UpdateLoadByStep();
    //! Reads a design file held in memory into fresh containers; false (containers released) when refused.
    bool LoadDesign(const irr::u8* data, long size, const char* name);
    void LoadLevel(int stage);
    void SetLoadScene(int stage, int entry, bool flag);
    void Update(float ms);
    void Render();
    CActorBase* FindHero() const;
    void ReleaseManager();

    //! Whether stage is inside the game's level table (0 to 39); logs when it is not.
    static bool IsStageNumber(int stage);
    //! Whether stage is the first stage of its level.
    static bool IsFirstStageOfLevel(int stage);
    //! The sound id of a stage's music, -1 for none.
    static int GetStageMusic(int stage);

    // Lookups the level objects and the script use; null when the stage has no such object.
    CGameObject_Actor* GetActorObject(int id) const;
    CGameObjectBase* GetScriptObject(int kind, int id) const;
    const SLevelScript* GetScript(int id) const;
    const char* GetString(int id) const;
    CGameObject_Application* GetApplication() const { return m_pApplication; }

    //! Set while a stage loads step by step.
    bool IsLoading() const { return m_bLoading != 0; }
    //! A stage change was asked for and its load has not started yet.
    bool IsSceneChangePending() const { return m_bSceneChange != 0; }
    //! Set when the stage's key is collected: the mini-game after the stage belongs to the story.
    irr::u8 GetStoryFlag() const { return m_bStoryFlag; }
    void SetStoryFlag(irr::u8 flag) { m_bStoryFlag = flag; }
    int GetCurrentStageID() const { return m_nCurStage; }
    //! The stage the last StartLoad asked for: the one loading, or the one loaded last.
    int GetLoadStageID() const { return m_nLoadStage; }
    int GetCurrentEntry() const { return m_nLoadEntry; }

    int m_aStatus[STATUS_INTS] = {};
    int m_aLevelStartStatus[STATUS_INTS] = {};
    int m_bLoading = 0;
    int m_nLoadStep = 0;
    int m_nLoadStage = 0;
    int m_nLoadEntry = 0;
    CAIManager* m_pAIManager = nullptr;
    CCinematicManager* m_pCinematicManager = nullptr;
    CGameObjectManager_Actor* m_pActorObjects = nullptr;
    CGameObjectManager_ActorsGroup* m_pActorsGroups = nullptr;
    CGameObjectManager_Trigger* m_pTriggers = nullptr;
    CGameObjectManager_WayPoint* m_pWayPoints = nullptr;
    CGameObjectManager_Script* m_pScripts = nullptr;
    CGameObjectManager_String* m_pStrings = nullptr;
    CGameObjectManager_Records<9>* m_pSceneObjects = nullptr;
    CGameObjectManager_Records<7>* m_pAreas = nullptr;
    CGameObject_Application* m_pApplication = nullptr;
    int m_bSceneChange = 0;
    int m_nNextStage = 0;
    int m_nNextEntry = 0;
    CActorBase* m_pHero = nullptr;
    int m_nCurStage = 0;
    irr::u8 m_bLevelHeartFlag = 0;
    irr::u8 m_bHintDone = 0;
    irr::u8 m_bCounterShown = 0;
    irr::u8 m_bStoryFlag = 0;
    //! Set by the companion and cart heroes, cleared by the ordinary hero as it is set up.
    int m_bCompanion = 0;
    //! Set once step 0 has failed; later steps give LOAD_FAILED until the next StartLoad.
    int m_bLoadFailed = 0;

private:
    bool LoadElement(CDesignReader& reader, unsigned& seen);
    int LoadStep0();
    void FinishStep5();
    void StartStage();

    static bool s_bReproducibleRun;
};
