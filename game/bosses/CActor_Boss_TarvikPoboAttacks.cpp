// The final boss's attacks: the attack sequences of the three phases, the magic balls and summons, the watch over the
// field, the eggs, the feathers and the casters' spells. Every actor made here may be missing (a full actor table):
// it is skipped.
#include "game/bosses/CActor_Boss_TarvikPobo.h"

#include "game/bosses/CActor_BlackBall.h"
#include "game/bosses/CActor_BlackHole.h"
#include "game/bosses/CActor_WeaponEgg.h"
#include "game/bosses/CActor_WeaponPlume.h"
#include "game/bosses/CEnemy_WitchStandMagic.h"
#include "game/bosses/projectiles/CActor_Projectile.h"
#include "game/bosses/tables/TarvikPoboTables.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CEnemy_Witch.h"
#include "game/enemies/CEnemy_WitchBesom.h"
#include "game/enemies/CEnemy_WitchChain.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>

using irr::core::vector3df;
using namespace tarvik_tables;

namespace
{
// Boss_Attack_ThrowEgg draws whole degrees, while std::cos and std::sin take radians.
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
// The besom and chain witches' summoned set-ups.
constexpr int BESOM_PATROL = 13000;
constexpr int BESOM_CHASE = 13000;
constexpr int BESOM_CHASE_TIME = 5;
constexpr int CHAIN_WITCH_PATROL = 20000;
constexpr int CHAIN_WITCH_CHASE = 20000;
constexpr int CHAIN_WITCH_CHASE_TIME = 3;
} // namespace

// --- the attack state ----------------------------------------------------------------------------------------------

