/*
 * Drives an enemy through a table of states, each row naming an entry and, but for the two last, a
 * step. Update advances the state first and places her model afterwards. Patrol fixes
 * m_vStrikePoint, and the bolts, the beam, the ground effect and the damage test then share that
 * one point, however the hero moves. The usual round is patrol, cast twice, lightning, rest and
 * patrol again; a blow she survives leads through hurt into rest, a deadly one into dying and
 * gone, or straight into removed. Her logical place m_vPos stays apart from the shown one,
 * m_vShownPos, by the hover height.
 */
#include "game/enemies/CEnemy_WitchAttack.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AITacticPatrolFast.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/bosses/projectiles/CActor_WeaponGuitarSound.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CBackGround.h"
#include "game/sfx/CSFX_ButterflyParticle.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/EMaterialTypes.h"

#include <iterator>

using irr::core::vector3df;

namespace
{
using Attack = CEnemy_WitchAttack;

// The two end states have no step because their entries do all the work. STATE_NONE has no row.
// The constructor takes the row count from the array itself, so a new row needs no other change
// there.
const SActorStateRow ATTACK_STATES[] = {
    {Attack::STATE_START, ACTOR_STATE_HANDLER(Attack, EnterStart), ACTOR_STATE_HANDLER(Attack, StepStart)},
    {Attack::STATE_DESCEND, ACTOR_STATE_HANDLER(Attack, EnterDescend), ACTOR_STATE_HANDLER(Attack, StepDescend)},
    {Attack::STATE_PATROL, ACTOR_STATE_HANDLER(Attack, EnterPatrol), ACTOR_STATE_HANDLER(Attack, StepPatrol)},
    {Attack::STATE_CAST, ACTOR_STATE_HANDLER(Attack, EnterCast), ACTOR_STATE_HANDLER(Attack, StepCast)},
    {Attack::STATE_LIGHTNING, ACTOR_STATE_HANDLER(Attack, EnterLightning),
     ACTOR_STATE_HANDLER(Attack, StepLightning)},
    {Attack::STATE_REST, ACTOR_STATE_HANDLER(Attack, EnterRest), ACTOR_STATE_HANDLER(Attack, StepRest)},
    {Attack::STATE_HURT, ACTOR_STATE_HANDLER(Attack, EnterHurt), ACTOR_STATE_HANDLER(Attack, StepHurt)},
    {Attack::STATE_DYING, ACTOR_STATE_HANDLER(Attack, EnterDying), ACTOR_STATE_HANDLER(Attack, StepDying)},
    {Attack::STATE_GONE, ACTOR_STATE_HANDLER(Attack, EnterGone), nullptr},
    {Attack::STATE_REMOVED, ACTOR_STATE_HANDLER(Attack, EnterRemoved), nullptr},
};

// Patrolling she flies (clip 0); the die component's requests show her falling (3 to 5).
const SEnemyClipRow ATTACK_CLIPS[] = {
    {EAAI_TACTIC_PATROL_FAST, 0, 1, 0}, {EAAI_TACTIC_PATROL, 0, 3, 0}, {EAAI_TACTIC_DIE, 0, 0, 0},
    {EAAI_TACTIC_DIE, 4, 4, 3},         {EAAI_TACTIC_DIE, 5, 5, 4},    {EAAI_TACTIC_DIE, 1, 3, 5},
    {EAAI_TACTIC_DIE, 6, 6, 5},
};

constexpr int CLIP_FLY = 0;
constexpr int CLIP_CAST = 1;
constexpr int CLIP_HURT = 2;
constexpr int SOUND_CAST = 399;
constexpr int SOUND_HURT = 384;
// Used for two separate draws in EnterPatrol: the extra wait of a first patrol and the interval
// before a strike.
constexpr int FIRST_DELAY_MIN = 3000;
constexpr int FIRST_DELAY_MAX = 5000;
constexpr int REST_MIN = 3000;
constexpr int REST_MAX = 8000;
//! The fast patrol walks first; its speed in hundredths of a unit per ms.
constexpr int PATROL_WALK_FIRST = 1;
constexpr float PATROL_SPEED = 200.0f;
constexpr float HINT_SCALE = 0.5f;
constexpr float HINT_RISE = 20.0f;
constexpr float STRIKE_RISE = 30.0f;
constexpr float STRIKE_SCALE = 6.0f;
// The length of a bolt's velocity vector; CastBolt multiplies the unit direction by it.
constexpr float BOLT_SPEED = 8.0f;
constexpr float BOLT_VARIANT = 3.0f;
constexpr float BEAM_THICKNESS = 3.0f;
//! The beam model's length along +z, and its clip's speed.
constexpr float BEAM_MODEL_LENGTH = 800.0f;
constexpr float BEAM_CLIP_SPEED = 2.0f;
constexpr float DIE_STRENGTH = 10.0f;
//! Her box's half size on the ground, its height, and the narrowest it may be along x and z.
constexpr float BOX_HALF = 180.0f;
constexpr float BOX_BOTTOM = 100.0f;
constexpr float BOX_TOP = 600.0f;
constexpr float BOX_SPAN_X = 60.0f;
constexpr float BOX_SPAN_Z = 40.0f;
constexpr float GEOM_RISE = 500.0f;
// The ground is looked for from this far below her shown place, and that height also stands in as
// the ground when there is no background to ask.
constexpr float SHADOW_LOOK_BELOW = 100.0f;
constexpr float SHADOW_RISE = 20.0f;
// The shadow gains one whole size for this much height between it and her.
constexpr float SHADOW_FADE = 3000.0f;
constexpr int SPARK_KIND = 3;

void LogWitch(const char* text)
{
    irr::os::Printer::log("attacking witch:", text, irr::ELL_WARNING);
}
} // namespace

