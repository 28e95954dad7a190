#include "platform/CInput.h"
#include "platform/CSurface.h"
#include "platform/CVirtualClock.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace
{

struct SRecorder : IEventListener
{
    std::vector<std::vector<STouch>> touches;
    std::vector<int> orientations;
    std::vector<bool> active;
    std::vector<double> readings;
    int quits = 0;

    void onTouches(const std::vector<STouch>& t) override { touches.push_back(t); }
    void onAcceleration(double x, double y, double z) override { readings.insert(readings.end(), {x, y, z}); }
    void onOrientationChanged(int o) override { orientations.push_back(o); }
    void onActiveChanged(bool a) override { active.push_back(a); }
    void onQuit() override { ++quits; }
};

SDL_Event mouseButton(bool down, int x, int y)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

} // namespace

TEST(InputTest, MouseBecomesOneTouchInViewPoints)
{
    CSurface surface; // not opened: the orientation is all the input needs
    SRecorder recorder;
    CInput input(surface, recorder);
    input.handleEvent(mouseMotion(5, 5)); // no button: nothing
    input.handleEvent(mouseButton(true, 100, 200));
    input.handleEvent(mouseMotion(110, 200));
    input.handleEvent(mouseButton(false, 110, 200));
    ASSERT_EQ(recorder.touches.size(), 3u);
    const ETouchPhase phases[] = {ETouchPhase::Began, ETouchPhase::Moved, ETouchPhase::Ended};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ(recorder.touches[i].size(), 1u);
        EXPECT_EQ(recorder.touches[i][0].phase, phases[i]);
        EXPECT_EQ(recorder.touches[i][0].id, CInput::kMouseTouchId);
    }
    EXPECT_FLOAT_EQ(recorder.touches[0][0].location.x, 568.f); // 768 - 200
    EXPECT_FLOAT_EQ(recorder.touches[0][0].location.y, 100.f);
    EXPECT_FLOAT_EQ(recorder.touches[1][0].location.y, 110.f);
    EXPECT_FLOAT_EQ(recorder.touches[1][0].previousLocation.y, 100.f);
    EXPECT_TRUE(input.touches().empty());
}

TEST(InputTest, QuickTapsNearEachOtherCountUp)
{
    CVirtualClock clock;
    setSystemClock(&clock);
    CSurface surface;
    SRecorder recorder;
    CInput input(surface, recorder);
    struct SCase
    {
        uint32_t gapMs; // after the previous release
        int x, y;
        int taps;
    };
    // Within 0.35 s and 20 points of the last release the count grows; else it starts again at 1.
    const SCase cases[] = {{1000, 100, 200, 1}, {300, 110, 210, 2}, {350, 100, 200, 3}, {351, 100, 200, 1},
                           {100, 125, 200, 1},  {100, 125, 219, 2}, {100, 125, 241, 1}};
    for (const SCase& c : cases)
    {
        clock.advance(c.gapMs);
        input.handleEvent(mouseButton(true, c.x, c.y));
        ASSERT_FALSE(recorder.touches.empty());
        EXPECT_EQ(recorder.touches.back()[0].tapCount, c.taps) << c.gapMs << " " << c.x << "," << c.y;
        input.handleEvent(mouseButton(false, c.x, c.y));
        EXPECT_EQ(recorder.touches.back()[0].tapCount, c.taps);
    }
    setSystemClock(nullptr);
}

TEST(InputTest, FingersKeepTheirIdentitiesAndOthersAreStationary)
{
    CSurface surface;
    SRecorder recorder;
    CInput input(surface, recorder);
    input.handleEvent(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    input.handleEvent(finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f));
    input.handleEvent(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    input.handleEvent(finger(SDL_FINGERUP, 9, 0.75f, 0.5f));
    ASSERT_EQ(recorder.touches.size(), 4u);
    const std::vector<STouch>& moved = recorder.touches[2];
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].phase, ETouchPhase::Moved);
    EXPECT_EQ(moved[1].phase, ETouchPhase::Stationary);
    EXPECT_NE(moved[0].id, moved[1].id);
    EXPECT_EQ(moved[0].id, recorder.touches[0][0].id);
    EXPECT_FLOAT_EQ(moved[0].location.y, 512.f); // 0.5 * 1024 window points
    EXPECT_EQ(recorder.touches[3][1].phase, ETouchPhase::Ended);
    EXPECT_EQ(input.touches().size(), 1u);
}

TEST(InputTest, OrientationKeyFlipsMappingAndFocusLossCancelsTouches)
{
    CSurface surface;
    SRecorder recorder;
    CInput input(surface, recorder);
    input.handleEvent(mouseButton(true, 100, 200));
    input.handleEvent(key(SDLK_o, true));
    EXPECT_EQ(surface.orientation(), CLandscapeMapping::kLandscapeRight);
    EXPECT_EQ(recorder.orientations, std::vector<int>{4});
    ASSERT_EQ(recorder.touches.size(), 2u); // the flip cancels the touch that was down
    EXPECT_EQ(recorder.touches[1][0].phase, ETouchPhase::Cancelled);

    input.handleEvent(mouseButton(true, 100, 200));
    EXPECT_FLOAT_EQ(recorder.touches[2][0].location.x, 200.f);
    EXPECT_FLOAT_EQ(recorder.touches[2][0].location.y, 924.f);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handleEvent(focus);
    EXPECT_EQ(recorder.active, std::vector<bool>{false});
    EXPECT_EQ(recorder.touches.back()[0].phase, ETouchPhase::Cancelled);
    EXPECT_TRUE(input.touches().empty());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.handleEvent(quit);
    EXPECT_EQ(recorder.quits, 1);
}

TEST(InputTest, ArrowKeysTiltTheReadings)
{
    CSurface surface;
    SRecorder recorder;
    CInput input(surface, recorder);
    input.sampleAccelerometer();
    input.handleEvent(key(SDLK_UP, true));
    input.handleEvent(key(SDLK_LEFT, true));
    input.sampleAccelerometer();
    input.handleEvent(key(SDLK_UP, false));
    input.handleEvent(key(SDLK_LEFT, false));
    input.sampleAccelerometer();
    // At rest the device is held tipped back (gravity cos and -sin of 140 degrees); up adds half a g along -x.
    const double restX = std::cos(140.0 * M_PI / 180.0), restZ = -std::sin(140.0 * M_PI / 180.0);
    const std::vector<double> expected = {restX, 0, restZ, restX - 0.5, 0.5, restZ, restX, 0, restZ};
    ASSERT_EQ(recorder.readings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(recorder.readings[i], expected[i], 1e-6) << i;
}
