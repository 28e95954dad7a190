/*
 * Sets up and runs one decoration, whose model, size, geom and extras follow from the table row of
 * its type id. Initialize looks that row up once, and the later methods branch on its flags or on
 * the id itself. Update first settles by distance or camera whether the prop shows, then lets the
 * cinematic step and the kind's own rules adjust the node. UpdateRotateAndPosition puts node and
 * geom at m_vPos, so code that moves the prop by hand has to call it afterwards. Save and Load
 * both take their block size from BlockBytes and must stay in step.
 */
#include "game/props/CActor_Deck.h"

#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/hud/HUD.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSFX_ButterflyParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/EMaterialTypes.h"

#include <cmath>
#include <cstdio>
#include <cstdint>

using irr::core::quaternion;
using irr::core::vector3df;
using namespace deck_table;

namespace
{
// Kept in double: the turn functions below calculate in double and round to float only when they
// build the quaternion.
constexpr double DECK_PI = 3.14159265358979323846;
} // namespace

CActor_Deck::~CActor_Deck()
{
    DropGlow(m_pGlow);
    // Initialize makes the sparkle with new, so it is owned here and has to be unloaded before it
    // is deleted.
    if (m_pParticle)
    {
        m_pParticle->Unload();
        delete m_pParticle;
        m_pParticle = nullptr;
    }
}

// --- set-up --------------------------------------------------------------------------------------------------------

