// The path: a placed object follows the links from its record's way point, a spawned one from "WayPoint%d" of its
// number, and either takes the chain from "roll_end" to "roll_start" when the id is -1. Roll types 1 and 4 run the
// path reversed. A node's parameter p (0 to 1999) sets its extra speed (p < 1000) or marks a landing (p % 1000
// kept).
#include "game/props/CActor_RollObject.h"

#include "game/audio/CVazManager.h"
#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/props/CActor_Deck.h"
#include "game/props/CActor_Emitter.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/CSfxBaleFireParticle.h"
#include "game/sfx/CSfxRollSmokeParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using irr::core::vector3df;
using namespace roll_tables;

namespace
{
vector3df Vec(const float (&v)[3])
{
    return vector3df(v[0], v[1], v[2]);
}

// The faces belong to the box: a point exactly on an edge value counts as inside.
bool Inside(const irr::core::aabbox3df& b, const vector3df& p)
{
    return p.X >= b.MinEdge.X && p.X <= b.MaxEdge.X && p.Y >= b.MinEdge.Y && p.Y <= b.MaxEdge.Y &&
           p.Z >= b.MinEdge.Z && p.Z <= b.MaxEdge.Z;
}

//! The wheel's and the log's reach: within the band, then the inner or outer distance.
bool WithinRollReach(float s, float r)
{
    // s is the signed offset along the axis the caller chose, r the full distance to the target.
    // The sign is dropped, so both sides reach equally far; an offset of exactly ROLL_BAND is
    // already outside.
    const float a = std::fabs(s);
    if (!(a < ROLL_BAND))
        return false;
    return a < ROLL_INNER_BAND ? r < ROLL_INNER_REACH : r < ROLL_OUTER_REACH;
}
} // namespace

CActor_RollObject::CActor_RollObject()
{
    // LoadWayPoint writes just the slots a node's parameter names, so every slot has to start as
    // "none", or an unused one would read as an extra speed or a landing.
    for (int i = 0; i < MAX_NODES; ++i)
        m_aNodeParam[i][0] = m_aNodeParam[i][1] = NODE_PARAM_NONE;
    // The fires are made for the wheel and the log too, though InitForAllType loads them for the
    // carriage alone; the destructor and PlaceFires therefore use them without a null test.
    for (CSfxBaleFireParticle*& fire : m_pFire)
        fire = new CSfxBaleFireParticle();
}

CActor_RollObject::~CActor_RollObject()
{
    for (CSfxBaleFireParticle*& fire : m_pFire)
    {
        fire->Stop();
        fire->Unload();
        delete fire;
        fire = nullptr;
    }
    StopLoopSound(SOUND_LOG_ROLL, m_bRollSoundPlaying);
}

// --- set-up --------------------------------------------------------------------------------------------------------

void CActor_RollObject::InitForAllType()
{
    const char* model =
        IsCarriage() ? roll_tables::CARRIAGE_MODEL : (IsLog() ? roll_tables::LOG_MODEL : roll_tables::WHEEL_MODEL);
    // The model comes first: the scale below is applied to the scene node and is skipped when
    // there is none.
    LoadPropModel(model);
    if (IsCarriage())
    {
        if (m_pSceneNode)
            m_pSceneNode->setScale(vector3df(CARRIAGE_SCALE, CARRIAGE_SCALE, CARRIAGE_SCALE));
        for (CSfxBaleFireParticle* fire : m_pFire)
        {
            fire->m_pGame = m_pGame;
            fire->m_bPlayFlag = true;
            fire->m_nOwnerDriven = 1;
            fire->Load();
            // The fires start playing parked at FIRE_PARK_HEIGHT from the carriage and hidden.
            // PlaceFires brings them to their offsets in each update, and UpdateClip shows them
            // once the carriage is stopped.
            fire->Play(m_vPos + vector3df(0.0f, FIRE_PARK_HEIGHT, 0.0f), FIRE_UP_SPEED, true);
            fire->ShowNodes(false);
        }
        LoadGroundShadow();
    }
    // The type must be known before LoadWayPoint runs, because it decides the order in which the
    // nodes are stored.
    m_nRollType = ReadProperty(ROLL_TYPE_PROPERTY);
    m_nDamage = ReadProperty(ROLL_DAMAGE_PROPERTY);
    CActorBase::AddNodeToScene();
}

