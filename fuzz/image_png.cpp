// Fuzzes the PNG loader (and through it the library's error paths) with an image file in memory.
#include "fuzz/FuzzImageLoader.h"

#include "engine/video/CImageLoaderPNG.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzimage::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static irr::video::CImageLoaderPNG* loader = new (irr::EMH_DEFAULT) irr::video::CImageLoaderPNG();
    return fuzzimage::loadOne(*loader, data, size, "fuzz.png");
}
