// Fuzzes the heroes: the hero (type 1), the flying hero (157) and the carried hero (193) on the hero's test stage, the
// companion (116) on its runway, the cart (174) on either ground, and the hero on a level among the props his
// abilities take (a climbing wall, a rope, a swing ring, a statue, a mirror, a chest, a lever, a besom and a raft). The
// input's first 32 bytes are a checkpoint record loaded into the hero, the next byte picks the frame mode, the hero
// and the ground, and every further command is one frame's input: pad keys, touches on the on-screen pad,
// accelerometer readings (not finite too), script calls (methods 8, 9 and 16 with any value), cinematic actor
// states, a step next to a prop, or any state set directly with any arguments, as other actors and scripts set them.
#include "tests/SharedDemoBundle.h"
#include "tests/game/enemies/EnemyStage.h"
#include "tests/game/hero/HeroStage.h"
#include "tests/game/hero/MuleStage.h"

#include "fuzz/FuzzLevelInput.h"
#include "fuzz/FuzzSaveFolder.h"

#include "game/flow/CGame.h"
#include "game/hero/CActor_HeroCart.h"
#include "game/input/CGamePad.h"
#include "game/input/CMouseEventManager.h"
#include "game/input/CTouchPad.h"
#include "game/system/CDevice.h"
#include "game/props/tables/PropTables.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CStageGenerator.h"

#include "engine/os/Printer.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

namespace
{
//! One game for the whole run (its pad, touch queue and accelerometer), started on the demo bundle.
CGame* SharedGame()
{
    static CGame* game = []
    {
        // The build's bundle when given (GARVO_BINARY_DIR, as the tests read it), else one written for the run.
        std::snprintf(g_AppPath, sizeof g_AppPath, "%s", testsupport::sharedDemoBundle().c_str());
        if (::chdir(g_AppPath) != 0)
            std::abort();
        auto* g = new CGame();
        g->OnInitialize();
        return g;
    }();
    return game;
}

//! A tilt component: mostly within a little over 1 g, now and then not finite or far out.
double Tilt(SFuzzReader& in)
{
    const uint8_t how = in.get<uint8_t>();
    switch (how % 16)
    {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return std::numeric_limits<double>::infinity();
    case 2:
        return -std::numeric_limits<double>::infinity();
    case 3:
        return static_cast<double>(in.get<int32_t>());
    default:
        return static_cast<double>(in.get<int8_t>()) / 100.0;
    }
}

//! The cart with its real-time clock driven by the frames, as the stages drive the hero's and the companion's.
class CFuzzCart : public CActor_HeroCart
{
public:
    unsigned int GetRealTimeMs() const override { return m_nClock; }
    unsigned int m_nClock = 0;
};

//! An actor joins a stage's actors, on the stage's ground and managers.
void AddActor(CActorsManager& actors, CActorBase* actor)
{
    actor->m_pBackGround = actors.m_pBackGround;
    actor->m_pAIManager = actors.m_pBackGround ? actors.m_pBackGround->m_pAIManager : nullptr;
    actors.m_ppActors[actors.m_nActorCount++] = actor;
    ++actors.m_nTempCount;
}

//! The cart on a ground of the hero's tests (the hero's stage or the companion's runway) with the level managers.
class CCartGround
{
public:
    CCartGround(int mode, const std::vector<uint8_t>& collision) : m_AI(nullptr)
    {
        m_AI.SetAIFPSMode(mode);
        m_pPhysics = new CM3DXPhysics(&m_BG);
        m_bLoaded = !collision.empty() && m_pPhysics->LoadPhysicsFromMemory(collision.data(), collision.size(), 0, 0,
                                                                           "cart") == CM3DXPhysics::LOAD_OK;
        m_BG.m_pPhysics = m_pPhysics;
        m_BG.m_pActorsManager = &m_Actors;
        m_BG.m_pAIManager = &m_AI;
        m_Actors.m_pGameObjectManager = &m_Objects;
        m_Actors.m_pBackGround = &m_BG;
        m_Actors.StartLoadActorsFromGameObjectManager();
        m_Record.m_Record.Type = 174;
        m_Record.m_Record.Pos[1] = 50;
        m_Record.m_Record.LookAt[1] = 50;
        m_Record.m_Record.LookAt[2] = -1000;
        m_Record.m_Record.Active = 1;
        // Hit points, the scene's own scale, the stomp's damage.
        m_Record.m_Record.PropertyCount = 8;
        m_Record.m_pProperties = new int[8]{100, 100, 0, 0, 0, 0, 10, 0};
        cart = new CFuzzCart();
        AddActor(m_Actors, cart);
        cart->m_nType = 174;
        cart->m_pGame = &m_Game;
        cart->m_pBlackScreen = nullptr;
        m_Objects.m_pHero = cart;
        cart->m_pLevelObject = &m_Record;
        cart->Initialize();
        m_Game.SetSettingInt(SETTING_DIFFICULTY, 1);
        m_Game.SetSettingInt(SETTING_LIVES, 3);
    }
    ~CCartGround() { m_Actors.ReleaseActors(); }
    CCartGround(const CCartGround&) = delete;
    CCartGround& operator=(const CCartGround&) = delete;

