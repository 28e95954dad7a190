// A small stage for the hero's tests, fuzzing and benchmarks: a collision world written with the content builder's
// collision writer (flat ground, a 51-unit ledge beside a 50-unit step, burning ground, water, stone and a steep
// slope), the level managers the hero reaches, a pad driven frame by frame and a hero whose sounds and real-time clock
// the test sees.
#pragma once

#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CPad.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include "tests/game/system/CTestDocuments.h"

#include "engine/scene/ITimelineController.h"

#include "tools/content/CCollisionFileWriter.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hero_test
{

//! The pad keys the hero reads.
constexpr int KEY_ATTACK = 1;
constexpr int KEY_JUMP = 2;
constexpr int KEY_DASH = 8;
constexpr int KEY_UP = 10;
constexpr int KEY_LEFT = 11;
constexpr int KEY_RIGHT = 12;
constexpr int KEY_DOWN = 13;

//! A clip timeline of one clip at a given place on the common time line.
class CClipTimeline : public irr::scene::ITimelineController
{
public:
    CClipTimeline(int start, int length) : m_nStart(start), m_nLength(length) { CurrentTime = start; }
    void setClip(irr::s32) override { CurrentTime = m_nStart; }
    irr::s32 setClip(const irr::c8*) override { return -1; }
    irr::s32 getClipIndex(const irr::c8*) const override { return -1; }
    irr::s32 getClipCount() const override { return 1; }
    irr::s32 getClipStart(irr::s32) const override { return m_nStart; }
    irr::s32 getClipEnd(irr::s32) const override { return m_nStart + m_nLength; }
    irr::s32 getClipLength(irr::s32) const override { return m_nLength; }
    irr::s32 getCurrentClipStart() const override { return m_nStart; }
    irr::s32 getCurrentClipEnd() const override { return m_nStart + m_nLength; }
    irr::s32 getCurrentClipLength() const override { return m_nLength; }
    irr::s32 getCurrentClipIndex() const override { return 0; }
    const irr::c8* getClipName(irr::s32) const override { return "clip"; }
    void setLoop(bool loop) override { m_bLoop = loop; }
    bool getLoop() const override { return m_bLoop; }
    void setRange(irr::s32, irr::s32) override {}

private:
    int m_nStart;
    int m_nLength;
    bool m_bLoop = false;
};

//! Clip places and lengths of the test bank; a slot missing here has no clip file.
inline std::map<int, std::pair<int, int>>& BankClips()
{
    static std::map<int, std::pair<int, int>> clips;
    return clips;
}

inline void DefaultBankClips()
{
    auto& c = BankClips();
    c.clear();
    for (int slot : {0,  1,  2,  3,  8,  9,  10, 11, 12, 13, 14, 16, 18, 19,  20,
                     21, 23, 24, 25, 32, 33, 35, 36, 37, 40, 42, 44, 46, 141, 176})
        c[slot] = {100000 + slot * 5000, 500};
    c[0] = {0, 2000};
    c[1] = {2000, 600};
    c[2] = {3000, 600};
    c[3] = {4000, 500};
    c[8] = {5000, 800};
    c[10] = {5900, 300};
    // The punches place their clip on the common time line over the attack table's frames.
    c[4] = {6200, 600};
    c[5] = {7400, 700};
    c[6] = {8100, 1000};
    c[14] = {9200, 300};
    c[12] = {9600, 2000};
    // The spin over frames 308-328 of the attack table.
    c[25] = {10200, 1200};
    // The roar: long enough to be cut short, which it can be after 600 ms.
    c[20] = {11700, 1500};
}

inline bool TestSlotLoader(int slot, _Actor_Animator& out)
{
    auto it = BankClips().find(slot);
    if (it == BankClips().end())
        return false;
    out.pTimeline = new CClipTimeline(it->second.first, it->second.second);
    return true;
}

//! The hero with its sounds recorded and a driven real-time clock.
class CTestHero : public CActor_Hero
{
public:
    //! A looping sound plays until stopped; any other counts as over at once.
    void PlaySound(int id, bool loop) override
    {
        m_Played.push_back({m_nFrame, id});
        if (loop)
            m_Looping.insert(id);
    }
    void StopSound(int id) override
    {
        if (m_Looping.erase(id))
            m_Stopped.push_back({m_nFrame, id});
    }
    bool IsSoundPlaying(int id) override { return m_Looping.count(id) != 0; }
    unsigned int GetRealTimeMs() const override { return m_nClock; }
    //! A recording stand-in for the effects manager's trails: every start hands out a trail.
    int StartTrailEffect(int which) override
    {
        m_Trails.push_back({m_nFrame, which, 1, m_nCurAnim, m_nAnimTime});
        return 7;
    }
    void EndTrailEffect(int which) override { m_Trails.push_back({m_nFrame, which, 0, m_nCurAnim, m_nAnimTime}); }
    //! Every state asked for, also the refused ones.
    void SetState(HERO_STATE state, int a, int b) override
    {
        m_States.push_back({state, a, b});
        CActor_Hero::SetState(state, a, b);
    }

    //! What the boost tells the hero (the ordinary hero does nothing with it): every value, in order.
    void METHOD_SETACCELERATE(int on) override
    {
        m_Accelerations.push_back(on);
        CActor_Hero::METHOD_SETACCELERATE(on);
    }

    struct SStateRequest
    {
        int State, A, B;
    };
    std::vector<SStateRequest> m_States;
    std::vector<int> m_Accelerations;

    struct STrailEvent
    {
        int Frame, Which, Start, Anim, AnimTime;
    };
    std::vector<STrailEvent> m_Trails;

    bool Played(int id) const
    {
        for (const auto& p : m_Played)
            if (p.second == id)
                return true;
        return false;
    }
    int CountPlayed(int id) const
    {
        int n = 0;
        for (const auto& p : m_Played)
            n += p.second == id;
        return n;
    }

    std::vector<std::pair<int, int>> m_Played;
    //! The looping sounds playing, and the loops stopped (frame, id).
    std::set<int> m_Looping;
    std::vector<std::pair<int, int>> m_Stopped;
    int m_nFrame = 0;
    unsigned int m_nClock = 0;
};

//! An enemy stand-in: attackable, with a box of its own that counts the hits it takes.
class CTargetActor : public CActorBase
{
public:
    CTargetActor()
    {
        m_bActive = 1;
        m_bVisible = 1;
    }
    bool IsEnemy() const override { return true; }
    bool IsAttackAble(ATTACKTER_TYPE) override { return m_bAttackable; }
    irr::core::aabbox3df* GetBeAttackBox() override
    {
        m_Box =
            irr::core::aabbox3df(m_vPos - irr::core::vector3df(60, 0, 60), m_vPos + irr::core::vector3df(60, 300, 60));
        return &m_Box;
    }
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        ++m_nHits;
        m_nLastDamage = hit->Damage;
        m_nLastType = hit->Type;
        return 1;
    }
    irr::core::aabbox3df m_Box;
    bool m_bAttackable = true;
    int m_nHits = 0;
    int m_nLastDamage = 0;
    int m_nLastType = 0;
};

