#include "app/VideoSubtitles.h"

#include "app/EAGLView.h"

#include "engine/os/Timer.h"
#include "game/flow/CGame.h"
#include "game/flow/MoviePlayer.h"
#include "game/sprite/StringManager.h"
#include "game/system/AppPaths.h"

#include "platform/views/CButton.h"
#include "platform/views/CImage.h"
#include "platform/views/CImageView.h"
#include "platform/views/CLabel.h"
#include "platform/views/CTimer.h"
#include "platform/views/CViewApplication.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

const int SUBTITLES_TIME_DATA[13][2] = {
    {500, 4000},    {5500, 8000},   {9000, 11000},  {13800, 22000}, {23000, 29000}, {30000, 31300}, {32800, 34500},
    {35000, 50000}, {52000, 54500}, {55000, 60000}, {61500, 70000}, {71000, 77000}, {-1, -1},
};
// Lines 8 and 9 say 0x1409 before 0x1408.
const int SUBTITLES_TEXT_ID[13] = {0x1400, 0x1401, 0x1402, 0x1403, 0x1404, 0x1405, 0x1406,
                                   0x1407, 0x1409, 0x1408, 0x140A, 0x140B, 0};

extern "C"
{
    int me_VideoSubtitles_Behaviour = 0;
    bool mb_VideoSubtitles_IsVisible = false;
    int mi_VideoSubtitles_LineIndex = -1;
    float mf_VideoSubtitles_Alpha = 0;
    int mi_VideoSubtitles_Line_Time = 0;
    int mi_VideoSubtitles_Line_Duration = 0;
    int mf_VideoSubtitles_Time_LineStart = 0;
    int mi_VideoSubtitles_NextLine_Time = 0;
    int64_t VIDEO_gs64_StartTime = 0;
    bool gDisplaySubtitle = true;
    bool g_bDisplaySubtitle = true;
}

namespace
{
constexpr int kLineCount = 12;
// A line shows this long after its start in the movie.
constexpr int kLineDelayMs = 1500;
constexpr float kLineFadeStep = 0.06f;
int (*s_movieClock)() = nullptr;

int realTimeMs()
{
    return static_cast<int>(irr::os::Timer::getRealTime());
}

//! Sets the current line's times from the table; the line start becomes now.
void beginLine(int index)
{
    mi_VideoSubtitles_Line_Time = SUBTITLES_TIME_DATA[index][0] + kLineDelayMs;
    mi_VideoSubtitles_Line_Duration = SUBTITLES_TIME_DATA[index][1] - SUBTITLES_TIME_DATA[index][0];
    mf_VideoSubtitles_Time_LineStart = realTimeMs();
}

const wchar_t* lineText(int index)
{
    CGame* game = CGame::GetGame();
    StringManager* strings = game ? game->GetStringManager() : nullptr;
    return strings ? strings->GetString(SUBTITLES_TEXT_ID[index]) : nullptr;
}
} // namespace

void VideoSubtitles_StartSubtitles()
{
    me_VideoSubtitles_Behaviour = 1;
    mb_VideoSubtitles_IsVisible = gDisplaySubtitle;
    VIDEO_gs64_StartTime = realTimeMs();
    mi_VideoSubtitles_LineIndex = -1;
    mf_VideoSubtitles_Alpha = 0;
    mi_VideoSubtitles_Line_Time = 0;
    mi_VideoSubtitles_Line_Duration = 0;
    mf_VideoSubtitles_Time_LineStart = 0;
    mi_VideoSubtitles_NextLine_Time = SUBTITLES_TIME_DATA[0][0] + kLineDelayMs;
}

void VideoSubtitles_Tick()
{
    if (me_VideoSubtitles_Behaviour == 0)
        return;
    const int movieTime = s_movieClock ? s_movieClock() : GetMovieCurTime();
    if (mi_VideoSubtitles_NextLine_Time >= 0 && movieTime >= mi_VideoSubtitles_NextLine_Time &&
        mi_VideoSubtitles_LineIndex <= kLineCount - 2)
    {
        const int index = ++mi_VideoSubtitles_LineIndex;
        beginLine(index);
        // The end mark's row gives the last line a next time too; the index bound above stops there.
        mi_VideoSubtitles_NextLine_Time =
            mi_VideoSubtitles_Line_Time < 0 ? -1 : SUBTITLES_TIME_DATA[index + 1][0] + kLineDelayMs;
        me_VideoSubtitles_Behaviour = 2;
    }
    const int index = mi_VideoSubtitles_LineIndex;
    if (!(g_bDisplaySubtitle && mb_VideoSubtitles_IsVisible && index >= 0 && index < kLineCount))
    {
        SetSubtitles(L"", 0);
        return;
    }
    switch (me_VideoSubtitles_Behaviour)
    {
    case 2:
        mf_VideoSubtitles_Alpha = 1;
        me_VideoSubtitles_Behaviour = 3;
        [[fallthrough]];
    case 3:
    {
        const int shown = realTimeMs() - mf_VideoSubtitles_Time_LineStart;
        if (mi_VideoSubtitles_Line_Duration < 0 ||
            (mi_VideoSubtitles_Line_Duration > 0 && shown >= mi_VideoSubtitles_Line_Duration))
            me_VideoSubtitles_Behaviour = 4;
        break;
    }
    case 4:
        mf_VideoSubtitles_Alpha -= kLineFadeStep;
        if (mf_VideoSubtitles_Alpha <= 0)
        {
            mf_VideoSubtitles_Alpha = 0;
            me_VideoSubtitles_Behaviour = mi_VideoSubtitles_NextLine_Time < 0 ? 0 : 1;
        }
        break;
    default:
        break;
    }
    if (mf_VideoSubtitles_Alpha > 0)
        SetSubtitles(lineText(index), mf_VideoSubtitles_Alpha);
    else
        SetSubtitles(L"", 0);
}

