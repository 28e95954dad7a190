// Builds the demo bundle: the archives that the game mounts at start, written into one folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoBundle
{
public:
    //! One archive of the bundle: its file name and whether it carries the "BZIP" prefix.
    struct SArchive
    {
        const char* FileName;
        bool BzipPrefix;
        const char* Description;
    };

    //! The archives in the order the game mounts them.
    static const std::vector<SArchive>& getArchives();

    //! A file of an archive: its name inside the archive and its bytes.
    struct SEntry
    {
        std::string Name;
        std::vector<uint8_t> Data;
    };

    //! Adds the texture of a sprite bank that the game draws in screen pixels (not scaled with the layout) under its
    //! name and its "_x2" name: on a large screen the game asks for the "_x2" texture of every bank first, and such a
    //! bank addresses it in the same pixels, so both names hold the same picture.
    static void addPixelBankTexture(std::vector<SEntry>& out, const std::string& name, std::vector<uint8_t> bytes);
    //! The "_x2" name of a texture: "_x2" before its extension.
    static std::string doubleSizeName(const std::string& name);

    //! The files the bundle puts into the archive of that name (besides its "bundle.txt").
    static std::vector<SEntry> getEntries(const std::string& archive);

    //! The "BTEX" textures the bundle puts into the archive of that name.
    static std::vector<SEntry> buildTextures(const std::string& archive);

    //! "Samples/yard.bdae": named, placed nodes of a small yard with a billboard sign, the scene-file sample the
    //! engine's loading tests read (no stage uses it).
    static std::vector<uint8_t> buildYardScene();

    //! Writes every archive into outDir (created when missing), and the catalog's loose files beside them. Fills
    //! written with the paths of the archives written. On failure
    //! false with a reason in error (when not null); archives written before the failure stay.
    static bool build(const std::string& outDir, std::vector<std::string>* written = nullptr,
                      std::string* error = nullptr);

    //! The generated sounds of "sound.bar", as "Sound/<folder>/<name>.wav" entries.
    static std::vector<SEntry> getSounds();
};

} // namespace content
