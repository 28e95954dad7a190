// Stepwise load of a builder-made stage of realistic size (400 placed actors, 300 way points, 150 triggers, 60
// scripts of 20 lines, 30 groups, 100 strings, the demo background and collision file) on the null driver, against
// plainly reading the same files' bytes with stdio.
#include "game/actors/CActorBase.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/system/AppPaths.h"
#include "game/system/CNDSFile.h"
#include "tools/content/CCollisionFileWriter.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"
#include "tools/content/FileBytes.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Writes a generated stage into a temporary folder once, then times loading it in steps and
// reading its files plainly. The actor factory ignores the requested type and makes the same plain
// actor for all of them, so the design may use arbitrary type numbers. Loading depends on
// process-wide state: the current directory, the application paths, the file system and the actor
// factories must be set before StartLoad. The device has to outlive the load, since the file
// system and the background's scene manager and driver belong to it.
class CBenchActor : public CActorBase
{
public:
    static CActorBase* Make(int) { return new CBenchActor(); }
};

// SStageFolder writes by position in this list: design, collision, scene, sky box. Reordering the
// names would put contents under the wrong file.
const char* const FILES[] = {"Stage/Stage0/Design.lev", "Stage/Stage0/Stage.PHY", "Stage/Stage0/scene.bdae",
                             "Stage/Stage0/skybox.bdae"};

std::vector<uint8_t> bigDesign()
{
    using namespace content;
    SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    for (int i = 0; i < 400; ++i)
    {
        SDesignActor a;
        a.Record.ID = i;
        // Actor 0 alone has type 1; the others cycle through 10 to 49, so actor 45 has type 15.
        // They stand in rows of 20, 100 units apart, which puts actor 45 at x = 500, z = 200.
        a.Record.Type = i == 0 ? 1 : 10 + i % 40;
        a.Record.Pos[0] = 100 * (i % 20);
        a.Record.Pos[2] = 100 * (i / 20);
        a.Record.Active = 1;
        // The remainders stay within the IDs of the 150 triggers and 60 scripts created below;
        // change them together with those counts.
        a.Events = {{3, i % 150, i % 60, 1}, {0, 0, i % 60, 4}};
        a.Properties = {1, 2, 3, 4};
        actors.Actors.push_back(a);
    }
    SDesignElement groups;
    groups.Type = DESIGN_ELEMENT_GROUP;
    for (int g = 0; g < 30; ++g)
    {
        _ExportDefine_ActorsGroup r = {};
        r.ID = g;
        r.MemberCount = 8;
        // Group 0 takes actors 1 to 8 and group 29 takes 233 to 240. No actor is in two groups,
        // and actor 0 is in none.
        for (int m = 0; m < 8; ++m)
            r.Members[m] = 1 + g * 8 + m;
        r.EventCount = 1;
        r.Events[0][0] = 1;
        r.Events[0][1] = g % 60;
        groups.Groups.push_back(r);
    }
    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    for (int i = 0; i < 300; ++i)
    {
        SDesignWayPoint w;
        w.Record.ID = i;
        // The points form 30 separate routes of ten: 10 links to 11 and so on up to 19, which ends
        // its route with -1. Point 12 is named route1_2.
        w.Record.Link = i % 10 == 9 ? -1 : i + 1;
        std::snprintf(w.Record.Name, sizeof w.Record.Name, "route%d_%d", i / 10, i % 10);
        w.Points = {{1, 2, 3, 4}, {5, 6, 7, 8}};
        points.WayPoints.push_back(w);
    }
    SDesignElement triggers;
    triggers.Type = DESIGN_ELEMENT_TRIGGER;
    for (int i = 0; i < 150; ++i)
    {
        _ExportDefine_Trigger t = {};
        t.ID = i;
        t.Shape = i % 5;
        t.Size[0] = t.Size[1] = t.Size[2] = 200;
        triggers.Triggers.push_back(t);
    }
    SDesignElement application;
    application.Type = DESIGN_ELEMENT_APPLICATION;
    application.Application.PairCount = 1;
    application.Application.Pairs[0][0] = 11;
    application.Application.Pairs[0][1] = 0;
    SDesignElement strings;
    strings.Type = DESIGN_ELEMENT_STRING;
    for (int i = 0; i < 100; ++i)
        strings.Strings.push_back({i, "A level string of ordinary length, number " + std::to_string(i)});
    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    for (int s = 0; s < 60; ++s)
    {
        SDesignScript script;
        script.ID = s;
        for (int l = 0; l < 20; ++l)
            script.Lines.push_back(CDesignFileWriter::line(0, 7, 0, l % 8, 2, {l}));
        scripts.Scripts.push_back(script);
    }
    return CDesignFileWriter::write({actors, groups, points, triggers, application, strings, scripts});
}

