// The story movie's subtitles: lines on a fixed table of movie times, timed on the view's tick, and the overlay that
// shows them (white text over a black shadow, turned to the landscape screen) with its skip and subtitle buttons.
#pragma once

#include "platform/views/CView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform
{
class CButton;
class CImageView;
class CLabel;
class CTimer;
} // namespace platform

//! Lines 0..11 and the end mark: {start, end} in milliseconds of movie time.
extern const int SUBTITLES_TIME_DATA[13][2];
//! The string id of each line (pack 5).
extern const int SUBTITLES_TEXT_ID[13];

extern "C"
{
    extern int me_VideoSubtitles_Behaviour; //!< 0 off, 1 waiting, 2 line started, 3 shown, 4 fading
    extern bool mb_VideoSubtitles_IsVisible;
    extern int mi_VideoSubtitles_LineIndex;
    extern float mf_VideoSubtitles_Alpha;
    extern int mi_VideoSubtitles_Line_Time;      //!< movie time the current line began at (start + 1500)
    extern int mi_VideoSubtitles_Line_Duration;  //!< end - start, in milliseconds of real time
    extern int mf_VideoSubtitles_Time_LineStart; //!< real time the line was shown at
    extern int mi_VideoSubtitles_NextLine_Time;  //!< movie time the next line begins at, -1 for none
    extern int64_t VIDEO_gs64_StartTime;
    extern bool gDisplaySubtitle; //!< the overlay's switch, kept between movies
    extern bool g_bDisplaySubtitle;

    void VideoSubtitles_StartSubtitles();
    void VideoSubtitles_Tick();
    void VideoSubtitles_SetVisible(bool visible);
    void VideoSubtitles_Resume();
}

//! Replaces where the lines read the movie's time in milliseconds (null: the movie player's GetMovieCurTime), so that
//! the timing can be driven without a movie.
void VideoSubtitles_SetMovieClock(int (*clock)());

//! The transparent overlay over the story movie, laid out in the 768 x 1024 portrait view.
class substView : public platform::CView
{
public:
    //! A new overlay with the frame (0, 0, 768, 1024) and its controls.
    static std::shared_ptr<substView> create();
    ~substView() override;

    //! The line's text (UTF-8): the label in opaque white, the shadow in black at alpha, moved by (-2, +2).
    void SetSubstText(const std::string& text, float alpha);
    //! 1 puts the controls at their places; any other value mirrors them through the screen's centre, half a turn on.
    void SetOrientation(int orientation);
    void SetTextLableAlpha(float alpha);
    void SetTextLineNumber(int lines);
    void ClearIcon();

    //! The buttons' actions.
    void SkipButtonTapped();
    void SubtitleButtonTapped();
    //! One tick of the buttons' fade timer.
    void FadebuttonOnTime();

    void touchBegan(const platform::STouch& touch) override;

    platform::CLabel& label() const { return *m_label; }
    platform::CLabel& shadowLabel() const { return *m_shadowLabel; }
    platform::CButton& skipButton() const { return *m_skipBtn; }
    platform::CButton& subtitleButton() const { return *m_subtitleBtn; }
    int functionTimes() const { return m_functionTimes; }
    //! The fade timer while the buttons show.
    const std::shared_ptr<platform::CTimer>& fadeTimer() const { return m_fadeTimer; }

    //! Seconds between the fade timer's ticks, ticks before the fade begins, alpha lost a tick.
    static constexpr double kFadeInterval = 0.06;
    static constexpr int kFadeDelayTicks = 60;
    static constexpr float kFadeStep = 0.03f;

private:
    substView();
    void initWithFrame();
    void showButtons(bool shown);

    std::shared_ptr<platform::CLabel> m_label;
    std::shared_ptr<platform::CLabel> m_shadowLabel;
    std::shared_ptr<platform::CButton> m_skipBtn;
    std::shared_ptr<platform::CButton> m_subtitleBtn;
    std::vector<std::shared_ptr<platform::CImageView>> m_icons;
    std::shared_ptr<platform::CTimer> m_fadeTimer;
    int m_functionTimes = 0;
    float m_transform = 0; //!< the saved turn, radians
    platform::SPoint m_skipCenter;
    platform::SPoint m_subtitleCenter;
    platform::SPoint m_labelCenter;
    platform::SPoint m_shadowLabelCenter;
};
