// State 2, gameplay. Placeholder until the play session lands: it loads at once and then waits; it has no HUD, no
// on-screen pad and no in-game menu yet.
#pragma once

#include "game/flow/CHQGameWndSession.h"

class HUD;
class CGamePad;
class CGameMenuBase;

class CGamePlay : public CHQGameWndSession
{
public:
    HUD* GetHUD() const { return m_pHUD; }
    CGamePad* GetGamePad() const { return m_pGamePad; }
    //! An in-game menu is open.
    bool HasGameMenu() const { return m_nGameMenu >= 0; }
    int GetGameMenu() const { return m_nGameMenu; }
    //! The open menu resumes the music when it closes.
    bool GetGameMenuMusicFlag() const { return false; }
    void Pause() { m_bPaused = true; }
    void Resume() { m_bPaused = false; }
    //! The open in-game screen, null when none.
    CGameMenuBase* GetGameMenuScreen() const { return m_pGameMenu; }
    bool IsPaused() const { return m_bPaused; }
    void EnterGameMenu(int menu, int) { m_nGameMenu = menu; }
    //! Opens the dialog window; only the text id is kept until the dialog lands.
    void StartDialog(int textID, int, bool, bool, int) { m_nDialogText = textID; }
    //! Unloads the session's level sprites.
    void ReleaseData() {}

    // What the level loading sets of the session.
    unsigned int m_nStageStartTime = 0;
    int m_bStartLoading = 0;
    int m_aStartCounters[2] = {};
    int m_bLoadScene = 0;
    int m_nLoadPicture = 0;
    int m_nDialogText = -1;

private:
    HUD* m_pHUD = nullptr;
    CGamePad* m_pGamePad = nullptr;
    int m_nGameMenu = -1;
    CGameMenuBase* m_pGameMenu = nullptr;
    bool m_bPaused = false;
};
