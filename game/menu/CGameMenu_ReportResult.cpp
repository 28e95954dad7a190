// The level result screen.
#include "game/menu/CGameMenu_ReportResult.h"

#include "game/menu/ResultNumberModules.h"

#include "game/audio/CVazManager.h"
#include "game/audio/VazSoundManager.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/input/CMouseEventManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteAnim2.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/CIrrDevice.h"
#include "game/system/GameAllocator.h"

#include "engine/os/Timer.h"
#include "engine/video/IVideoDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Shows the level's totals after a stage and pays the stage's gifts out as coins. Render drives
// it: it calls Update, which takes the tap, advances the blink cycle and lets UpdateMenuState run
// the title (m_nPhase 0) and then the tally (m_nPhase 1). The tally is a chain in m_bStep: a step
// runs once the one before it is done, and the same flags decide which rows RenderRetValue draws.
// After the last step a prompt blinks, and a tap starts the wait that Update ends with a session
// exit or a scene load.
constexpr int UNHURT_STAGE = 9;
constexpr int SOUND_COIN = 294;
constexpr int SOUND_CLEAR = 308;
constexpr int PULSE_ANIM = 5;

CGameObjectManager* objectsOf(CGame* game)
{
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    return ai ? ai->GetGameObjectManager() : nullptr;
}
} // namespace

CGameMenu_ReportResult::CGameMenu_ReportResult(CHQGameWndSession* session) : CGameMenuBase(session)
{
}

CGameMenu_ReportResult::~CGameMenu_ReportResult()
{
    // Inside a destructor the call resolves to this class's own Release, so the title and the
    // pulse are freed here.
    Release();
}

bool CGameMenu_ReportResult::SumLevel(int stage, int totals[4])
{
    // Cleared before the first return, so a false result leaves zeros and not the caller's old
    // values.
    for (int i = 0; i < 4; ++i)
        totals[i] = 0;
    CGame* game = CGame::GetGame();
    const auto add = [&](int id)
    {
        // Negative ids in the level table are skipped here, so a level with fewer than five stages
        // needs no special case.
        if (const int* record = id >= 0 && game ? game->GetStageResult(id) : nullptr)
            for (int i = 0; i < 4; ++i)
                totals[i] += record[i];
    };
    const int level = CGame::GetLevelIDFromStageID(stage);
    // A stage of no level (a boss arena, for one) reports its own record.
    if (level < 1 || level > 11)
    {
        if (!game || !game->GetStageResult(stage))
            return false;
        add(stage);
        return true;
    }
    for (int k = 0; k < 5; ++k)
        add(STAGEID[level - 1][k]);
    return true;
}

int CGameMenu_ReportResult::GiftsToPay(int stage)
{
    CGame* game = CGame::GetGame();
    const int* record = stage >= 0 && game ? game->GetStageResult(stage) : nullptr;
    return record ? record[3] : 0;
}

