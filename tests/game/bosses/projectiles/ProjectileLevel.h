// A level for the projectiles' fuzz target and benchmark: the game's engine device on the null driver with the demo
// bundle's models and effects mounted as the content builder makes them (the kinds' models join as they land there),
// the demo stage's collision world (ground with holes, pits, slopes and steps), the stage's effects manager, and a
// design file written with the builder's design writer and read through the level managers: the real hero and an
// enemy whose CActor_Enemy::CreateCaster throws the run-time kinds. A frame is the play loop's: the level and its
// effects, the scene's animators, then drawAll with the actors' and effects' own drawing.
#pragma once

#include "tests/game/bosses/projectiles/ProjectileKinds.h"
#include "tests/game/enemies/EnemyStage.h"

#include "game/enemies/CActor_Enemy.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include "tools/content/CDemoBundle.h"

#include <memory>
#include <vector>

namespace projectile_level
{

//! The demo stage's ground lies around here.
constexpr int CENTRE = 2400;
//! The design id of the enemy that throws the run-time kinds; the placed throwers follow it.
constexpr int CASTER_ID = 1;
//! The caster's level type (a villager) and where it stands, beside the hero.
constexpr int CASTER_TYPE = 26;
constexpr int CASTER_OFFSET = 600;

//! What lives as long as the process: the device, the mounted content, the listed kinds and the collision file.
class CProjectileWorld
{
public:
    static CProjectileWorld& Get()
    {
        static CProjectileWorld world;
        return world;
    }

    //! Listed placed types and spawn ids whose class the factory makes.
    std::vector<int> Placed;
    std::vector<int> Spawned;
    std::vector<uint8_t> Collision;

private:
    CProjectileWorld()
    {
        irr::os::Printer::setLogger(nullptr);
        CIrrDevice::SetDriverType(irr::video::EDT_NULL);
        m_pDevice = std::make_unique<CIrrDevice>();
        // The bundle's models and effect files, stored as they are (the game mounts the same archives).
        for (const char* name : {"data2.bar", "sfx.bar", "data.bar"})
        {
            content::CZipWriter zip(true);
            for (const content::CDemoBundle::SEntry& entry : content::CDemoBundle::getEntries(name))
                zip.addEntry(entry.Name, entry.Data, content::EZM_STORED);
            m_Archives.push_back(zip.build());
            const std::vector<uint8_t>& bytes = m_Archives.back();
            irr::io::IReadFile* file = CIrrDevice::GetFileSystem()->createMemoryReadFile(
                bytes.data(), static_cast<irr::s32>(bytes.size()), name, false);
            CIrrDevice::GetFileSystem()->addZipFileArchive(file, true, false);
            file->drop();
        }
        Placed = projectile_kinds::LandedPlaced();
        Spawned = projectile_kinds::LandedSpawned();
        Collision = enemy_stage::DemoStageCollision();
    }

    std::unique_ptr<CIrrDevice> m_pDevice;
    std::vector<std::vector<uint8_t>> m_Archives;
};

//! The design's caster: an idle villager (its record switched off) beside the hero.
inline content::SDesignActor DesignCaster()
{
    content::SDesignActor caster;
    caster.Record.ID = CASTER_ID;
    caster.Record.Type = CASTER_TYPE;
    caster.Record.Pos[0] = CENTRE + CASTER_OFFSET;
    caster.Record.Pos[1] = 200;
    caster.Record.Pos[2] = CENTRE;
    caster.Record.LookAt[0] = CENTRE;
    caster.Record.LookAt[2] = CENTRE;
    caster.Record.Active = 0;
    caster.Record.WayPoint[0] = caster.Record.WayPoint[1] = -1;
    caster.Properties = {5, 0, 0, 0, 0, 1, 2000, 1500, 40};
    return caster;
}

//! One level of the world: the managers, the collision world, the effects manager and the design's actors.
class CProjectileLevel : public enemy_stage::CEnemyLevelBase
{
public:
    //! mode: 1 for 30 ms frames, 0 for 60 ms.
    CProjectileLevel(const std::vector<content::SDesignElement>& design, int mode)
    {
        const CProjectileWorld& world = CProjectileWorld::Get();
        BeginLevel(mode, nullptr);
        m_Game.CreateStageRecords();
        m_Design = content::CDesignFileWriter::write(design);
        LoadLevel(world.Collision, m_Design, "projectiles", true);
        m_bLoaded = m_bLoaded && hero != nullptr;
    }

    //! Holds an actor in view, as the camera would show it (the level has no camera route), or gives it back to the
    //! camera clip.
    static void HoldInView(CActorBase* actor, bool held)
    {
        actor->m_bNoCameraClip = held ? 1 : 0;
        if (held)
        {
            actor->m_bInView = 1;
            actor->SetVisiable(true);
        }
    }

    //! The design's enemy that throws, or null.
    CActor_Enemy* Caster() const { return dynamic_cast<CActor_Enemy*>(Actor(CASTER_ID)); }

    //! One play-loop frame of ms: the level with its effects, the scene's animators, then the drawing.
    void Step(float ms)
    {
        UpdateLevel(ms);
        Animate(ms);
        Render();
    }

    //! The level's part of a frame: the pad, the hero's clocks, the actors and the effects.
    void UpdateLevel(float ms)
    {
        m_Pad.UpdateKeyStatus();
        if (hero)
        {
            ++hero->m_nFrame;
            hero->m_nClock += static_cast<unsigned int>(ms);
        }
        m_AI.Update(ms);
    }

    //! The scene's animators by ms (the clips' clocks and their end callbacks).
    void Animate(float ms) { CIrrDevice::GetSceneManager()->update(ms, false); }

    //! drawAll with the actors' and effects' own drawing.
    void Render()
    {
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        driver->beginScene();
        CIrrDevice::GetSceneManager()->drawAll();
        m_AI.Render();
        if (CSpecialFXManager* fx = m_AI.GetSpecialFXManager())
            fx->Render();
        driver->endScene();
    }

    //! One frame of the level's frame mode, drawn or not.
    void Frame(bool drawn = true)
    {
        const float ms = static_cast<float>(FrameMs());
        UpdateLevel(ms);
        Animate(ms);
        if (drawn)
            Render();
    }

    std::vector<uint8_t> m_Design;
};

} // namespace projectile_level
