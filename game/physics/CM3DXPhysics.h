// The collision world of a stage: every geom it knows (the collision file's meshes, boxes and cylinders and the
// actors' geoms), the collision file loader, and the height and movement queries the actors ask.
#pragma once

#include "game/physics/M3DXIntersect.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/line3d.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CActorBase;
class CBackGround;
class CM3DXPhysicsGeom;
class CM3DXPhysicsMesh;
class CNDSFile;

//! One geom record of the collision file after conversion to world terms. The z values are the negated second
//! file coordinate, which can reach 32768, so they are held as int.
struct _M3DXGEOM_PROPERTY
{
    uint8_t type = 0;
    uint8_t mask = 0;
    uint16_t angle = 0;
    int x = 0, y = 0, z = 0;
    int sizeX = 0, sizeY = 0, sizeZ = 0;
};

//! The record Move uses when the caller passes none.
extern _M3DXIntersect_Info g_intersect_info;

class CM3DXPhysics
{
public:
    //! LoadPhysics results.
    enum
    {
        LOAD_OK = 0,
        LOAD_NO_MESH = -4,
        LOAD_MESH_FAILED = -5,
        //! The file is damaged (past its end, a negative count, an index outside the vertices, too many triangles).
        LOAD_BAD_FILE = -6,
    };
    static const int PIECE_COUNT = 9;
    //! Piece placement of stages 6, 15 and 9: (column, row) of pieces 1 to 9.
    static const int index_6[PIECE_COUNT + 1][2];
    static const int index_15[PIECE_COUNT + 1][2];
    static const int index_9[PIECE_COUNT + 1][2];

    explicit CM3DXPhysics(CBackGround* owner);
    //! Deletes every registered geom, actors' geoms included.
    ~CM3DXPhysics();
    CM3DXPhysics(const CM3DXPhysics&) = delete;
    CM3DXPhysics& operator=(const CM3DXPhysics&) = delete;

    //! Reads a main collision file from its current position to its end. A damaged or unloadable file is refused
    //! whole: everything this call added is taken back out and one error line names the file (name may be null).
    int LoadPhysics(CNDSFile* file, const char* name = nullptr);
    //! A piece: mesh vertices (not geom records) are moved by (60000 x column, 0, -60000 x row).
    int LoadPhysics(CNDSFile* file, int column, int row, const char* name = nullptr);
    //! What both LoadPhysics forms do once the file is in memory.
    int LoadPhysicsFromMemory(const uint8_t* data, size_t size, int column, int row, const char* name);

    //! An unregistered geom: 3 box, 4 cylinder, 7 mesh; null for any other type.
    CM3DXPhysicsGeom* NewOnePhysicsGeom(int type);
    //! Creates, places (SetRotationY(angle), SetSize) and registers a geom with mask 0 and no owner; null and nothing
    //! registered for a type that gives no geom.
    CM3DXPhysicsGeom* AddOnePhysicsGeom(const irr::core::vector3df& position, float angle, int type, float size1,
                                        float size2, float size3);
    //! Removes the first registration of geom (from both lists), destroying it when del is true. A geom that is not
    //! registered, or null, is left alone.
    void UnRegisterGeom(CM3DXPhysicsGeom* geom, bool del);
    //! Test and benchmark switch: every mesh puts all its triangles into one cell, so that every query tries every
    //! triangle. False when a mesh could not rebuild its cells.
    bool CollapseMeshGrids();
    //! The x and z bounds of the collision file's meshes together: a stage's ground inside its border walls. False,
    //! the box untouched, without meshes.
    bool GetGroundBounds(float& minX, float& minZ, float& maxX, float& maxZ) const;

