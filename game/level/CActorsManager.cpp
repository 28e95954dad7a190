// The actor slots, placed and temporary actors, the stage-wide attack query and the checkpoints.
#include "game/level/CActorsManager.h"

#include "game/actors/CActorBase.h"
#include "game/audio/CVazManager.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CCinematicManager.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_Trigger.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Pickup.h"
#include "game/bosses/CBossBase.h"
#include "game/camera/CGameCamera.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/props/CActor_Mechanisms.h"
#include "game/props/tables/PropTables.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"
#include "game/system/CNDSFile.h"
#include "game/system/SafeFileWrite.h"

#include "engine/io/CDamagedSaveFile.h"
#include "engine/os/Printer.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Seconds handed to the sound manager for the single update that LoadStatus makes after restarting
// the music.
const float SOUND_STEP = 1.0f / 15.0f;

std::string statusPath()
{
    return DocumentsPath(CActorsManager::STATUS_FILE);
}

// Writes the value low byte first whatever the host's byte order, so 300 becomes 2C 01 00 00.
// Nothing is bounds-checked: the vector must already hold at least at + 4 bytes.
void putInt(std::vector<unsigned char>& out, size_t at, int value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<unsigned char>(static_cast<unsigned>(value) >> (8 * i));
}

// The inverse of putInt. The top byte is shifted as unsigned because shifting a set high bit into
// an int's sign could overflow; negative values therefore survive the round trip. Four bytes must
// be readable at p.
int getInt(const unsigned char* p)
{
    return static_cast<int>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned>(p[3]) << 24));
}

//! Why a checkpoint's bytes are not as long as its header and the sizes it gives of the data behind it; null when
//! they are.
const char* checkpointSizeProblem(const std::vector<unsigned char>& bytes)
{
    const long long size = static_cast<long long>(bytes.size());
    // The header length is checked first, because the loop below reads count fields inside the
    // header and would otherwise run past a short file.
    const long long header = CActorsManager::FILE_HEADER_SIZE;
    if (const char* why = irr::io::CDamagedSaveFile::SizeProblem(size, header, LLONG_MAX))
        return why;
    // Summed in 64 bits: three counts near the int limit would overflow a 32-bit total. With
    // counts 10, 200 and 5 the file must be exactly the header plus 215 bytes.
    long long whole = header;
    for (const int at : {148, 156, 164})
    {
        const int count = getInt(&bytes[at]);
        // Refused on its own, since a negative count could cancel a positive one (-10 and +10) and
        // still give a matching total.
        if (count < 0)
            return "negative size";
        whole += count;
    }
    return irr::io::CDamagedSaveFile::SizeProblem(size, whole, whole);
}

// Whether a 16-bit angle difference lies within a quarter turn (strictly).
bool withinQuarter(int a, int b)
{
    // Angles divide a full turn into 0x10000 steps, so 0x4000 is 90 degrees. A difference of
    // 0x3FFF either way passes, exactly 0x4000 does not.
    const int diff = CVectorHelper::DegreeDiff(a, b);
    return (diff < 0 ? -diff : diff) < 0x4000;
}

// The comparisons are inclusive, so boxes that merely touch on a face count as overlapping.
bool boxesOverlap(const irr::core::aabbox3df& a, const irr::core::aabbox3df& b)
{
    return a.MinEdge.X <= b.MaxEdge.X && a.MaxEdge.X >= b.MinEdge.X && a.MinEdge.Y <= b.MaxEdge.Y &&
           a.MaxEdge.Y >= b.MinEdge.Y && a.MinEdge.Z <= b.MaxEdge.Z && a.MaxEdge.Z >= b.MinEdge.Z;
}
} // namespace

CActorsManager::~CActorsManager()
{
    // ReleaseActors writes through m_pGameObjectManager, so that manager must still exist here
    // unless the pointer is null.
    ReleaseActors();
}

void CActorsManager::StartLoadActorsFromGameObjectManager()
{
    // Clears the previous stage first, including its checkpoint buffers, whose sizes belong to the
    // old set of actors.
    ReleaseActors();
    CGameObjectManager_Actor* records = m_pGameObjectManager ? m_pGameObjectManager->m_pActorObjects : nullptr;
    const int count = records ? records->m_nCount : 0;
    // The loader refuses design files with more placed actors than slots.
    m_nActorCount = m_nPlacedCount = count <= MAX_ACTORS ? count : 0;
    // The trailing parentheses null every slot. Release deletes all MAX_ACTORS entries and
    // FindActor returns unused ones, so both depend on this. Placed actors take the first
    // m_nPlacedCount slots and temporary ones follow without gaps.
    m_ppActors = new CActorBase*[MAX_ACTORS]();
    m_nLoadCursor = 0;
}

