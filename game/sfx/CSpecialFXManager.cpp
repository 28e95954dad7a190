// The stage's pooled special effects: pool hand-out, frame-mode adaptation, the shake mechanisms and the per-frame
// stepping and drawing of the shock wave and the pooled particles.
#include "game/sfx/CSpecialFXManager.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/EMaterialTypes.h"
#include "game/camera/CGameCamera.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/actors/ATTACK_PARAM.h"
#include "game/flow/CGamePlay.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/sfx/CLensFlare.h"
#include "game/sfx/CSfxBaleFireParticle.h"
#include "game/sfx/CSfxCastleDoorParticle.h"
#include "game/sfx/CSfxFootSmokeParticle.h"
#include "game/sfx/CSfxFootWaterWave.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSfxJumpSmokeParticle.h"
#include "game/sfx/CSfxObjectTrochoid.h"
#include "game/sfx/CSfxRollSmokeParticle.h"
#include "game/sfx/CSfxShockSmokeParticle.h"
#include "game/sfx/CSfxShockWave.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/ISfxParticle.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/system/CIrrDevice.h"
#include "game/system/GameAllocator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

using irr::core::vector3df;

namespace
{
// Both tables share one index with m_pSprite: bank 0 goes to the lens flare, bank 1 is the
// water-drop overlay, bank 2 the attack-fail mark. Keep the two lists in step when adding or
// moving an entry.
const char* const kSpriteBank[3] = {"sfx/halo.bsprite", "sfx/waterdrop.bsprite", "sfx/attack_fail.bsprite"};
const char* const kSpriteTexture[3] = {"sfx/halo.tga", "sfx/waterdrop.tga", "sfx/attack_fail.tga"};
// A fixed world point, projected to the screen each time Render2D draws the lens flare.
const vector3df kSun(-20000.0f, 20000.0f, -20000.0f);
// Groups of up, rest and down with shrinking height. The preset branch of Step does not clear the
// offset when it ends, so when the whole table is played it is the closing zeros that bring the
// view back to rest.
const int kPresetShake[SSfxShakeScreen::PRESET_LENGTH] = {20, 0, -20, 16, 0, -16, 10, 0, -10, 5, 0, -5, 0, 0, 0};
} // namespace

// Ranges of the particle pool in cursor order; slots 108..115 belong to none.
const CSpecialFXManager::SRange CSpecialFXManager::s_Ranges[RANGE_COUNT] = {
    {0, 31}, {32, 39}, {41, 41}, {42, 57}, {58, 61}, {62, 107}, {116, 119},
};

SSfxShakeScreen::SSfxShakeScreen()
{
    for (int i = 0; i < PRESET_LENGTH; ++i)
        m_aPreset[i] = kPresetShake[i];
}

// Three mechanisms write the same offset in turn: swing, then preset or jolt, then ramp. Each
// write replaces the offset instead of adding to it, so when several run in one frame the last one
// to write wins.
void SSfxShakeScreen::Step(vector3df& offset)
{
    // Swing: the index cycles every frame whatever the amplitude; the offset is written only with an amplitude.
    if (m_nSwingIndex >= m_nSwingLast)
    {
        // The wrap takes a frame of its own. With an amplitude of 6 and a last index of 3 the
        // vertical offset runs 6, 0, -6, 0 and then repeats, a cycle of four frames.
        m_nSwingIndex = 0;
        offset.set(0.0f, 0.0f, 0.0f);
    }
    else
    {
        if (m_nSwing != 0)
            offset.set(0.0f, static_cast<float>(m_aSwing[m_nSwingIndex]), 0.0f);
        ++m_nSwingIndex;
    }

    if (m_bActive)
    {
        if (m_eType == SHAKE_SCREEN_PRESET)
        {
            // Each table entry is written once per m_nPresetStep frames; with a step of 2, frames
            // 0, 2 and 4 write entries 0, 1 and 2, and the frames between add no write of their
            // own. The step must not be zero, and m_nPresetLength counts frames, so it may be at
            // most PRESET_LENGTH times the step for the index to stay inside the table.
            if (m_nPresetFrame % m_nPresetStep == 0)
                offset.set(0.0f, static_cast<float>(m_aPreset[m_nPresetFrame / m_nPresetStep]), 0.0f);
            if (++m_nPresetFrame >= m_nPresetLength)
            {
                // Rewound at the end, so that the next preset begins at the first entry.
                m_nPresetFrame = 0;
                m_bActive = false;
            }
        }
        else if (m_eType == SHAKE_SCREEN_JOLT)
        {
            // The frame that reaches the length clears the offset it has just written: the last jolt shown is the
            // one before it.
            static const int kSign[3] = {1, 0, -1};
            offset.set(0.0f, static_cast<float>(kSign[m_nJoltFrame % 3] * m_nJoltAmplitude), 0.0f);
            // A length of zero or less still takes one call: the counter becomes 1, the test
            // holds, and the jolt ends with a cleared offset.
            if (++m_nJoltFrame >= m_nJoltLength)
            {
                offset.set(0.0f, 0.0f, 0.0f);
                m_nJoltFrame = 0;
                m_bActive = false;
            }
        }
    }

    if (m_bRampActive)
    {
        // Example with rise 2, hold 1, fall 2, base 0 and peak 10: frames 0 to 4 give 0, -5, 10,
        // -10 and 5, and the sixth call clears the offset and ends the ramp. A phase of length
        // zero is skipped, and its division with it, because the rise branch needs g < r and the
        // fall branch is reached only when f is above zero.
        const int r = m_Ramp.Rise, h = m_Ramp.Hold, f = m_Ramp.Fall, g = m_nRampFrame;
        const float peak = static_cast<float>(m_Ramp.Peak), base = static_cast<float>(m_Ramp.Base);
        if (g >= r + h + f)
        {
            m_bRampActive = false;
            m_nRampFrame = 0;
            offset.set(0.0f, 0.0f, 0.0f);
            return;
        }
        float value;
        if (g < r)
            value = base + (peak - base) * static_cast<float>(g) / static_cast<float>(r);
        else if (g < r + h)
            value = peak;
        else
            value = base + (peak - base) * (1.0f - static_cast<float>(g - r - h) / static_cast<float>(f));
        // Odd frames flip the sign, which turns the smooth envelope into a shake around the rest
        // position.
        if (g & 1)
            value = -value;
        // Direction is used as it was stored, without normalising, so its length multiplies the
        // size of the shake.
        offset = m_Ramp.Direction * value;
        ++m_nRampFrame;
    }
}

