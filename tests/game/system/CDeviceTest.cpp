// The device facts: frame class from the machine string, language choice, tilt filtering, angles and shaking.
#include "game/system/CDevice.h"
#include "game/system/IDeviceHost.h"
#include "platform/CInput.h"
#include "platform/CLandscapeMapping.h"
#include "platform/CSurface.h"
#include "platform/CVirtualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Stands in for the game around the device. The two flags feed the device's decisions, and the two
// lists record each call in order, so a test can tell a call made once from one that is missing or
// repeated.
class CFakeHost : public IDeviceHost
{
public:
    int GetFlipFlag() const override { return flipFlag; }
    int GetLanguageFollowsSystem() const override { return followsSystem; }
    void SetLanguageFollowsSystem(int value) override { followsSystem = value; }
    void ApplyLanguage(int index) override { appliedLanguages.push_back(index); }
    void ApplyFrameMode(int mode) override { frameModes.push_back(mode); }

    int flipFlag = 1;
    // Both input and output: the device reads it before applying a system language and writes 0
    // once it has recognised one.
    int followsSystem = 1;
    std::vector<int> appliedLanguages;
    std::vector<int> frameModes;
};

// Runs the device on a clock that moves only when a test advances it. The clock is installed
// globally, so TearDown has to remove it before the fixture, which owns it, is destroyed.
class CDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::setSystemClock(&m_clock); }
    void TearDown() override { platform::setSystemClock(nullptr); }

    platform::CVirtualClock m_clock;
    CFakeHost m_host;
    // Declared after m_host because it is built with the host's address; it is also destroyed
    // first.
    CDevice m_device{&m_host};
};

// Degrees as the device computes them: acos over the single-precision turn.
double Degrees(double value)
{
    // The turn is a float widened to double, slightly above the exact 2 pi, so Degrees(0.0) is
    // about 89.9999975 instead of 90. The EXPECT_DOUBLE_EQ checks on the z angle would fail with
    // an exact pi.
    return std::acos(value) * 360.0 / static_cast<double>(6.2831855f);
}
} // namespace

TEST_F(CDeviceTest, StartsInFrameClassOne)
{
    EXPECT_EQ(1, m_device.GetFrameClass());
    EXPECT_EQ(0, m_device.GetFrameMode());
    EXPECT_STREQ("", m_device.GetPlatform());
}

TEST_F(CDeviceTest, MachineStringChoosesFrameClassAndMode)
{
    struct Case
    {
        const char* machine;
        int frameClass;
        int frameMode;
    };
    // The number before the comma separates iPhone2,1 (class 2) from the first generation; there
    // the digit after it separates 1,1 (class 0) from 1,2 (class 1). "myiPad" shows that the name
    // may stand anywhere in the text, and unrecognised machines get class 1. Mode 1 goes with
    // classes 2 and 5.
    const Case cases[] = {
        {"iPhone1,1", 0, 0}, {"iPhone1,2", 1, 0}, {"iPhone2,1", 2, 1}, {"iPhone3,1", 2, 1},
        {"iPod1,1", 3, 0},   {"iPod2,1", 4, 0},   {"iPod3,1", 4, 0},   {"iPad1,1", 5, 1},
        {"i386", 1, 0},      {"x86_64", 1, 0},    {"", 1, 0},          {"myiPad", 5, 1},
    };
    for (const Case& c : cases)
    {
        m_host.frameModes.clear();
        m_device.SetPlatform(c.machine);
        EXPECT_STREQ(c.machine, m_device.GetPlatform());
        EXPECT_EQ(c.frameClass, m_device.GetFrameClass()) << c.machine;
        EXPECT_EQ(c.frameMode, m_device.GetFrameMode()) << c.machine;
        // The one-element list demands exactly one ApplyFrameMode call for each SetPlatform, even
        // when the mode stays the same, as from iPhone1,1 to iPhone1,2.
        EXPECT_EQ(std::vector<int>{c.frameMode}, m_host.frameModes) << c.machine;
    }
}

TEST_F(CDeviceTest, ShortMachineStringsAreNotReadPastTheirEnd)
{
    struct Case
    {
        const char* machine;
        int frameClass;
    };
    // A missing character counts as not above '1'.
    const Case cases[] = {{"iPhone", 0}, {"iPhone2", 2}, {"iPhone1", 0}, {"iPhone1,", 0}, {"iPod", 3}, {"iPod2", 4}};
    for (const Case& c : cases)
    {
        // A longer string first leaves characters behind the terminator that a careless read would pick up.
        m_device.SetPlatform("iPhone1,9");
        // This text puts a '9' at offset 8. "iPod9,9" and then "iPhone1" both end at offset 7, so
        // in a buffer that is not cleared the '9' survives, and reading it would give "iPhone1"
        // class 1 instead of 0.
        ASSERT_EQ(1, m_device.GetFrameClass());
        m_device.SetPlatform("iPod9,9");
        ASSERT_EQ(4, m_device.GetFrameClass());
        // An exact-size heap copy, so a read past the caller's text shows under the address sanitizer.
        const size_t size = std::strlen(c.machine) + 1;
        std::unique_ptr<char[]> exact(new char[size]);
        std::memcpy(exact.get(), c.machine, size);
        m_device.SetPlatform(exact.get());
        EXPECT_EQ(c.frameClass, m_device.GetFrameClass()) << c.machine;
    }
}

