#include "app/VideoSubtitles.h"

void substView::SetSubstText(const wchar_t*, float) {}

void VideoSubtitles_StartSubtitles() {}
void VideoSubtitles_Tick() {}
void VideoSubtitles_Resume() {}