// The 125 effect models, in loading order, with the getters' cursors.
const CSpecialFXManager::SSpriteRange CSpecialFXManager::s_SpriteRanges[17] = {
    {0, 3, "Actors/obj_forest_chip2.bdae", SPRITE_DESTROY, {}},
    {4, 7, "Actors/cart_chip2.bdae", SPRITE_FRUIT_DESTROY, {}},
    {8, 11, "Actors/cart_chip1.bdae", SPRITE_WATERMELON_DESTROY, {}},
    {12, 15, "Actors/obj_stone_chip.bdae", SPRITE_STONE_DESTROY, {}},
    {16, 19, "Actors/coin_effect.bdae", SPRITE_COIN_EFFECT, {}},
    {20, 23, "Actors/life_effect.bdae", SPRITE_LIFE_EFFECT, {}},
    {24, 39, "Actors/water_cirlce.bdae", SPRITE_WATER_WAVE, {}},
    {40, 55, "Actors/witchlight1.bdae", -1, {}},
    {56, 63, "Actors/witchlight1.bdae", SPRITE_CREATE_ENEMY, {}},
    {64, 71, "Actors/obj_forest_chip3_anim.bdae", SPRITE_BOMB_EFFECT, {"Plane01_add", "Plane02_add"}},
    {72, 76, "Actors/mule_effect.bdae", SPRITE_MULE_SMOKE, {}},
    {77, 80, "Actors/skeleton_dunpai_effect.bdae", SPRITE_DEFEND, {}},
    {81, 88, "Actors/lava_ball.bdae", SPRITE_LAVA_BOMB, {"all_add"}},
    {89, 96, "Actors/shuihua.bdae", SPRITE_SPRAY, {}},
    {97, 104, "Actors/water_cirlce_yellow.bdae", -1, {}},
    {105, 120, "Actors/water_cirlce_yellow.bdae", SPRITE_WATER_WAVE_YELLOW, {}},
    {121, 124, "Actors/long_effect.bdae", SPRITE_HIT_CHIP, {}},
};

namespace
{
//! The range of getter cursor c.
const CSpecialFXManager::SSpriteRange* SpriteRangeOfCursor(int c)
{
    // Ranges whose cursor is -1 are loaded but have no getter: the cursors asked for start at 0,
    // so slots 40 to 55 and 97 to 104 are not reached this way.
    for (const CSpecialFXManager::SSpriteRange& r : CSpecialFXManager::s_SpriteRanges)
        if (r.Cursor == c)
            return &r;
    return nullptr;
}

// Gives null when any link of the chain is missing. Update, Render and Render2D use that as their
// sign that there is nothing to step or draw.
CActor_Hero* HeroOf(CAIManager* driver)
{
    CActorsManager* actors = driver ? driver->GetActorsManager() : nullptr;
    return actors ? actors->GetHero() : nullptr;
}

CGameCamera* CameraOf(CAIManager* driver)
{
    return driver ? driver->GetGameCamera() : nullptr;
}

//! Closed intervals on every axis.
bool Overlaps(const irr::core::aabbox3df& a, const irr::core::aabbox3df& b)
{
    return a.MinEdge.X <= b.MaxEdge.X && b.MinEdge.X <= a.MaxEdge.X && a.MinEdge.Y <= b.MaxEdge.Y &&
           b.MinEdge.Y <= a.MaxEdge.Y && a.MinEdge.Z <= b.MaxEdge.Z && b.MinEdge.Z <= a.MaxEdge.Z;
}
} // namespace

CSpecialFXManager::CSpecialFXManager(CGame* game) : m_pGame(game)
{
    // The cursors are set here as well as in Load, so they point at the first slot of their range
    // from the start. An index without a range gets -1, which is not a slot and must not be used
    // to read the pool.
    for (int i = 0; i < PARTICLE_RANGES; ++i)
        m_nParticleCursor[i] = i < RANGE_COUNT ? s_Ranges[i].First : -1;
    for (int i = 0; i < SPRITE_CURSORS; ++i)
    {
        const SSpriteRange* range = SpriteRangeOfCursor(i);
        m_n3DSpriteCursor[i] = range ? range->First : -1;
    }
    for (ASprite*& bank : m_pSprite)
        bank = new ASprite();
    for (ASpriteInstance*& instance : m_pSpriteInstance)
        instance = new ASpriteInstance(nullptr);
    m_pLensFlare = GAME_NEW CLensFlare(this);
    m_pFootWaterWave = GAME_NEW CSfxFootWaterWave();
    m_pShockWave = GAME_NEW CSfxShockWave();
}

