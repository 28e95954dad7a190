// Builds the demo bundle: the archives that the game mounts at start, written into one folder.
#pragma once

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

    //! Writes every archive into outDir (created when missing). Fills written with the paths written. On failure
    //! false with a reason in error (when not null); archives written before the failure stay.
    static bool build(const std::string& outDir, std::vector<std::string>* written = nullptr,
                      std::string* error = nullptr);

    //! The generated sounds of "sound.bar", as "Sound/<folder>/<name>.wav" entries.
    static bool addSounds(CZipWriter& zip);
};

} // namespace content
