// The HUD drawn from the content-built banks on Mesa at 1024 x 768: every element probed by the colour of the frame
// that should be on screen.
#include "tests/game/hud/HUDFixture.h"

#include "tests/ContrastRatio.h"

#include "game/flow/CBlackScreen.h"
#include "game/hud/AchievementPanel.h"
#include "game/props/tables/PropTables.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/system/CDevice.h"
#include "tools/content/CDemoAchievementBox.h"
#include "tools/content/CDemoHintBoxes.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace
{
constexpr int HINT = HUD::BANK_HINT;
constexpr int HUD1 = HUD::BANK_HUD1;
constexpr int HUD2 = HUD::BANK_HUD2;
constexpr int HELIX = HUD::BANK_HELIX;

class HUDDrawTest : public HUDFixture
{
protected:
    //! The gifts taken on stages (stage, count), as their stage records keep them.
    void takeGifts(const std::vector<std::pair<int, int>>& taken)
    {
        m_pGame->CreateStageRecords();
        for (const auto& [stage, count] : taken)
        {
            int* record = m_pGame->GetStageResult(stage);
            ASSERT_NE(record, nullptr) << stage;
            record[prop_tables::STAGE_RESULT_GIFTS] = count;
        }
    }
};
} // namespace

TEST_F(HUDDrawTest, HeartsAtFiftyHitPointsAreTwoFullOneHalfTwoEmpty)
{
    hud().Init();
    m_Hero.m_nHP = 50;
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 13, 80, 38));
    EXPECT_TRUE(shows(HUD1, 13, 100, 30));
    EXPECT_TRUE(shows(HUD1, 16, 120, 38));
    EXPECT_EQ(pixel(146, 33), 0u) << "an empty heart draws nothing";
    EXPECT_EQ(pixel(166, 44), 0u);
    // Lives: the frame and the digit.
    EXPECT_TRUE(shows(HUD1, 20, 90, 72));
    EXPECT_TRUE(shows(HUD1, 22 + 3, 110, 72));
}

TEST_F(HUDDrawTest, TheLivesCountShowsTheHerosBadgeJustLeftOfItsX)
{
    // The badge is drawn at the status panel's point (10, 88), with and without the music button that is drawn
    // there after it; it must show whole beside the lives' "x" at (90, 72), not peep out under the button.
    for (const char* firmware : {"3.2", "4.2"})
    {
        SCOPED_TRACE(firmware);
        m_pGame->GetDevice()->SetFirmware(firmware);
        hud().Init();
        const int badge = m_pGame->m_bMusicControls ? 8 : 146;
        renderFrame();
        EXPECT_TRUE(shows(HUD1, 20, 90, 72));
        EXPECT_TRUE(shows(HUD1, badge, 10, 88));
        // Every drawn pixel of the badge's picture lies in the row of the "x" and just left of it.
        const unsigned face = content::CDemoHud::frameColour(HUD1, badge) & 0xFFFFFF;
        int x0 = 480, x1 = -1, y0 = 360, y1 = -1;
        for (int y = 40; y < 130; ++y)
            for (int x = 0; x < 90; ++x)
                if (near(pixel(x, y), face, 3))
                {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, 0) << "no badge";
        EXPECT_GE(x1 - x0, 8) << "the badge shows whole";
        EXPECT_GE(x0, 90 - 20);
        EXPECT_LT(x1, 90);
        EXPECT_GE(y0, 72 - 2);
        EXPECT_LE(y1, 72 + 12 + 2);
    }
}

TEST_F(HUDDrawTest, LosingHitPointsPlaysEachHeartsTransitionThenDrawsItStill)
{
    hud().Init();
    m_Hero.m_nHP = 100;
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 13, 160, 38));
    m_Hero.m_nHP = 0;
    renderFrame();
    // Every slot now plays its way to empty: animation 3.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_TRUE(showsAnim(HUD1, 3, 0, SPRITE_HUD_HEART_X[slot], SPRITE_HUD_HEART_Y[slot])) << slot;
    for (int i = 0; i < 8; ++i)
        renderFrame();
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(pixel(SPRITE_HUD_HEART_X[slot] + 6, SPRITE_HUD_HEART_Y[slot] + 6), 0u) << slot;
}

