// A level of enemies or props for their fuzz targets and benchmarks: the game's engine device on the null driver, the
// content builder's models and effects (the demo bundle's, what the game loads) mounted under their names, a stand-in
// model (a box with the nodes the kinds look up and twenty one-second clips on one timeline) under any other model
// name a kind asks for, the demo stage's collision world from the content builder, and a design file written with the
// builder's design writer, read and played through the level managers with the real hero driven by a pad. The enemy
// kinds and the prop kinds are found by asking the level factory for every level type and spawn id, so kinds that
// land join in.
#pragma once

#include "tests/game/hero/HeroStage.h"
#include "tests/game/system/CTestDocuments.h"

#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_Emitter.h"
#include "game/enemies/CRat_Emitter.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/props/CActor_Prop.h"
#include "game/system/CIrrDevice.h"

#include "engine/ILogger.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CCollisionFileWriter.h"
#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"
#include "tools/content/CZipWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace enemy_stage
{

//! Clips of the stand-in model, one second each, back to back.
constexpr int STAND_IN_CLIPS = 20;

//! The stand-in for every enemy model: a 200 x 400 x 200 box whose node bobs through twenty clips, with the nodes
//! kinds look up (effect, trail and weapon points, hand) as empty children.
inline std::vector<uint8_t> BuildStandInModel()
{
    content::CBdaeWriter writer;
    content::CBdaeWriter::SGeometry box;
    box.Id = "stand-in-mesh";
    content::CBdaeWriter::SGeometryBuffer buffer;
    for (int face = 0; face < 6; ++face)
    {
        const int axis = face / 2;
        const float side = face % 2 ? 1.0f : -1.0f;
        const uint16_t base = static_cast<uint16_t>(box.Positions.size());
        for (int corner = 0; corner < 4; ++corner)
        {
            const float u = corner == 1 || corner == 2 ? 1.0f : -1.0f;
            const float v = corner >= 2 ? 1.0f : -1.0f;
            std::array<float, 3> p{};
            p[axis] = side;
            p[(axis + 1) % 3] = u;
            p[(axis + 2) % 3] = v;
            box.Positions.push_back({{p[0] * 100.0f, (p[1] + 1.0f) * 200.0f, p[2] * 100.0f}});
            std::array<float, 3> n{};
            n[axis] = side;
            box.Normals.push_back(n);
            box.TexCoords.push_back({{(u + 1.0f) / 2.0f, (v + 1.0f) / 2.0f}});
        }
        buffer.Indices.insert(buffer.Indices.end(), {base, static_cast<uint16_t>(base + 1),
                                                     static_cast<uint16_t>(base + 2), base,
                                                     static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
    }
    box.Buffers.push_back(buffer);
    writer.Geometries.push_back(box);
    content::CBdaeWriter::SMaterial material;
    material.Id = "stand-in-material";
    writer.Materials.push_back(material);
    writer.Effects.push_back(content::CBdaeWriter::SEffect());
    writer.Effects.back().Id = "stand-in-effect";

    content::CBdaeWriter::SNode body;
    body.Id = body.Name = body.Sid = "body";
    content::CBdaeWriter::SInstance instance;
    instance.Kind = content::CBdaeWriter::EK_GEOMETRY;
    instance.Url = "#stand-in-mesh";
    instance.Bindings.push_back({"", "", 0});
    body.Instances.push_back(instance);
    for (const char* name : {"Effect", "trace", "beattack", "Dummy_hand", "Dummy01"})
    {
        content::CBdaeWriter::SNode point;
        point.Id = point.Name = point.Sid = name;
        point.Position = {{0.0f, 300.0f, -100.0f}};
        body.Children.push_back(point);
    }
    writer.VisualScenes.push_back({"stand-in-scene", "stand-in", {body}});

    content::CBdaeAnimationWriter animation;
    std::vector<int32_t> times;
    std::vector<std::array<float, 3>> keys;
    for (int i = 0; i <= STAND_IN_CLIPS * 2; ++i)
    {
        times.push_back(500 * i);
        keys.push_back({{0.0f, i % 2 ? 40.0f : 0.0f, 0.0f}});
    }
    animation.Animations.push_back({{content::CBdaeAnimationWriter::vectorChannel("body", 1, times, keys)}, {}, {}});
    for (int c = 0; c < STAND_IN_CLIPS; ++c)
        animation.Clips.push_back({"clip" + std::to_string(c), 1000 * c, 1000 * c + 1000});
    animation.writeInto(writer);
    return writer.build();
}

//! Collects the names of the models the scene manager could not open.
class CMissingModels : public irr::ILogger
{
public:
    irr::ELOG_LEVEL getLogLevel() const override { return irr::ELL_INFORMATION; }
    void setLogLevel(irr::ELOG_LEVEL) override {}
    void log(const irr::c8*, irr::ELOG_LEVEL) override {}
    void log(const irr::c8* text, const irr::c8* hint, irr::ELOG_LEVEL) override
    {
        const std::string name = hint ? hint : "";
        if (std::string(text).find("could not be opened") != std::string::npos && name.size() > 5 &&
            name.compare(name.size() - 5, 5, ".bdae") == 0)
            Names.insert(name);
    }
    void log(const irr::c8*, const wchar_t*, irr::ELOG_LEVEL) override {}
    void log(const wchar_t*, irr::ELOG_LEVEL) override {}
    std::set<std::string> Names;
};

//! The demo stage's collision world as the content builder writes it, or nothing when it cannot be written.
inline std::vector<uint8_t> DemoStageCollision()
{
    std::vector<uint8_t> collision;
    const content::SStageLayout layout = content::CStageGenerator::makeLayout(content::CDemoStage::baseOptions());
    content::CCollisionFileWriter writer;
    if (!content::CStageGenerator::addCollision(layout, writer, nullptr) || !writer.write(collision, nullptr))
        collision.clear();
    return collision;
}

//! Whether the level factory's actor of a type belongs to the enemies: an enemy or one of the spawners.
inline bool IsEnemyKind(CActorBase* made)
{
    return dynamic_cast<CActor_Enemy*>(made) || dynamic_cast<CEnemy_Emitter*>(made) ||
           dynamic_cast<CRat_Emitter*>(made);
}

//! What lives as long as the process: the device, the mounted models, the enemy and prop kinds and the collision
//! file.
class CEnemyWorld
{
public:
    static CEnemyWorld& Get()
    {
        static CEnemyWorld world;
        return world;
    }

    //! The highest spawn id asked of the factory.
    static constexpr int MAX_SPAWN_ID = 10100;
    //! Level types whose actor is an enemy or a spawner, in increasing order.
    std::vector<int> Kinds;
    //! Of those, the types whose actor is an enemy.
    std::vector<int> EnemyKinds;
    //! Level types whose actor is a prop, in increasing order.
    std::vector<int> PropKinds;
    //! The same types grouped by the class they make (the decoration alone takes most ids).
    std::vector<std::vector<int>> PropKindsByClass;
    //! Spawn ids whose actor is an enemy.
    std::vector<int> SpawnedEnemies;
    std::vector<uint8_t> Collision;
    //! Model names the kinds ask for that the content builder does not make: these get the stand-in.
    std::vector<std::string> Models;
    //! Model names the kinds ask for that come from the content builder.
    std::vector<std::string> RealModels;

private:
    CEnemyWorld()
    {
        irr::os::Printer::setLogger(nullptr);
        CIrrDevice::SetDriverType(irr::video::EDT_NULL);
        m_pDevice = std::make_unique<CIrrDevice>();
        // Every level type once, to see what the factory makes and which models the kinds load.
        CMissingModels missing;
        irr::os::Printer::setLogger(&missing);
        std::vector<std::type_index> propClasses;
        for (int type = 1; type <= 266; ++type)
        {
            CGameObject_Actor record;
            record.m_Record.Type = type;
            std::unique_ptr<CActorBase> made(CActorBase::CreateActor(&record));
            record.m_pActor = nullptr;
            if (made && IsEnemyKind(made.get()))
            {
                Kinds.push_back(type);
                if (dynamic_cast<CActor_Enemy*>(made.get()))
                    EnemyKinds.push_back(type);
            }
            if (dynamic_cast<CActor_Prop*>(made.get()))
            {
                PropKinds.push_back(type);
                const std::type_index made_class(typeid(*made));
                auto group = std::find(propClasses.begin(), propClasses.end(), made_class);
                if (group == propClasses.end())
                {
                    propClasses.push_back(made_class);
                    PropKindsByClass.emplace_back();
                    group = propClasses.end() - 1;
                }
                PropKindsByClass[group - propClasses.begin()].push_back(type);
            }
        }
        // Spawn ids run from 1 up past 10000 (the run-time pieces and projectiles sit at 9979 and above).
        for (int id = 1; id <= MAX_SPAWN_ID; ++id)
        {
            std::unique_ptr<CActorBase> made(CActorBase::CreateTempActor(id));
            if (made && dynamic_cast<CActor_Enemy*>(made.get()))
            {
                made->InitForTemp();
                SpawnedEnemies.push_back(id);
            }
        }
        irr::os::Printer::setLogger(nullptr);
        // Every model and effect the bundle holds: the models of kinds that land join with their content.
        content::CZipWriter zip(true);
        std::set<std::string> built;
        for (const char* archive : {"data2.bar", "sfx.bar"})
            for (const content::CDemoBundle::SEntry& file : content::CDemoBundle::getEntries(archive))
                if (built.insert(file.Name).second)
                    zip.addEntry(file.Name, file.Data, content::EZM_STORED);
        for (const std::string& name : missing.Names)
            (built.count(name) ? RealModels : Models).push_back(name);
        const std::vector<uint8_t> model = BuildStandInModel();
        for (const std::string& name : Models)
            zip.addEntry(name, model, content::EZM_STORED);
        m_Archive = zip.build();
        irr::io::IReadFile* file = CIrrDevice::GetFileSystem()->createMemoryReadFile(
            m_Archive.data(), static_cast<irr::s32>(m_Archive.size()), "enemies.bar", false);
        CIrrDevice::GetFileSystem()->addZipFileArchive(file, false, false);
        file->drop();

        Collision = DemoStageCollision();
    }

    std::unique_ptr<CIrrDevice> m_pDevice;
    std::vector<uint8_t> m_Archive;
};

//! The hero the level factory makes for type 1: the hero tests' hero, on this stage's pad and game.
struct SHeroHome
{
    CGame* Game = nullptr;
    CPad* Pad = nullptr;
};

inline SHeroHome& HeroHome()
{
    static SHeroHome home;
    return home;
}

inline CActorBase* MakePlaced(int type)
{
    if (type != 1)
        return nullptr;
    auto* hero = new hero_test::CTestHero();
    hero->m_pGame = HeroHome().Game;
    hero->m_pPad = HeroHome().Pad;
    hero->m_pBlackScreen = nullptr;
    return hero;
}

//! The design's hero record (type 1, id 0) at (x, 200, z), looking along -z.
inline content::SDesignActor DesignHero(int x, int z)
{
    content::SDesignActor hero;
    hero.Record.ID = 0;
    hero.Record.Type = 1;
    hero.Record.Pos[0] = x;
    hero.Record.Pos[1] = 200;
    hero.Record.Pos[2] = z;
    hero.Record.LookAt[0] = x;
    hero.Record.LookAt[2] = z - 1000;
    hero.Record.Active = 1;
    hero.Properties = {100, 11, 12, 13, 14, 15, 16, 500};
    return hero;
}

//! The design's hero as MakePlaced makes it, every other level type a bare CActorBase: the same records without
//! their classes, for the benchmarks' baselines.
inline CActorBase* MakePlacedBare(int type)
{
    return type == 1 ? MakePlaced(type) : new CActorBase();
}

//! What every enemy level holds and how it steps: a Documents folder of its own (for the settings, checkpoints and
//! trophies its play saves), the game, the pad and the level managers, and the design's hero (type 1, made by
//! MakePlaced on this game and pad).
class CEnemyLevelBase
{
public:
    CEnemyLevelBase(const CEnemyLevelBase&) = delete;
    CEnemyLevelBase& operator=(const CEnemyLevelBase&) = delete;

    int FrameMs() const { return m_AI.GetAIFPSMode() == 1 ? 30 : 60; }

    //! The design's actor of id, or null.
    CActorBase* Actor(int id) const
    {
        CGameObject_Actor* record = m_AI.GetGameObjectManager()->GetActorObject(id);
        return record ? record->m_pActor : nullptr;
    }

    //! First made and last gone: everything the level saves, up to the game's going, lands in it.
    CTestDocuments m_Documents;
    CGame m_Game;
    CPad m_Pad;
    CAIManager m_AI;
    hero_test::CTestHero* hero = nullptr;
    bool m_bLoaded = false;

protected:
    CEnemyLevelBase()
        : m_Documents(std::filesystem::temp_directory_path() /
                      ("garvo_enemy_level_" + std::to_string(::getpid()) + "_" +
                       std::to_string(reinterpret_cast<uintptr_t>(this)))),
          m_AI(nullptr)
    {
    }
    ~CEnemyLevelBase() { EndLevel(); }

    //! The hero's home, clips and slots, the factories (placed: the level types', MakePlaced by default; temporary
    //! for spawn ids; null: the game's own makers), difficulty 1 with 3 lives, and the managers set up in a frame
    //! mode (1: 30 ms, 0: 60 ms).
    void BeginLevel(int mode, CActorBase::Factory temporary, CActorBase::Factory placed = &MakePlaced)
    {
        HeroHome() = {&m_Game, &m_Pad};
        hero_test::DefaultBankClips();
        CActor_Hero::SetSlotLoader(&hero_test::TestSlotLoader);
        CActorBase::SetFactories(placed, temporary);
        m_Game.SetSettingInt(SETTING_DIFFICULTY, 1);
        m_Game.SetSettingInt(SETTING_LIVES, 3);
        m_AI.InitializeAIManagerByStep();
        m_AI.SetAIFPSMode(mode);
        m_bBegun = true;
    }
    //! Releases the managers and undoes BeginLevel's set-up; once, before what the level ran on goes.
    void EndLevel()
    {
        if (!m_bBegun)
            return;
        m_bBegun = false;
        m_AI.Release();
        // The release deleted the game's effects manager, which a level may have handed the managers.
        m_AI.SetSpecialFXManager(nullptr);
        m_AI.ReleaseAIManager();
        CActorBase::SetFactories(nullptr, nullptr);
        CActor_Hero::SetSlotLoader(nullptr);
        HeroHome() = {};
    }
    //! The collision world, then (with effects: the game's effects manager, made as a stage load makes it, handed to
    //! the managers) the design and its actors, with its hero as the level's; m_bLoaded tells whether all loaded.
    void LoadLevel(const std::vector<uint8_t>& collision, const std::vector<uint8_t>& design, const char* name,
                   bool effects)
    {
        CBackGround* bg = m_AI.GetBackGround();
        bg->m_pPhysics = new CM3DXPhysics(bg);
        m_bLoaded = !collision.empty() && bg->m_pPhysics->LoadPhysicsFromMemory(collision.data(), collision.size(), 0,
                                                                                0, name) == CM3DXPhysics::LOAD_OK;
        if (effects)
        {
            m_Game.LoadSFX();
            m_AI.SetSpecialFXManager(m_Game.GetSpecialFXManager());
        }
        CGameObjectManager* objects = m_AI.GetGameObjectManager();
        if (!m_bLoaded || !objects->LoadDesign(design.data(), static_cast<long>(design.size()), name))
        {
            m_bLoaded = false;
            return;
        }
        CActorsManager* actors = m_AI.GetActorsManager();
        actors->StartLoadActorsFromGameObjectManager();
        while (actors->UpdateLoadActorsFromGameObjectManager() != 0)
        {
        }
        TakeHero();
    }
    //! The loaded design's hero becomes the level's hero.
    void TakeHero()
    {
        CGameObjectManager* objects = m_AI.GetGameObjectManager();
        objects->m_pHero = objects->FindHero();
        hero = dynamic_cast<hero_test::CTestHero*>(objects->m_pHero);
    }
    //! One level frame with the pad's keys as given (held or let go).
    void StepLevel()
    {
        m_Pad.UpdateKeyStatus();
        if (hero)
        {
            ++hero->m_nFrame;
            hero->m_nClock += static_cast<unsigned int>(FrameMs());
        }
        m_AI.Update(static_cast<float>(FrameMs()));
    }

private:
    bool m_bBegun = false;
};

//! One level: the managers, the collision world and the design's actors; the hero is the design's type-1 actor.
class CEnemyLevel : public CEnemyLevelBase
{
public:
    //! mode: 1 for 30 ms frames, 0 for 60 ms. placed: the level types' factory.
    CEnemyLevel(const std::vector<content::SDesignElement>& design, int mode,
                CActorBase::Factory placed = &MakePlaced)
    {
        const CEnemyWorld& world = CEnemyWorld::Get();
        BeginLevel(mode, nullptr, placed);
        m_Design = content::CDesignFileWriter::write(design);
        LoadLevel(world.Collision, m_Design, "enemies", false);
    }

    //! One level frame with the pad's keys as given (held or let go).
    void Frame() { StepLevel(); }

    std::vector<uint8_t> m_Design;
};

} // namespace enemy_stage