    CGame m_Game;
    CAIManager m_AI;
    CBackGround m_BG;
    CGameObjectManager m_Objects;
    CActorsManager m_Actors;
    CGameObject_Actor m_Record;
    CM3DXPhysics* m_pPhysics = nullptr;
    CFuzzCart* cart = nullptr;
    bool m_bLoaded = false;
};

//! Level ground at 0 with the props the hero's abilities take, each apart from the others, the hero in the middle.
class CAbilityLevel : public enemy_stage::CEnemyLevelBase
{
public:
    explicit CAbilityLevel(int mode)
    {
        BeginLevel(mode, nullptr);
        LoadLevel(Collision(), Design(), "abilities", false);
    }
    ~CAbilityLevel() { EndLevel(); }

    void Frame() { StepLevel(); }

private:
    static const std::vector<uint8_t>& Collision()
    {
        static const std::vector<uint8_t> collision = []
        {
            std::vector<uint8_t> bytes;
            const content::SStageLayout layout =
                content::CStageGenerator::makeLayout(content::CDemoPropStage::flatOptions(5, 0));
            content::CCollisionFileWriter writer;
            if (!content::CStageGenerator::addCollision(layout, writer, nullptr) || !writer.write(bytes, nullptr))
                bytes.clear();
            return bytes;
        }();
        return collision;
    }
    static const std::vector<uint8_t>& Design()
    {
        static const std::vector<uint8_t> design = []
        {
            using content::CDemoPropStage;
            std::vector<content::SDesignActor> actors = {CDemoPropStage::hero(0, 0, 0)};
            const int wall[2] = {-1000, -800}, ring[2] = {-1000, 800}, statue[2] = {1200, 600},
                      mirror[2] = {600, 1200}, chest[2] = {-600, 1200}, lever[2] = {-1400, 0}, besom[2] = {0, 1600};
            actors.push_back(CDemoPropStage::standing(1, 106, wall, 0, {0, 400, 2000}));
            actors.push_back(CDemoPropStage::standing(2, 105, ring, 0, {}));
            actors.push_back(CDemoPropStage::standing(3, 176, statue, 0, {5}));
            actors.push_back(CDemoPropStage::standing(4, 136, mirror, 0, {0, 1}));
            actors.push_back(
                CDemoPropStage::standing(5, 35, chest, 0, {0, AWARD_BONUS_COIN, 3, AWARD_BONUS_HEALTH, 1}));
            actors.push_back(CDemoPropStage::standing(6, 114, lever, 0, {}));
            actors.push_back(CDemoPropStage::standing(7, 241, besom, 0, {}));
            // A rope hanging 1000 high along z, between its two way points (after the camera routes' ids).
            std::vector<content::SDesignWayPoint> points = {
                content::CDemoCameraRoutes::point(11, 1000, 0, -1600, 12, "rope"),
                content::CDemoCameraRoutes::point(12, 1000, 0, -400, -1, "rope")};
            const int rope[2] = {1000, -1600};
            content::SDesignActor a = CDemoPropStage::standing(8, 162, rope, 0, {0, 0, 0});
            a.Record.WayPoint[0] = 11;
            a.Record.WayPoint[1] = -1;
            actors.push_back(a);
            // A raft to paddle (a stroke of 15), looking along +z.
            const int raft[3] = {1700, 0, -800};
            content::SDesignActor r = content::CDemoPlatforms::placed(9, 151, raft, {0, 0, 15});
            r.Record.LookAt[0] = raft[0];
            r.Record.LookAt[2] = raft[2] + 1000;
            actors.push_back(r);
            return CDemoPropStage::design(actors, {}, points);
        }();
        return design;
    }
};

//! The hero of this input on its stage, with the real-time clock its frames move.
struct SFuzzedHero
{
    SFuzzedHero(int type, int mode, bool runway)
    {
        if (type == 1 && runway)
        {
            Level = std::make_unique<CAbilityLevel>(mode);
            Loaded = Level->m_bLoaded;
            Hero = Level->hero;
            Actors = Level->m_AI.GetActorsManager();
        }
        else if (type == 116)
        {
            mule_test::SMuleStageOptions options;
            options.Mode = mode;
            MuleStage = std::make_unique<mule_test::CMuleStage>(options);
            Loaded = MuleStage->m_bLoaded;
            Hero = MuleStage->mule;
            Clock = &MuleStage->mule->m_nClock;
            Actors = &MuleStage->m_Actors;
        }
        else if (type == 174)
        {
            CartStage = std::make_unique<CCartGround>(
                mode, runway ? mule_test::BuildRunwayCollision() : hero_test::BuildStageCollision());
            Loaded = CartStage->m_bLoaded;
            Hero = CartStage->cart;
            Clock = &CartStage->cart->m_nClock;
            Actors = &CartStage->m_Actors;
        }
        else
        {
            hero_test::SHeroStageOptions options;
            options.Mode = mode;
            options.Type = type;
            HeroStage = std::make_unique<hero_test::CHeroStage>(options);
            Loaded = HeroStage->m_bLoaded;
            Hero = HeroStage->hero;
            Clock = &HeroStage->hero->m_nClock;
            Actors = &HeroStage->m_Actors;
        }
        FrameMs = mode == 1 ? 30 : 60;
    }

