// The on-screen pad driven by scripted touches through the game's touch queue, read back as pad keys.
#include "game/input/CGamePad.h"

#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/input/CMouseEventManager.h"
#include "game/input/CPad.h"
#include "game/input/CTouchPad.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"

#include "tests/game/flow/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
int F1 = 0, F2 = 0; // finger identities, only their addresses count

class CGamePadTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_pGame = &startGame();
        m_Objects.m_pHero = &m_Hero;
        m_Actors.m_pGameObjectManager = &m_Objects;
        m_pPad = std::make_unique<CGamePad>(m_pGame);
        m_pPad->m_pActorsManager = &m_Actors;
        m_pPad->Init();
        m_s = std::max(GetWidthProportion(), GetHeightProportion());
    }

    void TearDown() override
    {
        m_pPad.reset();
        GameFixture::TearDown();
    }

    //! The smallest screen pixel (multiples of 15 land exactly at 1024 x 768, factor 15/32) whose scaled position
    //! reaches layout coordinate v.
    int Px(double v) const
    {
        int p = static_cast<int>(std::floor(v / m_s)) - 1;
        while (m_s * static_cast<float>(p) < static_cast<float>(v))
            ++p;
        return p;
    }

    CMouseEventManager& Events() { return *m_pGame->GetMouseEventManager(); }
    CPad& Keys() { return *m_pGame->GetPad(); }

    void Begin(double x, double y, void* f) { Events().PadTouchEvent(Px(x), Px(y), f); }
    void Move(double x, double y, void* f) { Events().PadMoveEvent(Px(x), Px(y), f); }
    void End(double x, double y, void* f) { Events().PadUntouchEvent(Px(x), Px(y), f); }

    //! One game frame: the pad reads the queue, then the queue and the touch tables are emptied and keys age.
    void Frame()
    {
        m_pPad->Update();
        Events().Clear();
        m_pGame->GetTouchPad()->Clear();
        Keys().UpdateKeyStatus();
    }

    void SetSetting(int offset, int value) { std::memcpy(m_pGame->GetSettingBlock() + offset, &value, 4); }

    //! Held direction keys as a bit sum of the direction codes.
    int HeldDirection()
    {
        return (Keys().IsKeyHold(CGamePad::KEY_UP) ? PAD_DIR_UP : 0) |
               (Keys().IsKeyHold(CGamePad::KEY_DOWN) ? PAD_DIR_DOWN : 0) |
               (Keys().IsKeyHold(CGamePad::KEY_LEFT) ? PAD_DIR_LEFT : 0) |
               (Keys().IsKeyHold(CGamePad::KEY_RIGHT) ? PAD_DIR_RIGHT : 0);
    }

    CGame* m_pGame = nullptr;
    CGameObjectManager m_Objects;
    CActorsManager m_Actors;
    CActor_Hero m_Hero;
    std::unique_ptr<CGamePad> m_pPad;
    float m_s = 1.0f;
};
} // namespace

