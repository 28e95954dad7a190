// The actor base: construction and destruction, animation clips and clocks, the node, visibility and camera clip,
// script methods and events, properties, the cinematic step and rotate-move, and the material walks.
#include "game/actors/CActorBase.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIRotateMove.h"
#include "game/actors/ai/CActor_AISpinMove.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CCinematicManager.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_Trigger.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/level/CGameObject_Application.h"
#include "game/system/CDevice.h"
#include "game/system/CIrrDevice.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
//! The integer part, towards zero, of a float sum; out-of-range sums keep the old value.
int TruncatedSum(int value, float add)
{
    const float sum = static_cast<float>(value) + add;
    if (!(sum > -2147483648.0f && sum < 2147483648.0f))
        return value;
    return static_cast<int>(sum);
}

void RunScript(const CActorBase* actor, int script)
{
    if (script == -1)
        return;
    CGameObjectManager* objects = actor->GetGameObjectManager();
    if (CGameObject_Application* application = objects ? objects->GetApplication() : nullptr)
        application->METHOD_EXECUTESCRIPT(script);
}

void LogIndex(const char* what, int index, int count)
{
    char line[112];
    std::snprintf(line, sizeof line, "actor property %s: index %d outside 0 to %d", what, index, count - 1);
    irr::os::Printer::log(line, irr::ELL_WARNING);
}
} // namespace

CGameObjectManager* CActorBase::GetGameObjectManager() const
{
    if (m_pLevelObject && m_pLevelObject->m_pManager)
        return m_pLevelObject->m_pManager;
    return m_pAIManager ? m_pAIManager->GetGameObjectManager() : nullptr;
}

CActorBase::CActorBase()
{
    m_pGame = CGame::GetGame();
    m_pDriver = CIrrDevice::GetVideoDriver();
    m_pSceneManager = CIrrDevice::GetSceneManager();
    m_pDevice = CIrrDevice::GetIrrlichtDevice();
    m_pRotateAI = static_cast<CActor_AIRotateMove*>(IActor_AI::CreateActorAI(EAAI_ROTATE_MOVE, nullptr));
    m_pSpinAI = static_cast<CActor_AISpinMove*>(IActor_AI::CreateActorAI(EAAI_SPIN_MOVE, nullptr));
}

CActorBase::~CActorBase()
{
    // Actors are deleted in play: the stage's hero must not keep a pointer to this one.
    if (CGameObjectManager* objects = GetGameObjectManager())
        if (CActor_Hero* hero = dynamic_cast<CActor_Hero*>(objects->m_pHero))
            if (hero != this)
                hero->CheckTmpPtrRefrence(this);
    if (m_pSceneNode)
    {
        if (m_pSceneNode->getParent())
            m_pSceneNode->remove();
        m_pSceneNode->drop();
        m_pSceneNode = nullptr;
    }
    delete[] m_pProperty;
    delete m_pRotateAI;
    delete m_pSpinAI;
}

// --- animation ---------------------------------------------------------------------------------------------------

void CActorBase::AnimFinished(irr::scene::ITimelineController* /*controller*/, void* user)
{
    if (user)
        static_cast<CActorBase*>(user)->m_bAnimEnd = 1;
}

void CActorBase::SetCurrentAnimation(int index, bool loop)
{
    m_nCurAnim = index;
    m_bAnimLoop = loop ? 1 : 0;
    if (!m_pTimeline)
        return;
    m_pTimeline->setClip(index);
    m_pTimeline->setLoop(loop);
    m_bAnimEnd = 0;
    m_nAnimTime = 0;
    m_nAnimTimer = 0;
    m_nPrevAnimTime = 0;
    m_bAnimJustSet = 1;
    m_pTimeline->EndCallback = &CActorBase::AnimFinished;
    m_pTimeline->UserData = this;
}

