// The story movie's subtitles: lines timed on the movie's clock and shown for their length of real time, the switch
// and the resume, and the overlay with its turned line, its shadow and its two fading buttons, on a headless view.
#include "app/EAGLView.h"
#include "app/GameEntry.h"
#include "app/Garvo4AppDelegate.h"
#include "app/VideoSubtitles.h"

#include "game/flow/CGame.h"
#include "game/flow/MoviePlayer.h"
#include "game/input/CMouseEventManager.h"
#include "game/sprite/StringManager.h"

#include "platform/CApplicationHost.h"
#include "platform/CVirtualClock.h"
#include "platform/views/CButton.h"
#include "platform/views/CImage.h"
#include "platform/views/CLabel.h"
#include "platform/views/CTimer.h"
#include "platform/views/CViewCompositor.h"
#include "platform/views/CViewWindow.h"

#include "tools/content/CDemoMovieOverlay.h"
#include "tools/content/CDemoStrings.h"

#include "tests/SharedDemoBundle.h"
#include "tests/app/HeadlessViewFixture.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

constexpr float kPi = 3.14159265358979f;

int s_movieMs = 0;

int movieClock()
{
    return s_movieMs;
}

class VideoSubtitlesTest : public HeadlessViewFixture
{
protected:
    void SetUp() override
    {
        HeadlessViewFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The game made and the intro over, so the packs are loaded.
        m_view->layoutSubviews();
        for (int i = 0; i < 400 && (m_nMoviePlayState != 0 || !CGame::GetGame() || i < 3); ++i)
            tickAfter(31);
        ASSERT_NE(CGame::GetGame(), nullptr);
        ASSERT_EQ(m_nMoviePlayState, 0);
        for (const auto& text :
             content::CDemoMovieOverlay::getTexts(CGame::GetGame()->GetStringManager()->GetLanguage()))
            m_texts[text.first] = text.second;

        s_movieMs = 0;
        VideoSubtitles_SetMovieClock(&movieClock);
        m_view->m_subtitles = substView::create();
        platform::CViewWindow::shared().addRoot(m_view->m_subtitles);
    }

    void TearDown() override
    {
        VideoSubtitles_SetMovieClock(nullptr);
        me_VideoSubtitles_Behaviour = 0;
        gDisplaySubtitle = true;
        platform::CViewWindow::shared().reset();
        if (m_view)
            m_view->m_subtitles = nullptr;
        HeadlessViewFixture::TearDown();
    }

    uint32_t now() { return platform::getSystemClock().nowMs(); }

    //! Real time passes by ms, the movie stands at movieMs, and the subtitles take one tick.
    void tick(uint32_t ms, int movieMs)
    {
        clock().advance(ms);
        s_movieMs = movieMs;
        VideoSubtitles_Tick();
    }

    substView& overlay() { return *m_view->m_subtitles; }
    const std::string& shown() { return overlay().label().text(); }

    //! Fires the buttons' timer once, 0.06 s on.
    void timerTick()
    {
        clock().advance(60);
        platform::CViewWindow::shared().tick();
    }

    void touch(float x, float y)
    {
        platform::STouch t;
        t.id = 3;
        t.location = {x, y};
        t.previousLocation = t.location;
        m_view->touchesBegan({t});
        t.phase = platform::ETouchPhase::Ended;
        m_view->touchesEnded({t});
    }

    std::map<int, std::string> m_texts;
};

int ceilToStep(int ms, int step)
{
    return (ms + step - 1) / step * step;
}

} // namespace