void VideoSubtitles_SetMovieClock(int (*clock)())
{
    s_movieClock = clock;
}

void VideoSubtitles_SetVisible(bool visible)
{
    mb_VideoSubtitles_IsVisible = visible;
}

void VideoSubtitles_Resume()
{
    const int index = mi_VideoSubtitles_LineIndex;
    if (index < 0 || index >= kLineCount)
        return;
    const int lineTime = SUBTITLES_TIME_DATA[index][0] + kLineDelayMs;
    if (lineTime < 0)
    {
        mi_VideoSubtitles_NextLine_Time = -1;
        return;
    }
    beginLine(index);
    mi_VideoSubtitles_NextLine_Time = SUBTITLES_TIME_DATA[index + 1][0] + kLineDelayMs;
    me_VideoSubtitles_Behaviour = 2;
}

// --- the overlay ---------------------------------------------------------------------------------------------------

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr float kScreenWidth = 768;
constexpr float kScreenHeight = 1024;
const platform::SColour kClear{0, 0, 0, 0};
const platform::SColour kWhite{1, 1, 1, 1};

//! A picture of the bundle by name (".png" added), null when missing or not a PNG.
std::shared_ptr<platform::CImage> bundleImage(const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(g_AppPath[0] ? g_AppPath : ".") / (name + ".png");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::CImage::fromPng(bytes);
}

std::shared_ptr<platform::CButton> makeButton(platform::SRect frame, const char* title,
                                              const std::shared_ptr<platform::CImage>& image)
{
    auto button = std::make_shared<platform::CButton>(frame);
    platform::CLabel& label = button->titleLabel();
    label.setFont({20, platform::SFont::Bold});
    label.setText(title);
    label.setTextColour(kWhite);
    label.setAlignment(platform::CLabel::Centre);
    button->setImage(image);
    button->setAlpha(0);
    return button;
}
} // namespace

substView::substView() : CView(platform::SRect{0, 0, kScreenWidth, kScreenHeight})
{
}

std::shared_ptr<substView> substView::create()
{
    // The buttons' actions hold the overlay weakly, so it needs a shared owner before they are made.
    std::shared_ptr<substView> view(new substView());
    view->initWithFrame();
    return view;
}

void substView::initWithFrame()
{
    setBackgroundColour(kClear);
    m_shadowLabel = std::make_shared<platform::CLabel>(platform::SRect{0, 40, 320, 40});
    m_label = std::make_shared<platform::CLabel>(platform::SRect{0, 40, 320, 40});

    const std::shared_ptr<platform::CImage> image = bundleImage("buttonImage");
    std::weak_ptr<CView> self = weak_from_this();
    m_skipBtn = makeButton({660, 30, 110, 40}, "skip", image);
    m_skipBtn->setAction(
        [self](platform::CButton&)
        {
            if (auto view = self.lock())
                static_cast<substView&>(*view).SkipButtonTapped();
        });
    m_subtitleBtn = makeButton({635, 150, 160, 40}, "subtitle: on", image);
    m_subtitleBtn->setAction(
        [self](platform::CButton&)
        {
            if (auto view = self.lock())
                static_cast<substView&>(*view).SubtitleButtonTapped();
        });
    addSubview(m_skipBtn);
    addSubview(m_subtitleBtn);

    // The line reads along the portrait screen's height: the landscape screen's width.
    m_transform = m_label->rotation() + kPi / 2;
    for (CView* view : {static_cast<CView*>(m_label.get()), static_cast<CView*>(m_shadowLabel.get()),
                        static_cast<CView*>(m_skipBtn.get()), static_cast<CView*>(m_subtitleBtn.get())})
        view->setRotation(m_transform);
    m_label->setFrame({0, 112, 90, 800});
    m_shadowLabel->setFrame({-2, 114, 90, 800});
    m_label->setAlignment(platform::CLabel::Centre);
    m_label->setNumberOfLines(0);
    m_label->setText("");
    m_label->setFont({23, platform::SFont::Bold});
    m_label->setTextColour(kWhite);
    m_label->setBackgroundColour(kClear);
    m_shadowLabel->setAlignment(m_label->alignment());
    m_shadowLabel->setNumberOfLines(m_label->numberOfLines());
    m_shadowLabel->setText(m_label->text());
    m_shadowLabel->setFont(m_label->font());
    m_shadowLabel->setBackgroundColour(m_label->backgroundColour());
    m_shadowLabel->setTextColour({0, 0, 0, 1});
    addSubview(m_shadowLabel);
    addSubview(m_label);

    m_skipCenter = m_skipBtn->center();
    m_subtitleCenter = m_subtitleBtn->center();
    m_labelCenter = m_label->center();
    m_shadowLabelCenter = m_shadowLabel->center();
    if (platform::CViewApplication::shared().statusBarOrientation() == 4)
        SetOrientation(3);
    std::fprintf(stderr, "garvo4: In alloc!!!\n");
}