void CGameMenu_ReportResult::Initialize()
{
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->StopMusic();
    if (m_pGame)
    {
        m_pSprite5 = m_pGame->GetSprite(5);
        m_pSprite4 = m_pGame->GetSprite(4);
        m_pSprite15 = KeepSprite(RESULT_NUMBER_BANK);
        m_pMenuSprite = m_pGame->GetSprite(1);
        m_pStringManager = m_pGame->GetStringManager();
    }
    // Needs bank 4, so it comes after the sprites are fetched; InitMenuAnim below depends on bank
    // 5 in the same way.
    m_pPulse = GAME_NEW ASpriteInstance(m_pSprite4);
    m_pPulse->StartAnim(m_pSprite4, PULSE_ANIM, 385, 58, 0);
    m_fPos[0] = m_fStart[0];
    m_fPos[1] = m_fStart[1];
    m_fSpeed = 14.f;
    m_bFlying = false;

    CGameObjectManager* objects = objectsOf(m_pGame);
    m_nStage = objects ? objects->GetCurrentStageID() : 0;
    CGamePlay* play = static_cast<CGamePlay*>(m_pSession);
    // Writes the elapsed real time into slot 4 of the game's own record. SumLevel adds up slots 0
    // to 3 only, so the time never enters the totals.
    if (int* record = m_pGame ? m_pGame->GetStageResult(m_nStage) : nullptr)
        record[4] = static_cast<int>(irr::os::Timer::getRealTime() - play->m_nStageStartTime);
    InitMenuAnim();
    SumLevel(m_nStage, m_nTotal);
    // Capped by the shown total because each payment also takes one off m_nShown[3]; the row can
    // then not count below zero.
    m_nGiftsToPay = std::min(GiftsToPay(m_nStage), m_nTotal[3]);
    for (int& shown : m_nShown)
        shown = 0;
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    // Length unit of the blink cycle and of the prompt's delay, in frames: 15 in frame mode 0,
    // else 30.
    m_nF = ai && ai->GetAIFPSMode() == 0 ? 15 : 30;
    // Stage 9 finished without a single hit.
    CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
    const CActor_Hero* hero = actors ? actors->GetHero() : nullptr;
    if (m_nStage == UNHURT_STAGE && hero && hero->m_bUntouched == 1)
        CAchievementManager::GetInstance()->Complete(ACHIEVEMENT_STAGE_UNHURT);
    for (bool& step : m_bStep)
        step = false;
    m_nPrompt = 0;
    VazSoundManager* music = m_pGame ? m_pGame->GetVazSoundManager() : nullptr;
    // The clear sound stays silent while the player's own music is running.
    if (!(music && music->Ipod_IsPlaying()))
        PlaySound(SOUND_CLEAR);
    m_bMusicOn = true;
}

void CGameMenu_ReportResult::InitMenuAnim()
{
    // Frees the title of an earlier run before a new one is made; deleting null does nothing on
    // the first call.
    delete m_pTitle;
    m_pTitle = CreateTitleAnim(m_pSprite5);
    m_nPhase = 0;
}

ASpriteAnim2* CGameMenu_ReportResult::CreateTitleAnim(ASprite* bank5)
{
    // The caller owns the returned animation and has to delete it, as InitMenuAnim and Release do
    // here.
    ASpriteAnim2* title = GAME_NEW ASpriteAnim2(bank5);
    const int entries[5][4] = {
        {40, 220, 220, 100}, {41, 220, 220, 150}, {42, 220, 220, 200}, {43, 220, 220, 250}, {42, 240, 220, 300}};
    for (const auto& e : entries)
        title->AddFrame({e[0], e[1], e[2], e[3], e[3], 255, 2, 0, 0});
    return title;
}

int CGameMenu_ReportResult::CountedValue(int step)
{
    // Steps 0 and 4 count no value. Their -1 must not be used as an index, so callers handle step
    // 4 before asking.
    static const int values[6] = {-1, 0, 1, 3, -1, 2};
    return values[step];
}

void CGameMenu_ReportResult::AddCoins(int coins)
{
    int total = m_pGame->GetSettingInt(SETTING_COINS) + coins;
    // Keeps the stored coins at 99 or less and turns each full hundred into a life. With 95 coins,
    // 10 more make 105, stored as one life and 5 coins; a large payment can give several lives.
    while (total > 99)
    {
        total -= 100;
        m_pGame->SetSettingInt(SETTING_LIVES, m_pGame->GetSettingInt(SETTING_LIVES) + 1);
    }
    m_pGame->SetSettingInt(SETTING_COINS, total);
}

void CGameMenu_ReportResult::FinishStep(int step)
{
    m_bStep[step] = true;
    // The hold counter is shared by the counting steps, so it restarts here to give the next one
    // its full pause.
    m_nHold = 0;
}