TEST(VideoSubtitlesTables, LinesAndTextsAreTheMoviesTwelveThenTheEndMark)
{
    const int times[13][2] = {{500, 4000},    {5500, 8000},   {9000, 11000},  {13800, 22000}, {23000, 29000},
                              {30000, 31300}, {32800, 34500}, {35000, 50000}, {52000, 54500}, {55000, 60000},
                              {61500, 70000}, {71000, 77000}, {-1, -1}};
    const int ids[13] = {0x1400, 0x1401, 0x1402, 0x1403, 0x1404, 0x1405, 0x1406,
                         0x1407, 0x1409, 0x1408, 0x140A, 0x140B, 0};
    for (int line = 0; line < 13; ++line)
    {
        EXPECT_EQ(SUBTITLES_TIME_DATA[line][0], times[line][0]) << line;
        EXPECT_EQ(SUBTITLES_TIME_DATA[line][1], times[line][1]) << line;
        EXPECT_EQ(SUBTITLES_TEXT_ID[line], ids[line]) << line;
    }
}

TEST(VideoSubtitlesContent, EveryLanguagePackHoldsTheTwelveLines)
{
    const auto files = content::CDemoStrings::getEntries();
    ASSERT_EQ(files.size(), 8u);
    for (int language = 0; language < 8; ++language)
    {
        StringManager strings(language);
        const auto& file = files[static_cast<size_t>(language)];
        ASSERT_TRUE(strings.LoadStringData(language, file.Data.data(), static_cast<long>(file.Data.size())));
        for (int id = 0x1400; id <= 0x140B; ++id)
        {
            const wchar_t* text = strings.GetString(id);
            ASSERT_NE(text, nullptr) << file.Name << " " << id;
            EXPECT_GT(std::wcslen(text), 5u) << file.Name << " " << id;
        }
        // Each language says its own words, not English.
        if (language > 0)
            EXPECT_NE(std::wstring(strings.GetString(0x1400)), L"Long ago, the valley lived in peace.") << file.Name;
    }
}

TEST(VideoSubtitlesContent, TheButtonPictureIsADarkPlateWithALightRim)
{
    std::ifstream in(testsupport::sharedDemoBundle() / "buttonImage.png", std::ios::binary);
    ASSERT_TRUE(in);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto image = platform::CImage::fromPng(bytes);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 160);
    ASSERT_EQ(image->height(), 40);
    auto rgba = [&](int x, int y)
    {
        const uint8_t* p = &image->rgba()[static_cast<size_t>(y * 160 + x) * 4];
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    EXPECT_EQ(rgba(80, 20), 0x1E2A3CFFu); // the plate
    EXPECT_EQ(rgba(80, 0), 0xE0E8F0FFu);  // the rim
    EXPECT_EQ(rgba(0, 0) & 0xFF, 0u);     // a round corner
}

TEST_F(VideoSubtitlesTest, EachLineShowsFromItsStartPlusOneAndAHalfSecondsForItsLengthThenFadesOverSeventeenTicks)
{
    // Movie and real time run together, 30 ms a tick, through the whole movie.
    const int step = 30;
    VideoSubtitles_StartSubtitles();
    EXPECT_EQ(me_VideoSubtitles_Behaviour, 1);
    EXPECT_EQ(mi_VideoSubtitles_LineIndex, -1);
    EXPECT_EQ(mi_VideoSubtitles_NextLine_Time, 2000);
    std::map<std::string, std::pair<int, int>> spans; // text -> first and last movie time it showed
    for (int t = step; t <= 80000; t += step)
    {
        tick(step, t);
        if (!shown().empty())
        {
            auto it = spans.find(shown());
            if (it == spans.end())
                spans[shown()] = {t, t};
            else
                it->second.second = t;
            EXPECT_EQ(overlay().label().textColour().a, 1.0f);
            // The view hands the overlay full opacity whatever the fade: the shadow stays solid black.
            EXPECT_EQ(overlay().shadowLabel().textColour().a, 1.0f);
            EXPECT_EQ(overlay().shadowLabel().text(), shown());
        }
    }
    ASSERT_EQ(spans.size(), 12u);
    for (int line = 0; line < 12; ++line)
    {
        const std::string& text = m_texts.at(SUBTITLES_TEXT_ID[line]);
        ASSERT_TRUE(spans.count(text)) << line;
        const int first = ceilToStep(SUBTITLES_TIME_DATA[line][0] + 1500, step);
        const int length = SUBTITLES_TIME_DATA[line][1] - SUBTITLES_TIME_DATA[line][0];
        // Fading starts on the first tick the length has passed; the 17th fade tick takes the alpha to 0, unless the
        // next line starts first (lines 6 and 8 are cut short so).
        int last = first + ceilToStep(length, step) + 16 * step;
        if (line < 11)
            last = std::min(last, ceilToStep(SUBTITLES_TIME_DATA[line + 1][0] + 1500, step) - step);
        EXPECT_EQ(spans[text].first, first) << "line " << line;
        EXPECT_EQ(spans[text].second, last) << "line " << line;
    }
    // Lines 8 and 9 say 0x1409 before 0x1408.
    EXPECT_LT(spans[m_texts.at(0x1409)].first, spans[m_texts.at(0x1408)].first);
    // After the last line nothing starts; the subtitles wait on.
    EXPECT_EQ(mi_VideoSubtitles_LineIndex, 11);
    EXPECT_EQ(me_VideoSubtitles_Behaviour, 1);
    EXPECT_TRUE(shown().empty());
}