// Creates one actor per call and returns -1, then uses one further call to set all of them up and
// return 0. Three records thus take four calls. StartLoadActorsFromGameObjectManager must have run
// before.
int CActorsManager::UpdateLoadActorsFromGameObjectManager()
{
    if (m_nLoadCursor < m_nPlacedCount)
    {
        CGameObject_Actor* record =
            m_pGameObjectManager ? m_pGameObjectManager->GetActorObject(m_nLoadCursor) : nullptr;
        // A missing record leaves its slot null but still uses it up, so a slot index stays equal
        // to the record index.
        if (record)
        {
            CActorBase* actor = CActorBase::CreateActor(record);
            if (!actor)
            {
                char line[96];
                std::snprintf(line, sizeof line, "no actor of level type %d for record %d", record->m_nType,
                              m_nLoadCursor);
                irr::os::Printer::log(line, irr::ELL_WARNING);
            }
            else
            {
                // The owners are handed over after creation, so that they are in place when
                // SetUpActor runs in the last step.
                actor->m_pAIManager = m_pAIManager;
                actor->m_pBackGround = m_pBackGround;
                // Kept as a shortcut to the actor in the slot array, which still owns it. If
                // several have this type, the last one loaded is remembered.
                if (actor->m_nType == 198)
                    m_pBossDragon = actor;
                if (actor->m_nType == 259)
                {
                    // The list only borrows the pointers. A net beyond the limit is still loaded
                    // and stored in its slot, but IsActorNearWeaponEleNet will not find it.
                    if (m_nEleNetCount < MAX_ELE_NETS)
                        m_pEleNets[m_nEleNetCount++] = actor;
                    else
                        irr::os::Printer::log("more than 32 electric nets: not listed", irr::ELL_WARNING);
                }
            }
            // Stores null when creation failed; the loops over placed actors test for that.
            m_ppActors[m_nLoadCursor] = actor;
        }
        ++m_nLoadCursor;
        return -1;
    }
    // Set-up waits until all records have been turned into actors, so an actor can look up another
    // one whatever their order in the design file.
    for (int i = 0; i < m_nActorCount; ++i)
        if (CActorBase* actor = m_ppActors[i])
        {
            // The bounding box is refreshed after the set-up, so that it reflects whatever
            // position or size the set-up gave the actor.
            actor->SetUpActor();
            if (actor->m_pPhysicsGeom)
                actor->m_pPhysicsGeom->UpdateAABB();
        }
    return 0;
}

// Meant for after the load: the clip state is initialised before its first update, and the hero
// distance that the proximity queries compare against is computed last.
void CActorsManager::InitializeAll()
{
    for (int i = 0; i < m_nActorCount; ++i)
        if (CActorBase* actor = m_ppActors[i])
        {
            actor->InitiaForCameraClip();
            actor->UpdateForCameraClip();
            actor->CalculateToHeroDistance();
        }
}

void CActorsManager::UpdateTempActors(float ms)
{
    // No increment in the loop header: when an actor is removed the next one slides into its place
    // and must be handled at the same i. The count is read again on each turn, so an actor created
    // during an Update is itself updated in this pass.
    for (int i = 0; i < m_nTempCount;)
    {
        CActorBase* actor = m_ppActors[m_nPlacedCount + i];
        actor->m_fFrameTime = ms;
        actor->Update();
        // Update has already run for this frame, so an actor that switches itself off there goes
        // straight to the removal steps below.
        if (actor->IsActivate())
        {
            ++i;
            continue;
        }
        // An inactive actor stays for as many further passes as its delay. CreateTempActor sets 1,
        // so it is deleted in the pass after the one that finds it inactive, unless something
        // changes the delay.
        if (actor->m_nRemoveDelay != 0)
        {
            --actor->m_nRemoveDelay;
            ++i;
            continue;
        }
        delete actor;
        // Closes the gap so temporary slots stay contiguous. With 10 placed and 3 temporary
        // actors, removing i = 1 moves slot 12 to slot 11, clears slot 12 and leaves 12 actors in
        // use.
        for (int j = m_nPlacedCount + i; j < m_nActorCount - 1; ++j)
            m_ppActors[j] = m_ppActors[j + 1];
        m_ppActors[m_nActorCount - 1] = nullptr;
        --m_nTempCount;
        --m_nActorCount;
    }
}

void CActorsManager::Render()
{
    if (!m_ppActors)
        return;
    // Draws the temporary actors only. No null test is needed, because creation stores real actors
    // and removal closes gaps.
    for (int i = m_nPlacedCount; i < m_nActorCount; ++i)
        m_ppActors[i]->Render();
    // A save that was put off during a cinematic is retried here once a frame.
    if (!m_bSavePending)
        return;
    CCinematicManager* cinematics = m_pAIManager ? m_pAIManager->GetCinematicManager() : nullptr;
    CGame* game = CGame::GetGame();
    CBlackScreen* black = game ? game->GetBlackScreen() : nullptr;
    // Waits for the cinematic to end and for the black screen to leave state 1. A missing manager
    // or black screen does not hold the save back. SaveStatus clears the flag.
    if (!(cinematics && cinematics->IsCinematicRun()) && !(black && black->GetBackState() == 1))
        SaveStatus();
}

// Returns null when no stage is loaded, the id yields no actor or the slots are full. The manager
// keeps ownership: UpdateTempActors or ReleaseActors deletes the result, so callers must not.
CActorBase* CActorsManager::CreateTempActor(int id)
{
    if (!m_ppActors)
        return nullptr;
    CActorBase* actor = CActorBase::CreateTempActor(id);
    if (!actor)
        return nullptr;
    if (m_nActorCount >= MAX_ACTORS)
    {
        delete actor;
        irr::os::Printer::log("all 1024 actor slots taken: temporary actor dropped", irr::ELL_WARNING);
        return nullptr;
    }
    m_ppActors[m_nActorCount] = actor;
    actor->m_nType = id;
    actor->AllocateProperties(CActorBase::GetActorPropertyCount(id));
    actor->m_pLevelObject = nullptr;
    actor->m_pAIManager = m_pAIManager;
    actor->m_pBackGround = m_pBackGround;
    // Counted before InitForTemp runs, so that an actor created from inside it gets the next slot
    // instead of overwriting this one.
    ++m_nTempCount;
    ++m_nActorCount;
    actor->InitForTemp();
    // Set after InitForTemp, so these three values hold whatever that call wrote to them.
    actor->m_bNoCameraClip = 0;
    actor->m_bTempActor = 1;
    actor->m_nRemoveDelay = 1;
    return actor;
}

CActorBase* CActorsManager::FindActor(int index) const
{
    // Checked against the array size, not the number in use; slots past the last actor are null,
    // so the answer is null there too.
    return m_ppActors && index >= 0 && index < MAX_ACTORS ? m_ppActors[index] : nullptr;
}