void CActor_Deck::Initialize()
{
    CActorBase::Initialize();
    // An id without a row is survivable: Flags() then gives 0, so the Has tests below fail and the
    // table's model, scale and geom are skipped. Tests on the id itself still run.
    m_pKind = FindDeckKind(m_nDeckType);
    if (!m_pKind)
    {
        char line[80];
        std::snprintf(line, sizeof line, "decoration: no kind %d, nothing to show", m_nDeckType);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    // The order of the tests matters: the node is used only after LoadPropModel has answered true.
    // A table x scale of 0 keeps the model's own size; any other value applies all three factors.
    if (m_pKind && LoadPropModel(m_pKind->pModel) && m_pKind->fScale[0] != 0.0f)
        m_pSceneNode->setScale(vector3df(m_pKind->fScale[0], m_pKind->fScale[1], m_pKind->fScale[2]));
    // The cinematics read the figures' record with its z the other way round; a second set-up must not turn it back.
    if (Has(DECK_FIGURE) && m_pLevelObject && !m_bRecordZNegated)
    {
        int32_t& z = m_pLevelObject->m_Record.Pos[2];
        // 250 becomes -250. INT32_MIN has no positive counterpart in 32 bits and negating it would
        // overflow, so it becomes INT32_MAX.
        z = z == INT32_MIN ? INT32_MAX : -z;
        m_bRecordZNegated = true;
    }
    if (Has(DECK_SHOWN_UNCLIPPED) || (m_nDeckType == DECK_STONE_BLOCK && ReadProperty(0) < 0))
        m_bNoCameraClip = 1;
    if (Has(DECK_ALL_ADD))
        ModifyMaterialType(m_pSceneNode, "all_add", irr::video::EMT_TRANSPARENT_ADD_COLOR);
    // The geom has to exist before UpdateRotateAndPosition below, which places it together with
    // the node.
    AddKindGeom();
    // The test for an existing sparkle keeps a second set-up from making another one and losing
    // the first. It starts hidden; SetVisiable then shows and hides it with the model.
    if (m_nDeckType == DECK_BUTTERFLY && !m_pParticle)
    {
        m_pParticle = new CSFX_ButterflyParticle();
        m_pParticle->m_pGame = m_pGame;
        m_pParticle->Load();
        m_pParticle->Play(m_vPos, vector3df(0.0f, 0.0f, 0.0f), false);
        m_pParticle->ShowNodes(false);
    }
    if (Has(DECK_SHADOW))
        LoadChildShadow();
    if (m_nDeckType == DECK_CLIMB_WALL && !m_pGlow)
    {
        m_pGlow = AddGlow(GLOW_WIDTH, GLOW_HEIGHT, m_vPos + vector3df(0.0f, GLOW_RISE, 0.0f), GLOW_TEXTURE);
        m_nGlowMax = GLOW_MAX;
        m_nGlowMin = GLOW_MIN;
        // This draw decides nothing, but it moves the shared generator: the draws after it depend on it.
        (void)CRandom::Random(GLOW_MIN, GLOW_MAX);
        m_nGlowAlpha = GLOW_START;
        m_bGlowRising = CRandom::Random(0, 1) != 0;
    }

    CActorBase::AddNodeToScene();
    if (Has(DECK_SHOWN_UNCLIPPED))
        SetVisiable(true);
    UpdateRotateAndPosition();

    const int recordClip = m_pLevelObject ? m_pLevelObject->m_Record.Animation : 0;
    // Clip 0 is only the starting point: the choices further down may replace it, and the last one
    // that applies wins. Looping models that are not doors jump to a random time, so copies of one
    // model do not move in step.
    SetCurrentAnimation(0, true);
    if (m_nDeckType == DECK_DOOR)
        PlayClipOrFirst(recordClip, true, "the record's clip");
    else if (m_pTimeline && m_pTimeline->getCurrentClipEnd() > 0)
        JumpToRandomClipTime();
    if (Has(DECK_RECORD_CLIP) && m_nDeckType != DECK_DOOR)
        PlayClipOrFirst(recordClip, true, "the record's clip");
    if (m_nDeckType == DECK_FARMER_SHADOWED && m_pShadowNode)
    {
        // Without a background the height stays 0 and the shadow sits at SHADOW_LIFT alone.
        float ground = 0.0f;
        if (m_pBackGround)
            m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, GROUND_QUERY_TOP, &ground, this, nullptr, nullptr, 0,
                                     nullptr);
        m_pShadowNode->setPosition(vector3df(0.0f, SHADOW_LIFT + ground, 0.0f));
        m_pShadowNode->setScale(vector3df(1.0f, 1.0f, 1.0f));
    }

    if (Has(DECK_SCALE_PERCENT))
    {
        // A percentage: 150 gives a factor of 1.5 on all three axes and replaces the scale from
        // the table. 0 leaves the earlier scale alone without a log line.
        const int percent = ReadProperty(1);
        if (percent > 0 && m_pSceneNode)
        {
            const float s = static_cast<float>(percent) / 100.0f;
            m_pSceneNode->setScale(vector3df(s, s, s));
        }
        else if (percent < 0)
        {
            char line[96];
            std::snprintf(line, sizeof line, "decoration %d: scale %d%% below 0, kept at the model's size", m_nDeckType,
                          percent);
            irr::os::Printer::log(line, irr::ELL_WARNING);
        }
    }
    // These kinds override the clip chosen above. The trolls' turn is started without looping
    // because Update waits for its end before it starts the turn again with the sound.
    if (m_nDeckType == DECK_DANGER_SIGN)
        PlayClipOrFirst(ReadProperty(1), true, "property 1");
    else if (m_nDeckType == DECK_SPIKE_SIGN)
        SetCurrentAnimation(0, true);
    else if (m_nDeckType == DECK_TROLLS)
        PlayClipOrFirst(TROLL_TURN_CLIP, false, "the turn");
    // Load puts the returning figure back at this point, as its checkpoint block holds no
    // position.
    m_vInitPos = m_vPos;
}

void CActor_Deck::AddKindGeom()
{
    // The barrier takes its box size from the record and starts switched off; Update, a script or
    // a checkpoint turns it on. For the other kinds the row gives size and shape, and a geom kind
    // of 0 means no geom.
    if (m_nDeckType == DECK_BARRIER)
    {
        AddBodyGeom(static_cast<float>(ReadProperty(1)), static_cast<float>(ReadProperty(2)),
                    static_cast<float>(ReadProperty(3)), 3);
        SetBarrier(false);
    }
    else if (m_pKind && m_pKind->nGeomKind != 0)
        AddBodyGeom(m_pKind->fGeom[0], m_pKind->fGeom[1], m_pKind->fGeom[2], m_pKind->nGeomKind);
}

void CActor_Deck::LoadChildShadow()
{
    // Leaving early keeps a second set-up from loading another shadow. As a child of the model the
    // shadow is placed relative to it and moves along with it.
    if (m_pShadowNode || !m_pSceneNode)
        return;
    m_pShadowNode = LoadPropScene(SHADOW_MODEL);
    if (m_pShadowNode)
        m_pSceneNode->addChild(m_pShadowNode);
}