void CActor_RollObject::Initialize()
{
    CActorBase::Initialize();
    InitForAllType();
    // The id and the path source select the chain, so both are set before LoadWayPoint;
    // PlaceAtStartNode in turn needs the nodes that call stores.
    m_nWayPointId = m_nWayPoint1;
    m_nPathSource = 1;
    LoadWayPoint();
    FaceNodeAlongRecord(vector3df(0.0f, 0.0f, -1.0f));
    PlaceAtStartNode();
    SetState(ROLL_STATE_STOPPED, 0);
    m_bStopAtEnd = false;
    m_bRolling = false;
    // After SetState, which switches the object on and gives a carriage its geom: here the wheel
    // and the log go off again, while a carriage with a geom stays on.
    GoInactive();
    m_pEmitter = nullptr;
}

// No path is loaded yet. InitForCreate does that, so the way point id and the position must be set
// by the time it is called.
void CActor_RollObject::InitForTemp()
{
    InitForAllType();
    m_nPathSource = 0;
}

// The arguments are ignored; the start comes from m_vPos and the loaded nodes.
void CActor_RollObject::InitForCreate(float /*x*/, float /*y*/, float /*z*/, int /*n*/)
{
    LoadWayPoint();
    PlaceAtStartNode();
    SetState(ROLL_STATE_ROLLING, 0);
    m_bStopAtEnd = false;
    SetActive(false);
    SetState(ROLL_STATE_ROLLING, 0);
    m_bRolling = true;
    SetActive(true);
    if (IsCarriage())
        RemoveBodyGeom();
}

void CActor_RollObject::PlaceAtStartNode()
{
    int start = 0;
    // Squared distances are compared, which saves the roots. The nearest node within the reach
    // wins, the earlier one on a tie; if none is near enough, the start stays at node 0.
    float best = START_NODE_REACH_SQ;
    for (int i = 0; i <= m_nLastNode; ++i)
    {
        const float d = (m_aNode[i] - m_vPos).getLengthSQ();
        if (d < best)
        {
            best = d;
            start = i;
        }
    }
    // m_nStartNode is kept apart from the current node because EndOfPath sends a placed object
    // back to it.
    m_nStartNode = m_nCurNode = start;
    m_vPos = m_aNode[start];
    SetNodePosition();
    m_vPrevPos = m_vPos;
    m_fSpeed = static_cast<float>(ReadProperty(ROLL_SPEED_PROPERTY));
    // A start at the last node has no next one: no direction.
    m_vDir = start < m_nLastNode ? NodeDirection(start, start + 1) : vector3df();
}

// Fills out with at most MAX_NODES points in link order and returns their count, 0 when the first
// point isn't found. An id of -1 takes the named chain whatever the path source.
int CActor_RollObject::CollectPath(CGameObject_WayPoint** out) const
{
    CGameObjectManager* objects = GetGameObjectManager();
    CGameObjectManager_WayPoint* points = objects ? objects->m_pWayPoints : nullptr;
    if (!points)
        return 0;
    CGameObject_WayPoint* p = nullptr;
    const bool named = m_nWayPointId == -1;
    if (named)
        p = points->GetWayPointFromName(CHAIN_FIRST);
    else if (m_nPathSource == 0)
    {
        char name[32];
        std::snprintf(name, sizeof name, NUMBERED_POINT, m_nWayPointId);
        p = points->GetWayPointFromName(name);
    }
    else if (m_nPathSource == 1)
        p = points->GetWayPointFromID(m_nWayPointId);
    int n = 0;
    // The bound also ends a chain whose links run in a circle.
    while (p && n < MAX_NODES)
    {
        out[n++] = p;
        // The point named CHAIN_LAST has already been stored, so it is the last node of the path.
        // The compare is limited to the field's size, so a name that fills it without a terminator
        // isn't read past its end.
        if (named && std::strncmp(p->m_Record.Name, CHAIN_LAST, sizeof p->m_Record.Name) == 0)
            break;
        p = p->GetLinkWayPoint();
    }
    return n;
}