// The five effect objects exist from here to the destructor, whether or not their models load, so
// the other methods use these pointers without testing them. What may be missing is a sprite's
// m_pNode.
CEnemy_WitchAttack::CEnemy_WitchAttack()
    : m_pHintSprite(new SSfx3DSprite()), m_pBeamSprite(new SSfx3DSprite()), m_pAuraSprite(new SSfx3DSprite()),
      m_pStrikeSprite(new SSfx3DSprite()), m_pSparkParticle(new CSFX_ButterflyParticle())
{
    SetStateTable(ATTACK_STATES, static_cast<int>(std::size(ATTACK_STATES)));
    SetClipMap(ATTACK_CLIPS, static_cast<int>(std::size(ATTACK_CLIPS)));
    SetFlightState(STATE_DYING);
    RefuseHits(STATE_HURT, STATE_GONE);
    m_pPatrolAI = OwnComponent(EAAI_TACTIC_PATROL_FAST);
    m_pDieAI = OwnComponent(EAAI_TACTIC_DIE);
}

// She owns the sprites and the particle. Unload is paired with the Load in Init through
// m_bParticleLoaded, so a witch deleted before Init only frees the particle object.
CEnemy_WitchAttack::~CEnemy_WitchAttack()
{
    for (SSfx3DSprite* sprite : {m_pHintSprite, m_pBeamSprite, m_pAuraSprite, m_pStrikeSprite})
        delete sprite;
    if (m_bParticleLoaded)
        m_pSparkParticle->Unload();
    delete m_pSparkParticle;
}

// --- set-up --------------------------------------------------------------------------------------------------------

void CEnemy_WitchAttack::Initialize()
{
    CActor_Enemy::Initialize();
    // Raised before Init, which copies m_vPos into m_vHome, so that home lies at the raised height
    // too. With the starting hover of -100 a placed witch is first shown 500 - 100 = 400 above her
    // record's place.
    m_vPos.Y += PLACED_RISE;
    m_vPrevPos = m_vPos;
    Init();
    InitEx();
    EnterState(STATE_START);
}

