// The demo's menu and result sounds.
#include "tools/content/CDemoMenuSounds.h"

#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

namespace content
{

// Joins the tones end to end with no pause between them, so the length is the number of notes
// times noteSeconds. An empty list gives no samples.
std::vector<int16_t> CDemoMenuSounds::notes(const std::vector<double>& frequencies, double noteSeconds, int sampleRate)
{
    std::vector<int16_t> out;
    for (double f : frequencies)
    {
        const std::vector<int16_t> note = CSoundGenerator::tone(f, noteSeconds, sampleRate, 0.4);
        out.insert(out.end(), note.begin(), note.end());
    }
    return out;
}

// Builds each sound from its row in the table and wraps it as a WAV file under its path. The same
// rate goes to the tones and to the file; if the two differed, pitch and length would change on
// playback.
std::vector<CDemoBundle::SEntry> CDemoMenuSounds::getEntries(int rate)
{
    struct SSound
    {
        const char* Name;
        std::vector<double> Notes;
        // The length of one note, not of the whole sound: the lost game's four notes of 0.35 last
        // 1.4 seconds.
        double NoteSeconds;
    };
    // Falling for back and pause, rising for unpause and the clear jingle, falling slowly for the lost game.
    const SSound sounds[] = {
        {"Sound/sfx/interface/sfx_menu_back.wav", {660.0, 440.0}, 0.05},
        {"Sound/sfx/interface/sfx_menu_browse.wav", {990.0}, 0.04},
        {"Sound/sfx/interface/sfx_menu_pause.wav", {784.0, 523.0}, 0.07},
        {"Sound/sfx/interface/sfx_menu_unpause.wav", {523.0, 784.0}, 0.07},
        {"Sound/sfx/bonus/sfx_get_coin.wav", {1319.0, 1760.0}, 0.05},
        {"Sound/music/m_lose.wav", {392.0, 370.0, 349.0, 262.0}, 0.35},
        {"Sound/music/m_stage_clear.wav", {523.0, 659.0, 784.0, 1047.0}, 0.2},
    };
    std::vector<CDemoBundle::SEntry> entries;
    for (const SSound& s : sounds)
        entries.push_back({s.Name, CWavWriter::pcm16File(notes(s.Notes, s.NoteSeconds, rate), 1, rate)});
    return entries;
}

} // namespace content