// The lowest slot wins, and inactive actors are found as well. Without a stage the count is 0, so
// the null array is not touched.
CActorBase* CActorsManager::FindFirstActor(int type) const
{
    for (int i = 0; i < m_nActorCount; ++i)
        if (m_ppActors[i] && m_ppActors[i]->m_nType == type)
            return m_ppActors[i];
    return nullptr;
}

// The cast also gives null when the registered hero is not a CActor_Hero, so callers need one test
// for both cases.
CActor_Hero* CActorsManager::GetHero() const
{
    return m_pGameObjectManager ? dynamic_cast<CActor_Hero*>(m_pGameObjectManager->m_pHero) : nullptr;
}

void CActorsManager::UpdateConstantWithAIFPSMode()
{
    // Inactive actors are passed over and keep the constants of the earlier frame mode.
    for (int i = 0; i < m_nActorCount; ++i)
        if (m_ppActors[i] && m_ppActors[i]->m_bActive)
            m_ppActors[i]->UpdateConstantWithAIFPSMode();
}

int CActorsManager::CheckAttckByAttackBox(irr::core::aabbox3df* box, CActorBase* attacker, ATTACK_PARAM* hit,
                                          CActorBase* excluded, int excludedType1, int excludedType2)
{
    // 0 means nothing was touched, 1 that boxes overlapped but no BeAttacked returned true, 2 that
    // at least one did. Ordinary actors answering false, true, false give 1, 2, 2: a later refusal
    // does not lower the result.
    int result = 0;
    for (int i = 0; i < m_nActorCount; ++i)
    {
        CActorBase* actor = m_ppActors[i];
        if (!actor || actor == attacker || actor == excluded || actor->m_nType == excludedType1 ||
            actor->m_nType == excludedType2)
            continue;
        // Tested before the box is fetched, so inactive actors and those closed to combat attacks
        // neither take the hit nor affect the result.
        if (!actor->IsActivate() || !actor->IsAttackAble(ATTACKTER_TYPE_COMBAT))
            continue;
        if (actor->m_nType == 198 || actor->m_nType == 205)
        {
            // The bosses test the box themselves; a hit taken ends the search with 1.
            CBossBase* boss = dynamic_cast<CBossBase*>(actor);
            if (boss && boss->CheckBeAttached(box, attacker, hit))
                return 1;
            continue;
        }
        irr::core::aabbox3df* other = actor->GetBeAttackBox();
        // Type 52 is passed over even when its box overlaps, so it neither receives the hit nor
        // raises the result.
        if (!other || !boxesOverlap(*box, *other) || actor->m_nType == 52)
            continue;
        if (actor->BeAttacked(hit))
            result = 2;
        else if (result == 0)
            result = 1;
    }
    return result;
}

// Draws in or takes the collectables near the eater. Reach is measured from the middle of the
// eater's attack box to the item's position, and an eater that is null or has no box collects
// nothing.
void CActorsManager::CheckEatAble(CActorBase* eater)
{
    irr::core::aabbox3df* box = eater ? eater->GetBeAttackBox() : nullptr;
    if (!box)
        return;
    const irr::core::vector3df centre = (box->MinEdge + box->MaxEdge) * 0.5f;
    for (int i = 0; i < m_nActorCount; ++i)
    {
        CActorBase* actor = m_ppActors[i];
        // The kind first: it rules out nearly every actor without a call.
        const int type = actor ? actor->m_nType : 0;
        if (type != 10 && type != 31 && type != 44 && type != 196 && type != 32)
            continue; // bread (172) takes itself
        // A placed item must be visible, while a temporary one is accepted even when it is not.
        if (!actor->IsActivate() || !(actor->IsVisiable() || actor->m_bTempActor))
            continue;
        // Cutting to the whole part makes 449.9 count as 449, inside a reach of 450, and 450.0
        // count as outside. Capping before the conversion matters because a float too large for
        // the integer type has no defined result; a NaN also lands on the far value.
        const float distance = actor->m_vPos.getDistanceFrom(centre);
        // The whole part; distances beyond the largest reach count as out of reach.
        const long long whole = distance < 1.0e12f ? static_cast<long long>(distance) : 1000000000000LL;
        // Reach by collect mode: 0 within the near reach, 1 within the stage-wide one; other modes never.
        auto inReach = [whole](int mode, long long near, long long wide)
        { return (mode == 0 && whole < near) || (mode == 1 && whole < wide); };
        if (type == 10)
        {
            CActor_Bonus* coin = dynamic_cast<CActor_Bonus*>(actor);
            // A coin already on its way is left alone, so a call each frame does not restart its
            // flight.
            if (coin && coin->m_nState == 0 && !coin->m_bFlying && inReach(coin->m_nCollectMode, 450, 1000000))
                coin->Fly();
        }
        else if (type == 32)
        {
            CActor_Gift* gift = dynamic_cast<CActor_Gift*>(actor);
            if (!gift || gift->m_nState != 0 || !inReach(gift->m_nCollectMode, 300, 1000000))
                continue;
            // A gift is taken on the spot, without a flight. The circle effect and the HUD change
            // follow only when the eater is the hero and, for the second, when a HUD exists.
            gift->SetUnable();
            CActor_Hero* hero = dynamic_cast<CActor_Hero*>(eater);
            if (hero)
                hero->StartGiftCircleEffect(1);
            if (HUD* hud = hero ? hero->GetHUD() : nullptr)
                hud->SetBonusGiftActive(true);
        }
        else if (CActor_Heart* heart = dynamic_cast<CActor_Heart*>(actor))
        {
            // The three heart types share one class but differ in rule: type 31 reaches 300, type
            // 44 reaches 450, both 100000 in mode 1. Type 196 ignores the collect mode, compares
            // the uncut distance and is taken without flying.
            if (heart->m_nState != 0)
                continue; // thrown
            if (type == 31 && inReach(heart->m_nCollectMode, 300, 100000))
                heart->Fly(); // also while it flies already
            else if (type == 44 && !heart->m_bFlying && inReach(heart->m_nCollectMode, 450, 100000))
                heart->Fly();
            else if (type == 196 && distance < 300.0f)
                heart->SetUnable();
        }
    }
}