void CActor_Boss_TarvikPobo::PorcessState_Attack()
{
    m_fStateTimer += m_fFrameTime;
    // Taken once, so an attack that raises m_nAttackCount during this step cannot change which
    // case is being run. The counter is the position in the phase's sequence: 0 to 6 in phase 0, 0
    // to 13 in phase 1 and 0 to 8 in phase 2.
    const int c = m_nAttackCount;
    if (m_nPhase == 0)
    {
        // Phase 0 has seven steps: a ball at 0, 3 and 6, and eggs at 1, 2, 4 and 5. Step 7 only
        // waits PHASE0_PAUSE before the first summons.
        if (c > 6)
        {
            if (m_fStateTimer > PHASE0_PAUSE)
                EnterState(STATE_MAGIC_BALL);
        }
        else if (c % 3 == 0)
        {
            if (m_fStateTimer > BALL_STEP_WAIT)
            {
                // One ball at a time: while one rolls the wait starts over without counting.
                CActorsManager* actors = Actors();
                if (!actors || !actors->FindFirstActor(SPAWN_BLACK_BALL))
                {
                    CastMagic(0, 0);
                    ++m_nAttackCount;
                }
                // Restarts the wait whether or not a ball was cast. With a ball still about, the
                // step stays at 0, 3 or 6 and is tried again after another BALL_STEP_WAIT.
                m_fStateTimer = 0.0f;
            }
        }
        else if (m_fStateTimer > (c % 3 == 1 ? m_fEggIntervalA : m_fEggIntervalB))
        {
            // No increment here, because Boss_Attack_ThrowEgg raises m_nAttackCount itself. A
            // second one would skip a step.
            Boss_Attack_ThrowEgg(false, 3);
            m_fStateTimer = 0.0f;
        }
    }
    else if (m_nPhase == 1)
    {
        // Two rounds of the seven-step table below, so step 13 (13 % 7 = 6) is the last volley and
        // 14 leaves for the summons.
        if (c > 13)
            EnterState(STATE_MAGIC_BALL);
        else if (m_bPhaseStart && m_fStateTimer > PHASE_START_WAIT)
        {
            m_fStateTimer = 0.0f;
            m_bPhaseStart = 0;
        }
        else
        {
            // One round is three casters, three eggs, two eggs, five eggs, three eggs, two eggs,
            // five eggs. The default case takes remainders 3 and 6 and is the one that waits for
            // the B interval.
            switch (c % 7)
            {
            case 0:
                if (m_fStateTimer > BALL_STEP_WAIT)
                {
                    for (int k = 0; k < CASTER_COUNT; ++k)
                        CastMagic(k, 0);
                    // Counted by hand since CastMagic leaves the counter alone, unlike the egg
                    // cases below.
                    ++m_nAttackCount;
                    m_fStateTimer = 0.0f;
                }
                break;
            case 1:
            case 4:
                if (m_fStateTimer > m_fEggIntervalA)
                {
                    Boss_Attack_ThrowEgg(true, 3);
                    m_fStateTimer = 0.0f;
                }
                break;
            case 2:
            case 5:
                if (m_fStateTimer > m_fEggIntervalA)
                {
                    Boss_Attack_ThrowEgg(true, 2);
                    m_fStateTimer = 0.0f;
                }
                break;
            default:
                if (m_fStateTimer > m_fEggIntervalB)
                {
                    Boss_Attack_ThrowEgg(false, 5);
                    m_fStateTimer = 0.0f;
                }
                break;
            }
        }
    }
    else if (m_fStateTimer > PHASE2_STEP_WAIT)
    {
        // Cleared before the switch, so the steps of phase 2 are all PHASE2_STEP_WAIT apart,
        // whatever they do.
        m_fStateTimer = 0.0f;
        switch (c % 9)
        {
        case 0:
            // The boss keeps no pointer to the hole. Later steps look it up again by its type, and
            // PorcessState_Watching takes its absence as the end of the round.
            if (CActorsManager* actors = Actors())
                if (CActor_BlackHole* hole = dynamic_cast<CActor_BlackHole*>(actors->CreateTempActor(SPAWN_BLACK_HOLE)))
                    hole->InitForCreate(WayPointFromEnd(1));
            CBossSkeleton::PlaySound(SOUND_BLACK_HOLE);
            ++m_nAttackCount;
            break;
        case 1:
        case 4:
        case 6:
            // The feather attack does not count itself, because PorcessState_Watching also throws
            // feathers outside the sequence. The step is therefore counted here.
            Boss_Attack_ThrowPlume();
            ++m_nAttackCount;
            break;
        case 2:
        case 5:
        case 7:
            CastMagic(0, 1);
            PlayClip(CLIP_CAST, false);
            ++m_nAttackCount;
            break;
        case 3:
            for (int k = 0; k < CASTER_COUNT; ++k)
                CastMagic(k, 0);
            ++m_nAttackCount;
            break;
        default:
            // Remainder 8 ends the round: the hole made at step 0 is put into its grow state and
            // the boss goes to watch it. The counter stays at 8 here and is set back to 0 by the
            // watching state once the hole is gone.
            if (CActorsManager* actors = Actors())
                if (CActor_BlackHole* hole = dynamic_cast<CActor_BlackHole*>(actors->FindFirstActor(SPAWN_BLACK_HOLE)))
                    hole->EnterState(HOLE_GROW_STATE);
            EnterState(STATE_WATCHING);
            break;
        }
    }
    // The three attack clips are played without looping, so the flying loop has to be started
    // again when one of them ends.
    if (ClipEnded(CLIP_CAST) || ClipEnded(CLIP_EGG) || ClipEnded(CLIP_FEATHER))
        PlayClip(CLIP_FLY, true);
}

// --- magic balls and summons ---------------------------------------------------------------------------------------

int CActor_Boss_TarvikPobo::SummonCount() const
{
    // Both indexes are forced into the table. The phase is clamped to 0 to 2, and the double
    // modulo keeps the column in 0 to 3 even for a negative counter: -1 gives (-1 + 4) % 4 = 3.
    const int phase = m_nPhase < 0 ? 0 : (m_nPhase > 2 ? 2 : m_nPhase);
    return SUMMON_TABLE[phase][((m_nSummonCount % 4) + 4) % 4];
}

