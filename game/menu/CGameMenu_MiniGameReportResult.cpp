// The mini-game result screen.
#include "game/menu/CGameMenu_MiniGameReportResult.h"

#include "game/audio/CVazManager.h"
#include "game/audio/VazSoundManager.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGameMiniGame.h"
#include "game/flow/SettingsLayout.h"
#include "game/hud/AchievementPanel.h"
#include "game/input/CMouseEventManager.h"
#include "game/level/CAIManager.h"
#include "game/menu/CGameMenu_ReportResult.h"
#include "game/menu/ResultNumberModules.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteAnim2.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/CIrrDevice.h"
#include "game/system/GameAllocator.h"

#include "engine/video/IVideoDriver.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr int PULSE_ANIM = 5;
constexpr int BANNER_IN_ANIM = 6;
constexpr int BANNER_STAND_ANIM = 20;
// Title and text come from the 0x5800 strings; the text is found by adding the achievement's
// number, which is also its picture's frame in RenderBanner.
constexpr int BANNER_TITLE = 0x581C;
constexpr int BANNER_TEXT = 0x5800 + ACHIEVEMENT_ALL_MINIGAMES;
//! The banner's text centred on this line, level with the pop-up's text beside the picture.
constexpr int BANNER_TEXT_MIDDLE_Y = ACHIEVEMENT_TEXT_Y - 4;
// The direction has length 1 (5/13 right, 12/13 up), so COIN_SPEED is the distance covered per
// draw. The range of 143 would end at 385, 68, just by the pulse animation at 385, 58. The coin is
// drawn at distances 0, 16 and so on up to 128; at 144 it is past the range and stops.
constexpr float COIN_START[2] = {330.f, 200.f};
constexpr float COIN_DIR[2] = {0.384615f, -0.923077f};
constexpr float COIN_RANGE = 143.f;
constexpr float COIN_SPEED = 16.f;
//! The panel's rows: the names of the level reached and of the score in the green font, in a column from the
//! panel's left, the values' digits (tops on the rows' tops) in a column of their own; the game's icon ends just
//! before the score's name.
constexpr int RESULT_ROW_FONT = 4;
constexpr int RESULT_SCORE_NAME = 1089, RESULT_LEVEL_NAME = 1090;
constexpr int RESULT_NAME_LEFT = 222, RESULT_ICON_RIGHT = 216;
constexpr int RESULT_LEVEL_TOP = 130, RESULT_SCORE_TOP = 185;
} // namespace

CGameMenu_MiniGameReportResult::CGameMenu_MiniGameReportResult(CHQGameWndSession* session) : CGameMenuBase(session)
{
}

CGameMenu_MiniGameReportResult::~CGameMenu_MiniGameReportResult()
{
    Release();
}

// Every full hundred coins becomes a life, leaving 0 to 99. From 95 coins, adding 10 gives 5 coins
// and one more life; adding 250 to none gives 50 coins and two lives.
void CGameMenu_MiniGameReportResult::AddCoins(int& coins, int& lives, int added)
{
    coins += added;
    while (coins > 99)
    {
        coins -= 100;
        ++lives;
    }
}

// Coins and lives are written back together, since a carry changes both. Without a game nothing is
// paid.
void CGameMenu_MiniGameReportResult::GiveCoins(int added)
{
    if (!m_pGame)
        return;
    int coins = m_pGame->GetSettingInt(SETTING_COINS), lives = m_pGame->GetSettingInt(SETTING_LIVES);
    AddCoins(coins, lives, added);
    m_pGame->SetSettingInt(SETTING_COINS, coins);
    m_pGame->SetSettingInt(SETTING_LIVES, lives);
}