// Unload runs first because it still uses the foot water wave object. The instances go before the
// banks, since instance 0 was given a bank to play.
CSpecialFXManager::~CSpecialFXManager()
{
    Unload();
    for (ASpriteInstance*& instance : m_pSpriteInstance)
    {
        delete instance;
        instance = nullptr;
    }
    for (ASprite*& bank : m_pSprite)
    {
        if (bank)
            bank->drop();
        bank = nullptr;
    }
    delete m_pLensFlare;
    delete m_pFootWaterWave;
    delete m_pShockWave;
}

// Order matters: the sprite banks are loaded before the lens flare receives bank 0, and the
// particle pool is filled before the roll smoke is fetched for its first play. On a repeated Load,
// old particles are freed by SetPoolParticle, old trochoids are deleted, and existing trail nodes
// are kept.
void CSpecialFXManager::Load()
{
    if (!m_pGame)
        return;
    // 1. the shock wave
    m_pShockWave->SetVideoDriver(CIrrDevice::GetVideoDriver());
    CSfxShockWave::SInitParam wave; // centre 0, axis (0, -1, 0), 500 ms, 36 segments, radii 50/300
    m_pShockWave->Initialize(wave, "sfx/corla_effect_2.tga", "sfx/corla_effect_2.tga",
                             irr::video::EMT_TRANSPARENT_ADD_COLOR);
    // 2. the sprite banks; instance 0 plays the water-drop overlay
    for (int i = 0; i < 3; ++i)
        m_pSprite[i]->LoadSprite(kSpriteBank[i], kSpriteTexture[i]);
    m_pSpriteInstance[0]->SetASprite(m_pSprite[1]);
    m_pSpriteInstance[0]->Stop();
    m_pSpriteInstance[0]->SetPosition(0, 0);
    m_bBeadEffect = false;
    // 3. the effect models, hidden under the root, each freeing itself at the end of its clip
    for (const SSpriteRange& range : s_SpriteRanges)
        for (int i = range.First; i <= range.Last; ++i)
        {
            SSfx3DSprite& sprite = m_3DSprite[i];
            // A model that fails to load only loses its own slot; the rest of the range is still
            // tried.
            if (!sprite.Load(range.File, &SSfx3DSprite::AnimFinished, true))
                continue;
            for (const char* name : range.AddMaterials)
                if (name)
                    CActorBase::ModifyMaterialType(sprite.m_pNode, name, irr::video::EMT_TRANSPARENT_ADD_COLOR);
        }
    // 4. the cursors
    for (int i = 0; i < SPRITE_CURSORS; ++i)
    {
        const SSpriteRange* range = SpriteRangeOfCursor(i);
        m_n3DSpriteCursor[i] = range ? range->First : -1;
    }
    // 5. the lens flare
    m_pLensFlare->Load(m_pSprite[0]);
    // 6. the particle pool in slot order
    for (int slot = 0; slot < PARTICLE_SLOTS; ++slot)
    {
        // The kinds must agree with s_Ranges, or GetTyped will refuse the slot. The order of the
        // tests matters too: each upper bound relies on the lower slots being taken already, so
        // slot 41 has to be tested before slot <= 57 or it would become a hit chip. Slots 108 to
        // 115 match none of the numeric tests.
        ISfxParticle* p = nullptr;
        if (slot <= 31 || slot == DASH_SMOKE_SLOT)
            p = GAME_NEW CSfxFootSmokeParticle();
        else if (slot <= 39)
            p = GAME_NEW CSfxJumpSmokeParticle();
        else if (slot == 41)
            p = GAME_NEW CSfxRollSmokeParticle();
        else if (slot <= 57)
            p = GAME_NEW CSfxHitChipParticle();
        else if (slot <= 61)
            p = GAME_NEW CSfxCastleDoorParticle();
        else if (slot <= 107)
            p = GAME_NEW CSfxBaleFireParticle();
        else if (slot >= 116)
            p = GAME_NEW CSfxShockSmokeParticle();
        if (!p)
            continue;
        p->m_pGame = m_pGame;
        p->Load();
        SetPoolParticle(slot, p);
    }
    for (int i = 0; i < RANGE_COUNT; ++i)
        m_nParticleCursor[i] = s_Ranges[i].First;
    // 7. the trochoids
    for (CSfxObjectTrochoid*& trochoid : m_pTrochoid)
    {
        delete trochoid;
        trochoid = GAME_NEW CSfxObjectTrochoid(5, 8);
        trochoid->m_pGame = m_pGame;
    }
    // 8. pooled trail nodes have no parent: the manager steps and draws them itself
    for (CSfxTrailSceneNode*& node : m_pTrailNode)
    {
        if (!node)
            node = new CSfxTrailSceneNode(nullptr, CIrrDevice::GetSceneManager(), -1);
        node->SetWidth(10.0f);
    }
    m_nTrailCursor = 0;
    // 9. the foot water wave
    m_pFootWaterWave->m_pGame = m_pGame;
    m_pFootWaterWave->Load();
    // 10. the roll smoke played once far away and stopped: it plays without affectors from now on
    if (ISfxParticle* roll = GetRollSmokeParticle())
    {
        roll->Play(vector3df(-10000.0f, -100000.0f, -100000.0f), vector3df(0.0f, 0.0f, 0.0f), true);
        roll->Stop();
    }
}