void CActorBase::SetCurrentAnimation(_Actor_Animator* animator, bool loop, irr::scene::ISceneNode* stop)
{
    if (!animator)
        return;
    if (m_nCurAnim != animator->nID)
    {
        if (m_pSceneNode)
        {
            RemoveAllAnimator(m_pSceneNode, nullptr, stop);
            if (animator->pAnimator)
                m_pSceneNode->addAnimator(animator->pAnimator);
        }
        m_pTimeline = animator->pTimeline;
        m_nCurAnim = animator->nID;
    }
    m_bAnimLoop = loop ? 1 : 0;
    if (!m_pTimeline)
        return;
    m_pTimeline->setClip(0);
    m_pTimeline->setLoop(loop);
    m_pTimeline->jumpTo(m_pTimeline->getCurrentClipStart());
    m_pTimeline->setScale(1.0f);
    m_bAnimEnd = 0;
    m_nAnimTime = 0;
    m_nAnimTimer = 0;
    m_nPrevAnimTime = 0;
    m_bAnimJustSet = 1;
    m_pTimeline->EndCallback = &CActorBase::AnimFinished;
    m_pTimeline->UserData = this;
}

void CActorBase::RemoveAllAnimator(irr::scene::ISceneNode* node, irr::scene::ISceneNodeAnimator* /*animator*/,
                                   irr::scene::ISceneNode* stop)
{
    if (!node || (stop && node == stop))
        return;
    // A copy: removing animators may change the tree under the walk.
    std::vector<irr::scene::ISceneNode*> children;
    for (irr::scene::ISceneNode* child : node->getChildren())
        children.push_back(child);
    for (irr::scene::ISceneNode* child : children)
        RemoveAllAnimator(child, nullptr, stop);
    node->removeAnimators();
}

float CActorBase::GetCurFrameUseTimeScaleFactor()
{
    return m_fFrameTime / 66.666664f;
}

void CActorBase::UpdateAnim()
{
    m_nPrevAnimTime = m_nAnimTime;
    m_bAnimJustSet = 0;
    m_nAnimTime = TruncatedSum(m_nAnimTime, m_fFrameTime);
    m_nAnimTimer = TruncatedSum(m_nAnimTimer, m_fFrameTime);
}

bool CActorBase::IsAnimationEnd()
{
    return m_pTimeline && m_bAnimEnd != 0;
}

bool CActorBase::IsCurrentAnimPlayToTime(int t)
{
    // Against the clock before this frame's advance, so a frame time with a fraction cannot answer twice.
    if (m_nAnimTime < t)
        return false;
    return m_bAnimJustSet != 0 || m_nPrevAnimTime < t;
}

// --- node and scene ----------------------------------------------------------------------------------------------

void CActorBase::UpdateRotateAndPosition()
{
    if (!m_pSceneNode)
        return;
    const double h = static_cast<double>(m_nAngleY) * 2.0 * AIMath::PI / 65536.0 * 0.5;
    m_pSceneNode->setRotation(
        irr::core::quaternion(0.0f, static_cast<float>(std::sin(h)), 0.0f, static_cast<float>(std::cos(h))));
    m_pSceneNode->setPosition(m_vPos);
}

void CActorBase::AddNodeToScene()
{
    if (!m_pSceneNode)
        return;
    if (m_pSceneManager && m_pSceneManager->getRootSceneNode())
        m_pSceneManager->getRootSceneNode()->addChild(m_pSceneNode);
    m_pSceneNode->setVisible(false);
    const auto& animators = m_pSceneNode->getAnimators();
    if (animators.empty())
        return;
    irr::scene::ISceneNodeAnimator* first = *animators.begin();
    if (first && first->getLength() > 0)
        m_pTimeline = first->getTimelineCtrl();
}

void CActorBase::RemoveSceneNode()
{
    if (m_pSceneNode && m_pSceneManager && m_pSceneManager->getRootSceneNode() &&
        m_pSceneNode->getParent() == m_pSceneManager->getRootSceneNode())
        m_pSceneManager->getRootSceneNode()->removeChild(m_pSceneNode);
}

void CActorBase::SetScale(float x, float y, float z)
{
    if (m_pSceneNode)
        m_pSceneNode->setScale(irr::core::vector3df(x, y, z));
}