    //! Highest mesh ground under (x, z) at most top; outY, groundType and normal untouched when none is found.
    bool GetHeight(float x, float z, float top, float* outY, CActorBase* actor, int* groundType,
                   irr::core::vector3df* normal, int unused) const;
    //! First surface under (x, z) below top, live actors' geoms included.
    bool GetHeightWithActor(float x, float z, float top, float* outY, CActorBase* skip, int unused,
                            _M3DXIntersect_Info* info) const;
    //! The same; the probe reaches -40000 whatever bottom says.
    bool GetHeightWithActor(float x, float z, float top, float bottom, float* outY, CActorBase* skip, int unused,
                            _M3DXIntersect_Info* info) const;
    //! The same with every actor geom counted, live or not (placing actors when a stage starts).
    bool GetInitiaHeightWithActor(float x, float z, float top, float* outY, CActorBase* skip, int unused,
                                  _M3DXIntersect_Info* info) const;
    //! Moves an actor by speed, sliding along walls, boxes and blocking edges: 0 reached the target, 2 blocked,
    //! slid or stayed. info null uses g_intersect_info; either record starts the move in its constructed state.
    int Move(irr::core::vector3df& position, const irr::core::vector3df& speed, CActorBase* actor, int* groundType,
             irr::core::vector3df* normal, _M3DXIntersect_Info* info, bool groundMode, float climb, float drop);

    //! A step taken without collision (a flung body, a skid, a thrown coin) from `from` to `to`, held in front of the
    //! ground meshes' walls: where the level line 40 over the end's height crosses a mesh surface from its front,
    //! the end's x and z slide along that surface, 0.5 in front of it (and stay at the start's where no slide
    //! clears the walls). False, to untouched, when no surface is in the way.
    bool HoldInFrontOfWalls(const irr::core::vector3df& from, irr::core::vector3df& to) const;

    bool _IntersectTestLine(bool meshesOnly, const irr::core::vector3df& start, const irr::core::vector3df& end,
                            int testMask, int excludeMask, CActorBase* skip, _M3DXIntersect_Info* info) const;
    bool _IntersectActorsTestLine(const irr::core::vector3df& start, const irr::core::vector3df& end, int, int,
                                  CActorBase* skip, _M3DXIntersect_Info* info) const;
    //! Whether the line crosses a mesh surface, entering it from the side its normal faces (a surface left through
    //! its back, or touched only at the start, is no crossing); a crossing's point goes to info.
    bool _IntersectGroundTestLine(const irr::core::vector3df& start, const irr::core::vector3df& end, int, int,
                                  CActorBase*, _M3DXIntersect_Info* info) const;
    bool _IntersectVerticalTestLine(bool meshesOnly, float x, float z, float top, float, float*, CActorBase* skip, int,
                                    _M3DXIntersect_Info* info) const;
    bool _IntersectVerticalTestLineAll(bool meshesOnly, float x, float z, float top, float, float*, CActorBase* skip,
                                       int, _M3DXIntersect_Info* info) const;

    //! Face code (1 -z, 2 +z, 3 -x, 4 +x, 5 top; 0 none) where the line from its start along its direction enters
    //! the box; t receives the distance. There is no bottom face.
    static int IntersectionRay3AABB(irr::core::line3df* line, irr::core::aabbox3df* box, float* t);

    CBackGround* m_pBackGround;
    //! Every registered geom in registration order; line tests walk it from the front.
    std::vector<CM3DXPhysicsGeom*> m_Geoms;
    int m_nGeomCount = 0;
    //! The collision file's meshes in file order (also in m_Geoms).
    std::vector<CM3DXPhysicsMesh*> m_Meshes;

private:
    //! Deletes the geoms registered from index geomStart on and drops the meshes from meshStart on.
    void TakeBackFrom(size_t geomStart, size_t meshStart);
    int ReadWholeAndLoad(CNDSFile* file, int column, int row, const char* name);
    //! The vertical probe both vertical tests share; allGeoms tests every geom with its general segment test.
    bool VerticalProbe(bool meshesOnly, bool allGeoms, float x, float z, float top, CActorBase* skip,
                       _M3DXIntersect_Info* info) const;
    //! The height queries with actors: the probe's end height into outY (either record may be null).
    bool ProbeHeight(bool allGeoms, float x, float z, float top, float* outY, CActorBase* skip,
                     _M3DXIntersect_Info* info) const;
    float MeshGroundBelow(float x, float z, float top, int* groundType, irr::core::vector3df* normal) const;
};