// An AI manager set directly on this object takes precedence over the game's own. The result can
// be null. DashSmoke, BaleFireHits and UpdateBeadEffect use it unchecked, relying on Update having
// already found a hero through it.
CAIManager* CSpecialFXManager::Driver() const
{
    if (m_pAIManager)
        return m_pAIManager;
    return m_pGame ? m_pGame->GetAIManager() : nullptr;
}

// The entries are cleared first, so a stage without way points leaves no pointers from the
// previous one. Names are looked up as waterfall0, waterfall1 and so on, and the first missing
// number ends the search: with 0, 1 and 3 present only two are kept. The pointers are borrowed;
// nothing here frees them.
void CSpecialFXManager::ReloadWayPoint()
{
    for (CGameObject_WayPoint*& entry : m_pWaterfall)
        entry = nullptr;
    CAIManager* driver = Driver();
    CGameObjectManager* objects = driver ? driver->GetGameObjectManager() : nullptr;
    CGameObjectManager_WayPoint* points = objects ? objects->m_pWayPoints : nullptr;
    if (!points)
        return;
    for (int i = 0; i < WATERFALLS; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "waterfall%d", i);
        m_pWaterfall[i] = points->GetWayPointFromName(name);
        if (!m_pWaterfall[i])
            break;
    }
}

// Measures the full three-dimensional distance from the hero to each waterfall. A distance equal
// to the range is outside. The first empty entry ends the scan, which fits the way ReloadWayPoint
// fills the array without gaps.
bool CSpecialFXManager::IsInBeadEffectRange() const
{
    CActor_Hero* hero = HeroOf(Driver());
    if (!hero)
        return false;
    for (CGameObject_WayPoint* point : m_pWaterfall)
    {
        if (!point)
            break;
        const _ExportDefine_WayPoint& r = point->m_Record;
        const vector3df at(static_cast<float>(r.Pos[0]), static_cast<float>(r.Pos[1]), static_cast<float>(r.Pos[2]));
        // A waterfall's range is the record's word after the disabled flag.
        if (hero->m_vPos.getDistanceFrom(at) < static_cast<float>(r.Flags))
            return true;
    }
    return false;
}

// Hands out slots in rotation without looking for a free one, so the slot used longest ago is
// taken even if it is still playing. In the coin range 16 to 19 the fifth request gets slot 16
// again. The sprite comes back marked finished if it was cut short, and the caller has to start
// it, as Update does with Restart.
SSfx3DSprite* CSpecialFXManager::Get3DSpriteFromRange(int first, int last, int& cursor)
{
    if (first < 0 || last >= SPRITES_3D || first > last)
        return nullptr;
    // Brings a cursor that lies outside the range, such as the -1 of an unused one, back to the
    // first slot before it is used as an index.
    if (cursor < first || cursor > last)
        cursor = first;
    SSfx3DSprite* sprite = &m_3DSprite[cursor];
    if (!sprite->m_bFinished)
    {
        // A clip cut short is hidden and rewound, so the next user does not see the old effect's
        // last pose.
        sprite->m_bFinished = true;
        sprite->SetVisible(false);
        if (sprite->m_pTimeline)
        {
            sprite->m_pTimeline->setLoop(false);
            sprite->m_pTimeline->jumpTo(0);
        }
    }
    if (++cursor > last)
        cursor = first;
    // The rotation is taken once, at hand-out. Only slots 56 to 63 are turned again while they
    // play, in Update.
    if (CGameCamera* camera = CameraOf(Driver()))
        sprite->SetRotation(camera->GetCameraRationYFromInit());
    return sprite;
}

SSfx3DSprite* CSpecialFXManager::GetSprite(E_SPRITE_RANGE range)
{
    const SSpriteRange* r = SpriteRangeOfCursor(range);
    return r ? Get3DSpriteFromRange(r->First, r->Last, m_n3DSpriteCursor[range]) : nullptr;
}

// The sprites are shared, so both scales are set again on every hand-out; otherwise a value left
// by an earlier user would carry over.
SSfx3DSprite* CSpecialFXManager::GetWaterWaveSprite()
{
    SSfx3DSprite* sprite = GetSprite(SPRITE_WATER_WAVE);
    if (sprite && sprite->m_pTimeline)
        sprite->m_pTimeline->setScale(3.0f);
    if (sprite)
        sprite->SetScale(vector3df(1.0f, 1.0f, 1.0f));
    return sprite;
}

// There is a single mark, so a second attack-fail request restarts the one already playing. Any
// other type returns the same instance without starting it.
ASpriteInstance* CSpecialFXManager::Get2DSfx(int type)
{
    ASpriteInstance* mark = m_pSpriteInstance[2];
    if (mark && type == SFX_2DTYPE_ATTACK_FAIL)
        mark->StartAnim(m_pSprite[2], 0, 0, 0, 1);
    return mark;
}