TEST_F(HUDDrawTest, HundredCoinsBuyALifeOnceAndTheOldCountGrowsForASecond)
{
    hud().Init();
    m_pGame->SetSettingInt(SETTING_COINS, 150);
    m_pGame->SetSettingInt(SETTING_LIVES, 9);
    renderFrame();
    EXPECT_EQ(m_pGame->GetSettingInt(SETTING_COINS), 50);
    EXPECT_EQ(m_pGame->GetSettingInt(SETTING_LIVES), 10);
    EXPECT_EQ(hud().SoundCount(341), 1);
    EXPECT_EQ(hud().m_nMusicFades, 1);
    EXPECT_TRUE(showsAnim(HUD1, 25, 0, 385, 58)) << "the extra life plays over the coin frame";
    EXPECT_TRUE(shows(HUD1, 20, 420, 58));
    EXPECT_TRUE(shows(HUD1, 22 + 5, 440, 58));
    EXPECT_TRUE(shows(HUD1, 22 + 0, 455, 58));
    // The old count, 9, grows: at 30 ms its scale is 103 %; the tens place stays empty.
    EXPECT_TRUE(shows(HUD1, 22 + 9, 110, 72));
    for (int i = 0; i < 31; ++i) // 32 frames of 30 ms
        renderFrame();
    EXPECT_TRUE(shows(HUD1, 10, 385, 58)) << "the extra life is over";
    renderFrame(); // 990 ms
    EXPECT_EQ(hud().SoundCount(341), 1);
    EXPECT_TRUE(shows(HUD1, 22 + 9, 110, 72)) << "still growing before one second";
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 22 + 1, 110, 72));
    EXPECT_TRUE(shows(HUD1, 22 + 0, 127, 72));
}

TEST_F(HUDDrawTest, PauseButtonShowsItsHeldFrameWhilePressed)
{
    hud().Init();
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 46, 10, 15));
    int finger = 0;
    touch(20, 20, &finger);
    touchFrame();
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 47, 10, 15));
    lift(20, 20, &finger);
    touchFrame();
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 46, 10, 15));
}

TEST_F(HUDDrawTest, BlackFadeHoldsForItsDurationThenFadesOverASecond)
{
    hud().Init();
    hud().SetBlackScreenActive(500, 0);
    const unsigned panel = content::CDemoHud::frameColour(HUD1, 146) & 0xFFFFFF;
    const content::SFieldPoint c = content::CDemoHud::probe(HUD1, 146);
    const int px = static_cast<int>(10 + c.x), py = static_cast<int>(88 + c.y); // the status panel's face
    m_Clock.advance(400);
    renderFrame();
    EXPECT_EQ(pixel(px, py), 0u) << "black while the duration lasts";
    m_Clock.advance(100); // 500 ms: still fully black
    renderFrame();
    EXPECT_EQ(pixel(px, py), 0u);
    m_Clock.advance(500); // 1000 ms: (500 - 1000 + 1000) * 255 / 1000 = 127
    renderFrame();
    const int a = 127;
    unsigned want = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        want |= (((panel >> shift) & 0xFF) * (255 - a) / 255) << shift;
    EXPECT_TRUE(near(pixel(px, py), want, 4)) << std::hex << pixel(px, py) << " want " << want;
    EXPECT_TRUE(hud().m_bFadeActive);
    m_Clock.advance(501);
    renderFrame();
    EXPECT_FALSE(hud().m_bFadeActive);
    EXPECT_TRUE(shows(HUD1, 146, 10, 88));
}

TEST_F(HUDDrawTest, HelixFadesWithoutDurationAndUnknownKindsEndAtOnce)
{
    hud().Init();
    for (int kind : {2, 3})
    {
        hud().SetBlackScreenActive(0, kind);
        renderFrame();
        EXPECT_FALSE(hud().m_bFadeActive) << kind;
    }
    hud().SetBlackScreenActive(300, 7);
    EXPECT_FALSE(hud().m_bFadeActive);
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 146, 10, 88));

    // A helix fade triples its duration and draws helix frame 0 growing from nothing.
    hud().SetBlackScreenActive(100, 2);
    EXPECT_TRUE(hud().m_bFadeActive);
    EXPECT_EQ(hud().m_nFadeDuration, 300);
    m_Clock.advance(301);
    renderFrame();
    EXPECT_FALSE(hud().m_bFadeActive);

    m_pGame->m_nStateKind = 1;
    hud().SetBlackScreenActive(100, 3);
    EXPECT_FALSE(hud().m_bFadeActive) << "that state kind cancels the helix fades";
}

