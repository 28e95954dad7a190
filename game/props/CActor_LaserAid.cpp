/*
 * Sends a beam from a lamp over mirrors to the hourglass and hurts a hero standing in it.
 * EmitterLaser looks for the aid its beam meets, links the two through m_pNext and m_pSource and
 * makes that aid emit in turn, so one call lights the whole chain. m_bEmitted marks the aids
 * already passed and stops a loop. RotateMirror resets the chain from the mirror's source on and
 * sends it again, while Update tests the beam against the hero and Render draws each aid's own
 * stretch. Links are not saved: after Load a switched-on lamp builds them anew.
 */
#include "game/props/CActor_LaserAid.h"

#include "game/actors/CObjectLight.h"
#include "game/actors/CObjectSpot.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/props/tables/LaserTables.h"
#include "game/system/CIrrDevice.h"

#include "engine/core/line3d.h"
#include "engine/core/quaternion.h"
#include "engine/os/Printer.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <cstring>

using namespace laser_tables;
using irr::core::vector3df;

namespace
{

const SLaserAidKind* LaserAidKind(int type)
{
    for (const SLaserAidKind& kind : LASER_AID_KINDS)
        if (kind.nType == type)
            return &kind;
    return nullptr;
}

} // namespace

CActor_LaserAid::CActor_LaserAid()
{
    // Made here and kept until the destructor, because the other methods use both pointers without
    // a null test.
    m_pLight = new CObjectLight();
    m_pLight->m_nWidth = BEAM_WIDTH;
    m_pLight->SetMaterialType(static_cast<irr::video::E_MATERIAL_TYPE>(BEAM_MATERIAL));
    m_pSpot = new CObjectSpot();
    m_pSpot->m_nSize = SPOT_SIZE;
    m_pSpot->SetMaterialType(static_cast<irr::video::E_MATERIAL_TYPE>(BEAM_MATERIAL));
}

CActor_LaserAid::~CActor_LaserAid()
{
    delete m_pLight;
    delete m_pSpot;
}

float CActor_LaserAid::GetChestSize() const
{
    return AID_CHEST_SIZE;
}

void CActor_LaserAid::Initialize()
{
    CActorBase::Initialize();
    // The record's facing is only the start: RotateMirror and Load change m_vNormal later, and the
    // node's rotation is worked out from it.
    m_vNormal = RecordFacing();
    std::memset(m_SaveRecord, 0, sizeof m_SaveRecord);
    PutFloat(m_SaveRecord, BLOCK_NORMAL_OFFSET, m_vNormal.X);
    PutFloat(m_SaveRecord, BLOCK_NORMAL_OFFSET + 4, m_vNormal.Y);
    PutFloat(m_SaveRecord, BLOCK_NORMAL_OFFSET + 8, m_vNormal.Z);

    // An aid of a type without a row gets no model and no body.
    if (const SLaserAidKind* kind = LaserAidKind(m_nType))
    {
        LoadPropModel(kind->pModel);
        AddBodyGeom(kind->fWidth, kind->fHeight, kind->fDepth, kind->nGeomKind, GEOM_FLAG);
    }
    if (m_nType == TYPE_MIRROR)
    {
        m_nHoldKind = MIRROR_HOLD_KIND;
        const int turnable = ReadProperty(1);
        m_nTurnable = (turnable == 0 || turnable == 1) ? turnable : 0;
    }
    irr::video::IVideoDriver* driver = m_pDriver ? m_pDriver : CIrrDevice::GetVideoDriver();
    m_pLight->m_pDriver = driver;
    m_pLight->SetTexture(BEAM_TEXTURE);
    m_pSpot->m_pDriver = driver;
    m_pSpot->SetTexture(SPOT_TEXTURE);

    CActorBase::AddNodeToScene();
    // The node has to stand in its place before the beam node's absolute position is read below.
    UpdateRotateAndPosition();
    m_pDummy1 = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(BEAM_NODE) : nullptr;
    // The beam point is known from the start, so a lamp listed first finds the aids after it; without the node
    // the beam leaves from the aid's position.
    m_vOrigin = m_vPos;
    if (m_pDummy1)
    {
        m_pSceneNode->updateAbsolutePosition(true);
        m_vOrigin = m_pDummy1->getAbsolutePosition();
    }
    else
    {
        m_bNodeLogged = true;
        irr::os::Printer::log("laser aid: no node \"Dummy01\" in its model, the beam leaves from its position",
                              irr::ELL_WARNING);
    }
    m_nBeamTime = 0;
    EnterState(ACTOR_STATE_IDLE);
}

