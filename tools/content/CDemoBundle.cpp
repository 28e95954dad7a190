// Demo bundle: every archive the game mounts, each a valid ".bar" holding what the game reads from it.
#include "tools/content/CDemoBundle.h"

#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <cstring>

#include <filesystem>
#include <system_error>

namespace content
{

const std::vector<CDemoBundle::SArchive>& CDemoBundle::getArchives()
{
    // Both archive forms occur in a bundle, so the demo mounts each kind.
    static const std::vector<SArchive> archives = {
        {"sfx.bar", false, "effect scenes and their textures"},
        {"sprite.bar", true, "sprite banks and their textures"},
        {"garvostrings.bar", false, "the string packs of every language"},
        {"data.bar", true, "stage designs, scenes, collision worlds and textures"},
        {"data2.bar", false, "characters, enemies, props and their animations"},
        {"sound.bar", true, "sound effects, voice lines and music"},
    };
    return archives;
}

std::vector<uint8_t> CDemoBundle::buildStageScene()
{
    auto node = [](const std::string& name, float x, float y, float z)
    {
        CBdaeWriter::SNode n;
        n.Id = name;
        n.Name = name;
        n.Sid = name;
        n.Position = {{x, y, z}};
        return n;
    };
    CBdaeWriter writer;
    CBdaeWriter::SNode ground = node("ground", 0.0f, 0.0f, 0.0f);
    ground.Scale = {{40.0f, 1.0f, 40.0f}};
    CBdaeWriter::SNode fence = node("fence", 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i)
        fence.Children.push_back(node("post" + std::to_string(i), -15.0f + 10.0f * i, 0.0f, 20.0f));
    CBdaeWriter::SNode sign = node("sign", 5.0f, 3.0f, 8.0f);
    sign.IsBillboard = true;
    sign.Billboard.Constraint = 2;
    sign.HasUserProperty = true;
    sign.UserProperty = "text=welcome";
    CBdaeWriter::SNode start = node("start", 0.0f, 0.5f, -15.0f);
    // A quarter turn about y: the hero starts looking along the yard.
    start.Rotation = {{0.0f, 0.70710678f, 0.0f, 0.70710678f}};
    writer.VisualScenes.push_back({"stage1", "Stage1", {ground, fence, sign, start}});
    return writer.build();
}

std::vector<CDemoBundle::SEntry> CDemoBundle::getEntries(const std::string& archive)
{
    if (archive == "data.bar")
        return {{"Stage/Stage1/scene.bdae", buildStageScene()}};
    std::vector<SEntry> entries;
    if (archive == "data2.bar")
        for (auto& file : CDemoActors::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    return entries;
}

bool CDemoBundle::build(const std::string& outDir, std::vector<std::string>* written, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec || !std::filesystem::is_directory(outDir, ec))
    {
        if (error)
            *error = "cannot create folder " + outDir;
        return false;
    }

    for (const SArchive& archive : getArchives())
    {
        CZipWriter zip(archive.BzipPrefix);
        const std::string text =
            std::string("Demo bundle archive ") + archive.FileName + ".\nIt will hold " + archive.Description + ".\n";
        bool added = zip.addEntry("bundle.txt", text, EZM_DEFLATED);
        for (const SEntry& entry : getEntries(archive.FileName))
            added = added && zip.addEntry(entry.Name, entry.Data, EZM_DEFLATED);
        if (!added)
        {
            if (error)
                *error = std::string("cannot compress the entries of ") + archive.FileName;
            return false;
        }
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoStage::addTo(zip, error))
            return false;
        const std::string path = (std::filesystem::path(outDir) / archive.FileName).string();
        if (!zip.writeFile(path, error))
            return false;
        if (written)
            written->push_back(path);
    }
    return true;
}

} // namespace content