void CActor_RollObject::LoadWayPoint()
{
    if (m_nRollType < 0 || m_nRollType > ROLL_TYPE_MAX)
    {
        // Such a type would store no node while the count stays: the object would roll to the origin.
        char line[96];
        std::snprintf(line, sizeof line, "rolling object: roll type %d counts as 0", m_nRollType);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        m_nRollType = 0;
    }
    CGameObject_WayPoint* chain[MAX_NODES] = {};
    const int n = CollectPath(chain);
    // An empty chain leaves the last node's index and the stored nodes as they were.
    if (n > 0)
        m_nLastNode = n - 1;
    if (m_nWayPointId != -1)
        m_nCurNode = 0;
    const bool reversed = m_nRollType == 1 || m_nRollType == 4;
    for (int i = 0; i < n; ++i)
    {
        // Reversed with n = 4, node 0 takes chain[3] and node 3 takes chain[0]. The parameter is
        // read from the same point, so it travels with its position.
        const CGameObject_WayPoint* p = chain[reversed ? n - 1 - i : i];
        m_aNode[i] = p->GetPosition();
        const int param = p->m_Record.Disabled;
        // The quotient picks the slot and the remainder is the value: with a unit of 1000, 250
        // gives slot 0 and 250, while 1250 gives slot 1 and 250. From 2000 on the slot is neither
        // and the parameter is ignored.
        const int slot = param / NODE_PARAM_UNIT;
        if (param != NODE_PARAM_NONE && (slot == 0 || slot == 1))
            m_aNodeParam[i][slot] = param % NODE_PARAM_UNIT;
    }
    m_Spline.Init();
    // The spline gets the nodes in the order of m_aNode, because UpdatePosition uses one index for
    // both.
    for (int i = 0; i <= m_nLastNode; ++i)
        m_Spline.AddNode(m_aNode[i]);
    m_Spline.BuildSpline(1);
}

// The unit vector from node a to node b: from (0, 0, 0) to (30, 0, 40) the length is 50 and the
// result (0.6, 0, 0.8). Two nodes at one place give the zero vector instead of a division by zero.
vector3df CActor_RollObject::NodeDirection(int a, int b) const
{
    vector3df d = m_aNode[b] - m_aNode[a];
    const float len = d.getLength();
    return len != 0.0f ? d / len : d;
}

// --- states and commands -------------------------------------------------------------------------------------------

void CActor_RollObject::SetState(int state, int quiet)
{
    // Sets the clip, smoke and sounds of a state. Rolling leaves m_bRolling to the caller, who
    // must set it as well or the object stays put; stopping clears it here. quiet matters to a
    // stopping carriage alone, where 1 leaves out its sounds.
    m_nState = state;
    CVazManager* vaz = CVazManager::GetVaz();
    if (state == ROLL_STATE_ROLLING)
    {
        SetCurrentAnimation(CLIP_ROLL, true);
        if (IsCarriage())
        {
            CSpecialFXManager* fx = GetEffects();
            m_pRollSmoke = fx ? fx->GetRollSmokeParticle() : nullptr;
            if (m_pRollSmoke)
                m_pRollSmoke->Play(m_vPos + Vec(SMOKE_START), vector3df(), true);
            if (vaz)
                vaz->PlaySound(SOUND_CARRIAGE_ROLL, true);
        }
        else if (IsLog())
            m_bRollSoundWanted = true;
    }
    else if (state == ROLL_STATE_ANIM)
        SetCurrentAnimation(CLIP_ROLL, true);
    else if (state == ROLL_STATE_STOPPED)
    {
        m_bStopAtEnd = false;
        m_bRolling = false;
        // Stopping switches the object on; a caller that wants it off calls GoInactive afterwards,
        // as Initialize does.
        SetActive(true);
        if (!IsCarriage())
        {
            SetCurrentAnimation(CLIP_ROLL, true);
            return;
        }
        SetCurrentAnimation(CLIP_STAND, true);
        PlaceCarriageGeom();
        InitiaForCameraClip();
        DropRollSmoke();
        if (quiet != 1 && vaz)
        {
            vaz->StopSound(SOUND_CARRIAGE_ROLL, false, 0.0f);
            vaz->PlaySound(SOUND_CARRIAGE_STOP);
        }
    }
}

