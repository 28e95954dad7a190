// Fuzzes every mesh loader of the scene manager: the first byte of an input picks the file name's extension (so
// each loader is asked, in the manager's order), the rest is the file. A mesh that loads is walked whole: every
// index must name a vertex of its buffer, and every frame gives a mesh.
//
// Seeds are the demo bundle's sample meshes, each behind the byte that picks its extension: run the target once
// with GARVO_FUZZ_WRITE_SEEDS=<folder> set and it writes them there before it starts.
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/ISceneManager.h"
#include "fuzz/FuzzSceneFile.h"
#include "tools/content/CDemoMeshSamples.h"
#include "tools/content/CDemoQuake3Room.h"
#include "tools/content/FileBytes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_mesh_loaders
{

using namespace irr;

IrrlichtDevice* Device = nullptr;

const char* const Extensions[] = {".irrmesh", ".bsp", ".md2", ".ms3d", ".3ds", ".x",    ".oct",
                                  ".csm",     ".lmts", ".my3d", ".bdae", ".dmf", ".mesh", ".obj",
                                  ".md3",     ".b3d",  ".stl"};
constexpr size_t ExtensionCount = sizeof(Extensions) / sizeof(Extensions[0]);

void walk(scene::IAnimatedMesh* mesh)
{
    volatile f32 sink = 0.0f;
    for (u32 frame = 0; frame < mesh->getFrameCount(); ++frame)
    {
        scene::IMesh* frameMesh = mesh->getMesh(static_cast<s32>(frame));
        if (!frameMesh)
            __builtin_trap();
        for (u32 b = 0; b < frameMesh->getMeshBufferCount(); ++b)
        {
            scene::IMeshBuffer* buffer = frameMesh->getMeshBuffer(b);
            const u16* indices = buffer->getIndices();
            for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            {
                if (indices[i] >= buffer->getVertexCount())
                    __builtin_trap();
                sink = sink + buffer->getPosition(indices[i]).X + buffer->getTCoords(indices[i], 0).Y;
            }
        }
    }
    (void)sink;
}

void writeSeeds(const std::string& folder)
{
    auto files = content::CDemoMeshSamples::getFiles();
    for (auto& file : content::CDemoQuake3Room::getFiles())
        files.push_back(std::move(file));
    for (const auto& file : files)
    {
        for (size_t e = 0; e < ExtensionCount; ++e)
        {
            const size_t length = std::strlen(Extensions[e]);
            if (file.first.size() <= length || file.first.compare(file.first.size() - length, length, Extensions[e]))
                continue;
            std::vector<uint8_t> seed(1, static_cast<uint8_t>(e));
            seed.insert(seed.end(), file.second.begin(), file.second.end());
            const std::string name = file.first.substr(file.first.rfind('/') + 1);
            content::writeBytesToFile(seed, folder + "/" + name, nullptr);
        }
    }
}


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Device = fuzzscene::createQuietDevice();
    if (const char* folder = std::getenv("GARVO_FUZZ_WRITE_SEEDS"))
        writeSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const std::string name = std::string("fuzz") + Extensions[data[0] % ExtensionCount];
    u8* copy = new (EMH_DEFAULT) u8[size];
    std::memcpy(copy, data + 1, size - 1);
    io::IReadFile* file =
        Device->getFileSystem()->createMemoryReadFile(copy, static_cast<s32>(size - 1), name.c_str(), true);
    scene::ISceneManager* smgr = Device->getSceneManager();
    if (scene::IAnimatedMesh* mesh = smgr->getMesh(file))
    {
        walk(mesh);
        smgr->getMeshCache()->removeMesh(mesh);
    }
    // A scene file builds its scene into the tree instead.
    smgr->clear();
    file->drop();
    return 0;
}

} // namespace fuzz_mesh_loaders
