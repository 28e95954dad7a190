// Collision world: geom registry, collision file loading, and the height, line and movement queries.
#include "game/physics/CM3DXPhysics.h"

#include "game/actors/CActorBase.h"
#include "game/physics/CM3DXPhysicsBox.h"
#include "game/physics/CM3DXPhysicsCylinder.h"
#include "game/physics/CM3DXPhysicsMesh.h"
#include "game/physics/CPhysicsFileCursor.h"
#include "game/system/CNDSFile.h"
#include "game/system/GameAllocator.h"

#include "engine/os/Printer.h"

#include <algorithm>
#include <cmath>
#include <string>

using irr::core::vector3df;

// Move falls back on this record when the caller passes none. Each such move overwrites it, so its
// findings hold only until the next one.
_M3DXIntersect_Info g_intersect_info;

namespace
{
// Where downward probes end, and also the value that stands for no ground: a surface counts only
// if it lies strictly above this.
const float WORLD_BOTTOM = -40000.0f;
// Movement lines run this far above the feet, so low edges in the floor pass beneath them.
const float PROBE_HEIGHT = 40.0f;
// Ends are pushed this far off a surface, so the next line starts in front of it and not on it.
const float PUSH_OUT = 0.5f;
// A surface whose normal has less upward part than this is treated as a wall.
const double STEEP_NORMAL_Y = 0.01;
const float TYPED_GROUND_STEP = 1.0f;
const float TYPED_GROUND_SLIDE_RISE = 2.0f;
const int MESH_MASK = 0x43;
const int MOVEMENT_BLOCK_BIT = 2;
const size_t GEOM_RECORD_SIZE = 16;

//! Ground types 1 and 4 have their own step rules.
bool IsStrictGround(int groundType)
{
    return groundType == 1 || groundType == 4;
}

//! File geoms (no owner) always count; an actor's only while it is active and in view or never clipped.
bool IsLive(const CM3DXPhysicsGeom* geom)
{
    const CActorBase* owner = geom->m_pOwner;
    return !owner || (owner->IsActivate() && (owner->m_bInView != 0 || owner->m_bNoCameraClip != 0));
}

void LogRefusal(const char* reason, const char* name)
{
    const std::string line = std::string("Collision file refused (") + reason + ")";
    irr::os::Printer::log(line.c_str(), name ? name : "(unnamed)", irr::ELL_ERROR);
}
} // namespace

const int CM3DXPhysics::index_6[PIECE_COUNT + 1][2] = {{0, 0}, {0, 1}, {-1, 1}, {-1, 2}, {0, 2},
                                                       {1, 2}, {0, 0}, {0, 0},  {0, 0},  {0, 0}};