TEST_F(VideoSubtitlesTest, ALineLastsItsLengthInRealTimeWhateverTheMovieDoes)
{
    VideoSubtitles_StartSubtitles();
    tick(10, 1990);
    EXPECT_TRUE(shown().empty());
    tick(10, 2000); // line 0 from movie time 2000 ms
    EXPECT_EQ(shown(), m_texts.at(0x1400));
    EXPECT_EQ(mi_VideoSubtitles_Line_Time, 2000);
    EXPECT_EQ(mi_VideoSubtitles_Line_Duration, 3500);
    EXPECT_EQ(mf_VideoSubtitles_Time_LineStart, static_cast<int>(now()));
    EXPECT_EQ(mi_VideoSubtitles_NextLine_Time, 7000);
    // The movie stands still (a stalled decoder), real time runs: 3500 ms of it end the line.
    for (int ms = 100; ms < 3500; ms += 100)
    {
        tick(100, 2000);
        ASSERT_EQ(me_VideoSubtitles_Behaviour, 3) << ms;
    }
    tick(99, 2000);
    EXPECT_EQ(me_VideoSubtitles_Behaviour, 3);
    tick(1, 2000);
    EXPECT_EQ(me_VideoSubtitles_Behaviour, 4);
    EXPECT_FLOAT_EQ(mf_VideoSubtitles_Alpha, 1.0f);
    tick(30, 2000);
    EXPECT_FLOAT_EQ(mf_VideoSubtitles_Alpha, 0.94f);
    EXPECT_EQ(shown(), m_texts.at(0x1400));
}

TEST_F(VideoSubtitlesTest, TheSubtitleButtonHidesTheLineAtTheNextTickAndShowsItAgainWhileItLasts)
{
    VideoSubtitles_StartSubtitles();
    tick(10, 2000);
    ASSERT_EQ(shown(), m_texts.at(0x1400));

    overlay().subtitleButton().sendAction();
    EXPECT_FALSE(gDisplaySubtitle);
    EXPECT_FALSE(mb_VideoSubtitles_IsVisible);
    EXPECT_EQ(overlay().subtitleButton().titleLabel().text(), "subtitle: off");
    EXPECT_EQ(shown(), m_texts.at(0x1400)); // until the next tick
    tick(30, 2030);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(overlay().shadowLabel().text().empty());

    overlay().subtitleButton().sendAction();
    EXPECT_TRUE(gDisplaySubtitle);
    EXPECT_EQ(overlay().subtitleButton().titleLabel().text(), "subtitle: on");
    tick(30, 2060);
    EXPECT_EQ(shown(), m_texts.at(0x1400));

    // Switched off past the line's end: switched on again, it only fades.
    overlay().subtitleButton().sendAction();
    tick(4000, 6060);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(me_VideoSubtitles_Behaviour, 3); // the line's time is not followed while hidden
    overlay().subtitleButton().sendAction();
    tick(30, 6090);
    EXPECT_EQ(me_VideoSubtitles_Behaviour, 4);

    // The switch is kept for the next movie.
    overlay().subtitleButton().sendAction();
    VideoSubtitles_StartSubtitles();
    EXPECT_FALSE(mb_VideoSubtitles_IsVisible);
}