struct SStageFolder
{
    std::filesystem::path Root;
    bool Ok = false;

    SStageFolder()
    {
        // The process ID keeps runs going on at the same time out of each other's folders.
        Root = std::filesystem::temp_directory_path() / ("garvo_bench_stage_" + std::to_string(::getpid()));
        std::filesystem::create_directories(Root / "Stage/Stage0");
        const content::SStageLayout layout = content::CStageGenerator::makeLayout(content::CDemoStage::getOptions());
        content::CCollisionFileWriter collision;
        std::vector<uint8_t> phy;
        std::string error;
        // The chain stops at the first failure and leaves Ok false. Its order matters, because
        // collision.write fills phy before phy is saved. Collision and scene come from the same
        // layout, so they describe the same stage.
        Ok = content::CStageGenerator::addCollision(layout, collision, &error) && collision.write(phy, &error) &&
             content::writeBytesToFile(bigDesign(), (Root / FILES[0]).string(), &error) &&
             content::writeBytesToFile(phy, (Root / FILES[1]).string(), &error) &&
             content::writeBytesToFile(content::CDemoStage::buildScene(layout), (Root / FILES[2]).string(), &error) &&
             content::writeBytesToFile(content::CDemoStage::buildSkyBox(), (Root / FILES[3]).string(), &error);
    }
    ~SStageFolder()
    {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(Root, ec);
    }
};

SStageFolder& stageFolder()
{
    // Built by whichever benchmark asks first, outside its timed loop, and deleted when the
    // program exits.
    static SStageFolder folder;
    return folder;
}

void BM_StageLoad(benchmark::State& state)
{
    SStageFolder& folder = stageFolder();
    if (!folder.Ok)
    {
        state.SkipWithError("stage files not built");
        return;
    }
    irr::os::Printer::setLogger(nullptr);
    CActorBase::SetFactories(CBenchActor::Make, nullptr);
    // Remembered so that the directory can be restored at the end; the benchmark's own folder is
    // removed at exit.
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(folder.Root);
    std::snprintf(g_AppPath, sizeof g_AppPath, "%s", folder.Root.c_str());
    std::snprintf(g_AppDocumentPath, sizeof g_AppDocumentPath, "%s", folder.Root.c_str());
    // A device on the null driver: its scene manager and scene-file cache load the background.
    irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
    CNDSFile::SetFileSystem(device->getFileSystem());
    CAIManager ai(nullptr);
    ai.InitializeAIManagerByStep();
    // The background borrows both pointers from the device, and they must be in place before the
    // first StartLoad.
    ai.GetBackGround()->m_pSceneManager = device->getSceneManager();
    ai.GetBackGround()->m_pVideoDriver = device->getVideoDriver();
    int frames = 0;
    for (auto _ : state)
    {
        ai.StartLoad(0, 0);
        int result = -1;
        frames = 0;
        // A result of -1 means that more steps are needed, 0 that the load succeeded, and other
        // values that it failed.
        while (result == -1)
        {
            result = ai.UpdateLoadByStep();
            ++frames;
        }
        // A result of 0 is not enough: the collision world and the scene must exist too, or an
        // incomplete load would be timed as a full one.
        if (result != 0 || !ai.GetBackGround()->m_pPhysics || !ai.GetBackGround()->m_pScene)
        {
            state.SkipWithError(result != 0                       ? "stage did not load"
                                : !ai.GetBackGround()->m_pPhysics ? "no collision world"
                                                                  : "no background scene");
            break;
        }
    }
    // The counter is reset for each load, so this is the number of steps of the last one, not a
    // sum.
    state.counters["frames"] = frames;
    // Also reached after an error, since the loop is left with break. The manager lets go of the
    // stage while the device still exists, and the file system pointer is cleared before the
    // device that owns it is dropped.
    ai.ReleaseAIManager();
    CNDSFile::SetFileSystem(nullptr);
    device->drop();
    CActorBase::SetFactories(nullptr, nullptr);
    std::filesystem::current_path(cwd);
}
BENCHMARK(BM_StageLoad)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state)
{
    SStageFolder& folder = stageFolder();
    std::vector<char> buffer(1 << 16);
    size_t total = 0;
    for (auto _ : state)
    {
        // Starting from zero in each pass makes the reported bytes those of one pass. A file that
        // cannot be opened is left out of the total.
        total = 0;
        for (const char* name : FILES)
            if (FILE* f = std::fopen((folder.Root / name).c_str(), "rb"))
            {
                size_t n;
                // Reads in pieces of up to 65 536 bytes, so files of any size fit; fread returns 0
                // at the end of the file or on an error.
                while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
                    total += n;
                std::fclose(f);
            }
        benchmark::DoNotOptimize(total);
    }
    state.counters["bytes"] = static_cast<double>(total);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