// Returns the first match in slot order, not the nearest. It compares the hero distance and angle
// stored in each actor, so the answer is as fresh as their last calculation.
CActorBase* CActorsManager::IsHeroNearWeaponActor() const
{
    CActorBase* hero = m_pGameObjectManager ? m_pGameObjectManager->m_pHero : nullptr;
    for (int i = 0; hero && i < m_nActorCount; ++i)
    {
        CActorBase* actor = m_ppActors[i];
        if (!actor || actor == hero || !actor->IsActivate() || !actor->IsWeaponActor() ||
            !(actor->m_fHeroDistance < actor->GetWeaponSize()))
            continue;
        // A direction of -1 lets the hero take the weapon whichever way he faces.
        if (actor->GetWeaponDirection() == -1)
            return actor;
        // Adding half a turn reverses the actor's stored hero angle, giving the heading at which
        // the hero looks at the actor. For 0xC000 the sum 0x14000 is masked to 0x4000, so headings
        // less than a quarter turn from 0x4000 pass.
        if (withinQuarter(hero->m_nAngleY, (actor->m_nHeroAngle + 0x8000) & 0xFFFF))
            return actor;
    }
    return nullptr;
}

// Unlike the other proximity queries this one picks the nearest candidate, and measures from the
// hero's current body position, not from stored distances. Equal distances keep the lower slot.
CActorBase* CActorsManager::IsHeroNearWitchStandActor() const
{
    CActor_Hero* hero = GetHero();
    if (!hero)
        return nullptr;
    const irr::core::vector3df h = hero->GetBodyPosition();
    CActorBase* nearest = nullptr;
    float best = 1000000.0f;
    for (int i = 0; i < m_nActorCount; ++i)
    {
        CActorBase* actor = m_ppActors[i];
        if (!actor || actor == hero || actor->m_nType != 169 || !actor->IsActivate())
            continue;
        // Aims 500 units above the actor's origin, which affects the distance but not the heading.
        const irr::core::vector3df t = actor->m_vPos + irr::core::vector3df(0, 500, 0);
        const float distance = h.getDistanceFrom(t);
        if (distance > 4000.0f)
            continue;
        // The negated differences point from the hero towards the target. The limit below includes
        // exactly a quarter turn, which withinQuarter would refuse.
        const int angle = CVectorHelper::DegreeFromCoordinate(-(h.X - t.X), -(h.Z - t.Z));
        const int diff = CVectorHelper::DegreeDiff(hero->m_nAngleY, angle);
        if ((diff < 0 ? -diff : diff) > 0x4000)
            continue;
        if (distance < best)
        {
            best = distance;
            nearest = actor;
        }
    }
    return nearest;
}

// Finds the first chest-like actor in slot order that the hero can take hold of. Reach is twice
// the actor's chest size, and the hold kind then decides from which sides it may be approached.
CActorBase* CActorsManager::IsHeroNearChestActor() const
{
    CActorBase* hero = m_pGameObjectManager ? m_pGameObjectManager->m_pHero : nullptr;
    for (int i = 0; hero && i < m_nActorCount; ++i)
    {
        CActorBase* actor = m_ppActors[i];
        if (!actor || actor == hero || !actor->IsActivate() || !actor->IsChestActor() ||
            !(actor->m_fHeroDistance < 2.0f * actor->GetChestSize()))
            continue;
        // How the hero may take it, by its hold kind.
        const bool heroFaces = withinQuarter(hero->m_nAngleY, (actor->m_nHeroAngle + 0x8000) & 0xFFFF);
        switch (actor->m_nHoldKind)
        {
        case prop_tables::HOLD_KIND_CHEST: // a chest: faced by the hero
            if (heroFaces)
                return actor;
            break;
        case 2: // a lever: in front of it, facing it
            // Two conditions: the hero looks towards the lever, and the lever's own heading points
            // to the side on which the hero stands.
            if (heroFaces && withinQuarter(actor->m_nAngleY, actor->m_nHeroAngle))
                return actor;
            break;
        case 3: // a mirror: only while it turns, from its back side; otherwise the search ends
        {
            const CActor_LaserAid* mirror = dynamic_cast<const CActor_LaserAid*>(actor);
            if (!mirror || mirror->m_nTurnable != 1)
                return nullptr;
            // Points from the mirror to the hero. A hero exactly on the mirror's position would
            // give a zero vector, which is left as it is.
            irr::core::vector3df u = hero->m_vPos - actor->m_vPos;
            if (u.getLength() != 0.0f)
                u.normalize();
            const float twoPi = 6.283185307f;
            // The angle from the mirror's normal to the hero, in radians; Z is negated on both
            // sides so that the two headings are comparable.
            float angle = CVectorHelper::RadiusFromCoofdinate(u.X, -u.Z) -
                          CVectorHelper::RadiusFromCoofdinate(mirror->m_vNormal.X, -mirror->m_vNormal.Z);
            // Brings the difference into one turn, from 0 up to but not including two pi, so the
            // back half is a single range.
            while (angle < 0.0f)
                angle += twoPi;
            while (angle >= twoPi)
                angle -= twoPi;
            // A hero straight behind the mirror gives about 3.14, between 1.57 and 4.71, and is
            // accepted. One straight in front gives 0 and is not.
            if (angle >= twoPi / 4.0f && angle < 3.0f * twoPi / 4.0f)
                return actor;
            break;
        }
        case prop_tables::HOLD_KIND_PUSH: // pushed about: from any side
            return actor;
        default:
            break;
        }
    }
    return nullptr;
}