TEST_F(VideoSubtitlesTest, ResumingBeforeTheFirstLineChangesNothing)
{
    VideoSubtitles_StartSubtitles();
    tick(500, 1000);
    const auto state = []
    {
        return std::vector<double>{double(me_VideoSubtitles_Behaviour),
                                   double(mb_VideoSubtitles_IsVisible),
                                   double(mi_VideoSubtitles_LineIndex),
                                   double(mf_VideoSubtitles_Alpha),
                                   double(mi_VideoSubtitles_Line_Time),
                                   double(mi_VideoSubtitles_Line_Duration),
                                   double(mf_VideoSubtitles_Time_LineStart),
                                   double(mi_VideoSubtitles_NextLine_Time),
                                   double(VIDEO_gs64_StartTime)};
    };
    const std::vector<double> before = state();
    clock().advance(5000);
    VideoSubtitles_Resume();
    EXPECT_EQ(state(), before);
}

TEST_F(VideoSubtitlesTest, ResumingRestartsTheCurrentLineFromNow)
{
    VideoSubtitles_StartSubtitles();
    tick(10, 15300); // line 0 starts (the movie began late)
    for (int line = 1; line <= 3; ++line)
        tick(10, 15300);
    ASSERT_EQ(mi_VideoSubtitles_LineIndex, 3);
    // Let line 3 fade halfway.
    tick(8200, 15300);
    for (int i = 0; i < 8; ++i)
        tick(30, 15300);
    ASSERT_EQ(me_VideoSubtitles_Behaviour, 4);
    ASSERT_LT(mf_VideoSubtitles_Alpha, 0.6f);

    clock().advance(1000);
    VideoSubtitles_Resume();
    EXPECT_EQ(me_VideoSubtitles_Behaviour, 2);
    EXPECT_EQ(mi_VideoSubtitles_LineIndex, 3);
    EXPECT_EQ(mi_VideoSubtitles_Line_Time, 15300);
    EXPECT_EQ(mi_VideoSubtitles_Line_Duration, 8200);
    EXPECT_EQ(mf_VideoSubtitles_Time_LineStart, static_cast<int>(now()));
    EXPECT_EQ(mi_VideoSubtitles_NextLine_Time, 24500);
    tick(30, 15300);
    EXPECT_EQ(me_VideoSubtitles_Behaviour, 3);
    EXPECT_FLOAT_EQ(mf_VideoSubtitles_Alpha, 1.0f);
    EXPECT_EQ(shown(), m_texts.at(0x1403));
}

TEST_F(VideoSubtitlesTest, NothingHappensBeforeTheSubtitlesStart)
{
    overlay().SetSubstText("kept", 1);
    tick(30, 5000);
    EXPECT_EQ(me_VideoSubtitles_Behaviour, 0);
    EXPECT_EQ(shown(), "kept");
}