void CActorBase::SetVisiable(bool visible)
{
    if (m_pSceneNode)
    {
        m_pSceneNode->setVisible(visible);
        m_pSceneNode->SetOption(irr::scene::EOF_SUSPEND_ANIMATION, !visible);
    }
    m_bVisible = visible ? 1 : 0;
}

void CActorBase::SetPosition(int x, int y, int z, bool apply)
{
    m_vPos.set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    if (apply)
        UpdateRotateAndPosition();
}

void CActorBase::SetLookAt(int x, int y, int z, bool apply)
{
    const float dx = static_cast<float>(x) - m_vPos.X;
    const float dy = static_cast<float>(y) - m_vPos.Y;
    const float dz = static_cast<float>(z) - m_vPos.Z;
    m_nAngleY = CVectorHelper::DegreeFromCoordinate(dx, dz);
    m_nAngleX = CVectorHelper::DegreeFromCoordinate(dy, dz);
    m_nAngleZ = CVectorHelper::DegreeFromCoordinate(dx, dy);
    if (apply)
        UpdateRotateAndPosition();
}

bool CActorBase::PutOnGround()
{
    if (!m_pBackGround)
        return false;
    float y = 0.0f;
    if (!m_pBackGround->GetHeightWithActor(m_vPos.X, m_vPos.Z, m_vPos.Y + 1000.0f, &y, this, 2, nullptr))
        return false;
    m_vPos.Y = y;
    return true;
}

bool CActorBase::StepFreely(const irr::core::vector3df& to)
{
    irr::core::vector3df end = to;
    const bool held = m_pBackGround && m_pBackGround->HoldInFrontOfWalls(m_vPos, end);
    m_vPos = end;
    return held;
}

// --- camera clip and hero ----------------------------------------------------------------------------------------

void CActorBase::InitiaForCameraClip()
{
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    for (int r = 0; r < 3; ++r)
        m_pRouteNode[r] = camera ? camera->FindNearestNodeFromRoute(m_vPos, 10000.0f, r) : nullptr;
}

void CActorBase::UpdateForCameraClip()
{
    if (m_bNoCameraClip)
        return;
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    const int seen = camera && camera->IsActorInView(this) ? 1 : 0;
    if (seen != m_bInView)
    {
        SetVisiable(seen != 0);
        m_bInView = seen;
    }
    CalculateToHeroDistance();
}

void CActorBase::CalculateToHeroDistance()
{
    CGameObjectManager* objects = GetGameObjectManager();
    const CActorBase* hero = objects ? objects->m_pHero : nullptr;
    if (!hero)
        return;
    irr::core::vector3df d = hero->m_vPos - m_vPos;
    m_fHeroDistance = d.getLength();
    if (m_fHeroDistance != 0.0f)
        d /= m_fHeroDistance;
    m_nHeroAngle = CVectorHelper::DegreeFromCoordinate(d.X, d.Z);
}

// --- per frame and cinematics ------------------------------------------------------------------------------------

void CActorBase::Update()
{
    UpdateEvent();
    m_vPrevPos = m_vPos;
    UpdateAnim();
}

void CActorBase::UpdateCinematic()
{
    if (m_bCinematicPause || !m_bInCinematic)
        return;
    if (m_pCinematicSpeed)
    {
        m_vPos.X += m_pCinematicSpeed[0];
        m_vPos.Y += m_pCinematicSpeed[1];
        m_vPos.Z += m_pCinematicSpeed[2];
        m_nAngleY = TruncatedSum(m_nAngleY, m_pCinematicSpeed[3]);
    }
    if (m_bCinematicOnGround)
        PutOnGround();
}

void CActorBase::SetRotateMove(bool on, const irr::core::vector3df& centre, int speed, int angle)
{
    if (!m_bInCinematic)
        return;
    if (!on)
    {
        m_bRotateMove = 0;
        return;
    }
    m_bRotateMove = 1;
    m_vRotateCenter = centre;
    m_fRotateSpeed = static_cast<float>(speed) * 0.017453292f / 1000.0f;
    m_fRotateAngle = static_cast<float>(angle) * 0.017453292f;
    m_qRotateStart = m_pSceneNode ? m_pSceneNode->getRotation() : irr::core::quaternion();

    SAIRotateMoveParam rotate;
    rotate.vPoint = m_vPos;
    rotate.vCentre = m_vRotateCenter;
    rotate.vAxis.set(0.0f, 1.0f, 0.0f);
    rotate.fSpeed = m_fRotateSpeed;
    m_pRotateAI->Initialize(&rotate);
    SAISpinMoveParam spin;
    spin.vAxis.set(0.0f, 1.0f, 0.0f);
    spin.fSpeed = m_fRotateSpeed;
    m_pSpinAI->Initialize(&spin);
}

