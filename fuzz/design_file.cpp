// Fuzzes the stage design file: the input is read as step 0 reads a design file, the placed actors are created,
// the level script starts at entry 0 and a few frames run, so that the fuzzed scripts, groups and timers execute.
#include "fuzz/FuzzLevelActors.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObject_Application.h"

#include "engine/os/Printer.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    irr::os::Printer::setLogger(nullptr);
    CActorBase::SetFactories(CFuzzActor::Make, CFuzzActor::Make);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // An exact-size copy, so that any read past the input is caught.
    std::vector<uint8_t> copy(data, data + size);
    CAIManager driver(nullptr);
    driver.InitializeAIManagerByStep();
    CGameObjectManager* objects = driver.GetGameObjectManager();
    if (!objects->LoadDesign(copy.data(), static_cast<long>(copy.size()), "fuzz"))
        return 0;
    CActorsManager* actors = driver.GetActorsManager();
    actors->StartLoadActorsFromGameObjectManager();
    while (actors->UpdateLoadActorsFromGameObjectManager() != 0)
    {
    }
    objects->m_pHero = objects->FindHero();
    if (CGameObject_Application* app = objects->GetApplication())
        app->Start(0);
    actors->CreateTempActor(3);
    for (int i = 0; i < 4; ++i)
        driver.Update(30.0f);
    driver.Render();
    return 0;
}