substView::~substView()
{
    std::fprintf(stderr, "garvo4: In DE-alloc!!!\n");
    if (m_fadeTimer)
        m_fadeTimer->invalidate();
    for (const auto& view : {std::static_pointer_cast<CView>(m_skipBtn), std::static_pointer_cast<CView>(m_subtitleBtn),
                             std::static_pointer_cast<CView>(m_label), std::static_pointer_cast<CView>(m_shadowLabel)})
        if (view)
            view->removeFromSuperview();
    ClearIcon();
}

void substView::SetSubstText(const std::string& text, float alpha)
{
    const platform::SRect frame = m_label->frame();
    m_shadowLabel->setFrame({frame.x - 2, frame.y + 2, frame.width, frame.height});
    m_label->setTextColour(kWhite);
    m_label->setText(text);
    m_shadowLabel->setTextColour({0, 0, 0, alpha});
    m_shadowLabel->setText(text);
}

void substView::SetOrientation(int orientation)
{
    if (!m_skipBtn || !m_subtitleBtn || !m_label || !m_shadowLabel)
        return;
    const std::pair<CView*, platform::SPoint> controls[] = {{m_skipBtn.get(), m_skipCenter},
                                                            {m_subtitleBtn.get(), m_subtitleCenter},
                                                            {m_label.get(), m_labelCenter},
                                                            {m_shadowLabel.get(), m_shadowLabelCenter}};
    for (const auto& [view, centre] : controls)
    {
        if (orientation == 1)
        {
            view->setCenter(centre);
            view->setRotation(m_transform);
        }
        else
        {
            view->setCenter({kScreenWidth - centre.x, kScreenHeight - centre.y});
            view->setRotation(m_transform + kPi);
        }
    }
}

void substView::SetTextLableAlpha(float alpha)
{
    m_label->setAlpha(alpha);
    m_shadowLabel->setAlpha(alpha);
}

void substView::SetTextLineNumber(int lines)
{
    m_label->setNumberOfLines(lines);
}

void substView::ClearIcon()
{
    for (const auto& icon : m_icons)
        icon->removeFromSuperview();
    m_icons.clear();
}

void substView::showButtons(bool shown)
{
    for (platform::CButton* button : {m_skipBtn.get(), m_subtitleBtn.get()})
    {
        button->setAlpha(shown ? 1.0f : 0.0f);
        button->setEnabled(shown);
    }
}

void substView::touchBegan(const platform::STouch&)
{
    if (m_skipBtn->alpha() != 0)
    {
        showButtons(false);
        return;
    }
    showButtons(true);
    m_functionTimes = 0;
    // One fade at a time: a timer left from an earlier showing would fade these buttons early.
    if (m_fadeTimer)
        m_fadeTimer->invalidate();
    std::weak_ptr<CView> self = weak_from_this();
    m_fadeTimer = platform::CTimer::schedule(kFadeInterval, true,
                                             [self]
                                             {
                                                 if (auto view = self.lock())
                                                     static_cast<substView&>(*view).FadebuttonOnTime();
                                             });
}

void substView::FadebuttonOnTime()
{
    ++m_functionTimes;
    if (m_functionTimes < kFadeDelayTicks)
        return;
    for (platform::CButton* button : {m_skipBtn.get(), m_subtitleBtn.get()})
        button->setAlpha(button->alpha() - kFadeStep);
    if (m_skipBtn->alpha() <= 0)
    {
        showButtons(false);
        if (m_fadeTimer)
            m_fadeTimer->invalidate();
        m_fadeTimer.reset();
    }
}

void substView::SkipButtonTapped()
{
    StopMovie();
}

void substView::SubtitleButtonTapped()
{
    gDisplaySubtitle = !gDisplaySubtitle;
    m_subtitleBtn->titleLabel().setText(gDisplaySubtitle ? "subtitle: on" : "subtitle: off");
    VideoSubtitles_SetVisible(gDisplaySubtitle);
}