TEST_F(VideoSubtitlesTest, TheOverlayIsLaidOutTurnedAQuarterWithItsShadowBehind)
{
    substView& view = overlay();
    EXPECT_FLOAT_EQ(view.frame().width, 768);
    EXPECT_FLOAT_EQ(view.frame().height, 1024);
    EXPECT_TRUE(view.backgroundColour().isClear());
    struct SPlace
    {
        const char* name;
        const platform::CView* control;
        platform::SRect frame;
        platform::SSize size;
    };
    const SPlace places[] = {
        {"label", &view.label(), {0, 112, 90, 800}, {800, 90}},
        {"shadow", &view.shadowLabel(), {-2, 114, 90, 800}, {800, 90}},
        {"skip", &view.skipButton(), {695, -5, 40, 110}, {110, 40}},
        {"subtitle", &view.subtitleButton(), {695, 90, 40, 160}, {160, 40}},
    };
    for (const SPlace& p : places)
    {
        EXPECT_NEAR(p.control->rotation(), kPi / 2, 1e-6) << p.name;
        EXPECT_NEAR(p.control->frame().x, p.frame.x, 1e-3) << p.name;
        EXPECT_NEAR(p.control->frame().y, p.frame.y, 1e-3) << p.name;
        EXPECT_NEAR(p.control->frame().width, p.frame.width, 1e-3) << p.name;
        EXPECT_NEAR(p.control->frame().height, p.frame.height, 1e-3) << p.name;
        EXPECT_FLOAT_EQ(p.control->size().width, p.size.width) << p.name;
        EXPECT_FLOAT_EQ(p.control->size().height, p.size.height) << p.name;
    }
    // The shadow lies under the label.
    const auto& subviews = view.subviews();
    ASSERT_EQ(subviews.size(), 4u);
    EXPECT_EQ(subviews[2].get(), &view.shadowLabel());
    EXPECT_EQ(subviews[3].get(), &view.label());

    EXPECT_EQ(view.label().font().size, 23);
    EXPECT_EQ(view.label().font().style, platform::SFont::Bold);
    EXPECT_EQ(view.label().alignment(), platform::CLabel::Centre);
    EXPECT_EQ(view.label().numberOfLines(), 0);
    EXPECT_EQ(view.shadowLabel().font().size, 23);
    EXPECT_EQ(view.shadowLabel().textColour().r, 0);
    for (platform::CButton* button : {&view.skipButton(), &view.subtitleButton()})
    {
        EXPECT_EQ(button->alpha(), 0);
        EXPECT_EQ(button->titleLabel().font().size, 20);
        EXPECT_EQ(button->titleLabel().font().style, platform::SFont::Bold);
        ASSERT_NE(button->image(), nullptr); // the bundle's "buttonImage"
        EXPECT_EQ(button->image()->width(), 160);
    }
    EXPECT_EQ(view.skipButton().titleLabel().text(), "skip");
    EXPECT_EQ(view.subtitleButton().titleLabel().text(), "subtitle: on");

    view.SetSubstText("A line", 0.25f);
    EXPECT_EQ(view.label().text(), "A line");
    EXPECT_EQ(view.label().textColour().a, 1.0f);
    EXPECT_EQ(view.label().textColour().r, 1.0f);
    EXPECT_EQ(view.shadowLabel().text(), "A line");
    EXPECT_EQ(view.shadowLabel().textColour().a, 0.25f);
    EXPECT_FLOAT_EQ(view.shadowLabel().frame().x, view.label().frame().x - 2);
    EXPECT_FLOAT_EQ(view.shadowLabel().frame().y, view.label().frame().y + 2);
}

TEST_F(VideoSubtitlesTest, OrientationThreeMirrorsTheControlsHalfATurnOnAndOneBringsThemBack)
{
    substView& view = overlay();
    struct SControl
    {
        platform::CView* control;
        platform::SPoint centre;
    };
    const SControl controls[] = {{&view.skipButton(), {715, 50}},
                                 {&view.subtitleButton(), {715, 170}},
                                 {&view.label(), {45, 512}},
                                 {&view.shadowLabel(), {43, 514}}};
    view.SetOrientation(3);
    for (const SControl& c : controls)
    {
        EXPECT_FLOAT_EQ(c.control->center().x, 768 - c.centre.x);
        EXPECT_FLOAT_EQ(c.control->center().y, 1024 - c.centre.y);
        EXPECT_NEAR(c.control->rotation(), kPi / 2 + kPi, 1e-5);
    }
    view.SetOrientation(1);
    for (const SControl& c : controls)
    {
        EXPECT_FLOAT_EQ(c.control->center().x, c.centre.x);
        EXPECT_FLOAT_EQ(c.control->center().y, c.centre.y);
        EXPECT_NEAR(c.control->rotation(), kPi / 2, 1e-6);
    }
    // The delegate's turn to landscape-left reaches the overlay as 3.
    m_host->setDeviceOrientation(4);
    EXPECT_FLOAT_EQ(view.label().center().x, 768 - 45);
}

