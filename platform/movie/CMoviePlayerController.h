// The platform's movie player: plays one movie file, picture and sound, on the run loop's clock (virtual under
// --fixed-step, so a run shows the same frames every time). The host calls update() on every tick; the player posts
// its notifications to the observers on the main thread as its state changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform
{

class COggMovieDecoder;
class CMovieSound;
class CMovieTexture;

class CMoviePlayerController
{
public:
    //! The framework's playback states.
    enum EPlaybackState
    {
        kStateStopped = 0,
        kStatePlaying = 1,
        kStatePaused = 2,
        kStateInterrupted = 3,
    };
    //! The framework's control styles (the game uses none).
    enum EControlStyle
    {
        kControlStyleNone = 0,
        kControlStyleEmbedded = 1,
        kControlStyleFullscreen = 2,
    };

    static constexpr const char* kPlaybackDidFinish = "MPMoviePlayerPlaybackDidFinishNotification";
    static constexpr const char* kWillExitFullscreen = "MPMoviePlayerWillExitFullscreenNotification";
    static constexpr const char* kDidExitFullscreen = "MPMoviePlayerDidExitFullscreenNotification";
    static constexpr const char* kPlaybackStateDidChange = "MPMoviePlayerPlaybackStateDidChangeNotification";

    //! Opens the movie file at path. Null, with one log line, when it is missing, unreadable or not a movie the
    //! decoder accepts.
    static std::unique_ptr<CMoviePlayerController> create(const std::string& path);
    //! The same over bytes already read (name only for the log line).
    static std::unique_ptr<CMoviePlayerController> create(std::vector<uint8_t> bytes, const std::string& name);
    ~CMoviePlayerController();
    CMoviePlayerController(const CMoviePlayerController&) = delete;
    CMoviePlayerController& operator=(const CMoviePlayerController&) = delete;

    //! Starts or continues playback from the current time.
    void play();
    //! Holds the current time and picture; the sound goes quiet.
    void pause();
    //! Back to the start, stopped; posts playback did finish.
    void stop();
    int playbackState() const { return m_state; }
    //! Seconds of movie time played.
    double currentPlaybackTime() const;

    int controlStyle() const { return m_controlStyle; }
    void setControlStyle(int style) { m_controlStyle = style; }
    bool useApplicationAudioSession() const { return m_useApplicationAudioSession; }
    void setUseApplicationAudioSession(bool use) { m_useApplicationAudioSession = use; }
    bool isFullscreen() const { return m_fullscreen; }
    void setFullscreen(bool fullscreen) { m_fullscreen = fullscreen; }

    using Observer = std::function<void()>;
    //! Calls observer whenever the notification of that name is posted; returns an id for removeObserver.
    int addObserver(const std::string& name, Observer observer);
    void removeObserver(int id);

    //! The host's tick: decodes up to the current time and posts playback did finish at the end. True when a new
    //! picture is due to be drawn.
    bool update();
    //! Draws the picture for the surface orientation into the bound 768 x 1024 framebuffer (context current).
    void draw(int orientation);
    //! The number of the frame showing (-1 before the first).
    int64_t frameIndex() const;
    //! The movie's picture size.
    int width() const;
    int height() const;
    bool hasSound() const;
    const CMovieSound* sound() const { return m_sound.get(); }

    //! The window was hidden (or shown again): every playing movie is paused by the platform itself.
    static void setWindowHidden(bool hidden);

private:
    CMoviePlayerController(std::unique_ptr<COggMovieDecoder> decoder, std::string name);
    uint32_t elapsedMs() const;
    void setState(int state);
    void post(const char* name);

    std::unique_ptr<COggMovieDecoder> m_decoder;
    std::unique_ptr<CMovieSound> m_sound;
    std::unique_ptr<CMovieTexture> m_texture;
    std::string m_name;
    int m_state = kStateStopped;
    int m_controlStyle = kControlStyleFullscreen;
    bool m_useApplicationAudioSession = true;
    bool m_fullscreen = false;
    bool m_finished = false;
    bool m_pictureDirty = false;
    uint32_t m_startMs = 0;   // the clock's reading at movie time 0 while playing
    uint32_t m_heldMs = 0;    // the movie time held while not playing
    struct SObserver
    {
        int Id;
        std::string Name;
        Observer Callback;
    };
    std::vector<SObserver> m_observers;
    int m_nextObserver = 1;
};

} // namespace platform