// Advances the title or the one running step by a frame. A counting step raises its value by one
// per call up to the total, then holds: with a total of 5 it counts for 5 calls and finishes on
// the 17th call after that. A total of 0 goes straight to the hold.
void CGameMenu_ReportResult::UpdateMenuState()
{
    if (m_nPhase == 0)
    {
        if (m_pTitle)
            m_pTitle->Update();
        if (!m_pTitle || m_pTitle->IsEnd())
        {
            m_nPhase = 1;
            m_bStep[0] = true;
            PlaySound(SOUND_COIN);
        }
        return;
    }
    for (int step = 1; step <= STEP_COUNT; ++step)
    {
        // Finds the single running step: its predecessor is done and it is not. Once step 5 is
        // done nothing matches and the loop falls through.
        if (!m_bStep[step - 1] || m_bStep[step])
            continue;
        if (step == 4)
        {
            // Pays one gift whenever the cycle is at a multiple of 15. With m_nF at 30 the cycle
            // runs from 0 to 44, so payments fall on 0, 15 and 30.
            if (m_nCycle % 15 == 0)
            {
                if (m_nGiftsToPay < 1)
                {
                    FinishStep(4);
                    m_bPulse = false;
                    PlaySound(SOUND_COIN);
                    // Goes on to step 5 in the same call instead of losing a frame.
                    continue;
                }
                --m_nShown[3];
                --m_nGiftsToPay;
                AddCoins(COINS_PER_GIFT);
                m_bPulse = m_nGiftsToPay >= 1;
                // Sends the flying icon off again from the gift row for this payment; RenderBonus
                // moves it.
                m_fPos[0] = m_fStart[0];
                m_fPos[1] = m_fStart[1];
                m_fSpeed = 14.f;
                m_bFlying = true;
            }
            if (m_bPulse && m_pPulse)
            {
                m_pPulse->Update();
                if (m_pPulse->IsAnimOver())
                {
                    // Rewound as soon as it ends, so the next payment finds the animation at its
                    // start.
                    m_pPulse->StartAnim(m_pSprite4, PULSE_ANIM, 385, 58, 0);
                    m_bPulse = false;
                }
            }
            return;
        }
        const int v = CountedValue(step);
        if (m_nShown[v] < m_nTotal[v])
        {
            ++m_nShown[v];
            return;
        }
        m_nShown[v] = m_nTotal[v];
        if (++m_nHold > HOLD_FRAMES)
        {
            FinishStep(step);
            PlaySound(SOUND_COIN);
            continue;
        }
        return;
    }
}

int CGameMenu_ReportResult::UpdatePadEvent()
{
    if (m_nPhase == 0 || !m_pGame)
        return -1;
    const CMouseEventManager* touches = m_pGame->GetMouseEventManager();
    if (!touches || !touches->isClicked())
        return -1;
    for (int step = 1; step <= STEP_COUNT; ++step)
    {
        if (!m_bStep[step - 1] || m_bStep[step])
            continue;
        // A tap finishes the running step at once, without its sound.
        if (step == 4)
        {
            // Pays all remaining gifts in one go, so skipping yields the same coins as waiting.
            // Clearing m_nGiftsToPay afterwards keeps them from being paid twice.
            AddCoins(COINS_PER_GIFT * m_nGiftsToPay);
            m_nShown[3] -= m_nGiftsToPay;
            m_nGiftsToPay = 0;
            m_bPulse = false;
        }
        else
            m_nShown[CountedValue(step)] = m_nTotal[CountedValue(step)];
        FinishStep(step);
        // One tap ends one step; the next step needs a tap of its own.
        return -1;
    }
    // m_nPrompt counts frames on which the prompt was really drawn, so the exit tap counts only
    // after 15 of them (7 in frame mode 0). This keeps taps meant for the tally from closing the
    // screen.
    if (m_nPrompt >= m_nF / 2)
    {
        if (CVazManager* vaz = m_pGame->GetVazManager())
            vaz->StopSound(SOUND_CLEAR, false, 0.0f);
        PlaySound(MENU_SOUND_CONFIRM);
        CGameObjectManager* objects = objectsOf(m_pGame);
        // The second argument picks the way out: 1 ends the session when the story flag is set, 2
        // asks for the scene load.
        WaitToExit(WAIT_MS, objects && objects->GetStoryFlag() ? 1 : 2, 0);
    }
    return -1;
}

