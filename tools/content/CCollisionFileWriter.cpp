// Collision file writer: meshes, then geom records, every value a little-endian 16-bit integer.
#include "tools/content/CCollisionFileWriter.h"

#include "tools/content/FileBytes.h"

#include <algorithm>

namespace content
{

namespace
{

//! Appends 16-bit values, remembering the first one that does not fit.
class CShortSink
{
public:
    explicit CShortSink(std::vector<uint8_t>& out) : m_Out(out) {}

    void s16(long v, const char* what)
    {
        // Keeps the first failure only, so the reported reason is the earliest one in file order.
        if ((v < -32768 || v > 32767) && m_Error.empty())
            m_Error = std::string(what) + " " + std::to_string(v) + " does not fit 16 bits";
        // Two bytes go out even for a value that failed, so callers need not check after each
        // call; write() drops the bytes at the end.
        put(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    void u16(long v, const char* what)
    {
        if ((v < 0 || v > 65535) && m_Error.empty())
            m_Error = std::string(what) + " " + std::to_string(v) + " does not fit 16 bits";
        put(static_cast<uint16_t>(v));
    }
    void u8(uint8_t v) { m_Out.push_back(v); }
    //! World (x, y, z) as the file's (x, -z, y).
    void point(const SCollisionPoint& p, const char* what)
    {
        s16(p.X, what);
        // The range check sees the negated value: Z = 300 is stored as -300, and Z = -32768 fails
        // because 32768 does not fit.
        s16(-static_cast<long>(p.Z), what);
        s16(p.Y, what);
    }
    void fail(const std::string& error)
    {
        if (m_Error.empty())
            m_Error = error;
    }
    const std::string& error() const { return m_Error; }

private:
    void put(uint16_t v)
    {
        m_Out.push_back(static_cast<uint8_t>(v));
        m_Out.push_back(static_cast<uint8_t>(v >> 8));
    }

    // Held by reference, so the buffer must outlive the sink.
    std::vector<uint8_t>& m_Out;
    std::string m_Error;
};

// Layout: four bounds, vertex count, group count, group sizes, vertices, then triangles. Problems
// are left in the sink, not returned.
void writeMesh(CShortSink& sink, const SCollisionMesh& mesh)
{
    if (mesh.Triangles.size() > static_cast<size_t>(CCollisionFileWriter::MAX_TRIANGLES))
        sink.fail("a mesh of " + std::to_string(mesh.Triangles.size()) + " triangles (at most 65535)");
    long minX = 0, maxX = 0, minSecond = 0, maxSecond = 0;
    for (size_t i = 0; i < mesh.Vertices.size(); ++i)
    {
        const long x = mesh.Vertices[i].X;
        // Bounds are taken in the file's frame, so the largest world Z gives the smallest second
        // bound: Z from 100 to 300 gives -300 to -100.
        const long second = -static_cast<long>(mesh.Vertices[i].Z);
        // The first vertex seeds the bounds; starting from 0 would stretch a mesh lying at X 500
        // to 900 back to 0. A mesh without vertices keeps zero bounds.
        minX = i ? std::min(minX, x) : x;
        maxX = i ? std::max(maxX, x) : x;
        minSecond = i ? std::min(minSecond, second) : second;
        maxSecond = i ? std::max(maxSecond, second) : second;
    }
    sink.s16(minX, "mesh bound");
    sink.s16(minSecond, "mesh bound");
    sink.s16(maxX, "mesh bound");
    sink.s16(maxSecond, "mesh bound");
    sink.s16(static_cast<long>(mesh.Vertices.size()), "vertex count");

    // Triangles are stored group after group; the group table runs from group 0 to the highest used.
    std::vector<SCollisionTriangle> sorted = mesh.Triangles;
    // Triangle records carry no group number, so their order together with the size table is all
    // that tells their group. The stable sort keeps the given order within a group.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SCollisionTriangle& a, const SCollisionTriangle& b) { return a.Group < b.Group; });
    // Unused groups below the highest still get an entry of 0: triangles in groups 0, 2 and 2 give
    // three sizes, 1, 0 and 2.
    const long groups = sorted.empty() ? 0 : sorted.back().Group + 1L;
    sink.s16(groups, "group count");
    // Sizes are signed 16-bit too, so a single group of more than 32767 triangles fails even under
    // the mesh limit.
    for (long g = 0; g < groups; ++g)
        sink.s16(std::count_if(sorted.begin(), sorted.end(), [g](const SCollisionTriangle& t) { return t.Group == g; }),
                 "group size");
    for (const SCollisionPoint& v : mesh.Vertices)
        sink.point(v, "vertex coordinate");
    for (const SCollisionTriangle& t : sorted)
    {
        for (uint16_t index : t.Index)
        {
            if (index >= mesh.Vertices.size())
                sink.fail("vertex index " + std::to_string(index) + " outside its mesh");
            sink.u16(index, "vertex index");
        }
        sink.u16(t.EdgeFlags, "edge flags");
    }
}

} // namespace

void CCollisionFileWriter::addBox(uint8_t mask, uint16_t angle, SCollisionPoint centre, SCollisionPoint halfExtents)
{
    SCollisionGeom geom;
    geom.Type = 3;
    geom.Mask = mask;
    geom.Angle = angle;
    geom.Centre = centre;
    geom.Size = halfExtents;
    m_Geoms.push_back(geom);
}

void CCollisionFileWriter::addCylinder(uint8_t mask, SCollisionPoint centre, int radius, int halfHeight)
{
    SCollisionGeom geom;
    geom.Type = 4;
    geom.Mask = mask;
    geom.Centre = centre;
    // Sizes are written in point order, X, -Z, Y, so the file holds radius, 0, half-height.
    geom.Size.X = radius;
    geom.Size.Y = halfHeight;
    m_Geoms.push_back(geom);
}

bool CCollisionFileWriter::write(std::vector<uint8_t>& out, std::string* error) const
{
    // Built aside so that out keeps its old contents when a value fails.
    std::vector<uint8_t> bytes;
    CShortSink sink(bytes);
    sink.s16(static_cast<long>(m_Meshes.size()), "mesh count");
    for (const SCollisionMesh& mesh : m_Meshes)
        writeMesh(sink, mesh);
    sink.s16(static_cast<long>(m_Geoms.size()), "geom count");
    for (const SCollisionGeom& geom : m_Geoms)
    {
        sink.u8(geom.Type);
        sink.u8(geom.Mask);
        sink.u16(geom.Angle, "angle");
        sink.point(geom.Centre, "geom centre");
        // Size triples convert like points, so a box's z half-extent is stored negated.
        sink.point(geom.Size, "geom size");
    }
    // One check covers every mesh and geom above, as the sink remembers the first failure.
    if (!sink.error().empty())
    {
        if (error)
            *error = sink.error();
        return false;
    }
    out.swap(bytes);
    return true;
}

bool CCollisionFileWriter::writeFile(const std::string& path, std::string* error) const
{
    std::vector<uint8_t> bytes;
    // The file is written only once the bytes were built without error.
    return write(bytes, error) && writeBytesToFile(bytes, path, error);
}

} // namespace content
