// Full-screen movies by number: the game asks with startMovie, the view's tick plays the request.
#pragma once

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

class MoviePlayer
{
public:
    //! Null when the movie is not in the bundle or cannot be played.
    static MoviePlayer* initWithFile(const char* name, bool control);
    static MoviePlayer* getSharedInstance();

    void playMovie();
    void pauseMovie();
    void stopMovie();
    bool isPlaying();
    double getMovieCurTime() const;

private:
    MoviePlayer() = default;
    bool isMoviePlaying = false;
};