void CActor_LaserAid::METHOD_ACTIVATE(int /*n*/)
{
    // Only the switch is set here; the beam starts in an Update that finds the lamp visible and
    // idle.
    if (m_nType == TYPE_LAMP)
        m_bEmitting = true;
}

void CActor_LaserAid::EnterState(ACTOR_STATE state)
{
    // Set before the work below, since EMIT can enter END from inside, and that inner state has to
    // be the one that remains.
    m_eState = state;
    switch (state)
    {
    case ACTOR_STATE_IDLE:
        if (m_nType == TYPE_HOURGLASS)
            SetCurrentAnimation(HOURGLASS_CLIP_IDLE, true);
        break;
    case ACTOR_STATE_RESET:
        // Only this aid's links are forgotten; the aids after it keep their beams until they are
        // reset too. Clearing m_bEmitted is what lets EmitterLaser run again.
        m_pSource = nullptr;
        m_pNext = nullptr;
        m_pLight->Clear();
        m_pSpot->m_bVisible = false;
        m_bEmitted = false;
        m_bLit = false;
        break;
    case ACTOR_STATE_EMIT:
        if (m_nType == TYPE_HOURGLASS)
            EnterState(ACTOR_STATE_END);
        else
            EmitterLaser();
        break;
    case ACTOR_STATE_END:
        if (m_nType != TYPE_HOURGLASS)
            break;
        SetCurrentAnimation(HOURGLASS_CLIP_SOLVED, false);
        // RESET leaves m_bSolved alone, so an hourglass lit again after a mirror turns replays its
        // clip without raising the event again. Load clears the flag.
        if (!m_bSolved)
        {
            m_bSolved = true;
            EVENT_ONACTIVATE();
            // The puzzle is solved: the hero lets go of the mirror.
            if (CActor_Hero* hero = GetHero())
                hero->SetState(HERO_STATE_WAIT, 0, 0);
        }
        break;
    }
}

void CActor_LaserAid::EmitterLaser()
{
    if (m_bEmitted)
        return;
    // Marked before the search, so a beam that comes back round to this aid finds it already
    // emitted and does not recurse without end.
    m_bEmitted = true;
    m_nBeamLength = BEAM_REACH;
    if (m_nType == TYPE_LAMP)
        m_vOutDir = m_vNormal;
    else
    {
        const float d = m_vInDir.dotProduct(m_vNormal);
        // For unit vectors d is the cosine between beam and facing, and it is negative when the
        // beam meets the front. An aid struck from behind returns without points in its light, so
        // HasBeam is false for it and it neither hurts nor needs m_vEnd.
        if (d >= BACK_HIT)
        {
            // Struck from behind: the chain ends here.
            EnterState(ACTOR_STATE_END);
            return;
        }
        // The part of the beam along the normal is reversed. A beam along (1, 0, 0) on a normal
        // (-0.707, 0, 0.707) has d = -0.707 and leaves along (0, 0, 1). Normalizing keeps rounding
        // from building up over a long chain.
        m_vOutDir = m_vInDir - m_vNormal * (2.0f * d);
        m_vOutDir.normalize();
    }
    const vector3df far = m_vOrigin + m_vOutDir * static_cast<float>(m_nBeamLength);
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    bool flag = false;
    // When nothing is hit, or what is hit is not a laser aid, the result is null and the beam runs
    // its full length.
    CActor_LaserAid* hit =
        actors ? dynamic_cast<CActor_LaserAid*>(actors->CheckLaserAid(this, irr::core::line3df(m_vOrigin, far), flag))
               : nullptr;
    m_pLight->Clear();
    m_pLight->AddPoint(m_vOrigin);
    if (!hit)
    {
        m_pLight->AddPoint(far);
        m_vEnd = far;
        return;
    }
    m_pNext = hit;
    m_pLight->AddPoint(hit->m_vOrigin);
    // The beam ends at the other aid's own beam point, not where the line met its body, so the
    // next stretch joins without a gap.
    m_vEnd = hit->m_vOrigin;
    if (hit->m_bEmitted)
        hit->EnterState(ACTOR_STATE_END); // the beam closes a loop
    else
    {
        // The source and direction have to be in place before EnterState, which runs the other
        // aid's EmitterLaser within this call.
        hit->m_pSource = this;
        hit->m_vInDir = m_vOutDir;
        hit->m_bLit = true;
        hit->EnterState(hit->m_nType == TYPE_HOURGLASS ? ACTOR_STATE_END : ACTOR_STATE_EMIT);
    }
    // Update sets this flag back from m_bLit, so turning a mirror, which sends the chain again at
    // each step, does not repeat the sound for aids that stay lit.
    if (!hit->m_bReflectSound)
    {
        PlaySoundInRange(SOUND_BEAM_REFLECT, -1.0f, false);
        hit->m_bReflectSound = true;
    }
}

