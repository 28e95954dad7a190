/*
 * Runs a spider on a thread: it waits until the hero has been near long enough, spits for a while,
 * climbs, pauses at the top, comes down and spits again. An accepted hit leads through an
 * explosion and a burst to its removal. m_vBottom and m_vTop, set in Init, are the thread's ends;
 * SetParam must lay the line between them before the thread state is entered, because StepThread
 * only follows it. Waits at the top and bottom run on the real clock, the hero's nearness on frame
 * time, and the explosion on counted updates.
 */
#include "game/enemies/CEnemy_Spider.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/CObjectSilk.h"
#include "game/actors/ai/AIMath.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CEnemy_SpiderSilk.h"
#include "game/flow/CGame.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/sfx/CSFX_SpiderBombParticle.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/EMaterialTypes.h"

#include <cmath>
#include <iterator>

using irr::core::vector3df;

namespace
{
using Spider = CEnemy_Spider;

// The last state has no step: EnterGone does all the work of removal.
const SActorStateRow SPIDER_STATES[] = {
    {Spider::STATE_WAIT, ACTOR_STATE_HANDLER(Spider, EnterWait), ACTOR_STATE_HANDLER(Spider, StepWait)},
    {Spider::STATE_THREAD, ACTOR_STATE_HANDLER(Spider, EnterThread), ACTOR_STATE_HANDLER(Spider, StepThread)},
    {Spider::STATE_TOP, ACTOR_STATE_HANDLER(Spider, EnterTop), ACTOR_STATE_HANDLER(Spider, StepTop)},
    {Spider::STATE_SPIT, ACTOR_STATE_HANDLER(Spider, EnterSpit), ACTOR_STATE_HANDLER(Spider, StepSpit)},
    {Spider::STATE_EXPLODE, ACTOR_STATE_HANDLER(Spider, EnterExplode), ACTOR_STATE_HANDLER(Spider, StepExplode)},
    {Spider::STATE_BLOWN_UP, ACTOR_STATE_HANDLER(Spider, EnterBlownUp), ACTOR_STATE_HANDLER(Spider, StepBlownUp)},
    {Spider::STATE_GONE, ACTOR_STATE_HANDLER(Spider, EnterGone), nullptr},
};

constexpr int SPIDER_CLIP_IDLE = 0;
constexpr int SPIDER_CLIP_SPIT = 1;
//! The explosion's clip plays at half speed.
constexpr float EXPLOSION_PLAYBACK = 0.5f;
//! The bomb's burst is thrown upwards.
const vector3df SPIDER_BURST_UP(0.0f, 1.3f, 0.0f);

// The tolerance is so small that it amounts to equality: near 1000, neighbouring floats are about
// 0.00006 apart. StepThread's test for the top thus holds only if the move ends exactly on m_vTop.
bool SpiderSamePoint(const vector3df& a, const vector3df& b)
{
    return std::fabs(a.X - b.X) <= 1e-6f && std::fabs(a.Y - b.Y) <= 1e-6f && std::fabs(a.Z - b.Z) <= 1e-6f;
}
} // namespace

// Both objects exist from here to the destructor, so the states use them without a null test.
// Whether the explosion's model was loaded is a separate question, answered by its m_pNode.
CEnemy_Spider::CEnemy_Spider()
    : m_pBombParticle(new CSFX_SpiderBombParticle()), m_pExplosion(new SSfx3DSprite())
{
    SetStateTable(SPIDER_STATES, static_cast<int>(std::size(SPIDER_STATES)));
    KeepRecord(RECORD_ACTIVE);
    // An exploding spider takes no further hit.
    RefuseHits(STATE_EXPLODE, STATE_GONE);
}

CEnemy_Spider::~CEnemy_Spider()
{
    delete m_pSilk;
    m_pSilk = nullptr;
    m_pBombParticle->Stop();
    m_pBombParticle->Unload();
    delete m_pBombParticle;
    m_pBombParticle = nullptr;
    delete m_pExplosion;
    m_pExplosion = nullptr;
    if (m_pGroundShadow)
    {
        // Two separate holds are let go: remove() takes the shadow off its parent, drop() releases
        // this actor's own reference.
        m_pGroundShadow->remove();
        m_pGroundShadow->drop();
        m_pGroundShadow = nullptr;
    }
}

