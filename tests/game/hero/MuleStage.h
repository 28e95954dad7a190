// The companion hero's small stage: a runway along -z written with the content builder's collision writer (level
// ground from z 2000 to -20000, then 400 lower to -32000, x -3000..3000), the level managers, a pad driven frame by
// frame, a tilt device, and a companion (type 116) whose sounds, states and real-time clock the test sees. The bank
// is the test clips below unless the mounted clip files are asked for.
#pragma once

#include "tests/game/hero/HeroStage.h"

#include "game/hero/CActor_HeroMule.h"
#include "game/system/CDevice.h"

namespace mule_test
{

using hero_test::CClipTimeline;
using irr::core::vector3df;

using hero_test::KEY_ATTACK;
using hero_test::KEY_JUMP;
using hero_test::KEY_LEFT;
using hero_test::KEY_RIGHT;
using hero_test::KEY_UP;
//! The key that switches manual running on and off.
constexpr int KEY_MANUAL = 15;

//! The runway's drop: z below this lies 400 lower.
constexpr int DROP_Z = -20000;
constexpr int DROP_DEPTH = 400;

//! Clip places and lengths of the test bank (entry -> start, length); an entry missing here has no file.
inline std::map<int, std::pair<int, int>>& MuleClips()
{
    static std::map<int, std::pair<int, int>> clips;
    return clips;
}

inline void DefaultMuleClips()
{
    auto& c = MuleClips();
    c.clear();
    const int lengths[][2] = {{0, 2000}, {1, 1500}, {2, 1500}, {4, 600},  {11, 500}, {12, 400}, {13, 400},
                              {14, 200}, {15, 500}, {16, 300}, {17, 400}, {20, 600}, {23, 900}, {24, 900},
                              {25, 800}};
    int at = 0;
    for (const auto& l : lengths)
    {
        c[l[0]] = {at, l[1]};
        at += l[1] + 100;
    }
}

inline bool MuleTestLoader(int slot, _Actor_Animator& out)
{
    auto it = MuleClips().find(slot);
    if (it == MuleClips().end())
        return false;
    out.pTimeline = new CClipTimeline(it->second.first, it->second.second);
    return true;
}

//! The companion with its sounds and states recorded, its sound playing for a set number of frames, and a driven
//! real-time clock.
class CTestMule : public CActor_HeroMule
{
public:
    void PlaySound(int id, bool) override
    {
        m_Played.push_back({m_nFrame, id});
        m_nPlayingUntil[id] = m_nFrame + m_nSoundFrames;
    }
    void StopSound(int id) override { m_nPlayingUntil.erase(id); }
    bool IsSoundPlaying(int id) override
    {
        auto it = m_nPlayingUntil.find(id);
        return it != m_nPlayingUntil.end() && m_nFrame < it->second;
    }
    unsigned int GetRealTimeMs() const override { return m_nClock; }
    void SetState(HERO_STATE state, int a, int b) override
    {
        m_States.push_back({m_nFrame, state, a, b});
        CActor_HeroMule::SetState(state, a, b);
    }
    void SpeedUp() override
    {
        ++m_nSpeedUps;
        CActor_HeroMule::SpeedUp();
    }

    struct SStateRequest
    {
        int Frame, State, A, B;
    };
    std::vector<SStateRequest> m_States;
    std::vector<std::pair<int, int>> m_Played; //!< (frame, sound id)
    std::map<int, int> m_nPlayingUntil;
    //! How many frames a sound plays (0: over at once).
    int m_nSoundFrames = 0;
    int m_nSpeedUps = 0;
    int m_nFrame = 0;
    unsigned int m_nClock = 0;

    int CountPlayed(int id) const
    {
        int n = 0;
        for (const auto& p : m_Played)
            n += p.second == id;
        return n;
    }
    //! The frames sound id was played in.
    std::vector<int> FramesOf(int id) const
    {
        std::vector<int> frames;
        for (const auto& p : m_Played)
            if (p.second == id)
                frames.push_back(p.first);
        return frames;
    }
};

inline std::vector<uint8_t> BuildRunwayCollision()
{
    content::SCollisionMesh mesh;
    hero_test::AddQuad(mesh, -3000, DROP_Z, 3000, 2000, 0, 0, hero_test::GROUND_PLAIN);
    hero_test::AddQuad(mesh, -3000, -32000, 3000, DROP_Z, -DROP_DEPTH, -DROP_DEPTH, hero_test::GROUND_PLAIN);
    return hero_test::CollisionOfMesh(mesh);
}

struct SMuleStageOptions
{
    int Mode = 1;
    int X = 0;
    int Z = 0;
    //! Hit points, scale in hundredths, ... , stomp damage (6).
    std::vector<int> Properties = {100, 100, 0, 0, 0, 0, 25};
    //! Reads the bank from the mounted clip files instead of the test clips.
    bool ContentBank = false;
    std::vector<int> MissingSlots;
    irr::scene::ISceneManager* SceneManager = nullptr;
};

//! The level managers and the companion on the runway.
class CMuleStage : public hero_test::CTestLevel
{
public:
    explicit CMuleStage(const SMuleStageOptions& o = SMuleStageOptions()) : m_Device(nullptr)
    {
        DefaultMuleClips();
        for (int slot : o.MissingSlots)
            MuleClips().erase(slot);
        CActor_HeroMule::SetMuleSlotLoader(o.ContentBank ? nullptr : &MuleTestLoader);
        LoadLevel(o.Mode, o.SceneManager, BuildRunwayCollision(), "mule");
        SetRecord(116, o.X, o.Z, 0, -1000, o.Properties);
        m_Record.m_pManager = &m_Objects;
        mule = new CTestMule();
        mule->m_nType = 116;
        mule->m_pTiltDevice = &m_Device;
        PlaceHero(mule);
    }

    ~CMuleStage()
    {
        m_Actors.ReleaseActors();
        CActor_HeroMule::SetMuleSlotLoader(nullptr);
    }

    //! Keys going down before the frame and keys going up; the real clock moves by the frame.
    void Frame(std::initializer_list<int> down = {}, std::initializer_list<int> up = {})
    {
        PressKeys(down, up);
        ++mule->m_nFrame;
        mule->m_nClock += static_cast<unsigned int>(FrameMs());
        mule->m_fFrameTime = static_cast<float>(FrameMs());
        mule->Update();
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    //! The tilt as the device reads it (in g along y; the stage's device counts as flipped, so it is negated).
    void Tilt(double g) { m_Device.SetAccelerometer(0.0, -g, 0.0); }

    CDevice m_Device;
    CTestMule* mule = nullptr;
};

//! The stage in a mode with the companion already running (PreWait gives way at once without a hint box).
struct SMuleRunning
{
    explicit SMuleRunning(int mode) : stage(Options(mode)) { stage.Frame(); }
    static SMuleStageOptions Options(int mode)
    {
        SMuleStageOptions o;
        o.Mode = mode;
        return o;
    }
    CMuleStage stage;
};

} // namespace mule_test