//! A blow of a type and damage, as an attacker hands it over.
inline ATTACK_PARAM HitOf(int type, int damage)
{
    ATTACK_PARAM p;
    p.Type = type;
    p.Damage = damage;
    return p;
}

//! Ground kinds of the stage's areas.
enum
{
    GROUND_PLAIN = 0,
    GROUND_BURNING = 2,
    GROUND_WATER = 3,
    GROUND_STEEP = 5,
    GROUND_HIP_FIRE = 6,
    GROUND_HIP_FIRE_2 = 7,
    GROUND_STONE = 9,
};

inline void AddQuad(content::SCollisionMesh& mesh, int x0, int z0, int x1, int z1, int y0, int y1, uint16_t group)
{
    // y0 along z0, y1 along z1 (a slope rises along z); two upward triangles.
    const uint16_t base = static_cast<uint16_t>(mesh.Vertices.size());
    mesh.Vertices.push_back({x0, y0, z0});
    mesh.Vertices.push_back({x0, y1, z1});
    mesh.Vertices.push_back({x1, y1, z1});
    mesh.Vertices.push_back({x1, y0, z0});
    content::SCollisionTriangle a, b;
    a.Index[0] = base;
    a.Index[1] = static_cast<uint16_t>(base + 1);
    a.Index[2] = static_cast<uint16_t>(base + 2);
    a.Group = group;
    b.Index[0] = base;
    b.Index[1] = static_cast<uint16_t>(base + 2);
    b.Index[2] = static_cast<uint16_t>(base + 3);
    b.Group = group;
    mesh.Triangles.push_back(a);
    mesh.Triangles.push_back(b);
}

