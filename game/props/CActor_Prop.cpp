/*
 * Shared groundwork for props: reading level properties, loading models, ground shadows, camera
 * clipping, carrying the hero, glows, flights to the HUD and checkpoint blocks. The helpers work
 * on the actor's position, its scene node and a shadow node that the prop owns separately, so the
 * shadow has to be attached, hidden and released on its own. Missing managers, nodes or properties
 * mostly lead to a fallback value or no action, and several of these cases are logged. Save code
 * writes fixed offsets that the matching load code reads back.
 */
#include "game/props/CActor_Prop.h"

#include "game/audio/CVazManager.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/M3DXIntersect.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"
#include "game/sprite/ASprite.h"

#include "engine/os/Printer.h"
#include "engine/scene/CBillboardSceneNode.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/EMaterialTypes.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SMaterial.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using irr::core::position2di;
using irr::core::vector3df;

CActor_Prop::~CActor_Prop()
{
    // The shadow may already be detached, so remove() is called only under a parent. It gives up
    // the parent's reference; drop() then releases the prop's own.
    RemoveBodyGeom();
    if (m_pShadowNode)
    {
        if (m_pShadowNode->getParent())
            m_pShadowNode->remove();
        m_pShadowNode->drop();
        m_pShadowNode = nullptr;
    }
}

// --- properties --------------------------------------------------------------------------------------------------

float CActor_Prop::ReadScaleProperty(int index)
{
    // The property is a percentage: 250 gives 2.5. A property missing from the table reads as 0
    // and so ends up as 1.0, which keeps a model from being scaled to nothing.
    const int hundredths = ReadProperty(index);
    if (hundredths > 0)
        return static_cast<float>(hundredths) / 100.0f;
    irr::os::Printer::log("prop: a scale of 0 or less counts as 100", irr::ELL_WARNING);
    return 1.0f;
}

