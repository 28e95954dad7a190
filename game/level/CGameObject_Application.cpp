// The level script interpreter and the application object's methods.
#include "game/level/CGameObject_Application.h"

#include "game/audio/CVazManager.h"
#include "game/camera/CGameCamera.h"
#include "game/flow/CCDialog.h"
#include "game/flow/CCinematicManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CDesignReader.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_Script.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"

#include <cstdio>

namespace
{
// Interprets level scripts line by line and carries out the application object's own methods,
// which reach the HUD, sound, cinematics and scene loading. Loading maps script ids to start,
// entry and cinematic slots; Start clears the timers and runs the opening scripts, and Update then
// fires due timers and the script that follows a cinematic. All of these end in
// METHOD_EXECUTESCRIPT, which can re-enter itself through a script's lines. IF state and nesting
// counters are members shared by all runs, so each nested run must save and restore the IF state.
CGamePlay* playSession()
{
    CGame* game = CGame::GetGame();
    return game ? game->GetGamePlay() : nullptr;
}

HUD* playHUD()
{
    CGamePlay* play = playSession();
    return play ? play->GetHUD() : nullptr;
}

// An operator outside 3 to 7 makes the condition true, so the actions under it run.
bool compare(int op, int p, int v)
{
    switch (op)
    {
    case 3:
        return p == v;
    case 4:
        return p > v;
    case 5:
        return p < v;
    case 6:
        return p >= v;
    case 7:
        return p <= v;
    default:
        return true;
    }
}
} // namespace

bool CGameObject_Application::LoadFromFile(CDesignReader& reader)
{
    if (!reader.ReadRecord(m_Record))
        return false;
    // -1 marks a slot the record gives no script. The reset comes before the pair count is
    // checked, so a dropped record leaves all slots empty while the load still succeeds.
    m_nStartScript = m_nCinematicScript0 = m_nCinematicScript1 = -1;
    for (int& slot : m_aEntryScripts)
        slot = -1;
    if (m_Record.PairCount < 0 || m_Record.PairCount > MAX_APPLICATION_PAIRS)
    {
        irr::os::Printer::log("application record with more than 32 script pairs: dropped", irr::ELL_WARNING);
        return true;
    }
    for (int i = 0; i < m_Record.PairCount; ++i)
    {
        // Slot numbers equal the ExecuteMethod numbers that run them: slot 15 fills
        // m_aEntryScripts[3], which method 15 runs. A repeated slot keeps its last script.
        const int slot = m_Record.Pairs[i][0], script = m_Record.Pairs[i][1];
        if (slot == 11)
            m_nStartScript = script;
        else if (slot >= 12 && slot <= 19)
            m_aEntryScripts[slot - 12] = script;
        else if (slot == 27)
            m_nCinematicScript0 = script;
        else if (slot == 28)
            m_nCinematicScript1 = script;
    }
    return true;
}