void CActor_Deck::PlayClipOrFirst(int clip, bool loop, const char* source)
{
    // With three clips, 0 to 2 pass, while -1 or 3 plays clip 0. Without a timeline there is no
    // count to test against, so the number goes on unchanged.
    if (m_pTimeline && (clip < 0 || clip >= m_pTimeline->getClipCount()))
    {
        clip = 0;
        SetCurrentAnimation(clip, loop);
        if (m_bClipLogged)
            return;
        m_bClipLogged = true;
        char line[112];
        std::snprintf(line, sizeof line, "decoration %d: clip %d of %s is not in the model, clip 0 plays", m_nDeckType,
                      clip, source);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return;
    }
    SetCurrentAnimation(clip, loop);
}

// --- facing --------------------------------------------------------------------------------------------------------

quaternion CActor_Deck::FacingYaw() const
{
    // The last factor halves the angle because a quaternion holds the sine and cosine of half the
    // turn. Facing 0 gives half = pi / 2 and so a half turn about y; facing -32768 gives 0 and no
    // turn.
    const double half = (static_cast<double>(m_nAngleY) + 32768.0) * 2.0 * DECK_PI / 65536.0 * 0.5;
    return quaternion(0.0f, static_cast<float>(std::sin(half)), 0.0f, static_cast<float>(std::cos(half)));
}

quaternion CActor_Deck::SunBeamTurn(int facing, const vector3df& d)
{
    const double a = (static_cast<double>(facing) + 32768.0) * 2.0 * DECK_PI / 65536.0;
    // Rounding can leave the y of a unit vector slightly beyond 1, where acos would return NaN and
    // spoil the whole rotation.
    const double y = d.Y < -1.0f ? -1.0 : d.Y > 1.0f ? 1.0 : static_cast<double>(d.Y);
    // The beam's pitch: a level direction (y = 0) gives b = 0 and leaves a pure yaw, and straight
    // up (y = 1) gives pi / 2.
    const double b = DECK_PI / 2.0 - std::acos(y);
    const double ca = std::cos(a / 2.0), sa = std::sin(a / 2.0), cb = std::cos(b / 2.0), sb = std::sin(b / 2.0);
    return quaternion(static_cast<float>(ca * sb), static_cast<float>(sa * cb), static_cast<float>(sa * sb),
                      static_cast<float>(ca * cb));
}

void CActor_Deck::UpdateRotateAndPosition()
{
    vector3df d;
    if (m_pLevelObject)
    {
        const int32_t* p = m_pLevelObject->m_Record.Pos;
        const int32_t* l = m_pLevelObject->m_Record.LookAt;
        // In doubles: outside data may place the two points further apart than a float difference keeps exact.
        const double v[3] = {static_cast<double>(l[0]) - p[0], static_cast<double>(l[1]) - p[1],
                             static_cast<double>(p[2]) - l[2]};
        const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // When both points coincide, or there is no level object, d stays the zero vector and
        // nothing is divided by 0.
        if (len != 0.0)
            d.set(static_cast<float>(v[0] / len), static_cast<float>(v[1] / len), static_cast<float>(v[2] / len));
    }
    if (m_pSceneNode)
    {
        // The yaw flag picks the facing angle; otherwise the node is turned from +Z towards d. A
        // sun beam replaces either result.
        quaternion turn = Has(DECK_YAW_NODE) ? FacingYaw() : CGameCamera::ShortestArc(vector3df(0.0f, 0.0f, 1.0f), d);
        if (Has(DECK_SUN_BEAM))
            turn = SunBeamTurn(m_nAngleY, d);
        m_pSceneNode->setRotation(turn);
        m_pSceneNode->setPosition(m_vPos);
    }
    // The geom can differ from the node: the fence's box gets an extra turn and the shifted
    // stone's is moved along x, while the model keeps its own facing and m_vPos.
    const int boxFacing = m_nAngleY + (m_nDeckType == DECK_FENCE ? FENCE_BOX_TURN : 0);
    const vector3df at = m_vPos + vector3df(m_nDeckType == DECK_STONE_SHIFTED ? STONE_SHIFT_X : 0.0f, 0.0f, 0.0f);
    PlaceBodyGeom(at, FacingDegrees(boxFacing));
}