bool CEnemy_WitchAttack::LoadSprite(SSfx3DSprite* sprite, const char* file)
{
    // A node already there means an earlier Init loaded it; returning true lets the caller set
    // scale and material again without a second model.
    if (sprite->m_pNode)
        return true;
    if (!sprite->Load(file, SSfx3DSprite::AnimFinishedNew, false, m_pSceneManager))
    {
        irr::os::Printer::log("attacking witch: no effect model", file, irr::ELL_WARNING);
        return false;
    }
    if (sprite->m_pTimeline)
        sprite->m_pTimeline->jumpTo(0);
    return true;
}

// Written so that it can run again: sprites and particle are loaded once, while ranges, home,
// first-patrol flag and state are set afresh. m_vPos must be right before the call, since it
// becomes home.
void CEnemy_WitchAttack::Init()
{
    if (LoadEnemyScene(SCENE_FILE))
    {
        ApplyScale(SCENE_SCALE);
        // Her shadow lies on the ground under her hover, not under her node.
        m_pShadowNode = m_pSceneManager->loadColladaScene(SHADOW_FILE);
        if (m_pShadowNode && m_pSceneManager->getRootSceneNode())
            m_pSceneManager->getRootSceneNode()->addChild(m_pShadowNode);
    }
    if (LoadSprite(m_pHintSprite, HINT_FILE))
        m_pHintSprite->SetScale(vector3df(HINT_SCALE, HINT_SCALE, HINT_SCALE));
    // The beam adds its light to what lies behind it.
    if (LoadSprite(m_pBeamSprite, BEAM_FILE))
        ModifyMaterialType(m_pBeamSprite->m_pNode, "all_add", irr::video::EMT_TRANSPARENT_ADD_COLOR);
    LoadSprite(m_pAuraSprite, AURA_FILE);
    LoadSprite(m_pStrikeSprite, STRIKE_FILE);
    m_bEffectsOn = false;
    // Kind and game are handed over before Load, and the flag keeps a second Init from loading the
    // particle again.
    if (!m_bParticleLoaded)
    {
        m_pSparkParticle->m_pGame = m_pGame ? m_pGame : CGame::GetGame();
        m_pSparkParticle->m_nType = SPARK_KIND;
        m_pSparkParticle->Load();
        m_bParticleLoaded = true;
    }
    m_nPatrolRange = PATROL_RANGE;
    m_nAttackRange = ATTACK_RANGE;
    m_bFirstPatrol = true;
    m_vHome = m_vPos;
    // A witch set up with no hit points would otherwise count as spent from the start; with one
    // point the first blow that counts still has something to take.
    if (m_nHP < 1)
        m_nHP = 1;
    // Without her model she stays out of play.
    if (m_pSceneNode)
    {
        m_pSceneNode->setVisible(true);
        SetActive(true);
    }
    EnterState(STATE_START);
}

// The base places her first; the descent then replaces whatever state was set before. Home is the
// spawn point itself, without the hover height, which is kept apart in m_nHoverHeight.
void CEnemy_WitchAttack::InitForCreate(vector3df point)
{
    CActor_Enemy::InitForCreate(point);
    m_vHome = point;
    EnterState(STATE_DESCEND);
}

// --- the frame -----------------------------------------------------------------------------------------------------

void CEnemy_WitchAttack::Update()
{
    // In a cinematic no state step runs, so the state's clock and the attack stand still while her
    // node is still placed.
    if (m_bInCinematic)
    {
        UpdateCinematic();
        UpdateRotateAndPosition();
    }
    else if (m_bTempActor || IsVisiable() || InFlight())
    {
        // The dying body goes on while its blink hides it: stopped hidden it would never be gone nor counted.
        CActorBase::Update();
        // The target is looked up again in each update of these two opening states, ahead of the
        // step that may lead into patrol.
        if (m_eState == STATE_START || m_eState == STATE_DESCEND)
            m_pTarget = GetStageHero();
        UpdateState();
        UpdateRotateAndPosition();
    }
    UpdateForCameraClip();
}

void CEnemy_WitchAttack::UpdateForCameraClip()
{
    // The base's test is kept away from a body in flight or already taken out, whose showing and
    // hiding belong to the death states.
    if (m_eState == STATE_DYING || m_eState == STATE_GONE || m_eState == STATE_REMOVED)
        return;
    CActor_Enemy::UpdateForCameraClip();
}

