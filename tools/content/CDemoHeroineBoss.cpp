// The heroine boss's models, sounds and arena.
#include "tools/content/CDemoHeroineBoss.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CImaAdpcmEncoder.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

namespace content
{

namespace
{

using V = std::array<float, 3>;
using Box = CDemoDoors::SBox;
using Clip = CDemoDoors::SClip;

//! A pose: her body ("Dummy02", the hips) and her right hand ("Dummy01").
struct SHeroinePose
{
    V Body, Hand;
};

const SHeroinePose STAND = {{{0, 250, 0}}, {{130, 560, 0}}};
const SHeroinePose CROUCH = {{{0, 170, 20}}, {{130, 420, 80}}};
const SHeroinePose REACH = {{{0, 260, 40}}, {{60, 620, 300}}};
const SHeroinePose ARMS_UP = {{{0, 270, 0}}, {{80, 900, 0}}};
const SHeroinePose LEANING = {{{0, 230, 120}}, {{100, 520, 320}}};
const SHeroinePose LYING = {{{0, 60, -200}}, {{200, 90, -300}}};
const SHeroinePose REELING = {{{0, 240, -80}}, {{200, 620, -160}}};

//! Her clips by number: name, length and the two poses it moves between. The unused ones stand (or hold a spare
//! length that places the later clips on the timeline).
struct SHeroineClip
{
    const char* Name;
    int Length;
    SHeroinePose From, To;
};

const std::vector<SHeroineClip>& heroineClips()
{
    // Clip 12 must run from 41000 and clip 17 from 60000 (see clipStart): clips 0 and 14, which no state plays, take
    // up the time in between. The clips a state waits out end between frames of either mode.
    static const std::vector<SHeroineClip> clips = {
        {"spare0", 31160, STAND, STAND},
        {"stand", 1000, STAND, {{{0, 245, 0}}, {{130, 570, 0}}}},
        {"take_off", 500, STAND, CROUCH},
        {"spare3", 1000, STAND, STAND},
        {"spare4", 1000, STAND, STAND},
        {"spare5", 1000, STAND, STAND},
        {"spare6", 1000, STAND, STAND},
        {"get_up_flight", 610, LYING, STAND},
        {"window", 1000, REELING, {{{0, 230, -60}}, {{180, 600, -120}}}},
        {"hurt", 610, STAND, REELING},
        {"spare10", 1000, STAND, STAND},
        {"charge", 1000, ARMS_UP, {{{0, 280, 0}}, {{80, 960, 0}}}},
        {"waves", 2000, ARMS_UP, CROUCH},
        {"emit", 1000, REACH, STAND},
        {"spare14", 13440, STAND, STAND},
        {"defeated", 1510, REELING, LYING},
        {"spare16", 1000, STAND, STAND},
        {"leap", 1000, CROUCH, {{{0, 250, 60}}, {{130, 700, 60}}}},
        {"wind_up", 1000, STAND, CROUCH},
        {"spare19", 1000, STAND, STAND},
        {"dash", 800, LEANING, {{{0, 230, 140}}, {{100, 540, 360}}}},
        {"flight", 800, REELING, LYING},
        {"flight_land", 500, LYING, LYING},
    };
    return clips;
}

//! Her figure, facing +z: legs under a long dress (fixed), her body and head on "Dummy02", her right arm ending in
//! "Dummy01"'s hand.
CDemoDoors::SModel heroineBoss()
{
    std::vector<Clip> clips;
    for (const SHeroineClip& c : heroineClips())
        clips.push_back({c.Name, c.Length, {c.From.Body, c.From.Hand}, {c.To.Body, c.To.Hand}});
    return {"Actors/enemy_corla01_anim.bdae",
            "Actors/enemy_corla01_anim.tga",
            {{200, 40, 120}},
            {{"dress", {{{{-150, 0, -120}}, {{150, 200, 120}}}}, {{0, 0, 0}}}},
            {{"Dummy02",
              {{{{-120, 0, -80}}, {{120, 300, 80}}},
               {{{-90, 300, -60}}, {{90, 480, 60}}},
               {{{-70, 480, -70}}, {{70, 620, 80}}}},
              STAND.Body},
             {"Dummy01", {{{{-30, -30, -30}}, {{30, 30, 30}}}, {{{-20, -230, -20}}, {{20, -30, 20}}}}, STAND.Hand}},
            false,
            clips};
}

//! A glowing effect with one looping clip: a single part that swells (scale by moving its boxes' node up and
//! down a little).
CDemoDoors::SModel glow(const std::string& file, std::array<uint8_t, 3> key, std::vector<Box> boxes, float rise)
{
    return {file,
            file.substr(0, file.size() - 5) + ".tga",
            key,
            {},
            {{"Dummy01", std::move(boxes), {{0, 0, 0}}}},
            false,
            {{"glow", 600, {{{0, 0, 0}}}, {{{0, rise, 0}}}}}};
}

//! A ring of eight blocks about her feet.
std::vector<Box> auraRing()
{
    std::vector<Box> ring;
    const float r = 260.0f;
    const float c = 0.7071f;
    const V at[8] = {{{r, 0, 0}}, {{-r, 0, 0}}, {{0, 0, r}}, {{0, 0, -r}},
                     {{r * c, 0, r * c}}, {{-r * c, 0, r * c}}, {{r * c, 0, -r * c}}, {{-r * c, 0, -r * c}}};
    for (const V& p : at)
        ring.push_back({{{p[0] - 40, 0, p[2] - 40}}, {{p[0] + 40, 40, p[2] + 40}}});
    return ring;
}

//! The clone: her figure in one piece, the hand on "Dummy01" the trail follows.
CDemoDoors::SModel clone()
{
    CDemoDoors::SModel m = glow("Actors/corla_effect_6.bdae", {{255, 110, 110}},
                                {{{{-30, -30, -30}}, {{30, 30, 30}}}}, 20);
    m.Fixed = {{"body",
                {{{{-120, -200, -100}}, {{120, 100, 100}}},
                 {{{-80, 100, -60}}, {{80, 250, 60}}},
                 {{{-60, 250, -60}}, {{60, 370, 70}}}},
                {{0, 0, 0}}}};
    m.Moving[0].Rest = {{130, 150, 60}};
    m.Clips[0].From = {{{130, 150, 60}}};
    m.Clips[0].To = {{{130, 170, 140}}};
    return m;
}

} // namespace

const std::vector<int>& CDemoHeroineBoss::clipLengths()
{
    static const std::vector<int> lengths = []
    {
        std::vector<int> l;
        for (const SHeroineClip& c : heroineClips())
            l.push_back(c.Length);
        return l;
    }();
    return lengths;
}

int CDemoHeroineBoss::clipStart(int index)
{
    int start = 0;
    for (int i = 0; i < index && i < static_cast<int>(clipLengths().size()); ++i)
        start += clipLengths()[static_cast<size_t>(i)] + 10;
    return start;
}

const std::vector<CDemoDoors::SModel>& CDemoHeroineBoss::models()
{
    static const std::vector<CDemoDoors::SModel> all = {
        heroineBoss(),
        glow("Actors/corla_effect_5.bdae", {{255, 150, 220}}, auraRing(), 30),
        glow("Actors/corla_effect_4.bdae", {{140, 210, 255}},
             {{{{-60, 0, -60}}, {{60, 400, 60}}}, {{{-30, 400, -30}}, {{30, 700, 30}}}}, 60),
        clone()};
    return all;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoHeroineBoss::getFiles()
{
    return CDemoDoors::filesOf(models());
}

std::vector<CDemoBundle::SEntry> CDemoHeroineBoss::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples)
    { entries.push_back({"Sound/sfx/enemies/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)}); };
    // The dash: a rush of air rising; the leap: a short cry over a whoosh; the wave: a deep boom swelling out.
    std::vector<int16_t> dash = CSoundGenerator::burst(2400.0, 0.35, rate, 336u, 0.45, 2.0);
    CSoundGenerator::mixInto(dash, CSoundGenerator::sweep(300.0, 900.0, 0.35, rate, 0.2, 2.5));
    add("sfx_enemy_corla_dash", dash);
    std::vector<int16_t> jump = CSoundGenerator::sweep(700.0, 1100.0, 0.3, rate, 0.45, 3.0);
    CSoundGenerator::mixInto(jump, CSoundGenerator::burst(1500.0, 0.3, rate, 337u, 0.2, 3.0));
    add("sfx_enemy_corla_jump", jump);
    std::vector<int16_t> wave = CSoundGenerator::sweep(120.0, 50.0, 0.8, rate, 0.6, 1.5);
    CSoundGenerator::mixInto(wave, CSoundGenerator::burst(600.0, 0.6, rate, 338u, 0.25, 2.0));
    add("sfx_enemy_corla_wave", wave);
    // The fight's music loops under the boss fights; the win jingle follows a defeat.
    entries.push_back(
        {"Sound/music/m_boss.wav", CImaAdpcmEncoder::buildFile(CSoundGenerator::stageTune(rate), 2, rate, 512)});
    std::vector<int16_t> win = CSoundGenerator::sweep(523.0, 1047.0, 0.6, rate, 0.4, 1.0);
    entries.push_back({"Sound/music/m_boss_win.wav", CWavWriter::pcm16File(win, 1, rate)});
    return entries;
}

SStageOptions CDemoHeroineBoss::getOptions()
{
    return CDemoPropStage::flatOptions(STAGE, GROUND_Y);
}

std::vector<uint8_t> CDemoHeroineBoss::buildDesign()
{
    enum
    {
        kGone = 2,
    };
    // She looks toward the hero's start, her home under her feet; the entry script wakes her, her defeat's event
    // (key 4) runs the script that marks her gone and ends the stage.
    SDesignActor boss = CDemoPropStage::standing(BOSS_ID, 212, BOSS_AT, GROUND_Y, {0});
    boss.Record.LookAt[2] = BOSS_AT[1] - 100;
    boss.Record.WayPoint[0] = HOME_WAYPOINT;
    boss.Events.push_back({0, 0, kGone, 4});
    return CDemoPropStage::design(
        {CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], GROUND_Y), boss},
        {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, BOSS_ID, 0, 0, {1})},
        {CDemoCameraRoutes::point(HOME_WAYPOINT, BOSS_AT[0], GROUND_Y, BOSS_AT[1], -1, "heroine_home")},
        {},
        {{kGone,
          {CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, GONE_VARIABLE, 2, {1}),
           CDemoStage::stageEnd(NEXT_STAGE)}}});
}

bool CDemoHeroineBoss::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
