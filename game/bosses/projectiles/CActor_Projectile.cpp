/*
 * Carries the shared life of a projectile: set-up of model and trail, a state step each update,
 * tests and blows against the hero or others, and one common end. Update runs the current state's
 * step, checks that the position is still finite and then places the node. A kind's steps move
 * m_vPos themselves, through the motion component or the straight and rolling helpers, and call
 * the hit helpers. Ending only hides and stops things and sets m_bEnded; trail, sprites, particles
 * and motion stay allocated until the destructor. Lookups of managers and hero may give null, and
 * the helpers then do nothing or return false.
 */
#include "game/bosses/projectiles/CActor_Projectile.h"

#include <cmath>
#include <cstdio>

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SMaterial.h"
#include "engine/scene/ITimelineController.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/audio/CVazManager.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/ISfxParticle.h"
#include "game/sfx/SSfx3DSprite.h"

using irr::core::aabbox3df;
using irr::core::vector3df;

// The table is held by reference and must outlive the projectile. The box corners are copied, so a
// kind can resize its own box without changing the table.
CActor_Projectile::CActor_Projectile(const SProjectileTable& table)
    : m_Table(table), m_vBoxMin(table.vBoxMin), m_vBoxMax(table.vBoxMax)
{
    if (table.nTrail != SProjectileTable::TRAIL_NONE && m_pSceneManager)
        m_pTrail = new CSfxTrailSceneNode(nullptr, m_pSceneManager, -1);
}

CActor_Projectile::~CActor_Projectile()
{
    // A kind's effects are its own members: its destructor has released them by now.
    delete m_pMotion;
    if (m_pTrail)
    {
        // The effects manager knows the trail only after registration, and it must let go before
        // the drop below.
        if (m_bTrailRegistered)
            if (CSpecialFXManager* fx = GetEffects())
                fx->RemoveTrailSfx(m_pTrail);
        m_pTrail->drop();
        m_pTrail = nullptr;
    }
    for (int i = 0; i < m_nSpriteCount; ++i)
        delete m_pSprites[i];
    for (int i = 0; i < m_nParticleCount; ++i)
    {
        m_pParticles[i]->Unload();
        delete m_pParticles[i];
    }
}

// --- states ------------------------------------------------------------------------------------------------------

void CActor_Projectile::SetStateTable(const SProjectileStateRow* rows, int count)
{
    m_States.Set(rows, count);
}

// The state is stored before the entry runs, so an entry that itself enters another state leaves
// that later one current.
void CActor_Projectile::EnterState(int state)
{
    m_nState = state;
    m_States.Enter(this, state);
}

void CActor_Projectile::UpdateState()
{
    m_States.Step(this, m_nState);
}

void CActor_Projectile::Update()
{
    if (m_bEnded)
        return;
    // Kept so that a step with a broken result can be undone. If this place was not finite either,
    // the default vector is used.
    const vector3df before = m_vPos;
    UpdateState();
    // Outside data far beyond the world (a caster block's huge numbers) can carry a flight out of the float range:
    // the projectile ends where it was instead of flying on as no number.
    if (!IsFinitePlace(m_vPos))
    {
        m_vPos = IsFinitePlace(before) ? before : vector3df();
        LogProjectile("its flight left the float range: ended where it was");
        EndProjectile();
    }
    // Runs also when the step has just ended the projectile; the early return takes effect from
    // the next update.
    UpdateRotateAndPosition();
}

