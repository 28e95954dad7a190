// The villager boss: its states, hit handling with the damage sum, growth, effects, attack box and record.
#include "game/enemies/CEnemy_StrongBoss.h"

#include "game/enemies/ai/CEnemyAI.h"
#include "game/enemies/tables/VillagerStrongBossAttack.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/core/CMatrix4.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IVideoDriver.h"

#include <algorithm>
#include <cstring>

using irr::core::vector3df;

namespace
{
//! The body geom the boss blocks with, at set-up and when a record brings it back.
constexpr SEnemyBody STRONG_BOSS_BODY{200.0f, 500.0f, 200.0f};

using Row = SEnemyStateRow;

// state, clip, loop, speed, sound, flags (the sounds heard within a range are played by SetEnemyState)
const SEnemyStateRow STRONG_BOSS_STATES[] = {
    {ENEMY_STATE_WAIT, 0, false, 0, -1, 0},
    {ENEMY_STATE_ATTACK, 15, false, 0, -1, 0},
    {ENEMY_STATE_CHARGE, 1, false, Row::KEEP_SPEED, -1, 0},
    {ENEMY_STATE_REST, 2, false, Row::KEEP_SPEED, -1, 0},
    {ENEMY_STATE_HURT, 3, false, 0, -1, Row::FACE_HERO},
    {ENEMY_STATE_BOSS_REACTION, 8, false, 0, -1, 0},
    {ENEMY_STATE_BOSS_CHARGE, 16, false, Row::KEEP_SPEED, -1, 0},
    {ENEMY_STATE_BOSS_AIM, 17, false, Row::KEEP_SPEED, -1, 0},
};

// Answers null for a missing node, a node without animators or a null first animator. The effect
// code therefore tests the timeline as well as the node.
irr::scene::ITimelineController* FirstTimeline(irr::scene::ISceneNode* node)
{
    if (!node || node->getAnimators().empty())
        return nullptr;
    irr::scene::ISceneNodeAnimator* first = *node->getAnimators().begin();
    return first ? first->getTimelineCtrl() : nullptr;
}
} // namespace

CEnemy_StrongBoss::CEnemy_StrongBoss()
{
    // The table is a file-level constant, so the pointer kept here stays valid for the life of
    // every boss.
    m_bKeepsRecord = true;
    m_pStateTable = STRONG_BOSS_STATES;
    m_nStateTableSize = static_cast<int>(sizeof STRONG_BOSS_STATES / sizeof STRONG_BOSS_STATES[0]);
}

CEnemy_StrongBoss::~CEnemy_StrongBoss()
{
    DeleteEffect();
}

// --- set-up --------------------------------------------------------------------------------------------------------

void CEnemy_StrongBoss::Initialize()
{
    // The order matters from here on: the effects hang under the model and look up its nodes by
    // name, so InitEffect comes after LoadEnemyScene.
    CActor_Enemy::Initialize();
    if (LoadEnemyScene(SCENE_FILE))
        m_pSceneNode->setScale(vector3df(1.0f, 1.0f, 1.0f));
    UpdateRotateAndPosition();
    RecordSetUpPosition();
    StartHomeBehaviour(ENEMY_AI_STRONG_BOSS, 0);
    AddBodyGeom(STRONG_BOSS_BODY);
    LoadShadow();
    InitEffect();
}

// Timeline is cleared first, so after a failed load the caller holds null for both node and
// timeline. The scene becomes a child of the model and therefore moves, turns and grows with it.
irr::scene::ISceneNode* CEnemy_StrongBoss::LoadEffectScene(const char* file, float drop,
                                                          irr::scene::ITimelineController*& timeline)
{
    timeline = nullptr;
    if (!m_pSceneNode || !m_pSceneManager)
        return nullptr;
    irr::scene::ISceneNode* node = m_pSceneManager->loadColladaScene(file);
    if (!node)
    {
        irr::os::Printer::log("villager boss: no effect scene", file, irr::ELL_WARNING);
        return nullptr;
    }
    m_pSceneNode->addChild(node);
    timeline = FirstTimeline(node);
    if (timeline)
        timeline->setLoop(false);
    node->setVisible(false);
    if (m_pEffectDummy)
    {
        // The "Effect" node's place in the model's space, lowered by drop.
        m_pSceneNode->updateAbsolutePosition(true);
        vector3df p = m_pEffectDummy->getAbsolutePosition();
        // The drop is taken off in world space, before the change into model space: a dummy at
        // height 600 with a drop of 510 gives world height 90, which the inverse then turns into a
        // local position.
        p.Y -= drop;
        irr::core::CMatrix4 inverse;
        if (m_pSceneNode->getAbsoluteTransformation().getInverse(inverse))
            inverse.transformVect(p);
        node->setPosition(p);
    }
    return node;
}