TEST_F(HUDDrawTest, BlockingToastHidesHeartsAndButtons)
{
    setStrings({{HUD::GetHintStringId(43), "Wait"}});
    hud().Init();
    hud().SetTextOutActive(false, 43, -1, -1, 0);
    renderFrame();
    EXPECT_EQ(pixel(86, 44), 0u);
    EXPECT_EQ(pixel(16, 21), 0u);
    hud().SetTextOutActive(false, -1, -1, -1, 0);
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 13, 80, 38));
    EXPECT_TRUE(shows(HUD1, 46, 10, 15));
}

TEST_F(HUDDrawTest, LowerHUDStillDrawnAfterAScrollingBoxedToast)
{
    setStrings({{HUD::GetHintStringId(41), words(20)}});
    hud().Init();
    hud().SetTextOutActive(true, 41, -1, -1, 0);
    renderFrame();
    ASSERT_TRUE(hud().m_bHintText);
    // The toast box (hint frame 24, 140 % high) and, beyond the old 480 x 320 pixel cut, the coin counter.
    EXPECT_TRUE(shows(HINT, 24, 258, 120));
    EXPECT_TRUE(shows(HUD1, 20, 420, 58));
    EXPECT_TRUE(shows(HUD1, 22, 440, 58));
    // Past two seconds the long text scrolls, so it was drawn in the scissored column.
    for (int i = 0; i < 52; ++i)
        renderFrame();
    EXPECT_LT(hud().m_nToastScroll, 58);
    EXPECT_TRUE(shows(HUD1, 22, 440, 58));
}

TEST_F(HUDDrawTest, ScorePopUpFadesOutOverItsFrames)
{
    hud().Init();
    hud().PlayGetOrLostScore(20, true);
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 106, 400, 100));
    EXPECT_TRUE(shows(HUD1, 94, 440, 100));
    int frames = 1;
    while (hud().m_bScoreActive && frames < 100)
    {
        renderFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 36);

    m_pGame->GetAIManager()->SetAIFPSMode(AI_FPS_MODE_15HZ);
    hud().PlayGetOrLostScore(10, false);
    frames = 0;
    while (hud().m_bScoreActive && frames < 100)
    {
        renderFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 18);
}

TEST_F(HUDDrawTest, BalanceCursorShowsTheWarningOfTheSideLeantTo)
{
    hud().Init();
    m_Hero.m_nState = 21;
    m_Hero.m_nLean = 0;
    hud().Update();
    renderFrame();
    EXPECT_TRUE(shows(HINT, 14, 158, 100));
    EXPECT_TRUE(shows(HINT, 22, 227, 44));
    m_Hero.m_nLean = 6000;
    hud().Update();
    EXPECT_EQ(hud().m_nCursorAngle, 32);
    renderFrame();
    EXPECT_TRUE(showsAnim(HINT, 7, hud().m_pBalanceRight->GetAFrame(), 158, 100));
    m_Hero.m_nLean = -6000;
    hud().Update();
    EXPECT_EQ(hud().m_nCursorAngle, -32);
    renderFrame();
    EXPECT_TRUE(showsAnim(HINT, 6, hud().m_pBalanceLeft->GetAFrame(), 158, 100));
    m_Hero.m_nState = 1;
    renderFrame();
    EXPECT_EQ(pixel(164, 106), 0u);
}