bool CActor_Projectile::IsFinitePlace(const vector3df& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

// With the default corners of -40 and 40, a position of (100, 0, 50) gives a box from (60, -40,
// 10) to (140, 40, 90).
aabbox3df CActor_Projectile::BoxAt(const vector3df& p) const
{
    return aabbox3df(p + m_vBoxMin, p + m_vBoxMax);
}

// The box is rebuilt from the current position on each call and lives in a member, so a pointer
// from an earlier call shows the newer box.
aabbox3df* CActor_Projectile::GetAttackBox()
{
    m_AttackBox = BoxAt(m_vPos);
    return &m_AttackBox;
}

void CActor_Projectile::InitForCaster(const SCasterSetup& setup)
{
    char line[96];
    std::snprintf(line, sizeof line, "spawn id %d takes no caster set-up", setup.nSpawnId);
    LogProjectile(line);
}

// On false the projectile has already ended, so the caller has nothing left to set up. When both
// checks fail, the log names the floats.
bool CActor_Projectile::AcceptCasterSetup(const SCasterSetup& setup)
{
    bool finite = true;
    for (const vector3df* v : {&setup.vFrom, &setup.vTo, &setup.vThird})
        finite = finite && IsFinitePlace(*v);
    if (finite && setup.bIntsInRange)
        return true;
    char line[128];
    std::snprintf(line, sizeof line, "spawn id %d: caster block %s, throw refused", setup.nSpawnId,
                  finite ? "word outside the int range" : "not finite");
    LogProjectile(line);
    EndProjectile();
    return false;
}

void CActor_Projectile::InitPlaced()
{
    CActorBase::Initialize();
    InitModel();
    // The qualified call runs the base placement even when a kind overrides the method.
    CActorBase::UpdateRotateAndPosition();
}

// --- model, motion, trail, sprites -------------------------------------------------------------------------------

irr::scene::ISceneNode* CActor_Projectile::LoadModelNode(const char* file) const
{
    // A missing scene manager, a null name and a failed load all end in the same log line. The
    // node is not attached to the scene here; callers do that.
    irr::scene::ISceneNode* node = m_pSceneManager && file ? m_pSceneManager->loadColladaScene(file) : nullptr;
    if (!node)
    {
        char line[160];
        std::snprintf(line, sizeof line, "model missing: %s", file ? file : "(none)");
        LogProjectile(line);
        return nullptr;
    }
    node->setVisible(false);
    return node;
}

irr::scene::ISceneNode* CActor_Projectile::LoadLoopingMarker(const char* file) const
{
    irr::scene::ISceneNode* marker = LoadModelNode(file);
    if (!marker)
        return nullptr;
    if (m_pSceneManager && m_pSceneManager->getRootSceneNode())
        m_pSceneManager->getRootSceneNode()->addChild(marker);
    // Only the first animator is looked at; a model without one, or with length 0, is still
    // returned as a still marker.
    const auto& animators = marker->getAnimators();
    irr::scene::ISceneNodeAnimator* first = animators.empty() ? nullptr : *animators.begin();
    if (first && first->getLength() > 0)
        if (irr::scene::ITimelineController* timeline = first->getTimelineCtrl())
        {
            timeline->setClip(0);
            timeline->setLoop(true);
        }
    return marker;
}

bool CActor_Projectile::InitModel()
{
    // A kind that should be clipped by the camera must clear this after InitModel, as the goose
    // turret does.
    m_bNoCameraClip = 1;
    // An existing node is kept, so a second call does not load the model again.
    if (!m_pSceneNode && m_Table.szModel)
    {
        m_pSceneNode = LoadModelNode(m_Table.szModel);
        if (m_pSceneNode)
        {
            m_pSceneNode->setScale(vector3df(m_Table.fScale, m_Table.fScale, m_Table.fScale));
            if (m_Table.bAdditive)
                ModifyMaterialType(m_pSceneNode, "all_add", MATERIAL_TRANS_ADD);
            AddNodeToScene();
            if (m_Table.nClip >= 0)
                SetCurrentAnimation(m_Table.nClip, m_Table.bClipLoop);
        }
    }
    // Independent of the model: a projectile whose model failed to load still gets its trail,
    // while the return value speaks for the model alone.
    if (m_pTrail && !m_bTrailRegistered)
    {
        irr::video::IVideoDriver* driver = m_pDriver;
        m_pTrail->getMaterial(0)->setTexture(0, driver ? driver->getTexture(m_Table.szTrailTexture) : nullptr);
        if (m_Table.nTrail == SProjectileTable::TRAIL_FLY_STONE)
            m_pTrail->Start(STrailStartParam::GetFlyStoneTrailParam());
        else if (m_Table.nTrail == SProjectileTable::TRAIL_STRONG_BOSS_HIT)
            m_pTrail->Start(STrailStartParam::GetStrongBossHitTrailParam());
        else
        {
            STrailStartParam param;
            param.Width = m_Table.nTrailWidth;
            param.Delay = m_Table.nTrailDelay;
            param.Length = m_Table.nTrailLength;
            param.Spacing = m_Table.fTrailSpacing;
            m_pTrail->Start(param);
        }
        // Without an effects manager the trail stays unregistered, and TrailPoint then adds
        // nothing to it.
        if (CSpecialFXManager* fx = GetEffects())
        {
            fx->AddTrailSfx(m_pTrail);
            m_bTrailRegistered = true;
        }
    }
    return m_pSceneNode != nullptr;
}

IActor_AI* CActor_Projectile::CreateMotion(int type, void* param)
{
    // The old component is deleted first, so a pointer kept from an earlier CreateMotion or
    // GetMotion is dead after this call.
    delete m_pMotion;
    m_pMotion = IActor_AI::CreateActorAI(type, param);
    return m_pMotion;
}

void CActor_Projectile::LaunchParabola(const vector3df& start, const vector3df& velocity)
{
    // A parabola already owned is started again instead of replaced; any other motion, or none,
    // makes way for a new one.
    if (!dynamic_cast<CActor_AIParabolaMove*>(m_pMotion))
        CreateMotion(EAAI_PARABOLA_MOVE, nullptr);
    const float speed = velocity.getLength();
    SAIParabolaMoveParam param;
    param.vStart = start;
    // A velocity of (3, 4, 0) becomes direction (0.6, 0.8, 0) with factor 5. The test keeps a zero
    // velocity from being divided by zero.
    param.vDirection = speed != 0.0f ? velocity / speed : velocity;
    param.fFactor = speed;
    m_pMotion->Initialize(&param);
}

// The new place is only returned; the caller decides whether to store it in m_vPos. Without a
// motion the present position comes back, so the projectile stands still.
vector3df CActor_Projectile::StepMotion(IAIStateData* record)
{
    if (!m_pMotion)
        return m_vPos;
    // Whole milliseconds only: a frame of 16.7 ms advances the motion by 16.
    m_pMotion->Update(FrameMs());
    IAIStateData state;
    IAIStateData* out = record ? record : &state;
    m_pMotion->GetAIStateData(out);
    return out->vPos;
}

void CActor_Projectile::TrailPoint(const vector3df& p, const vector3df& side)
{
    if (m_pTrail && m_bTrailRegistered)
        m_pTrail->AddTrackPointWithNormal(p, side);
}

// Sets just the flag; the trail stays owned and registered until the destructor.
void CActor_Projectile::FadeTrail()
{
    if (m_pTrail)
        m_pTrail->m_bFading = true;
}

bool CActor_Projectile::LoadSprite(SSfx3DSprite& sprite, const char* file) const
{
    if (!sprite.Load(file, SSfx3DSprite::AnimFinishedNew, false, m_pSceneManager))
    {
        char line[160];
        std::snprintf(line, sizeof line, "effect model missing: %s", file ? file : "(none)");
        LogProjectile(line);
        return false;
    }
    if (sprite.m_pTimeline)
        sprite.m_pTimeline->jumpTo(0);
    return true;
}

SSfx3DSprite* CActor_Projectile::AddSprite(const char* file)
{
    // Checked before anything is allocated or loaded. The array owns the returned sprite, so
    // callers must not delete it.
    if (m_nSpriteCount >= MAX_SPRITES)
    {
        LogProjectile("no room for another effect model");
        return nullptr;
    }
    auto* sprite = new SSfx3DSprite();
    if (!LoadSprite(*sprite, file))
    {
        delete sprite;
        return nullptr;
    }
    m_pSprites[m_nSpriteCount++] = sprite;
    return sprite;
}

void CActor_Projectile::PlaySprite(SSfx3DSprite* sprite, const vector3df& p)
{
    if (!sprite)
        return;
    sprite->SetPosition(p);
    sprite->SetVisible(true);
    if (sprite->m_pTimeline)
    {
        // Callback and loop flag are set anew on each play because LoopSprite may have left the
        // same sprite looping, and a looping clip would not end as a one-shot.
        sprite->m_bFinished = false;
        sprite->m_pTimeline->EndCallback = SSfx3DSprite::AnimFinishedNew;
        sprite->m_pTimeline->UserData = sprite;
        sprite->m_pTimeline->setLoop(false);
        sprite->m_pTimeline->jumpTo(0);
    }
}

void CActor_Projectile::HideSprite(SSfx3DSprite* sprite)
{
    if (sprite)
        sprite->SetVisible(false);
}

void CActor_Projectile::LoopSprite(SSfx3DSprite* sprite, bool rewind)
{
    if (sprite)
        sprite->PlayLooping(rewind);
}

irr::core::quaternion CActor_Projectile::TurnFromZ(const vector3df& d)
{
    vector3df u = d;
    // A zero vector has no direction to turn to. Otherwise the length does not matter: (5, 0, 0)
    // is normalised to (1, 0, 0) and gives a quarter turn about the vertical.
    if (u.getLengthSQ() == 0.0f)
        return irr::core::quaternion();
    u.normalize();
    return CGameCamera::ShortestArc(vector3df(0.0f, 0.0f, 1.0f), u);
}

bool CActor_Projectile::OwnParticle(ISfxParticle* particle)
{
    if (!particle)
        return false;
    // The same pointer stored twice would be unloaded and deleted twice in the destructor.
    for (int i = 0; i < m_nParticleCount; ++i)
        if (m_pParticles[i] == particle)
            return true;
    if (m_nParticleCount >= MAX_PARTICLES)
    {
        LogProjectile("no room for another particle effect");
        delete particle;
        return false;
    }
    m_pParticles[m_nParticleCount++] = particle;
    return true;
}

void CActor_Projectile::LoadParticle(ISfxParticle* particle) const
{
    if (!particle)
        return;
    // The global game stands in when the actor has none of its own.
    particle->m_pGame = m_pGame ? m_pGame : CGame::GetGame();
    particle->Load();
}

// A particle that is owned already is not stored again, but it is loaded again.
ISfxParticle* CActor_Projectile::AddParticle(ISfxParticle* particle)
{
    if (!OwnParticle(particle))
        return nullptr;
    LoadParticle(particle);
    return particle;
}

// --- hits --------------------------------------------------------------------------------------------------------

CActorsManager* CActor_Projectile::GetActors() const
{
    // The AI manager's actor table has precedence; the background's serves when there is no AI
    // manager or it has no table.
    if (m_pAIManager && m_pAIManager->GetActorsManager())
        return m_pAIManager->GetActorsManager();
    return m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
}

CSpecialFXManager* CActor_Projectile::GetEffects() const
{
    return m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
}

CActor_Hero* CActor_Projectile::GetHero() const
{
    if (CActorsManager* actors = GetActors())
        if (CActor_Hero* hero = actors->GetHero())
            return hero;
    // Reached when there is no manager or it holds no hero; the result is null if the stage's hero
    // is not a CActor_Hero.
    return dynamic_cast<CActor_Hero*>(GetStageHero());
}

irr::scene::ISceneNode* CActor_Projectile::FindHeroHandBone(CActorBase* hero, const char* name, bool& logged)
{
    if (!hero || !hero->m_pSceneNode)
        return nullptr;
    if (irr::scene::ISceneNode* bone = hero->m_pSceneNode->getSceneNodeFromName(name))
        return bone;
    if (!logged)
    {
        char line[128];
        std::snprintf(line, sizeof line, "the hero's model has no \"%s\"; his right hand holds the weapon", name);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    // The flag belongs to the caller, so the warning comes once per flag and not once per call.
    // The right hand itself may be missing too, and then null is returned.
    logged = true;
    return hero->m_pSceneNode->getSceneNodeFromName("Bip01_R_Hand");
}

CActor_Hero* CActor_Projectile::AttackableHero() const
{
    CActor_Hero* hero = GetHero();
    return hero && hero->IsAttackAble(ATTACKTER_TYPE_COMBAT) ? hero : nullptr;
}

// Does not ask whether the hero can be hit now; callers that need that go through AttackableHero
// first, as the three tests below do.
bool CActor_Projectile::SendHeroHit(int type, int damage, const vector3df& point)
{
    CActor_Hero* hero = GetHero();
    if (!hero)
        return false;
    // The hit record is a local and exists only for the length of the call.
    ATTACK_PARAM hit = MakeHit(type, damage, point);
    hero->BeAttacked(&hit);
    return true;
}

bool CActor_Projectile::HitHeroByBox(const aabbox3df& box, int type, int damage)
{
    CActor_Hero* hero = AttackableHero();
    const aabbox3df* heroBox = hero ? hero->GetBeAttackBox() : nullptr;
    // The box is null both without an attackable hero and when he has no hit box; either way
    // nothing is sent.
    if (!heroBox || !BoxesOverlap(box, *heroBox))
        return false;
    return SendHeroHit(type, damage);
}

// Testing the whole path between two points finds a box lying between them that tests at the end
// points alone could miss.
bool CActor_Projectile::HitHeroBySegment(const vector3df& a, const vector3df& b, int type, int damage)
{
    CActor_Hero* hero = AttackableHero();
    const aabbox3df* heroBox = hero ? hero->GetBeAttackBox() : nullptr;
    if (!heroBox || !CActor_Enemy::SegmentHitsBox(a, b, *heroBox))
        return false;
    return SendHeroHit(type, damage);
}

bool CActor_Projectile::HitHeroWithin(const vector3df& p, float dist, bool horizontal, int type, int damage)
{
    CActor_Hero* hero = AttackableHero();
    if (!hero)
        return false;
    // Squares are compared, which spares the root: with dist 50 the limit is 2500, and a hero
    // exactly 50 away is not hit. The distance goes to his position, not to his hit box.
    const float d2 = horizontal ? CActor_Enemy::HorizontalDistSq(p, hero->m_vPos) : p.getDistanceFromSQ(hero->m_vPos);
    if (!(d2 < dist * dist))
        return false;
    return SendHeroHit(type, damage);
}

bool CActor_Projectile::HitOthersByBox(aabbox3df& box, int type, int damage, int excludedType1, int excludedType2)
{
    CActorsManager* actors = GetActors();
    if (!actors)
        return false;
    ATTACK_PARAM hit = MakeHit(type, damage, box.getCenter());
    // The centre of the box serves as the point of the hit, and a result of 2 counts as accepted.
    return actors->CheckAttckByAttackBox(&box, this, &hit, nullptr, excludedType1, excludedType2) == 2;
}

// --- ground, end, spawning ---------------------------------------------------------------------------------------

bool CActor_Projectile::GroundBelow(float x, float z, float* out) const
{
    if (!m_pBackGround)
        return false;
    // The height goes into a local first, so out is written only once ground has been found.
    float y = 0.0f;
    if (!m_pBackGround->GetHeight(x, z, GROUND_QUERY_TOP, &y, const_cast<CActor_Projectile*>(this), nullptr, nullptr, 0,
                                  nullptr))
        return false;
    *out = y;
    return true;
}

bool CActor_Projectile::StepStraightThrow(float speed, float fallRate, float age, CActorBase* mover, float* ground)
{
    // The factor scales speeds to the frame: at 33.3 ms it is about 0.5, so a speed of 40 moves 20
    // units.
    const float f = FrameFactor();
    vector3df p = m_vPos;
    const vector3df step = CVectorHelper::Vec3FromDegreeAndLen(speed * f, m_nAngleY);
    if (m_pBackGround)
        m_pBackGround->MoveWithSpeed(p, step, mover, 0, nullptr, nullptr, nullptr);
    else
        p += step;
    // The move was made on a copy, so failing here leaves the projectile where it was.
    if (!GroundBelow(p.X, p.Z, ground))
        return false;
    m_vPos.X = p.X;
    m_vPos.Z = p.Z;
    // The drop grows with age, so the fall speeds up: rate 0.02, factor 0.5 and age 400 give 4
    // units. The height the collision move gave p is not used, and the ground height is only
    // reported; landing is the caller's decision.
    m_vPos.Y -= fallRate * f * age;
    return true;
}

// The step uses the speed before it decays. With speed 10, decay 4 and factor 0.5 the moves are 5,
// 4, 3, 2 and 1, and the fifth call returns true with speed 0.
bool CActor_Projectile::StepRoll(float& speed, float decay, CActorBase* mover)
{
    const float f = FrameFactor();
    const vector3df step = CVectorHelper::Vec3FromDegreeAndLen(speed * f, m_nAngleY);
    if (m_pBackGround)
        m_pBackGround->MoveWithSpeed(m_vPos, step, mover, 1, nullptr, nullptr, nullptr);
    else
        m_vPos += step;
    // The node is placed here, ahead of the placement that Update does after the step.
    UpdateRotateAndPosition();
    speed -= decay * f;
    if (speed > 0.0f)
        return false;
    speed = 0.0f;
    return true;
}

// Deletes nothing, so it can be called from inside a state step whose remaining lines still use
// the sprites or the trail.
void CActor_Projectile::EndProjectile()
{
    FadeTrail();
    for (int i = 0; i < m_nSpriteCount; ++i)
        HideSprite(m_pSprites[i]);
    for (int i = 0; i < m_nParticleCount; ++i)
        if (!m_pParticles[i]->m_bStopped)
            m_pParticles[i]->Stop();
    // The kind's own effects stop after the shared ones and before the actor is hidden and made
    // inactive.
    StopEffects();
    SetVisiable(false);
    RemoveBodyGeom();
    SetActive(false);
    m_bEnded = true;
}

// The caller still has to set up the actor it receives, as the goose turret does with
// InitForCreate. The maker does not own it and keeps no record of it.
CActorBase* CActor_Projectile::SpawnProjectile(int spawnId, const char* maker) const
{
    CActorsManager* actors = GetActors();
    CActorBase* made = actors ? actors->CreateTempActor(spawnId) : nullptr;
    if (!made)
    {
        char line[128];
        std::snprintf(line, sizeof line, "%s: no actor of spawn id %d could be made, throw skipped",
                      maker ? maker : "thrower", spawnId);
        LogProjectile(line);
    }
    return made;
}

// Stays silent when there is no sound manager.
void CActor_Projectile::PlayProjectileSound(int id)
{
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->PlaySound(id, false, 0.0f);
}

void CActor_Projectile::LogProjectile(const char* what) const
{
    // Large enough for the prefix and the longest line built in this class, 160 characters; a
    // longer text would be cut, not overrun.
    char line[256];
    std::snprintf(line, sizeof line, "projectile %d: %s", m_nType, what);
    irr::os::Printer::log(line, irr::ELL_WARNING);
}