// One timer runs through both moments: the effect at MAGIC_BALL_AT, then the witches at SUMMON_AT.
// m_bOneShot keeps the effect from being made again on each step in between and is cleared for the
// next summons.
void CActor_Boss_TarvikPobo::StepMagicBall()
{
    m_fStateTimer += m_fFrameTime;
    if (!m_bOneShot && m_fStateTimer > MAGIC_BALL_AT)
    {
        Boss_Attack_Effect_CreateMagicBall();
        m_bOneShot = 1;
    }
    if (m_fStateTimer > SUMMON_AT)
    {
        Boss_Attack_SummonWitch();
        m_bOneShot = 0;
        EnterState(STATE_WATCHING);
    }
}

void CActor_Boss_TarvikPobo::Boss_Attack_Effect_CreateMagicBall()
{
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    CGameCamera* camera = Camera();
    // The same count that Boss_Attack_SummonWitch reads later, as the summon counter only moves at
    // the end of that method. Effect i and witch i - 1 therefore share way point n - i.
    const int count = SummonCount();
    for (int i = 1; i <= count && fx; ++i)
    {
        SSfx3DSprite* sprite = fx->GetCreateEnemyEffectSprite();
        if (!sprite || !sprite->m_pNode)
            continue;
        const vector3df& at = WayPointFromEnd(i);
        if (camera)
            sprite->m_pNode->setRotation(camera->GetRationByBillboard(at));
        // Only a sprite that has finished is placed and shown. One still playing keeps its
        // position.
        if (sprite->m_bFinished)
        {
            sprite->m_bFinished = false;
            sprite->m_pNode->setVisible(true);
            sprite->m_pNode->setPosition(at);
            if (sprite->m_pTimeline)
                sprite->m_pTimeline->setLoop(false);
        }
    }
    CBossSkeleton::PlaySound(SOUND_MAGIC_BALL);
}

void CActor_Boss_TarvikPobo::Boss_Attack_SummonWitch()
{
    CActorsManager* actors = Actors();
    // The column picks the group. 0 and 1 give a besom witch followed by ordinary witches, 2 gives
    // the chain witch followed by besom witches, and 3 makes nobody though the counter still moves
    // on.
    const int column = ((m_nSummonCount % 4) + 4) % 4;
    const int count = SummonCount();
    for (int i = 0; i < count && actors; ++i)
    {
        vector3df at = WayPointFromEnd(1 + i);
        if (column == 0 || column == 1)
        {
            // The leader goes to the last way point and the others to the ones before it. With a
            // count of 3 and 12 way points they stand at indexes 11, 10 and 9.
            if (i == 0)
            {
                if (CEnemy_WitchBesom* witch = dynamic_cast<CEnemy_WitchBesom*>(actors->CreateTempActor(SPAWN_BESOM_WITCH)))
                {
                    witch->InitForCreate(BESOM_PATROL, BESOM_CHASE, BESOM_CHASE_TIME, at);
                    m_Summons.Put(SLOT_BESOM, witch);
                }
            }
            else if (i < SLOT_BESOM - SLOT_WITCH)
            {
                if (CEnemy_Witch* witch = dynamic_cast<CEnemy_Witch*>(actors->CreateTempActor(SPAWN_WITCH)))
                {
                    witch->InitForCreateByPobo(at);
                    m_Summons.Put(SLOT_WITCH + i, witch);
                }
            }
        }
        else if (column == 2)
        {
            // The chain witch has a slot of her own, so her besom companions use slots 4 and 5
            // (SLOT_BESOM + i). The bound of 3 on i keeps them from reaching slot 6.
            if (i == 0)
            {
                if (CEnemy_WitchChain* witch = dynamic_cast<CEnemy_WitchChain*>(actors->CreateTempActor(SPAWN_CHAIN_WITCH)))
                {
                    witch->InitForCreate(CHAIN_WITCH_PATROL, CHAIN_WITCH_CHASE, CHAIN_WITCH_CHASE_TIME, at);
                    m_Summons.Put(SLOT_CHAIN_WITCH, witch);
                }
            }
            else if (i < SLOT_CHAIN_WITCH - SLOT_BESOM)
            {
                if (CEnemy_WitchBesom* witch = dynamic_cast<CEnemy_WitchBesom*>(actors->CreateTempActor(SPAWN_BESOM_WITCH)))
                {
                    witch->InitForCreate(BESOM_PATROL, BESOM_CHASE, BESOM_CHASE_TIME, at);
                    m_Summons.Put(SLOT_BESOM + i, witch);
                }
            }
        }
    }
    // Raised even when no actor could be made, so the watching state still gets through the
    // phase's summons instead of repeating one.
    ++m_nSummonCount;
}