void CActorBase::UpdateRotateMove()
{
    if (!m_bInCinematic || !m_bRotateMove)
        return;
    const int ms = AIMath::TruncToInt(m_fFrameTime);
    m_pRotateAI->Update(ms);
    SAIRotateMoveState rotate;
    m_pRotateAI->GetAIStateData(&rotate);
    m_vPos = rotate.vPos;
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    if (rotate.fAngle >= m_fRotateAngle)
        m_bRotateMove = 0;
    m_pSpinAI->Update(ms);
    SAISpinMoveState spin;
    m_pSpinAI->GetAIStateData(&spin);
    if (m_pSceneNode)
        m_pSceneNode->setRotation(AIMath::Hamilton(m_qRotateStart, spin.qRotation));
}

// --- level record, scripts and properties ------------------------------------------------------------------------

void CActorBase::Initialize()
{
    CGameObject_Actor* record = m_pLevelObject;
    if (!record)
        return;
    const _ExportDefine_Actor& r = record->m_Record;
    for (int i = 0; record->m_pEvents && i < r.EventCount; ++i)
    {
        const _ExportDefine_Event& e = record->m_pEvents[i];
        if (e.Kind != 0)
            continue;
        if (e.Key == 4)
            m_nScriptOnActivate = e.ScriptID;
        else if (e.Key == 5)
            m_nScriptOnDeactivate = e.ScriptID;
        else if (e.Key == 6)
            m_nScriptOnDestroyed = e.ScriptID;
    }
    m_bActive = r.Active != 0 ? 1 : 0;
    m_nType = r.Type;
    m_nWayPoint1 = r.WayPoint[0];
    m_nWayPoint2 = r.WayPoint[1];
    m_vPos.set(static_cast<float>(r.Pos[0]), static_cast<float>(r.Pos[1]), static_cast<float>(r.Pos[2]));
    m_vLookAt.set(static_cast<float>(r.LookAt[0]), static_cast<float>(r.LookAt[1]), static_cast<float>(r.LookAt[2]));
    // In 64 bits: a record's coordinates may lie so far apart that their difference does not fit an int.
    const int64_t dx = static_cast<int64_t>(r.LookAt[0]) - r.Pos[0];
    const int64_t dz = static_cast<int64_t>(r.LookAt[2]) - r.Pos[2];
    m_nAngleY = CVectorHelper::DegreeFromCoordinate(static_cast<float>(dx), static_cast<float>(dz));
    m_nCurAnim = r.Animation;
    // The actor takes the record's properties over and frees them from now on. A second initialisation (a
    // checkpoint restore reloads the record) finds them taken and keeps the actor's own.
    if (record->m_pProperties)
    {
        delete[] m_pProperty;
        m_nPropertyCount = r.PropertyCount > 0 ? r.PropertyCount : 0;
        m_pProperty = m_nPropertyCount > 0 ? record->m_pProperties : nullptr;
        if (!m_pProperty)
            delete[] record->m_pProperties;
        record->m_pProperties = nullptr;
    }
    m_vPrevPos = m_vPos;
}

void CActorBase::AllocateProperties(int count)
{
    delete[] m_pProperty;
    m_pProperty = count > 0 ? new int[count]() : nullptr;
    m_nPropertyCount = count > 0 ? count : 0;
}

void CActorBase::PROPERTY_SET(int index, int value)
{
    if (index < 0 || index >= m_nPropertyCount)
    {
        LogIndex("write refused", index, m_nPropertyCount);
        return;
    }
    m_pProperty[index] = value;
}