// The sprites must be fetched before InitMenuAnim, which builds its animations on them and picks
// the starting phase. The session must be a CGameMiniGame, as the cast is unchecked; its three
// report values are the zero-based level reached, the number of levels and the score.
void CGameMenu_MiniGameReportResult::Initialize()
{
    if (m_pGame)
    {
        m_pSprite5 = m_pGame->GetSprite(5);
        m_pSprite4 = m_pGame->GetSprite(4);
        m_pSprite15 = KeepSprite(RESULT_NUMBER_BANK);
        m_pMenuSprite = m_pGame->GetSprite(1);
        m_pSprite8 = m_pGame->GetSprite(8);
        m_pStringManager = m_pGame->GetStringManager();
    }
    InitMenuAnim();
    const CGameMiniGame* session = static_cast<const CGameMiniGame*>(m_pSession);
    for (int i = 0; i < 3; ++i)
        m_nTarget[i] = session->ReportMiniGame()[i];
    m_bFromLevel = session->GetStoryFlag() != 0;
    m_nType = session->GetType();
    m_nShown0 = m_nShown2 = 0;
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    // m_nF sets the length of the prompt's blink and the wait before a tap can close the screen:
    // 15 in AI frame mode 0, and 30 in other modes or without an AI manager.
    m_nF = ai && ai->GetAIFPSMode() == 0 ? 15 : 30;
    for (bool& step : m_bStep)
        step = false;
    m_nHold = m_nCycle = m_nPrompt = 0;
    delete m_pPulse;
    m_pPulse = GAME_NEW ASpriteInstance(m_pSprite4);
    // The pulse is started here but neither advances nor shows until UpdateMenuState sets m_bPulse
    // with a paid coin.
    m_pPulse->StartAnim(m_pSprite4, PULSE_ANIM, 385, 58, 0);
    m_bPulse = false;
    m_bFlying = false;
    VazSoundManager* music = m_pGame ? m_pGame->GetVazSoundManager() : nullptr;
    // The clear sound is left out while the player's own music is playing.
    if (!(music && music->Ipod_IsPlaying()))
        PlaySound(SOUND_CLEAR);
}

// Chooses where the screen starts: phase 0 shows the achievement banner, phase 1 goes straight to
// the title. Phase 2, the result panel, is reached from UpdateMenuState. Old animations are
// deleted first, so a repeated call does not leak them.
void CGameMenu_MiniGameReportResult::InitMenuAnim()
{
    delete m_pTitle;
    m_pTitle = CGameMenu_ReportResult::CreateTitleAnim(m_pSprite5);
    // The three games' last levels together earn achievement 13, announced once by its banner before the title.
    CAchievementManager* achievements = CAchievementManager::GetInstance();
    if (achievements->IsCompleted(ACHIEVEMENT_BASKETBALL_LAST_LEVEL) &&
        achievements->IsCompleted(ACHIEVEMENT_DANCING_LAST_LEVEL) &&
        achievements->IsCompleted(ACHIEVEMENT_ARCHERY_LAST_LEVEL) &&
        !achievements->IsCompleted(ACHIEVEMENT_ALL_MINIGAMES))
    {
        // Marking it completed here makes the condition above fail the next time, so the banner is
        // not shown again.
        achievements->Complete(ACHIEVEMENT_ALL_MINIGAMES);
        m_nPhase = 0;
        m_bBannerIn = true;
        m_bBannerOut = false;
        delete m_pBanner;
        m_pBanner = GAME_NEW ASpriteInstance(m_pMenuSprite);
        m_pBanner->StartAnim(m_pMenuSprite, BANNER_IN_ANIM, 124, 300, 0);
        return;
    }
    m_nPhase = 1;
}

// The banner slides in, stands still while m_nHold counts, then leaves. Only the two moving parts
// advance an animation; in between, RenderBanner paints fixed frames with the picture and text.
void CGameMenu_MiniGameReportResult::UpdateBanner()
{
    if ((m_bBannerIn || m_bBannerOut) && m_pBanner)
    {
        m_pBanner->Update();
        if (m_pBanner->IsAnimOver())
        {
            if (m_bBannerIn)
            {
                // BANNER_STAND_ANIM is only started here. It is not updated again until
                // m_bBannerOut is set, so it is in fact what plays as the banner leaves, and its
                // end opens phase 1.
                m_pBanner->StartAnim(m_pMenuSprite, BANNER_STAND_ANIM, 124, 300, 0);
                m_bBannerIn = false;
            }
            else
            {
                m_pBanner->StartAnim(m_pMenuSprite, BANNER_IN_ANIM, 124, 300, 0);
                m_bBannerOut = false;
                m_nPhase = 1;
            }
        }
    }
    // The old value is compared before the increment, so the leave flag is set on call
    // BANNER_FRAMES + 2, counted from the first call and including the time spent sliding in.
    if (m_nHold++ > BANNER_FRAMES)
    {
        m_bBannerOut = true;
        m_nHold = 0;
    }
}

