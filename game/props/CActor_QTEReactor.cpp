/*
 * Runs one quick-time event at a time as a handshake over public fields. ExecuteMethod stores the
 * tracer kind and position, raises m_bPending, sets m_nResult to -1 and only then hands the
 * reactor to the HUD. Once m_nResult has left -1, the next Update fires one script. A cancel takes
 * the same path by writing the failure itself.
 */
#include "game/props/CActor_QTEReactor.h"

#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"
#include "game/props/tables/PadTables.h"

#include "engine/os/Printer.h"

CActor_QTEReactor::~CActor_QTEReactor()
{
    // The HUD would otherwise draw and update a reactor that is gone.
    HUD* hud = ReactorHUD();
    // The button may belong to another reactor by now, and that one's event must go on.
    if (hud && hud->m_pInteractionActor == this)
        hud->StartInteractionButton(nullptr);
}

HUD* CActor_QTEReactor::ReactorHUD() const
{
    // The session's HUD is looked up, never kept: it may be deleted before the level's actors.
    CGamePlay* play = m_pGame ? m_pGame->GetGamePlay() : nullptr;
    HUD* hud = play ? play->GetHUD() : nullptr;
    return hud ? hud : GetPlayHUD();
}

void CActor_QTEReactor::Initialize()
{
    CActorBase::Initialize();
    m_bPending = 0;
    m_fButtonX = m_fButtonY = 0.f;
    m_nTracerType = 0;
    m_nSuccessScript = GetEventScriptID(0, prop_tables::QTE_EVENT_SUCCESS, nullptr);
    m_nFailScript = GetEventScriptID(0, prop_tables::QTE_EVENT_FAIL, nullptr);
    m_nResult = -1;
    SetActive(true);
    SetVisiable(true);
}

void CActor_QTEReactor::ExecuteMethod(int method, int argc, int* args)
{
    if (method != prop_tables::QTE_METHOD)
    {
        CActorBase::ExecuteMethod(method, argc, args);
        return;
    }
    if (!args || argc < 1)
    {
        irr::os::Printer::log("quick-time reactor: method 8 without arguments does nothing", irr::ELL_WARNING);
        return;
    }
    HUD* hud = ReactorHUD();
    if (args[0] == prop_tables::QTE_CANCEL)
    {
        // A result already written stands. Update also needs m_bPending, so a cancel with nothing
        // started fires no script.
        if (m_nResult == -1)
            m_nResult = 1;
        if (hud)
            hud->StartInteractionButton(nullptr);
        return;
    }
    m_nTracerType = args[0];
    m_fButtonX = argc > 1 ? static_cast<float>(args[1]) : 0.f;
    m_fButtonY = argc > 2 ? static_cast<float>(args[2]) : 0.f;
    m_bPending = 1;
    m_nResult = -1;
    if (hud)
        hud->StartInteractionButton(this);
}

void CActor_QTEReactor::Update()
{
    if (m_bPending && m_nResult != -1)
    {
        // Lowered before the script runs, so that an event the script itself starts keeps its own
        // flag.
        m_bPending = 0;
        OnTriggerEvent(m_nResult == 0 ? m_nSuccessScript : m_nFailScript);
    }
    if (!m_bShown)
    {
        m_bShown = true;
        SetVisiable(true);
        m_bInView = 1;
    }
}