int CActorBase::PROPERTY_GET(int index)
{
    if (index < 0 || index >= m_nPropertyCount)
    {
        LogIndex("read as 0", index, m_nPropertyCount);
        return 0;
    }
    return m_pProperty[index];
}

void CActorBase::METHOD_ACTIVATE(int on)
{
    m_bActive = on;
    if (on != 0)
        EVENT_ONACTIVATE();
    else
        EVENT_ONDEACTIVATE();
}

void CActorBase::METHOD_SETWAYPOINT(int a, int b)
{
    m_nWayPoint1 = a;
    m_nWayPoint2 = b;
}

void CActorBase::METHOD_SETPOSITION(int x, int z)
{
    m_vPos.X = static_cast<float>(x);
    m_vPos.Z = -static_cast<float>(z);
}

void CActorBase::METHOD_SETROTATION(int angle)
{
    m_nAngleY = angle;
}

void CActorBase::EVENT_ONACTIVATE()
{
    RunScript(this, m_nScriptOnActivate);
}

void CActorBase::EVENT_ONDEACTIVATE()
{
    RunScript(this, m_nScriptOnDeactivate);
}

void CActorBase::EVENT_ONDESTROYED()
{
    RunScript(this, m_nScriptOnDestroyed);
}

void CActorBase::ExecuteMethod(int method, int /*argc*/, int* args)
{
    static int none[2] = {};
    if (!args)
        args = none;
    switch (method)
    {
    case 0:
        METHOD_ACTIVATE(args[0]);
        break;
    case 1:
        METHOD_SETWAYPOINT(args[0], args[1]);
        break;
    case 2:
        METHOD_SETPOSITION(args[0], args[1]);
        break;
    case 3:
        METHOD_SETROTATION(args[0]);
        break;
    case 4:
        EVENT_ONACTIVATE();
        break;
    case 5:
        EVENT_ONDEACTIVATE();
        break;
    case 6:
        EVENT_ONDESTROYED();
        break;
    default:
        break;
    }
}

int CActorBase::GetEventScriptID(int kind, int key, CGameObjectBase* target) const
{
    const CGameObject_Actor* record = m_pLevelObject;
    if (!record || !record->m_pEvents)
        return -1;
    CGameObjectManager* objects = record->m_pManager;
    for (int i = 0; i < record->m_Record.EventCount; ++i)
    {
        const _ExportDefine_Event& e = record->m_pEvents[i];
        if (e.Kind != kind || e.Key != key)
            continue;
        if (kind == 2)
        {
            CGameObjectBase* w =
                objects && objects->m_pWayPoints ? objects->m_pWayPoints->GetWayPointFromID(e.ObjectID) : nullptr;
            if (!w || (target && target != w))
                continue;
        }
        else if (kind == 3)
        {
            CGameObjectBase* t =
                objects && objects->m_pTriggers ? objects->m_pTriggers->GetTriggerFromID(e.ObjectID) : nullptr;
            if (!t || (target && target != t))
                continue;
        }
        return e.ScriptID;
    }
    return -1;
}

void CActorBase::UpdateEvent()
{
    if (!m_bTempActor)
        FireTriggerEvents(m_vPos, m_vPrevPos);
}

void CActorBase::FireTriggerEvents(const irr::core::vector3df& pos, const irr::core::vector3df& prevPos)
{
    CGameObject_Actor* record = m_pLevelObject;
    if (!record || !record->m_pEvents)
        return;
    CCinematicManager* cinematics = m_pAIManager ? m_pAIManager->GetCinematicManager() : nullptr;
    // Nothing fires while a cinematic runs or waits for the hero to start.
    if (cinematics && (cinematics->IsCinematicRun() || cinematics->IsWaiting()))
        return;
    CGameObjectManager* objects = record->m_pManager;
    if (!objects || !objects->m_pTriggers)
        return;
    for (int i = 0; i < record->m_Record.EventCount; ++i)
    {
        const _ExportDefine_Event& e = record->m_pEvents[i];
        if (e.Kind != 3)
            continue;
        CGameObject_Trigger* trigger = objects->m_pTriggers->GetTriggerFromID(e.ObjectID);
        if (trigger && trigger->IsActorEventTriggered(&pos, &prevPos, e.Key))
            OnTriggerEvent(e.ScriptID);
    }
}