void CActor_RollObject::PlaceCarriageGeom()
{
    // One box a carriage: a second stop (or a restore) moves the one it holds.
    AddBodyGeom(CARRIAGE_GEOM[0], CARRIAGE_GEOM[1], CARRIAGE_GEOM[2], 3, CARRIAGE_GEOM_FLAG);
    PlaceBodyGeom(m_vPos - vector3df(0.0f, CARRIAGE_GEOM_DROP, 0.0f), 0.0f);
}

// The particle came from the effects manager, so it is stopped and let go, not deleted. The null
// pointer lets SetEffect fetch another.
void CActor_RollObject::DropRollSmoke()
{
    if (m_pRollSmoke)
        m_pRollSmoke->Stop();
    m_pRollSmoke = nullptr;
}

// A carriage that holds its geom stays active; one without it, and every wheel or log, goes
// inactive.
void CActor_RollObject::GoInactive()
{
    SetActive(IsCarriage() && m_pPhysicsGeom);
}

void CActor_RollObject::LeaveEmitter()
{
    if (m_pEmitter)
        m_pEmitter->RemoveTmpActor(this);
}

void CActor_RollObject::Command(int n)
{
    switch (n)
    {
    case 0:
        // The object isn't halted here: the flag is read by EndOfPath, so a placed one finishes
        // its run first.
        m_bStopAtEnd = true;
        break;
    case 1:
        SetState(ROLL_STATE_ROLLING, 0);
        SetActive(true);
        // Movement needs both the flag and a state other than stopped, so both are set.
        m_bRolling = true;
        if (IsCarriage())
            RemoveBodyGeom();
        break;
    case 4:
        Reinit();
        break;
    default:
        break;
    }
}

void CActor_RollObject::METHOD_ACTIVATE(int on)
{
    Command(on);
}

void CActor_RollObject::ExecuteMethod(int method, int argc, int* args)
{
    if (method != COMMAND_METHOD)
    {
        CActorBase::ExecuteMethod(method, argc, args);
        return;
    }
    if (args && argc > 0)
        Command(args[0]);
}

// Takes the object out of its run without the stop sounds and closes the screen shake. A placed
// one goes back to its start node and waits there.
void CActor_RollObject::Reinit()
{
    if (IsCarriage())
        RemoveBodyGeom();
    if (CVazManager* vaz = CVazManager::GetVaz())
    {
        vaz->StopSound(SOUND_LOG_ROLL, false, 0.0f);
        vaz->StopSound(SOUND_CARRIAGE_ROLL, false, 0.0f);
    }
    SetState(ROLL_STATE_STOPPED, 1);
    // Must follow SetState, which clears this flag; with it set, EndOfPath takes a placed object's
    // stopping branch instead of leaving it ready for another run.
    m_bStopAtEnd = true;
    EndOfPath();
    m_bInView = 0;
    if (IsLog())
        m_bRollSoundWanted = false;
    if (CSpecialFXManager* fx = GetEffects())
    {
        fx->SetSfxShakeScreenSwingForSustainType(0);
        fx->CloseSfxShakeScreen();
    }
    if (IsCarriage())
        PlaceFires(true);
}

// --- per update ----------------------------------------------------------------------------------------------------

void CActor_RollObject::Update()
{
    if (m_bInCinematic)
    {
        // During a cinematic the path isn't followed. The cinematic goes first, so that UpdateClip
        // places a stopped carriage's geom at the position of this frame.
        UpdateCinematic();
        UpdateClip();
    }
    else
    {
        // Goes before the rest because it works out the hero's distance, which UpdateForSound
        // reads at the end.
        UpdateClip();
        if (!m_bTempActor)
            CActorBase::Update();
        UpdateRotateAndPosition();
        UpdateShakeScreen();
    }
    if (IsCarriage())
    {
        // After the movement, so that the fires sit at this update's position and not one step
        // behind.
        PlaceFires(false);
        if (m_bRolling)
            UpdateShadow();
        else
            ShowShadow(false);
    }
    UpdateForSound();
}