// The flag decides whether Update feeds and steps the wave and whether Render draws it.
void CSpecialFXManager::OpenFootWaterWave()
{
    m_bFootWaterWave = true;
    m_pFootWaterWave->Start();
}

void CSpecialFXManager::CloseFootWaterWave()
{
    m_pFootWaterWave->Stop();
    m_bFootWaterWave = false;
}

// Rotates through the pool like the sprite getter; a node that is still active is reset and taken
// from its previous user. An empty slot returns null and leaves the cursor where it is.
CSfxTrailSceneNode* CSpecialFXManager::GetTrailNode()
{
    CSfxTrailSceneNode* node = m_pTrailNode[m_nTrailCursor];
    if (!node)
        return nullptr;
    if (node->IsActive())
    {
        node->m_bFading = true;
        node->Reset();
    }
    if (++m_nTrailCursor >= TRAIL_NODES)
        m_nTrailCursor = 0;
    return node;
}

// Takes the first free entry. When the list is full the node is left out without notice. There is
// no check for duplicates: a node added twice fills two entries, is stepped and drawn twice a
// frame, and needs two removals.
void CSpecialFXManager::AddTrailSfx(CSfxTrailSceneNode* node)
{
    for (CSfxTrailSceneNode*& entry : m_pTrailSfx)
        if (!entry)
        {
            entry = node;
            return;
        }
}

// Must be called before the node is destroyed, because Update and Render use every entry that is
// not null. A node that is not in the list changes nothing.
void CSpecialFXManager::RemoveTrailSfx(CSfxTrailSceneNode* node)
{
    for (CSfxTrailSceneNode*& entry : m_pTrailSfx)
        if (entry == node)
        {
            entry = nullptr;
            return;
        }
}

bool CSpecialFXManager::IsTrailRegistered(const CSfxTrailSceneNode* node) const
{
    for (const CSfxTrailSceneNode* entry : m_pTrailSfx)
        if (entry && entry == node)
            return true;
    return false;
}

int CSpecialFXManager::GetTrailSfxCount() const
{
    int n = 0;
    for (const CSfxTrailSceneNode* entry : m_pTrailSfx)
        n += entry ? 1 : 0;
    return n;
}

// Lifetimes and emission periods are counted in frames, so they are doubled when leaving the 15 Hz
// mode and halved on return: a life of 30 becomes 60 and then 30 again. Without an AI manager the
// 15 Hz mode is assumed. Halving an odd count first drops the half frame.
void CSpecialFXManager::SetFPS()
{
    CAIManager* driver = Driver();
    const int mode = driver ? driver->GetAIFPSMode() : AI_FPS_MODE_15HZ;
    for (ISfxParticle* p : m_pParticle)
    {
        // The mode stored in each particle keeps the conversion from being applied twice; without
        // it every call would scale the counts again.
        if (!p || p->m_nFPSMode == mode)
            continue;
        p->m_nFPSMode = mode;
        if (mode == AI_FPS_MODE_15HZ)
        {
            p->m_nLife /= 2;
            p->m_nEmitFrames /= 2;
        }
        else
        {
            p->m_nLife *= 2;
            p->m_nEmitFrames *= 2;
        }
    }
}

// Hands out the pool slot at the cursor and stops it first if it is playing, so a full range
// reuses its oldest particle. In the range 116 to 119 the fourth call takes slot 119 and sets the
// cursor back to 116. An empty slot returns null without moving the cursor.
ISfxParticle* CSpecialFXManager::GetParticle(E_PARTICLE_RANGE range)
{
    int& cursor = m_nParticleCursor[range];
    ISfxParticle* p = m_pParticle[cursor];
    if (!p)
        return nullptr;
    if (p->m_bPlaying)
        p->Stop();
    if (++cursor > s_Ranges[range].Last)
        cursor = s_Ranges[range].First;
    return p;
}

template <class T> T* CSpecialFXManager::GetTyped(E_PARTICLE_RANGE range)
{
    // Slots hold their range's kind once loaded; anything else in a slot is not handed out as that kind.
    ISfxParticle* p = m_pParticle[m_nParticleCursor[range]];
    // The kind is checked before GetParticle runs, so a slot of the wrong kind is neither stopped
    // nor skipped. GetParticle then reads the same cursor, which is why the static_cast is valid;
    // an empty slot passes through as null.
    if (p && !dynamic_cast<T*>(p))
        return nullptr;
    return static_cast<T*>(GetParticle(range));
}

CSfxFootSmokeParticle* CSpecialFXManager::GetFootSmokeParticle()
{
    return GetTyped<CSfxFootSmokeParticle>(RANGE_FOOT_SMOKE);
}

// The type is set back on each hand-out, since the previous user of the slot may have chosen
// another; callers that want a different one set it afterwards.
CSfxJumpSmokeParticle* CSpecialFXManager::GetJumpSmokeParticle()
{
    CSfxJumpSmokeParticle* p = GetTyped<CSfxJumpSmokeParticle>(RANGE_JUMP_SMOKE);
    if (p)
        p->SetType(CSfxJumpSmokeParticle::JUMPSMOKE_TYPE_0);
    return p;
}

// The range has the single slot 41, so each call returns the same particle and cuts off a roll
// smoke that is still playing.
CSfxRollSmokeParticle* CSpecialFXManager::GetRollSmokeParticle()
{
    return GetTyped<CSfxRollSmokeParticle>(RANGE_ROLL_SMOKE);
}

