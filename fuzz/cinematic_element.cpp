// Fuzzes the cinematic element: the first int is the cinematic count, the rest the element's records. Whatever the
// reader keeps is started (main, queued and background) and run for a while on a small stage with a hero, two more
// actors, a camera and an effects manager, so that every command runs on whatever arguments the input holds, with
// skips on the way.
#include "fuzz/FuzzSaveFolder.h"
#include "tests/game/flow/CinematicRig.h"

#include "engine/os/Printer.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    irr::os::Printer::setLogger(nullptr);
    irr::os::Printer::setLogLevel(irr::ELL_NONE);
    // The hero the cinematics drive can earn trophies; its stage keeps its own settings folder.
    fuzzSaveFolder("garvo_fuzz_cinematic_element");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size > (1u << 20))
        return 0;
    int32_t count = 0;
    std::memcpy(&count, data, 4);
    // An exact-size copy, so that any read past the input is caught.
    std::vector<uint8_t> copy(data + 4, data + size);
    CDesignReader reader(copy.data(), copy.size(), "fuzz");
    cinematictest::CinematicRig rig;
    CCinematicManager& manager = rig.m_Cinematics;
    manager.SetCount(count > 64 ? 64 : count);
    if (!manager.LoadFromFile(reader))
        return 0;
    const int n = manager.GetCount();
    for (int i = 0; i < n && i < 4; ++i)
        manager.StartCinematic(i, i == 1, i != 2, i == 3, i == 2);
    for (int frame = 0; frame < 200; ++frame)
    {
        rig.Frame();
        if (frame == 50 || frame == 120)
            manager.SkipCinematic();
    }
    return 0;
}