TEST_F(HUDDrawTest, LettersCountingTaskAndGiftCounter)
{
    hud().Init();
    hud().m_bLetter[1] = true;
    hud().SetLetterActive(true);
    hud().SetScaleCountActive(12);
    EXPECT_EQ(m_Objects.m_bCounterShown, 1);
    hud().m_nScaleCurrent = 3;
    renderFrame();
    EXPECT_TRUE(shows(HUD2, 15, 190, 63));
    EXPECT_TRUE(shows(HUD2, 13, 230, 63));
    EXPECT_TRUE(shows(HUD2, 17, 270, 63));
    EXPECT_TRUE(shows(HUD1, 22 + 3, 323, 60));
    EXPECT_TRUE(shows(HUD1, 21, 337, 60));
    EXPECT_TRUE(shows(HUD1, 22 + 1, 351, 60));
    EXPECT_TRUE(shows(HUD1, 22 + 2, 365, 60));
    for (int i = 0; i < 45; ++i)
        renderFrame();
    EXPECT_FALSE(hud().m_bLetterShown) << "letters hide 45 frames after being shown";

    hud().m_nScaleCurrent = 12;
    for (int i = 0; i < 20; ++i)
        renderFrame();
    EXPECT_EQ(m_Objects.m_bCounterShown, 1);
    renderFrame();
    EXPECT_EQ(m_Objects.m_bCounterShown, 0);

    // The counter shows the gifts taken on the level's stages, not another level's.
    ASSERT_EQ(CGame::GetLevelIDFromStageID(0), CGame::GetLevelIDFromStageID(1));
    ASSERT_NE(CGame::GetLevelIDFromStageID(0), CGame::GetLevelIDFromStageID(3));
    ASSERT_EQ(m_Objects.GetCurrentStageID(), 0);
    takeGifts({{0, 3}, {1, 1}, {3, 5}});
    hud().SetBonusGiftActive(true);
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 41, 200, 73));
    EXPECT_TRUE(shows(HUD1, 22 + 4, 246, 63));
}

TEST_F(HUDDrawTest, TheGiftPopUpStandsJustLeftOfItsDigitWithItsMiddleOnTheDigits)
{
    // The pop-up's gift is the level report's gift too, which the report draws scaled at a place of its own: in play
    // the gift must stand beside its digit, not above or below it. What the pop-up adds to the frame is found by
    // drawing the frame without it and with it.
    hud().Init();
    takeGifts({{m_Objects.GetCurrentStageID(), 4}});
    const auto frame = [this]
    {
        renderFrame();
        std::vector<unsigned char> rgba(static_cast<size_t>(W) * H * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    };
    const std::vector<unsigned char> without = frame();
    hud().SetBonusGiftActive(true);
    const std::vector<unsigned char> with = frame();

    // The digit's square on screen (drawn at layout (246, 63)); the gift is what else the pop-up drew round it.
    const double s = W / 480.0;
    const int digitLeft = static_cast<int>(246 * s), digitTop = static_cast<int>(63 * s);
    const int digitRight = static_cast<int>(258 * s), digitBottom = static_cast<int>(75 * s);
    int x0 = W, x1 = -1, y0 = H, y1 = -1;
    bool digitDrawn = false;
    for (int y = static_cast<int>(10 * s); y < static_cast<int>(130 * s); ++y)
        for (int x = static_cast<int>(150 * s); x < static_cast<int>(320 * s); ++x)
        {
            const size_t i = (static_cast<size_t>(H - 1 - y) * W + static_cast<size_t>(x)) * 4;
            if (std::equal(&with[i], &with[i + 3], &without[i]))
                continue;
            if (x >= digitLeft && x < digitRight && y >= digitTop && y < digitBottom)
            {
                digitDrawn = true;
                continue;
            }
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    ASSERT_TRUE(digitDrawn);
    ASSERT_GE(x1, 0) << "no gift drawn";
    EXPECT_GE(y1 - y0, static_cast<int>(12 * s)) << "a gift as tall as the digit at least";
    EXPECT_LT(x1, digitLeft) << "left of its digit";
    EXPECT_GE(x1, digitLeft - static_cast<int>(6 * s)) << "just left of it";
    const int middle = (y0 + y1) / 2;
    EXPECT_GE(middle, digitTop + static_cast<int>(3 * s));
    EXPECT_LE(middle, digitBottom - static_cast<int>(3 * s));
}

TEST_F(HUDDrawTest, HintBoxPlaysItsAnimationThenScrollsItsText)
{
    setStrings({{HUD::GetHintStringId(12), words(14)}, {HUD::GetHintStringId(31), words(14)}});
    hud().Init();
    hud().SetTextOutActive(true, 12, -1, -1, 0);
    ASSERT_GT(hud().m_nHintLines, 3);
    EXPECT_TRUE(hud().m_bHintBig);
    EXPECT_EQ(hud().m_pHintBox->GetAnim(), 5);
    renderFrame();
    // The box's panel shows beside the text column from the animation's first frame.
    EXPECT_TRUE(near(pixel(300, 120), content::CDemoHintBoxes::PANEL & 0xFFFFFF)) << std::hex << pixel(300, 120);
    int frames = 1;
    while (!hud().m_bHintTextPhase && frames < 20)
    {
        renderFrame();
        ++frames;
    }
    ASSERT_TRUE(hud().m_bHintTextPhase);
    EXPECT_EQ(hud().m_nHintScroll, 88);
    for (; frames <= 21; ++frames)
        renderFrame();
    const int before = hud().m_nHintScroll;
    renderFrame();
    renderFrame();
    EXPECT_EQ(hud().m_nHintScroll, before - 2) << "the text scrolls up a unit a frame";
    // Scrolling leaves the scissor on the whole screen: the hearts still show.
    EXPECT_TRUE(shows(HUD1, 13, 80, 38));

    hud().SetTextOutActive(true, 31, -1, -1, 0);
    EXPECT_FALSE(hud().m_bHintBig);
    EXPECT_EQ(hud().m_pHintBox->GetAnim(), 25);
}

TEST_F(HUDDrawTest, HintBoxHidesDuringABlackScreenTransition)
{
    setStrings({{HUD::GetHintStringId(7), "Jump"}, {HUD::GetHintStringId(42), "Go"}});
    hud().Init();
    hud().SetTextOutActive(true, 7, -1, -1, 0);
    hud().SetTextOutActive(true, 42, -1, -1, 0);
    m_Black.SetBackState(1);
    renderFrame();
    EXPECT_FALSE(hud().m_bHintAnimation);
    EXPECT_FALSE(hud().m_bHintText);
}

TEST_F(HUDDrawTest, MusicPanelFramesFollowTheButtonHeldAndThePlayer)
{
    m_pGame->GetDevice()->SetFirmware("4.2");
    hud().Init();
    ASSERT_TRUE(m_pGame->m_bMusicControls);
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 86, 10, 88)) << "music button over the status panel";
    hud().m_bPanelOpen = true;
    hud().m_bPressed[HUD::BUTTON_NEXT] = true;
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 90, 0, 88));
    hud().m_bPressed[HUD::BUTTON_NEXT] = false;
    hud().SetUserMusicFlag(1);
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 104, 0, 88));
    hud().m_bPressed[HUD::BUTTON_PREVIOUS] = true;
    renderFrame();
    EXPECT_TRUE(shows(HUD1, 141, 0, 88));
}