void CEnemy_WitchAttack::UpdateRotateAndPosition()
{
    // m_vPos is lifted by the hover height only for the length of this call, because the base
    // places the node from it. It is put back at the end; without that the hover would be added
    // again every update and she would climb without limit.
    const vector3df logical = m_vPos;
    if (m_eState == STATE_DYING)
    {
        // The flight began at the shown place, so m_vPos already holds the body's real height here
        // and no hover is added.
        m_vShownPos = m_vPos;
        CActor_Enemy::UpdateRotateAndPosition();
        UpdateShadowInDie();
    }
    else
    {
        m_vPos.Y += static_cast<float>(m_nHoverHeight);
        m_vShownPos = m_vPos;
        CActor_Enemy::UpdateRotateAndPosition();
        if (m_pShadowNode)
        {
            float ground = m_vShownPos.Y - SHADOW_LOOK_BELOW;
            _M3DXIntersect_Info info{};
            if (m_pBackGround)
                m_pBackGround->GetHeightWithActor(m_vShownPos.X, m_vShownPos.Z, m_vShownPos.Y - SHADOW_LOOK_BELOW,
                                                  &ground, this, 1, &info);
            // With her shown at 1000 over ground at 400, the shadow lies at 420 and its scale is 1
            // + (1000 - 420) / 3000, about 1.19. Only x and z are scaled, so it stays flat.
            const float y = ground + SHADOW_RISE;
            const float s = 1.0f + (m_vShownPos.Y - y) / SHADOW_FADE;
            m_pShadowNode->setPosition(vector3df(m_vShownPos.X, y, m_vShownPos.Z));
            m_pShadowNode->setScale(vector3df(s, 1.0f, s));
        }
    }
    // Must come before m_vPos is restored: the geom belongs 500 above the shown place, not above
    // the logical one.
    PlaceBodyGeom(vector3df(m_vPos.X, m_vPos.Y + GEOM_RISE, m_vPos.Z), 0.0f);
    // A dying witch keeps what the base left in m_vPos, so that her flight carries on from there
    // in the next update.
    if (m_eState != STATE_DYING)
        m_vPos = logical;
}

// Only the aura is passed on, and only while m_bEffectsOn says patrol has lit it. Mark, beam and
// strike are switched by the attack itself, so showing her again cannot light them out of turn.
void CEnemy_WitchAttack::SetVisiable(bool visible)
{
    CActorBase::SetVisiable(visible);
    if (m_eState == STATE_DYING || m_eState == STATE_GONE || m_eState == STATE_REMOVED || !m_bEffectsOn)
        return;
    m_pAuraSprite->SetVisible(visible);
}

// --- hits ----------------------------------------------------------------------------------------------------------

irr::core::aabbox3df* CEnemy_WitchAttack::GetBeAttackBox()
{
    static const float lo[3] = {-BOX_HALF, BOX_BOTTOM, -BOX_HALF};
    static const float hi[3] = {BOX_HALF, BOX_TOP, BOX_HALF};
    m_BeAttackBox = TurnedFootprintBox(lo, hi, BOX_SPAN_X, BOX_SPAN_Z, m_vShownPos);
    return &m_BeAttackBox;
}

// Returns 1 only when a blow hurts her and she lives; ignored, shielded and deadly hits all return
// 0, so 0 does not mean that nothing happened.
int CEnemy_WitchAttack::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit || hit->Type == ATTACK_TYPE_HERO_HIP)
        return 0;
    // Dying, gone or removed she takes nothing more: a second death would fly and award again.
    if (IsDead() || m_eState == STATE_REMOVED)
        return 0;
    // A removal passes the shield, or it could not take her out while she patrols. Other blows
    // cost her no hit points in this state.
    if (m_eState == STATE_PATROL && hit->Type != ATTACK_TYPE_REMOVE)
    {
        // Shielded: the blow throws the hero back.
        if (CActor_Hero* hero = dynamic_cast<CActor_Hero*>(GetStageHero()))
            hero->SetState(HERO_STATE_RECOIL, 0, 0);
        return 0;
    }
    if (SubtractHitPoints(hit->Damage) > 0)
    {
        EnterState(STATE_HURT);
        AddAttackEffect();
        return 1;
    }
    PROPERTY_SET(0, 0);
    // A removal that uses up her hit points skips the flight, the hit effect and the award.
    if (hit->Type == ATTACK_TYPE_REMOVE)
    {
        EnterState(STATE_REMOVED);
        return 0;
    }
    EnterState(STATE_DYING);
    AddAttackEffect();
    AddAwardBouns();
    return 0;
}

