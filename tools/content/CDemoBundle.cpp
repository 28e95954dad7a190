// Demo bundle: every archive the game mounts, each a valid ".bar" holding what the game reads from it.
#include "tools/content/CDemoBundle.h"

#include "tools/content/CImaAdpcmEncoder.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/CZipWriter.h"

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

bool CDemoBundle::addSounds(CZipWriter& zip)
{
    const int rate = 32000;
    // The title music (sound 311) loops on the front end; the tap (sound 288) confirms a menu choice.
    const std::vector<uint8_t> title = CImaAdpcmEncoder::buildFile(CSoundGenerator::titleTune(rate), 2, rate, 512);
    const std::vector<uint8_t> tap = CWavWriter::pcm16File(CSoundGenerator::tap(rate), 1, rate);
    return zip.addEntry("Sound/music/m_title.wav", title, EZM_DEFLATED) &&
           zip.addEntry("Sound/sfx/interface/sfx_menu_confirm.wav", tap, EZM_DEFLATED);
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
        if (!zip.addEntry("bundle.txt", text, EZM_DEFLATED))
        {
            if (error)
                *error = std::string("cannot compress the entries of ") + archive.FileName;
            return false;
        }
        if (std::string(archive.FileName) == "sound.bar" && !addSounds(zip))
        {
            if (error)
                *error = "cannot compress the sounds of sound.bar";
            return false;
        }
        const std::string path = (std::filesystem::path(outDir) / archive.FileName).string();
        if (!zip.writeFile(path, error))
            return false;
        if (written)
            written->push_back(path);
    }
    return true;
}

} // namespace content