void CActor_RollObject::UpdateClip()
{
    CalculateToHeroDistance();
    if (!IsVisiable())
        SetVisiable(true);
    // The rest is for a stopped carriage: its geom follows m_vPos, and it stays active with its
    // fires shown.
    if (!IsCarriage() || m_nState != ROLL_STATE_STOPPED)
        return;
    m_bNoCameraClip = 1;
    PlaceBodyGeom(m_vPos - vector3df(0.0f, CARRIAGE_GEOM_DROP, 0.0f), 0.0f);
    SetActive(true);
    ShowShadow(true);
    for (CSfxBaleFireParticle* fire : m_pFire)
        fire->ShowNodes(true);
}

void CActor_RollObject::SetNodePosition()
{
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
}

// The fires get world positions from fixed offsets, so they follow the carriage's place but not
// its turning.
void CActor_RollObject::PlaceFires(bool parked)
{
    for (int i = 0; i < 4; ++i)
        m_pFire[i]->SetPosition(parked ? m_vPos + vector3df(0.0f, FIRE_PARK_HEIGHT, 0.0f)
                                       : m_vPos + Vec(FIRE_OFFSETS[i]));
}

void CActor_RollObject::UpdateRotateAndPosition()
{
    if (!m_bRolling)
        return;
    UpdatePosition();
    // This points from the new position to the previous one, flattened so that slopes don't tilt
    // the node. Rolling along +Z gives (0, 0, -1), the reference direction, hence no turn. A zero
    // length, as after a return to the start, keeps the last rotation.
    vector3df back = m_vPrevPos - m_vPos;
    back.Y = 0.0f;
    const float len = back.getLength();
    if (m_pSceneNode && len != 0.0f)
        m_pSceneNode->setRotation(CGameCamera::ShortestArc(vector3df(0.0f, 0.0f, -1.0f), back / len));
    // After the movement, so that hits are tested at the new place.
    UpdateAttack();
}

// Moves at most one node ahead per update. At the last node the object stops there if its type
// says so, or sinks for SINK_UPDATES updates before EndOfPath decides what follows.
void CActor_RollObject::UpdatePosition()
{
    if (!m_bRolling || m_nState == ROLL_STATE_STOPPED)
        return;
    if (m_nCurNode != m_nLastNode)
    {
        const int extra = m_aNodeParam[m_nCurNode][0];
        // The extra speed is that of the node being left: a speed of 300 with an extra of 250 and
        // a time factor of 0.05 gives a step of 27.5.
        const float step =
            (m_fSpeed + static_cast<float>(extra != NODE_PARAM_NONE ? extra : 0)) * GetCurFrameUseTimeScaleFactor();
        const vector3df& cur = m_aNode[m_nCurNode];
        const vector3df& next = m_aNode[m_nCurNode + 1];
        m_vPrevPos = m_vPos;
        m_vDir = NodeDirection(m_nCurNode, m_nCurNode + 1);
        const vector3df moved = m_vPos + m_vDir * step;
        const float d = (next - m_vPos).getLength();
        // A node closer than this counts as reached, so the object snaps to it instead of stepping
        // past it.
        const float reach = ARRIVAL_STEPS * step;
        bool arrived = true;
        if (d >= reach || d <= -reach)
        {
            // Progress is measured on the straight line and then looked up on the spline. With
            // nodes 200 apart, an object 50 along it and a step of 10, t is 60 / 200 = 0.3. A NaN
            // from nodes at one place fails the test below and counts as arrived.
            const float t = (moved - cur).getLength() / (next - cur).getLength();
            if (t < 1.0f)
            {
                m_vPos = m_Spline.GetPosition(m_nCurNode, m_nCurNode + 1, t);
                arrived = false;
            }
        }
        if (arrived)
        {
            ++m_nCurNode;
            m_vPos = m_aNode[m_nCurNode];
            // The landing belongs to the node just reached, so the start node's own isn't played
            // on setting out. Its value isn't used, just whether there is one.
            if (m_aNodeParam[m_nCurNode][1] != NODE_PARAM_NONE)
            {
                if (CSpecialFXManager* fx = GetEffects())
                {
                    SShakeScreenNewStartPrarm shake;
                    shake.Direction = Vec(LANDING_SHAKE_DIR);
                    shake.Peak = LANDING_SHAKE[0];
                    shake.Base = LANDING_SHAKE[1];
                    shake.Rise = LANDING_SHAKE[2];
                    shake.Hold = LANDING_SHAKE[3];
                    shake.Fall = LANDING_SHAKE[4];
                    fx->OpenSfxShakeScreenNew(shake);
                }
                if (CVazManager* vaz = CVazManager::GetVaz())
                    vaz->PlaySound(SOUND_LANDING);
            }
        }
        SetNodePosition();
        return;
    }
    if (m_nRollType == ROLL_TYPE_STOP_AT_END)
    {
        SetState(ROLL_STATE_STOPPED, 0);
        // Save writes this flag, and Load uses it to put the carriage back where it stopped.
        m_bEnded = true;
        return;
    }
    if (m_nSinkCount < SINK_UPDATES)
    {
        // Counted in updates, whatever the frame time.
        ++m_nSinkCount;
        m_vPos.Y -= SINK_STEP;
        SetNodePosition();
        return;
    }
    EndOfPath();
    if (IsLog())
        m_bRollSoundWanted = false;
}