int CGameMenu_ReportResult::Update()
{
    // Once the wait has begun, taps and the tally are frozen, so the exit cannot be started again.
    if (!m_bWaitToExit)
    {
        UpdatePadEvent();
        // Wraps after one and a half times m_nF: 45 frames for 30, 22 for 15.
        if (++m_nCycle >= 3 * m_nF / 2)
            m_nCycle = 0;
        UpdateMenuState();
    }
    CGamePlay* play = static_cast<CGamePlay*>(m_pSession);
    if (m_bWaitToExit && UpdateWaitToExit() && play->m_bReportPending)
    {
        // Cleared before leaving so that later frames of the wait do not request the exit again.
        play->m_bReportPending = false;
        if (m_nWaitParam1 == 1)
            m_pSession->StopGameWndSession(10);
        else
        {
            CGameObjectManager* objects = objectsOf(m_pGame);
            CGameObject_Application* application = objects ? objects->GetApplication() : nullptr;
            if (application)
                objects->SetLoadScene(application->GetLoadSceneStage(), application->GetLoadSceneEntry(), true);
        }
    }
    return -1;
}

int CGameMenu_ReportResult::PaintNumber(int value, bool, int x, int y, int)
{
    char text[16];
    // Draws the number digit by digit, 12 units apart, and returns the x after the last one: 305
    // at x 272 ends at 308. The modules must lie in character order from the shifted '0'.
    std::snprintf(text, sizeof text, "%d", value);
    for (const char* c = text; *c; ++c, x += 12)
        if (m_pSprite15)
            m_pSprite15->PaintModule(*c + RESULT_DIGIT_SHIFT, x, y, 0, 0, 100, 100, 255, nullptr);
    return x;
}

// Each row appears when its own step starts, which is when the flag of the step before is set. The
// gift row therefore shows during step 3 and stays while step 4 counts it down.
void CGameMenu_ReportResult::RenderRetValue()
{
    auto icon = [](ASprite* bank, int frame, int x, int y, int scale)
    {
        if (bank)
            for (int i = 0; i < bank->GetFModules(frame); ++i)
                bank->PaintFModule(frame, i, x, y, 0, 0, 0, 255, 0, scale, scale);
    };
    auto separator = [&](int x, int y)
    {
        if (m_pSprite15)
            m_pSprite15->PaintModule(RESULT_COUNT_SIGN_MODULE, x, y, 0, 0, 100, 100, 255, nullptr);
    };
    if (m_bStep[0])
    {
        separator(256, 124);
        icon(m_pSprite4, 10, 214, 144, 120);
        PaintNumber(m_nShown[0], false, 272, 124, 15);
    }
    if (m_bStep[1])
    {
        separator(404, 124);
        icon(m_pSprite5, 27, 348, 154, 90);
        PaintNumber(m_nShown[1], false, 420, 124, 15);
    }
    if (m_bStep[2])
    {
        separator(256, 186);
        if (m_nStage == LETTER_STAGE)
            icon(m_pSprite5, 55, 200, 176, 90);
        else
            icon(m_pSprite4, 41, 198, 220, 80);
        PaintNumber(m_nShown[3], false, 272, 186, 15);
    }
    if (m_bStep[3])
        RenderBonus();
    if (m_bStep[4])
    {
        separator(404, 186);
        icon(m_pSprite5, 48, 348, 216, 90);
        PaintNumber(m_nShown[2], false, 420, 186, 15);
    }
}

void CGameMenu_ReportResult::PaintCoinCounter(ASprite* bank4, int coins)
{
    if (!bank4)
        return;
    bank4->PaintFrame(10, 385, 58);
    bank4->PaintFrame(20, 420, 58);
    // The digits are frames 22 to 31: 47 coins draw frame 26 and then 29. This holds for counts
    // from 0 to 99, the range AddCoins leaves behind.
    if (coins > 9)
    {
        bank4->PaintFrame(22 + coins / 10, 440, 58);
        bank4->PaintFrame(22 + coins % 10, 455, 58);
    }
    else
        bank4->PaintFrame(22 + coins, 440, 58);
}

