// Fuzzes the checkpoint file: the input becomes "garvo4status.sav" in a private Documents folder and is read for
// the main menu (LoadStatusFromFile(0)) and for a resume of a small stage (LoadStatusFromFile(1), LoadStatus).
#include "fuzz/FuzzLevelActors.h"
#include "fuzz/FuzzSaveFolder.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/system/AppPaths.h"
#include "game/system/CNDSFile.h"
#include "tools/content/CDesignFileWriter.h"

#include "engine/io/CFileSystem.h"
#include "engine/os/Printer.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Builds the design bytes in memory through the content writer: three actors with IDs 0 to 2, the
// first of type 1 (the hero) and the others of type 10, plus two triggers. The stage is the same
// for every input, so only the checkpoint bytes vary between runs.
std::vector<uint8_t> smallStage()
{
    content::SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    for (int i = 0; i < 3; ++i)
    {
        content::SDesignActor a;
        a.Record.ID = i;
        a.Record.Type = i == 0 ? 1 : 10;
        a.Record.Active = 1;
        actors.Actors.push_back(a);
    }
    content::SDesignElement triggers;
    triggers.Type = DESIGN_ELEMENT_TRIGGER;
    triggers.Triggers.resize(2);
    triggers.Triggers[1].ID = 1;
    return content::CDesignFileWriter::write({actors, triggers});
}

std::string g_Folder;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    irr::os::Printer::setLogger(nullptr);
    // The factories are set once here, before any input creates actors, so the stage's records
    // become CFuzzActor objects.
    CActorBase::SetFactories(CFuzzActor::Make, CFuzzActor::Make);
    g_Folder = fuzzSaveFolder("garvo_fuzz_checkpoint");
    char cwd[1024] = {};
    if (getcwd(cwd, sizeof cwd))
        std::snprintf(g_AppPath, sizeof g_AppPath, "%s", cwd);
    CNDSFile::SetFileSystem(irr::io::createFileSystem());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An input of exactly 65536 bytes still runs; one byte more is skipped before anything is
    // written.
    if (size > (1u << 16))
        return 0;
    const std::string path = g_Folder + "/" + CActorsManager::STATUS_FILE;
    // Mode "wb" truncates, so a short input leaves no tail of a longer earlier one in the file.
    if (FILE* out = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, out);
        // Closing flushes the bytes to disk before the loads below open the file.
        std::fclose(out);
    }
    CAIManager driver(nullptr);
    driver.InitializeAIManagerByStep();
    CGameObjectManager* objects = driver.GetGameObjectManager();
    const std::vector<uint8_t> stage = smallStage();
    objects->LoadDesign(stage.data(), static_cast<long>(stage.size()), "stage");
    CActorsManager* actors = driver.GetActorsManager();
    actors->StartLoadActorsFromGameObjectManager();
    // Actor loading goes in steps; the empty loop repeats them until the call returns 0, so the
    // status is applied to a stage whose actors exist.
    while (actors->UpdateLoadActorsFromGameObjectManager() != 0)
    {
    }
    actors->InitiaSavedStatusBuffer();
    actors->LoadStatusFromFile(0);
    // The status is applied only if the resume read accepts the file, first to the game objects
    // and then to the actors.
    if (actors->LoadStatusFromFile(1))
    {
        objects->LoadStatus(0);
        actors->LoadStatus();
    }
    return 0;
}
