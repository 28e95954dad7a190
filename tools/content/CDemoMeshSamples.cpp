/*
 * Builds one textured box in memory, gives it a second, taller frame, and passes that same mesh to
 * a writer per format. The pictures are made alongside it: the checker and the lightmap become PNG
 * files of their own, while the packed picture goes to its mesh writer as raw pixels. Everything
 * is generated from the class's constants, so no input is read and no state is kept between calls.
 */
#include "tools/content/CDemoMeshSamples.h"

#include "tools/content/CMeshFormatWriter.h"
#include "tools/content/CPngEncoder.h"
#include "tools/content/SPixelImage.h"

namespace content
{

const float CDemoMeshSamples::CRATE_MIN[3] = {1.0f, 0.0f, -1.0f};
const float CDemoMeshSamples::CRATE_MAX[3] = {3.0f, 6.0f, 2.0f};
constexpr uint32_t CDemoMeshSamples::CHECKER_ARGB[2];
constexpr uint32_t CDemoMeshSamples::PACKED_ARGB[2];

namespace
{

// Goes by the string's length, so zero bytes inside it survive and no terminator is added.
std::vector<uint8_t> bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoMeshSamples::getFiles()
{
    SSampleMesh crate = CMeshFormatWriter::makeBox("crate", CRATE_MIN, CRATE_MAX, CRATE_RGB, "crate.png");
    std::vector<float> stretched;
    // The factor is 12 / 6 = 2: the top moves from y = 6 to 12, while the bottom stays put because
    // CRATE_MIN has y = 0. Positions follow the order of crate.Vertices, three floats each.
    for (const auto& v : crate.Vertices)
        stretched.insert(stretched.end(), {v.Pos[0], v.Pos[1] * (STRETCHED_HEIGHT / CRATE_MAX[1]), v.Pos[2]});
    crate.ExtraFrames.push_back(stretched);

    SPixelImage checker(16, 16);
    // Squares are 4 pixels wide: (5, 2) gives 1 + 0, the second colour, and (5, 6) gives 1 + 1,
    // the first again.
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            checker.at(x, y) = CHECKER_ARGB[((x / 4) + (y / 4)) % 2];
    std::vector<uint8_t> png;
    CPngEncoder::encode(checker, png);

    // The lightmap the lightmap tool's format names as a file of its own.
    SPixelImage lightmap(4, 4);
    // LIGHTMAP_RGB has no alpha bits, so they are set here to make the picture opaque.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            lightmap.at(x, y) = 0xFF000000u | LIGHTMAP_RGB;
    std::vector<uint8_t> lightmapPng;
    CPngEncoder::encode(lightmap, lightmapPng);

    SPixelImage packed(PACKED_SIDE, PACKED_SIDE);
    // Rows 0 to 3 take the first colour, rows 4 to 7 the second.
    for (uint32_t y = 0; y < PACKED_SIDE; ++y)
        for (uint32_t x = 0; x < PACKED_SIDE; ++x)
            packed.at(x, y) = PACKED_ARGB[y < PACKED_SIDE / 2 ? 0 : 1];

    const std::string folder = "Samples/Meshes/";
    // The picture and material names passed to the writers carry no folder, so renaming an entry
    // means changing them too.
    return {{folder + "crate.png", png},
            {folder + "crate.obj", bytes(CMeshFormatWriter::writeObj(crate, "crate.mtl"))},
            {folder + "crate.mtl", bytes(CMeshFormatWriter::writeMtl(crate))},
            {folder + "crate.stl", CMeshFormatWriter::writeStlBinary(crate)},
            {folder + "crate_text.stl", bytes(CMeshFormatWriter::writeStlText(crate))},
            {folder + "crate.3ds", CMeshFormatWriter::write3ds(crate)},
            {folder + "crate.md2", CMeshFormatWriter::writeMd2(crate)},
            {folder + "crate.x", bytes(CMeshFormatWriter::writeX(crate))},
            {folder + "crate_binary.x", CMeshFormatWriter::writeXBinary(crate)},
            {folder + "crate.irrmesh", bytes(CMeshFormatWriter::writeIrrMesh(crate))},
            {folder + "crate.oct", CMeshFormatWriter::writeOct(crate, LIGHTMAP_RGB)},
            {folder + "crate.csm", CMeshFormatWriter::writeCsm(crate, LIGHTMAP_RGB)},
            {folder + "crate_lightmap.png", lightmapPng},
            {folder + "crate.lmts", CMeshFormatWriter::writeLmts(crate, "crate_lightmap.png")},
            {folder + "crate.dmf", bytes(CMeshFormatWriter::writeDmf(crate, "crate_lightmap.png"))},
            {folder + "crate.my3d", CMeshFormatWriter::writeMy3d(crate, "crate_lightmap.png")},
            {folder + "crate_packed.my3d", CMeshFormatWriter::writeMy3dWithPixels(crate, packed, false, true)}};
}

} // namespace content