void CEnemy_StrongBoss::InitEffect()
{
    m_nShakeCounter = -1;
    // Must be found before the two LoadEffectScene calls, which read m_pEffectDummy to place their
    // scenes. Without it the scenes stay where their files put them.
    m_pEffectDummy = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName("Effect") : nullptr;
    m_pDizzyNode = LoadEffectScene(DIZZY_FILE, 50.0f, m_pDizzyTimeline);
    m_nDizzyCounter = -1;
    m_pChargeNode = LoadEffectScene(CHARGE_FILE, 510.0f, m_pChargeTimeline);
    m_nChargeState = -1;
    m_nTrailCounter = -1;
    m_pTraceDummy = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName("trace") : nullptr;
}

// Can be called again without harm, as each pointer is cleared once its node is given up. The
// trail node is only told to fade, not removed, because it was borrowed from the effects manager.
void CEnemy_StrongBoss::DeleteEffect()
{
    ReleaseTrail();
    for (irr::scene::ISceneNode** node : {&m_pDizzyNode, &m_pChargeNode})
    {
        if (!*node)
            continue;
        (*node)->remove();
        (*node)->drop();
        *node = nullptr;
    }
    // The timelines came from animators of the nodes just given up, so the pointers must not
    // outlive them.
    m_pDizzyTimeline = nullptr;
    m_pChargeTimeline = nullptr;
}

// --- states --------------------------------------------------------------------------------------------------------

void CEnemy_StrongBoss::SetEnemyState(int state, int param)
{
    m_ePrevEnemyState = m_eEnemyState;
    m_eEnemyState = state;
    // Runs before the switch so that a case can replace the row's clip: a third punch first gets
    // clip 3 from the hurt row and then clip 18.
    ApplyStateRow(state);
    switch (state)
    {
    case ENEMY_STATE_ATTACK:
        HideDizzy();
        ReleaseTrail();
        PlaySoundInRange(SOUND_HOLD_POWER, SOUND_RANGE, false);
        break;
    case ENEMY_STATE_CHARGE:
        HideDizzy();
        ReleaseTrail();
        // Has to follow ReleaseTrail, which sets the counter to -1. The 0 makes the next
        // UpdateEffect start the trail.
        m_nTrailCounter = 0;
        PlaySoundInRange(SOUND_TURN, SOUND_RANGE, false);
        break;
    case ENEMY_STATE_REST:
        // The count starts only when there is something to show; UpdateEffect hides the halo again
        // on the 32nd update.
        if (m_pDizzyTimeline && m_pDizzyNode)
        {
            m_pDizzyNode->setVisible(true);
            m_pDizzyTimeline->jumpTo(0);
            m_nDizzyCounter = 0;
        }
        break;
    case ENEMY_STATE_HURT:
        HideDizzy();
        ReleaseTrail();
        // For this state param is the type of the hit, handed on by BeAttacked; a cinematic passes
        // 0.
        if (param == ATTACK_TYPE_HERO_PUNCH_THIRD)
        {
            // The cast cuts towards zero: a factor of 1.0 gives -10, one of 0.55 gives -5, and one
            // below 0.1 gives 0.
            m_nMoveSpeed = static_cast<int>(-10.0f * GetCurFrameUseTimeScaleFactor());
            SetCurrentAnimation(18, false);
        }
        PlaySoundInRange(SOUND_INJURE, -1.0f, false);
        break;
    case ENEMY_STATE_DIE:
        RemoveBodyGeom();
        // Arms the delayed screen shake that UpdateEffect counts down.
        m_nShakeCounter = 0;
        // The ending may put it down more than once (a script run twice, a restored beaten boss): one defeat.
        if (!m_bBeaten)
        {
            m_bBeaten = true;
            DefeatDie();
        }
        // Its record says beaten from now on, whatever hit points the ending left it.
        if (PROPERTY_GET(0) > 1)
            PROPERTY_SET(0, 1);
        break;
    case ENEMY_STATE_PRE_DIE:
        // Passes straight on to the die state, so the previous state recorded there is
        // ENEMY_STATE_PRE_DIE.
        SetEnemyState(ENEMY_STATE_DIE, 0);
        break;
    case ENEMY_STATE_RECOVER:
        SetCurrentAnimation(param == 0 ? 9 : 10, false);
        break;
    default:
        break;
    }
}