// The mode follows the class on every write: 5 to 2 keeps mode 1, and 2 to 1 drops it to 0,
// although the machine string still names an iPad.
TEST_F(CDeviceTest, LevelDriverWritesTheFrameClassBack)
{
    m_device.SetPlatform("iPad1,1");
    m_device.SetFrameClass(2);
    EXPECT_EQ(2, m_device.GetFrameClass());
    EXPECT_EQ(1, m_device.GetFrameMode());
    m_device.SetFrameClass(1);
    EXPECT_EQ(0, m_device.GetFrameMode());
}

TEST_F(CDeviceTest, TextsAreCopiedAndCut)
{
    const std::string longText(400, 'a');
    m_device.SetFirmware("3.2");
    m_device.SetLocaleIdentifier("FR");
    // The cut keeps TEXT_SIZE - 1 characters, leaving one place for the terminator.
    m_device.SetUUID(longText.c_str());
    // A null text is stored as an empty one, so the getter still returns a readable string.
    m_device.SetLanguage(nullptr);
    EXPECT_STREQ("3.2", m_device.GetFirmware());
    EXPECT_STREQ("FR", m_device.GetLocaleIdentifier());
    EXPECT_EQ(std::string(CDevice::TEXT_SIZE - 1, 'a'), m_device.GetUUID());
    EXPECT_STREQ("", m_device.GetLanguage());
}

// Codes are matched by case, so "EN" is unknown. "de-en" gives 0 because "en" comes before "de" in
// the list. Unknown texts also give index 0, and only IsUnknownLanguage tells them from real
// English.
TEST_F(CDeviceTest, SystemLanguageChoosesTheGameLanguage)
{
    struct Case
    {
        const char* language;
        int index;
        bool unknown;
    };
    // The first code of the list found anywhere in the text wins, whatever its place in the text.
    const Case cases[] = {
        {"en", 0, false},    {"fr", 1, false}, {"de", 2, false}, {"it", 3, false},      {"es", 4, false},
        {"ko", 5, false},    {"ja", 6, false}, {"zh", 7, false}, {"zh-Hans", 7, false}, {"fr-CA", 1, false},
        {"de-en", 0, false}, {"pt", 0, true},  {"", 0, true},    {"EN", 0, true},
    };
    for (const Case& c : cases)
    {
        // A recognised language clears this flag, and with 0 the device applies nothing, so
        // without the reset the case after "en" would be skipped.
        m_host.followsSystem = 1;
        m_host.appliedLanguages.clear();
        m_device.SetLanguage(c.language);
        EXPECT_STREQ(c.language, m_device.GetLanguage());
        EXPECT_EQ(c.index, m_device.GetLanguageIndex()) << c.language;
        EXPECT_EQ(c.unknown, m_device.IsUnknownLanguage()) << c.language;
        // An unknown language leaves the system in charge, so the next start tries again.
        EXPECT_EQ(c.unknown ? 1 : 0, m_host.followsSystem) << c.language;
        EXPECT_EQ(std::vector<int>{c.index}, m_host.appliedLanguages) << c.language;
    }
}

// With the flag at 0 the text is still stored, but no language reaches the host and the unknown
// mark stays unset.
TEST_F(CDeviceTest, ChosenLanguageIsNotOverriddenBySystem)
{
    m_host.followsSystem = 0;
    m_device.SetLanguage("ja");
    EXPECT_STREQ("ja", m_device.GetLanguage());
    EXPECT_TRUE(m_host.appliedLanguages.empty());
    EXPECT_EQ(0, m_host.followsSystem);
    EXPECT_FALSE(m_device.IsUnknownLanguage());
}

