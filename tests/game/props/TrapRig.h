// A bare stage for the traps' unit tests: a level-object manager with a recording hero, a collision world, and a
// trap of a type made from a record with its properties, as the level factory makes it (no scene, no camera).
#pragma once

#include "game/hero/CActor_Hero.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysics.h"

#include <memory>
#include <vector>

namespace trap_test
{

//! The hero as the traps see him: what reaches his BeAttacked and METHOD_SETHP is kept, and his hit classes and box
//! are the test's to set.
struct SRecordingHero : CActor_Hero
{
    struct SHit
    {
        int Type;
        int Damage;
        CActorBase* Attacker;
    };
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        Hits.push_back({hit->Type, hit->Damage, hit->Attacker});
        return 0;
    }
    void METHOD_SETHP(int hp) override { SetHp.push_back(hp); }
    bool IsAttackAble(ATTACKTER_TYPE type) override { return Able[type == ATTACKTER_TYPE_MECHANISM ? 1 : 0]; }
    irr::core::aabbox3df* GetBeAttackBox() override { return HasBox ? &Box : nullptr; }
    //! His position and a box of half size h about a point raised by h from his feet.
    void StandAt(const irr::core::vector3df& at, float h = 100.0f)
    {
        m_vPos = at;
        Box.MinEdge = at - irr::core::vector3df(h, 0.0f, h);
        Box.MaxEdge = at + irr::core::vector3df(h, 2.0f * h, h);
    }

    std::vector<SHit> Hits;
    std::vector<int> SetHp;
    bool Able[2] = {true, true};
    bool HasBox = true;
    irr::core::aabbox3df Box;
};

struct STrapRig
{
    STrapRig()
    {
        Hero.AllocateProperties(1);
        Hero.m_nType = 1;
        Hero.StandAt(irr::core::vector3df(100000.0f, 0.0f, 100000.0f));
        Objects.m_pHero = &Hero;
        Back.m_pPhysics = new CM3DXPhysics(&Back);
    }
    ~STrapRig() { Objects.m_pHero = nullptr; }
    STrapRig(const STrapRig&) = delete;
    STrapRig& operator=(const STrapRig&) = delete;

    //! A trap of type T placed at at looking at lookAt, with the record's properties and first way point, made and
    //! initialised; its frame time frameMs.
    template <class T>
    std::unique_ptr<T> Make(int type, const std::vector<int>& properties, const irr::core::vector3df& at,
                            const irr::core::vector3df& lookAt, float frameMs = 30.0f)
    {
        Records.push_back(std::make_unique<CGameObject_Actor>());
        CGameObject_Actor& record = *Records.back();
        record.m_pManager = &Objects;
        record.m_Record.Type = type;
        record.m_Record.Active = 1;
        record.m_Record.Pos[0] = static_cast<int>(at.X);
        record.m_Record.Pos[1] = static_cast<int>(at.Y);
        record.m_Record.Pos[2] = static_cast<int>(at.Z);
        record.m_Record.LookAt[0] = static_cast<int>(lookAt.X);
        record.m_Record.LookAt[1] = static_cast<int>(lookAt.Y);
        record.m_Record.LookAt[2] = static_cast<int>(lookAt.Z);
        record.m_Record.WayPoint[0] = record.m_Record.WayPoint[1] = -1;
        record.m_Record.PropertyCount = static_cast<int>(properties.size());
        record.m_pProperties = new int[properties.size()];
        for (size_t i = 0; i < properties.size(); ++i)
            record.m_pProperties[i] = properties[i];
        auto made = std::make_unique<T>();
        made->m_pLevelObject = &record;
        made->m_pBackGround = &Back;
        made->m_fFrameTime = frameMs;
        made->Initialize();
        return made;
    }

    CGameObjectManager Objects;
    SRecordingHero Hero;
    CBackGround Back;
    std::vector<std::unique_ptr<CGameObject_Actor>> Records;
};

} // namespace trap_test