TEST_F(VideoSubtitlesTest, ATouchShowsTheButtonsForSixtyTicksThenTheyFadeAndASecondTouchHidesThem)
{
    substView& view = overlay();
    m_nMoviePlayState = 2; // touches now belong to the overlay
    touch(400, 500);
    EXPECT_EQ(view.skipButton().alpha(), 1.0f);
    EXPECT_TRUE(view.skipButton().enabled());
    EXPECT_EQ(view.subtitleButton().alpha(), 1.0f);
    ASSERT_NE(view.fadeTimer(), nullptr);
    for (int i = 1; i < substView::kFadeDelayTicks; ++i)
        timerTick();
    EXPECT_EQ(view.functionTimes(), 59);
    EXPECT_EQ(view.skipButton().alpha(), 1.0f); // 3.54 s shown
    timerTick();
    EXPECT_FLOAT_EQ(view.skipButton().alpha(), 0.97f);
    EXPECT_FLOAT_EQ(view.subtitleButton().alpha(), 0.97f);
    int fadeTicks = 1;
    while (view.skipButton().alpha() > 0 && fadeTicks < 100)
    {
        timerTick();
        ++fadeTicks;
    }
    EXPECT_EQ(fadeTicks, 34); // about 2 s
    EXPECT_EQ(view.skipButton().alpha(), 0.0f);
    EXPECT_EQ(view.subtitleButton().alpha(), 0.0f);
    EXPECT_FALSE(view.skipButton().enabled());
    EXPECT_EQ(view.fadeTimer(), nullptr);

    touch(400, 500);
    ASSERT_EQ(view.skipButton().alpha(), 1.0f);
    timerTick();
    touch(400, 500); // while shown: hidden at once
    EXPECT_EQ(view.skipButton().alpha(), 0.0f);
    EXPECT_FALSE(view.subtitleButton().enabled());
    // Shown again within the old timer's life: one timer counts, so the full 3.6 s hold again.
    for (int i = 0; i < 30; ++i)
        timerTick();
    touch(400, 500);
    for (int i = 1; i < substView::kFadeDelayTicks; ++i)
        timerTick();
    EXPECT_EQ(view.skipButton().alpha(), 1.0f);
    EXPECT_EQ(platform::CTimer::activeCount(), 1);
}

TEST_F(VideoSubtitlesTest, HiddenButtonsTakeNoTouchAndShownOnesAct)
{
    substView& view = overlay();
    m_nMoviePlayState = 2;
    // Hidden: a touch where the subtitle button sits only shows the buttons.
    touch(715, 170);
    EXPECT_TRUE(gDisplaySubtitle);
    EXPECT_EQ(view.subtitleButton().alpha(), 1.0f);
    touch(715, 170);
    EXPECT_FALSE(gDisplaySubtitle);
    EXPECT_EQ(view.subtitleButton().titleLabel().text(), "subtitle: off");
    EXPECT_EQ(view.subtitleButton().alpha(), 1.0f); // a button's touch leaves the buttons shown
    // No touch reached the game.
    EXPECT_EQ(CGame::GetGame()->GetMouseEventManager()->GetEventCount(), 0);
}