void CGameMenu_MiniGameReportResult::RenderBanner()
{
    if (m_bBannerIn || m_bBannerOut)
    {
        if (m_pBanner)
            m_pBanner->Draw();
        return;
    }
    if (m_pMenuSprite)
        m_pMenuSprite->PaintFrame(51, -44, 300);
    if (m_pSprite8)
        m_pSprite8->PaintFrame(ACHIEVEMENT_ALL_MINIGAMES, 260, ACHIEVEMENT_PICTURE_Y);
    if (m_pStringManager)
    {
        m_pStringManager->DrawString(0, BANNER_TITLE, ACHIEVEMENT_TITLE_RIGHT, ACHIEVEMENT_TITLE_Y, 10);
        m_pStringManager->DrawPage(4, BANNER_TEXT, 384, BANNER_TEXT_MIDDLE_Y, 3, ACHIEVEMENT_TEXT_WIDTH);
    }
}

// Advances the screen by one frame through banner, title and panel. Within the panel the m_bStep
// flags are set in order, and RenderRetValue uses them to reveal the rows one after another.
void CGameMenu_MiniGameReportResult::UpdateMenuState()
{
    if (m_nPhase == 0)
    {
        UpdateBanner();
        return;
    }
    if (m_nPhase == 1)
    {
        if (m_pTitle)
            m_pTitle->Update();
        if (!m_pTitle || m_pTitle->IsEnd())
        {
            m_bStep[0] = true;
            m_nPhase = 2;
            PlaySound(SOUND_COIN);
        }
        return;
    }
    if (m_nPhase != 2)
        return;
    // Steps 1 and 2 count one a frame up to their total, then hold.
    int* shown[3] = {nullptr, &m_nShown0, &m_nShown2};
    const int target[3] = {0, m_nTarget[0], m_nTarget[2]};
    for (int step = 1; step <= 2; ++step)
    {
        if (m_bStep[step])
            continue;
        // The returns in this loop keep the steps in sequence: the score starts counting only once
        // the level's count and its hold are over. A total of 0 or less skips the counting and
        // goes straight to the hold.
        if (*shown[step] < target[step])
        {
            ++*shown[step];
            return;
        }
        if (++m_nHold > HOLD_FRAMES)
        {
            m_bStep[step] = true;
            m_nHold = 0;
            PlaySound(SOUND_COIN);
        }
        return;
    }
    // Only a game entered from a level pays its score out as coins; otherwise the panel is
    // finished after step 2.
    if (!m_bFromLevel || m_bStep[3])
        return;
    // With m_nF at 30 the cycle runs from 0 to 44, so a coin is paid at 0, 15 and 30. The payout
    // ends on the tick after the last coin, when nothing is left: 5 coins take five ticks and a
    // sixth closes the step.
    if (m_nCycle % 15 == 0)
    {
        if (m_nShown2 < 1)
        {
            m_bStep[3] = true;
            m_bPulse = false;
            m_nHold = 0;
            PlaySound(SOUND_COIN);
            return;
        }
        // The shown score falls by one for each coin paid, so m_nShown2 is what is still owed.
        // UpdatePadEvent relies on this when a tap cuts the payout short.
        --m_nShown2;
        GiveCoins(1);
        PlaySound(SOUND_COIN);
        m_bPulse = m_nShown2 >= 1;
        m_fPos[0] = COIN_START[0];
        m_fPos[1] = COIN_START[1];
        m_bFlying = true;
    }
    if (m_bPulse && m_pPulse)
    {
        m_pPulse->Update();
        if (m_pPulse->IsAnimOver())
        {
            m_pPulse->StartAnim(m_pSprite4, PULSE_ANIM, 385, 58, 0);
            m_bPulse = false;
        }
    }
}