TEST_F(HUDDrawTest, TheMusicButtonAndThePanelsKeysShowTheirSymbolsInsideTheirTouchAreas)
{
    m_pGame->GetDevice()->SetFirmware("4.2");
    hud().Init();
    ASSERT_TRUE(m_pGame->m_bMusicControls);
    // The symbols are drawn in the HUD's dark outline colour on a light key, golden while held.
    constexpr unsigned SYMBOL = 0x1E120A, KEY = 0xF2EAD8, HELD = 0xF0C838;
    constexpr double STEP = 0.5; // layout units between samples, about one pixel
    auto sample = [](const irr::core::rect<int>& r)
    {
        std::vector<std::vector<unsigned>> rows;
        for (double y = r.UpperLeftCorner.Y; y <= r.LowerRightCorner.Y; y += STEP)
        {
            rows.emplace_back();
            for (double x = r.UpperLeftCorner.X; x <= r.LowerRightCorner.X; x += STEP)
                rows.back().push_back(pixel(x, y));
        }
        return rows;
    };
    // Dark samples with a key's face within 8 units on both sides on their row: a symbol on a key, not its rim.
    auto symbolOnKey = [&](const irr::core::rect<int>& r)
    {
        int n = 0;
        for (const std::vector<unsigned>& row : sample(r))
            for (size_t i = 0; i < row.size(); ++i)
            {
                if (!near(row[i], SYMBOL, 8))
                    continue;
                bool left = false, right = false;
                for (size_t d = 1; d <= static_cast<size_t>(8 / STEP); ++d)
                {
                    left = left || (i >= d && (near(row[i - d], KEY, 8) || near(row[i - d], HELD, 8)));
                    right = right || (i + d < row.size() && (near(row[i + d], KEY, 8) || near(row[i + d], HELD, 8)));
                }
                n += left && right;
            }
        return n;
    };
    auto count = [&](const irr::core::rect<int>& r, unsigned colour)
    {
        int n = 0;
        for (const std::vector<unsigned>& row : sample(r))
            for (unsigned p : row)
                n += near(p, colour, 8);
        return n;
    };
    // The button's note in the middle of its area, the panel closed.
    const irr::core::position2d<int> middle = hud().m_rcRegion[HUD::REGION_MUSIC].getCenter();
    renderFrame();
    EXPECT_GT(count(irr::core::rect<int>(middle.X - 10, middle.Y - 10, middle.X + 10, middle.Y + 10), SYMBOL), 60);
    // Open, the panel's four keys, each with its symbol within its own area; a held key is lit, the others not.
    hud().m_bPanelOpen = true;
    const int keys[4] = {HUD::REGION_PREVIOUS, HUD::REGION_PLAY, HUD::REGION_NEXT, HUD::REGION_LIST};
    const int buttons[4] = {HUD::BUTTON_PREVIOUS, HUD::BUTTON_PLAY, HUD::BUTTON_NEXT, HUD::BUTTON_LIST};
    for (int held = -1; held < 4; ++held)
    {
        SCOPED_TRACE(held);
        for (int b : buttons)
            hud().m_bPressed[b] = b == (held >= 0 ? buttons[held] : -1);
        renderFrame();
        for (int k = 0; k < 4; ++k)
        {
            const irr::core::rect<int>& area = hud().m_rcRegion[keys[k]];
            EXPECT_GT(symbolOnKey(area), 40) << "key " << k;
            EXPECT_EQ(count(area, HELD) > 60, k == held) << "key " << k;
        }
    }
    // Playing, the play key shows pause instead of play: its symbol changes.
    for (int b : buttons)
        hud().m_bPressed[b] = false;
    renderFrame();
    const int play = symbolOnKey(hud().m_rcRegion[HUD::REGION_PLAY]);
    hud().SetUserMusicFlag(1);
    renderFrame();
    EXPECT_GT(std::abs(symbolOnKey(hud().m_rcRegion[HUD::REGION_PLAY]) - play), 10);
}