void CGameObject_Application::Start(int entry)
{
    // The counter and timers are cleared before any script runs, because the entry script may
    // already set timers. The entry script runs before the start script, and a bad entry number
    // still leaves the start script to run.
    m_nFrameCount = 0;
    for (STimer& timer : m_aTimers)
        timer = STimer{0, 0, 0};
    if (entry >= 0 && entry < ENTRY_COUNT)
        RunSlot(m_aEntryScripts[entry]);
    else
    {
        char line[64];
        std::snprintf(line, sizeof line, "entry point %d outside 0..7: no entry script", entry);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    RunSlot(m_nStartScript);
}

void CGameObject_Application::Update()
{
    ++m_nFrameCount;
    for (STimer& timer : m_aTimers)
        // A timer whose frame has already passed fires now rather than holding its slot for ever.
        if (timer.Active && m_nFrameCount >= timer.Frame)
        {
            // The slot is released before the script runs, so the script can set a new timer in
            // it.
            timer.Active = 0;
            METHOD_EXECUTESCRIPT(timer.ScriptID);
        }
    CAIManager* driver = m_pManager ? m_pManager->m_pAIManager : nullptr;
    CCinematicManager* cinematics = driver ? driver->GetCinematicManager() : nullptr;
    // The follow-up waits for both a choice and the end of any running cinematic; a missing
    // cinematic manager counts as not running.
    if (m_bCinematicWait && m_nCinematicChoice != -1 && !(cinematics && cinematics->IsCinematicRun()))
    {
        // Cleared first so that the follow-up script can begin another wait without it being wiped
        // afterwards.
        m_bCinematicWait = 0;
        RunSlot(m_nCinematicChoice != 0 ? m_nCinematicScript1 : m_nCinematicScript0);
    }
}

// Runs the script's lines in order with its own IF state. A call at depth 0 starts a new budget
// for nested runs, shared by everything it triggers.
void CGameObject_Application::METHOD_EXECUTESCRIPT(int id)
{
    const SLevelScript* script = m_pManager ? m_pManager->GetScript(id) : nullptr;
    if (!script)
        return;
    if (m_nDepth == 0)
    {
        m_nNestedRuns = 0;
        // Resets the log guard too, so each outermost run reports a cut at most once.
        m_bCutLogged = false;
    }
    else if (m_nDepth >= MAX_SCRIPT_DEPTH || ++m_nNestedRuns > MAX_NESTED_RUNS)
    {
        if (!m_bCutLogged)
        {
            char line[96];
            std::snprintf(line, sizeof line, "level script %d cut: nested deeper than %d or more than %d runs", id,
                          MAX_SCRIPT_DEPTH, MAX_NESTED_RUNS);
            irr::os::Printer::log(line, irr::ELL_WARNING);
            m_bCutLogged = true;
        }
        return;
    }
    // A script run from inside a line must not end the IF of the line's own script.
    const irr::u8 inIf = m_bInIf, condition = m_bCondition, inElse = m_bInElse;
    // The nested script starts outside any IF with a true condition, so its leading actions run
    // whatever the caller's condition was.
    m_bInIf = 0;
    m_bCondition = 1;
    m_bInElse = 0;
    ++m_nDepth;
    for (int i = 0; i < script->LineCount; ++i)
        ExecuteScriptOneLine(&script->Lines[i]);
    --m_nDepth;
    m_bInIf = inIf;
    m_bCondition = condition;
    m_bInElse = inElse;
}

// The application kind ignores the id, since it always means this object; other kinds go to the
// manager.
CGameObjectBase* CGameObject_Application::FindObject(int kind, int id)
{
    if (kind == SCRIPT_OBJECT_APPLICATION)
        return this;
    return m_pManager ? m_pManager->GetScriptObject(kind, id) : nullptr;
}

void CGameObject_Application::ExecuteScriptOneLine(const _ExportDefine_Script_Line* line)
{
    // The upper 16 bits hold the line kind and the lower 16 the target's kind: 0x00020005 splits
    // into 2 and 5. The unsigned cast keeps a set top bit from being sign-extended by the shift.
    const int kind = static_cast<int>(static_cast<uint32_t>(line->KindAndTarget) >> 16);
    const int targetKind = line->KindAndTarget & 0xFFFF;
    if (kind == SCRIPT_LINE_ELSE)
    {
        // The condition is kept and later inverted for actions. The else part lasts until ENDIF or
        // the end of this script run, as a new IF does not clear the flag.
        m_bInElse = 1;
        return;
    }
    if (kind == SCRIPT_LINE_ENDIF)
    {
        m_bInElse = 0;
        m_bInIf = 0;
        m_bCondition = 1;
        return;
    }
    if (kind != SCRIPT_LINE_ACTION && kind != SCRIPT_LINE_IF && kind != SCRIPT_LINE_AND && kind != SCRIPT_LINE_OR)
        return;
    // Lines naming no object, or with an unknown operand source, are skipped.
    CGameObjectBase* target = FindObject(targetKind, line->TargetID);
    // A skipped condition line leaves the IF state untouched, so the actions after it follow
    // whatever condition held before.
    if (!target || (line->OperandSource != 0 && line->OperandSource != 1))
        return;
    CGameObjectBase* operand = nullptr;
    // With source 1 the argument fields change meaning: ArgCount is the operand's object kind,
    // Args[0] its id and Args[1] the property to read. With source 0, Args[0] is the value itself.
    if (line->OperandSource == 1)
    {
        operand = FindObject(line->ArgCount, line->Args[0]);
        if (!operand)
            return;
    }
    const int value = operand ? operand->GetMyProperty(line->Args[1]) : line->Args[0];

    if (kind != SCRIPT_LINE_ACTION)
    {
        // On condition lines Action holds the comparison operator and Method the property index of
        // the target.
        const bool result = compare(line->Action, target->GetMyProperty(line->Method), value);
        // Conditions fold strictly left to right without precedence: true OR false AND false
        // becomes (true OR false) AND false, which is false. There is one IF level, so a second IF
        // replaces the first one's result.
        if (kind == SCRIPT_LINE_IF)
        {
            m_bCondition = result;
            m_bInIf = 1;
        }
        else if (kind == SCRIPT_LINE_AND)
            m_bCondition = result && m_bCondition;
        else
            m_bCondition = result || m_bCondition;
        return;
    }

    // Actions outside an IF always run; inside one they need a true condition, and after ELSE a
    // false one.
    const bool run = m_bInElse ? !m_bCondition : (!m_bInIf || m_bCondition);
    if (!run)
        return;
    if (line->Action == 0)
    {
        if (line->OperandSource == 0)
        {
            // Methods take a mutable array, so they get a copy and cannot alter the stored script
            // line, which may run again.
            int args[SCRIPT_LINE_ARGS];
            for (int i = 0; i < SCRIPT_LINE_ARGS; ++i)
                args[i] = line->Args[i];
            int argc = line->ArgCount;
            // Clamps the count from the file to the array size, so a target that trusts argc stays
            // within args.
            argc = argc < 0 ? 0 : (argc > SCRIPT_LINE_ARGS ? SCRIPT_LINE_ARGS : argc);
            target->ExecuteMethod(line->Method, argc, args);
        }
    }
    else if (line->Action == 2)
        target->SetMyProperty(line->Method, value);
}

void CGameObject_Application::SetMyProperty(int index, int value)
{
    if (index >= 0 && index < VARIABLE_COUNT)
        m_aVariables[index] = value;
}

// An index out of range reads as 0, just as SetMyProperty ignores a write to one.
int CGameObject_Application::GetMyProperty(int index)
{
    return index >= 0 && index < VARIABLE_COUNT ? m_aVariables[index] : 0;
}

// The frame is an absolute value of m_nFrameCount. The first inactive slot is taken; when none is
// left the request is dropped.
void CGameObject_Application::SetTimer(int scriptID, int frame)
{
    for (STimer& timer : m_aTimers)
        if (!timer.Active)
        {
            timer = STimer{scriptID, frame, 1};
            return;
        }
}

void CGameObject_Application::ExecuteMethod(int method, int argc, int* args)
{
    // Arguments the line does not give read as 0.
    int a[SCRIPT_LINE_ARGS] = {};
    for (int i = 0; i < argc && i < SCRIPT_LINE_ARGS; ++i)
        a[i] = args[i];
    CAIManager* driver = m_pManager ? m_pManager->m_pAIManager : nullptr;
    switch (method)
    {
    case 0:
        METHOD_LOADSCENE(a[0], a[1], a[2]);
        break;
    case 2:
        if (m_pManager)
            m_pManager->GetString(a[0]);
        break;
    case 4:
        METHOD_EXECUTESCRIPT(a[0]);
        break;
    case 5:
        SetTimer(a[0], a[1]);
        break;
    case 6:
        // Method 6 counts from now: at frame 100 a delay of 30 stores 130, while method 5 stores
        // its argument as given.
        SetTimer(a[0], m_nFrameCount + a[1]);
        break;
    case 7:
        METHOD_EXECUTECINEMATIC(a[0], a[1], a[2], a[3], a[4]);
        break;
    case 9:
        if (CGamePlay* play = playSession())
            play->StartDialog(a[0], a[1], a[2] != 0, a[3] != 0, a[4]);
        break;
    case 10:
        if (HUD* hud = playHUD())
            hud->SetBlackScreenActive(a[0], a[1]);
        break;
    case 11:
        RunSlot(m_nStartScript);
        break;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
        // Methods 12 to 19 map to entry slots 0 to 7.
        RunSlot(m_aEntryScripts[method - 12]);
        break;
    case 20:
        if (CSpecialFXManager* fx = driver ? driver->GetSpecialFXManager() : nullptr)
            fx->m_nLensFlare = a[0];
        break;
    case 22:
        if (HUD* hud = playHUD())
            hud->SetTextOutActive(true, a[0], a[1], a[2], 0);
        break;
    case 23:
        if (HUD* hud = playHUD())
            hud->SetScaleCountActive(a[0]);
        break;
    case 24:
        if (HUD* hud = playHUD())
            hud->CheckGiftEat(a[0], a[1], a[2]);
        break;
    case 25:
        // Any argument but -1 opens a wait and clears the choice. -1 records choice 1, unless a
        // choice was already made, and Update then runs m_nCinematicScript1.
        if (a[0] != -1)
        {
            m_bCinematicWait = 1;
            m_nCinematicChoice = -1;
        }
        else if (m_nCinematicChoice == -1)
            m_nCinematicChoice = 1;
        break;
    case 26:
        if (CGamePlay* play = playSession())
        {
            if (CGameCamera* camera = driver ? driver->GetGameCamera() : nullptr)
                camera->SetLoadSceneInCinematic(1);
            play->EnterGameMenu(20, 0);
        }
        break;
    case 27:
        RunSlot(m_nCinematicScript0);
        break;
    case 28:
        RunSlot(m_nCinematicScript1);
        break;
    case 29:
        METHOD_PLAYSOUND(2, a[0], a[1], a[2]);
        break;
    case 30:
        METHOD_PLAYSOUND(0, a[0], a[1], a[2]);
        break;
    case 31:
        METHOD_PLAYSOUND(1, a[0], a[1], a[2]);
        break;
    case 32:
        if (CGamePlay* play = playSession())
            if (CCDialog* dialog = play->GetDialog(); dialog && dialog->IsActive())
                dialog->NextPage();
        break;
    case 34:
        METHOD_TROLLGAMEACTIVE(a[0], a[1]);
        break;
    case 35:
        // No actor is named as exempt, so a freeze started here gives all live actors a frame time
        // of 0.
        if (CGameObjectManager_Actor* actors = m_pManager ? m_pManager->m_pActorObjects : nullptr)
            actors->EnableFreeze(a[0], nullptr);
        break;
    case 36:
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->StopSound(a[0], false, static_cast<float>(a[2]));
        break;
    default:
        break;
    }
}

void CGameObject_Application::METHOD_LOADSCENE(int stage, int entry, int atLevelEnd)
{
    if (!CGameObjectManager::IsStageNumber(stage))
        return;
    // A level-end request is just stored, replacing an earlier one; otherwise the load goes to the
    // manager at once.
    if (atLevelEnd != 0)
    {
        m_bLevelEndScene = 1;
        m_nLevelEndStage = stage;
        m_nLevelEndEntry = entry;
        return;
    }
    if (m_pManager)
        m_pManager->SetLoadScene(stage, entry, CGameObjectManager::IsFirstStageOfLevel(stage));
}

void CGameObject_Application::METHOD_EXECUTECINEMATIC(int index, int a, int b, int c, int d)
{
    CAIManager* driver = m_pManager ? m_pManager->m_pAIManager : nullptr;
    CCinematicManager* cinematics = driver ? driver->GetCinematicManager() : nullptr;
    CActorsManager* actors = driver ? driver->GetActorsManager() : nullptr;
    if (CActor_Hero* hero = actors ? actors->GetHero() : nullptr)
        hero->RemoveTrailEffectSoever();
    if (!cinematics)
        return;
    // Must be read before StartCinematic, which can change the running state.
    const bool wasRunning = cinematics->IsCinematicRun();
    cinematics->StartCinematic(index, a != 0, b != 0, c != 0, d != 0);
    CGame* game = CGame::GetGame();
    // In resume mode 1 the cinematic is started and skipped straight away: one that was already
    // running is ended first, and sound is stopped last so nothing begun on the way keeps playing.
    if (game && game->GetCheckpointResumeMode() == 1)
    {
        if (wasRunning)
        {
            cinematics->m_bRun = 0;
            cinematics->EndCineamtic();
        }
        cinematics->SkipCinematic();
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->StopAllSound();
    }
}

void CGameObject_Application::METHOD_PLAYSOUND(int type, int id, int loop, int /*extra*/)
{
    CVazManager* vaz = CVazManager::GetVaz();
    if (!vaz)
        return;
    // Music and voice stop what is playing before they start; type 1 sounds start without stopping
    // others.
    if (type == 0)
    {
        vaz->StopMusic();
        vaz->PlayMusic(id, loop != 0, 0.0f);
    }
    else if (type == 1)
        vaz->PlaySound(id, loop != 0, 0.0f);
    else if (type == 2)
    {
        vaz->StopVoice();
        vaz->PlayVoice(id, loop != 0);
    }
}

void CGameObject_Application::METHOD_TROLLGAMEACTIVE(int on, int target)
{
    CGame* game = CGame::GetGame();
    HUD* hud = playHUD();
    // The game starts just while the setting byte is still 0; an on value of 0 does nothing here.
    if (on != 0 && game && hud && game->GetSettingByte(SETTING_BOSS2_FLAG) == 0)
    {
        hud->SetTrollGameActive(target);
        hud->SetTextOutActive(true, 36, -1, -1, 0);
    }
}