CActorBase* CActorsManager::IsHeroNearSwingActor() const
{
    CActor_Hero* hero = GetHero();
    if (!hero)
        return nullptr;
    // The reach is measured from 550 units above the hero's body position.
    const irr::core::vector3df p = hero->GetBodyPosition() + irr::core::vector3df(0, 550, 0);
    for (int i = 0; i < m_nActorCount; ++i)
    {
        CActorBase* actor = m_ppActors[i];
        if (!actor || actor == hero || !actor->IsActivate() || !actor->IsSwingActor())
            continue;
        const float size = actor->GetSwingSize();
        if (actor->IsRopeSwingActor())
        {
            CActor_Rope* rope = dynamic_cast<CActor_Rope*>(actor);
            if (!rope)
                continue;
            const irr::core::vector3df ab = rope->m_vBottom - rope->m_vTop;
            const float lengthSQ = ab.getLengthSQ();
            // Finds the rope's closest point to p as a fraction from top to bottom. With the top
            // at height 1000, the bottom at 0 and p at height 700, 50 to the side, t is 0.3, the
            // point lies at height 700 and the distance is 50. A rope of no length uses its top.
            float t = lengthSQ > 0.0f ? (p - rope->m_vTop).dotProduct(ab) / lengthSQ : 0.0f;
            // Clamped so that a hero above or below the rope is measured to its end, not to the
            // line's continuation.
            t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
            const irr::core::vector3df q = rope->m_vTop + ab * t;
            if (p.getDistanceFrom(q) < size)
            {
                // Records on the rope where it was caught, so this query changes the actor it
                // returns.
                rope->m_vGrabPos = q;
                return rope;
            }
            continue;
        }
        // Other swings use an upright cylinder: less than size away in height, less than four
        // times size across.
        const float dy = p.Y - actor->m_vPos.Y;
        const float dx = p.X - actor->m_vPos.X, dz = p.Z - actor->m_vPos.Z;
        if ((dy < 0 ? -dy : dy) < size && std::sqrt(dx * dx + dz * dz) < 4.0f * size)
            return actor;
    }
    return nullptr;
}

CActorBase* CActorsManager::CheckLaserAid(CActorBase* self, const irr::core::line3df& beam, bool& /*flag*/) const
{
    const float length = beam.getLength();
    // A beam without length has no direction, and the division below would be by zero.
    if (length <= 0.0f)
        return nullptr;
    const irr::core::vector3df direction = beam.getVector() / length;
    for (int i = 0; i < m_nActorCount; ++i)
    {
        CActor_LaserAid* aid = dynamic_cast<CActor_LaserAid*>(m_ppActors[i]);
        if (!aid || aid == self || (aid->m_nType != 136 && aid->m_nType != 137) || !aid->IsActivate())
            continue;
        // Because direction has length one, t is the distance in world units from the beam's start
        // to the point nearest the aid. Values outside 0 to length lie before the start or past
        // the end.
        const float t = (aid->m_vOrigin - beam.start).dotProduct(direction);
        if (t < 0.0f || t > length)
            continue;
        // The aid is hit when its origin is less than 100 units from the beam's axis. The search
        // ends at the first hit in slot order, which need not be the one nearest the start.
        if (aid->m_vOrigin.getDistanceFrom(beam.start + direction * t) < 100.0f)
            return aid;
    }
    return nullptr;
}

// Reports who stands on the tread: only types 1 and 176 count, and only their position is tested
// against the box, not their own extent.
CActorBase* CActorsManager::CheckTriggerForSwitchTread(CActorBase* tread) const
{
    CActor_SwitchTread* switchTread = dynamic_cast<CActor_SwitchTread*>(tread);
    if (!switchTread)
        return nullptr;
    const irr::core::aabbox3df& box = switchTread->GetTriggerBox();
    for (int i = 0; i < m_nActorCount; ++i)
    {
        CActorBase* actor = m_ppActors[i];
        if (actor && (actor->m_nType == 1 || actor->m_nType == 176) && actor->IsActivate() &&
            box.isPointInside(actor->m_vPos))
            return actor;
    }
    return nullptr;
}

int CActorsManager::CheckRoarByHero()
{
    for (int i = 0; i < m_nActorCount; ++i)
    {
        CActorBase* actor = m_ppActors[i];
        if (!actor || !actor->IsActivate())
            continue;
        // These listeners hear the roar at any distance and are not treated as enemies afterwards.
        if (actor->m_nType == 186 || actor->m_nType == 114)
        {
            if (CActor_RoarListener* listener = dynamic_cast<CActor_RoarListener*>(actor))
                listener->ProcessHeorRoar();
            continue;
        }
        CActor_Enemy* enemy = dynamic_cast<CActor_Enemy*>(actor);
        // The stored hero distance must be below the enemy's own scare distance. That limit also
        // holds for type 158, which is excused only from standing in front of the hero.
        if (!enemy || !enemy->IsEnemy() || !(enemy->m_fHeroDistance < static_cast<float>(enemy->GetScareDistance())) ||
            !enemy->IsCanbeScare())
            continue;
        // The shield skeleton takes the roar as its own state 11 wherever it stands.
        if (enemy->m_nType == 158 || enemy->IsInFrontOfHero())
            enemy->SetEnemyState(11, 0);
    }
    return 0;
}

