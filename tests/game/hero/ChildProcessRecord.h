// Bytes recorded in a separate process: the test program is started again on the current test alone, runs it up to
// the same call, records there, hands the bytes back through a file and ends. A fresh program shares nothing with
// this one (not even where things lie in memory), so a replay that repeats there does not lean on this process's
// state.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace hero_test
{

//! Set in the started program: "call:file", the call of the test that records and the file its bytes go to.
constexpr const char* kChildRecordVariable = "GARVO_CHILD_RECORD";
//! The started program's exit status once it has recorded (any other: it failed or never came to the call).
constexpr int kChildRecorded = 42;

//! Counts the calls within the running test, from 0 (again on each run of it).
class CChildCallCounter : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override { Calls = 0; }
    int Calls = 0;
};

inline int NextChildCall()
{
    // The listeners own it.
    static CChildCallCounter* counter = []
    {
        CChildCallCounter* c = new CChildCallCounter;
        ::testing::UnitTest::GetInstance()->listeners().Append(c);
        return c;
    }();
    return counter->Calls++;
}

//! record() run in a process of its own; its bytes, or nothing when that process could not run or failed. In that
//! process itself, the calls before the recording one run record() here, so that the test comes to it as it did.
inline std::vector<unsigned char> RecordInChildProcess(const std::function<std::vector<unsigned char>()>& record)
{
    const int call = NextChildCall();
    if (const char* asked = std::getenv(kChildRecordVariable))
    {
        char* file = nullptr;
        const long target = std::strtol(asked, &file, 10);
        if (call < target || !file || *file != ':')
            return record();
        const std::vector<unsigned char> bytes = record();
        std::ofstream out(file + 1, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // The rest of the test is the first program's.
        std::_Exit(out ? kChildRecorded : 2);
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return {};
    std::string path = (std::filesystem::temp_directory_path() / "garvo_child_record_XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return {};
    ::close(fd);
    // The started program runs this test alone: no shard, filter or output of the environment's.
    const std::string setting = std::string(kChildRecordVariable) + "=" + std::to_string(call) + ":" + path;
    std::vector<std::string> kept;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GTEST_", 6) != 0 &&
            std::strncmp(*e, kChildRecordVariable, std::strlen(kChildRecordVariable)) != 0)
            kept.emplace_back(*e);
    kept.push_back(setting);
    std::vector<char*> env;
    for (std::string& s : kept)
        env.push_back(s.data());
    env.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    char* argv[] = {program.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool recorded = spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                          WEXITSTATUS(status) == kChildRecorded;
    std::vector<unsigned char> bytes;
    if (recorded)
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::remove(path.c_str());
    return bytes;
}

} // namespace hero_test