// --- per frame -----------------------------------------------------------------------------------------------------

void CActor_Deck::Update()
{
    // Has to come first, since the show test below reads m_fHeroDistance.
    CalculateToHeroDistance();
    // The stone block is shown by the camera test and the other kinds by their distance to the
    // hero. The boss figure's visibility is left as it was set elsewhere.
    if (m_nDeckType == DECK_STONE_BLOCK)
        UpdateForCameraClip();
    else if (m_nDeckType != DECK_BOSS_FIGURE)
    {
        const bool near = m_fHeroDistance <= SHOW_DISTANCE;
        SetVisiable(near);
        m_bInView = near ? 1 : 0;
    }

    // The barrier and the returning figure go on working while hidden; a barrier far from the hero
    // must still follow the count.
    if (m_bVisible || m_nDeckType == DECK_BARRIER || m_nDeckType == DECK_RETURNING)
    {
        if (m_nDeckType == DECK_CLIMB_WALL && m_bVisible)
        {
            SwingGlowAlpha(m_nGlowAlpha, m_bGlowRising, m_nGlowMin, m_nGlowMax);
            PlaceGlow(m_pGlow, m_vPos + vector3df(0.0f, GLOW_RISE, 0.0f), m_nGlowAlpha);
        }
        if (m_bInCinematic)
        {
            // The cinematic step may change m_vPos, so the node is placed after it, not before.
            UpdateCinematic();
            if (m_pSceneNode)
            {
                m_pSceneNode->setPosition(m_vPos);
                if (Has(DECK_CINEMATIC_YAW))
                    m_pSceneNode->setRotation(FacingYaw());
                if (Has(DECK_CINEMATIC_SHOWN))
                    m_pSceneNode->setVisible(true);
            }
            if (m_nDeckType == DECK_MULE)
                TiltMuleShadow();
        }
        if (m_nDeckType == DECK_BARRIER)
        {
            // With a target of 10 the barrier holds at 9 and opens at 10. A target of 0 means no
            // count is asked for, and the flag keeps what a script or checkpoint gave it;
            // otherwise the count overrules them on each update.
            const HUD* hud = GetPlayHUD();
            if (hud && hud->m_nScaleTarget != 0)
                SetBarrier(hud->m_nScaleCurrent < hud->m_nScaleTarget);
            // The distance test above may have shown the model, so it is hidden again here; the
            // geom does the blocking.
            if (m_pSceneNode)
                m_pSceneNode->setVisible(false);
        }
        if (m_pSceneNode && Has(DECK_TURNS_TO_YAW))
            m_pSceneNode->setRotation(FacingYaw());
        if (m_pSceneNode && Has(DECK_KEPT_VISIBLE))
            m_pSceneNode->setVisible(true);
        if (m_nDeckType == DECK_BUTTERFLY)
            FollowButterflyNode();
    }

    // This stands outside the visibility test, so the turn also restarts for hidden trolls; the
    // distance passed to PlaySoundInRange limits the sound. A cinematic suspends it.
    if (m_nDeckType == DECK_TROLLS && !m_bInCinematic && IsAnimationEnd())
    {
        PlayClipOrFirst(TROLL_TURN_CLIP, false, "the turn");
        PlaySoundInRange(SOUND_TROLL_TURN, TROLL_SOUND_DISTANCE, true);
    }
}

void CActor_Deck::TiltMuleShadow()
{
    if (!m_pShadowNode)
        return;
    m_pShadowNode->setPosition(vector3df(0.0f, SHADOW_LIFT, 0.0f));
    m_pShadowNode->setScale(vector3df(1.0f, 1.0f, 1.0f));
    // The tilt changes only when a ground height is found; otherwise the shadow keeps its last
    // rotation.
    float ground = 0.0f;
    vector3df normal;
    if (m_pBackGround && m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, GROUND_QUERY_TOP, &ground, this, nullptr,
                                                  &normal, 0, nullptr))
        m_pShadowNode->setRotation(ShadowTilt(normal));
}