TEST_F(CGamePadTest, LayoutFollowsTheControlOffsetsOfTheSettings)
{
    SetSetting(SETTING_CONTROL_TYPE, 2);
    SetSetting(SETTING_PAD_OFFSET, 5);
    SetSetting(SETTING_PAD_OFFSET + 4, -7);
    SetSetting(SETTING_STICK_OFFSET, 3);
    SetSetting(SETTING_STICK_OFFSET + 4, 4);
    const int buttons[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        SetSetting(SETTING_BUTTON_OFFSETS + 4 * i, buttons[i]);
    m_pPad->Init();

    // Any control type but 0 is the direction pad; it moves by the pair at 148, the eight-way stick by the one at 156.
    EXPECT_EQ(m_pPad->m_nPadType, CGamePad::PAD_TYPE_D);
    const SPadLayout& p8 = *m_pPad->m_pPad8;
    EXPECT_EQ(p8.rcArea, irr::core::rect<int>(3, 159, 153, 324));
    EXPECT_EQ(p8.rcCapture, irr::core::rect<int>(0, 0, 480, 320));
    EXPECT_EQ(p8.nDrawX, 13);
    EXPECT_EQ(p8.nDrawY, 304);
    EXPECT_EQ(p8.nHomeX, 61);
    EXPECT_EQ(p8.nHomeY, 262);
    EXPECT_EQ(p8.nCentreX, 61);
    EXPECT_EQ(p8.dAngle, -1.0);
    const SPadLayout& pd = *m_pPad->m_pPadD;
    EXPECT_EQ(pd.rcArea, irr::core::rect<int>(5, 169, 140, 313));
    EXPECT_EQ(pd.rcCapture, irr::core::rect<int>(0, 0, 480, 320));
    EXPECT_EQ(pd.nDrawX, 15);
    EXPECT_EQ(pd.nDrawY, 303);
    EXPECT_EQ(pd.nHomeX, 73);
    EXPECT_EQ(pd.nHomeY, 233);
    EXPECT_EQ(m_pPad->m_rcButton1, irr::core::rect<int>(337, 240, 412, 322));
    EXPECT_EQ(m_pPad->m_rcButton2, irr::core::rect<int>(415, 194, 483, 279));
    EXPECT_EQ(m_pPad->m_rcButton3, irr::core::rect<int>(408, 118, 485, 195));

    SetSetting(SETTING_CONTROL_TYPE, 0);
    m_pPad->Init();
    EXPECT_EQ(m_pPad->m_nPadType, CGamePad::PAD_TYPE_8);
}

TEST(CGamePadDirectionTest, SectorsAreComparedInSinglePrecision)
{
    struct SCase
    {
        double angle;
        int dir;
    };
    const SCase cases[] = {
        {0.0, PAD_DIR_RIGHT},        {27.4, PAD_DIR_RIGHT},
        {27.5, PAD_DIR_UP_RIGHT},    {27.4999999999, PAD_DIR_UP_RIGHT}, // rounds to 27.5 as a float
        {62.4, PAD_DIR_UP_RIGHT},    {62.5, PAD_DIR_UP},
        {117.5, PAD_DIR_UP_LEFT},    {152.5, PAD_DIR_LEFT},
        {207.5, PAD_DIR_DOWN_LEFT},  {242.5, PAD_DIR_DOWN},
        {297.5, PAD_DIR_DOWN_RIGHT}, {332.4, PAD_DIR_DOWN_RIGHT},
        {332.5, PAD_DIR_RIGHT},      {359.9, PAD_DIR_RIGHT},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CGamePad::GetDirection(c.angle), c.dir) << c.angle;
}

TEST_F(CGamePadTest, EightWayStickDeadZoneIsSixUnits)
{
    m_pPad->m_nPadType = CGamePad::PAD_TYPE_8;
    const SPadLayout& p8 = *m_pPad->m_pPad8;
    const int cx = p8.nHomeX, cy = p8.nHomeY;
    Begin(cx + 6, cy, &F1);
    Frame();
    EXPECT_TRUE(p8.bTracking);
    EXPECT_TRUE(p8.bActive);
    EXPECT_EQ(p8.nLength, 6);
    EXPECT_EQ(p8.nDir, 0);
    EXPECT_EQ(HeldDirection(), 0);

    Move(cx + 7, cy, &F1);
    Frame();
    EXPECT_EQ(p8.nLength, 7);
    EXPECT_EQ(p8.nDir, PAD_DIR_RIGHT);
    EXPECT_EQ(HeldDirection(), PAD_DIR_RIGHT);

    // Up and to the left: both keys, the old right key let go.
    Move(cx - 20, cy - 20, &F1);
    Frame();
    EXPECT_NEAR(p8.dAngle, 135.0, 0.5);
    EXPECT_EQ(HeldDirection(), PAD_DIR_UP_LEFT);

    // Back into the dead zone: every direction key up.
    Move(cx + 2, cy - 2, &F1);
    Frame();
    EXPECT_EQ(HeldDirection(), 0);
    EXPECT_EQ(p8.nDir, 0);

    // With the eight-way stick the hero reads no analogue angle or length.
    EXPECT_EQ(m_pPad->GetCurrentAngle(), -1.0);
    EXPECT_EQ(m_pPad->GetCurrentLength(), 0);

    m_Hero.m_nRunFrames = 9;
    End(cx, cy, &F1);
    Frame();
    EXPECT_EQ(m_Hero.m_nRunFrames, 0);
    EXPECT_FALSE(p8.bTracking);
    EXPECT_EQ(p8.pTouch, nullptr);
    EXPECT_EQ(p8.dAngle, -1.0);
}

TEST_F(CGamePadTest, DirectionPadThumbFloatsAndStaysWithinThirtyUnits)
{
    m_pPad->m_nPadType = CGamePad::PAD_TYPE_D;
    const SPadLayout& pd = *m_pPad->m_pPadD;
    // Begins outside the direction pad's area (but in the capture area), so it is not active yet.
    Begin(200, 100, &F1);
    Frame();
    EXPECT_TRUE(pd.bTracking);
    EXPECT_FALSE(pd.bActive);
    EXPECT_EQ(pd.nTouchX, 200);
    EXPECT_EQ(m_pPad->GetCurrentAngle(), -1.0);

    // The first move inside the area fixes the centre; no direction yet.
    Move(60, 255, &F1);
    Frame();
    EXPECT_TRUE(pd.bDragging);
    EXPECT_TRUE(pd.bActive);
    EXPECT_EQ(pd.nCentreX, 60);
    EXPECT_EQ(pd.nCentreY, 255);
    EXPECT_EQ(HeldDirection(), 0);

    // 45 units to the right: the thumb stays within 30 units, the length keeps the full distance.
    Move(105, 255, &F1);
    Frame();
    EXPECT_EQ(m_pPad->GetCurrentLength(), 45);
    EXPECT_EQ(pd.dAngle, 0.0);
    EXPECT_NEAR(pd.dDeltaX, 30.0, 1e-4);
    EXPECT_NEAR(pd.dDeltaY, 0.0, 1e-4);
    EXPECT_EQ(HeldDirection(), PAD_DIR_RIGHT);
    EXPECT_NEAR(m_pPad->GetCurrentAngle(), 270.0 * 0.01745329238474369, 1e-9);

    // 45 units up: clamped, up key, angle 0 (pointing up).
    Move(60, 210, &F1);
    Frame();
    EXPECT_EQ(m_pPad->GetCurrentLength(), 45);
    EXPECT_EQ(pd.dAngle, 90.0);
    EXPECT_NEAR(pd.dDeltaX, 0.0, 1e-4);
    EXPECT_NEAR(pd.dDeltaY, -30.0, 1e-4);
    EXPECT_EQ(HeldDirection(), PAD_DIR_UP);
    EXPECT_EQ(m_pPad->GetCurrentAngle(), 0.0);

    // Within 30 units the thumb follows the finger; 2 units is the dead zone, 3 steers.
    Move(62, 255, &F1);
    Frame();
    EXPECT_EQ(pd.nLength, 2);
    EXPECT_EQ(HeldDirection(), 0);
    Move(63, 255, &F1);
    Frame();
    EXPECT_EQ(pd.nLength, 3);
    EXPECT_NEAR(pd.dDeltaX, 3.0, 0.7);
    EXPECT_EQ(HeldDirection(), PAD_DIR_RIGHT);

    Keys().KeyClick(CGamePad::KEY_STICK, true);
    m_Hero.m_nRunFrames = 5;
    End(63, 255, &F1);
    Frame();
    EXPECT_EQ(HeldDirection(), 0);
    EXPECT_FALSE(Keys().IsKeyHold(CGamePad::KEY_STICK));
    EXPECT_EQ(m_Hero.m_nRunFrames, 0);
    EXPECT_FALSE(pd.bDragging);
    EXPECT_EQ(pd.nCentreX, pd.nHomeX);
    EXPECT_EQ(pd.nCentreY, pd.nHomeY);
    EXPECT_EQ(pd.dDeltaX, 0.0);
    EXPECT_EQ(m_pPad->GetCurrentLength(), 0);
    EXPECT_EQ(m_pPad->GetCurrentAngle(), -1.0);
}

TEST_F(CGamePadTest, BalancingHeroReadsOnlyZeroOrPi)
{
    m_pPad->m_nPadType = CGamePad::PAD_TYPE_D;
    m_Hero.m_nState = 21;
    struct SCase
    {
        double dx, dy;
        double angle;
    };
    const double pi = 3.1415926292538643;
    const SCase cases[] = {
        // Straight right and straight left sit on the open ends of the backward half.
        {0, -30, 0.0}, {0, 30, pi},     {30, 0, 0.0},   {-30, 0, 0.0}, {15, 15, pi},
        {-15, 15, pi}, {-15, -15, 0.0}, {15, -15, 0.0}, {30, 15, pi},  {-30, 15, pi},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        Begin(60, 255, &F1);
        Frame();
        Move(60, 255, &F1);
        Frame();
        Move(60 + c.dx, 255 + c.dy, &F1);
        Frame();
        EXPECT_EQ(m_pPad->GetCurrentAngle(), c.angle);
        End(60, 255, &F1);
        Frame();
    }
}

TEST_F(CGamePadTest, SlidingFromButtonTwoToButtonOneSwapsTheKeys)
{
    Begin(440, 230, &F1); // button 2
    Frame();
    EXPECT_TRUE(Keys().IsKeyHold(2));
    EXPECT_TRUE(Keys().IsKeyPressed(2));
    EXPECT_EQ(m_pPad->m_bButton2Down, 1);

    Move(370, 280, &F1); // onto button 1
    Frame();
    EXPECT_TRUE(Keys().IsKeyHold(1));
    EXPECT_FALSE(Keys().IsKeyHold(2));
    EXPECT_EQ(m_pPad->m_bButton2Down, 0);
    EXPECT_EQ(m_pPad->m_pButton1Touch, &F1);

    // A second finger on button 2 while the first holds button 1; both ends are seen.
    Begin(440, 230, &F2);
    Frame();
    EXPECT_TRUE(Keys().IsKeyHold(2));
    End(370, 280, &F1);
    Frame();
    EXPECT_FALSE(Keys().IsKeyHold(1));
    EXPECT_TRUE(Keys().IsKeyHold(2));
    End(440, 230, &F2);
    Frame();
    EXPECT_FALSE(Keys().IsKeyHold(2));
    EXPECT_EQ(m_pPad->m_pButton2Touch, nullptr);
}

TEST_F(CGamePadTest, TappingAButtonBlocksSteeringCaptureInThatFrame)
{
    for (int type = 0; type < 2; ++type)
    {
        SCOPED_TRACE(type);
        m_pPad->m_nPadType = type;
        SPadLayout& layout = type == CGamePad::PAD_TYPE_D ? *m_pPad->m_pPadD : *m_pPad->m_pPad8;
        Begin(layout.nHomeX + 20, layout.nHomeY, &F2);
        Begin(440, 230, &F1);
        Frame();
        EXPECT_TRUE(Keys().IsKeyHold(2));
        EXPECT_FALSE(layout.bTracking);
        EXPECT_EQ(layout.pTouch, nullptr);
        EXPECT_EQ(HeldDirection(), 0);
        m_pPad->Clean();
        Frame();
        EXPECT_FALSE(Keys().IsKeyHold(2));
    }
}

TEST_F(CGamePadTest, ButtonRequestsOfferAndWithdrawButtonsOneAndThree)
{
    // Button 3 is offered only in the frame after a request.
    Begin(440, 150, &F1);
    Frame();
    EXPECT_FALSE(Keys().IsKeyHold(3));
    m_pPad->m_bButton3Request = 1;
    Frame();
    EXPECT_EQ(m_pPad->m_bButton3Enabled, 1);
    m_pPad->m_bButton3Request = 1;
    Begin(440, 150, &F1);
    Frame();
    EXPECT_TRUE(Keys().IsKeyHold(3));
    // No request in the last frame: button 3 is taken away and its key let go.
    Frame();
    EXPECT_EQ(m_pPad->m_bButton3Enabled, 0);
    EXPECT_FALSE(Keys().IsKeyHold(3));

    // A game object that clears button 1's request takes it away for the next frame.
    m_pPad->m_bButton1Request = 0;
    Begin(370, 280, &F2);
    Frame();
    EXPECT_EQ(m_pPad->m_bButton1Enabled, 0);
    EXPECT_FALSE(Keys().IsKeyHold(1));
    EXPECT_EQ(m_pPad->m_bButton1Request, 1);
    Begin(370, 280, &F2);
    Frame();
    EXPECT_TRUE(Keys().IsKeyHold(1));
}

TEST_F(CGamePadTest, BlockedFramesChangeNothing)
{
    HUD hud;
    hud.m_bHintText = 1;
    hud.m_nHint = 43;
    m_pPad->m_pHUD = &hud;
    Begin(440, 230, &F1);
    Frame();
    EXPECT_FALSE(Keys().IsKeyHold(2));
    // The companion hero is not held up by that toast.
    m_Hero.m_bCompanion = 1;
    Begin(440, 230, &F1);
    Frame();
    EXPECT_TRUE(Keys().IsKeyHold(2));
    m_pPad->m_pHUD = nullptr;
    m_pPad->Clean();

    m_Objects.m_pHero = nullptr;
    Begin(440, 230, &F1);
    Frame();
    EXPECT_FALSE(Keys().IsKeyHold(2));
}

TEST_F(CGamePadTest, CleanWithoutAHeroStillLetsGo)
{
    m_pPad->m_nPadType = CGamePad::PAD_TYPE_D;
    Begin(60, 255, &F1);
    Frame();
    Move(60, 255, &F1);
    Frame();
    Move(105, 255, &F1);
    Begin(440, 230, &F2);
    Frame();
    ASSERT_EQ(HeldDirection(), PAD_DIR_RIGHT);
    ASSERT_TRUE(Keys().IsKeyHold(2));

    // Between stages there is no hero: the release must not reach for one, and the angle skips the balance rule.
    m_Hero.m_nState = 21;
    m_Objects.m_pHero = nullptr;
    EXPECT_NEAR(m_pPad->GetCurrentAngle(), 270.0 * 0.01745329238474369, 1e-9);
    m_pPad->Clean();
    EXPECT_EQ(HeldDirection(), 0);
    EXPECT_FALSE(Keys().IsKeyHold(2));
    EXPECT_EQ(m_pPad->m_pPadD->pTouch, nullptr);
    EXPECT_EQ(m_pPad->GetCurrentAngle(), -1.0);
}

namespace
{
//! What a finger does while the pad is stopped, and what the steering control makes of it once the pad runs again.
struct STakeUpCase
{
    const char* name;
    int padType;
    //! The finger's events in the stopped frame, as layout offsets from the control's home centre.
    bool down, moved, lifted, onButton2;
    int dx, dy;
    bool taken;   //!< the control follows the finger after the stop
    int expected; //!< the direction held in the first frame after the stop
};

const STakeUpCase TAKE_UP_CASES[] = {
    {"eight-way stick, a finger put down left of it", CGamePad::PAD_TYPE_8, true, false, false, false, -20, 0, true,
     PAD_DIR_LEFT},
    {"eight-way stick, put down and dragged below it", CGamePad::PAD_TYPE_8, true, true, false, false, 0, 20, true,
     PAD_DIR_DOWN},
    {"direction pad, put down on it and dragged right", CGamePad::PAD_TYPE_D, true, true, false, false, 40, 0, true,
     PAD_DIR_RIGHT},
    {"direction pad, put down on it and still", CGamePad::PAD_TYPE_D, true, false, false, false, 0, 0, true, 0},
    {"a finger put down and lifted again", CGamePad::PAD_TYPE_8, true, false, true, false, -20, 0, false, 0},
    {"a finger held on the jump button", CGamePad::PAD_TYPE_8, true, false, false, true, 0, 0, false, 0},
};
} // namespace

TEST_F(CGamePadTest, AFingerPutDownWhileThePadIsStoppedSteersOnceItRunsAgain)
{
    HUD hud;
    m_pPad->m_pHUD = &hud;
    for (const STakeUpCase& c : TAKE_UP_CASES)
    {
        SCOPED_TRACE(c.name);
        m_pPad->m_nPadType = c.padType;
        const SPadLayout& layout = c.padType == CGamePad::PAD_TYPE_D ? *m_pPad->m_pPadD : *m_pPad->m_pPad8;
        const int x = c.onButton2 ? 440 : layout.nHomeX, y = c.onButton2 ? 230 : layout.nHomeY;
        // The level's key taken: its line blocks the pad while it falls.
        hud.m_bHintText = 1;
        hud.m_nHint = 43;
        Frame();
        Begin(x + (c.moved ? 0 : c.dx), y + (c.moved ? 0 : c.dy), &F2);
        if (c.moved)
        {
            Move(x + 1, y, &F2);
            Move(x + c.dx, y + c.dy, &F2);
        }
        if (c.lifted)
            End(x + c.dx, y + c.dy, &F2);
        Frame();
        EXPECT_EQ(HeldDirection(), 0) << "nothing while the pad is stopped";
        EXPECT_EQ(layout.pTouch, nullptr);

        // The line gone, the pad runs again with no new event of the finger.
        hud.m_bHintText = 0;
        Frame();
        EXPECT_EQ(layout.pTouch, c.taken ? &F2 : nullptr);
        EXPECT_EQ(HeldDirection(), c.expected);
        EXPECT_FALSE(Keys().IsKeyHold(CGamePad::KEY_BUTTON2)) << "a button is not pressed by a finger taken up";
        if (c.taken && c.padType == CGamePad::PAD_TYPE_D && !c.moved)
        {
            // Taken as a finger coming down: the thumb follows its next moves.
            Move(x + 1, y, &F2);
            Frame();
            Move(x + 1, y - 20, &F2);
            Frame();
            EXPECT_EQ(HeldDirection(), PAD_DIR_UP);
        }
        // Its end lets go as any steering finger's does.
        if (!c.lifted)
            End(x + c.dx, y + c.dy, &F2);
        Frame();
        EXPECT_EQ(HeldDirection(), 0);
        EXPECT_EQ(layout.pTouch, nullptr);
    }
}

TEST_F(CGamePadTest, AFingerLeftUncapturedInPlayIsNotTakenUpWithoutAStop)
{
    // Put down in the frame of a tap on the jump button, the steering finger is not captured, and stays so while
    // the pad runs on.
    m_pPad->m_nPadType = CGamePad::PAD_TYPE_8;
    const SPadLayout& p8 = *m_pPad->m_pPad8;
    Begin(p8.nHomeX - 20, p8.nHomeY, &F2);
    Begin(440, 230, &F1);
    Frame();
    End(440, 230, &F1);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(p8.pTouch, nullptr);
    EXPECT_EQ(HeldDirection(), 0);
}