// --- the record ----------------------------------------------------------------------------------------------------

void CEnemy_WitchAttack::Save(void* buffer, int* size)
{
    // The size is set to 0 and the buffer left untouched, so a caller that adds up sizes does not
    // move on. Load does the same, which keeps both sides in step.
    if (m_bTempActor)
    {
        if (size)
            *size = 0;
        return;
    }
    CEnemy_StateDriven::Save(buffer, size);
}

void CEnemy_WitchAttack::Load(void* buffer, int* size)
{
    if (m_bTempActor)
    {
        if (size)
            *size = 0;
        return;
    }
    CEnemy_StateDriven::Load(buffer, size);
}

void CEnemy_WitchAttack::OnRecordLoaded(bool alive)
{
    // Hiding the sprites is not enough: EndLightning also stops the sparks and clears m_bBeamOn,
    // so no beam from before the reload can go on hurting.
    HideSprites();
    EndLightning();
    if (alive)
        m_bFirstPatrol = true;
    else if (m_pShadowNode)
        m_pShadowNode->setVisible(false);
}

// --- what her bolts call back --------------------------------------------------------------------------------------

void CEnemy_WitchAttack::StartEleEffectOnGround(int sparks)
{
    m_pStrikeSprite->SetVisible(true);
    m_pStrikeSprite->PlayLooping(true);
    m_pStrikeSprite->SetPosition(m_vStrikePoint + vector3df(0.0f, STRIKE_RISE, 0.0f));
    m_pStrikeSprite->SetScale(vector3df(STRIKE_SCALE, STRIKE_SCALE, STRIKE_SCALE));
    if (sparks != 0)
        m_pSparkParticle->Play(m_vStrikePoint, vector3df(), false);
}

// Touches only what is seen: m_bBeamOn stays as it is, so a running beam goes on hurting after
// this call.
void CEnemy_WitchAttack::StopEleEffectOnGround()
{
    m_pStrikeSprite->SetVisible(false);
    m_pSparkParticle->Stop();
}

// --- states --------------------------------------------------------------------------------------------------------

void CEnemy_WitchAttack::EnterStart()
{
    CActorBase::SetCurrentAnimation(CLIP_FLY, true);
}

void CEnemy_WitchAttack::StepStart()
{
    EnterState(STATE_PATROL);
}

void CEnemy_WitchAttack::EnterDescend()
{
    CActorBase::SetCurrentAnimation(CLIP_FLY, true);
    // The spawner's height comes as a pointer to an int and is read once, on entry. Without it the
    // present hover stays; the starting -100 is below 600, so the first step would end the descent
    // at once.
    if (m_pStateArg)
        m_nHoverHeight = *static_cast<const int*>(m_pStateArg);
}

void CEnemy_WitchAttack::StepDescend()
{
    if (const CActorBase* hero = Hero())
        RotateToAim(hero->m_vPos);
    // Compared before the step, so that no height from a spawner wraps round.
    if (m_nHoverHeight < DESCENT_END + DESCENT_STEP)
    {
        m_nHoverHeight = DESCENT_END;
        EnterState(STATE_PATROL);
        return;
    }
    m_nHoverHeight -= DESCENT_STEP;
}