int CActor_Prop::ReadProperty(int index)
{
    if (m_pProperty && index >= 0 && index < m_nPropertyCount)
        return m_pProperty[index];
    // Only the first failed read is logged, as a prop may read several properties past a short
    // table. Each of them still yields 0.
    if (!m_bPropertyReadLogged)
    {
        m_bPropertyReadLogged = true;
        char line[112];
        std::snprintf(line, sizeof line, "prop of type %d: property %d read past its %d, taken as 0", m_nType, index,
                      m_nPropertyCount);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    return 0;
}

// --- model and facing ----------------------------------------------------------------------------------------------

irr::scene::ISceneNode* CActor_Prop::LoadPropScene(const char* file) const
{
    irr::scene::ISceneNode* node = m_pSceneManager ? m_pSceneManager->loadColladaScene(file) : nullptr;
    if (!node)
        irr::os::Printer::log("prop: model missing", file, irr::ELL_WARNING);
    return node;
}

bool CActor_Prop::LoadPropModel(const char* file)
{
    // A model already loaded is kept and counts as success, so a repeated call neither leaks a
    // node nor replaces one that others point to.
    if (m_pSceneNode)
        return true;
    m_pSceneNode = LoadPropScene(file);
    // Hidden from the start, so the model does not show before the prop has been placed and made
    // visible.
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    return m_pSceneNode != nullptr;
}

// The first three offsets lead to the box's low corner, the last three to its high one. With the
// centre at (100, 0, 50), offsets of -10, 0, -10, 10, 40, 10 give (90, 0, 40) to (110, 40, 60).
irr::core::aabbox3df CActor_Prop::BoxAroundModelNode(const char* node, const float offsets[6]) const
{
    vector3df at = m_vPos;
    irr::scene::ISceneNode* found = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(node) : nullptr;
    if (found)
    {
        // A node's absolute position is the one last computed, so the whole model is brought up to
        // date before it is read.
        m_pSceneNode->updateAbsolutePosition(true);
        at += found->getAbsolutePosition();
    }
    else
    {
        char line[128];
        std::snprintf(line, sizeof line, "prop %d: no node \"%s\" in its model, its box sits at its position", m_nType,
                      node);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    return irr::core::aabbox3df(at.X + offsets[0], at.Y + offsets[1], at.Z + offsets[2], at.X + offsets[3],
                                at.Y + offsets[4], at.Z + offsets[5]);
}

// Gives the unit vector from the record's position to its look-at point, or a zero vector without
// a record or when the two points coincide. A position of (0, 0, 0) looking at (300, 0, 400) has
// length 500 and gives (0.6, 0, 0.8).
vector3df CActor_Prop::RecordFacing() const
{
    if (!m_pLevelObject)
        return vector3df();
    const int32_t* p = m_pLevelObject->m_Record.Pos;
    const int32_t* l = m_pLevelObject->m_Record.LookAt;
    // In doubles: outside data may place the two points further apart than a float difference keeps exact.
    const double d[3] = {static_cast<double>(l[0]) - p[0], static_cast<double>(l[1]) - p[1],
                         static_cast<double>(l[2]) - p[2]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len == 0.0)
        return vector3df();
    return vector3df(static_cast<float>(d[0] / len), static_cast<float>(d[1] / len), static_cast<float>(d[2] / len));
}

void CActor_Prop::FaceNodeAlongRecord(const vector3df& modelForward)
{
    if (!m_pSceneNode)
        return;
    m_pSceneNode->setRotation(CGameCamera::ShortestArc(modelForward, RecordFacing()));
    m_pSceneNode->setPosition(m_vPos);
}

int CActor_Prop::JumpToRandomClipTime()
{
    if (!m_pTimeline)
        return 0;
    // Within the clip, wherever it starts: a time before its start would show another clip's poses.
    const int start = m_pTimeline->getCurrentClipStart();
    // The returned offset counts from the clip's start, not from the timeline's. For a clip from
    // 1000 to 1800, a draw of 300 jumps to 1300 and returns 300.
    const int offset = CRandom::Random(m_pTimeline->getCurrentClipEnd() - start);
    m_pTimeline->jumpTo(start + offset);
    return offset;
}

// --- thrown pickups -----------------------------------------------------------------------------------------------

void CActor_Prop::ShowAt(const vector3df& at)
{
    m_vPos = at;
    // The previous position moves along, so the two do not show a journey from the old place to
    // the new one.
    m_vPrevPos = at;
    if (m_pSceneNode)
    {
        m_pSceneNode->setPosition(at);
        m_pSceneNode->setVisible(true);
    }
}

// Turns a float into an int without the undefined result of casting a value that does not fit.
// NaN, the only value unequal to itself, becomes 0. The limits are 2147483520, the largest float
// below 2 to the 31st; from there on the result is pinned to the end of the range. Anything
// between is cut toward zero, so -3.7 gives -3.
int CActor_Prop::ThrowSpeed(float v)
{
    if (v != v)
        return 0;
    if (!(v > -2147483520.0f))
        return -2147483647;
    if (!(v < 2147483520.0f))
        return 2147483647;
    return static_cast<int>(v);
}

// The speeds are distances for one call and are not scaled by frame time. The node is set from
// m_vPos after the step, so it shows where the step really ended. The throw lasts as long as its
// clip, whose end is the return value.
bool CActor_Prop::StepThrow(int speedX, int speedZ, bool shadowFollows)
{
    StepFreely(m_vPos + vector3df(static_cast<float>(speedX), 0.0f, static_cast<float>(speedZ)));
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    if (shadowFollows && m_pShadowNode)
        m_pShadowNode->setPosition(m_vPos);
    return IsAnimationEnd();
}

// --- ground shadow -------------------------------------------------------------------------------------------------

void CActor_Prop::LoadGroundShadow()
{
    // Loading once is enough: DetachShadow leaves the pointer in place, and AttachShadow puts the
    // same node back.
    if (m_pShadowNode)
        return;
    m_pShadowNode = LoadPropScene("Actors/shadow.bdae");
    if (!m_pShadowNode)
        return;
    m_pShadowNode->setVisible(false);
    AttachShadow();
}

void CActor_Prop::PutShadowOnGround(float top, bool initial, int mode, float scale)
{
    if (!m_pShadowNode || !m_pBackGround)
        return;
    float ground = 0.0f;
    _M3DXIntersect_Info info;
    const bool found = initial
                           ? m_pBackGround->GetInitiaHeightWithActor(m_vPos.X, m_vPos.Z, top, &ground, this, mode, &info)
                           : m_pBackGround->GetHeightWithActor(m_vPos.X, m_vPos.Z, top, &ground, this, mode, &info);
    // The scale is applied even when no ground is found. Position and tilt then stay as they were,
    // because neither the height nor the normal holds an answer.
    m_pShadowNode->setScale(vector3df(scale, scale, scale));
    if (!found)
        return;
    // Raised 20 units so that it does not lie in the ground's own plane: ground at 100 puts the
    // shadow at 120.
    m_pShadowNode->setPosition(vector3df(m_vPos.X, ground + 20.0f, m_vPos.Z));
    m_pShadowNode->setRotation(ShadowTilt(info.m_vNormal));
}

void CActor_Prop::ShowShadow(bool on)
{
    if (m_pShadowNode)
        m_pShadowNode->setVisible(on);
}

void CActor_Prop::DetachShadow()
{
    // Gives up the parent's reference only. The prop's own keeps the node alive for a later
    // AttachShadow.
    if (m_pShadowNode && m_pShadowNode->getParent())
        m_pShadowNode->remove();
}

void CActor_Prop::AttachShadow()
{
    // A shadow that still has a parent is left alone, so repeated calls do not add it twice. It
    // hangs from the scene root rather than the prop's node, so it does not inherit the model's
    // movement or turn.
    if (m_pShadowNode && !m_pShadowNode->getParent() && m_pSceneManager && m_pSceneManager->getRootSceneNode())
        m_pSceneManager->getRootSceneNode()->addChild(m_pShadowNode);
}

// --- camera clip ---------------------------------------------------------------------------------------------------

void CActor_Prop::UpdateCameraClipWith(irr::scene::ISceneNode* extra)
{
    if (m_bNoCameraClip)
        return;
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    const bool seen = camera && camera->IsActorInView(this);
    // Visibility is switched only when the answer changes. Code that sets m_bInView by hand should
    // set the visibility to match, or the next change may go unnoticed; ReturnToPlay clears both
    // for this reason.
    if (seen == (m_bInView != 0))
        return;
    SetVisiable(seen);
    ShowShadow(seen);
    if (extra)
        extra->setVisible(seen);
    m_bInView = seen ? 1 : 0;
}

// --- the hero ------------------------------------------------------------------------------------------------------

CActor_Hero* CActor_Prop::GetHero() const
{
    return dynamic_cast<CActor_Hero*>(GetStageHero());
}

float CActor_Prop::DistanceToHeroBox() const
{
    CActorBase* hero = GetStageHero();
    const irr::core::aabbox3df* box = hero ? hero->GetBeAttackBox() : nullptr;
    // A negative result means that there is no hero or no box. Callers must rule it out before
    // testing for nearness, since -1 is below any positive range.
    if (!box)
        return -1.0f;
    return m_vPos.getDistanceFrom((box->MinEdge + box->MaxEdge) * 0.5f);
}

bool CActor_Prop::HeroStandsOnThis() const
{
    const CActor_Hero* hero = GetHero();
    return hero && hero->m_pStandActor == this;
}

// --- riding platforms -----------------------------------------------------------------------------------------------

bool CActor_Prop::IsBoardingStance(const CActor_Hero& hero)
{
    return hero.m_nState == HERO_STATE_WAIT || (hero.m_nState == HERO_STATE_JUMP && hero.m_nSubState == 2);
}

bool CActor_Prop::IsCarriedStance(const CActor_Hero& hero)
{
    return hero.m_nState != HERO_STATE_HIPATTACK && (hero.m_nState != HERO_STATE_JUMP || hero.m_nSubState == 2);
}

// Boarding is stricter than staying on. The hero becomes a passenger only in a boarding stance,
// but then remains one through other states until he no longer stands on this prop. Passing the
// same variable back on each update is what keeps that memory.
void CActor_Prop::UpdatePassenger(CActor_Hero*& passenger) const
{
    CActor_Hero* hero = GetHero();
    if (!hero || hero->m_pStandActor != this)
    {
        passenger = nullptr;
        return;
    }
    if (!passenger && IsBoardingStance(*hero))
        passenger = hero;
}

void CActor_Prop::CarryPassenger(CActor_Hero* passenger, const vector3df& d)
{
    // Only the horizontal part of the platform's step is handed on: (3, 5, 4) moves the hero by
    // (3, 0, 4). A passenger in a hip attack, or in a jump outside sub-state 2, is skipped without
    // losing his place.
    if (passenger && IsCarriedStance(*passenger))
        passenger->MoveHero(vector3df(d.X, 0.0f, d.Z), 1);
}

// Stricter than HeroStandsOnThis: a hero whose stand actor is still this prop does not count while
// in a hip attack or in a jump outside sub-state 2.
bool CActor_Prop::HeroLandedOnThis() const
{
    const CActor_Hero* hero = GetHero();
    return hero && hero->m_pStandActor == this && IsCarriedStance(*hero);
}

HUD* CActor_Prop::GetPlayHUD() const
{
    const CActor_Hero* hero = GetHero();
    return hero ? hero->GetHUD() : nullptr;
}

// --- effects and sounds --------------------------------------------------------------------------------------------

CSpecialFXManager* CActor_Prop::GetEffects() const
{
    return m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
}

void CActor_Prop::PlayPooledSprite(SSfx3DSprite* sprite, const vector3df& at, bool faceCamera) const
{
    if (!sprite)
        return;
    if (faceCamera)
        if (CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr)
            sprite->SetRotation(camera->GetRationByBillboard(at));
    // The pool hands its sprites out idle, so Restart takes this one.
    sprite->Restart(at, false);
}

void CActor_Prop::PlayJingle(int id)
{
    if (CVazManager* vaz = CVazManager::GetVaz())
    {
        vaz->PlaySound(id, false, 0.0f);
        vaz->FadeOutMusic(7.0f);
    }
}

void CActor_Prop::StartLoopSound(int id, bool& playing)
{
    // The caller's flag pairs each start with one stop, so calling this on every update does not
    // pile up references to the sound.
    if (playing)
        return;
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->PlaySoundRef(id, true, 0.0f);
    playing = true;
}

void CActor_Prop::StopLoopSound(int id, bool& playing)
{
    if (!playing)
        return;
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->StopSoundRef(id, false, 0.0f);
    playing = false;
}

// --- glows -------------------------------------------------------------------------------------------------------

irr::scene::ISceneNode* CActor_Prop::AddGlow(float width, float height, const vector3df& at,
                                             const char* texture) const
{
    if (!m_pSceneManager)
        return nullptr;
    const irr::video::SColor white(0xFFFFFFFF);
    irr::scene::ISceneNode* glow = m_pSceneManager->addBillboardSceneNode(
        nullptr, irr::core::dimension2d<float>(width, height), at, -1, white, white);
    if (!glow)
        return nullptr;
    // The caller gets a reference of its own beside the scene's, and has to give it back through
    // DropGlow. Without it, removing the billboard from the scene could destroy it while the prop
    // still held the pointer.
    glow->grab();
    glow->setMaterialTexture(0, m_pDriver ? m_pDriver->getTexture(texture) : nullptr);
    glow->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    glow->setMaterialType(irr::video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
    glow->setVisible(true);
    return glow;
}

// Moves alpha by 10 a call and turns round at the bounds. They are tested after the step, so a
// value may pass one by up to 9: with most at 100, 95 rises to 105 and falls from the next call
// on.
void CActor_Prop::SwingGlowAlpha(int& alpha, bool& rising, int least, int most)
{
    if (rising)
    {
        alpha += 10;
        if (alpha >= most)
            rising = false;
    }
    else
    {
        alpha -= 10;
        if (alpha <= least)
            rising = true;
    }
}

void CActor_Prop::PlaceGlow(irr::scene::ISceneNode* glow, const vector3df& at, int alpha)
{
    if (!glow)
        return;
    glow->setPosition(at);
    // The cast holds only for billboards, so other node types are moved but not recoloured. Of
    // alpha, just the low eight bits are used.
    if (glow->getType() == irr::scene::ESNT_BILLBOARD)
        static_cast<irr::scene::CBillboardSceneNode*>(glow)->setColor(
            irr::video::SColor(static_cast<irr::u32>(alpha & 0xFF), 255, 255, 255));
}

// Safe to repeat, as the caller's pointer is cleared. The scene's reference goes first, if there
// is one, then the one AddGlow took.
void CActor_Prop::DropGlow(irr::scene::ISceneNode*& glow)
{
    if (!glow)
        return;
    glow->setVisible(false);
    if (glow->getParent())
        glow->remove();
    glow->drop();
    glow = nullptr;
}

// --- screen --------------------------------------------------------------------------------------------------------

position2di CActor_Prop::ScreenPointOf(const vector3df& world) const
{
    irr::scene::ISceneCollisionManager* collision =
        m_pSceneManager ? m_pSceneManager->getSceneCollisionManager() : nullptr;
    if (!collision)
        return position2di(irr::scene::ISceneCollisionManager::NO_CAMERA,
                           irr::scene::ISceneCollisionManager::NO_CAMERA);
    return collision->getScreenCoordinatesFrom3DPosition(world);
}

position2di CActor_Prop::LayoutToScreen(const position2di& layout) const
{
    irr::video::IVideoDriver* driver = m_pSceneManager ? m_pSceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return layout;
    const irr::core::dimension2d<irr::s32>& size = driver->getScreenSize();
    // As the HUD's sprites are placed: truncated after scaling.
    const float k = ASprite::LayoutScale(size.Width, size.Height);
    // The small addition guards the truncation: a product that should be 100 but comes out as
    // 99.9999 would otherwise lose a whole pixel.
    return position2di(static_cast<int>(static_cast<float>(layout.X) * k + 1e-3f),
                       static_cast<int>(static_cast<float>(layout.Y) * k + 1e-3f));
}

bool CActor_Prop::RayPointAt(const position2di& screen, vector3df& out) const
{
    irr::scene::ISceneCollisionManager* collision =
        m_pSceneManager ? m_pSceneManager->getSceneCollisionManager() : nullptr;
    if (!collision)
        return false;
    const irr::core::line3df ray = collision->getRayFromScreenCoordinates(screen);
    // Takes the point one forty-sixth of the way along the ray, close to its start, so the prop is
    // drawn near the camera while it covers the given pixel.
    out = (ray.start * 45.0f + ray.end) / 46.0f;
    return true;
}

// Flies a pickup in two stages and counts the calls. Up to worldSteps the node moves from m_vPos
// toward the hero; from then until call 20 it crosses the screen from start to target. Later calls
// move nothing but still return the growing count, by which the caller can tell that the flight is
// over.
int CActor_Prop::AdvanceScreenFlight(int& flyStep, int& screenStep, const position2di& start,
                                     const position2di& target, int worldSteps)
{
    const int n = ++flyStep;
    if (n <= worldSteps)
    {
        const CActorBase* hero = GetStageHero();
        // m_vPos stays put during this stage, so each step is measured from the same origin. With
        // 10 steps, call 4 lies four tenths of the way to where the hero is now, and call 10
        // reaches him. A worldSteps of 0 never gets here, so the division holds.
        if (m_pSceneNode && hero)
            m_pSceneNode->setPosition((hero->m_vPos * static_cast<float>(n) +
                                       m_vPos * static_cast<float>(worldSteps - n)) /
                                      static_cast<float>(worldSteps));
        return n;
    }
    if (n > 20)
        return n;
    // The weight is in twentieths and grows by 3 a call. Starting from 0, the third call has 9, so
    // the point is 9 parts target and 11 parts start. The caller must keep both counters between
    // calls and reset them for a new flight.
    screenStep += 3;
    const int s = screenStep;
    // The target is a HUD counter's place in the 480 x 360 layout the HUD is drawn from; the start is a screen pixel.
    const position2di to = LayoutToScreen(target);
    // In 64 bits: screen points of outside data may lie far off the screen.
    const position2di point(static_cast<int>((static_cast<long long>(to.X) * s +
                                              static_cast<long long>(start.X) * (20 - s)) / 20),
                            static_cast<int>((static_cast<long long>(to.Y) * s +
                                              static_cast<long long>(start.Y) * (20 - s)) / 20));
    vector3df at;
    if (RayPointAt(point, at))
    {
        m_vPos = at;
        if (m_pSceneNode)
            m_pSceneNode->setPosition(at);
    }
    return n;
}

// --- way points ----------------------------------------------------------------------------------------------------

int CActor_Prop::CollectWayPointChain(int firstId, CGameObject_WayPoint** out, int cap) const
{
    int count = 0;
    for (CGameObject_WayPoint* w = FindWayPoint(firstId); w && count < cap; w = w->GetLinkWayPoint())
    {
        // Way points can link back into their own chain. Meeting one already collected ends the
        // walk: A, B, C and back to B gives 3 entries, where the loop would otherwise fill the
        // array with repeats up to cap.
        for (int i = 0; i < count; ++i)
            if (out[i] == w)
                return count;
        out[count++] = w;
    }
    return count;
}

// --- back in play and out of it ------------------------------------------------------------------------------------

void CActor_Prop::ReturnToPlay()
{
    m_bInView = 0;
    // The base versions are named explicitly, so a derived prop's Initialize does not run again:
    // its model and the properties it read stay as they are.
    CActorBase::Initialize();
    CActorBase::AddNodeToScene();
    AttachShadow();
    SetActive(true);
    // Hidden to agree with the cleared m_bInView, so the next camera test that finds the prop in
    // view brings it up.
    SetVisiable(false);
}

void CActor_Prop::TakeOutOfPlay()
{
    RemoveSceneNode();
    SetActive(false);
    m_bInView = 0;
    SetVisiable(false);
}

// --- checkpoint status blocks --------------------------------------------------------------------------------------

bool CActor_Prop::BlockSize(void* buffer, int* size, int bytes)
{
    // The size is reported even without a buffer, so a caller can ask for it first with a null
    // one. False tells Save and Load to stop before touching any data.
    if (size)
        *size = bytes;
    return buffer != nullptr;
}

void CActor_Prop::PutStateBlock(void* buffer, int state, const vector3df& pos)
{
    PutInt(buffer, 0, 0);
    PutInt(buffer, 4, state);
    PutFloat(buffer, 8, pos.X);
    PutFloat(buffer, 12, pos.Y);
    PutFloat(buffer, 16, pos.Z);
}

void CActor_Prop::PutInt(void* buffer, int offset, int value)
{
    // Copied as bytes because the offset in a caller's buffer need not be aligned for an int.
    std::memcpy(static_cast<unsigned char*>(buffer) + offset, &value, 4);
}

int CActor_Prop::GetInt(const void* buffer, int offset)
{
    int value = 0;
    std::memcpy(&value, static_cast<const unsigned char*>(buffer) + offset, 4);
    return value;
}

void CActor_Prop::PutFloat(void* buffer, int offset, float value)
{
    std::memcpy(static_cast<unsigned char*>(buffer) + offset, &value, 4);
}

void CActor_Prop::PutStateAndPosition(void* buffer, int state, const vector3df& pos)
{
    PutInt(buffer, 0, 0);
    PutInt(buffer, 4, state);
    PutFloat(buffer, 8, pos.X);
    PutFloat(buffer, 12, pos.Y);
    PutFloat(buffer, 16, pos.Z);
}

float CActor_Prop::GetFloat(const void* buffer, int offset)
{
    float value = 0.0f;
    std::memcpy(&value, static_cast<const unsigned char*>(buffer) + offset, 4);
    return value;
}

bool CActor_Prop::GetPosition(const void* buffer, int offset, vector3df& pos)
{
    // All three values are read and checked before pos changes, so one bad coordinate cannot leave
    // a mix of old and saved ones.
    const vector3df read(GetFloat(buffer, offset), GetFloat(buffer, offset + 4), GetFloat(buffer, offset + 8));
    if (!std::isfinite(read.X) || !std::isfinite(read.Y) || !std::isfinite(read.Z))
    {
        irr::os::Printer::log("prop: a checkpoint position that is not a number keeps the current one",
                              irr::ELL_WARNING);
        return false;
    }
    pos = read;
    return true;
}

// A negative limit counts as 0, so the range is never empty. With most at 5, 3 passes unchanged, 9
// becomes 5 and -2 becomes 0, the last two with a warning.
int CActor_Prop::ClampedCount(int value, int most)
{
    if (most < 0)
        most = 0;
    if (value >= 0 && value <= most)
        return value;
    char line[96];
    std::snprintf(line, sizeof line, "prop: a checkpoint count of %d is clamped to 0 .. %d", value, most);
    irr::os::Printer::log(line, irr::ELL_WARNING);
    return value < 0 ? 0 : most;
}