void CActorsManager::MakeAllDie()
{
    CActorBase* hero = m_pGameObjectManager ? m_pGameObjectManager->m_pHero : nullptr;
    ATTACK_PARAM hit;
    hit.Type = 0;
    hit.Damage = 10000;
    hit.Attacker = hero;
    for (int i = 0; i < m_nActorCount; ++i)
    {
        CActorBase* actor = m_ppActors[i];
        if (!actor || actor == hero)
            continue;
        // This type has its hit points cleared directly, even while inactive, and is not sent the
        // hit.
        if (actor->m_nType == 205)
            actor->m_nHP = 0;
        else if (actor->IsActivate() && actor->IsVisiable() && actor->IsAttackAble(ATTACKTER_TYPE_COMBAT) &&
                 actor->IsEnemy() && !actor->BeAttacked(&hit))
            actor->m_nHP = 0;
    }
}

// Searches only the list built during the load, in load order, and does not ask whether a net is
// active. The pointers stay valid because placed actors are deleted in ReleaseActors, which
// empties the list.
CActorBase* CActorsManager::IsActorNearWeaponEleNet(const irr::core::vector3df& p, float d) const
{
    for (int i = 0; i < m_nEleNetCount; ++i)
        if (m_pEleNets[i]->m_vPos.getDistanceFrom(p) < d)
            return m_pEleNets[i];
    return nullptr;
}

void CActorsManager::ReleaseActors()
{
    // Cleared before the deletions, so that code in an actor's destructor finds no hero instead of
    // one already deleted.
    if (m_pGameObjectManager)
        m_pGameObjectManager->m_pHero = nullptr;
    if (m_ppActors)
    {
        // Goes over the whole array, so placed and temporary actors are both covered; deleting a
        // null slot does nothing.
        for (int i = 0; i < MAX_ACTORS; ++i)
            delete m_ppActors[i];
        delete[] m_ppActors;
        m_ppActors = nullptr;
    }
    // With the counts at 0 the loops do nothing while the array is null. This also makes a second
    // call harmless.
    m_nActorCount = m_nPlacedCount = m_nTempCount = 0;
    m_nLoadCursor = 0;
    // The net list, the boss shortcut and the effect hits are borrowed pointers: they are reset,
    // not deleted.
    m_nEleNetCount = 0;
    for (CActorBase*& net : m_pEleNets)
        net = nullptr;
    m_pBossDragon = nullptr;
    for (CActorBase*& actor : m_pEffectHitActors)
        actor = nullptr;
    m_nEffectHitCount = 0;
    FreeStatusBuffers();
    // Drops a save still waiting, which would otherwise be carried out for the next stage.
    m_bSavePending = 0;
}

void CActorsManager::FreeStatusBuffers()
{
    delete[] m_pTriggerStatus;
    delete[] m_pActorStatus;
    delete[] m_pCameraNodeStatus;
    m_pTriggerStatus = m_pActorStatus = m_pCameraNodeStatus = nullptr;
    // The sizes are reset together with the buffers, so a null buffer goes with a length of 0.
    m_nTriggerCount = m_nActorStatusSize = m_nCameraNodeCount = m_nStatusActorCount = 0;
}

// Measures and allocates the three checkpoint buffers for the loaded stage. ReadStatusFile
// compares a checkpoint with these sizes and copies into these buffers, so this has to run after
// the load and before a restore.
void CActorsManager::InitiaSavedStatusBuffer()
{
    FreeStatusBuffers();
    m_nStatusActorCount = m_nPlacedCount;
    for (int i = 0; i < m_nPlacedCount; ++i)
        if (m_ppActors[i])
        {
            int size = 0;
            // Saving to a null buffer asks the actor only for its size; TransferActorStatus does
            // the same.
            m_ppActors[i]->Save(nullptr, &size);
            m_nActorStatusSize += size > 0 ? size : 0;
        }
    CGameObjectManager_Trigger* triggers = m_pGameObjectManager ? m_pGameObjectManager->m_pTriggers : nullptr;
    m_nTriggerCount = triggers ? triggers->m_nCount : 0;
    m_nCameraNodeCount = m_pCamera ? m_pCamera->m_nNodeCount : 0;
    // The extra byte keeps each array from being empty, and the parentheses zero it. SaveStatus
    // takes a non-null actor buffer as the sign that all three exist.
    m_pActorStatus = new unsigned char[m_nActorStatusSize + 1]();
    m_pTriggerStatus = new unsigned char[m_nTriggerCount + 1]();
    m_pCameraNodeStatus = new unsigned char[m_nCameraNodeCount + 1]();
}

// Collects the stage's state into the buffers and writes it to the checkpoint file. During a
// cinematic it only marks the save as pending, and Render calls it again later.
void CActorsManager::SaveStatus()
{
    CCinematicManager* cinematics = m_pAIManager ? m_pAIManager->GetCinematicManager() : nullptr;
    if (cinematics && cinematics->IsCinematicRun())
    {
        m_bSavePending = 1;
        return;
    }
    if (!m_pActorStatus)
        InitiaSavedStatusBuffer();
    TransferActorStatus(false);
    CGameObjectManager_Trigger* triggers = m_pGameObjectManager ? m_pGameObjectManager->m_pTriggers : nullptr;
    for (int i = 0; i < m_nTriggerCount; ++i)
    {
        // The loop index serves as the trigger's ID, here and in LoadStatus, so each byte returns
        // to the trigger it came from. A trigger that is not found is stored as 0.
        CGameObject_Trigger* trigger = triggers ? triggers->GetTriggerFromID(i) : nullptr;
        m_pTriggerStatus[i] = trigger ? static_cast<unsigned char>(trigger->m_Record.Disabled) : 0;
    }
    TransferCameraNodeStatus(false);
    CAchievementManager::GetInstance()->GetCheckpointCounters(m_aCounters);
    // Without a sound manager the earlier music id is kept and written.
    if (CVazManager* vaz = CVazManager::GetVaz())
        m_nMusicID = vaz->GetCurrentMusicId();
    SaveStatusToFile();
    // Cleared whatever the write returned: a failure is logged but not retried by Render.
    m_bSavePending = 0;
}