CSfxHitChipParticle* CSpecialFXManager::GetHitChipParticle()
{
    return GetTyped<CSfxHitChipParticle>(RANGE_HIT_CHIP);
}

CSfxCastleDoorParticle* CSpecialFXManager::GetCastleDoorParticle()
{
    return GetTyped<CSfxCastleDoorParticle>(RANGE_CASTLE_DOOR);
}

CSfxBaleFireParticle* CSpecialFXManager::GetBaleFireParticle()
{
    return GetTyped<CSfxBaleFireParticle>(RANGE_BALE_FIRE);
}

CSfxShockSmokeParticle* CSpecialFXManager::GetShockSmokeParticle()
{
    return GetTyped<CSfxShockSmokeParticle>(RANGE_SHOCK_SMOKE);
}

// The pool takes ownership: the particle is deleted later by a replacement or by Unload. Storing
// the pointer already in the slot does nothing, and null empties the slot. With a slot out of
// range the particle stays the caller's.
void CSpecialFXManager::SetPoolParticle(int slot, ISfxParticle* particle)
{
    if (slot < 0 || slot >= PARTICLE_SLOTS)
        return;
    if (m_pParticle[slot] && m_pParticle[slot] != particle)
    {
        m_pParticle[slot]->Unload();
        delete m_pParticle[slot];
    }
    m_pParticle[slot] = particle;
}

ISfxParticle* CSpecialFXManager::GetPoolParticle(int slot) const
{
    return slot >= 0 && slot < PARTICLE_SLOTS ? m_pParticle[slot] : nullptr;
}

// What a and b mean depends on the type: for the sustained swing a is the amplitude and b is
// unused, for the jolt b is a count of four-frame units. Preset and jolt share m_eType and
// m_bActive, so opening one replaces the other, while the swing depends only on m_nSwing and keeps
// running beside them.
void CSpecialFXManager::OpenSfxShakeScreen(SHAKE_SCREEN_TYPE type, int a, int b)
{
    if (type == SHAKE_SCREEN_SUSTAIN)
    {
        m_Shake.m_nSwing = a;
        m_Shake.m_aSwing[0] = a;
        m_Shake.m_aSwing[1] = 0;
        m_Shake.m_aSwing[2] = -a;
        m_Shake.m_nSwingIndex = 0;
        m_Shake.m_nSwingLast = 3;
    }
    else if (type == SHAKE_SCREEN_JOLT)
    {
        m_Shake.m_nJoltAmplitude = a;
        // Counts come from scripts and cinematic files: four frames a count, held within the int range.
        const long long length = 4LL * b;
        // A count of 3 gives 12 frames. A count of 600000000 would give 2400000000, which an int
        // cannot hold, so it is multiplied as a long long and cut to 2147483647.
        m_Shake.m_nJoltLength = static_cast<int>(std::clamp<long long>(length, INT_MIN, INT_MAX));
        m_Shake.m_nJoltFrame = 0;
    }
    m_Shake.m_eType = type;
    m_Shake.m_bActive = true;
}

// Changes the amplitude without touching the index, so a running swing goes on from its current
// phase. With 0, Step stops writing swing values and the next wrap clears the offset.
void CSpecialFXManager::SetSfxShakeScreenSwingForSustainType(int a)
{
    m_Shake.m_nSwing = a;
    m_Shake.m_aSwing[0] = a;
    m_Shake.m_aSwing[1] = 0;
    m_Shake.m_aSwing[2] = -a;
}

// Works on the stored copy, so the caller's parameters stay as they are. A direction of
// practically zero means along the camera's current view; without a camera it stays near zero and
// the ramp moves nothing visible. Starting again while a ramp runs restarts it from frame 0.
void CSpecialFXManager::OpenSfxShakeScreenNew(const SShakeScreenNewStartPrarm& param)
{
    m_Shake.m_Ramp = param;
    const vector3df& d = param.Direction;
    if (std::fabs(d.X) <= 1e-6f && std::fabs(d.Y) <= 1e-6f && std::fabs(d.Z) <= 1e-6f)
    {
        CAIManager* driver = Driver();
        if (CGameCamera* camera = driver ? driver->GetGameCamera() : nullptr)
            m_Shake.m_Ramp.Direction = camera->GetCameraCurView();
    }
    m_Shake.m_nRampFrame = 0;
    m_Shake.m_bRampActive = true;
}

// The zero has to be written to the camera too, because UpdateShakeScreenSfx reads the offset back
// from there each frame and the last shake would otherwise remain.
void CSpecialFXManager::CloseSfxShakeScreen()
{
    m_Shake.m_bActive = false;
    m_Shake.m_bRampActive = false;
    m_vShakeOffset.set(0.0f, 0.0f, 0.0f);
    CAIManager* driver = Driver();
    if (CGameCamera* camera = driver ? driver->GetGameCamera() : nullptr)
        camera->m_vShakeOffset = m_vShakeOffset;
}

// The camera holds the offset between frames: it is read, passed through Step and written back, so
// what Step leaves alone survives. Without a camera the member carries the value on.
void CSpecialFXManager::UpdateShakeScreenSfx()
{
    CAIManager* driver = Driver();
    CGameCamera* camera = driver ? driver->GetGameCamera() : nullptr;
    if (camera)
        m_vShakeOffset = camera->m_vShakeOffset;
    m_Shake.Step(m_vShakeOffset);
    if (camera)
        camera->m_vShakeOffset = m_vShakeOffset;
}

