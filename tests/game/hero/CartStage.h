// The cart's test stage, built with the content builder (stage generator and design writer) and played through the
// level world with the demo bundle mounted: a long flat field along the demo camera routes (the route runs along +x
// from (400, 1200), its checkpoint "CP1" at x 2000), the cart (type 174) placed on it. The cart is the level
// factory's test cart: its sounds and states recorded, its tilt read from a device of the test's own, its ready/go
// driven by the test.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_HeroCart.h"
#include "game/system/CDevice.h"

#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cart_test
{

using irr::core::vector3df;

//! A stage the bundle does not build, for these tests alone.
constexpr int STAGE = 17;
constexpr int CART_ID = 0;
//! Where the level record puts the cart (its y is the ground's 0 plus 50).
constexpr int CART_AT[2] = {-6000, 1200};
constexpr int CART_HP = 100;
//! The field: 80 x 24 tiles of 200, x -8000..8000, z -2400..2400, all level ground at 0.
constexpr int TILES_X = 80;

//! The test cart: what it plays and asks for, by frame.
class CTestCart : public CActor_HeroCart
{
public:
    void PlaySound(int id, bool loop) override
    {
        m_Played.push_back({m_nFrame, id});
        // One-shot sounds end at once; a looping one plays until stopped.
        if (loop)
            m_Looping.insert(id);
    }
    void StopSound(int id) override { m_Looping.erase(id); }
    bool IsSoundPlaying(int id) override { return m_Looping.count(id) != 0; }
    unsigned int GetRealTimeMs() const override { return static_cast<unsigned int>(m_nFrame) * 30u; }
    void SetState(HERO_STATE state, int a, int b) override
    {
        m_States.push_back({m_nFrame, static_cast<int>(state)});
        CActor_HeroCart::SetState(state, a, b);
    }
    bool IsReadyGoRunning() override { return m_nReadyGoLeft > 0 && m_nReadyGoLeft-- > 0; }
    void StartReadyGo() override
    {
        ++m_nReadyGoStarts;
        m_nReadyGoLeft = m_nReadyGoFrames;
    }

    bool Played(int id) const
    {
        for (const auto& p : m_Played)
            if (p.second == id)
                return true;
        return false;
    }
    int LastPlayedOf(std::initializer_list<int> ids) const
    {
        for (auto it = m_Played.rbegin(); it != m_Played.rend(); ++it)
            for (int id : ids)
                if (it->second == id)
                    return id;
        return -1;
    }

    std::vector<std::pair<int, int>> m_Played; //!< (frame, sound)
    std::set<int> m_Looping;
    std::vector<std::pair<int, int>> m_States; //!< (frame, state)
    int m_nFrame = 0;
    //! Frames the ready/go overlay runs once started (the test says).
    int m_nReadyGoFrames = 0;
    int m_nReadyGoLeft = 0;
    int m_nReadyGoStarts = 0;
};

//! The device the next cart made reads its tilt from.
inline CDevice*& CartDevice()
{
    static CDevice* device = nullptr;
    return device;
}

//! The level types' factory of these stages: type 174 the test cart (on the stage's game and pad), every other
//! type the game's makers.
inline CActorBase* MakeTestCart(int type)
{
    if (type != 174)
        return nullptr;
    auto* cart = new CTestCart();
    cart->m_pGame = enemy_stage::HeroHome().Game;
    cart->m_pPad = enemy_stage::HeroHome().Pad;
    cart->m_pDevice = CartDevice();
    cart->m_pBlackScreen = nullptr;
    return cart;
}

//! The tilt device, made before the stage's level.
struct SCartDevice
{
    SCartDevice() { CartDevice() = &m_Device; }
    ~SCartDevice() { CartDevice() = nullptr; }
    CDevice m_Device{nullptr};
};

inline std::vector<uint8_t> BuildStageArchive()
{
    content::SDesignActor cart = content::CDemoStage::placedActor(CART_ID, 174, CART_AT[0], CART_AT[1]);
    cart.Record.Pos[1] = cart.Record.LookAt[1] = 50;
    // Hit points, the scene's own scale (100 %), and the stomp's damage as property 6.
    cart.Properties = {CART_HP, 100, 0, 0, 0, 0, 10, 0};
    content::SStageOptions options = content::CDemoStage::baseOptions();
    options.Seed = STAGE;
    options.TilesX = TILES_X;
    options.Clearings.push_back({0, 0, options.TilesX - 1, options.TilesZ - 1, 0});
    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), options,
                                            content::CDemoPropStage::design({cart}), nullptr))
        return {};
    return zip.build();
}

inline const std::vector<uint8_t>& StageArchive()
{
    static const std::vector<uint8_t> archive = BuildStageArchive();
    return archive;
}

//! The device tilt reading for an angle in degrees (90 level, below 90 to the left).
inline void Tilt(CDevice& device, double degrees)
{
    device.SetAccelerometer(0.0, std::cos(degrees * 3.14159265358979 / 180.0), 0.0);
}

//! The cart stage in play at 30 ms (mode 1) or 60 ms (mode 0) frames, the device held level.
class CCartStage : public SCartDevice, public enemy_play::CEnemyPlayStage
{
public:
    //! stage, archive: another stage of type 174 (null archive: the bundle's own stage).
    explicit CCartStage(int mode = 1, bool nullDriver = true, int stage = STAGE,
                        const std::vector<uint8_t>* archive = &StageArchive())
        : SCartDevice(), CEnemyPlayStage(stage, mode, nullptr, archive, nullDriver, &MakeTestCart)
    {
        CGameObjectManager* objects = m_AI.GetGameObjectManager();
        cart = objects ? dynamic_cast<CTestCart*>(objects->m_pHero) : nullptr;
        Tilt(m_Device, 90.0);
    }

    //! One frame with the keys held (down from their first frame, up once no longer given) and pressed (down this
    //! frame only).
    void Step(std::initializer_list<int> held = {}, std::initializer_list<int> pressed = {})
    {
        std::set<int> now(held.begin(), held.end());
        for (int k : m_Held)
            if (!now.count(k))
                m_Touch.UnTouch(k);
        for (int k : now)
            if (!m_Held.count(k))
                m_Touch.Touch(k);
        m_Held = now;
        for (int k : pressed)
            m_Touch.Touch(k);
        if (cart)
            ++cart->m_nFrame;
        Frame();
        for (int k : pressed)
            if (!m_Held.count(k))
                m_Touch.UnTouch(k);
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }
    //! Frames until the cart has left PreWait, at most 20.
    bool RunStarted()
    {
        for (int i = 0; i < 20 && cart && cart->m_nState == HERO_STATE_PREWAIT; ++i)
            Step();
        return cart && cart->m_nState != HERO_STATE_PREWAIT;
    }
    CGameCamera* Camera() { return m_AI.GetGameCamera(); }

    CTestCart* cart = nullptr;
    std::set<int> m_Held;
};

} // namespace cart_test