// A placed object returns to its start node and, unless a stop was asked for, rolls again in the
// next update. A spawned one stays at the last node, so every further run counted is another
// sinking, until SPAWNED_RUNS is reached and it leaves its emitter.
void CActor_RollObject::EndOfPath()
{
    m_nSinkCount = 0;
    if (!m_bTempActor)
    {
        m_nCurNode = m_nStartNode;
        m_vPos = m_vPrevPos = m_aNode[m_nStartNode];
        SetNodePosition();
        if (m_bStopAtEnd)
        {
            m_bStopAtEnd = false;
            m_bRolling = false;
            GoInactive();
            LeaveEmitter();
        }
        return;
    }
    if (++m_nRunCount >= SPAWNED_RUNS)
    {
        m_bStopAtEnd = false;
        m_bRolling = false;
        GoInactive();
        LeaveEmitter();
    }
}

// --- hits ----------------------------------------------------------------------------------------------------------

vector3df CActor_RollObject::BackDirection() const
{
    // At node 0 no segment lies behind, so the travel direction is turned round. Otherwise the
    // result is the segment that ended at the current node, backwards and not normalized; the
    // callers scale it.
    if (m_nCurNode <= 0 || m_nCurNode >= MAX_NODES)
        return -m_vDir;
    return m_aNode[m_nCurNode - 1] - m_aNode[m_nCurNode];
}

bool CActor_RollObject::CheckWheelStoneAttack(CActorBase* target) const
{
    const vector3df d = BackDirection();
    // The horizontal vector across the way: for d = (0, 0, -1) it is (-1, 0, 0), so a target 30 to
    // either side has an offset of 30. A vertical d leaves it zero, and the distance alone
    // decides.
    vector3df n(d.Z, 0.0f, -d.X);
    const float len = n.getLength();
    if (len != 0.0f)
        n /= len;
    const vector3df r = target->m_vPos - m_vPos;
    return WithinRollReach(r.dotProduct(n), r.getLength());
}

// Unlike the wheel's test, the band here is measured along the way, and the target must also be
// within LOG_HEIGHT_REACH above or below. The hero is tested at his body position, others at
// m_vPos.
bool CActor_RollObject::CheckTrunkStoneAttack(CActorBase* target) const
{
    vector3df u = BackDirection();
    const float len = u.getLength();
    if (len != 0.0f)
        u /= len;
    vector3df point = target->m_vPos;
    if (target->m_nType == HERO_TYPES[0] || target->m_nType == HERO_TYPES[1])
        if (const auto* hero = dynamic_cast<const CActor_Hero*>(target))
            point = hero->GetBodyPosition();
    const vector3df r = point - m_vPos;
    const float s = r.dotProduct(u);
    if (!(std::fabs(s) < ROLL_BAND) || !(r.Y > -LOG_HEIGHT_REACH && r.Y < LOG_HEIGHT_REACH))
        return false;
    return WithinRollReach(s, r.getLength());
}