void CEnemy_Spider::Init()
{
    LoadEnemyScene(SCENE_FILE);
    // The place where the spider is set up is the bottom of its thread; the top lies THREAD_CLIMB
    // straight above it.
    m_vBottom = m_vPos;
    m_vTop = m_vPos + vector3df(0.0f, THREAD_CLIMB, 0.0f);
    m_nThreadSpeed = THREAD_SPEED;
    m_nTopWait = TOP_WAIT;
    m_nBottomTime = BOTTOM_TIME;
    // Level data: property 5 is how near the hero must be, property 6 how many milliseconds of
    // nearness wake the spider.
    m_nDetectDistance = PROPERTY_GET(5);
    m_nWakeTime = PROPERTY_GET(6);
    ApplyScale(MODEL_SCALE);
    if (!m_pSilk)
    {
        m_pSilk = new CObjectSilk();
        m_pSilk->m_pDriver = m_pDriver;
        m_pSilk->SetTexture(SILK_TEXTURE);
    }
    m_nNearTime = 0;
    m_pBombParticle->m_pGame = m_pGame ? m_pGame : CGame::GetGame();
    m_pBombParticle->Load();
    LoadExplosion();
    LoadGroundShadow();
}

void CEnemy_Spider::LoadExplosion()
{
    if (m_pExplosion->m_pNode || !m_pSceneManager)
        return;
    if (!m_pExplosion->Load(EXPLOSION_FILE, SSfx3DSprite::AnimFinishedNew, false, m_pSceneManager))
    {
        irr::os::Printer::log("spider: no explosion", EXPLOSION_FILE, irr::ELL_WARNING);
        return;
    }
    ModifyMaterialType(m_pExplosion->m_pNode, "all_add", irr::video::EMT_TRANSPARENT_ADD_COLOR);
    if (irr::scene::ITimelineController* timeline = m_pExplosion->m_pTimeline)
    {
        // Parked at its start, played once and slowed: at half speed a clip of 1000 ms takes 2000
        // ms. EnterExplode sets the clip and loop again but leaves the speed as set here.
        timeline->jumpTo(0);
        timeline->setLoop(false);
        timeline->setScale(EXPLOSION_PLAYBACK);
    }
}

void CEnemy_Spider::LoadGroundShadow()
{
    if (m_pGroundShadow || !m_pSceneManager)
        return;
    m_pGroundShadow = m_pSceneManager->loadColladaScene(SHADOW_FILE);
    // The spider does without a shadow if the model cannot be loaded; the other users of the
    // pointer test it.
    if (!m_pGroundShadow)
        return;
    if (m_pSceneManager->getRootSceneNode())
        m_pSceneManager->getRootSceneNode()->addChild(m_pGroundShadow);
    // On the ground found below the spider; where there is none, under its place.
    float ground = m_vPos.Y;
    _M3DXIntersect_Info info{};
    if (m_pBackGround)
        m_pBackGround->GetHeightWithActor(m_vPos.X, m_vPos.Z, 65535.0f, &ground, this, 1, &info);
    // Lifted by 20 so that the shadow does not lie in the same plane as the ground: ground at 300
    // puts it at 320.
    m_pGroundShadow->setPosition(vector3df(m_vPos.X, ground + 20.0f, m_vPos.Z));
}

void CEnemy_Spider::OnRecordLoaded(bool /*alive*/)
{
    // RemoveSceneNode takes the shadow out of the scene but keeps the node, so a loaded record
    // only has to attach it again. The parent test prevents adding it twice.
    if (m_pGroundShadow && m_pSceneManager && m_pSceneManager->getRootSceneNode() &&
        m_pGroundShadow->getParent() != m_pSceneManager->getRootSceneNode())
        m_pSceneManager->getRootSceneNode()->addChild(m_pGroundShadow);
}

void CEnemy_Spider::RemoveSceneNode()
{
    CEnemy_StateDriven::RemoveSceneNode();
    // Only detached, not dropped: the reference is kept for OnRecordLoaded and the destructor.
    if (m_pGroundShadow && m_pGroundShadow->getParent())
        m_pGroundShadow->remove();
}

// --- the frame ---------------------------------------------------------------------------------------------------

void CEnemy_Spider::Update()
{
    UpdateThenCameraClip();
}

void CEnemy_Spider::UpdateRotateAndPosition()
{
    if (const CActorBase* hero = Hero())
    {
        // Height is left out, so the spider turns on the ground plane only. The angle is set
        // before the base call, which can then use it in the same frame.
        const vector3df d =
            AIMath::NormalizedUnlessZero(vector3df(hero->m_vPos.X - m_vPos.X, 0.0f, hero->m_vPos.Z - m_vPos.Z));
        m_nAngleY = CVectorHelper::DegreeFromCoordinate(d.X, d.Z);
    }
    CEnemy_StateDriven::UpdateRotateAndPosition();
}