bool CActor_LaserAid::RotateMirror(const vector3df& axis, float angle)
{
    // Steps are counted, not degrees, and the count starts at 0, so a mirror can turn back only as
    // far as it was turned forward. At 0 a negative angle gives -1, which is put back to 0, and
    // false says that nothing turned. An angle of 0 leaves the count alone.
    if (angle > 0.0f)
        ++m_nRotateSteps;
    else if (angle < 0.0f)
        --m_nRotateSteps;
    if (m_nRotateSteps > MAX_ROTATE_STEPS || m_nRotateSteps < 0)
    {
        m_nRotateSteps = m_nRotateSteps < 0 ? 0 : MAX_ROTATE_STEPS;
        return false;
    }
    irr::core::quaternion turn;
    turn.fromAngleAxis(angle, axis);
    m_vNormal = turn * m_vNormal;
    m_pSpot->m_vNormal = m_vNormal;
    m_pSpot->CalcMeshBuff();

    if (CActor_LaserAid* source = m_pSource)
    {
        // The chain from the source on is reset and sent again at once; a ring of mirrors ends because each reset
        // forgets its next.
        CActor_LaserAid* sourceOfSource = source->m_pSource;
        for (CActor_LaserAid* aid = source; aid;)
        {
            // Read first, because RESET clears m_pNext and the rest of the chain would be lost.
            CActor_LaserAid* next = aid->m_pNext;
            aid->EnterState(ACTOR_STATE_RESET);
            aid = next;
        }
        // RESET also cleared the source's own source. Without putting it back, a later turn of
        // that aid would find no source and leave the old beam standing.
        source->m_pSource = sourceOfSource;
        source->EnterState(ACTOR_STATE_EMIT);
    }
    return true;
}

bool CActor_LaserAid::HasBeam() const
{
    // A lamp placed without a facing sends a beam of no length: nothing to hurt with either.
    return m_pLight->m_nPointCount >= 2 && m_vEnd != m_vOrigin;
}