// --- hits ----------------------------------------------------------------------------------------------------------

bool CEnemy_StrongBoss::IsRushing(int state)
{
    return state == ENEMY_STATE_ATTACK || state == ENEMY_STATE_CHARGE || state == ENEMY_STATE_BOSS_CHARGE ||
           state == ENEMY_STATE_BOSS_AIM;
}

void CEnemy_StrongBoss::RecoilTarget()
{
    // The cast gives null for a missing target as well as for one that is not a hero, and then
    // nothing happens.
    if (CActor_Hero* hero = dynamic_cast<CActor_Hero*>(m_pTarget))
        hero->SetState(HERO_STATE_RECOIL, 0, 0);
}

// Three outcomes: a rushing boss shrugs the hit off, a boss with hit points is staggered or hurt
// (answer 1), and one without them sends the destroyed event. It relies on IsAttackAble for the
// hurt delay, which it does not test itself.
int CEnemy_StrongBoss::BeAttacked(ATTACK_PARAM* hit)
{
    // A beaten boss is out of the fight: a stray hit must neither hurt it back into play nor end it again.
    if (!hit || m_bBeaten)
        return 0;
    const int d = hit->Damage;
    m_nDamageSum += d;
    if (IsRushing(m_eEnemyState))
    {
        // Takes the damage back out, so hits during a rush do not bring the stagger nearer.
        m_nDamageSum -= d;
        if (hit->Type > 0)
            RecoilTarget();
        return 0;
    }
    const int hp = PROPERTY_GET(0);
    if (hp > 0)
    {
        // Restarts the wait that IsAttackAble measures against HURT_ACCEPT_MS.
        m_fHurtTime = 0.0f;
        // The sum is shared by all hit types, but the limit is that of the current hit. Spins of
        // 40 add up to 40, 80, 120 and stagger on the third; after two of them a punch of 10 makes
        // 90, which is above 50 and staggers at once.
        const int threshold =
            hit->Type == ATTACK_TYPE_HERO_HIP || hit->Type == ATTACK_TYPE_HERO_SPIN ? STAGGER_HEAVY : STAGGER_OTHER;
        if (m_nDamageSum > threshold)
        {
            // The staggering blow costs no hit points; they drop only in the other branch.
            SetEnemyState(ENEMY_STATE_BOSS_REACTION, 0);
            m_nDamageSum = 0;
            if (hit->Type != ATTACK_TYPE_HERO_SPIN)
                RecoilTarget();
        }
        else
        {
            // Outside damage must not overflow the hit points.
            const long long left = static_cast<long long>(hp) - d;
            PROPERTY_SET(0, static_cast<int>(std::max<long long>(left, -2147483647LL)));
            // Hit points may now be 0 or less while the boss is merely hurt: 5 less 20 leaves -15.
            // The next hit that gets through finds them so and takes the ending below.
            AddAttackEffect();
            SetEnemyState(ENEMY_STATE_HURT, hit->Type);
        }
        return 1;
    }
    // Beaten: the level script ends the fight.
    PROPERTY_SET(0, 1);
    // m_bBeaten is not set here; that happens when the script's ending enters the die state.
    EVENT_ONDESTROYED();
    HideDizzy();
    ReleaseTrail();
    return 0;
}