//! The collision file of one mesh (empty when it cannot be written).
inline std::vector<uint8_t> CollisionOfMesh(const content::SCollisionMesh& mesh)
{
    content::CCollisionFileWriter writer;
    writer.addMesh(mesh);
    std::vector<uint8_t> bytes;
    if (!writer.write(bytes, nullptr))
        bytes.clear();
    return bytes;
}

//! The stage: the plain x -4000..2000, z -2000..2000 at height 0; east of x 2000 the ground lies 51 lower for z < 0
//! and 50 lower for z >= 0; north of z -2000 burning ground (x < 0) and water (x >= 0); south of z 2000 stone
//! (x < 0) and a steep slope rising 3000 over 2000 (x >= 0); west of x -4000 a drop of 3000.
inline std::vector<uint8_t> BuildStageCollision()
{
    content::SCollisionMesh mesh;
    AddQuad(mesh, -4000, -2000, 2000, 2000, 0, 0, GROUND_PLAIN);
    AddQuad(mesh, 2000, -2000, 6000, 0, -51, -51, GROUND_PLAIN);
    AddQuad(mesh, 2000, 0, 6000, 2000, -50, -50, GROUND_PLAIN);
    AddQuad(mesh, -4000, -6000, 0, -2000, 0, 0, GROUND_BURNING);
    AddQuad(mesh, 0, -6000, 2000, -2000, 0, 0, GROUND_WATER);
    AddQuad(mesh, -4000, 2000, 0, 6000, 0, 0, GROUND_STONE);
    AddQuad(mesh, 0, 2000, 2000, 4000, 0, 3000, GROUND_STEEP);
    AddQuad(mesh, -8000, -2000, -4000, 2000, -3000, -3000, GROUND_PLAIN);
    return CollisionOfMesh(mesh);
}

struct SHeroStageOptions
{
    int Mode = 1;
    int X = 0;
    int Z = 0;
    int LookX = 0;
    int LookZ = -1000; //!< facing 0: towards -z
    std::vector<int> Properties = {100, 11, 12, 13, 14, 15, 16, 500};
    //! Reads the bank from the mounted clip files instead of the fixed test clips.
    bool ContentBank = false;
    //! Test-bank slots that have no clip file.
    std::vector<int> MissingSlots;
    //! Where the skin and the models are loaded (null: none).
    irr::scene::ISceneManager* SceneManager = nullptr;
    //! A collision file to stand on instead of the stage built here (empty: this stage).
    std::vector<uint8_t> Collision;
    //! The hero's level type (1 the hero, 157 the flying hero, 193 the carried hero).
    int Type = 1;
};

//! The stage in a frame mode with the hero at (x, z) looking along (lookX, lookZ).
inline SHeroStageOptions StageAt(int mode, int x, int z, int lookX, int lookZ)
{
    SHeroStageOptions o;
    o.Mode = mode;
    o.X = x;
    o.Z = z;
    o.LookX = lookX;
    o.LookZ = lookZ;
    return o;
}

//! The level managers a test stage's hero reaches, wired together, with the collision world it stands on and the
//! level record it is made from, and a Documents folder of the stage's own for the saves and trophies its play writes.
class CTestLevel
{
public:
    CTestLevel()
        : m_Documents(std::filesystem::temp_directory_path() / ("garvo4_hero_" + std::to_string(::getpid()) + "_" +
                                                                std::to_string(reinterpret_cast<uintptr_t>(this)))),
          m_AI(nullptr)
    {
    }
    CTestLevel(const CTestLevel&) = delete;
    CTestLevel& operator=(const CTestLevel&) = delete;

    //! Adds an actor to the stage (the stage owns it).
    template <class T> T* Add(T* actor)
    {
        actor->m_pBackGround = &m_BG;
        actor->m_pAIManager = &m_AI;
        m_Actors.m_ppActors[m_Actors.m_nActorCount++] = actor;
        ++m_Actors.m_nTempCount;
        return actor;
    }

    int FrameMs() const { return m_AI.GetAIFPSMode() == 1 ? 30 : 60; }