// --- watching ------------------------------------------------------------------------------------------------------

bool CActor_Boss_TarvikPobo::FieldClear() const
{
    // Any filled slot blocks the field. Slots are emptied through ClearSummonSlot, so a witch that
    // left without it would hold the boss in his watching state.
    for (int i = 0; i < m_Summons.Size(); ++i)
        if (m_Summons.Get(i))
            return false;
    // Only the first chain found is looked at. A chain in its spent state does not count, though
    // the actor still exists.
    if (CActorsManager* actors = Actors())
        if (const CActor_Projectile* chain = dynamic_cast<const CActor_Projectile*>(actors->FindFirstActor(SPAWN_CHAIN)))
            if (chain->GetState() != CHAIN_SPENT_STATE)
                return false;
    // A chain in the hero's hands is checked separately, through his weapon actor. Without a hero
    // this test blocks nothing.
    const CActor_Hero* hero = Hero();
    return !(hero && hero->m_pWeaponActor && hero->m_pWeaponActor->m_nType == SPAWN_CHAIN);
}

void CActor_Boss_TarvikPobo::PorcessState_Watching()
{
    m_fStateTimer += m_fFrameTime;
    // Phase 2 summons nobody here: it waits for the black hole to disappear and then starts over
    // with the big light. A missing actors manager counts as no hole, so the fight cannot hang on
    // it.
    if (m_nPhase == 2)
    {
        CActorsManager* actors = Actors();
        if (!actors || !actors->FindFirstActor(SPAWN_BLACK_HOLE))
        {
            m_bAlternate = 1;
            m_nAttackCount = 0;
            // The last way point, or index 0 when the list is empty, so the index never becomes
            // -1.
            m_nCurWayPoint = m_nWayPointCount > 0 ? m_nWayPointCount - 1 : 0;
            SetChaseState(CHASE_TURN);
            EnterState(STATE_BIG_LIGHT);
        }
        else if (m_fStateTimer > WATCH_INTERVAL)
            m_fStateTimer = 0.0f;
        return;
    }
    if (FieldClear())
    {
        // Each summons raises the counter by one, so from 0 a phase gets three (counter 0, 1 and
        // 2). With the counter at 3 and the field clear, the next phase begins.
        if (m_nSummonCount <= 2)
        {
            EnterState(STATE_MAGIC_BALL);
            // Leaves at once, so the interval attack and the clip check below do not run on top of
            // the state just entered.
            return;
        }
        if (m_nPhase == 0)
        {
            m_nPhase = 1;
            // Phase 0 left this above 6. Without the reset, phase 1 would begin in the middle of
            // its fourteen steps.
            m_nAttackCount = 0;
            m_fEggIntervalA = EGG_INTERVAL_A;
            m_fEggIntervalB = EGG_INTERVAL_B;
            // Starts the summon table's row for phase 1 at its first column and allows three more
            // summons.
            m_nSummonCount = 0;
            m_bAlternate = 1;
            m_bPhaseStart = 1;
            EnterState(STATE_ATTACK);
            return;
        }
        // Reached only from phase 1, since phase 2 returned above and phase 0 has just left for
        // the attack state.
        m_nPhase = 2;
        m_nCurWayPoint = m_nWayPointCount > 0 ? m_nWayPointCount - 1 : 0;
        m_nAttackCount = 0;
        m_bAlternate = 1;
        SetChaseState(CHASE_TURN);
        m_bPhaseStart = 1;
        EnterState(STATE_BIG_LIGHT);
        return;
    }
    if (m_fStateTimer > WATCH_INTERVAL)
    {
        m_fStateTimer = 0.0f;
        // While witches or a chain remain, the boss harasses the hero each WATCH_INTERVAL. Phase 0
        // throws feathers only; phase 1 alternates a spell with feathers, beginning with the spell
        // when m_bAlternate is 1.
        if (m_nPhase == 0)
            Boss_Attack_ThrowPlume();
        else if (m_bAlternate)
        {
            CastMagic(0, 1);
            PlayClip(CLIP_CAST, false);
            m_bAlternate = 0;
        }
        else
        {
            Boss_Attack_ThrowPlume();
            m_bAlternate = 1;
        }
    }
    if (ClipEnded(CLIP_FEATHER) || (m_nPhase == 1 && ClipEnded(CLIP_CAST)))
        PlayClip(CLIP_FLY, true);
}

