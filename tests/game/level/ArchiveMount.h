// Mounts an archive built in memory as the game mounts data.bar (names with their folders), for the level tests.
#pragma once

#include "tools/content/CZipWriter.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

//! keep holds the archive's bytes for as long as the file system reads them.
inline void MountArchive(irr::io::IFileSystem* files, std::vector<std::vector<uint8_t>>& keep,
                         const content::CZipWriter& zip)
{
    keep.push_back(zip.build());
    const std::vector<uint8_t>& bytes = keep.back();
    irr::io::IReadFile* file =
        files->createMemoryReadFile(bytes.data(), static_cast<irr::s32>(bytes.size()), "data.bar", false);
    ASSERT_TRUE(files->addZipFileArchive(file, true, false));
    file->drop();
}
