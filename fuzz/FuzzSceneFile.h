// Shared by the scene-file fuzz targets: a device on the null driver, and an input as a scene file in memory.
#pragma once

#include "engine/IrrlichtDevice.h"
#include "engine/core/irrAllocator.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"

#include <cstdint>
#include <cstring>

namespace fuzzscene
{

//! A null-driver device that logs nothing.
inline irr::IrrlichtDevice* createQuietDevice()
{
    irr::os::Printer::setLogger(nullptr);
    irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
    irr::os::Printer::setLogger(nullptr);
    return device;
}

//! The input as "fuzz.bdae" over a copy that the file owns; null for inputs above 1 MiB.
inline irr::io::IReadFile* sceneFile(irr::IrrlichtDevice* device, const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return nullptr;
    irr::u8* copy = new (irr::EMH_DEFAULT) irr::u8[size ? size : 1];
    if (size)
        std::memcpy(copy, data, size);
    return device->getFileSystem()->createMemoryReadFile(copy, static_cast<irr::s32>(size), "fuzz.bdae", true);
}

} // namespace fuzzscene
