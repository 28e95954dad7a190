// garvo4-fight-bot OUT [garvo4 options]: runs the game as garvo4 does with the same options, lets CFinalBossBot play
// the final boss's fight and the ending through touches, and writes the run's touches, timed on the run loop's
// clock, to the replay file OUT; garvo4 with the same options and --replay OUT plays the same run. The bot only reads
// the game, and its touches reach it through the same replay queue as the file's, due a millisecond after the frame
// that chose them, when the program meets them at the same point of its loop.
// --replay FILE gives the leading touches (to stage 18): the lines of FILE before kBotMarker, so that a replay this
// program wrote can be written again from itself. --fixed-step is required.
#include "app/EAGLView.h"
#include "app/GameEntry.h"
#include "app/Garvo4AppDelegate.h"
#include "game/level/CGameObjectManager.h"
#include "platform/CApplicationHost.h"
#include "platform/CReplayScript.h"
#include "platform/COptions.h"
#include "platform/CPaths.h"
#include "platform/IClock.h"
#include "tools/fightbot/CFinalBossBot.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

const char* const kBotMarker = "# The touches from here on are garvo4-fight-bot's.";

//! The lines of a replay file before the bot's marker, each with its newline.
bool LeadingText(const std::string& path, std::string& text, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line) && line != kBotMarker)
        text += line + "\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: garvo4-fight-bot OUT [garvo4 options]\n");
        return 2;
    }
    // The game works in its documents folder: the path is made whole first.
    const std::string outPath = std::filesystem::absolute(argv[1]).string();
    platform::COptions options;
    std::string error;
    if (!options.parse(argc - 1, argv + 1, error))
    {
        std::fprintf(stderr, "garvo4-fight-bot: %s\n", error.c_str());
        return 2;
    }
    if (options.fixedStepMs <= 0)
    {
        std::fprintf(stderr, "garvo4-fight-bot: a replay needs --fixed-step\n");
        return 2;
    }
    CGameObjectManager::SetReproducibleRun(true);
    platform::CApplicationHost host(options);
    std::vector<platform::SReplayEvent> events;
    std::string leading;
    if (!options.replayFile.empty() && (!LeadingText(options.replayFile, leading, error) ||
                                        !platform::CReplayScript::parse(leading, options.replayFile, events, error)))
    {
        std::fprintf(stderr, "garvo4-fight-bot: %s\n", error.c_str());
        return 2;
    }
    host.setReplay(events);
    const std::string bundleDir = options.bundleDir.empty() ? platform::CPaths::defaultBundleDir() : options.bundleDir;
    if (!platform::CPaths::checkBundle(bundleDir, ".bar", error) || !host.open(error))
    {
        std::fprintf(stderr, "garvo4-fight-bot: %s\n", error.c_str());
        return 1;
    }

    // events holds every event of the run in delivery order; the host's script, those not yet delivered.
    const size_t leadingCount = events.size();
    size_t deliveredBefore = 0;
    std::vector<std::pair<uint32_t, std::string>> notes; // the bot's comments, at the time of their frame
    CFinalBossBot bot;
    {
        EAGLView view(host.surface(), host.runLoop());
        if (!view.isValid())
        {
            std::fprintf(stderr, "garvo4-fight-bot: cannot create the view's OpenGL ES context\n");
            return 1;
        }
        Garvo4AppDelegate delegate(host, view);
        view.setFrameObserver(
            [&](int64_t frame)
            {
                std::vector<platform::SReplayEvent> made;
                std::vector<std::string> said;
                const uint32_t now = platform::getSystemClock().nowMs();
                bot.Frame(now, made, said);
                for (const std::string& note : said)
                    notes.emplace_back(now + 1, "# " + note);
                if (!made.empty())
                {
                    const size_t delivered = deliveredBefore + (host.replay() ? host.replay()->delivered() : 0);
                    events.insert(events.end(), made.begin(), made.end());
                    // Pending events in the clock's order (a button's release may lie past the next frame's touches).
                    std::stable_sort(events.begin() + static_cast<long>(delivered), events.end(),
                                     [](const platform::SReplayEvent& a, const platform::SReplayEvent& b)
                                     { return a.ms < b.ms; });
                    host.setReplay(std::vector<platform::SReplayEvent>(events.begin() + static_cast<long>(delivered),
                                                                       events.end()));
                    deliveredBefore = delivered;
                }
                if ((options.frames > 0 && frame >= options.frames) || !bot.Failure().empty())
                    host.stop();
            });
        host.run(delegate, view, [&view] { view.layoutSubviews(); });
        GameRelease();
    }

    std::ofstream out(outPath);
    out << leading << kBotMarker << '\n';
    size_t note = 0;
    for (size_t i = leadingCount; i < events.size(); ++i)
    {
        for (; note < notes.size() && notes[note].first <= events[i].ms; ++note)
            out << notes[note].second << '\n';
        out << platform::CReplayScript::format(events[i]) << '\n';
    }
    if (!out)
    {
        std::fprintf(stderr, "garvo4-fight-bot: cannot write %s\n", outPath.c_str());
        return 1;
    }
    if (bot.Step() != CFinalBossBot::STEP_DONE)
    {
        std::fprintf(stderr, "garvo4-fight-bot: %s\n",
                     bot.Failure().empty() ? "the run ended before the title" : bot.Failure().c_str());
        return 1;
    }
    std::printf("garvo4-fight-bot: %zu touches written to %s\n", events.size() - leadingCount, outPath.c_str());
    return 0;
}