void CEnemy_Spider::Render()
{
    if (!m_pSilk)
        return;
    // Both ends are offsets from the spider, so the silk moves with it along the thread. It is
    // still drawn while the spider explodes.
    m_pSilk->SetPosition(m_vPos + vector3df(0.0f, SILK_LOW, 0.0f), m_vPos + vector3df(0.0f, SILK_HIGH, 0.0f));
    if (m_eState != STATE_GONE)
        m_pSilk->Render();
}

bool CEnemy_Spider::HeroNear() const
{
    // The comparison is strict, so a detect distance of 0 means that the hero is never near.
    return HeroDistance() < static_cast<float>(m_nDetectDistance);
}

// --- states ------------------------------------------------------------------------------------------------------

void CEnemy_Spider::EnterWait()
{
    m_nStateStart = RealTimeMs();
    CActorBase::SetCurrentAnimation(SPIDER_CLIP_IDLE, true);
}

void CEnemy_Spider::StepWait()
{
    if (!HeroNear())
        return;
    // Nearness adds up over several visits, because leaving does not clear it: with a wake time of
    // 1000, 600 ms now and 400 ms later are enough. Init sets it to 0, and going back to waiting
    // does not.
    AIMath::AddMs(m_nNearTime, FrameMs());
    if (m_nNearTime >= m_nWakeTime)
        EnterState(STATE_SPIT);
}

void CEnemy_Spider::EnterThread()
{
    CActorBase::SetCurrentAnimation(SPIDER_CLIP_IDLE, true);
}

void CEnemy_Spider::StepThread()
{
    const bool ended = UpdatePos();
    m_vPos = m_vLinePos;
    // The same state serves both directions, and the end reached decides what follows: the pause
    // at the top, or spitting at the bottom.
    if (ended)
        EnterState(SpiderSamePoint(m_vPos, m_vTop) ? STATE_TOP : STATE_SPIT);
}

void CEnemy_Spider::EnterTop()
{
    m_nStateStart = RealTimeMs();
    CActorBase::SetCurrentAnimation(SPIDER_CLIP_IDLE, true);
}

void CEnemy_Spider::StepTop()
{
    if (RealTimeMs() - m_nStateStart <= static_cast<unsigned int>(m_nTopWait))
        return;
    // Lays the line downwards before the state changes, since EnterThread sets no line of its own.
    SetParam(m_vTop, m_vBottom, static_cast<float>(m_nThreadSpeed));
    EnterState(STATE_THREAD);
}

void CEnemy_Spider::EnterSpit()
{
    m_nStateStart = RealTimeMs();
    CActorBase::SetCurrentAnimation(SPIDER_CLIP_IDLE, true);
    // Counts as a spit, so the first real one comes only after a full SPIT_INTERVAL.
    m_nLastSpit = m_nStateStart;
}

void CEnemy_Spider::StepSpit()
{
    const unsigned int now = RealTimeMs();
    if (m_nCurAnim != SPIDER_CLIP_IDLE && ClipEnded())
        CActorBase::SetCurrentAnimation(SPIDER_CLIP_IDLE, true);
    // Time goes on counting while the hero is away, so one who comes back after the interval is
    // spat at in the next step, as long as fewer than SPITS have been used.
    if (now - m_nLastSpit > SPIT_INTERVAL && m_nSpitCount < SPITS && HeroNear())
    {
        Spit();
        ++m_nSpitCount;
        m_nLastSpit = now;
        CActorBase::SetCurrentAnimation(SPIDER_CLIP_SPIT, false);
    }
    // The unsigned difference stays right when the clock wraps: a start of 4294967290 and a now of
    // 10 give 16 ms.
    if (now - m_nStateStart <= static_cast<unsigned int>(m_nBottomTime))
        return;
    if (HeroNear())
    {
        SetParam(m_vBottom, m_vTop, static_cast<float>(m_nThreadSpeed));
        EnterState(STATE_THREAD);
        // Cleared only for the climb. A spider that goes back to waiting keeps its count and has
        // just the rest to spit when it wakes.
        m_nSpitCount = 0;
    }
    else
    {
        EnterState(STATE_WAIT);
    }
}