// Saving and loading share one walk over the routes, so a node meets the same byte both ways as
// long as the routes are unchanged.
void CActorsManager::TransferCameraNodeStatus(bool load)
{
    // One byte a node, routes in order and each route in chain order: state << 4 | its way point's disabled flag.
    int at = 0;
    for (int r = 0; m_pCamera && r < CGameCamera::MAX_ROUTES; ++r)
    {
        _CameraWayPointNode* node = m_pCamera->m_Routes[r].pFirst;
        // Ends at the route's node count, at a broken chain or at the end of the buffer, whichever
        // comes first.
        for (int n = 0; node && n < m_pCamera->m_Routes[r].nNodeCount && at < m_nCameraNodeCount;
             ++n, node = node->pNext, ++at)
        {
            CGameObject_WayPoint* point = node->pWayPoint;
            if (load)
            {
                const int byte = m_pCameraNodeStatus[at];
                // Four bits hold states from -8 to 7. A state of -1 with the flag 1 is saved as
                // 0xF1; on loading the upper half is 15, and 15 - 16 gives -1 again.
                node->bReached = (byte >> 4) >= 8 ? (byte >> 4) - 16 : (byte >> 4); // a signed 4-bit state
                if (point)
                    point->m_Record.Disabled = byte & 0x0F;
            }
            else
                m_pCameraNodeStatus[at] = static_cast<unsigned char>(((node->bReached & 0x0F) << 4) |
                                                                     ((point ? point->m_Record.Disabled : 0) & 0x0F));
        }
    }
}

void CActorsManager::TransferActorStatus(bool load)
{
    // Each placed actor's blob follows the previous one, in slot order; a blob that would not fit is skipped. An
    // actor keeping no bytes is still asked: its restore may reset what it runs (an emitter ends its releases).
    int at = 0;
    for (int i = 0; i < m_nPlacedCount; ++i)
        if (CActorBase* actor = m_ppActors[i])
        {
            int size = 0;
            actor->Save(nullptr, &size);
            // With no buffer the total is 0, so only actors that keep no bytes get past this test
            // and are called with a null blob.
            if (size < 0 || at + size > m_nActorStatusSize)
                continue;
            unsigned char* blob = m_pActorStatus ? m_pActorStatus + at : nullptr;
            if (load)
                actor->Load(blob, &size);
            else
                actor->Save(blob, &size);
            // Sizes 8, 0 and 12 put the blobs at offsets 0, 8 and 8. Nothing marks the borders, so
            // a restore needs the same actors in the same slots with the same sizes.
            at += size;
        }
}

bool CActorsManager::SaveStatusToFile()
{
    if (m_pGameObjectManager)
    {
        // The manager brings its own status up to date first; copying before that would store the
        // previous values.
        m_pGameObjectManager->SaveStatus();
        std::memcpy(m_aSavedStatus, m_pGameObjectManager->m_aStatus, sizeof m_aSavedStatus);
        std::memcpy(m_aSavedLevelStart, m_pGameObjectManager->m_aLevelStartStatus, sizeof m_aSavedLevelStart);
    }
    m_nCameraNodeIndex = m_pCamera && m_pCamera->m_pCurNode ? m_pCamera->m_pCurNode->nID : 0;
    const size_t total =
        FILE_HEADER_SIZE + static_cast<size_t>(m_nActorStatusSize) + m_nTriggerCount + m_nCameraNodeCount;
    // Starts all zero, so the header fields not written below (offsets 144, 152 and 160) read as
    // 0.
    std::vector<unsigned char> bytes(total, 0);
    // Tag 0 marks a real checkpoint; DeleteStatusFile writes 1 here instead.
    putInt(bytes, 0, 0);
    putInt(bytes, 4, m_nCameraNodeIndex);
    // Two blocks of 17 ints, at 8 to 75 and 76 to 143. ReadStatusFile repeats these offsets, so a
    // change to the layout has to be made in both.
    for (int i = 0; i < 17; ++i)
    {
        putInt(bytes, 8 + 4 * i, m_aSavedStatus[i]);
        putInt(bytes, 76 + 4 * i, m_aSavedLevelStart[i]);
    }
    putInt(bytes, 148, m_nTriggerCount);
    putInt(bytes, 156, m_nActorStatusSize);
    putInt(bytes, 164, m_nCameraNodeCount);
    putInt(bytes, 168, m_nStatusActorCount);
    for (int i = 0; i < 11; ++i)
        putInt(bytes, 172 + 4 * i, m_aCounters[i]);
    putInt(bytes, 216, m_nMusicID);
    size_t at = FILE_HEADER_SIZE;
    // Skipped when empty, because with nothing behind the header bytes[at] would index past the
    // end. The data order is actors, triggers, nodes, although the trigger count comes first in
    // the header.
    if (m_nActorStatusSize)
        std::memcpy(&bytes[at], m_pActorStatus, m_nActorStatusSize);
    at += m_nActorStatusSize;
    if (m_nTriggerCount)
        std::memcpy(&bytes[at], m_pTriggerStatus, m_nTriggerCount);
    at += m_nTriggerCount;
    if (m_nCameraNodeCount)
        std::memcpy(&bytes[at], m_pCameraNodeStatus, m_nCameraNodeCount);
    const std::string path = statusPath();
    if (WriteFileReplacing(path, bytes.data(), bytes.size()))
        return true;
    const std::string line = "checkpoint not saved: " + path + " (" + std::strerror(errno) + ")";
    irr::os::Printer::log(line.c_str(), irr::ELL_ERROR);
    return false;
}