// A tap during the panel finishes the running step at once, one step a tap, and a tap after the
// last step closes the screen. Returns 1 only on closing, otherwise -1. Taps during the title are
// ignored.
int CGameMenu_MiniGameReportResult::UpdatePadEvent()
{
    if (m_nPhase == 1 || !m_pGame)
        return -1;
    const CMouseEventManager* touches = m_pGame->GetMouseEventManager();
    const bool tapped = touches && touches->isClicked();
    if (m_nPhase == 2 && !LastStepDone())
    {
        if (!tapped)
            return -1;
        if (!m_bStep[1])
        {
            m_nShown0 = m_nTarget[0];
            m_bStep[1] = true;
        }
        else if (!m_bStep[2])
        {
            m_nShown2 = m_nTarget[2];
            m_bStep[2] = true;
        }
        else
        {
            // Pays just the remainder. With a score of 7 and 3 coins already paid, m_nShown2 is 4
            // and the tap gives those 4, so the total is the same as without it.
            GiveCoins(m_nShown2);
            PlaySound(SOUND_COIN);
            m_nShown2 = 0;
            m_bPulse = false;
            m_bStep[3] = true;
        }
        m_nHold = 0;
        return -1;
    }
    // m_nPrompt counts the frames in which the prompt was drawn, so a tap closes the screen only
    // after 7 or 15 of them. During the banner the count is still 0, so a tap cannot close it
    // either.
    if (m_nPrompt < m_nF / 2 || !tapped)
        return -1;
    PlaySound(MENU_SOUND_CONFIRM);
    if (CVazManager* vaz = m_pGame->GetVazManager())
        vaz->StopSound(SOUND_CLEAR, false, 0.0f);
    // Ending the session is the last thing the screen does.
    m_pSession->StopGameWndSession(m_bFromLevel ? 1 : 2);
    return 1;
}

int CGameMenu_MiniGameReportResult::Update()
{
    // Taps are taken before the state advances, so a step skipped by a tap is already done when
    // UpdateMenuState runs in the same call. After a 1 the session is ending and nothing more is
    // advanced.
    if (UpdatePadEvent() == 1)
        return 1;
    if (++m_nCycle >= 3 * m_nF / 2)
        m_nCycle = 0;
    UpdateMenuState();
    return -1;
}

void CGameMenu_MiniGameReportResult::RenderRetValue()
{
    // Each row reads as one line: its name in a column left of the values, as high as the value's digits; the
    // game's icon opens the score's row.
    auto number = [this](int value, int x, int y)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%d", value);
        // Digits are 12 units apart, and a 1 is moved 3 to the right within its place. The value
        // 12 drawn at 328 puts the 1 at 331 and the 2 at 340.
        for (const char* c = text; *c; ++c, x += 12)
            if (m_pSprite15)
                m_pSprite15->PaintModule(*c + RESULT_DIGIT_SHIFT, *c == '1' ? x + 3 : x, y, 0, 0, 100, 100, 255,
                                         nullptr);
    };
    // A module's size in layout units: a bank that scales its pictures with the screen gives it so, one that only
    // places them keeps their pixel size.
    auto layout = [](const ASprite* bank, int size)
    { return bank->GetOptionA() ? size : static_cast<int>(size / ASprite::m_minScreenScale); };
    // Half a digit's height added to a row's top gives the row's middle line, on which its name
    // and icon are aligned.
    const int digitHalf =
        m_pSprite15 ? layout(m_pSprite15, m_pSprite15->GetModuleHeight('0' + RESULT_DIGIT_SHIFT)) / 2 : 0;
    auto rowName = [this](int id, int middle)
    {
        if (m_pStringManager)
            m_pStringManager->DrawString(RESULT_ROW_FONT, id, RESULT_NAME_LEFT, middle, 0x02);
    };
    if (m_bStep[0])
    {
        rowName(RESULT_LEVEL_NAME, RESULT_LEVEL_TOP + digitHalf);
        // The level is counted from zero and shown from one: a reported 2 reads as 3 before the
        // slash.
        number(m_nShown0 + 1, 316, RESULT_LEVEL_TOP);
        if (m_pSprite15)
            m_pSprite15->PaintModule(RESULT_SLASH_MODULE, 328, RESULT_LEVEL_TOP, 0, 0, 100, 100, 255, nullptr);
        number(m_nTarget[1], 340, RESULT_LEVEL_TOP);
    }
    if (m_bStep[1])
    {
        const int middle = RESULT_SCORE_TOP + digitHalf;
        rowName(RESULT_SCORE_NAME, middle);
        static const int icon[4] = {17, 15, 16, 1};
        // Types 0, 1 and 2 pick modules 17, 15 and 16; any other type falls back to the last
        // entry, module 1.
        const int module = icon[m_nType >= 0 && m_nType < 3 ? m_nType : 3];
        // The icon's width is subtracted so that its right edge stays at 216 whatever its size, 6
        // units before the name's left edge at 222.
        if (ASprite* bank0 = m_pGame ? m_pGame->GetSprite(0) : nullptr)
            bank0->PaintModule(module, RESULT_ICON_RIGHT - layout(bank0, bank0->GetModuleWidth(module)),
                               middle - layout(bank0, bank0->GetModuleHeight(module)) / 2, 0, 0, 100, 100, 255,
                               nullptr);
        if (m_pSprite15)
            m_pSprite15->PaintModule(RESULT_SCORE_SIGN_MODULE, 314, RESULT_SCORE_TOP + 1, 0, 0, 100, 100, 255, nullptr);
        number(m_nShown2, 328, RESULT_SCORE_TOP);
    }
    if (m_bFromLevel && m_bStep[2])
        RenderBonus();
}