bool CEnemy_StrongBoss::IsAttackAble(ATTACKTER_TYPE /*type*/)
{
    if (m_bBeaten || m_nDamageSum > STAGGER_HEAVY)
        return false;
    // The rushing states answer true although they take no damage: the hit must reach BeAttacked
    // for the hero to be thrown back. States not listed, such as the stagger, recovery and death,
    // refuse it.
    switch (m_eEnemyState)
    {
    case ENEMY_STATE_WAIT:
    case ENEMY_STATE_ATTACK:
    case ENEMY_STATE_CHARGE:
    case ENEMY_STATE_REST:
    case ENEMY_STATE_BOSS_CHARGE:
    case ENEMY_STATE_BOSS_AIM:
        return true;
    case ENEMY_STATE_HURT:
        return m_fHurtTime > HURT_ACCEPT_MS;
    default:
        return false;
    }
}

irr::core::aabbox3df* CEnemy_StrongBoss::GetAttackBox()
{
    return GetTableAttackBox(VillagerStrongBossAttackTable());
}

// --- per update ----------------------------------------------------------------------------------------------------

void CEnemy_StrongBoss::SetScaleAll(const vector3df& scale)
{
    if (m_pSceneNode)
        m_pSceneNode->setScale(scale);
}

void CEnemy_StrongBoss::ExecuteMethod(int method, int argc, int* args)
{
    switch (method)
    {
    case SCRIPT_GROW:
        m_bGrowing = true;
        m_nGrowTime = 0;
        // The argument is hundredths of scale per second, turned into scale per millisecond: 50
        // gives 0.0005, which adds 1.0 to each axis after 2000 ms. Without an argument the rate is
        // 0 and the size holds.
        m_fGrowRate = (args && argc > 0 ? static_cast<float>(args[0]) : 0.0f) * 0.01f * 0.001f;
        m_vBaseScale = m_pSceneNode ? m_pSceneNode->getScale() : vector3df(1.0f, 1.0f, 1.0f);
        break;
    case SCRIPT_STOP_GROW:
        // The size reached so far stays, and m_vBaseScale is kept so that a later
        // SCRIPT_RESET_SCALE can return to it.
        m_bGrowing = false;
        m_nGrowTime = 0;
        m_fGrowRate = 0.0f;
        break;
    case SCRIPT_RESET_SCALE:
        SetScaleAll(m_vBaseScale);
        break;
    default:
        CActor_Enemy::ExecuteMethod(method, argc, args);
        break;
    }
}

void CEnemy_StrongBoss::METHOD_ACTIVATE(int on)
{
    // The arena's script runs each time the hero enters it: a beaten boss stays out of play.
    if (on != 0 && m_bBeaten)
        return;
    // Names CActorBase on purpose, passing over CActor_Enemy. Switching off goes through even for
    // a beaten boss.
    CActorBase::METHOD_ACTIVATE(on);
}

void CEnemy_StrongBoss::Update()
{
    CActor_Enemy::Update();
    if (m_bGrowing)
    {
        m_nGrowTime = static_cast<int>(static_cast<float>(m_nGrowTime) + m_fFrameTime);
        // Worked out afresh from the base scale and the total time, so nothing builds up in the
        // scale itself from update to update.
        const float add = static_cast<float>(m_nGrowTime) * m_fGrowRate;
        SetScaleAll(m_vBaseScale + vector3df(add, add, add));
    }
    UpdateEffect();
}

void CEnemy_StrongBoss::HideDizzy()
{
    if (m_pDizzyNode)
        m_pDizzyNode->setVisible(false);
    // In all these counters -1 means idle and 0 or more means counting.
    m_nDizzyCounter = -1;
}

// Forgetting the pointer stops UpdateEffect from adding points while the old trail fades out. A
// caller that wants a new trail sets the counter after this call.
void CEnemy_StrongBoss::ReleaseTrail()
{
    if (m_pTrailNode)
        m_pTrailNode->m_bFading = true;
    m_pTrailNode = nullptr;
    m_nTrailCounter = -1;
}

void CEnemy_StrongBoss::StartTrail()
{
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    // No free node simply means no trail for this rush; the counter still runs out in
    // UpdateEffect.
    m_pTrailNode = fx ? fx->GetTrailNode() : nullptr;
    if (!m_pTrailNode)
        return;
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    m_pTrailNode->getMaterial(0)->setTexture(0, driver ? driver->getTexture(TRAIL_TEXTURE) : nullptr);
    // Desktop machines take the full trail, never the low-end one.
    m_pTrailNode->Start(STrailStartParam::GetStrongBossHitTrailParam());
}

