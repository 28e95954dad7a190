#include "platform/movie/CMoviePlayerController.h"

#include "platform/IClock.h"
#include "platform/movie/CMovieSound.h"
#include "platform/movie/CMovieTexture.h"
#include "platform/movie/COggMovieDecoder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace platform
{
namespace
{

// The movies alive, for the platform's own pause when the window hides (main thread only).
std::vector<CMoviePlayerController*>& liveMovies()
{
    static std::vector<CMoviePlayerController*> movies;
    return movies;
}

} // namespace

std::unique_ptr<CMoviePlayerController> CMoviePlayerController::create(const std::string& path)
{
    std::error_code code;
    std::vector<uint8_t> bytes;
    std::FILE* file = std::filesystem::is_regular_file(path, code) ? std::fopen(path.c_str(), "rb") : nullptr;
    bool read = file != nullptr;
    uint8_t chunk[16384];
    while (read)
    {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk)
        {
            read = !std::ferror(file);
            break;
        }
    }
    if (file)
        std::fclose(file);
    if (!read)
    {
        std::fprintf(stderr, "garvo4: movie %s cannot be read\n", path.c_str());
        return nullptr;
    }
    return create(std::move(bytes), path);
}

std::unique_ptr<CMoviePlayerController> CMoviePlayerController::create(std::vector<uint8_t> bytes,
                                                                       const std::string& name)
{
    std::string error;
    std::unique_ptr<COggMovieDecoder> decoder = COggMovieDecoder::open(std::move(bytes), error);
    if (!decoder)
    {
        std::fprintf(stderr, "garvo4: movie %s refused: %s\n", name.c_str(), error.c_str());
        return nullptr;
    }
    return std::unique_ptr<CMoviePlayerController>(new CMoviePlayerController(std::move(decoder), name));
}

CMoviePlayerController::CMoviePlayerController(std::unique_ptr<COggMovieDecoder> decoder, std::string name)
    : m_decoder(std::move(decoder)), m_texture(std::make_unique<CMovieTexture>()), m_name(std::move(name))
{
    if (m_decoder->hasSound())
    {
        m_sound = std::make_unique<CMovieSound>(m_decoder->soundRate());
        CMovieSound* sound = m_sound.get();
        m_decoder->setSoundSink(
            [sound](const float* const* planes, int channels, int frames) { sound->push(planes, channels, frames); });
    }
    liveMovies().push_back(this);
}

CMoviePlayerController::~CMoviePlayerController()
{
    std::vector<CMoviePlayerController*>& live = liveMovies();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (m_sound)
        m_sound->pause(); // off the audio thread before the ring goes
}

uint32_t CMoviePlayerController::elapsedMs() const
{
    return m_state == kStatePlaying ? getSystemClock().nowMs() - m_startMs : m_heldMs;
}

double CMoviePlayerController::currentPlaybackTime() const
{
    return elapsedMs() / 1000.0;
}

void CMoviePlayerController::setState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    post(kPlaybackStateDidChange);
}

void CMoviePlayerController::play()
{
    if (m_state == kStatePlaying || m_finished)
        return;
    m_startMs = getSystemClock().nowMs() - m_heldMs;
    if (m_sound)
        m_sound->start();
    setState(kStatePlaying);
}

void CMoviePlayerController::pause()
{
    if (m_state != kStatePlaying)
        return;
    m_heldMs = elapsedMs();
    if (m_sound)
        m_sound->pause();
    setState(kStatePaused);
}

void CMoviePlayerController::stop()
{
    if (m_state == kStatePlaying)
        m_heldMs = elapsedMs();
    if (m_sound)
    {
        m_sound->pause();
        m_sound->clear();
    }
    const bool wasFinished = m_finished;
    m_finished = true;
    setState(kStateStopped);
    if (!wasFinished)
        post(kPlaybackDidFinish);
}

bool CMoviePlayerController::update()
{
    if (m_state != kStatePlaying)
        return false;
    const double now = currentPlaybackTime();
    if (m_decoder->advanceTo(now))
        m_pictureDirty = true;
    if (m_decoder->finished(now))
    {
        if (m_decoder->failed())
            std::fprintf(stderr, "garvo4: movie %s ends early: the picture cannot be decoded\n", m_name.c_str());
        m_heldMs = elapsedMs();
        if (m_sound)
            m_sound->pause();
        m_finished = true;
        setState(kStateStopped);
        post(kPlaybackDidFinish);
        return false;
    }
    return m_pictureDirty;
}

void CMoviePlayerController::draw(int orientation)
{
    if (m_pictureDirty)
    {
        const std::vector<uint8_t>& rgb = m_decoder->rgb();
        m_texture->update(rgb.data(), m_decoder->width(), m_decoder->height());
        m_pictureDirty = false;
    }
    m_texture->draw(orientation);
}

int64_t CMoviePlayerController::frameIndex() const
{
    return m_decoder->frameIndex();
}

int CMoviePlayerController::width() const
{
    return m_decoder->width();
}

int CMoviePlayerController::height() const
{
    return m_decoder->height();
}

bool CMoviePlayerController::hasSound() const
{
    return m_sound != nullptr;
}

int CMoviePlayerController::addObserver(const std::string& name, Observer observer)
{
    m_observers.push_back({m_nextObserver, name, std::move(observer)});
    return m_nextObserver++;
}

void CMoviePlayerController::removeObserver(int id)
{
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [id](const SObserver& o) { return o.Id == id; }),
                      m_observers.end());
}

void CMoviePlayerController::post(const char* name)
{
    // An observer may remove observers, or stop the movie, while it is told.
    const std::vector<SObserver> observers = m_observers;
    for (const SObserver& observer : observers)
        if (observer.Name == name && observer.Callback)
            observer.Callback();
}

void CMoviePlayerController::setWindowHidden(bool hidden)
{
    if (!hidden)
        return; // the owner of a movie paused by the platform plays it again
    const std::vector<CMoviePlayerController*> live = liveMovies();
    for (CMoviePlayerController* movie : live)
        movie->pause();
}

} // namespace platform