TEST_F(HUDDrawTest, LifeScreenShowsTheHerosPictureAndTheLives)
{
    hud().Init();
    m_pGame->SetSettingInt(SETTING_LIVES, 12);
    irr::video::IVideoDriver* d = driver();
    d->setClearColor(irr::video::SColor(255, 0, 0, 255));
    d->beginScene();
    d->clearBuffers(3);
    d->beginScene2D();
    hud().RenderLifeHint();
    d->endScene2D();
    d->endScene();
    EXPECT_EQ(pixel(5, 300), 0u) << "black over the whole screen";
    EXPECT_TRUE(shows(HUD1, 142, 170, 204));
    EXPECT_TRUE(shows(HUD1, 20, 250, 190));
    EXPECT_TRUE(shows(HUD1, 22 + 1, 270, 190));
    EXPECT_TRUE(shows(HUD1, 22 + 2, 287, 190));
}

TEST_F(HUDDrawTest, TrollGaugeAndScoreLeaveLeadingPlacesOut)
{
    hud().Init();
    hud().SetTrollGameActive(1);
    hud().m_nTrollGauge = 7;
    hud().m_nTrollScore = 145;
    renderFrame();
    EXPECT_TRUE(shows(HUD2, 39, 200, 90));
    EXPECT_TRUE(shows(HUD1, 94 + 7, 271, 45));
    EXPECT_EQ(pixel(243, 51), 0u) << "no hundreds";
    EXPECT_TRUE(shows(HUD1, 94 + 1, 347, 45));
    EXPECT_TRUE(shows(HUD1, 94 + 4, 364, 45));
    EXPECT_TRUE(shows(HUD1, 94 + 5, 383, 45));
    EXPECT_TRUE(shows(HUD1, 138, 402, 45));
}

TEST_F(HUDDrawTest, FlyingTargetShrinksWithTheLockTime)
{
    hud().Init();
    CActorBase target;
    m_Hero.m_bFlyStage = 1;
    m_Hero.m_pFaceTarget = &target;
    m_Hero.m_nTargetScreenX = 300;
    m_Hero.m_nTargetScreenY = 100;
    m_Hero.m_nTargetLockTime = 0;
    renderFrame();
    EXPECT_TRUE(shows(HINT, 36, 228, 174));
    m_Hero.m_nTargetLockTime = 700;
    renderFrame();
    EXPECT_TRUE(shows(HINT, 37, 228, 169) || shows(HINT, 38, 228, 170));
    m_Hero.m_pFaceTarget = nullptr;
    renderFrame();
    EXPECT_EQ(pixel(234, 180), 0u);
}

