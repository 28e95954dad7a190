// Fuzzes the ".bsprite" reader and the drawing paths: parse, then draw every frame module of every frame and every
// animation frame on the null driver, with two textures so image modules reach the quad builder.
#include "engine/video/CNullDriver.h"
#include "engine/os/Printer.h"
#include "engine/video/IImage.h"
#include "game/sprite/ASprite.h"

#include <cstdint>
#include <vector>

namespace
{
//! The indices a sweep draws: -1, the first few, and the first past the end. Every paint call is bounded by the
//! bank's paint budget; a small bank whose records overlap can still list thousands of frames and animation frames,
//! and drawing them all would make one input cost seconds.
const int kSweptIndices = 8;
int nextIndex(int index, int count)
{
    return (index + 1 > kSweptIndices && index + 1 < count) ? count : index + 1;
}

irr::video::IVideoDriver* driver()
{
    static irr::video::IVideoDriver* s_driver = []
    {
        irr::os::Printer::setLogger(nullptr);
        return irr::video::createNullDriver(nullptr, irr::core::dimension2d<irr::s32>(1024, 768));
    }();
    return s_driver;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18))
        return 0;
    irr::video::IVideoDriver* d = driver();
    // An exact-size copy so that any read past the end is seen by the address sanitizer.
    std::vector<unsigned char> bytes(data, data + size);
    bytes.shrink_to_fit();
    for (int layout = 0; layout < 3; ++layout)
    {
        // A bank takes its textures out of the driver's cache when it goes: add the texture for each.
        irr::video::IImage* image = d->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::s32>(16, 8));
        d->addTexture("fuzz.tga", image);
        image->drop();
        ASprite* sprite = new ASprite(-1, layout != 1, layout != 2);
        sprite->SetVideoDriver(d);
        sprite->Load(bytes.empty() ? nullptr : bytes.data(), static_cast<long>(bytes.size()));
        sprite->LoadTextures("fuzz.tga;missing.tga");
        EXT_DRAW_INFO ext;
        ext.angle = 30;
        for (int frame = -1; frame <= sprite->GetFrameCount(); frame = nextIndex(frame, sprite->GetFrameCount()))
            for (int i = -1; i <= sprite->GetFModules(frame); i = nextIndex(i, sprite->GetFModules(frame)))
            {
                sprite->PaintFModule(frame, i, 10, 20, i & 7, 0, 0, 255, 0, 150, 80, (i & 8) ? &ext : nullptr);
                sprite->PaintFModule(frame, i, 10, 20, 0);
            }
        for (int anim = -1; anim <= sprite->GetAnimCount(); anim = nextIndex(anim, sprite->GetAnimCount()))
            for (int af = -1; af <= sprite->GetAFrames(anim); af = nextIndex(af, sprite->GetAFrames(anim)))
                sprite->PaintAFrame(anim, af, 100, 100, af & 3, 5, 5, 128, 0, 100, 100, nullptr);
        sprite->drop();
    }
    return 0;
}