void CGameMenu_MiniGameReportResult::RenderBonus()
{
    // The counter reads the saved setting at each draw, so a coin paid by GiveCoins shows without
    // further bookkeeping.
    CGameMenu_ReportResult::PaintCoinCounter(m_pSprite4, m_pGame ? m_pGame->GetSettingInt(SETTING_COINS) : 0);
    if (m_bPulse && m_pPulse)
        m_pPulse->Draw();
    if (!m_bFlying)
        return;
    // The distance is measured from the start point, and the coin moves here as it is drawn, not
    // in UpdateMenuState. A new payment puts it back at the start.
    const float dx = m_fPos[0] - COIN_START[0], dy = m_fPos[1] - COIN_START[1];
    if (std::sqrt(dx * dx + dy * dy) > COIN_RANGE)
    {
        m_bFlying = false;
        return;
    }
    if (m_pSprite4)
        m_pSprite4->PaintFrame(10, static_cast<int>(m_fPos[0]), static_cast<int>(m_fPos[1]));
    m_fPos[0] += COIN_SPEED * COIN_DIR[0];
    m_fPos[1] += COIN_SPEED * COIN_DIR[1];
}

void CGameMenu_MiniGameReportResult::Render()
{
    // The state is advanced from here before drawing. Once the screen has closed, nothing is
    // drawn.
    if (Update() == 1)
        return;
    DrawBackGround(100);
    if (m_nPhase == 0)
    {
        RenderBanner();
        return;
    }
    if (m_nPhase == 1)
    {
        if (m_pMenuSprite)
            m_pMenuSprite->PaintFrame(36, 0, 320);
        if (m_pTitle)
            m_pTitle->Draw();
        return;
    }
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    // Vertex alpha is switched off for the panel and must be switched on again at the end, because
    // the setting belongs to the shared driver.
    if (driver)
        driver->set2DUseVertexAlpha(false);
    if (m_pMenuSprite)
        m_pMenuSprite->PaintFrame(20, 0, 320);
    RenderRetValue();
    if (m_pStringManager)
    {
        m_pStringManager->DrawString(10, 1105, 310, 80, 1);
        m_pStringManager->DrawString(0, 1106, 20, 30, 0);
        // The prompt blinks within the cycle: with m_nF at 30 it shows for counts 0 to 22 and is
        // hidden for 23 to 44.
        if (LastStepDone() && m_nCycle <= 3 * m_nF / 4)
        {
            // The line spacing belongs to the font, not to this text, so it is saved and put back
            // for other users of font 4.
            const int spacing = m_pStringManager->GetFontLineSpace(4);
            m_pStringManager->SetFontLineSpace(4, 4);
            m_pStringManager->DrawString(4, 1057, 310, 267, 1, false, 0, 255, 0, 80, 80);
            m_pStringManager->SetFontLineSpace(4, spacing);
            ++m_nPrompt;
        }
    }
    if (driver)
        driver->set2DUseVertexAlpha(true);
}

// The three animation instances are owned here. Setting them to null lets Release run again, as it
// does from the destructor, without deleting twice.
void CGameMenu_MiniGameReportResult::Release()
{
    CGameMenuBase::Release();
    delete m_pTitle;
    m_pTitle = nullptr;
    delete m_pPulse;
    m_pPulse = nullptr;
    delete m_pBanner;
    m_pBanner = nullptr;
}