TEST_F(VideoSubtitlesTest, TheOverlayLogsItsMakingAndItsEnd)
{
    testing::internal::CaptureStderr();
    {
        std::shared_ptr<substView> other = substView::create();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    const auto made = log.find("In alloc!!!");
    const auto gone = log.find("In DE-alloc!!!");
    ASSERT_NE(made, std::string::npos) << log;
    ASSERT_NE(gone, std::string::npos) << log;
    EXPECT_LT(made, gone);
}

TEST_F(VideoSubtitlesTest, WideTextsReachTheOverlayAsUtf8AndTextsNoCharacterHasAreDropped)
{
    struct SCase
    {
        std::wstring text;
        const char* expected; // null: the overlay keeps what it had
    };
    const SCase cases[] = {
        {L"Caf\u00e9", "Caf\xC3\xA9"},
        {L"\u6545\u4e8b", "\xE6\x95\x85\xE4\xBA\x8B"},
        {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, "\xF0\x9F\x98\x80"}, // a pair of the packs' UTF-16 units
        {std::wstring{L'a', wchar_t(0xD83D)}, nullptr},
        {std::wstring{wchar_t(0x110000)}, nullptr},
    };
    for (const SCase& c : cases)
    {
        overlay().SetSubstText("before", 1);
        SetSubtitles(c.text.c_str(), 0.5f);
        EXPECT_EQ(shown(), c.expected ? c.expected : "before");
        // The view gives full opacity whatever it is handed.
        if (c.expected)
            EXPECT_EQ(overlay().shadowLabel().textColour().a, 1.0f);
    }
}

TEST_F(VideoSubtitlesTest, TheWhiteLineStandsOverItsBlackShadowAtTheTurnedLabelsPlace)
{
    VideoSubtitles_StartSubtitles();
    tick(10, 2000);
    ASSERT_EQ(shown(), m_texts.at(0x1400));
    ASSERT_TRUE(m_view->context()->makeCurrent());
    glClearColor(40 / 255.f, 200 / 255.f, 230 / 255.f, 1); // the story movie's colour
    glClear(GL_COLOR_BUFFER_BIT);
    // Composed as the movie composes the window over each of its frames: in the portrait view.
    platform::CViewCompositor compositor;
    compositor.compose(platform::CViewWindow::shared());
    std::vector<unsigned char> p(768 * 1024 * 4);
    glReadPixels(0, 0, 768, 1024, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    auto px = [&](int x, int y) { return &p[(static_cast<size_t>(1023 - y) * 768 + x) * 4]; };
    auto white = [&](int x, int y)
    {
        const unsigned char* c = px(x, y);
        return c[0] > 220 && c[1] > 220 && c[2] > 220;
    };
    auto black = [&](int x, int y)
    {
        const unsigned char* c = px(x, y);
        return c[0] < 40 && c[1] < 40 && c[2] < 40;
    };
    int whiteInside = 0, whiteOutside = 0, blackInside = 0, blackOutside = 0, shadowed = 0;
    int minX = 768, maxX = -1, minY = 1024, maxY = -1;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 768; ++x)
        {
            const bool inside = x < 90 && y >= 112 && y < 912;
            if (white(x, y))
            {
                (inside ? whiteInside : whiteOutside)++;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                // The shadow shows beside the text, 2 points to the left and 2 down.
                if (x >= 2 && y + 2 < 1024 && black(x - 2, y + 2))
                    ++shadowed;
            }
            else if (black(x, y))
                (inside ? blackInside : blackOutside)++;
        }
    EXPECT_GT(whiteInside, 500);
    EXPECT_EQ(whiteOutside, 0);
    EXPECT_GT(blackInside, 200);
    EXPECT_EQ(blackOutside, 0);
    EXPECT_GT(shadowed, whiteInside / 20);
    // Turned: the line runs down the portrait screen, centred on the label.
    EXPECT_GT(maxY - minY, 4 * (maxX - minX));
    EXPECT_NEAR((minY + maxY) / 2.0, 512, 20);
    EXPECT_NEAR((minX + maxX) / 2.0, 45, 20);
    // The background elsewhere is the movie's.
    const unsigned char* far = px(400, 500);
    EXPECT_NEAR(far[1], 200, 8);
    compositor.releaseTextures();
}