// Aims at where the hero stands at this moment, raised by SPIT_AIM_LIFT. Without a hero nothing is
// made, though StepSpit still counts the attempt.
void CEnemy_Spider::Spit()
{
    const CActorBase* hero = Hero();
    if (!hero)
        return;
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    if (!actors && m_pBackGround)
        actors = m_pBackGround->m_pActorsManager;
    // Without room for another actor nothing comes out this time; the spider goes on as if it had spat.
    if (CEnemy_SpiderSilk* spit = CEnemy_SpiderSilk::CreateTempActor(actors))
        spit->InitForTemp(m_vPos, hero->m_vPos + vector3df(0.0f, SPIT_AIM_LIFT, 0.0f), SPIT_SPEED);
    else
        irr::os::Printer::log("spider: no spit made", irr::ELL_WARNING);
}

void CEnemy_Spider::EnterExplode()
{
    if (irr::scene::ITimelineController* timeline = m_pExplosion->m_pTimeline)
    {
        timeline->setClip(0);
        timeline->setLoop(false);
        timeline->EndCallback = &SSfx3DSprite::AnimFinishedNew;
        timeline->UserData = m_pExplosion;
    }
    m_pExplosion->m_bFinished = false;
    // Without the model the explosion is just not seen; the counter below still carries the spider
    // to its end.
    if (m_pExplosion->m_pNode)
    {
        m_pExplosion->SetVisible(true);
        m_pExplosion->SetPosition(m_vPos);
        if (CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr)
            m_pExplosion->SetRotation(camera->GetRationByBillboard(m_vPos));
    }
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    if (CSfxHitChipParticle* chip = fx ? fx->GetHitChipParticle() : nullptr)
        chip->Play(m_vPos, vector3df(0.0f, 0.0f, 0.0f), false);
    // Shared by the two states that follow, so each of them has to start it from 0.
    m_nCounter = 0;
}

void CEnemy_Spider::StepExplode()
{
    m_pBombParticle->Update();
    // Counted before the comparison: if BLOW_UPDATES were 10, nine updates would return here and
    // the tenth would start the burst.
    if (++m_nCounter != BLOW_UPDATES)
        return;
    m_pBombParticle->Play(m_vPos, SPIDER_BURST_UP, true);
    EnterState(STATE_BLOWN_UP);
}

void CEnemy_Spider::EnterBlownUp()
{
    m_nCounter = 0;
    // Only the model goes: the spider is still updated until it is gone.
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
}

void CEnemy_Spider::StepBlownUp()
{
    // Here the limit itself still waits: if GONE_UPDATES were 60, the spider would go on the 61st
    // update.
    if (++m_nCounter <= GONE_UPDATES)
        return;
    m_pBombParticle->Stop();
    EnterState(STATE_GONE);
}

void CEnemy_Spider::EnterGone()
{
    m_eEnemyState = ENEMY_STATE_DISAPPEAR;
    SetActive(false);
    // Calls this class's own version, so the ground shadow leaves the scene together with the
    // model.
    RemoveSceneNode();
    DefeatDie();
}

// --- hits --------------------------------------------------------------------------------------------------------

int CEnemy_Spider::BeAttacked(ATTACK_PARAM* /*hit*/)
{
    // The damage does not matter; an exploding spider is not blown up again.
    if (IsAttackAble(ATTACKTER_TYPE_COMBAT))
        EnterState(STATE_EXPLODE);
    // The answer is 1 even when the hit was refused.
    return 1;
}

irr::core::aabbox3df* CEnemy_Spider::GetAttackBox()
{
    // Given in every state, without a test. At Y 1000 it reaches from 900 to 1600, much farther up
    // than down.
    m_AttackBox.MinEdge.set(m_vPos.X - 200.0f, m_vPos.Y - 100.0f, m_vPos.Z - 200.0f);
    m_AttackBox.MaxEdge.set(m_vPos.X + 200.0f, m_vPos.Y + 600.0f, m_vPos.Z + 200.0f);
    return &m_AttackBox;
}

irr::core::aabbox3df* CEnemy_Spider::GetBeAttackBox()
{
    // Wider than the attack box but lower: 600 across, and from 850 to 1200 for a spider at Y
    // 1000. It has its own member, so both boxes can be held at once, until the next call rewrites
    // them.
    m_BeAttackBox.MinEdge.set(m_vPos.X - 300.0f, m_vPos.Y - 150.0f, m_vPos.Z - 300.0f);
    m_BeAttackBox.MaxEdge.set(m_vPos.X + 300.0f, m_vPos.Y + 200.0f, m_vPos.Z + 300.0f);
    return &m_BeAttackBox;
}