void CEnemy_WitchAttack::EnterPatrol()
{
    m_bTargetMarked = false;
    // The first patrol after set-up or a reload waits the longer, its delay drawn before the interval.
    if (m_bFirstPatrol)
    {
        // The clock starts below zero, which adds the first draw to the second. With draws of 4000
        // and 3000 the mark can come after 4000 + 3000 - 500 = 6500 ms and the cast after 7000.
        m_nStateTime = -CRandom::Random(FIRST_DELAY_MIN, FIRST_DELAY_MAX);
        m_bFirstPatrol = false;
    }
    m_nInterval = CRandom::Random(FIRST_DELAY_MIN, FIRST_DELAY_MAX);
    m_pAuraSprite->SetVisible(true);
    m_pAuraSprite->PlayLooping(true);
    m_bEffectsOn = true;
    if (!m_pPatrolAI)
        return;
    // The patrol is started anew on each entry from where she now stands, yet still round m_vHome,
    // so a fight elsewhere does not shift her area.
    SAITacticPatrolFastParam p;
    p.vStart = m_vPos;
    p.vHome = m_vHome;
    p.nPatrolKind = PATROL_WALK_FIRST;
    p.nStartFacing = m_nAngleY;
    p.fRadius = static_cast<float>(m_nPatrolRange);
    p.fWalkSpeed = PATROL_SPEED;
    p.pOwner = this;
    p.pTarget = Hero();
    p.fNoticeDistance = static_cast<float>(m_nAttackRange);
    p.bMayIdle = 0;
    m_pPatrolAI->Initialize(&p);
}

void CEnemy_WitchAttack::StepPatrol()
{
    if (m_pPatrolAI)
    {
        // She keeps her height: the patrol's ground move takes her over the ground, never down to it.
        const float height = m_vPos.Y;
        // The component works out place and facing; she then moves herself with x and z from it
        // and her own height.
        m_pPatrolAI->Update(FrameMs());
        SAITacticState state;
        m_pPatrolAI->GetAIStateData(&state);
        StepFreely(vector3df(state.vPos.X, height, state.vPos.Z));
        m_nAngleY = state.nFacing;
    }
    // The shown place is renewed after the state's step, so the glow trails her by one update.
    m_pAuraSprite->SetPosition(m_vShownPos);
    AIMath::AddMs(m_nStateTime, FrameMs());
    const CActorBase* hero = Hero();
    // With an interval of 4000 the mark is set from 3500 on and the cast follows from 4000. If the
    // hero comes near only at 6000, he is marked then and the cast starts in the next update. Once
    // marked, the strike goes ahead even if he leaves the range.
    if (hero && HeroWithin(static_cast<float>(m_nAttackRange)) && m_nStateTime >= m_nInterval - MARK_LEAD &&
        !m_bTargetMarked)
    {
        // The mark stays where the hero stood.
        m_bTargetMarked = true;
        m_vStrikePoint = hero->m_vPos;
        m_pHintSprite->SetPosition(m_vStrikePoint + vector3df(0.0f, HINT_RISE, 0.0f));
        m_pHintSprite->SetVisible(true);
        m_pHintSprite->PlayLooping(true);
    }
    else if (m_nStateTime >= m_nInterval && m_bTargetMarked)
    {
        m_pAuraSprite->SetVisible(false);
        m_bEffectsOn = false;
        // Reset here and not in EnterCast, which runs once for each bolt and would never get past
        // one.
        m_nCastCount = 0;
        EnterState(STATE_CAST);
    }
}

void CEnemy_WitchAttack::EnterCast()
{
    ++m_nCastCount;
    CActorBase::SetCurrentAnimation(CLIP_CAST, false);
}

void CEnemy_WitchAttack::StepCast()
{
    if (IsCurrentAnimPlayToTime(CAST_TIME))
    {
        PlaySoundInRange(SOUND_CAST, -1.0f, false);
        // She turns to where the hero is now, but the bolt still flies to the mark.
        if (const CActorBase* hero = Hero())
            RotateToAim(hero->m_vPos);
        CastBolt();
    }
    // Re-entering the same state plays the clip again for the next bolt: the count is 1 after the
    // first clip, so she casts once more, and 2 after the second, which leads to the lightning.
    if (IsAnimationEnd())
        EnterState(m_nCastCount < BOLTS_PER_ATTACK ? STATE_CAST : STATE_LIGHTNING);
}