void CActor_LaserAid::UpdateForAttack()
{
    // HasBeam also ensures that the two ends differ, so the vector normalized below has a length.
    if (!m_bEmitted || !HasBeam())
        return;
    CActorBase* hero = GetStageHero();
    irr::core::aabbox3df* box = hero ? hero->GetBeAttackBox() : nullptr;
    if (!box)
        return;
    vector3df u = m_vEnd - m_vOrigin;
    u.normalize();
    // Both ends are cut by BEAM_SPARED_END, so a hero close to the lamp or a mirror is not hit:
    // were it 50, a beam of 1000 would hurt from 50 to 950.
    const vector3df a = m_vOrigin + u * BEAM_SPARED_END;
    const vector3df b = m_vEnd - u * BEAM_SPARED_END;
    if (CActor_Enemy::SegmentHitsBox(a, b, *box) && hero->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        HitTarget(hero, BEAM_HIT_TYPE, BEAM_HIT_DAMAGE);
}

void CActor_LaserAid::RenderLaser()
{
    if (!m_bEmitted)
    {
        // Held at 0 while dark, so the beam's scroll starts from the beginning when it is lit
        // again.
        m_nBeamTime = 0;
        return;
    }
    vector3df up(0.0f, 1.0f, 0.0f);
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    irr::scene::ICameraSceneNode* node = camera ? camera->m_pCameraNode : nullptr;
    // The scene's active camera stands in when the game camera has no node; with neither, the
    // world's up is used.
    if (!node && m_pSceneManager)
        node = m_pSceneManager->getActiveCamera();
    if (node)
        up = node->getUpVector();
    m_pLight->CalcRenderMeshBuff(up, static_cast<float>(m_nBeamTime) * BEAM_SCROLL);
    m_pLight->Render();
    m_nBeamTime += static_cast<int>(m_fFrameTime);

    vector3df centre = m_vOrigin;
    if (m_nType == TYPE_LAMP)
    {
        // Puts a lamp's spot ahead of it along its facing. Z goes into the angle negated and the
        // sine is subtracted, so the two signs cancel.
        const float a = CVectorHelper::RadiusFromCoofdinate(m_vNormal.X, -m_vNormal.Z);
        centre.set(m_vPos.X + LAMP_SPOT_AHEAD * std::cos(a), m_vPos.Y + LAMP_SPOT_RISE,
                   m_vPos.Z - LAMP_SPOT_AHEAD * std::sin(a));
    }
    m_pSpot->m_bVisible = true;
    m_pSpot->m_vCenter = centre;
    m_pSpot->CalcMeshBuff();
    m_pSpot->m_vNormal = m_vNormal;
    m_pSpot->CalcMeshBuff();
    m_pSpot->Render();
}

void CActor_LaserAid::Render()
{
    RenderLaser();
}

void CActor_LaserAid::UpdateRotateAndPosition()
{
    const int h = CVectorHelper::DegreeFromCoordinate(m_vNormal.X, m_vNormal.Z);
    if (m_pSceneNode)
    {
        // A full turn is 65536 units, half a turn is added for the model, and a quaternion takes
        // half the angle. For h = 16384, 90 degrees become 270, half of that is 135, and y is
        // 0.707 and w -0.707.
        const double turn = static_cast<double>(h) * 2.0 * 3.14159265358979323846 / 65536.0 + 3.14159265358979323846;
        m_pSceneNode->setRotation(irr::core::quaternion(0.0f, static_cast<float>(std::sin(turn * 0.5)), 0.0f,
                                                        static_cast<float>(std::cos(turn * 0.5))));
        m_pSceneNode->setPosition(m_vPos);
    }
    PlaceBodyGeom(m_vPos, FacingDegrees(h));
}

void CActor_LaserAid::Update()
{
    UpdateForCameraClip();
    if (IsVisiable())
    {
        if (m_pDummy1 && m_pSceneNode)
        {
            m_pSceneNode->updateAbsolutePosition(true);
            m_vOrigin = m_pDummy1->getAbsolutePosition();
        }
        // Emitting leaves IDLE, so the lamp sends its beam once and the chain stands until a
        // mirror turns or Load resets it. A lamp out of view waits to be seen.
        if (m_eState == ACTOR_STATE_IDLE && m_bEmitting)
        {
            EnterState(ACTOR_STATE_EMIT);
            m_pSource = this; // the lamp starts the chain
        }
        UpdateRotateAndPosition();
        UpdateForAttack();
    }
    // The reflection sound plays again only for an aid that was unlit in its previous update.
    m_bReflectSound = m_bLit;
    if (m_nType != TYPE_LAMP)
        return;
    // Outside the visibility test, so a lit lamp near the hero is heard even when the camera does
    // not show it.
    if (m_fHeroDistance < BEAM_SOUND_DISTANCE)
    {
        if (m_bEmitted)
            StartLoopSound(SOUND_BEAM_LOOP, m_bLoopSound);
        else
            StopLoopSound(SOUND_BEAM_LOOP, m_bLoopSound);
    }
    else
        StopLoopSound(SOUND_BEAM_LOOP, m_bLoopSound);
}

void CActor_LaserAid::Save(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, LASER_BLOCK_SIZE))
        return;
    // Only the switch is refreshed. The facing in the record is the one from Initialize or the
    // last Load, not a mirror's turned one, which agrees with Load setting the step count to 0.
    m_SaveRecord[BLOCK_EMITTING_OFFSET] = m_bEmitting ? 1 : 0;
    std::memcpy(buffer, m_SaveRecord, LASER_BLOCK_SIZE);
}

void CActor_LaserAid::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, LASER_BLOCK_SIZE))
        return;
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    vector3df normal;
    // A facing that cannot be read leaves the record's own in place, which is why m_vNormal is set
    // from the record below and not from the block.
    if (GetPosition(buffer, BLOCK_NORMAL_OFFSET, normal))
        std::memcpy(m_SaveRecord + BLOCK_NORMAL_OFFSET, bytes + BLOCK_NORMAL_OFFSET, 12);
    const uint8_t emitting = bytes[BLOCK_EMITTING_OFFSET];
    if (emitting <= 1)
    {
        m_SaveRecord[BLOCK_EMITTING_OFFSET] = emitting;
        m_bEmitting = emitting != 0;
    }
    else
        irr::os::Printer::log("laser aid: a saved lamp switch other than 0 or 1, the switch kept", irr::ELL_WARNING);
    m_nBeamTime = 0;
    m_vNormal.set(GetFloat(m_SaveRecord, BLOCK_NORMAL_OFFSET), GetFloat(m_SaveRecord, BLOCK_NORMAL_OFFSET + 4),
                  GetFloat(m_SaveRecord, BLOCK_NORMAL_OFFSET + 8));
    m_nRotateSteps = 0;
    m_bSolved = false;
    // RESET drops the old beam and links, and IDLE then lets a lamp whose switch is on emit again
    // in Update.
    EnterState(ACTOR_STATE_RESET);
    EnterState(ACTOR_STATE_IDLE);
}