// Runs every frame while m_bCartSmoke is set, replaying one reserved slot directly instead of
// taking the next from a cursor. The hero is not checked here; Update has already done so.
void CSpecialFXManager::DashSmoke()
{
    CActor_Hero* hero = Driver()->GetActorsManager()->GetHero();
    auto* smoke = dynamic_cast<CSfxFootSmokeParticle*>(m_pParticle[DASH_SMOKE_SLOT]);
    if (!smoke)
        return;
    smoke->SetType(CSfxFootSmokeParticle::FOOTSMOKE_TYPE_2);
    // The hero keeps its own velocity: the smoke works on a normalised copy.
    vector3df dir = hero->m_vVelocity;
    dir.normalize();
    // The smoke starts 120 units from the hero along its motion: a velocity of (3, 0, 4) becomes
    // (0.6, 0, 0.8) and gives an offset of (72, 0, 96). A hero at rest gives a zero direction, so
    // the smoke starts at its own position.
    smoke->Play(hero->m_vPos + dir * 120.0f, vector3df(0.0f, 0.0f, 0.0f), false);
}

// Tests every burning fire against the hero and then against the registered effect-hit actors. It
// remembers nothing between frames, so standing in a fire hits again each frame for as long as
// IsAttackAble allows it.
void CSpecialFXManager::BaleFireHits(CActor_Hero* hero)
{
    CActorsManager* actors = Driver()->GetActorsManager();
    for (int slot = s_Ranges[RANGE_BALE_FIRE].First; slot <= s_Ranges[RANGE_BALE_FIRE].Last; ++slot)
    {
        ISfxParticle* fire = m_pParticle[slot];
        if (!fire || !fire->m_bPlaying || fire->m_bStopped)
            continue;
        const irr::core::aabbox3df* box = fire->GetBoundingBox();
        if (!box)
            continue;
        ATTACK_PARAM hit;
        hit.Type = ATTACK_TYPE_BALE_FIRE;
        hit.Damage = BALE_FIRE_DAMAGE;
        // Asked again for each fire, so a hit that makes the hero unattackable already counts for
        // the next fire in the same pass.
        irr::core::aabbox3df* hurt = hero->IsAttackAble(ATTACKTER_TYPE_COMBAT) ? hero->GetBeAttackBox() : nullptr;
        if (hurt && Overlaps(*hurt, *box))
            hero->BeAttacked(&hit);
        // The same hit record is reused for the other actors with their own damage, so the hero
        // has to be handled before this line.
        hit.Damage = BALE_FIRE_EFFECT_HIT_DAMAGE;
        // Bounded by the array size as well as by the count, so a count above MAX_EFFECT_HIT
        // cannot lead past the end. Empty entries are skipped below.
        for (int i = 0; i < actors->m_nEffectHitCount && i < CActorsManager::MAX_EFFECT_HIT; ++i)
        {
            CActorBase* actor = actors->m_pEffectHitActors[i];
            irr::core::aabbox3df* actorBox =
                actor && actor->IsAttackAble(ATTACKTER_TYPE_COMBAT) ? actor->GetBeAttackBox() : nullptr;
            if (actorBox && Overlaps(*actorBox, *box))
                actor->BeAttacked(&hit);
        }
    }
}

// The flag makes Render2D draw the overlay; instance 0 plays the water-drop bank.
void CSpecialFXManager::StartBeadEffect()
{
    m_bBeadEffect = true;
    m_pSpriteInstance[0]->StartAnim(m_pSprite[1], 0, 0, 320, 0);
}

void CSpecialFXManager::UpdateBeadEffect(CActor_Hero* hero)
{
    // Once started the overlay plays to its end before the conditions are looked at again.
    if (m_pSpriteInstance[0]->IsPlaying())
        return;
    // The session can be null, in which case the pause test is passed over. A pause is tested
    // first, so the overlay does not start again while the game is paused.
    auto* play = m_pGame ? static_cast<CGamePlay*>(m_pGame->GetSession(GAMESTATE_GAMEPLAY)) : nullptr;
    CGameObjectManager* objects = Driver()->GetGameObjectManager();
    // Without an object manager the stage is -1, which differs from 27, so the slide condition
    // below can still start the overlay.
    const int stage = objects ? objects->GetCurrentStageID() : -1;
    if (play && play->IsPaused())
        m_bBeadEffect = false;
    else if (IsInBeadEffectRange())
        StartBeadEffect();
    else if (hero->m_nState == HERO_STATE_SLIDE && hero->m_nSubState == 4 && stage != 27)
        StartBeadEffect();
    else
        m_bBeadEffect = false;
}