    //! First made and last gone: everything the stage saves, up to the game's going, lands in it.
    CTestDocuments m_Documents;
    CGame m_Game;
    CPad m_Pad;
    CAIManager m_AI;
    CBackGround m_BG;
    CGameObjectManager m_Objects;
    CActorsManager m_Actors;
    CGameObject_Actor m_Record;
    CM3DXPhysics* m_pPhysics = nullptr;
    //! The collision world loaded.
    bool m_bLoaded = false;

protected:
    //! The frame mode, the scene manager, the collision world (name for the log) and the managers wired together.
    void LoadLevel(int mode, irr::scene::ISceneManager* scene, const std::vector<uint8_t>& collision, const char* name)
    {
        m_BG.m_pSceneManager = scene;
        m_AI.SetAIFPSMode(mode);
        m_pPhysics = new CM3DXPhysics(&m_BG);
        m_bLoaded = !collision.empty() && m_pPhysics->LoadPhysicsFromMemory(collision.data(), collision.size(), 0, 0,
                                                                            name) == CM3DXPhysics::LOAD_OK;
        m_BG.m_pPhysics = m_pPhysics;
        m_BG.m_pActorsManager = &m_Actors;
        m_BG.m_pAIManager = &m_AI;
        m_Actors.m_pGameObjectManager = &m_Objects;
        m_Actors.m_pBackGround = &m_BG;
        m_Actors.StartLoadActorsFromGameObjectManager();
    }

    //! The hero's level record: type at (x, z) looking towards (x + lookX, z + lookZ), with its properties.
    void SetRecord(int type, int x, int z, int lookX, int lookZ, const std::vector<int>& properties)
    {
        m_Record.m_Record.Type = type;
        m_Record.m_Record.Pos[0] = x;
        m_Record.m_Record.Pos[2] = z;
        m_Record.m_Record.LookAt[0] = x + lookX;
        m_Record.m_Record.LookAt[2] = z + lookZ;
        m_Record.m_Record.Active = 1;
        m_Record.m_Record.PropertyCount = static_cast<int>(properties.size());
        // The actor takes the record's properties over.
        m_Record.m_pProperties = properties.empty() ? nullptr : new int[properties.size()];
        for (size_t i = 0; i < properties.size(); ++i)
            m_Record.m_pProperties[i] = properties[i];
    }

    //! The hero made from the record, first of the stage's actors and the level's hero, initialised; difficulty 1
    //! and three lives.
    void PlaceHero(CActor_Hero* hero)
    {
        hero->m_pAIManager = &m_AI;
        hero->m_pBackGround = &m_BG;
        hero->m_pGame = &m_Game;
        hero->m_pPad = &m_Pad;
        hero->m_pBlackScreen = nullptr;
        m_Actors.m_ppActors[m_Actors.m_nActorCount++] = hero;
        ++m_Actors.m_nTempCount;
        m_Objects.m_pHero = hero;
        hero->m_pLevelObject = &m_Record;
        hero->Initialize();
        m_Game.SetSettingInt(SETTING_DIFFICULTY, 1);
        m_Game.SetSettingInt(SETTING_LIVES, 3);
    }

    //! Keys going down and keys going up, read by the pad for the coming frame.
    void PressKeys(std::initializer_list<int> down, std::initializer_list<int> up)
    {
        for (int k : down)
            m_Pad.KeyClick(k, true);
        for (int k : up)
            m_Pad.KeyClick(k, false);
        m_Pad.UpdateKeyStatus();
    }
};

//! The level managers and the hero on the stage.
class CHeroStage : public CTestLevel
{
public:
    explicit CHeroStage(const SHeroStageOptions& o = SHeroStageOptions())
    {
        DefaultBankClips();
        for (int slot : o.MissingSlots)
            BankClips().erase(slot);
        CActor_Hero::SetSlotLoader(o.ContentBank ? nullptr : &TestSlotLoader);
        LoadLevel(o.Mode, o.SceneManager, o.Collision.empty() ? BuildStageCollision() : o.Collision, "hero");
        SetRecord(o.Type, o.X, o.Z, o.LookX, o.LookZ, o.Properties);
        hero = new CTestHero();
        PlaceHero(hero);
    }

    ~CHeroStage()
    {
        m_Actors.ReleaseActors();
        CActor_Hero::SetSlotLoader(nullptr);
    }

    //! Keys going down before the frame and keys going up.
    void Frame(std::initializer_list<int> down = {}, std::initializer_list<int> up = {})
    {
        PressKeys(down, up);
        ++hero->m_nFrame;
        hero->m_fFrameTime = static_cast<float>(FrameMs());
        hero->Update();
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    CTestHero* hero = nullptr;
};

} // namespace hero_test
