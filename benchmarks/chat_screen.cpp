// Frames of the chat room screen on Mesa headless (768 x 1024) through the front object, with a room holding 20
// and 1,000 messages: the list is never trimmed and every frame wraps every message of the room.
#include "benchmarks/HeadlessScreen.h"
#include "online/CQMLive.h"
#include "online/QMLPlatform.h"
#include "online/QMLiveStateChat.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerChatRoom.h"
#include "online/QMXPlayerUser.h"
#include "platform/CPaths.h"
#include "tests/online/ChatScreenSetup.h"
#include "tools/content/CDemoOnline.h"
#include "tools/content/COnlineFontWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

// Binary mode keeps the pack bytes as they are. The stream closes when the function returns, so
// the file is complete before the client is made.
void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The library may call a benchmark function several times to settle its iteration count. Each call
// makes a new folder, client and room, so messages do not add up from one call to the next.
void runFrames(benchmark::State& state, int messages)
{
    benchgl::SHeadlessScreen screen;
    if (!screen.open(768, 1024, false))
    {
        state.SkipWithError("no headless OpenGL ES 1.1 screen");
        return;
    }
    // mkdtemp replaces the six X characters in place, so this has to be a writable array;
    // afterwards it holds the folder's name.
    char pattern[] = "/tmp/bench_chat_screen_XXXXXX";
    if (!mkdtemp(pattern))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "bundle");
    platform::CPaths paths;
    std::string error;
    paths.resolve((root / "bundle").string(), (root / "docs").string(), error);
    platform::CPaths::setProcess(paths);
    InitMacPathForQML();
    writeFile(root / "bundle" / "qml_res.pak", content::CDemoOnline::resPack());
    writeFile(root / "bundle" / "qml_font.pak", content::COnlineFontWriter::fontPack(&error));
    // The unnamed stream is destroyed at the end of this statement, which flushes the settings to
    // disk before the client starts.
    std::ofstream(root / "bundle" / "oconf.bar") << "QGI: 1\nChatDomian: chat.test\nChatRoomDomian: conference.chat.test\n";
    {
        // The inner block ends the client's life before the folder with its files is removed.
        CQMLive client(nullptr, nullptr, nullptr, 0, nullptr, false);
        client.Update();
        SignInAsBob(client);
        QMLiveStateChat* chat = OpenChatAsBob(client, "1-bob");
        const char* room = chat->GetCurRoom()->GetAddress();
        chat->OnChatRoomConfigResult(room, true);
        // Even indices come from bob and odd ones from alice, so 20 messages give 10 from each.
        for (int i = 0; i < messages; ++i)
            chat->OnChatRoomMessage(room, i % 2 ? "alice" : "bob",
                                    "\\3\\a message of a few words that wraps onto a second line of the list");
        // This untimed frame takes the one-time work, so the loop measures repeated frames.
        client.Update(); // textures uploaded
        for (auto _ : state)
        {
            client.Update();
            // Waits until GL has carried out the frame's commands; without it the time could cover
            // little more than queuing them.
            glFinish();
        }
        state.counters["messages"] = static_cast<double>(chat->GetCurInfo()->messages.size());
    }
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing, so cleaning
    // up cannot end the run.
    std::filesystem::remove_all(root, ec);
}

void BM_ChatFrame20(benchmark::State& state)
{
    runFrames(state, 20);
}

void BM_ChatFrame1000(benchmark::State& state)
{
    runFrames(state, 1000);
}

BENCHMARK(BM_ChatFrame20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatFrame1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