TEST_F(CDeviceTest, ReadingsAreLowPassFiltered)
{
    const double readings[][3] = {{1.0, 0.0, -1.0}, {1.0, 0.5, -1.0}, {0.0, 0.5, 0.0}, {-0.2, -0.4, 0.3}};
    double filtered[3] = {0.0, 0.0, 0.0};
    for (const auto& r : readings)
    {
        m_device.SetAccelerometer(r[0], r[1], r[2]);
        for (int i = 0; i < 3; ++i)
            filtered[i] = filtered[i] * 0.9 + r[i] * 0.1;
        EXPECT_DOUBLE_EQ(filtered[0], m_device.GetFilteredX());
        EXPECT_DOUBLE_EQ(filtered[1], m_device.GetFilteredY());
        EXPECT_DOUBLE_EQ(filtered[2], m_device.GetFilteredZ());
        // Raw values must be the readings unchanged, hence the exact comparison.
        EXPECT_EQ(r[0], m_device.GetRawX());
        EXPECT_EQ(r[1], m_device.GetRawY());
        EXPECT_EQ(r[2], m_device.GetRawZ());
    }
    // Closed form for the x readings 1, 1, 0, -0.2: each weighs 0.1 * 0.9^age.
    EXPECT_NEAR(0.1 * 0.729 + 0.1 * 0.81 - 0.02, m_device.GetFilteredX(), 1e-12);
}

TEST_F(CDeviceTest, GameReadingNegatesYWhileFlipped)
{
    m_host.flipFlag = 1;
    m_device.SetAccelerometer(0.25, 0.5, -0.75);
    EXPECT_EQ(0.25, m_device.GetGameX());
    EXPECT_EQ(-0.5, m_device.GetGameY());
    EXPECT_EQ(-0.75, m_device.GetGameZ());
    m_host.flipFlag = 0;
    // The reading is fed again after the flag changes, so this check does not depend on whether
    // GetGameY follows the flag without a new reading.
    m_device.SetAccelerometer(0.25, 0.5, -0.75);
    EXPECT_EQ(0.5, m_device.GetGameY());
}

// The angles come from the raw readings, not the filtered or game ones: x = 0.5 gives 60 degrees
// and y = -0.5 gives 120. With the flag at 0 they become 120 and 60 without a new reading, so the
// flag is consulted when the angle is asked for.
TEST_F(CDeviceTest, TiltAnglesByFlipFlag)
{
    m_device.SetAccelerometer(0.5, -0.5, 0.0);
    m_host.flipFlag = 1;
    EXPECT_FLOAT_EQ(static_cast<float>(Degrees(0.5)), m_device.GetAngleX());
    EXPECT_FLOAT_EQ(static_cast<float>(Degrees(-0.5)), m_device.GetAngleY());
    // This angle is measured from 140 degrees, so 60 becomes -80.
    EXPECT_FLOAT_EQ(static_cast<float>(Degrees(0.5) - 140.0), m_device.GetAngelXFrom120());
    EXPECT_DOUBLE_EQ(Degrees(0.0), m_device.GetAngleZ());
    // In the other landscape orientation x and y are mirrored, z is not.
    m_host.flipFlag = 0;
    EXPECT_FLOAT_EQ(static_cast<float>(180.0 - Degrees(0.5)), m_device.GetAngleX());
    EXPECT_FLOAT_EQ(static_cast<float>(180.0 - Degrees(-0.5)), m_device.GetAngleY());
    EXPECT_DOUBLE_EQ(Degrees(0.0), m_device.GetAngleZ());
}