void CEnemy_StrongBoss::UpdateEffect()
{
    // Incremented before the test, so a counter armed with 0 fires on the 20th update, and the -1
    // afterwards makes it fire once.
    if (m_nShakeCounter >= 0 && ++m_nShakeCounter >= SHAKE_DELAY_UPDATES)
    {
        if (CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr)
            fx->OpenSfxShakeScreen(SHAKE_SCREEN_PRESET, 0, 0);
        m_nShakeCounter = -1;
    }
    if (m_nDizzyCounter >= 0 && ++m_nDizzyCounter >= DIZZY_UPDATES)
        HideDizzy();
    if (m_nTrailCounter >= 0)
    {
        ++m_nTrailCounter;
        // True on a single update, the first after the charge began, so one rush asks for one
        // trail.
        if (m_nTrailCounter == 1)
            StartTrail();
        if (m_nTrailCounter >= TRAIL_UPDATES)
            ReleaseTrail();
    }
    if (m_pTrailNode && m_pTraceDummy)
    {
        const vector3df p = m_pTraceDummy->getAbsolutePosition();
        // The direction runs from a point 280 above the boss's position out to the trace node, and
        // the trail point lies 200 further along it. A trace node 300 to the side at that height
        // gives a point 500 out.
        vector3df n = p - vector3df(m_vPos.X, m_vPos.Y + 280.0f, m_vPos.Z);
        const float len = n.getLength();
        // With both points in one place n stays zero, which avoids a division by zero, and the
        // point is the trace node itself.
        if (len != 0.0f)
            n /= len;
        m_pTrailNode->AddTrackPointWithNormal(p + n * 200.0f, n);
    }
    // Catches the ways out of the charge whose state entry does not release the trail, such as the
    // rest state.
    if (m_eEnemyState != ENEMY_STATE_CHARGE && m_pTrailNode)
        ReleaseTrail();
}

void CEnemy_StrongBoss::AddEnergyEffect()
{
    // Lets the method be called repeatedly: the clip starts over only on the first call after
    // RemoveEnergyEffect, while the shake's swing is set on every call.
    if (m_nChargeState == -1)
    {
        if (m_pChargeTimeline && m_pChargeNode)
        {
            m_pChargeNode->setVisible(true);
            m_pChargeTimeline->jumpTo(0);
        }
        m_nChargeState = 0;
    }
    if (CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr)
        fx->SetSfxShakeScreenSwingForSustainType(10);
}

void CEnemy_StrongBoss::RemoveEnergyEffect()
{
    if (m_nChargeState != -1 && m_pChargeNode)
    {
        m_pChargeNode->setVisible(false);
        m_nChargeState = -1;
    }
    if (CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr)
        fx->SetSfxShakeScreenSwingForSustainType(0);
}

void CEnemy_StrongBoss::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    PlaceBodyAndGeom(true, FLUNG_WHILE_RISING_IN_DEATH);
}

// --- checkpoint ----------------------------------------------------------------------------------------------------

void CEnemy_StrongBoss::Load(void* buffer, int* size)
{
    int hp = 0;
    int active = 0;
    if (!ReadRecord(buffer, size, hp, active))
        return;
    // Matches the die state, which leaves at most 1 hit point: a record of 1 is a beaten boss, one
    // of 2 a living one.
    m_bBeaten = hp < 2;
    if (m_bBeaten)
    {
        // Beaten before the checkpoint: it stays beaten (and out of play).
        PROPERTY_SET(0, 1);
    }
    else
    {
        PlaceAtRecord(hp);
        // Put down after the checkpoint, its model left the scene: a restore that brings it back living puts it back.
        if (m_pSceneNode && !m_pSceneNode->getParent())
            AddNodeToScene();
        RestartBehaviour();
        SetEnemyState(ENEMY_STATE_WAIT, 0);
        AddBodyGeom(STRONG_BOSS_BODY);
        // Damage gathered before the restore would otherwise count towards the next stagger.
        m_nDamageSum = 0;
    }
    // Both cases end hidden and inactive, whatever active flag was read. A living boss waits for
    // METHOD_ACTIVATE, which a beaten one ignores.
    SetVisiable(false);
    SetActive(false);
}