// --- eggs and feathers ---------------------------------------------------------------------------------------------

float CActor_Boss_TarvikPobo::EggRadius(int count)
{
    // More eggs spread over a wider ring: 300 for two, 400 for three, and 500 for any other count,
    // such as the volley of five.
    return count == 2 ? 300.0f : (count == 3 ? 400.0f : 500.0f);
}

float CActor_Boss_TarvikPobo::EggDelay(int made)
{
    return MADE_EGG_DELAY + MADE_EGG_DELAY_STEP * static_cast<float>(made);
}

void CActor_Boss_TarvikPobo::Boss_Attack_ThrowEgg(bool homing, int count)
{
    CActorsManager* actors = Actors();
    const float radius = EggRadius(count);
    // The eggs leave from a point EGG_START_DROP below the spine bone.
    const vector3df start = BonePosition(m_pSpine) - vector3df(0.0f, EGG_START_DROP, 0.0f);
    const vector3df hero = HeroPosition();
    const int kind = homing ? 0 : 1;
    // The first egg is aimed at the hero's own position and is the only one whose kind depends on
    // homing. Those around him always get kind 0.
    if (actors)
        if (CActor_WeaponEgg* egg = dynamic_cast<CActor_WeaponEgg*>(actors->CreateTempActor(SPAWN_EGG)))
            egg->InitForCreate(start, hero, FIRST_EGG_DELAY, kind);
    int made = 0;
    for (int i = 1; i < count; ++i)
    {
        // The other count - 1 eggs each get their own sector, so they cannot all fall on one side.
        // For five eggs the step is 90 degrees and the sectors start at -180, -90, 0 and 90. A
        // count of 1 never enters the loop, so there is no division by zero.
        const float step = 360.0f / static_cast<float>(count - 1);
        const int a = CRandom::Random(static_cast<int>(step * static_cast<float>(i - 1) - 180.0f),
                                      static_cast<int>(step * static_cast<float>(i) - 180.0f));
        const float rad = static_cast<float>(a) * DEG_TO_RAD;
        const vector3df at(hero.X + radius * std::cos(rad), hero.Y, hero.Z + radius * std::sin(rad));
        // The height found is not used further; the test only drops targets with no ground below
        // them. The target keeps the hero's height.
        float ground = 0.0f;
        if (!GroundBelow(at.X, at.Z, ground))
            continue;
        if (CActor_WeaponEgg* egg = actors ? dynamic_cast<CActor_WeaponEgg*>(actors->CreateTempActor(SPAWN_EGG))
                                           : nullptr)
        {
            // The delay follows the number of eggs made, not i, so a skipped target leaves no gap
            // in the rhythm.
            egg->InitForCreate(start, at, EggDelay(made), 0);
            ++made;
        }
    }
    // Counts the volley even if no egg could be made. The egg steps of PorcessState_Attack depend
    // on this to advance.
    ++m_nAttackCount;
    CBossSkeleton::PlaySound(SOUND_THROW_EGG);
    PlayClip(CLIP_EGG, false);
}