vector3df CEnemy_WitchAttack::HandPosition()
{
    // The shown place is filled in beforehand as the fallback, and the flag keeps the log to one
    // line although every bolt and beam asks.
    vector3df at = m_vShownPos;
    if (!NodePosition(HAND_NODE, at) && !m_bNodeLogged)
    {
        m_bNodeLogged = true;
        LogWitch("no hand node: bolts and beam leave from her place");
    }
    return at;
}

void CEnemy_WitchAttack::CastBolt()
{
    const vector3df from = HandPosition();
    const vector3df way = m_vStrikePoint - from;
    // Cut down to whole units, so 1234.9 becomes 1234.
    int distance = AIMath::TruncToInt(way.getLength());
    const vector3df velocity = AIMath::NormalizedUnlessZero(way) * BOLT_SPEED;
    // Start point first, then velocity, three zeros and the variant; the order is what the maker
    // of the bolt reads, so it must not be changed on this side alone.
    float block[10] = {from.X,     from.Y,     from.Z, velocity.X, velocity.Y, velocity.Z, 0.0f, 0.0f, 0.0f,
                       BOLT_VARIANT};
    CActorBase* made = CreateCaster(BOLT_SPAWN_ID, block);
    // A cast of a null pointer gives null, so the one test below covers both nothing made and an
    // actor of another kind.
    auto* bolt = dynamic_cast<CActor_WeaponGuitarSound*>(made);
    if (!bolt)
    {
        // Nothing made, or no bolt: this one is skipped.
        if (made)
            made->SetActive(false);
        LogWitch("no bolt made: the cast throws none");
        return;
    }
    if (bolt->m_pSceneNode)
        bolt->m_pSceneNode->setScale(vector3df(2.0f, 2.0f, 1.0f));
    bolt->m_nLifetime = BOLT_LIFETIME;
    // The distance is passed as the address of a local, valid only during this call.
    bolt->SetOwnerParam(this, &distance);
}

void CEnemy_WitchAttack::EnterLightning()
{
    CActorBase::SetCurrentAnimation(CLIP_CAST, false);
    // Takes over the patrol's interval field; EnterPatrol draws it anew before it is needed there
    // again.
    m_nInterval = BEAM_TIME;
}

void CEnemy_WitchAttack::StepLightning()
{
    if (IsCurrentAnimPlayToTime(CAST_TIME))
    {
        PlaySoundInRange(SOUND_CAST, -1.0f, false);
        StartBeam();
    }
    AIMath::AddMs(m_nStateTime, FrameMs());
    // The time is counted from the state's start and the beam appears about 500 ms in, so it lasts
    // some 2500 ms. The update that ends it returns before any damage test.
    if (m_nStateTime >= m_nInterval)
    {
        EndLightning();
        EnterState(STATE_REST);
        return;
    }
    if (m_bBeamOn)
        BeamAttack();
}

void CEnemy_WitchAttack::StartBeam()
{
    // Kept for the whole strike: the beam is drawn and tested from this start even if her hand
    // moves on with the clip.
    m_vBeamStart = HandPosition();
    const vector3df way = m_vStrikePoint - m_vBeamStart;
    m_pBeamSprite->SetPosition(m_vBeamStart);
    m_pBeamSprite->SetRotation(
        CGameCamera::ShortestArc(vector3df(0.0f, 0.0f, 1.0f), AIMath::NormalizedUnlessZero(way)));
    // The model is stretched along its own z to reach the mark: 1600 units give 1600 / 800 = 2.
    // Thickness is set apart, so a long beam is no wider than a short one.
    m_pBeamSprite->SetScale(vector3df(BEAM_THICKNESS, BEAM_THICKNESS, way.getLength() / BEAM_MODEL_LENGTH));
    m_pBeamSprite->SetVisible(true);
    if (m_pBeamSprite->m_pTimeline)
        m_pBeamSprite->m_pTimeline->setScale(BEAM_CLIP_SPEED);
    m_pBeamSprite->PlayLooping(true);
    m_bBeamOn = true;
    StartEleEffectOnGround(1);
}