const int CM3DXPhysics::index_15[PIECE_COUNT + 1][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 0},
                                                        {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
const int CM3DXPhysics::index_9[PIECE_COUNT + 1][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4},
                                                       {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};

CM3DXPhysics::CM3DXPhysics(CBackGround* owner) : m_pBackGround(owner)
{
}

// Mesh pointers stand in both lists, so only the geom list is deleted from; the mesh list is
// merely emptied.
CM3DXPhysics::~CM3DXPhysics()
{
    for (CM3DXPhysicsGeom* geom : m_Geoms)
        delete geom;
    m_Geoms.clear();
    m_Meshes.clear();
    m_nGeomCount = 0;
}

// ---- registry ----

CM3DXPhysicsGeom* CM3DXPhysics::NewOnePhysicsGeom(int type)
{
    // The numbers are the type bytes of the collision file. Type 7 is also what the line tests
    // check to tell meshes from boxes and cylinders.
    switch (type)
    {
    case 3:
        return GAME_NEW CM3DXPhysicsBox();
    case 4:
        return GAME_NEW CM3DXPhysicsCylinder();
    case 7:
        return GAME_NEW CM3DXPhysicsMesh();
    default:
        return nullptr;
    }
}

// The registry keeps ownership of the geom it returns, until UnRegisterGeom or the destructor. An
// unknown type gives null and registers nothing.
CM3DXPhysicsGeom* CM3DXPhysics::AddOnePhysicsGeom(const vector3df& position, float angle, int type, float size1,
                                                  float size2, float size3)
{
    CM3DXPhysicsGeom* geom = NewOnePhysicsGeom(type);
    if (!geom)
        return nullptr;
    geom->m_vPosition = position;
    geom->SetRotationY(angle);
    geom->SetSize(size1, size2, size3);
    m_Geoms.push_back(geom);
    ++m_nGeomCount;
    return geom;
}

// Without del the geom passes back to the caller, who must then delete it. A pointer that is not
// registered is left alone even when del is set.
void CM3DXPhysics::UnRegisterGeom(CM3DXPhysicsGeom* geom, bool del)
{
    if (!geom)
        return;
    auto it = std::find(m_Geoms.begin(), m_Geoms.end(), geom);
    if (it == m_Geoms.end())
        return;
    m_Geoms.erase(it);
    --m_nGeomCount;
    // A deleted mesh must not stay behind in the mesh list.
    auto mesh = std::find(m_Meshes.begin(), m_Meshes.end(), geom);
    if (mesh != m_Meshes.end())
        m_Meshes.erase(mesh);
    if (del)
        delete geom;
}

// The four results are written only when some mesh has usable bounds; on false they keep what the
// caller put there.
bool CM3DXPhysics::GetGroundBounds(float& minX, float& minZ, float& maxX, float& maxZ) const
{
    bool any = false;
    for (const CM3DXPhysicsMesh* mesh : m_Meshes)
    {
        // A minimum above its maximum marks bounds that hold nothing; merging them would spoil the
        // result.
        if (!mesh || mesh->m_nVertexCount <= 0 || mesh->m_nMinX > mesh->m_nMaxX || mesh->m_nMinZ > mesh->m_nMaxZ)
            continue;
        const float x0 = static_cast<float>(mesh->m_nMinX), x1 = static_cast<float>(mesh->m_nMaxX);
        const float z0 = static_cast<float>(mesh->m_nMinZ), z1 = static_cast<float>(mesh->m_nMaxZ);
        // The first usable mesh sets the bounds outright, since the caller's values may be
        // uninitialised.
        if (!any)
        {
            minX = x0, maxX = x1, minZ = z0, maxZ = z1;
            any = true;
            continue;
        }
        minX = std::min(minX, x0), maxX = std::max(maxX, x1);
        minZ = std::min(minZ, z0), maxZ = std::max(maxZ, z1);
    }
    return any;
}

bool CM3DXPhysics::CollapseMeshGrids()
{
    bool ok = true;
    // The call stands left of the &&, so every mesh is rebuilt even after one has failed.
    for (CM3DXPhysicsMesh* mesh : m_Meshes)
        ok = mesh->BuildGrid(true) == CM3DXPhysicsMesh::LOAD_OK && ok;
    return ok;
}

// Undoes a load by cutting both lists back to their earlier lengths. This works because loading
// only appends. The mesh entries need no delete of their own, as they are the same objects as in
// the geom list.
void CM3DXPhysics::TakeBackFrom(size_t geomStart, size_t meshStart)
{
    for (size_t i = geomStart; i < m_Geoms.size(); ++i)
        delete m_Geoms[i];
    m_Geoms.resize(geomStart);
    m_Meshes.resize(meshStart);
    m_nGeomCount = static_cast<int>(m_Geoms.size());
}

// ---- collision file ----

int CM3DXPhysics::LoadPhysics(CNDSFile* file, const char* name)
{
    return ReadWholeAndLoad(file, 0, 0, name);
}

int CM3DXPhysics::LoadPhysics(CNDSFile* file, int column, int row, const char* name)
{
    return ReadWholeAndLoad(file, column, row, name);
}

// A missing or empty file leaves an empty buffer, which the loader then judges like any other
// data.
int CM3DXPhysics::ReadWholeAndLoad(CNDSFile* file, int column, int row, const char* name)
{
    const long size = file ? file->GetFileSize() : 0;
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    const long got = size > 0 ? file->Read(bytes.data(), size) : 0;
    // After a short read the buffer shrinks to the bytes that arrived, so the zeros behind them
    // are not parsed as records.
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return LoadPhysicsFromMemory(bytes.data(), bytes.size(), column, row, name);
}

// Reads a mesh count and the meshes, then a geom count and records of 16 bytes. New geoms are
// added to those already registered. A refusal removes what this call added and nothing older, so
// several files can be loaded in turn.
int CM3DXPhysics::LoadPhysicsFromMemory(const uint8_t* data, size_t size, int column, int row, const char* name)
{
    const size_t geomStart = m_Geoms.size();
    const size_t meshStart = m_Meshes.size();
    CPhysicsFileCursor cursor(data, size);
    auto refuse = [&](int code, const char* reason)
    {
        TakeBackFrom(geomStart, meshStart);
        LogRefusal(reason, name);
        return code;
    };

    int meshCount = 0;
    if (!cursor.ReadS16(meshCount))
        return refuse(LOAD_BAD_FILE, "no mesh count");
    for (int m = 0; m < meshCount; ++m)
    {
        CM3DXPhysicsMesh* mesh = GAME_NEW CM3DXPhysicsMesh();
        if (!mesh)
            return refuse(LOAD_NO_MESH, "out of memory");
        const int result = mesh->loadFromFile(cursor, column, row);
        if (result != CM3DXPhysicsMesh::LOAD_OK)
        {
            // The mesh is not in the lists yet, so the rollback would miss it and it has to be
            // deleted here.
            delete mesh;
            if (result == CM3DXPhysicsMesh::LOAD_BAD_RECORD)
                return refuse(LOAD_BAD_FILE, "damaged mesh record");
            return refuse(LOAD_MESH_FAILED, "mesh record not loaded");
        }
        // 0x43 includes bit 2, the one Move tests for, so loaded meshes block movement.
        mesh->SetMask(MESH_MASK);
        m_Geoms.push_back(mesh);
        ++m_nGeomCount;
        m_Meshes.push_back(mesh);
    }

    int geomCount = 0;
    if (!cursor.ReadS16(geomCount))
        return refuse(LOAD_BAD_FILE, "no geom count");
    // Checking the whole block at once is what lets the reads below ignore their results. Ten
    // records, for example, need 160 bytes. A negative count skips the check and the loop as well.
    if (geomCount > 0 && !cursor.Has(GEOM_RECORD_SIZE * static_cast<size_t>(geomCount)))
        return refuse(LOAD_BAD_FILE, "geom records past the end");
    for (int g = 0; g < geomCount; ++g)
    {
        int type = 0, mask = 0, angle = 0, x = 0, a = 0, b = 0, sx = 0, sa = 0, sb = 0;
        cursor.ReadU8(type);
        cursor.ReadU8(mask);
        cursor.ReadU16(angle);
        cursor.ReadS16(x);
        cursor.ReadS16(a);
        cursor.ReadS16(b);
        cursor.ReadS16(sx);
        cursor.ReadS16(sa);
        cursor.ReadS16(sb);
        // Points and size triples (x, a, b) of the file are world (x, b, -a).
        _M3DXGEOM_PROPERTY property;
        property.type = static_cast<uint8_t>(type);
        property.mask = static_cast<uint8_t>(mask);
        property.angle = static_cast<uint16_t>(angle);
        property.x = x;
        // A file point (100, 200, 30) becomes (100, 30, -200) in the world.
        property.y = b;
        property.z = -a;
        property.sizeX = sx;
        property.sizeY = sb;
        property.sizeZ = -sa;
        CM3DXPhysicsGeom* geom = AddOnePhysicsGeom(
            vector3df(static_cast<float>(property.x), static_cast<float>(property.y), static_cast<float>(property.z)),
            static_cast<float>(property.angle), property.type, static_cast<float>(property.sizeX),
            static_cast<float>(property.sizeY), static_cast<float>(property.sizeZ));
        if (!geom)
        {
            const std::string line = "Collision geom record of unknown type " + std::to_string(type) + " skipped";
            irr::os::Printer::log(line.c_str(), name ? name : "(unnamed)", irr::ELL_WARNING);
            // The record has been read to its end by now, so skipping it leaves the cursor at the
            // next one.
            continue;
        }
        geom->SetMask(property.mask);
    }
    return LOAD_OK;
}

// ---- line and probe tests ----

int CM3DXPhysics::IntersectionRay3AABB(irr::core::line3df* line, irr::core::aabbox3df* box, float* t)
{
    // Returns the number of the face entered, 1 to 5 in the order of the table, or 0 for none. The
    // distance goes to t and is not compared with the line's length, so a box beyond the end is
    // reported too; the caller has to compare. A line without length finds nothing, as its
    // direction is zero.
    const vector3df& s = line->start;
    vector3df d = line->end - line->start;
    if (d.getLengthSQ() != 0.0f)
        d.normalize();
    const vector3df& mn = box->MinEdge;
    const vector3df& mx = box->MaxEdge;
    auto at = [](const vector3df& v, int axis) { return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z; };

    // Faces in the order tried: -z, +z, -x, +x, top; the bottom is never entered.
    struct SFace
    {
        int axis;
        bool max;
    };
    static const SFace FACES[5] = {{2, false}, {2, true}, {0, false}, {0, true}, {1, true}};
    for (int f = 0; f < 5; ++f)
    {
        const SFace& face = FACES[f];
        const float plane = at(face.max ? mx : mn, face.axis);
        const float start = at(s, face.axis);
        const float dir = at(d, face.axis);
        // The start must be on the outer side of the face, or on it, and the line must head
        // inwards. The strict test on dir also keeps the division below from dividing by zero.
        if (face.max ? !(start >= plane && dir < 0.0f) : !(start <= plane && dir > 0.0f))
            continue;
        // With a face at z = 10, a start at z = 0 and a direction along +z, k is 10.
        const float k = (plane - start) / dir;
        const vector3df p = s + d * k;
        bool inside = true;
        // The point lies on the face's plane already, so only the other two axes are compared;
        // edges count as inside.
        for (int axis = 0; axis < 3; ++axis)
            if (axis != face.axis && !(at(p, axis) >= at(mn, axis) && at(p, axis) <= at(mx, axis)))
                inside = false;
        if (inside)
        {
            *t = k;
            return f + 1;
        }
    }
    return 0;
}

// Walks through the geoms and shortens the line at each hit, so a later geom counts only if it
// meets what is left. The info therefore ends up describing the last surface that cut the line,
// and mesh and shape findings can both be set. It must not be null, since hits are written through
// it.
bool CM3DXPhysics::_IntersectTestLine(bool meshesOnly, const vector3df& start, const vector3df& end, int testMask,
                                      int excludeMask, CActorBase* skip, _M3DXIntersect_Info* info) const
{
    _M3DXIntersect_Segment seg(start, end);
    if (seg.IsDegenerate())
        return false;
    const size_t count = meshesOnly ? m_Meshes.size() : m_Geoms.size();
    bool hit = false;
    float t = -1.0f;
    for (size_t i = 0; i < count; ++i)
    {
        const CM3DXPhysicsGeom* geom = meshesOnly ? m_Meshes[i] : m_Geoms[i];
        const int mask = geom->GetMask();
        // A geom takes part if it shares at least one bit with testMask and none with excludeMask.
        // Geoms of the skipped actor are passed over, so that it does not collide with itself.
        if (!(mask & testMask) || (mask & excludeMask) || (skip && geom->m_pOwner == skip) || !IsLive(geom))
            continue;
        if (!geom->IsIntersectSegment(seg, t, info))
            continue;
        hit = true;
        vector3df newEnd;
        if (geom->m_nType == 7)
        {
            // Project the end onto the triangle's plane and push it 0.5 to the side the normal faces.
            const vector3df& n = info->m_vMeshNormal;
            // With an end 10 units behind the plane the product is 10, and the end moves 10.5
            // along the normal, to 0.5 in front. What is stored is this corrected end and not the
            // place where the line met the triangle.
            newEnd = seg.end + n * ((info->m_vMeshPoint - seg.end).dotProduct(n) + PUSH_OUT);
            info->m_vMeshPoint = newEnd;
            info->m_vPoint = newEnd;
        }
        else
        {
            newEnd = seg.start + seg.dir * t;
            info->m_vPoint = newEnd;
            info->m_vShapePoint = newEnd;
        }
        // The line has shrunk to its start, so nothing nearer can be found.
        if (_M3DXIntersect_Segment::SamePoint(seg.start, newEnd))
            return true;
        seg.Set(seg.start, newEnd);
    }
    return hit;
}

// Answers whether a box or cylinder stands in the way. It stops at the first hit in registry
// order, which need not be the nearest, and does not look at the two masks. Move uses it to check
// a corrected end or a slide.
bool CM3DXPhysics::_IntersectActorsTestLine(const vector3df& start, const vector3df& end, int, int, CActorBase* skip,
                                            _M3DXIntersect_Info* info) const
{
    const _M3DXIntersect_Segment seg(start, end);
    if (seg.IsDegenerate())
        return false;
    for (const CM3DXPhysicsGeom* geom : m_Geoms)
    {
        if (geom->m_nType == 7 || (skip && geom->m_pOwner == skip) || !IsLive(geom))
            continue;
        float t = -1.0f;
        if (geom->IsIntersectSegment(seg, t, info))
        {
            info->m_vPoint = seg.start + seg.dir * t;
            info->m_vShapePoint = info->m_vPoint;
            return true;
        }
    }
    return false;
}

bool CM3DXPhysics::_IntersectGroundTestLine(const vector3df& start, const vector3df& end, int, int, CActorBase*,
                                            _M3DXIntersect_Info* info) const
{
    const _M3DXIntersect_Segment seg(start, end);
    if (seg.IsDegenerate())
        return false;
    // Callers that want only the yes or no may pass null; the meshes still get a record to write
    // to.
    _M3DXIntersect_Info scratch;
    if (!info)
        info = &scratch;
    // Only a surface that the line enters from its front is crossed. One that it leaves through the back, or only
    // touches where it starts, is passed: an actor standing on or behind a wall's plane gets back out in front of
    // it instead of being held there for good. The mesh looks for front faces alone, so a back face coinciding with
    // a front one, or lying just before it, never hides the crossing.
    for (const CM3DXPhysicsMesh* mesh : m_Meshes)
    {
        float t = -1.0f;
        if (mesh->IsIntersectSegmentFromFront(seg, t, info))
        {
            info->m_vPoint = seg.start + seg.dir * t;
            info->m_vShapePoint = info->m_vPoint;
            return true;
        }
    }
    return false;
}

// Corrects a step so that it ends in front of the walls it would cross, sliding along them where
// it can. The line runs level at 40 above the target's feet. Only X and Z of the target change,
// and only when something was crossed; the return value tells which.
bool CM3DXPhysics::HoldInFrontOfWalls(const vector3df& from, vector3df& to) const
{
    // A wall and a corner's second wall can each turn the slide; a third crossing leaves the step undone.
    const int SLIDES = 2;
    const float y = to.Y + PROBE_HEIGHT;
    const vector3df start(from.X, y, from.Z);
    vector3df end(to.X, y, to.Z);
    bool held = false;
    for (int slide = 0;; ++slide)
    {
        const _M3DXIntersect_Segment seg(start, end);
        if (seg.IsDegenerate())
            break;
        // The nearest surface of all the meshes that the line enters from its front.
        float nearest = seg.length;
        vector3df normal;
        bool crossed = false;
        for (const CM3DXPhysicsMesh* mesh : m_Meshes)
        {
            // Each mesh gets a fresh record, so a farther mesh cannot overwrite the normal of the
            // nearest one.
            _M3DXIntersect_Info info;
            float t = -1.0f;
            if (mesh->IsIntersectSegmentFromFront(seg, t, &info) && t <= nearest)
            {
                nearest = t;
                normal = info.m_vMeshNormal;
                crossed = true;
            }
        }
        if (!crossed)
            break;
        held = true;
        if (slide == SLIDES)
        {
            // The target falls back to the starting X and Z.
            end = start;
            break;
        }
        // The end projected onto the surface's plane and pushed out in front of it, kept on the level line.
        const vector3df hit = seg.start + seg.dir * nearest;
        end += normal * ((hit - end).dotProduct(normal) + PUSH_OUT);
        // A leaning wall's normal would lift or lower the end; the next round has to test at the
        // same height.
        end.Y = y;
    }
    if (held)
    {
        to.X = end.X;
        to.Z = end.Z;
    }
    return held;
}

// Finds the highest surface below top by shortening the line from above at each hit. With floors
// at 0 and 120, a top of 200 gives 120 and a top of 100 gives 0. With allGeoms set, geoms of
// inactive or unseen actors count as well and the general segment test is used instead of the
// vertical one.
bool CM3DXPhysics::VerticalProbe(bool meshesOnly, bool allGeoms, float x, float z, float top, CActorBase* skip,
                                 _M3DXIntersect_Info* info) const
{
    // Older findings are wiped first, so after a miss the record describes no surface. The pointer
    // must not be null.
    info->ClearToZero();
    _M3DXIntersect_Segment seg(vector3df(x, top, z), vector3df(x, WORLD_BOTTOM, z));
    if (seg.IsDegenerate())
        return false;
    const size_t count = meshesOnly ? m_Meshes.size() : m_Geoms.size();
    bool hit = false;
    float t = -1.0f;
    for (size_t i = 0; i < count; ++i)
    {
        const CM3DXPhysicsGeom* geom = meshesOnly ? m_Meshes[i] : m_Geoms[i];
        if (skip && geom->m_pOwner == skip)
            continue;
        if (allGeoms ? !geom->IsIntersectSegment(seg, t, info)
                     : (!IsLive(geom) || !geom->IsIntersectVerticalSegment(seg, t, info)))
            continue;
        hit = true;
        const vector3df newEnd = seg.start + seg.dir * t;
        info->m_vPoint = newEnd;
        if (!allGeoms && geom->m_nType != 7)
            info->m_vShapePoint = newEnd;
        // The surface lies at top itself, so no other can be higher.
        if (_M3DXIntersect_Segment::SamePoint(seg.start, newEnd))
            return true;
        seg.Set(seg.start, newEnd);
    }
    return hit;
}

bool CM3DXPhysics::_IntersectVerticalTestLine(bool meshesOnly, float x, float z, float top, float, float*,
                                              CActorBase* skip, int, _M3DXIntersect_Info* info) const
{
    // The unnamed parameters have no effect; the probe runs down to WORLD_BOTTOM in any case.
    return VerticalProbe(meshesOnly, false, x, z, top, skip, info);
}

bool CM3DXPhysics::_IntersectVerticalTestLineAll(bool meshesOnly, float x, float z, float top, float, float*,
                                                 CActorBase* skip, int, _M3DXIntersect_Info* info) const
{
    return VerticalProbe(meshesOnly, true, x, z, top, skip, info);
}

// ---- queries ----

float CM3DXPhysics::MeshGroundBelow(float x, float z, float top, int* groundType, vector3df* normal) const
{
    // Each mesh gets the best height so far as its lower limit, so only higher ground still
    // matters. The starting value comes back when no mesh has ground here.
    float best = WORLD_BOTTOM;
    for (const CM3DXPhysicsMesh* mesh : m_Meshes)
    {
        const float h = mesh->GetHeight(x, z, best, top, groundType, normal);
        if (h > best)
            best = h;
    }
    return best;
}

bool CM3DXPhysics::GetHeight(float x, float z, float top, float* outY, CActorBase*, int* groundType, vector3df* normal,
                             int) const
{
    const float best = MeshGroundBelow(x, z, top, groundType, normal);
    if (!(best > WORLD_BOTTOM))
        return false;
    // Untouched when there is no ground, so a caller can keep a default in it.
    if (outY)
        *outY = best;
    return true;
}

bool CM3DXPhysics::ProbeHeight(bool allGeoms, float x, float z, float top, float* outY, CActorBase* skip,
                               _M3DXIntersect_Info* info) const
{
    _M3DXIntersect_Info local;
    _M3DXIntersect_Info* record = info ? info : &local;
    // The first argument is false, so boxes and cylinders count as ground besides the meshes: an
    // actor can stand on a crate.
    if (!VerticalProbe(false, allGeoms, x, z, top, skip, record))
        return false;
    if (outY)
        *outY = record->m_vPoint.Y;
    return true;
}

bool CM3DXPhysics::GetHeightWithActor(float x, float z, float top, float* outY, CActorBase* skip, int,
                                      _M3DXIntersect_Info* info) const
{
    return ProbeHeight(false, x, z, top, outY, skip, info);
}

bool CM3DXPhysics::GetHeightWithActor(float x, float z, float top, float /*bottom*/, float* outY, CActorBase* skip, int,
                                      _M3DXIntersect_Info* info) const
{
    // The lower limit is not used, which makes this the same as the overload without it.
    return ProbeHeight(false, x, z, top, outY, skip, info);
}

bool CM3DXPhysics::GetInitiaHeightWithActor(float x, float z, float top, float* outY, CActorBase* skip, int,
                                            _M3DXIntersect_Info* info) const
{
    // Unlike the other two, this also finds geoms of actors that are not active or not in view.
    return ProbeHeight(true, x, z, top, outY, skip, info);
}

// Moves an actor by one step in four stages: test the line at probe height, correct the end at
// walls and shapes, look for ground under it, and slide along the meshes if the step cannot be
// taken directly. Returns 0 when the step was taken or there was none, and 2 when it was refused
// or replaced by a slide. The position may have changed in the second case too, so callers should
// not read 2 as standing still.
int CM3DXPhysics::Move(vector3df& position, const vector3df& speed, CActorBase* actor, int* groundType,
                       vector3df* normal, _M3DXIntersect_Info* info, bool groundMode, float climb, float drop)
{
    vector3df v = speed;
    // On the ground the height comes from the surface found below, not from the speed.
    if (groundMode)
        v.Y = 0.0f;
    // Returns before anything is cleared, so the caller's ground type, normal and info keep their
    // old values.
    if (v.X == 0.0f && v.Y == 0.0f && v.Z == 0.0f)
        return 0;
    // Findings of earlier moves (a box hit long ago, a geom since deleted) must not steer this one.
    if (!info)
        info = &g_intersect_info;
    *info = _M3DXIntersect_Info();
    int localGround = 0;
    vector3df localNormal;
    if (!groundType)
        groundType = &localGround;
    if (!normal)
        normal = &localNormal;

    const float x0 = position.X, y0 = position.Y, z0 = position.Z;
    const vector3df s(x0, y0 + PROBE_HEIGHT, z0);
    vector3df e = s + v;
    // e is the end after the mesh correction; e2 goes on to take the push out of shapes and is the
    // end finally used.
    vector3df e2 = e;

    // Walls, boxes and cylinders in the way.
    if (_IntersectTestLine(false, s, e, MOVEMENT_BLOCK_BIT, 0, actor, info))
    {
        if (info->m_pMeshGeom)
        {
            // The lift depends on how level the surface is: a floor with normal Y 1 puts the end
            // the full 40 above it, an upright wall adds nothing.
            e.set(info->m_vMeshPoint.X, info->m_vMeshPoint.Y + PROBE_HEIGHT * info->m_vMeshNormal.Y,
                  info->m_vMeshPoint.Z);
            e2 = e;
            // After sliding off a steep surface the new line may run into a second wall, as in a
            // corner. Then the step is given up and the end returns to the start.
            if (static_cast<double>(info->m_vMeshNormal.Y) < STEEP_NORMAL_Y &&
                _IntersectGroundTestLine(s, e2, 0, 0, nullptr, info))
                e2 = s;
        }
        if (info->m_pShapeGeom)
        {
            // With a normal along +X, a hit at x = 100 and an end at x = 90, k is 10.5 and the end
            // moves to 100.5, just outside the shape.
            const float k = info->m_vShapeNormal.dotProduct(info->m_vShapePoint - e) + PUSH_OUT;
            e2 += info->m_vShapeNormal * k;
            // The owner of the shape just left is skipped, so that only another one standing at
            // the corrected end cancels the step.
            if (_IntersectActorsTestLine(s, e2, MOVEMENT_BLOCK_BIT, 0, info->m_pShapeGeom->m_pOwner, info))
                e2 = s;
        }
    }

    // The search starts at the height of the corrected end, so floors and roofs above it are not
    // taken for ground.
    const float best = MeshGroundBelow(e2.X, e2.Z, e2.Y, groundType, normal);
    const bool found = best > WORLD_BOTTOM;

    if (groundMode && found)
    {
        if (IsStrictGround(*groundType))
        {
            // Here climb plays no part: the ground may rise by less than 1 unit however long the
            // step is. Lower ground is accepted at any depth.
            if (best < y0 + TYPED_GROUND_STEP)
            {
                position.set(e2.X, best, e2.Z);
                return 0;
            }
            *groundType = 0;
            return 2;
        }
        // The permitted rise grows with the distance covered: a step of 10 with a climb of 0.5 may
        // go up by less than 5.
        if (best < y0 + (e2 - s).getLength() * climb)
        {
            position.set(e2.X, best, e2.Z);
            return 0;
        }
        return 2;
    }

    // Sliding works from the feet, so the probe height comes off again.
    vector3df p(s.X, s.Y - PROBE_HEIGHT, s.Z);
    if (groundMode)
    {
        int slid = 0;
        // The first mesh that reports a slide settles it, and the rest are not asked.
        for (const CM3DXPhysicsMesh* mesh : m_Meshes)
        {
            slid = mesh->MoveSlide_OnGround(p.X, p.Y, p.Z, e2.X, e2.Z, climb, drop, groundType);
            if (slid != 0)
                break;
        }
        if (slid == 0)
        {
            position = p;
            return 2;
        }
        // A slide follows the meshes alone and knows nothing of the box or cylinder just hit, so
        // the actor stays where it is.
        if (info->m_pShapeGeom)
            return 2;
        // Strict ground must not be climbed by sliding either: a slide that ends more than 2 units
        // higher is dropped.
        if (IsStrictGround(*groundType) && p.Y > y0 + TYPED_GROUND_SLIDE_RISE)
            return 2;
        // The slide's result is taken only if no other shape stands between the old place and the
        // new. Using the higher of the two heights keeps the line from dipping when the slide
        // leads downhill.
        if (!_IntersectActorsTestLine(vector3df(x0, y0 + PROBE_HEIGHT, z0),
                                      vector3df(p.X, std::fmax(y0, p.Y) + PROBE_HEIGHT, p.Z), 0, 0, actor, info))
            position = p;
        return 2;
    }

    if (found)
    {
        position = e2;
        return 0;
    }
    int slid = 0;
    for (const CM3DXPhysicsMesh* mesh : m_Meshes)
        slid = mesh->MoveSlide_InAir(p.X, p.Y, p.Z, e2.X, e2.Z, climb, drop, nullptr);
    if (slid == 0)
    {
        position = p;
        return 2;
    }
    if (info->m_pShapeGeom)
        return 2;
    // As on the ground, the slid position is taken only if the way to it is free of boxes and
    // cylinders; here the line follows the real change in height.
    if (!_IntersectActorsTestLine(vector3df(x0, y0 + PROBE_HEIGHT, z0), vector3df(p.X, p.Y + PROBE_HEIGHT, p.Z), 0, 0,
                                  actor, info))
        position = p;
    return 2;
}
