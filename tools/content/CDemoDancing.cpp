// The dancing hero's clips, the instrument sounds, the jingle and the texts of the dancing mini-game.
#include "tools/content/CDemoDancing.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CImaAdpcmEncoder.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/Vec3Math.h"

#include <algorithm>
#include <cmath>

namespace content
{

const int CDemoDancing::CLIP_MS[CLIP_COUNT] = {1600, 700, 800, 800, 700};

namespace
{

using SPose = CDemoHeroPoses::SPose;

//! 0 at both ends of 0..1, 1 in the middle: every dance leaves and comes back to the stance.
float bell(float p)
{
    return std::sin(kPi * std::min(1.0f, std::max(0.0f, p)));
}

//! The idle bounce: two knee bends a loop, the body swaying once to each side, the arms swinging against it.
SPose idle(float p)
{
    SPose s = CDemoHeroPoses::atEase();
    const float beat = std::sin(2.0f * kTwoPi * p), sway = std::sin(kTwoPi * p);
    for (int i = 0; i < 2; ++i)
    {
        const float side = i == 0 ? 1.0f : -1.0f;
        s.Knee[i] += 0.3f + 0.3f * beat;
        s.Thigh[i] += 0.15f + 0.15f * beat;
        s.Swing[i] = 0.6f * side * sway;
        s.Elbow[i] = 0.9f;
        s.Drop[i] = 1.1f;
    }
    s.Roll = 0.08f * sway;
    s.Twist = 0.12f * sway;
    s.Nod = 0.12f * beat;
    CDemoHeroPoses::onGround(s);
    return s;
}

//! The burp: leaning back, both hands on the belly, the head thrown up at the middle.
SPose burp(float p)
{
    SPose s = CDemoHeroPoses::atEase();
    const float b = bell(p), jolt = bell((p - 0.35f) / 0.3f);
    s.Bend = -0.35f * b;
    s.Tip = 0.08f * b;
    s.Nod = -0.5f * jolt;
    for (int i = 0; i < 2; ++i)
    {
        s.Drop[i] = 1.25f - 0.3f * b;
        s.Swing[i] = 0.9f * b;
        s.Elbow[i] = 0.3f + 1.5f * b;
        s.Knee[i] += 0.3f * jolt;
        s.Thigh[i] += 0.15f * jolt;
    }
    CDemoHeroPoses::onGround(s);
    return s;
}

//! The bray: the hands up at the head as long ears, two hops with the heels kicking back.
SPose bray(float p)
{
    SPose s = CDemoHeroPoses::atEase();
    const float b = bell(p), hop = std::fabs(std::sin(2.0f * kPi * p));
    for (int i = 0; i < 2; ++i)
    {
        s.Drop[i] = 1.25f - 2.2f * b;
        s.Swing[i] = 0.5f * b;
        s.Elbow[i] = 0.3f + 1.6f * b;
        s.Wrist[i] = 0.6f * b;
        s.Knee[i] += 0.9f * hop * b;
    }
    s.Nod = 0.2f * std::sin(4.0f * kPi * p) * b;
    CDemoHeroPoses::onGround(s);
    s.Lift += 160.0f * hop * b;
    return s;
}

//! The laugh: hands on the hips, leaning back and shaking with it.
SPose laugh(float p)
{
    SPose s = CDemoHeroPoses::atEase();
    const float b = bell(p), shake = std::sin(6.0f * kTwoPi * p);
    s.Tip = 0.15f * b;
    s.Bend = -0.3f * b + 0.06f * shake * b;
    s.Nod = -0.45f * b + 0.1f * shake * b;
    s.Roll = 0.05f * shake * b;
    for (int i = 0; i < 2; ++i)
    {
        s.Drop[i] = 1.25f - 0.4f * b;
        s.Swing[i] = -0.35f * b;
        s.Elbow[i] = 0.3f + 1.4f * b;
        s.Knee[i] += 0.15f * b;
    }
    CDemoHeroPoses::onGround(s);
    s.Lift += 25.0f * shake * b;
    return s;
}

//! The fart: bent forward, one leg kicked out behind, arms flung wide and a look back over the shoulder.
SPose fart(float p)
{
    SPose s = CDemoHeroPoses::atEase();
    const float b = bell(p), kick = bell((p - 0.2f) / 0.6f);
    s.Bend = 0.6f * b;
    s.Look = 0.6f * kick;
    s.Twist = 0.25f * kick;
    s.Thigh[1] -= 0.7f * kick;
    s.Knee[1] += 0.5f * kick;
    s.Knee[0] += 0.35f * b;
    s.Thigh[0] += 0.2f * b;
    for (int i = 0; i < 2; ++i)
    {
        s.Drop[i] = 1.25f - 1.0f * b;
        s.Swing[i] = -0.2f * b;
    }
    CDemoHeroPoses::onGround(s);
    return s;
}

//! Sounds placed at their start times in one track.
std::vector<int16_t> sequence(const std::vector<std::pair<double, std::vector<int16_t>>>& parts, int rate)
{
    std::vector<int16_t> out;
    for (const auto& part : parts)
    {
        const size_t at = static_cast<size_t>(part.first * rate);
        std::vector<int16_t> shifted(at, 0);
        shifted.insert(shifted.end(), part.second.begin(), part.second.end());
        CSoundGenerator::mixInto(out, shifted);
    }
    return out;
}

//! A voiced syllable: a pitch glide with its octave and a breath of noise.
std::vector<int16_t> voice(double from, double to, double seconds, int rate, uint32_t seed, double breath)
{
    std::vector<int16_t> s = CSoundGenerator::sweep(from, to, seconds, rate, 0.45, 2.5);
    CSoundGenerator::mixInto(s, CSoundGenerator::sweep(from * 2.0, to * 2.0, seconds, rate, 0.18, 2.5));
    CSoundGenerator::mixInto(s, CSoundGenerator::burst(from * 6.0, seconds, rate, seed, breath, 2.5));
    return s;
}

} // namespace

CDemoHeroPoses::SPose CDemoDancing::poseOf(int clip, float t)
{
    const float length = clip >= 0 && clip < CLIP_COUNT ? static_cast<float>(CLIP_MS[clip]) : 1.0f;
    const float p = std::min(1.0f, std::max(0.0f, t / length));
    switch (clip)
    {
    case 1:
        return burp(p);
    case 2:
        return bray(p);
    case 3:
        return laugh(p);
    case 4:
        return fart(p);
    default:
        return idle(p);
    }
}

std::vector<uint8_t> CDemoDancing::buildModel()
{
    CBdaeWriter writer = CDemoActors::heroWriter();
    std::vector<CDemoHeroPoses::STimedClip> clips;
    int32_t start = 0;
    for (int i = 0; i < CLIP_COUNT; ++i)
    {
        clips.push_back({i, start, CLIP_MS[i], "dance" + std::to_string(i)});
        start += CLIP_MS[i] + CLIP_GAP;
    }
    CBdaeAnimationWriter animation;
    CDemoHeroPoses::addPoseClips(animation, clips,
                                 [](int clip, float t, float)
                                 {
                                     SPose pose = poseOf(clip, t);
                                     pose.Lift += STANDS_ABOVE_ORIGIN;
                                     return pose;
                                 });
    animation.writeInto(writer);
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoDancing::getFiles()
{
    // The material names "garvo_skin.tga" beside the scene, which the hero's files already put there.
    return {{MODEL_FILE, buildModel()}};
}

std::vector<CDemoBundle::SEntry> CDemoDancing::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples) {
        entries.push_back({"Sound/minigames/dance/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)});
    };
    // Two burps: a low gurgle, and a shorter higher one.
    std::vector<int16_t> burp1 = voice(150.0, 85.0, 0.4, rate, 313u, 0.25);
    CSoundGenerator::mixInto(burp1, CSoundGenerator::burst(350.0, 0.4, rate, 3131u, 0.3, 2.0));
    add("sfx_burp_1", burp1);
    add("sfx_burp_2", voice(210.0, 120.0, 0.25, rate, 314u, 0.3));
    // The bray: up on the inhale, down on the exhale.
    add("sfx_mule", sequence({{0.0, voice(380.0, 720.0, 0.28, rate, 315u, 0.15)},
                              {0.3, voice(700.0, 300.0, 0.42, rate, 3151u, 0.15)}},
                             rate));
    // Two farts: a long low rumble, and a short squeak.
    std::vector<int16_t> fart1 = CSoundGenerator::burst(260.0, 0.5, rate, 316u, 0.55, 1.5);
    CSoundGenerator::mixInto(fart1, CSoundGenerator::sweep(95.0, 60.0, 0.5, rate, 0.35, 1.5));
    add("sfx_fart_1", fart1);
    std::vector<int16_t> fart2 = CSoundGenerator::sweep(240.0, 150.0, 0.22, rate, 0.4, 2.0);
    CSoundGenerator::mixInto(fart2, CSoundGenerator::burst(600.0, 0.22, rate, 317u, 0.35, 2.0));
    add("sfx_fart_2", fart2);
    // The laugh: four falling "ha"s.
    std::vector<std::pair<double, std::vector<int16_t>>> has;
    for (int k = 0; k < 4; ++k)
        has.push_back({0.16 * k, voice(420.0 - 25.0 * k, 330.0 - 25.0 * k, 0.12, rate, 318u + k, 0.3)});
    add("sfx_laugh", sequence(has, rate));
    // The jingle that opens the game: four bars of a bouncy fairground tune, played once.
    const std::vector<CSoundGenerator::SVoice> jingle = {
        {"G4:1 C5:1 E5:1 G5:1 E5:1 C5:1 D5:2 F5:1 E5:1 D5:1 B4:1 C5:2 -:2 G4:1 A4:1 B4:1 D5:1 C5:1 E5:1 G5:1 C6:1 "
         "C6:4 -:4",
         1.0, 0.1, 0, 0.8},
        {"C3:2 G3:2 C3:2 G3:2 G2:2 D3:2 C3:2 G3:2 E3:2 G3:2 F3:2 G3:2 C3:4 -:4", 0.8, -0.2, 1, 0.7},
        {"E4:2 E4:2 E4:2 E4:2 F4:2 F4:2 E4:2 E4:2 G4:2 G4:2 A4:2 B4:2 E4:4 -:4", 0.35, 0.3, 2, 0.4},
    };
    entries.push_back({"Sound/music/m_carnival_dance_jingle.wav",
                       CImaAdpcmEncoder::buildFile(CSoundGenerator::song(jingle, 150.0, rate), 2, rate, 512)});
    return entries;
}

std::vector<std::pair<int, std::string>> CDemoDancing::getTexts(int language)
{
    struct SText
    {
        int id;
        const char* text[8];
    };
    // English, French, German, Italian, Spanish, Korean, Japanese, Chinese; the Asian texts keep to the glyphs of
    // their loading fonts, which draw them.
    static const SText texts[] = {
        {1091, {"Round over", "Fin de la manche", "Runde vorbei", "Fine del turno", "Fin de la ronda",
                "\xEA\xB2\xB0\xEA\xB3\xBC", "\xE3\x83\xA9\xE3\x82\xA6\xE3\x83\xB3\xE3\x83\x89\xE7\xB5\x82\xE4\xBA\x86",
                "\xE5\x9B\x9E\xE5\x90\x88\xE7\xBB\x93\xE6\x9D\x9F"}},
        {1092, {"Time", "Temps", "Zeit", "Tempo", "Tiempo", "\xEC\x8B\x9C\xEA\xB0\x84", "\xE6\x99\x82\xE9\x96\x93",
                "\xE6\x97\xB6\xE9\x97\xB4"}},
        {1093,
         {"Watch and listen!",
          "Regarde et \xC3\xA9"
          "coute !",
          "Schau und h\xC3\xB6r zu!", "Guarda e ascolta!",
          "\xC2\xA1Mira y escucha!",
          "\xEC\x9E\x98 \xEB\xB3\xB4\xEA\xB3\xA0 \xEB\x93\xA4\xEC\x96\xB4\xEC\x9A\x94!",
          "\xE3\x82\x88\xE3\x81\x8F\xE8\xA6\x8B\xE3\x81\xA6\xE8\x81\x9E\xE3\x81\x84\xE3\x81\xA6\xEF\xBC\x81",
          "\xE8\xAF\xB7\xE7\x9C\x8B\xEF\xBC\x8C\xE8\xAF\xB7\xE5\x90\xAC\xEF\xBC\x81"}},
        {1094,
         {"Your turn!", "\xC3\x80 toi !", "Du bist dran!", "Tocca a te!", "\xC2\xA1Tu turno!",
          "\xEC\x9D\xB4\xEC\xA0\x9C \xED\x95\xB4\xEC\x9A\x94!",
          "\xE3\x81\x8D\xE3\x81\xBF\xE3\x81\xAE\xE3\x81\xB0\xE3\x82\x93\xEF\xBC\x81",
          "\xE8\xAF\xB7\xE9\x87\x8D\xE5\xA4\x8D\xEF\xBC\x81"}},
        {1096,
         {"Wrong!", "Rat\xC3\xA9 !", "Falsch!", "Sbagliato!", "\xC2\xA1" "Fallo!", "\xEC\x8B\xA4\xEC\x88\x98!",
          "\xE3\x81\xA1\xE3\x81\x8C\xE3\x81\x86\xEF\xBC\x81", "\xE9\x94\x99\xE4\xBA\x86\xEF\xBC\x81"}},
        {1098,
         {"Good!", "Bien !", "Gut!", "Bene!", "\xC2\xA1" "Bien!", "\xEC\x9E\x98\xED\x96\x88\xEC\x96\xB4!",
          "\xE3\x81\x84\xE3\x81\x84\xE3\x81\xAD\xEF\xBC\x81", "\xE4\xB8\x8D\xE9\x94\x99\xEF\xBC\x81"}},
        {1100,
         {"Perfect!", "Parfait !", "Perfekt!", "Perfetto!", "\xC2\xA1Perfecto!",
          "\xEC\xB5\x9C\xEA\xB3\xA0\xEC\x98\x88\xEC\x9A\x94!",
          "\xE3\x83\x91\xE3\x83\xBC\xE3\x83\x95\xE3\x82\xA7\xE3\x82\xAF\xE3\x83\x88\xEF\xBC\x81",
          "\xE5\xAE\x8C\xE7\xBE\x8E\xEF\xBC\x81"}},
    };
    const int column = language >= 0 && language < 8 ? language : 0;
    std::vector<std::pair<int, std::string>> out;
    for (const SText& t : texts)
        out.emplace_back(t.id, t.text[column]);
    return out;
}

} // namespace content