void CEnemy_WitchAttack::BeamAttack()
{
    CActorBase* hero = GetStageHero();
    const irr::core::aabbox3df* box = hero ? hero->GetBeAttackBox() : nullptr;
    // No hero leaves box null, so past this test hero can be used. The segment is a thin line from
    // hand to mark; the drawn thickness plays no part.
    if (!box || !SegmentHitsBox(m_vBeamStart, m_vStrikePoint, *box))
        return;
    // Every update the beam meets him; his own guard after a blow spaces the hits.
    if (hero->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        HitTarget(hero, ATTACK_TYPE_NORMAL, BEAM_DAMAGE);
}

// Works from any state, with or without a beam: it only hides, stops and clears, so hurt, death
// and reload can all call it. The aura is left alone, as it belongs to patrol.
void CEnemy_WitchAttack::EndLightning()
{
    m_pHintSprite->SetVisible(false);
    m_pBeamSprite->SetVisible(false);
    m_pStrikeSprite->SetVisible(false);
    m_pSparkParticle->Stop();
    m_bBeamOn = false;
}

void CEnemy_WitchAttack::HideSprites()
{
    for (SSfx3DSprite* sprite : {m_pHintSprite, m_pBeamSprite, m_pAuraSprite, m_pStrikeSprite})
        sprite->SetVisible(false);
}

void CEnemy_WitchAttack::EnterRest()
{
    CActorBase::SetCurrentAnimation(CLIP_FLY, true);
}

void CEnemy_WitchAttack::StepRest()
{
    AIMath::AddMs(m_nStateTime, FrameMs());
    // The rest's length is drawn anew every update.
    const int wait = CRandom::Random(REST_MIN, REST_MAX);
    // Before 3000 ms no draw can end the rest, and from 8000 every draw does. At 5500 about half
    // of them do, so with a draw each update she rarely rests near the full 8000. The clip's end
    // must fall in the same update.
    if (m_nStateTime >= wait && IsAnimationEnd())
        EnterState(STATE_PATROL);
}

void CEnemy_WitchAttack::EnterHurt()
{
    // A blow ends a strike under way: no beam left hanging, none to hurt later from where it was.
    EndLightning();
    CActorBase::SetCurrentAnimation(CLIP_HURT, false);
    PlaySoundInRange(SOUND_HURT, -1.0f, false);
}

void CEnemy_WitchAttack::StepHurt()
{
    // She goes to rest and not back to the strike, so a blow she survives costs her the whole
    // attack; the next one needs a new mark.
    if (IsAnimationEnd())
        EnterState(STATE_REST);
}

void CEnemy_WitchAttack::EnterDying()
{
    // Starts from the shown place, since m_vPos lacks the hover and the body would jump by that
    // height. The direction is level and taken from the hero.
    StartFlightFrom(m_pDieAI, m_vShownPos, LevelDirectionFromHero(m_vShownPos), DIE_STRENGTH, FLIGHT_FLUNG, true,
                    false);
    HideSprites();
    EndLightning();
    m_bEffectsOn = false;
    PlaySoundInRange(SOUND_HURT, -1.0f, false);
}

void CEnemy_WitchAttack::StepDying()
{
    // The state lasts as long as the flight; only its end leads to the final removal.
    if (StepFlight(m_pDieAI))
        EnterState(STATE_GONE);
}

void CEnemy_WitchAttack::EnterGone()
{
    FinalRemoval();
    if (m_pShadowNode)
        m_pShadowNode->setVisible(false);
}

// Takes her out by hand at once, without the flight and without FinalRemoval. Geom, sprites,
// shadow and model are each dealt with here, so anything new she shows must be hidden here as
// well.
void CEnemy_WitchAttack::EnterRemoved()
{
    RemoveBodyGeom();
    HideSprites();
    if (m_pShadowNode)
        m_pShadowNode->setVisible(false);
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    m_nRemoveDelay = REMOVAL_DELAY;
    SetActive(false);
}