    std::unique_ptr<hero_test::CHeroStage> HeroStage;
    std::unique_ptr<mule_test::CMuleStage> MuleStage;
    std::unique_ptr<CCartGround> CartStage;
    std::unique_ptr<CAbilityLevel> Level;
    CActorsManager* Actors = nullptr;
    CActor_Hero* Hero = nullptr;
    unsigned int* Clock = nullptr;
    int FrameMs = 30;
    bool Loaded = false;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A level's taken coins save the settings file; the game reads it as it starts.
    fuzzSaveFolder("garvo_fuzz_hero_docs");
    // The game first, then the levels' world (its device and models), always in this order.
    SharedGame();
    enemy_stage::CEnemyWorld::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = []
    {
        irr::os::Printer::setLogLevel(irr::ELL_NONE);
        return true;
    }();
    (void)quiet;
    CGame* game = SharedGame();
    CPad* pad = game->GetPad();
    CMouseEventManager* events = game->GetMouseEventManager();
    CDevice* device = game->GetDevice();
    if (!pad || !events || !device)
        std::abort();

    static const int types[] = {1, 157, 193, 116, 174};
    const uint8_t setup = size > 32 ? data[32] : 0;
    SFuzzedHero stage(types[((setup >> 1) & 7) % 5], setup & 1, (setup & 0x20) != 0);
    if (!stage.Loaded || !stage.Hero)
        std::abort();
    CActor_Hero* hero = stage.Hero;
    if (size >= 32)
    {
        unsigned char record[32];
        for (int i = 0; i < 32; ++i)
            record[i] = data[i];
        int read = 0;
        hero->Load(record, &read);
        if (read != 32)
            std::abort();
    }
    auto* target = new hero_test::CTargetActor();
    target->m_vPos.set(300, 0, -400);
    AddActor(*stage.Actors, target);

    // The hero steers by the game's pad and the on-screen pad over it, the stick or the cross.
    pad->ClearKeyPress();
    events->Clear();
    game->GetTouchPad()->Clear();
    CGamePad gamePad(game);
    gamePad.m_pActorsManager = stage.Actors;
    gamePad.Init();
    gamePad.m_nPadType = (setup >> 4) & 1;
    hero->m_pPad = pad;
    hero->m_pGamePad = &gamePad;
    // The companion and the cart steer by the game's tilt.
    if (auto* mule = dynamic_cast<CActor_HeroMule*>(hero))
        mule->m_pTiltDevice = device;
    if (auto* cart = dynamic_cast<CActor_HeroCart*>(hero))
        cart->m_pDevice = device;
    static int fingers[2];