// With restore 0 a failure is silent, as having no checkpoint is a normal answer to that question;
// a warning is logged only when a restore was asked for.
bool CActorsManager::LoadStatusFromFile(int restore)
{
    const bool ok = ReadStatusFile(restore);
    if (!ok && restore)
        irr::os::Printer::log("checkpoint file does not match the stage: not restored", irr::ELL_WARNING);
    return ok;
}

// Returns true only for a complete checkpoint. A missing file and the four-byte marker of a
// deleted one give false quietly; anything else is passed to CDamagedSaveFile with the reason.
bool CActorsManager::ReadCheckpointFile(std::vector<unsigned char>& bytes)
{
    if (!CNDSFile::ReadAllSaveFile(STATUS_FILE, bytes))
        return false;
    // A file too short for a tag is treated as tag 0, so the size check below rejects it as
    // shorter than the header.
    const int validity = bytes.size() >= 4 ? getInt(&bytes[0]) : 0;
    const char* why = nullptr;
    if (validity == 1)
        why = irr::io::CDamagedSaveFile::SizeProblem(static_cast<long long>(bytes.size()), 4, 4);
    else if (validity != 0)
        why = "wrong tag";
    else
        why = checkpointSizeProblem(bytes);
    if (why)
        irr::io::CDamagedSaveFile::Keep(statusPath(), why);
    return !why && validity == 0;
}

// With restore 0 it takes over just the camera node index and the two status blocks. Otherwise it
// also fills the buffers, the camera and the game-object manager; actors and triggers change only
// when LoadStatus runs.
bool CActorsManager::ReadStatusFile(int restore)
{
    std::vector<unsigned char> bytes;
    if (!ReadCheckpointFile(bytes))
        return false;
    // The header can be read without further checks, since ReadCheckpointFile has compared the
    // file's length with these very counts.
    const int triggers = getInt(&bytes[148]), actorSize = getInt(&bytes[156]), nodes = getInt(&bytes[164]);
    const int actorCount = getInt(&bytes[168]);
    // Only a checkpoint of exactly this stage's sizes is restored.
    if (restore && (triggers != m_nTriggerCount || actorSize != m_nActorStatusSize || nodes != m_nCameraNodeCount ||
                    actorCount != m_nStatusActorCount))
        return false;
    // Members are first written here, after the comparison, so a refused checkpoint leaves the
    // current state untouched.
    m_nCameraNodeIndex = getInt(&bytes[4]);
    for (int i = 0; i < 17; ++i)
    {
        m_aSavedStatus[i] = getInt(&bytes[8 + 4 * i]);
        m_aSavedLevelStart[i] = getInt(&bytes[76 + 4 * i]);
    }
    if (!restore)
        return true;
    for (int i = 0; i < 11; ++i)
        m_aCounters[i] = getInt(&bytes[172 + 4 * i]);
    m_nMusicID = getInt(&bytes[216]);
    size_t at = FILE_HEADER_SIZE;
    // The equal sizes checked above are also what keeps these copies inside the buffers.
    if (actorSize)
        std::memcpy(m_pActorStatus, &bytes[at], actorSize);
    at += actorSize;
    if (triggers)
        std::memcpy(m_pTriggerStatus, &bytes[at], triggers);
    at += triggers;
    if (nodes)
        std::memcpy(m_pCameraNodeStatus, &bytes[at], nodes);
    // A saved index outside the camera's nodes leaves its current node alone.
    // The camera resumes on the saved node, which is also where the hero respawns.
    if (_CameraWayPointNode* node = m_pCamera ? m_pCamera->GetCameraWayPointByIndex(m_nCameraNodeIndex) : nullptr)
        m_pCamera->PutOnNode(node);
    if (m_pGameObjectManager)
    {
        std::memcpy(m_pGameObjectManager->m_aStatus, m_aSavedStatus, sizeof m_aSavedStatus);
        std::memcpy(m_pGameObjectManager->m_aLevelStartStatus, m_aSavedLevelStart, sizeof m_aSavedLevelStart);
    }
    return true;
}

// Applies what the buffers hold to the running stage, so LoadStatusFromFile with restore set, or a
// SaveStatus, has to come first.
void CActorsManager::LoadStatus()
{
    if (CVazManager* vaz = CVazManager::GetVaz())
    {
        // A negative id means there is no track to resume.
        if (m_nMusicID >= 0)
            vaz->PlayMusic(m_nMusicID, true, 0.0f);
        vaz->Update(SOUND_STEP);
    }
    TransferActorStatus(true);
    CGameObjectManager_Trigger* triggers = m_pGameObjectManager ? m_pGameObjectManager->m_pTriggers : nullptr;
    // Without a buffer the triggers keep their current flags.
    for (int i = 0; i < m_nTriggerCount && m_pTriggerStatus; ++i)
        if (CGameObject_Trigger* trigger = triggers ? triggers->GetTriggerFromID(i) : nullptr)
            trigger->m_Record.Disabled = m_pTriggerStatus[i];
    if (m_pCameraNodeStatus)
        TransferCameraNodeStatus(true);
    CAchievementManager::GetInstance()->RestoreCoinCounter(m_aCounters);
}

// The file is not removed but replaced by the tag 1 in putInt's byte order. ReadCheckpointFile
// accepts exactly these four bytes as having no checkpoint and does not report them as damage.
bool CActorsManager::DeleteStatusFile()
{
    const unsigned char none[4] = {1, 0, 0, 0};
    if (WriteFileReplacing(statusPath(), none, sizeof none))
        return true;
    irr::os::Printer::log("checkpoint file not deleted", statusPath().c_str(), irr::ELL_ERROR);
    return false;
}