TEST_F(HUDDrawTest, TheAchievementPopUpOpensAPanelRoundItsTitlePictureAndText)
{
    using content::CDemoAchievementBox;
    using content::CDemoHintBoxes;
    setStrings({{0x5800 + 3, "Champion"}, {0x581C, "Achievement"}});
    hud().Init();
    hud().SetShowAchievementDialog(0x5800 + 3, 3);
    const unsigned panel = CDemoHintBoxes::PANEL & 0xFFFFFFu, band = CDemoHintBoxes::BAND & 0xFFFFFFu;
    const int left = CDemoAchievementBox::LEFT, right = CDemoAchievementBox::RIGHT;
    const int top = CDemoAchievementBox::TOP, bottom = CDemoAchievementBox::BOTTOM;
    const int middle = (top + bottom) / 2;

    // Opening: the panel a third open about its middle line, nothing of it above or below.
    renderFrame();
    EXPECT_TRUE(near(pixel(300, middle), panel));
    EXPECT_EQ(pixel(300, top + 8), 0u);
    EXPECT_EQ(pixel(300, bottom - 8), 0u);
    for (int i = 0; i < 10 && hud().m_bAchieveOpening; ++i)
        renderFrame();
    ASSERT_FALSE(hud().m_bAchieveOpening);
    renderFrame();

    // Open: the band under the title, the panel round the picture and the text.
    EXPECT_TRUE(near(pixel(left + 8, top + 8), band));
    EXPECT_TRUE(near(pixel(left + 8, bottom - 8), panel));
    EXPECT_TRUE(near(pixel(right - 8, bottom - 8), panel));
    // Whatever is drawn over the panel (the title, the picture, the text) lies inside it, and each shows.
    const double s = W / 480.0;
    const int x0 = static_cast<int>(200 * s), y0 = 0, w = W - x0, h = static_cast<int>(200 * s);
    std::vector<uint32_t> gl(static_cast<size_t>(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x0, H - y0 - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
    auto at = [&](int x, int y) // screen pixel, row 0 at the top, as 0xRRGGBB
    {
        const uint32_t v = gl[static_cast<size_t>(h - 1 - (y - y0)) * w + (x - x0)];
        return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    };
    auto plain = [&](unsigned c) // black or one of the panel's own colours
    {
        for (uint32_t own : {0u, panel, band, CDemoHintBoxes::OUTLINE & 0xFFFFFFu, 0xE8B848u})
            if (near(c, own, 6))
                return true;
        return false;
    };
    struct SPart
    {
        const char* name;
        int l, t, r, b;
        int drawn = 0;
        std::map<unsigned, int> colours;
    };
    const int bandBottom = CDemoAchievementBox::BAND_BOTTOM, picture = ACHIEVEMENT_PICTURE_Y, text = ACHIEVEMENT_TEXT_Y;
    SPart parts[] = {{"title", 370, top, right, bandBottom},
                     {"picture", 255, picture, 312, picture + 54},
                     {"text", ACHIEVEMENT_TEXT_X - 2, text - 6, right - 4, text + 20}};
    int outside = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < W; ++x)
        {
            const unsigned c = at(x, y);
            if (plain(c))
                continue;
            const double lx = x / s, ly = y / s;
            if (lx < left || lx > right || ly < top || ly > bottom)
                ++outside;
            for (SPart& part : parts)
                if (lx >= part.l && lx <= part.r && ly >= part.t && ly <= part.b)
                {
                    ++part.drawn;
                    ++part.colours[c];
                }
        }
    EXPECT_EQ(outside, 0) << "pixels drawn beside the panel";
    for (const SPart& part : parts)
        EXPECT_GT(part.drawn, 100) << part.name;
    // The title on the band and the text on the panel stand out at 4.5 : 1 or better: of the colours that cover a
    // tenth of each (its font's fill and its shadow), the one that stands out most, as the eye reads the letters.
    for (const auto& [part, ground] : {std::pair{&parts[0], band}, std::pair{&parts[2], panel}})
    {
        double best = 0.0;
        for (const auto& [colour, count] : part->colours)
            if (count * 10 >= part->drawn)
                best = std::max(best, testsupport::contrastRatio(testsupport::relativeLuminance(colour),
                                                                 testsupport::relativeLuminance(ground)));
        EXPECT_GE(best, 4.5) << part->name;
    }
}
