// The HUD's drawing: the order of the 2D pass and every element's frames, positions and timing.
#include "game/hud/HUD.h"

#include "game/flow/CBlackScreen.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/AchievementPanel.h"
#include "game/input/CGamePad.h"
#include "game/level/CGameObjectManager.h"
#include "game/sprite/ASpriteAnim2.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/os/Timer.h"
#include "engine/video/IVideoDriver.h"

#include <algorithm>

namespace
{
constexpr int BALANCE_WARNING = 4096;
constexpr int LETTER_FRAMES = 45;
constexpr int GIFT_FRAMES = 45;
constexpr int ACHIEVE_OPEN_FRAMES = 101;
constexpr int TITLE_FIRST_STYLE = 1138;
constexpr int TITLE_SECOND_STYLE = 1139;
constexpr int ACHIEVE_TITLE = 0x581C;
constexpr int ACHIEVE_PICTURE_X = 257;
constexpr int FONT_CENTRE = 0x01;
constexpr int FONT_RIGHT = 0x08;
constexpr int FONT_MIDDLE = 0x02;

int Clamp255(float v)
{
    return v < 0.f ? 0 : (v > 255.f ? 255 : static_cast<int>(v));
}

int Clamp255(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

irr::video::IVideoDriver* Driver()
{
    return CIrrDevice::GetVideoDriver();
}

//! Layout rectangle to screen pixels.
irr::core::rect<irr::s32> ToScreen(int l, int t, int r, int b)
{
    const float sx = GetWidthProportionS2R(), sy = GetHeightProportionS2R();
    return irr::core::rect<irr::s32>(static_cast<irr::s32>(l * sx), static_cast<irr::s32>(t * sy),
                                     static_cast<irr::s32>(r * sx), static_cast<irr::s32>(b * sy));
}

//! Digits of a value from the most significant (a negative value shows 0).
int Digits(int value, int* out)
{
    unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
    int tmp[12];
    int n = 0;
    do
    {
        tmp[n++] = static_cast<int>(v % 10);
        v /= 10;
    } while (v && n < 12);
    for (int i = 0; i < n; ++i)
        out[i] = tmp[n - 1 - i];
    return n;
}
} // namespace

void HUD::DrawFrame(ASprite* bank, int frame, int x, int y, int alpha, int scaleX, int scaleY, EXT_DRAW_INFO* ext)
{
    if (!bank)
        return;
    const int count = bank->GetFModules(frame);
    for (int i = 0; i < count; ++i)
        bank->PaintFModule(frame, i, x, y, 0, 0, 0, alpha, 0, scaleX, scaleY, ext);
}

int HUD::DrawDigits(ASprite* bank, int firstFrame, int value, int x, int y, int step, int alpha, int scale)
{
    int digits[12];
    const int n = Digits(value, digits);
    for (int i = 0; i < n; ++i, x += step)
        DrawFrame(bank, firstFrame + digits[i], x, y, alpha, scale, scale);
    return x;
}

irr::core::rect<irr::s32> HUD::ScreenRect()
{
    const irr::core::dimension2d<int> screen = GetScreenSize();
    const int k = CGame::GetGame() ? CGame::GetGame()->GetGameScale() : 1;
    return irr::core::rect<irr::s32>(0, 0, screen.Width * k, screen.Height * k);
}

void HUD::ResetScissor()
{
    if (irr::video::IVideoDriver* driver = Driver())
        driver->setScissor(ScreenRect());
}

int HUD::TextPage(int slot, int stringId, int x, int y, int width, int flags, bool draw, int maxLines)
{
    if (!m_pStringManager || stringId < 0)
        return 0;
    const wchar_t* text = m_pStringManager->GetString(stringId);
    if (!text)
        return 0;
    return m_pStringManager->DrawPage(slot, text, x, y, 0, maxLines, 0, flags, width, 0, false, draw, true);
}

void HUD::Render()
{
    CActor_Hero* hero = GetHero();
    if (!hero)
        return;
    if (m_bHintText)
    {
        const bool blocking = m_nHint == HINT_BLOCKING;
        RenderTextOut();
        if (blocking)
            return;
    }
    const bool music = HasMusicControls();
    if (music)
        RenderMusicPanel();
    const int panel = IsMuleHero(hero)   ? (music ? 85 : 149)
                      : IsCartHero(hero) ? (music ? 120 : 151)
                                         : (music ? 8 : 146);
    DrawFrame(m_pHUD1Sprite, panel, 10, 88);
    if (m_bBonusShown && !m_bTrollActive)
        RenderBonus();
    RenderLifes(hero);
    if (m_bCoinGain && m_pCoinSparkle)
        m_pCoinSparkle->Draw();
    if (m_bLetterShown)
        RenderLetter();
    if (m_pGameObjectManager && m_pGameObjectManager->m_bCounterShown)
        RenderScaleCount();
    DrawFrame(m_pHUD1Sprite, m_bPressed[BUTTON_PAUSE] ? 47 : 46, 10, 15);
    if (music)
        DrawFrame(m_pHUD1Sprite, m_bPressed[BUTTON_MUSIC] ? 87 : 86, 10, 88);
    if ((BalanceDisplayOn(hero) || hero->m_nState == HERO_STATE_BALANCE) && !m_bBalanceHide)
        RenderCursor(hero);
    if (hero->m_bFlyStage && hero->m_pFaceTarget)
        DrawFlyTarget(hero);
    if (m_bFadeActive)
        RenderBlackScreen();
    RenderButtonPrompts();
    if (m_bCenterShown)
        RenderCenterMessage();
    if (m_bTrollActive && !m_bHintText)
        RenderTrollGame();
    if (m_bScoreActive)
        RenderGetOrLostScore();
    if (m_bHintAnimation)
        RenderHintAnim();
    else if (m_bGiftShown)
        RenderGift();
    else if (m_bAchieveShown)
        RenderAchieveAnim();
    if (m_bExtraLife)
        RenderExtraLife();
}

void HUD::RenderMusicPanel()
{
    if (m_bPanelOpening || m_bPanelClosing)
    {
        if (m_pPanelSlide)
            m_pPanelSlide->Draw();
        return;
    }
    if (!m_bPanelOpen)
        return;
    const bool playing = m_bUserMusic != 0;
    int frame = playing ? 104 : 88;
    if (m_bPressed[BUTTON_PREVIOUS])
        frame = playing ? 141 : 92;
    else if (m_bPressed[BUTTON_NEXT])
        frame = playing ? 140 : 90;
    else if (m_bPressed[BUTTON_PLAY])
        frame = playing ? 105 : 91;
    else if (m_bPressed[BUTTON_LIST])
        frame = playing ? 139 : 89;
    DrawFrame(m_pHUD1Sprite, frame, 0, 88);
}

void HUD::RenderBonus()
{
    DrawFrame(m_pHUD1Sprite, 10, 385, 58);
    DrawFrame(m_pHUD1Sprite, 20, 420, 58);
    int coins = GetCoins();
    if (coins > 99 && m_pGame)
    {
        // A hundred coins buy a life.
        m_pGame->SetSettingInt(SETTING_LIVES, std::min(GetLives() + 1, 99));
        coins -= 100;
        m_pGame->SetSettingInt(SETTING_COINS, coins);
        if (m_pExtraLife)
            m_pExtraLife->StartAnim(m_pHUD1Sprite, 25, 385, 58, 0);
        m_bExtraLife = true;
        m_fLifeGrowth = 0.f;
        m_bLifeGrowing = true;
        PlaySound(341);
        FadeOutMusic(7.0f);
        m_pGame->SaveSetting();
    }
    coins = std::clamp(coins, 0, 99);
    if (coins < 10)
        DrawFrame(m_pHUD1Sprite, 22 + coins, 440, 58);
    else
    {
        DrawFrame(m_pHUD1Sprite, 22 + coins / 10, 440, 58);
        DrawFrame(m_pHUD1Sprite, 22 + coins % 10, 455, 58);
    }
}

void HUD::RenderLifes(CActor_Hero* hero)
{
    static const int TRANSITION[3] = {26, 2, 3}; // to full, half, empty
    static const int STATIC_FRAME[3] = {13, 16, -1};
    const int hp = std::max(0, hero->m_nHP);
    for (int slot = 0; slot < HEART_COUNT; ++slot)
    {
        int state = 2;
        if (slot < hp / 20)
            state = 0;
        else if (slot == hp / 20 && (hp / 10) % 2 == 1)
            state = 1;
        ASpriteInstance* heart = m_pHearts[slot];
        if (m_nHeartState[slot] < 0)
            m_nHeartState[slot] = state;
        else if (state != m_nHeartState[slot])
        {
            m_nHeartState[slot] = state;
            if (heart)
                heart->StartAnim(m_pHUD1Sprite, TRANSITION[state], SPRITE_HUD_HEART_X[slot], SPRITE_HUD_HEART_Y[slot],
                                 0);
            m_bHeartMoving[slot] = heart != nullptr;
        }
        if (m_bHeartMoving[slot])
        {
            heart->Update();
            if (!heart->IsAnimOver())
            {
                heart->Draw();
                continue;
            }
            m_bHeartMoving[slot] = false;
        }
        if (STATIC_FRAME[state] >= 0)
            DrawFrame(m_pHUD1Sprite, STATIC_FRAME[state], SPRITE_HUD_HEART_X[slot], SPRITE_HUD_HEART_Y[slot]);
    }
    DrawFrame(m_pHUD1Sprite, 20, 90, 72);
    int lives = GetLives();
    int scale = 100;
    if (m_bLifeGrowing)
    {
        // The old count grows to twice its size over a second before the new one shows.
        m_fLifeGrowth += GetFrameTime();
        if (m_fLifeGrowth >= 1000.f)
            m_bLifeGrowing = false;
        else
        {
            lives -= 1;
            scale = static_cast<int>(m_fLifeGrowth / 10.f) + 100;
        }
    }
    lives = std::clamp(lives, 0, 99);
    if (lives < 10)
        DrawFrame(m_pHUD1Sprite, 22 + lives, 110, 72, 255, scale, scale);
    else
    {
        DrawFrame(m_pHUD1Sprite, 22 + lives / 10, 110, 72, 255, scale, scale);
        DrawFrame(m_pHUD1Sprite, 22 + lives % 10, 127, 72, 255, scale, scale);
    }
}

void HUD::RenderLetter()
{
    DrawFrame(m_pHUD2Sprite, m_bLetter[0] ? 12 : 15, 190, 63);
    DrawFrame(m_pHUD2Sprite, m_bLetter[1] ? 13 : 16, 230, 63);
    DrawFrame(m_pHUD2Sprite, m_bLetter[2] ? 14 : 17, 270, 63);
    if (++m_nLetterFrames > LETTER_FRAMES)
        m_bLetterShown = false;
}

void HUD::RenderGift()
{
    DrawFrame(m_pHUD1Sprite, 41, 200, 73);
    DrawFrame(m_pHUD1Sprite, 22 + std::clamp(GetLevelGifts(), 0, 9), 246, 63);
    if (++m_nGiftFrames > GIFT_FRAMES)
        m_bGiftShown = false;
}

void HUD::RenderScaleCount()
{
    DrawFrame(m_pHUD2Sprite, 11, 270, 75, 255, 70, 70);
    int x = DrawDigits(m_pHUD1Sprite, 22, m_nScaleCurrent, 323, 60, 14);
    DrawFrame(m_pHUD1Sprite, 21, x, 60);
    DrawDigits(m_pHUD1Sprite, 22, m_nScaleTarget, x + 14, 60, 14);
    if (m_nScaleCurrent >= m_nScaleTarget && ++m_nScaleFrames > 20 && m_pGameObjectManager)
        m_pGameObjectManager->m_bCounterShown = 0;
}

void HUD::RenderGetOrLostScore()
{
    const int s = m_nScoreStep;
    const int alpha = Clamp255(255 * (35 + s) / 35);
    if (m_bScoreGained)
    {
        DrawFrame(m_pHUD1Sprite, 106, 400, s + 100, alpha);
        if (m_nScoreAmount == 5)
            DrawFrame(m_pHUD1Sprite, 99, 425, s + 100, alpha);
        else if (m_nScoreAmount == 20)
        {
            DrawFrame(m_pHUD1Sprite, 96, 422, s + 100, alpha);
            DrawFrame(m_pHUD1Sprite, 94, 440, s + 100, alpha);
        }
    }
    else
    {
        DrawFrame(m_pHUD1Sprite, 117, 400, 65 - s, alpha);
        if (m_nScoreAmount == 10)
        {
            DrawFrame(m_pHUD1Sprite, 108, 425, 65 - s, alpha);
            DrawFrame(m_pHUD1Sprite, 107, 435, 65 - s, alpha);
        }
    }
    m_nScoreStep -= GetFrameMode() == 1 ? 1 : 2;
    if (m_nScoreStep < -35)
        m_bScoreActive = false;
}

bool HUD::PlayAchieveBox(int next)
{
    if (!m_pAchieveBox)
        return true;
    m_pAchieveBox->Draw();
    m_pAchieveBox->Update();
    if (!m_pAchieveBox->IsAnimOver())
        return false;
    m_pAchieveBox->StartAnim(m_pMenuSprite, next, 124, 300, 0);
    return true;
}

void HUD::RenderAchieveAnim()
{
    ++m_nAchieveFrames;
    if (m_bAchieveOpening)
    {
        if (PlayAchieveBox(20))
            m_bAchieveOpening = false;
        return;
    }
    if (m_bAchieveClosing)
    {
        if (PlayAchieveBox(6))
            m_bAchieveShown = m_bAchieveClosing = false;
        return;
    }
    DrawFrame(m_pMenuSprite, 51, -44, 300);
    DrawFrame(m_pAchievementSprite, m_nAchieveIcon, ACHIEVE_PICTURE_X, ACHIEVEMENT_PICTURE_Y);
    if (m_pStringManager)
        m_pStringManager->DrawString(0, ACHIEVE_TITLE, ACHIEVEMENT_TITLE_RIGHT, ACHIEVEMENT_TITLE_Y,
                                     FONT_RIGHT | FONT_MIDDLE);
    TextPage(4, m_nAchieveString, ACHIEVEMENT_TEXT_X, ACHIEVEMENT_TEXT_Y, ACHIEVEMENT_TEXT_WIDTH, 0, true, 4);
    if (m_nAchieveFrames > ACHIEVE_OPEN_FRAMES)
        m_bAchieveClosing = true;
}

void HUD::RenderTrollGame()
{
    if (!m_bTrollRunning)
    {
        if (!m_bReadyGoStarted && m_fTrollTime >= 6000.f)
        {
            if (m_pGamePlay)
                m_pGamePlay->StartReadyGO();
            m_bReadyGoStarted = true;
        }
        else if (m_bReadyGoStarted && (!m_pGamePlay || !m_pGamePlay->m_bReadyGo))
        {
            m_fTrollTime = 0.f;
            if (m_pGamePlay)
                m_pGamePlay->m_bTrollHint = true;
            m_bTrollRunning = true;
        }
    }
    DrawFrame(m_pHUD2Sprite, 39, 200, 90);
    // Three places each, leading places left out.
    auto places = [this](int value, const int* xs)
    {
        value = std::clamp(value, 0, 999);
        if (value >= 100)
            DrawFrame(m_pHUD1Sprite, 94 + value / 100, xs[0], 45);
        if (value >= 10)
            DrawFrame(m_pHUD1Sprite, 94 + value / 10 % 10, xs[1], 45);
        DrawFrame(m_pHUD1Sprite, 94 + value % 10, xs[2], 45);
    };
    static const int GAUGE_X[3] = {237, 252, 271};
    static const int SCORE_X[3] = {347, 364, 383};
    places(m_nTrollGauge, GAUGE_X);
    places(m_nTrollScore, SCORE_X);
    DrawFrame(m_pHUD1Sprite, 138, 402, 45);
    DrawFrame(m_pHUD1Sprite, 95, 415, 45);
    DrawFrame(m_pHUD1Sprite, 99, 432, 45);
    DrawFrame(m_pHUD1Sprite, 94, 450, 45);
}

void HUD::RenderCursor(CActor_Hero* hero)
{
    const int value = hero->m_nLean;
    if (value > BALANCE_WARNING && m_pBalanceRight)
        m_pBalanceRight->Draw();
    else if (value < -BALANCE_WARNING && m_pBalanceLeft)
        m_pBalanceLeft->Draw();
    else
        DrawFrame(m_pHintSprite, 14, 158, 100);
    DrawFrame(m_pHintSprite, 22, 227, 44, 255, 100, 100, &m_CursorDraw);
    if (m_bCursorIntro && m_pCursorAnim)
        m_pCursorAnim->Draw();
}

void HUD::DrawFlyTarget(CActor_Hero* hero)
{
    const int x = hero->m_nTargetScreenX, y = hero->m_nTargetScreenY;
    const int a = std::max(0, hero->m_nTargetLockTime);
    int d;
    if (a > 600)
    {
        const int frames = m_pGamePlay ? m_pGamePlay->GetFrameCount() : 0;
        if (frames % 2 == 0)
            DrawFrame(m_pHintSprite, 37, x - 72, y + 69);
        else
            DrawFrame(m_pHintSprite, 38, x - 72, y + 70);
        d = 40;
    }
    else
        d = ((600 - a) / 4 * 40 + 4000) / 100;
    EXT_DRAW_INFO ext;
    ext.angle = a * 108 / 600;
    ext.pivotX = 0.5f;
    ext.pivotY = 0.54f;
    DrawFrame(m_pHintSprite, 36, x - 72, y + 74, 255, d, d, &ext);
}

void HUD::RenderBlackScreen()
{
    if (!m_bFadeActive)
        return;
    const int e = static_cast<int>(irr::os::Timer::getRealTime() - m_nFadeStart);
    const int D = m_nFadeDuration;
    irr::video::IVideoDriver* driver = Driver();
    const irr::core::rect<irr::s32> screen = ScreenRect();
    const bool helixCancelled = m_pGame && m_pGame->m_nStateKind == 1;
    switch (m_nFadeKind)
    {
    case 0:
    case 1:
    {
        if (e > D + 1000)
        {
            m_bFadeActive = false;
            return;
        }
        const int alpha = e < D ? 255 : Clamp255(static_cast<int>((static_cast<long long>(D) - e + 1000) * 255 / 1000));
        const int c = m_nFadeKind == 0 ? 0 : 255;
        if (driver)
            driver->draw2DRectangle(irr::video::SColor(alpha, c, c, c), screen);
        return;
    }
    case 2:
    case 3:
    {
        // A fade without a duration has nothing to show.
        if (D <= 0 || e > D)
        {
            m_bFadeActive = false;
            return;
        }
        const float r = static_cast<float>(e) / static_cast<float>(D);
        const int alpha = Clamp255(m_nFadeKind == 2 ? (1.f - r) * 255.f : r * 255.f);
        if (driver)
            driver->draw2DRectangle(irr::video::SColor(alpha, 255, 255, 255), screen);
        if (helixCancelled)
            return;
        EXT_DRAW_INFO ext;
        ext.angle = static_cast<int>(-350.f * r);
        ext.pivotX = ext.pivotY = 0.5f;
        if (m_nFadeKind == 2)
        {
            const int scale = static_cast<int>(400.f * r);
            DrawFrame(m_pHelixSprite, 0, 110, 40, alpha, scale, scale, &ext);
        }
        else
        {
            const int scale = static_cast<int>(400.f * (1.f - r));
            DrawFrame(m_pHelixSprite, 1, 110, 40, 255 - alpha, scale, scale, &ext);
        }
        return;
    }
    default:
        m_bFadeActive = false;
        return;
    }
}

void HUD::RenderLifeHint()
{
    if (irr::video::IVideoDriver* driver = Driver())
        driver->draw2DRectangle(irr::video::SColor(255, 0, 0, 0), ScreenRect());
    CActor_Hero* hero = GetHero();
    DrawFrame(m_pHUD1Sprite, IsMuleHero(hero) ? 143 : IsCartHero(hero) ? 144 : 142, 170, 204);
    DrawFrame(m_pHUD1Sprite, 20, 250, 190);
    const int lives = std::clamp(GetLives(), 0, 99);
    if (lives < 10)
        DrawFrame(m_pHUD1Sprite, 22 + lives, 270, 190);
    else
    {
        DrawFrame(m_pHUD1Sprite, 22 + lives / 10, 270, 190);
        DrawFrame(m_pHUD1Sprite, 22 + lives % 10, 287, 190);
    }
}

void HUD::RenderButtonPrompts()
{
    if (!m_pGamePad || !m_pGame)
        return;
    // The call comes from an actor's update, a frame before the pad offers the button: the ring waits for the
    // button, so it never shows empty.
    if (m_pGamePad->m_bButton3Request && m_pGamePad->IsButton3Shown() && m_pButton3Prompt)
    {
        m_pButton3Prompt->SetPosition(417 + m_pGame->GetSettingInt(SETTING_BUTTON_OFFSETS + 16),
                                      185 + m_pGame->GetSettingInt(SETTING_BUTTON_OFFSETS + 20));
        m_pButton3Prompt->Draw();
    }
    if (m_pGamePad->m_bButton1Prompt && m_pButton1Prompt)
    {
        m_pButton1Prompt->SetPosition(350 + m_pGame->GetSettingInt(SETTING_BUTTON_OFFSETS),
                                      310 + m_pGame->GetSettingInt(SETTING_BUTTON_OFFSETS + 4));
        m_pButton1Prompt->Draw();
        m_pGamePad->m_bButton1Prompt = 0;
    }
}

void HUD::RenderCenterMessage()
{
    DrawFrame(m_pHintSprite, 24, 260, 150);
    if (m_nCenterString != -1)
        TextPage(4, m_nCenterString, 240, 150, 200, 0, true);
    if (m_nCenterDuration != 0 && static_cast<int>(irr::os::Timer::getRealTime() - m_nCenterStart) > m_nCenterDuration)
        m_bCenterShown = false;
}

void HUD::RenderExtraLife()
{
    if (!m_pExtraLife)
    {
        m_bExtraLife = false;
        return;
    }
    m_pExtraLife->Draw();
    m_pExtraLife->Update();
    if (m_pExtraLife->IsAnimOver())
        m_bExtraLife = false;
}

void HUD::RenderTextOut()
{
    ++m_nToastElapsed;
    const float T = GetFrameMode() == 1 ? 40.f : 66.666664f;
    const float t = static_cast<float>(m_nToastElapsed) * T;
    const bool asian = m_pStringManager && m_pStringManager->IsAsianLanguage();
    if (m_bToastBoxed)
    {
        if (t >= 6000.f)
        {
            m_bHintText = 0;
            return;
        }
        DrawFrame(m_pHintSprite, 24, 258, 120, 255, 100, 140);
        const int oldSpacing = m_pStringManager ? m_pStringManager->GetFontLineSpace(9) : 0;
        if (m_pStringManager)
            m_pStringManager->SetFontLineSpace(9, asian ? 6 : 8);
        const int lines = TextPage(9, m_nToastString, 0, 0, 165, 0, false);
        if (lines < 4)
            TextPage(9, m_nToastString, 298, 58, 165, 0, true);
        else
        {
            if (irr::video::IVideoDriver* driver = Driver())
                driver->setScissor(ToScreen(298, 38, 463, 118));
            TextPage(9, m_nToastString, 298, m_nToastScroll, 165, 0, true);
            if (t > 2000.f && m_nToastScroll > 20)
                --m_nToastScroll;
            // The whole screen again, so that the rest of the HUD is not cut.
            ResetScissor();
        }
        if (m_pStringManager)
            m_pStringManager->SetFontLineSpace(9, oldSpacing);
        return;
    }

    const int slot = m_nHint == HINT_TROLL_RETRY ? 9 : 11;
    if (m_bBlinking)
    {
        m_fBlinkTime += T;
        if (m_fBlinkTime >= 1000.f)
            m_fBlinkTime -= 1000.f;
        if (m_nToastElapsed > 40)
        {
            m_bHintText = 0;
            return;
        }
        if (m_fBlinkTime < 500.f)
            TextPage(slot, m_nToastString, 240, 170, 450, FONT_CENTRE, true);
        return;
    }
    float y;
    if (m_bFalling)
    {
        y = m_fFallStart + 0.002f * t * t;
        if (y > 170.f)
        {
            // Impact: bounce back up with six tenths of the speed.
            m_fBounceSpeed = 0.6f * 0.004f * t;
            m_nToastElapsed = 0;
            m_bFalling = false;
            y = 170.f;
        }
    }
    else
    {
        const float v = m_fBounceSpeed;
        const float s = v - 0.004f * t;
        if (s < 0.f)
        {
            const float top = 170.f - v * v / 0.008f;
            m_nToastElapsed = 0;
            if (170.f - top <= 10.f)
            {
                m_bBlinking = true;
                m_fBlinkTime = 0.f;
                y = 170.f;
            }
            else
            {
                m_bFalling = true;
                m_fFallStart = top;
                y = top;
            }
        }
        else
            y = 170.f - (v * v - s * s) / 0.008f;
    }
    m_fToastY = y;
    TextPage(slot, m_nToastString, 240, static_cast<int>(y), 450, FONT_CENTRE, true);
}

void HUD::RenderHintAnim()
{
    CBlackScreen* black = m_pBlackScreen;
    if (black && (black->GetBackState() == 1 || black->GetBackState() == 2))
    {
        m_bHintAnimation = 0;
        m_bHintText = 0;
        return;
    }
    if (!m_bHintTextPhase && m_pHintBox)
    {
        m_pHintBox->Update();
        if (m_pHintBox->IsAnimOver())
            m_bHintTextPhase = true;
    }
    else if (!m_pHintBox)
        m_bHintTextPhase = true;
    if (m_pHintBox)
        m_pHintBox->Draw();
    if (m_bHintTextPhase && m_pStringManager)
    {
        const bool asian = m_pStringManager->IsAsianLanguage();
        m_pStringManager->DrawString(0, m_nHintStyle == 0 ? TITLE_FIRST_STYLE : TITLE_SECOND_STYLE, 370, 24,
                                     FONT_CENTRE);
        const int oldSpacing = m_pStringManager->GetFontLineSpace(4);
        const int spacing = asian ? 6 : 8;
        m_pStringManager->SetFontLineSpace(4, spacing);
        const int column = asian ? (m_nHintType == 6 ? 311 : 317) : 310;
        const int lines = TextPage(4, m_nHintString, 0, 0, 160, 0, false);
        if (lines > m_nHintLines)
        {
            m_nHintScroll = 88;
            m_nHintScrollDir = -1;
        }
        m_nHintLines = lines;
        ASprite* font = m_pStringManager->LoadFont(4);
        const int lineHeight = spacing + (font ? (font->GetModuleHeight(0) & 0xFF) : 0);
        const int height = lines * lineHeight;
        const int visible = m_bHintBig ? 120 : 66;
        if (height <= visible)
            TextPage(4, m_nHintString, column, 88 - (height - visible) / 2, 160, 0, true);
        else
        {
            if (irr::video::IVideoDriver* driver = Driver())
                driver->setScissor(ToScreen(column, 65, column + 160, 65 + visible));
            TextPage(4, m_nHintString, column, m_nHintScroll, 160, 0, true);
            if (m_nHintFrames > 20)
            {
                m_nHintScroll += m_nHintScrollDir;
                if (m_nHintScrollDir < 0 && m_nHintScroll < 80 - (height - visible))
                    m_nHintScrollDir = 1;
                else if (m_nHintScrollDir > 0 && m_nHintScroll > 96)
                    m_nHintScrollDir = -1;
            }
            ResetScissor();
        }
        m_pStringManager->SetFontLineSpace(4, oldSpacing);
    }
    const int duration = m_nHintDuration != 0 ? m_nHintDuration : (m_bHintBig ? 80 : 60);
    if (++m_nHintFrames > 2 * duration)
        StopRenderHintAnim();
}