bool CActor_RollObject::CheckBallStoneAttack(CActorBase* target)
{
    const irr::core::aabbox3df* box = GetAttackBox();
    if (!box)
        return false;
    // A trunk is tested as three points: its own position and one CARRIAGE_TRUNK_PROBE before and
    // behind it along the travel direction. One of them in the box is enough.
    if (target->m_nType == TRUNK_TYPE)
        return Inside(*box, target->m_vPos) || Inside(*box, target->m_vPos - m_vDir * CARRIAGE_TRUNK_PROBE) ||
               Inside(*box, target->m_vPos + m_vDir * CARRIAGE_TRUNK_PROBE);
    return TargetTouches(target, *box, ATTACKTER_TYPE_MECHANISM);
}

void CActor_RollObject::HitOne(CActorBase* target)
{
    if (target->m_nType == TRUNK_TYPE)
    {
        // The blocking trunk falls instead of taking the blow.
        if (auto* trunk = dynamic_cast<CActor_Deck*>(target))
            trunk->SetBlockTrunkDestoryed();
        return;
    }
    ATTACK_PARAM hit = MakeHit(ROLL_ATTACK_TYPE, m_nDamage);
    target->BeAttacked(&hit);
}

void CActor_RollObject::UpdateAttack()
{
    // Tested again although the caller did so: UpdatePosition may just have stopped the object,
    // and then it must not hit.
    if (!m_bRolling)
        return;
    if (CActor_Hero* hero = GetHero())
    {
        if (IsCarriage())
        {
            const irr::core::aabbox3df* box = GetAttackBox();
            const irr::core::aabbox3df* body = hero->GetBeAttackBox();
            // The burning carriage kills at once, whatever its damage.
            if (box && body && BoxesOverlap(*box, *body))
                hero->METHOD_SETHP(0);
        }
        else if (IsLog() ? CheckTrunkStoneAttack(hero) : CheckWheelStoneAttack(hero))
            HitOne(hero);
    }
    // No record is kept of who was hit, so a target still in reach gets another blow in the next
    // update. The count and the array are read anew on each pass, as a blow may change the list.
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    for (int i = 0; actors && actors->m_ppActors && i < actors->m_nActorCount; ++i)
    {
        CActorBase* target = actors->m_ppActors[i];
        if (!target || target == this || !target->IsActivate())
            continue;
        bool listed = false;
        for (int type : HIT_TYPES)
            listed = listed || target->m_nType == type;
        if (!listed)
            continue;
        const bool hit = IsCarriage() ? CheckBallStoneAttack(target)
                                      : (IsLog() ? CheckTrunkStoneAttack(target) : CheckWheelStoneAttack(target));
        if (hit)
            HitOne(target);
    }
}

// The box is built anew around m_vPos into one member, so a returned pointer shows the values of
// the latest call. It keeps to the world axes however the carriage is turned. The wheel and the
// log have none and use distances.
irr::core::aabbox3df* CActor_RollObject::GetAttackBox()
{
    if (!IsCarriage())
        return nullptr;
    m_AttackBox = irr::core::aabbox3df(m_vPos.X - CARRIAGE_REACH, m_vPos.Y - CARRIAGE_BELOW, m_vPos.Z - CARRIAGE_REACH,
                                       m_vPos.X + CARRIAGE_REACH, m_vPos.Y + CARRIAGE_ABOVE, m_vPos.Z + CARRIAGE_REACH);
    return &m_AttackBox;
}

// --- shadow, smoke, cinematics and sound ---------------------------------------------------------------------------

void CActor_RollObject::UpdateShadow()
{
    if (!m_pShadowNode)
        return;
    float ground = 0.0f;
    int groundKind = 0;
    vector3df n;
    _M3DXIntersect_Info info;
    // When no ground is found, the shadow keeps its last place and turn but is still shown.
    const bool found = m_pBackGround && m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, roll_tables::SHADOW_QUERY_TOP,
                                                                 &ground, this, &groundKind, &n, 0, &info);
    m_pShadowNode->setScale(Vec(SHADOW_SCALE));
    if (found)
    {
        // The lift keeps the shadow off the ground's own plane, where the two would flicker.
        m_pShadowNode->setPosition(vector3df(m_vPos.X, ground + roll_tables::SHADOW_LIFT, m_vPos.Z));
        vector3df to(-n.X, n.Y, -n.Z);
        const float len = to.getLength();
        if (len != 0.0f)
            m_pShadowNode->setRotation(CGameCamera::ShortestArc(Vec(SHADOW_AXIS), to / len));
    }
    ShowShadow(true);
}

