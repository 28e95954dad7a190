// Fuzzes the TGA loader with an image file in memory.
#include "fuzz/FuzzImageLoader.h"

#include "engine/video/CImageLoaderTGA.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzimage::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static irr::video::CImageLoaderTGA* loader = new (irr::EMH_DEFAULT) irr::video::CImageLoaderTGA();
    return fuzzimage::loadOne(*loader, data, size, "fuzz.tga");
}