void CActor_Deck::FollowButterflyNode()
{
    if (!m_pParticle || !m_pSceneNode)
        return;
    // The absolute position is needed because the sparkle is placed on its own, not as a child of
    // the model.
    irr::scene::ISceneNode* dummy = m_pSceneNode->getSceneNodeFromName(BUTTERFLY_NODE);
    if (dummy)
        m_pParticle->SetPosition(dummy->getAbsolutePosition());
    else if (!m_bMissingNodeLogged)
    {
        // The lookup is repeated while the prop is shown, so without this flag the warning would
        // come again on each update.
        m_bMissingNodeLogged = true;
        irr::os::Printer::log("butterfly: its model has no node", BUTTERFLY_NODE, irr::ELL_WARNING);
    }
}

void CActor_Deck::SetVisiable(bool visible)
{
    CActorBase::SetVisiable(visible);
    if (m_pParticle)
        m_pParticle->ShowNodes(visible);
}

// --- script, cinematics and hazards --------------------------------------------------------------------------------

void CActor_Deck::SetBarrier(bool on)
{
    // The state is held apart from the geom, so Save has a value to write even when there is no
    // geom.
    m_bBarrierOn = on;
    if (m_pPhysicsGeom)
        m_pPhysicsGeom->m_bEnable = on;
}

void CActor_Deck::METHOD_ACTIVATE(int n)
{
    if (m_nDeckType == DECK_TRUNK && n != 0)
    {
        // Read before SetActive changes it: the node joins the scene only if the trunk was
        // inactive, so a repeated call does not add it twice.
        const bool wasActive = m_bActive != 0;
        SetActive(true);
        SetVisiable(false);
        m_bInView = 0;
        if (!wasActive)
            CActorBase::AddNodeToScene();
        UpdateRotateAndPosition();
    }
    else if (m_nDeckType == DECK_BARRIER)
        SetBarrier(n != 0);
}

void CActor_Deck::BeDestroyed()
{
    // The object and its geom are not deleted here, which lets METHOD_ACTIVATE bring back a trunk
    // and Load a stone block.
    SetActive(false);
    SetVisiable(false);
    CSpecialFXManager* fx = GetEffects();
    SSfx3DSprite* sprite = !fx                                   ? nullptr
                           : m_nDeckType == DECK_STONE_BLOCK ? fx->GetStoneDestroySprite()
                                                             : fx->GetDestroySprite();
    PlayPooledSprite(sprite, m_vPos, false);
}

void CActor_Deck::SetBlockTrunkDestoryed()
{
    if (m_nDeckType == DECK_TRUNK)
        BeDestroyed();
}

void CActor_Deck::SetCinematicState(int state)
{
    if (m_nDeckType == DECK_STONE_BLOCK && state == 2)
        BeDestroyed();
}

// --- checkpoint block ----------------------------------------------------------------------------------------------

void CActor_Deck::Save(void* buffer, int* size)
{
    // BlockSize handles the byte count, and nothing is written unless it answers true. The barrier
    // is tested before the 4-byte kinds because its block is a single byte.
    if (!BlockSize(buffer, size, BlockBytes(m_nDeckType)))
        return;
    if (m_nDeckType == DECK_BARRIER)
        *static_cast<unsigned char*>(buffer) = m_bBarrierOn ? 1 : 0;
    else if (BlockBytes(m_nDeckType) == 4)
        PutInt(buffer, 0, m_bActive);
}

void CActor_Deck::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, BlockBytes(m_nDeckType)))
        return;
    if (m_nDeckType == DECK_BARRIER)
        SetBarrier(*static_cast<const unsigned char*>(buffer) != 0);
    else if (BlockBytes(m_nDeckType) == 4)
    {
        const int flag = GetInt(buffer, 0);
        // The position is reset before the active flag is applied, and node and geom are placed
        // again because m_vPos was changed directly.
        if (m_nDeckType == DECK_RETURNING)
        {
            m_vPos = m_vInitPos;
            UpdateRotateAndPosition();
        }
        SetActive(flag != 0);
        // A stone block broken after the checkpoint was hidden while the camera saw it: the camera test shows it
        // again only when its in-view flag starts over.
        if (m_nDeckType == DECK_STONE_BLOCK)
            m_bInView = 0;
    }
    else if (m_nDeckType == DECK_TROLLS)
        PlayClipOrFirst(TROLL_TURN_CLIP, true, "the turn");
}
