// A cart on its own, off any stage: its level record (full hit points, the scene's own scale, a stomp of 10), the
// managers it reaches and a scene manager of the test's to build its models in. Its frames are the cart's update
// alone.
#pragma once

#include "game/hero/CActor_HeroCart.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysics.h"

#include <cstdint>
#include <vector>

namespace irr::scene
{
class ISceneManager;
}

struct SCartAlone
{
    explicit SCartAlone(irr::scene::ISceneManager* smgr)
    {
        BG.m_pSceneManager = smgr;
        Record.m_Record.Type = 174;
        Record.m_Record.Active = 1;
        Record.m_Record.LookAt[2] = -1000;
        Record.m_Record.PropertyCount = 7;
        Record.m_pProperties = new int[7]{100, 100, 0, 0, 0, 0, 10};
        Cart = new CActor_HeroCart();
        Cart->m_pBackGround = &BG;
        Cart->m_pAIManager = &AI;
        Cart->m_pLevelObject = &Record;
        Cart->m_nType = 174;
        Cart->Initialize();
    }
    ~SCartAlone() { delete Cart; }
    SCartAlone(const SCartAlone&) = delete;
    SCartAlone& operator=(const SCartAlone&) = delete;

    //! A collision world to run on (the cart's own collision body is not in it); whether it loaded.
    bool LoadGround(const std::vector<uint8_t>& collision)
    {
        BG.m_pPhysics = new CM3DXPhysics(&BG);
        return BG.m_pPhysics->LoadPhysicsFromMemory(collision.data(), collision.size(), 0, 0, "cart") ==
               CM3DXPhysics::LOAD_OK;
    }

    //! Frames of 30 ms of the cart alone.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            Cart->m_fFrameTime = 30.0f;
            Cart->Update();
        }
    }

    CAIManager AI{nullptr};
    CBackGround BG;
    CGameObject_Actor Record;
    CActor_HeroCart* Cart = nullptr;
};
