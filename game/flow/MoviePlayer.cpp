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
//! The platform paused the movie by itself: it is played again at the next poll.
bool m_needResume = false;
//! The game paused the movie (SuspendMovie).
bool m_interruptPause = false;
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

bool GarvoMovieViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == 3 || orientation == 4;
}

MoviePlayer* MoviePlayer::initWithFile(const char* name, bool)
{
    // The bundle's resource, looked up by its whole name (no type).
    const std::filesystem::path path = std::filesystem::path(g_AppPath[0] ? g_AppPath : ".") / (name ? name : "");
    if (!name || !*name || !std::filesystem::is_regular_file(path))
    {
        std::fprintf(stderr, "garvo4: movie %s is not in the bundle\n", path.string().c_str());
        return nullptr;
    }
    MoviePlayer* self = new MoviePlayer();
    self->mMoviePlayer = std::make_shared<GarvoMovieViewController>(path.string());
    platform::CMoviePlayerController* player = self->mMoviePlayer->moviePlayer();
    if (!player)
    {
        delete self;
        return nullptr;
    }
    using Controller = platform::CMoviePlayerController;
    self->m_observers[0] = player->addObserver(Controller::kPlaybackDidFinish, [self] { self->moviePlayBackDidFinish(); });
    self->m_observers[1] = player->addObserver(Controller::kWillExitFullscreen, [] {});
    self->m_observers[2] = player->addObserver(Controller::kDidExitFullscreen, [] {});
    self->m_observers[3] =
        player->addObserver(Controller::kPlaybackStateDidChange, [self] { self->moviePlayBackStateChange(); });
    // The skip and subtitle buttons are the overlay's, whatever the caller asked.
    player->setControlStyle(Controller::kControlStyleNone);
    player->setUseApplicationAudioSession(false);
    player->setFullscreen(false);
    self->isMoviePlaying = false;
    return self;
}

MoviePlayer::~MoviePlayer()
{
    freeMovie();
}

void MoviePlayer::freeMovie()
{
    if (!mMoviePlayer)
        return;
    if (platform::CMoviePlayerController* player = mMoviePlayer->moviePlayer())
        for (int& id : m_observers)
        {
            player->removeObserver(id);
            id = 0;
        }
    mMoviePlayer->dismiss();
    mMoviePlayer.reset();
}

MoviePlayer* MoviePlayer::getSharedInstance()
{
    return g_sharedMoviePlayerInstance;
}

void MoviePlayer::playMovie()
{
    isMoviePlaying = true;
    m_interruptPause = false;
    m_needResume = false;
    mMoviePlayer->present();
    mMoviePlayer->moviePlayer()->play();
}

void MoviePlayer::pauseMovie()
{
    m_interruptPause = true;
    mMoviePlayer->moviePlayer()->pause();
    mMoviePlayer->dismiss();
}

void MoviePlayer::stopMovie()
{
    mMoviePlayer->moviePlayer()->stop();
    mMoviePlayer->dismiss();
}

bool MoviePlayer::isPlaying()
{
    if (m_needResume && isMoviePlaying)
    {
        m_needResume = false;
        mMoviePlayer->moviePlayer()->play();
    }
    return isMoviePlaying;
}

void MoviePlayer::moviePlayBackDidFinish()
{
    isMoviePlaying = false;
}

void MoviePlayer::moviePlayBackStateChange()
{
    if (mMoviePlayer->moviePlayer()->playbackState() == platform::CMoviePlayerController::kStatePaused &&
        !m_interruptPause)
        m_needResume = true;
}

double MoviePlayer::getMovieCurTime() const
{
    return mMoviePlayer->moviePlayer()->currentPlaybackTime();
}

bool MoviePlayer::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == 3 || orientation == 4;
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
    // A whole millisecond of the clock survives the trip through seconds (1.001 s * 1000 is 1000.9999...).
    return g_sharedMoviePlayerInstance
               ? static_cast<int>(g_sharedMoviePlayerInstance->getMovieCurTime() * 1000 + 1e-6)
               : 0;
}