// Moves the roll smoke along with the carriage; no shake is started or changed here.
void CActor_RollObject::UpdateShakeScreen()
{
    if (IsCarriage() && m_bRolling && m_pRollSmoke)
        m_pRollSmoke->SetPosition(m_vPos + Vec(SMOKE_FOLLOW));
}

void CActor_RollObject::UpdateCinematic()
{
    CActorBase::UpdateCinematic();
    // The base class handles the cinematic first; the node and the smoke then take m_vPos, whether
    // or not the carriage is rolling.
    SetNodePosition();
    if (IsCarriage() && m_pRollSmoke)
        m_pRollSmoke->SetPosition(m_vPos + Vec(SMOKE_FOLLOW));
}

// The loop starts when both distances are below their limits and stops when either is above. The
// wish outlasts a stop for distance, so the loop resumes when the hero comes back. Without a hero
// the height difference counts as 0.
void CActor_RollObject::UpdateForSound()
{
    if (!IsLog())
        return;
    const CActorBase* hero = GetStageHero();
    const float dy = hero ? std::fabs(hero->m_vPos.Y - m_vPos.Y) : 0.0f;
    const float distance = m_fHeroDistance;
    if (m_bRollSoundWanted && !m_bRollSoundPlaying && distance < LOG_SOUND_RANGE && dy < LOG_SOUND_HEIGHT)
        StartLoopSound(SOUND_LOG_ROLL, m_bRollSoundPlaying);
    if (!m_bRollSoundWanted)
        StopLoopSound(SOUND_LOG_ROLL, m_bRollSoundPlaying);
    if (dy > LOG_SOUND_HEIGHT || distance > LOG_SOUND_RANGE)
        StopLoopSound(SOUND_LOG_ROLL, m_bRollSoundPlaying);
}

// Switching on silences the log's loop as well; if it is still wanted, UpdateForSound starts it
// again.
void CActor_RollObject::SetActive(bool on)
{
    CActorBase::SetActive(on);
    // By reference, as it was started: another log's loop plays on.
    if (IsLog())
        StopLoopSound(SOUND_LOG_ROLL, m_bRollSoundPlaying);
}

void CActor_RollObject::SetEffect(int id, bool on)
{
    if (id != 0)
        return;
    if (!on)
        DropRollSmoke();
    else if (!m_pRollSmoke)
        if (CSpecialFXManager* fx = GetEffects())
            m_pRollSmoke = fx->GetRollSmokeParticle();
}

// --- checkpoint ----------------------------------------------------------------------------------------------------

void CActor_RollObject::Save(void* buffer, int* size)
{
    // The wheel and the log ask for a block of 0 and write nothing. The carriage's holds a 0 at
    // byte 0, the ended flag at 4 and the position from 8 to 19; Load must read the same offsets.
    if (!BlockSize(buffer, size, IsCarriage() ? roll_tables::CARRIAGE_BLOCK_SIZE : 0) || !IsCarriage())
        return;
    PutInt(buffer, 0, 0);
    PutInt(buffer, 4, m_bEnded ? 1 : 0);
    PutFloat(buffer, 8, m_vPos.X);
    PutFloat(buffer, 12, m_vPos.Y);
    PutFloat(buffer, 16, m_vPos.Z);
}

void CActor_RollObject::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, IsCarriage() ? roll_tables::CARRIAGE_BLOCK_SIZE : 0) || !IsCarriage())
        return;
    const int ended = GetInt(buffer, 4);
    if (ended != 0 && ended != 1)
    {
        irr::os::Printer::log("rolling carriage: an ended flag other than 0 or 1 changes nothing", irr::ELL_WARNING);
        return;
    }
    // Nothing on the carriage changes until the flag and the position have both been read. A flag
    // of 0 leaves it where its set-up put it.
    vector3df at = m_vPos;
    if (ended == 0 || !GetPosition(buffer, 8, at))
        return;
    m_bEnded = true;
    m_vPos = m_vPrevPos = at;
    SetNodePosition();
    SetVisiable(true);
    SetActive(true);
    m_bInView = 0;
    // After the position is set, because stopping places the geom at m_vPos.
    SetState(ROLL_STATE_STOPPED, 0);
}