    // Key 15 switches the companion's manual run.
    static const int keys[] = {1, 2, 3, 4, 8, 10, 11, 12, 13, 15, 22};
    SFuzzReader in{data + (size > 33 ? 33 : size), size > 33 ? size - 33 : 0};
    for (int frame = 0; frame < 400 && in.n > 0; ++frame)
    {
        const uint8_t b = in.get<uint8_t>();
        switch (b >> 5)
        {
        case 0:
        case 1:
        case 2:
            pad->KeyClick(keys[(b & 0x0F) % 11], (b & 0x10) == 0);
            break;
        case 3:
        {
            // A finger goes down, moves or lifts anywhere on the 480 x 320 screen.
            void* finger = &fingers[b & 1];
            const int x = in.get<uint8_t>() * 2, y = in.get<uint8_t>() + in.get<uint8_t>() / 4;
            if ((b & 6) == 0)
                events->PadTouchEvent(x, y, finger);
            else if ((b & 6) == 2)
                events->PadUntouchEvent(x, y, finger);
            else
                events->PadMoveEvent(x, y, finger);
            break;
        }
        case 4:
            device->SetAccelerometer(Tilt(in), Tilt(in), Tilt(in));
            device->CalculateAngle();
            break;
        case 5:
        {
            static const int methods[] = {8, 9, 16, 16};
            int arg = (b & 8) ? in.get<int32_t>() : static_cast<int>(in.get<int8_t>());
            hero->ExecuteMethod(methods[b & 3], (b & 4) ? 0 : 1, &arg);
            break;
        }
        case 6:
            if (b & 16)
            {
                if (!hero->m_bInCinematic)
                {
                    hero->m_bInCinematic = 1;
                    hero->StartCinematic();
                }
                hero->SetCinematicActorState(static_cast<int8_t>(in.get<uint8_t>()) % 12);
            }
            else if (b & 8)
            {
                // A step next to another actor (a prop on the level), facing anywhere.
                CActorBase* near = fuzz_level::PickActor(stage.Actors, hero, in);
                if (near)
                {
                    const float x = in.get<int8_t>() * 4.0f, y = in.get<int8_t>() * 4.0f, z = in.get<int8_t>() * 4.0f;
                    hero->m_vPos = near->m_vPos + irr::core::vector3df(x, y, z);
                    hero->m_nAngleY = hero->m_nFacing = hero->m_nTargetFacing = in.get<uint16_t>();
                }
            }
            else if (hero->m_bInCinematic)
            {
                hero->m_bInCinematic = 0;
                hero->EndCinematic();
            }
            break;
        default:
        {
            // Any state, now and then one outside the table (0 and 46..63), with small or arbitrary arguments.
            const uint8_t which = in.get<uint8_t>();
            const int state = (b & 0x10) ? which % 64 : 1 + which % HERO_STATE_DEBUGMODE;
            const int a = (b & 1) ? in.get<int32_t>() : in.get<int8_t>();
            const int c = (b & 2) ? in.get<int32_t>() : in.get<int16_t>();
            hero->SetState(static_cast<HERO_STATE>(state), a, c);
            break;
        }
        }
        gamePad.Update();
        pad->UpdateKeyStatus();
        if (stage.Level)
        {
            // The level's frame moves the hero's clock and updates every actor, the hero among them.
            stage.Level->Frame();
            fuzz_level::CheckAllFinite(stage.Actors);
        }
        else
        {
            *stage.Clock += static_cast<unsigned int>(stage.FrameMs);
            hero->m_fFrameTime = static_cast<float>(stage.FrameMs);
            hero->Update();
        }
        events->Clear();
        game->GetTouchPad()->Clear();
        // The hero stays on its feet: a finite position, hit points never below 0, a known state.
        if (!std::isfinite(hero->m_vPos.X) || !std::isfinite(hero->m_vPos.Y) || !std::isfinite(hero->m_vPos.Z) ||
            !std::isfinite(hero->m_fBodyY) || hero->m_nHP < 0 || hero->m_nState < 1 || hero->m_nState > 45 ||
            hero->m_nFacing < 0 || hero->m_nFacing > 0xFFFF)
        {
            std::fprintf(stderr, "frame %d command %d: position %g %g %g body %g hp %d state %d facing %d\n", frame, b,
                         hero->m_vPos.X, hero->m_vPos.Y, hero->m_vPos.Z, hero->m_fBodyY, hero->m_nHP, hero->m_nState,
                         hero->m_nFacing);
            std::abort();
        }
    }
    int size32 = 0;
    unsigned char out[32];
    hero->Save(out, &size32);
    if (size32 != 32)
        std::abort();
    // The hero's node back under the root before the stage goes (a bind may have hung it elsewhere).
    int unbind = 0;
    if (hero->m_nType == 193)
        hero->ExecuteMethod(16, 1, &unbind);
    hero->m_pGamePad = nullptr;
    hero->m_pPad = nullptr;
    pad->ClearKeyPress();
    return 0;
}
