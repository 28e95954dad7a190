// Writes stage collision files ("Stage.PHY"): triangle meshes with ground groups and blocking edges, boxes and
// cylinders, all given in world terms (Y up) and stored in the file's frame, where a point (x, y, z) is (x, -z, y).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

//! A point or size triple in world terms.
struct SCollisionPoint
{
    int X = 0;
    int Y = 0;
    int Z = 0;
};

struct SCollisionTriangle
{
    //! Vertex indices into the mesh's vertices.
    uint16_t Index[3] = {0, 0, 0};
    //! Bit 0: edge 0-1 blocks, bit 1: edge 1-2, bit 2: edge 0-2.
    uint16_t EdgeFlags = 0;
    //! The ground type.
    uint16_t Group = 0;
};

struct SCollisionMesh
{
    std::vector<SCollisionPoint> Vertices;
    //! In any order; the file stores them group after group.
    std::vector<SCollisionTriangle> Triangles;
};

//! A box (type 3: half-extents x, y, z) or a cylinder (type 4: Size.X radius, Size.Y half-height).
struct SCollisionGeom
{
    uint8_t Type = 3;
    uint8_t Mask = 0x43;
    uint16_t Angle = 0;
    SCollisionPoint Centre;
    SCollisionPoint Size;
};

class CCollisionFileWriter
{
public:
    static const int MAX_TRIANGLES = 65535;

    void addMesh(const SCollisionMesh& mesh) { m_Meshes.push_back(mesh); }
    void addGeom(const SCollisionGeom& geom) { m_Geoms.push_back(geom); }
    void addBox(uint8_t mask, uint16_t angle, SCollisionPoint centre, SCollisionPoint halfExtents);
    void addCylinder(uint8_t mask, SCollisionPoint centre, int radius, int halfHeight);

    const std::vector<SCollisionMesh>& getMeshes() const { return m_Meshes; }
    const std::vector<SCollisionGeom>& getGeoms() const { return m_Geoms; }

    //! The file's bytes; false with a reason in error (when not null) for a value outside 16 bits, a mesh over
    //! 65535 triangles or 32767 vertices, or a vertex index outside its mesh.
    bool write(std::vector<uint8_t>& out, std::string* error = nullptr) const;
    bool writeFile(const std::string& path, std::string* error = nullptr) const;

private:
    std::vector<SCollisionMesh> m_Meshes;
    std::vector<SCollisionGeom> m_Geoms;
};

} // namespace content