void CActor_Boss_TarvikPobo::Boss_Attack_ThrowPlume()
{
    // The mask wraps the yaw into 0 to 65535 after the offset is added: a sum of 66000 becomes
    // 464.
    const vector3df dA = CVectorHelper::Vec3FromDegreeAndLen(1.0f, (m_nAngleY + FEATHER_YAW_A) & 0xFFFF);
    const vector3df dB = CVectorHelper::Vec3FromDegreeAndLen(1.0f, (m_nAngleY + FEATHER_YAW_B) & 0xFFFF);
    const vector3df hero = HeroPosition();
    const vector3df right = BonePosition(m_pRightHand);
    const vector3df left = BonePosition(m_pLeftHand);
    const vector3df starts[4] = {right, right, left, left};
    // The right hand throws one feather at the hero and one 300 to side A. The left hand throws
    // two to side B, 300 and 600 away, so the four land as a row through the hero.
    const vector3df targets[4] = {hero + dA * 300.0f, hero, hero + dB * 300.0f, hero + dB * 600.0f};
    CActorsManager* actors = Actors();
    for (int i = 0; i < 4 && actors; ++i)
        if (CActor_WeaponPlume* feather = dynamic_cast<CActor_WeaponPlume*>(actors->CreateTempActor(SPAWN_FEATHER)))
            feather->InitForCreate(starts[i], targets[i], hero, 0.0f, m_nPhase);
    CBossSkeleton::PlaySound(SOUND_THROW_FEATHER);
    PlayClip(CLIP_FEATHER, false);
}

// --- casters, bomb, hole -------------------------------------------------------------------------------------------

void CActor_Boss_TarvikPobo::CastMagic(int caster, int kind)
{
    // Casters are lasting actors of the weapon pool, used again for every cast. Slot 6 + caster
    // holds them, so caster must stay within 0 to 2.
    CEnemy_WitchStandMagic* witch = dynamic_cast<CEnemy_WitchStandMagic*>(Weapon(POOL_CASTER + caster));
    if (!witch)
        return;
    const vector3df at = WayPointFromEnd(1 + caster);
    // The caster is set up at the way point first and only then given the spell, in the same order
    // as in CastRing.
    witch->InitForCreate(at);
    witch->ActiveMagic(kind, at, this, 1, CAST_DURATION, true);
}

void CActor_Boss_TarvikPobo::CastRing()
{
    for (int k = 0; k < CASTER_COUNT; ++k)
        if (CEnemy_WitchStandMagic* witch = dynamic_cast<CEnemy_WitchStandMagic*>(Weapon(POOL_CASTER + k)))
        {
            const vector3df at = WayPointFromEnd(1 + k);
            witch->InitForCreate(at);
            // All three get kind 2, but the last argument is true for the first caster alone, so
            // the ring is raised once and not three times.
            witch->ActiveMagic(2, at, this, 1, RING_CAST_DURATION, k == 0);
        }
}

void CActor_Boss_TarvikPobo::HideCasters()
{
    // A state change only: the casters stay in the pool, where CastMagic and CastRing can set them
    // up again.
    for (int k = 0; k < CASTER_COUNT; ++k)
        if (CEnemy_WitchStandMagic* witch = dynamic_cast<CEnemy_WitchStandMagic*>(Weapon(POOL_CASTER + k)))
            witch->EnterState(CASTER_HIDDEN_STATE);
}

void CActor_Boss_TarvikPobo::DropBombBall()
{
    if (CActorsManager* actors = Actors())
        if (CActor_BlackBall* ball = dynamic_cast<CActor_BlackBall*>(actors->CreateTempActor(SPAWN_BLACK_BALL)))
            ball->InitForCreate(m_vPos, BOMB_BALL_SIZE, true);
}

void CActor_Boss_TarvikPobo::PauseBlackHole()
{
    // Looked up by type because no pointer to the hole is kept. With no hole in the level nothing
    // happens.
    if (CActorsManager* actors = Actors())
        if (CActor_BlackHole* hole = dynamic_cast<CActor_BlackHole*>(actors->FindFirstActor(SPAWN_BLACK_HOLE)))
            hole->EnterState(HOLE_PAUSE_STATE);
}
