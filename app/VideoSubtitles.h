// The subtitle overlay of the story movie; it only shows while a movie plays, which this platform cannot do yet.
#pragma once

class substView
{
public:
    void SetOrientation(int orientation) { m_orientation = orientation; }
    void SetSubstText(const wchar_t* text, float alpha);
    int orientation() const { return m_orientation; }

private:
    int m_orientation = 1;
};

void VideoSubtitles_StartSubtitles();
void VideoSubtitles_Tick();
void VideoSubtitles_Resume();