void CGameMenu_ReportResult::RenderBonus()
{
    PaintCoinCounter(m_pSprite4, m_pGame ? m_pGame->GetSettingInt(SETTING_COINS) : 0);
    if (m_bPulse && m_pPulse)
        m_pPulse->Draw();
    if (!m_bFlying)
        return;
    const float sx = m_fPos[0] - m_fStart[0], sy = m_fPos[1] - m_fStart[1];
    const float tx = m_fTarget[0] - m_fStart[0], ty = m_fTarget[1] - m_fStart[1];
    // The flight ends once the distance covered exceeds the distance from start to target, about
    // 173.5 units. The speed grows by 0.9 a draw from 14, so the icon is drawn ten times, the last
    // at about 166.5.
    if (std::sqrt(sx * sx + sy * sy) > std::sqrt(tx * tx + ty * ty))
    {
        m_bFlying = false;
        return;
    }
    const int x = static_cast<int>(m_fPos[0]), y = static_cast<int>(m_fPos[1]);
    ASprite* bank = m_nStage == LETTER_STAGE ? m_pSprite5 : m_pSprite4;
    const int frame = m_nStage == LETTER_STAGE ? 55 : 41;
    const int scale = m_nStage == LETTER_STAGE ? 90 : 80;
    if (bank)
        for (int i = 0; i < bank->GetFModules(frame); ++i)
            bank->PaintFModule(frame, i, m_nStage == LETTER_STAGE ? x + 2 : x, m_nStage == LETTER_STAGE ? y - 40 : y, 0,
                               0, 0, 255, 0, scale, scale);
    // Moved after drawing, so the first frame shows the icon exactly at its start. m_fDir has
    // length 1, which makes m_fSpeed the units moved per draw.
    m_fSpeed += 0.9f;
    m_fPos[0] += m_fSpeed * m_fDir[0];
    m_fPos[1] += m_fSpeed * m_fDir[1];
}

void CGameMenu_ReportResult::Render()
{
    // The state advances once per drawn frame from here; calling Update elsewhere as well would
    // double the pace.
    Update();
    DrawBackGround(100);
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    if (m_nPhase == 0)
    {
        if (m_pMenuSprite)
            m_pMenuSprite->PaintFrame(36, 0, 320);
        if (m_pTitle)
            m_pTitle->Draw();
        return;
    }
    // Stays off for the whole tally and is turned on again at the end, so no return may be added
    // in between.
    if (driver)
        driver->set2DUseVertexAlpha(false);
    if (m_pMenuSprite)
        m_pMenuSprite->PaintFrame(20, 0, 320);
    RenderRetValue();
    if (m_pStringManager)
    {
        m_pStringManager->DrawString(10, 1105, 310, 80, 1);
        m_pStringManager->DrawString(0, 1106, 20, 30, 0);
        // Visible for the first half of the cycle: frames 0 to 22 of 45 when m_nF is 30.
        if (m_bStep[5] && m_nCycle <= 3 * m_nF / 4)
        {
            CGameObjectManager* objects = objectsOf(m_pGame);
            // The line space belongs to the shared font, so the old value is put back after the
            // prompt is drawn.
            const int spacing = m_pStringManager->GetFontLineSpace(4);
            m_pStringManager->SetFontLineSpace(4, 4);
            m_pStringManager->DrawString(4, objects && objects->GetStoryFlag() ? 1058 : 1059, 310, 270, 1, false, 0,
                                         255, 0, 80, 80);
            m_pStringManager->SetFontLineSpace(4, spacing);
            ++m_nPrompt;
        }
    }
    if (driver)
        driver->set2DUseVertexAlpha(true);
}

void CGameMenu_ReportResult::Release()
{
    CGameMenuBase::Release();
    // The pointers are nulled after deletion, so the destructor can run this again after an
    // explicit Release.
    delete m_pTitle;
    m_pTitle = nullptr;
    delete m_pPulse;
    m_pPulse = nullptr;
}