void CActorBase::OnTriggerEvent(int script)
{
    RunScript(this, script);
}

// --- checkpoints -------------------------------------------------------------------------------------------------

void CActorBase::Save(void* /*buffer*/, int* size)
{
    if (size)
        *size = 0;
}

void CActorBase::Load(void* /*buffer*/, int* size)
{
    if (size)
        *size = 0;
}

// --- materials ---------------------------------------------------------------------------------------------------

namespace
{
bool IsBdaeMeshNode(const irr::scene::ISceneNode* node)
{
    return node->getType() == irr::scene::ESNT_COLLADA_MESH || node->getType() == irr::scene::ESNT_COLLADA_SKIN;
}

bool NameMatches(const irr::scene::ISceneNode* node, const char* name)
{
    if (!name)
        return false;
    if (std::strcmp(name, "all_add") == 0)
        return true;
    const irr::scene::ISceneNode* parent = node->getParent();
    return parent && parent->getName() && std::strcmp(parent->getName(), name) == 0;
}

std::vector<irr::scene::ISceneNode*> ChildrenOf(irr::scene::ISceneNode* node)
{
    std::vector<irr::scene::ISceneNode*> children;
    for (irr::scene::ISceneNode* child : node->getChildren())
        children.push_back(child);
    return children;
}
} // namespace

namespace
{
//! Calls change on each material of the mesh nodes of the tree (children first) whose name matches.
template <class F> void WalkMatchingMaterials(irr::scene::ISceneNode* node, const char* name, const F& change)
{
    if (!node)
        return;
    for (irr::scene::ISceneNode* child : ChildrenOf(node))
        WalkMatchingMaterials(child, name, change);
    if (!IsBdaeMeshNode(node) || node->getMaterialCount() == 0 || !NameMatches(node, name))
        return;
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
        if (irr::video::SMaterial* m = node->getMaterial(i))
            change(*m);
}
} // namespace

void CActorBase::ModifyMaterialType(irr::scene::ISceneNode* node, const char* name, int type)
{
    WalkMatchingMaterials(node, name,
                          [type](irr::video::SMaterial& m)
                          { m.setMaterialType(static_cast<irr::video::E_MATERIAL_TYPE>(type)); });
}

void CActorBase::ModifyMaterialTexture(irr::scene::ISceneNode* node, const char* name, irr::video::ITexture* texture)
{
    WalkMatchingMaterials(node, name, [texture](irr::video::SMaterial& m) { m.setTexture(0, texture); });
}

void CActorBase::SetEnvMap(irr::scene::ISceneNode* node, bool on, int index)
{
    CGame* game = m_pGame ? m_pGame : CGame::GetGame();
    if (!game || !game->GetDevice() || game->GetDevice()->GetFrameClass() != 2 || !node)
        return;
    irr::video::ITexture* rim = index >= 0 && index < 32 ? game->GetRimTextrue(index) : nullptr;
    if (!rim)
        return;
    for (irr::scene::ISceneNode* child : ChildrenOf(node))
        SetEnvMap(child, on, index);
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
    {
        irr::video::SMaterial* m = node->getMaterial(i);
        if (!m)
            continue;
        switch (m->MaterialType)
        {
        case irr::video::EMT_TRANSPARENT_ADD_COLOR:
        case irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL:
        case irr::video::EMT_TRANSPARENT_VERTEX_ALPHA:
        case irr::video::EMT_TRANSPARENT_REFLECTION_2_LAYER:
        case irr::video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA:
        case irr::video::EMT_2D_ALPHA:
            continue;
        default:
            break;
        }
        if (!m->getTexture(0))
            continue;
        if (on)
        {
            m->setMaterialType(irr::video::EMT_REFLECTION_2_LAYER);
            m->setTexture(1, rim);
        }
        else
        {
            m->setMaterialType(irr::video::EMT_SOLID);
            m->setTexture(1, nullptr);
        }
    }
}
