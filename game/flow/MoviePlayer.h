// Full-screen movies by number: the game asks with startMovie, the view's tick plays the request.
#pragma once

#include "platform/movie/CMoviePlayerViewController.h"

#include <memory>

extern "C" {
extern int m_nMoviePlayState; //!< 0 none, 1 requested, 2 playing
extern int m_nCurMovieId;     //!< index into MOVE_NAMES
extern int m_nMovieUIType;    //!< 2 shows timed subtitles

int startMovie(int movieId, int uiType);
const char* getMovieName(int movieId);
bool movieHasControl(int movieId);

void LoadMovie(const char* name, bool control);
void PlayMovie();
void StopMovie();
void SuspendMovie();
void ResumeMovie();
bool IsMoviePlaying();
int GetMovieCurTime();
}

//! The two movies of the bundle.
extern const char* const MOVE_NAMES[2];

//! The movie page of the platform, turning with the two landscape orientations only.
class GarvoMovieViewController : public platform::CMoviePlayerViewController
{
public:
    using platform::CMoviePlayerViewController::CMoviePlayerViewController;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;
};

class MoviePlayer
{
public:
    //! Null (with the platform's log line) when the movie is not in the bundle or cannot be played.
    static MoviePlayer* initWithFile(const char* name, bool control);
    static MoviePlayer* getSharedInstance();
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    void playMovie();
    void pauseMovie();
    void stopMovie();
    bool isPlaying();
    //! Seconds of the movie played.
    double getMovieCurTime() const;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const;

    void moviePlayBackDidFinish();
    void moviePlayBackStateChange();
    void freeMovie();

    GarvoMovieViewController* movieViewController() const { return mMoviePlayer.get(); }

private:
    MoviePlayer() = default;
    bool isMoviePlaying = false;
    std::shared_ptr<GarvoMovieViewController> mMoviePlayer;
    int m_observers[4] = {};
};
