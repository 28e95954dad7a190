// The stage's application object (design element 7): the level script interpreter with its entry and start
// scripts, frame timers, post-cinematic hook, 256 variables and the application's own script methods.
#pragma once

#include "game/level/CGameObjectBase.h"
#include "game/level/LevelRecords.h"

#include "engine/core/irrTypes.h"

class CDesignReader;
class CGameObjectManager;

enum SCRIPT_LINE_KIND
{
    SCRIPT_LINE_ACTION = 0,
    SCRIPT_LINE_IF = 1,
    SCRIPT_LINE_ELSE = 2,
    SCRIPT_LINE_ENDIF = 3,
    SCRIPT_LINE_AND = 4,
    SCRIPT_LINE_OR = 5,
};

class CGameObject_Application : public CGameObjectBase
{
public:
    static constexpr int TIMER_COUNT = 8;
    static constexpr int VARIABLE_COUNT = 256;
    static constexpr int ENTRY_COUNT = 8;
    //! Scripts run from inside scripts deeper than this are cut, with a log line.
    static constexpr int MAX_SCRIPT_DEPTH = 32;
    //! Scripts a script may run from inside itself in all (a script that runs itself twice per line would
    //! otherwise take 2^32 runs within the depth limit); further runs are cut, with a log line.
    static constexpr int MAX_NESTED_RUNS = 4096;

    struct STimer
    {
        int ScriptID;
        int Frame;
        int Active;
    };

    CGameObject_Application() : CGameObjectBase(SCRIPT_OBJECT_APPLICATION) {}

    //! Reads the 260-byte record and fills slots 11 to 19, 27 and 28 from its pairs (others stay -1); more than 32
    //! pairs keeps the slots empty with a log line.
    bool LoadFromFile(CDesignReader& reader);
    //! Resets the frame counter and the timers, runs entry point entry's script, then the start script.
    void Start(int entry);
    //! Once per frame: frame counter, timers, post-cinematic hook.
    void Update();
    //! Runs script id, its IF state fresh; the caller's IF state is kept across it.
    void METHOD_EXECUTESCRIPT(int id);
    void ExecuteScriptOneLine(const _ExportDefine_Script_Line* line);

    void ExecuteMethod(int method, int argc, int* args) override;
    void SetMyProperty(int index, int value) override;
    int GetMyProperty(int index) override;

    void METHOD_LOADSCENE(int stage, int entry, int atLevelEnd);
    void METHOD_EXECUTECINEMATIC(int index, int a, int b, int c, int d);
    void METHOD_PLAYSOUND(int type, int id, int loop, int extra);
    void METHOD_TROLLGAMEACTIVE(int on, int target);

    //! The stage change kept for the level's end (the play session opens its report, then loads it).
    irr::u8 GetReportRequest() const { return m_bLevelEndScene; }
    void ClearReportRequest() { m_bLevelEndScene = 0; }
    int GetLoadSceneStage() const { return m_nLevelEndStage; }
    int GetLoadSceneEntry() const { return m_nLevelEndEntry; }

    int m_nStartScript = -1;
    int m_aEntryScripts[ENTRY_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int m_nCinematicScript0 = -1;
    int m_nCinematicScript1 = -1;
    int m_bCinematicWait = 0;
    int m_nCinematicChoice = -1;
    int m_nFrameCount = 0;
    STimer m_aTimers[TIMER_COUNT] = {};
    _ExportDefine_Application m_Record = {};
    CGameObjectManager* m_pManager = nullptr;
    irr::u8 m_bCondition = 1;
    irr::u8 m_bInIf = 0;
    irr::u8 m_bInElse = 0;
    int m_aVariables[VARIABLE_COUNT] = {};
    irr::u8 m_bLevelEndScene = 0;
    int m_nLevelEndStage = 0;
    int m_nLevelEndEntry = 0;

private:
    void RunSlot(int scriptID) { METHOD_EXECUTESCRIPT(scriptID); }
    void SetTimer(int scriptID, int frame);
    CGameObjectBase* FindObject(int kind, int id);
    int m_nDepth = 0;
    int m_nNestedRuns = 0;
    bool m_bCutLogged = false;
};