// The desktop's arrow keys, read as the game reads them in either landscape orientation: at rest the broom's
// climb angle is level and there is no sideways tilt; up climbs, down dives, left and right lean.
TEST_F(CDeviceTest, TheDesktopsRestingTiltReadsLevelInBothOrientations)
{
    // Passes each acceleration sample straight to the device, as the input's listener; the other
    // events play no part here.
    struct SFeed : platform::IEventListener
    {
        CDevice* device = nullptr;
        void onTouches(const std::vector<platform::STouch>&) override {}
        void onAcceleration(double x, double y, double z) override { device->SetAccelerometer(x, y, z); }
        void onOrientationChanged(int) override {}
        void onActiveChanged(bool) override {}
        void onQuit() override {}
    };
    auto keyEvent = [](SDL_Keycode sym, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        return e;
    };
    // Each orientation is paired with its own flip flag. A crossed pair would mirror the x and y
    // angles, and the rest position would no longer read level.
    const struct
    {
        int orientation, flipFlag;
    } cases[] = {{platform::CLandscapeMapping::kLandscapeLeft, 1}, {platform::CLandscapeMapping::kLandscapeRight, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        platform::CSurface surface;
        surface.setOrientation(c.orientation);
        m_host.flipFlag = c.flipFlag;
        SFeed feed;
        // Has to be set before the first sample, because onAcceleration uses the pointer
        // unchecked.
        feed.device = &m_device;
        platform::CInput input(surface, feed);
        input.sampleAccelerometer();
        // Level means an x angle of 140 degrees, which this getter reports as 0.
        EXPECT_NEAR(m_device.GetAngelXFrom120(), 0.0f, 0.01f);
        EXPECT_NEAR(m_device.GetAngleY(), 90.0f, 0.01f);
        const struct
        {
            SDL_Keycode key;
            int climb, lean; // signs of the climb angle and of the sideways angle from 90
        } keys[] = {{SDLK_UP, 1, 0}, {SDLK_DOWN, -1, 0}, {SDLK_LEFT, 0, -1}, {SDLK_RIGHT, 0, 1}};
        for (const auto& k : keys)
        {
            SCOPED_TRACE(k.key);
            input.handleEvent(keyEvent(k.key, true));
            input.sampleAccelerometer();
            const float climb = m_device.GetAngelXFrom120(), lean = m_device.GetAngleY() - 90.0f;
            // Gives the sign of the angle with a dead band of 10 degrees: 25 gives 1, -25 gives -1
            // and 4 gives 0. The key has to tilt its own axis clearly and leave the other one near
            // rest.
            EXPECT_EQ((climb > 10.0f) - (climb < -10.0f), k.climb) << climb;
            EXPECT_EQ((lean > 10.0f) - (lean < -10.0f), k.lean) << lean;
            // Without the release, the next key would be sampled while this one is still held.
            input.handleEvent(keyEvent(k.key, false));
        }
    }
}

// CalculateAngle writes the clamped values back over the raw readings. The limit is a float
// widened to double, so it can be compared exactly; its angle is about 0.08 degrees, inside the
// bounds checked below.
TEST_F(CDeviceTest, FullReadingsAreClampedBeforeTheAngle)
{
    const double limit = static_cast<double>(0.999999f);
    m_device.SetAccelerometer(1.0, -3.0, 1.0);
    m_device.CalculateAngle();
    EXPECT_EQ(limit, m_device.GetRawX());
    EXPECT_EQ(-limit, m_device.GetRawY());
    EXPECT_EQ(limit, m_device.GetRawZ());
    const float x = m_device.GetAngleX();
    EXPECT_FLOAT_EQ(static_cast<float>(Degrees(limit)), x);
    EXPECT_GT(x, 0.07f);
    EXPECT_LT(x, 0.09f);
    // The y reading of -3.0 lies outside the domain of acos and would give NaN if it were not
    // clamped.
    EXPECT_TRUE(std::isfinite(m_device.GetAngleY()));
}

// The magnitude is the distance between the raw reading and the filtered one, after the filter has
// taken that reading in. The second step gives 0.9 on each axis, about 1.56 in all, and the fifth
// about 0.47, which is too small. The last step counts 100 ms after the first shake, so a shake
// does not restart the wait.
TEST_F(CDeviceTest, ShakeNeedsAJoltAndTime)
{
    struct Step
    {
        double x, y, z;
        irr::u32 advanceMs;
        bool shaken;
    };
    // A jolt at 400 ms is too early, one just after counts; small changes stay below the threshold.
    const Step steps[] = {
        {0.0, 0.0, 0.0, 100, false}, {1.0, 1.0, 1.0, 300, false}, {1.0, 1.0, 1.0, 1, true},
        {0.3, 0.3, 0.3, 100, false}, {0.5, 0.5, 0.5, 0, false},   {-1.0, -1.0, -1.0, 0, true},
    };
    double filtered[3] = {0.0, 0.0, 0.0};
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i)
    {
        const Step& s = steps[i];
        // Time moves before the reading, so a step's own advance counts towards its result: the
        // third step is judged at 401 ms.
        m_clock.advance(s.advanceMs);
        m_device.SetAccelerometer(s.x, s.y, s.z);
        const double raw[3] = {s.x, s.y, s.z};
        double sum = 0.0;
        for (int k = 0; k < 3; ++k)
        {
            filtered[k] = filtered[k] * 0.9 + raw[k] * 0.1;
            sum += (raw[k] - filtered[k]) * (raw[k] - filtered[k]);
        }
        EXPECT_EQ(s.shaken, m_device.IsShaked()) << "step " << i;
        // Checked on every step, because the magnitude is kept up to date even when the jolt comes
        // too early or is too small.
        EXPECT_DOUBLE_EQ(std::sqrt(sum), m_device.GetShakeMagnitude()) << "step " << i;
    }
}

// With a null host the frame class is still chosen, but "fr" leaves the language index at 0
// instead of 1, and y is negated as with a flip flag of 1.
TEST(CDeviceWithoutHostTest, WorksAlone)
{
    CDevice device(nullptr);
    device.SetPlatform("iPhone2,1");
    EXPECT_EQ(2, device.GetFrameClass());
    device.SetLanguage("fr");
    EXPECT_EQ(0, device.GetLanguageIndex());
    device.SetAccelerometer(0.0, 0.5, 0.0);
    EXPECT_EQ(-0.5, device.GetGameY());
}
