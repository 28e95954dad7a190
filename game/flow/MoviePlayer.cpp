#include "game/flow/MoviePlayer.h"

#include "game/system/AppPaths.h"

#include <cstdio>
#include <filesystem>

extern "C" {
int m_nMoviePlayState = 0;
int m_nCurMovieId = 0;
int m_nMovieUIType = 0;
}

const char* const MOVE_NAMES[2] = {"garvo4.m4v", "logo.mov"};

namespace
{
MoviePlayer* g_sharedMoviePlayerInstance = nullptr;
bool s_isMoviePaused = false;
} // namespace

int startMovie(int movieId, int uiType)
{
    if (m_nMoviePlayState <= 0)
    {
        m_nCurMovieId = movieId;
        m_nMovieUIType = uiType;
        m_nMoviePlayState = 1;
    }
    return movieId;
}

const char* getMovieName(int movieId)
{
    return movieId >= 0 && movieId < 2 ? MOVE_NAMES[movieId] : "";
}

bool movieHasControl(int movieId)
{
    return movieId != 1;
}

MoviePlayer* MoviePlayer::initWithFile(const char* name, bool)
{
    std::filesystem::path path = std::filesystem::path(g_AppPath[0] ? g_AppPath : ".") / name;
    if (!std::filesystem::exists(path))
        return nullptr;
    // There is no video decoder on this platform yet: a movie that is present is reported and skipped.
    std::fprintf(stderr, "garvo4: movie %s skipped: movies cannot be played yet\n", name);
    return nullptr;
}

MoviePlayer* MoviePlayer::getSharedInstance()
{
    return g_sharedMoviePlayerInstance;
}

void MoviePlayer::playMovie()
{
    isMoviePlaying = true;
}

void MoviePlayer::pauseMovie() {}

void MoviePlayer::stopMovie()
{
    isMoviePlaying = false;
}

bool MoviePlayer::isPlaying()
{
    return isMoviePlaying;
}

double MoviePlayer::getMovieCurTime() const
{
    return 0.0;
}

void LoadMovie(const char* name, bool control)
{
    delete g_sharedMoviePlayerInstance;
    g_sharedMoviePlayerInstance = MoviePlayer::initWithFile(name, control);
}

void PlayMovie()
{
    if (g_sharedMoviePlayerInstance)
        g_sharedMoviePlayerInstance->playMovie();
}

void StopMovie()
{
    if (!g_sharedMoviePlayerInstance)
        return;
    g_sharedMoviePlayerInstance->stopMovie();
    delete g_sharedMoviePlayerInstance;
    g_sharedMoviePlayerInstance = nullptr;
    s_isMoviePaused = false;
}

void SuspendMovie()
{
    if (g_sharedMoviePlayerInstance && g_sharedMoviePlayerInstance->isPlaying())
    {
        s_isMoviePaused = true;
        g_sharedMoviePlayerInstance->pauseMovie();
    }
}

void ResumeMovie()
{
    if (g_sharedMoviePlayerInstance && s_isMoviePaused)
    {
        g_sharedMoviePlayerInstance->playMovie();
        s_isMoviePaused = false;
    }
}

bool IsMoviePlaying()
{
    return g_sharedMoviePlayerInstance && g_sharedMoviePlayerInstance->isPlaying();
}

int GetMovieCurTime()
{
    return g_sharedMoviePlayerInstance ? static_cast<int>(g_sharedMoviePlayerInstance->getMovieCurTime() * 1000) : 0;
}