// Nothing is stepped without a hero. The particles move before BaleFireHits, so the fires are
// tested with the boxes of the current frame.
void CSpecialFXManager::Update()
{
    CActor_Hero* hero = HeroOf(Driver());
    if (!hero)
        return;
    // 1.-3. the shock wave, the lens flare, the particles
    m_pShockWave->Update(static_cast<int>(hero->m_fFrameTime));
    if (m_nLensFlare)
        m_pLensFlare->Update();
    for (ISfxParticle* p : m_pParticle)
        if (p)
            p->Update();
    // 4.-6. burning bale fires, the shakes, the dash smoke
    BaleFireHits(hero);
    UpdateShakeScreenSfx();
    if (m_bCartSmoke)
        DashSmoke();
    // 7. trochoids and trails
    for (CSfxObjectTrochoid* trochoid : m_pTrochoid)
        if (trochoid)
            trochoid->Update();
    for (CSfxTrailSceneNode* node : m_pTrailNode)
        if (node)
            node->Update();
    // These nodes belong to their actors and are only stepped and drawn here. A pooled node should
    // not be registered as well, since it would then be stepped twice a frame.
    for (CSfxTrailSceneNode* node : m_pTrailSfx)
        if (node)
            node->Update();
    // 8. sprite animations
    for (ASpriteInstance* instance : m_pSpriteInstance)
        if (instance && instance->IsPlaying())
            instance->Update();
    // 9. the enemy-creation sprites keep facing the camera
    if (CGameCamera* camera = CameraOf(Driver()))
        for (int i = 56; i <= 63; ++i)
            if (!m_3DSprite[i].m_bFinished && m_3DSprite[i].m_pNode)
                m_3DSprite[i].SetRotation(camera->GetRationByBillboard(m_3DSprite[i].m_pNode->getAbsolutePosition()));
    // 10. the water-drop overlay
    UpdateBeadEffect(hero);
    // 11. the water wave and a water ring a frame behind the wading hero
    if (m_bFootWaterWave)
    {
        vector3df dir = hero->m_vVelocity;
        dir.normalize();
        m_pFootWaterWave->AddTrailPoint(hero->m_vPos, dir);
        m_pFootWaterWave->Update();
        // Takes one of the 16 sprites in slots 24 to 39 each frame, so a ring is reused after at
        // most 16 frames, or sooner if other callers draw on the same range.
        SSfx3DSprite* ring = GetWaterWaveSprite();
        if (ring)
            ring->Restart(hero->m_vPos, false);
    }
}

void CSpecialFXManager::Render()
{
    if (!HeroOf(Driver()))
        return;
    m_pShockWave->Render();
    for (CSfxObjectTrochoid* trochoid : m_pTrochoid)
        if (trochoid)
            trochoid->Render();
    for (CSfxTrailSceneNode* node : m_pTrailNode)
        if (node)
            node->render(nullptr);
    for (CSfxTrailSceneNode* node : m_pTrailSfx)
        if (node)
            node->render(nullptr);
    if (m_bFootWaterWave)
        m_pFootWaterWave->Render();
    for (ASpriteInstance* instance : m_pSpriteInstance)
        if (instance && instance->IsPlaying())
            instance->Draw3D(instance->m_vPosition3D, 4.0f, 4.0f, 0, true);
}

bool CSpecialFXManager::ProjectToScreen(const vector3df& world, int width, int height, int& x, int& y)
{
    irr::scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
    irr::scene::ICameraSceneNode* camera = smgr ? smgr->getActiveCamera() : nullptr;
    if (!camera)
        return false;
    const irr::core::CMatrix4 clip = camera->getProjectionMatrix() * camera->getViewMatrix();
    float v[4];
    clip.transformVect(v, world);
    // Also keeps a w of zero away from the division below.
    if (v[3] <= 0.0f)
        return false; // behind the camera
    const float inv = 1.0f / v[3];
    x = static_cast<int>((v[0] * inv + 1.0f) * 0.5f * static_cast<float>(width));
    y = static_cast<int>((1.0f - v[1] * inv) * 0.5f * static_cast<float>(height));
    return true;
}

void CSpecialFXManager::Render2D()
{
    if (!HeroOf(Driver()))
        return;
    if (m_pLensFlare && m_nLensFlare)
    {
        const irr::core::dimension2d<int> screen = GetScreenSize();
        int x = 0, y = 0;
        // With the sun behind the camera, or no active camera, the flare is simply not drawn.
        if (ProjectToScreen(kSun, screen.Width, screen.Height, x, y))
            m_pLensFlare->Render(x, y, screen.Width, screen.Height, false);
    }
    if (m_bBeadEffect)
    {
        m_pSpriteInstance[0]->Update();
        m_pSpriteInstance[0]->Draw();
    }
}

// Frees what Load put in the pools and sets the pointers to null, so that Load can fill them again
// and the destructor can call this a second time. The sprite instances, the banks and the three
// effect objects stay until the destructor.
void CSpecialFXManager::Unload()
{
    for (SSfx3DSprite& sprite : m_3DSprite)
        sprite.Release();
    for (ISfxParticle*& p : m_pParticle)
    {
        if (!p)
            continue;
        p->Unload();
        delete p;
        p = nullptr;
    }
    for (CSfxObjectTrochoid*& trochoid : m_pTrochoid)
    {
        delete trochoid;
        trochoid = nullptr;
    }
    // Pooled trail nodes are the manager's; registered ones stay their actors'.
    for (CSfxTrailSceneNode*& node : m_pTrailNode)
    {
        // Scene nodes are reference counted: drop gives up the reference held since the node was
        // created in Load.
        if (node)
            node->drop();
        node = nullptr;
    }
    if (m_pFootWaterWave)
        m_pFootWaterWave->Unload();
}
