// Writes one small mesh in the stock mesh formats the engine reads (text and binary), for the demo bundle's samples
// and for the loader tests. The mesh is given right-handed with Y up and counter-clockwise front faces; each writer
// turns it into its format's own axes and winding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

struct SPixelImage;

struct SSampleMesh
{
    struct SVertex
    {
        float Pos[3];
        float Normal[3];
        float UV[2];
    };
    std::string Name;
    std::vector<SVertex> Vertices;
    //! Three vertex indices a triangle.
    std::vector<uint16_t> Triangles;
    //! Further frames for the vertex-animated formats: one position set (three floats a vertex) each.
    std::vector<std::vector<float>> ExtraFrames;
    //! Diffuse colour 0xRRGGBB and the texture's file name (beside the mesh; empty for none).
    uint32_t Diffuse = 0xFFFFFF;
    std::string Texture;
};

class CMeshFormatWriter
{
public:
    //! Wavefront text mesh naming the material library mtlName.
    static std::string writeObj(const SSampleMesh& mesh, const std::string& mtlName);
    //! The material library of writeObj.
    static std::string writeMtl(const SSampleMesh& mesh);
    //! Stereolithography, binary (80-byte header, facet records) or text; Z up.
    static std::vector<uint8_t> writeStlBinary(const SSampleMesh& mesh);
    static std::string writeStlText(const SSampleMesh& mesh);
    //! Chunked scene file with one material and one object; Z up.
    static std::vector<uint8_t> write3ds(const SSampleMesh& mesh);
    //! Vertex-animated model: frame 0 and ExtraFrames, positions packed in bytes; skin 64x64; Z up.
    static std::vector<uint8_t> writeMd2(const SSampleMesh& mesh);
    //! Text frame-hierarchy file (left-handed, clockwise fronts).
    static std::string writeX(const SSampleMesh& mesh);
    //! The same file in the binary token form (32-bit floats).
    static std::vector<uint8_t> writeXBinary(const SSampleMesh& mesh);
    //! XML mesh of one standard buffer (left-handed, clockwise fronts).
    static std::string writeIrrMesh(const SSampleMesh& mesh);

    //! Lightmapped octree-format level: every triangle a face, one texture and one 128x128 lightmap of colour
    //! lightmapRgb (0xRRGGBB); Z up.
    static std::vector<uint8_t> writeOct(const SSampleMesh& mesh, uint32_t lightmapRgb);

    //! The map editor's level (version 4): one group, one lightmap of 4x4 pixels of colour lightmapRgb, one mesh
    //! of one surface whose vertices carry the mesh's colour and the texture's coordinates twice; left-handed,
    //! clockwise fronts.
    static std::vector<uint8_t> writeCsm(const SSampleMesh& mesh, uint32_t lightmapRgb);
    //! The lightmap tool's mesh (version 4): the texture and the lightmap lightmapFile by name, one subset of every
    //! triangle; left-handed, clockwise fronts.
    static std::vector<uint8_t> writeLmts(const SSampleMesh& mesh, const std::string& lightmapFile);
    //! The level editor's text map (version 0.91, CRLF lines): one material of the texture (named in the editor's
    //! folder "Textures\") and the lightmap lightmapFile, one object whose faces are the mesh's quads (two
    //! triangles on one edge) and other triangles, no lights. Right-handed with counter-clockwise fronts, the mesh
    //! turned half round Y: the reader mirrors Z, so the crate lands where the left-handed formats put it.
    static std::string writeDmf(const SSampleMesh& mesh, const std::string& lightmapFile);

    //! The ".my3d" exporter's mesh (version 3): one material of the mesh's colour naming its texture and the
    //! lightmap lightmapFile (none when empty), one mesh whose faces index the vertices and the texture
    //! coordinates apart (coordinates that repeat written once), vertices in the mesh's colour, two mapping
    //! channels (the lightmap's repeating the texture's); left-handed, clockwise fronts, rows from the top.
    static std::vector<uint8_t> writeMy3d(const SSampleMesh& mesh, const std::string& lightmapFile);
    //! As writeMy3d without a lightmap, the texture held in the file: picture's pixels as 24-bit (alpha dropped)
    //! or 16-bit (5 bits a colour) pixels, run-length packed when packed is set.
    static std::vector<uint8_t> writeMy3dWithPixels(const SSampleMesh& mesh, const SPixelImage& picture,
                                                    bool sixteenBits, bool packed);

    //! A box from min to max with a texture on each side (24 vertices, 12 triangles).
    static SSampleMesh makeBox(const std::string& name, const float min[3], const float max[3], uint32_t diffuse,
                               const std::string& texture);
};

} // namespace content
