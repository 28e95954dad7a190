// Fuzzes the hero: the input's first 32 bytes are a checkpoint record loaded into a hero on the test stage, the
// next byte picks the frame mode and every further byte presses or lets go of one pad key for one frame.
#include "tests/game/hero/HeroStage.h"

#include "engine/os/Printer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = []
    {
        irr::os::Printer::setLogLevel(irr::ELL_NONE);
        return true;
    }();
    (void)quiet;
    hero_test::SHeroStageOptions options;
    options.Mode = size > 32 ? data[32] & 1 : 1;
    hero_test::CHeroStage stage(options);
    if (!stage.m_bLoaded)
        std::abort();
    CActor_Hero* hero = stage.hero;
    if (size >= 32)
    {
        unsigned char record[32];
        for (int i = 0; i < 32; ++i)
            record[i] = data[i];
        int read = 0;
        hero->Load(record, &read);
        if (read != 32)
            std::abort();
    }
    stage.Add(new hero_test::CTargetActor())->m_vPos.set(300, 0, -400);
    static const int keys[] = {1, 2, 3, 4, 8, 10, 11, 12, 13, 22};
    const size_t first = size > 33 ? 33 : size;
    const size_t frames = size - first < 400 ? size - first : 400;
    for (size_t i = 0; i < frames; ++i)
    {
        const uint8_t b = data[first + i];
        const int key = keys[(b & 0x0F) % 10];
        if (b & 0x80)
            stage.Frame({}, {key});
        else
            stage.Frame({key});
        // The hero stays on its feet: a finite position, hit points never below 0, a known state.
        if (!std::isfinite(hero->m_vPos.X) || !std::isfinite(hero->m_vPos.Z) || !std::isfinite(hero->m_fBodyY) ||
            hero->m_nHP < 0 || hero->m_nState < 1 || hero->m_nState > 45)
            std::abort();
    }
    int size32 = 0;
    unsigned char out[32];
    hero->Save(out, &size32);
    if (size32 != 32)
        std::abort();
    return 0;
}
