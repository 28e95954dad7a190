#include "tests/online/CProsodyServer.h"

#include "tests/CLoopbackAddress.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

void CProsodyServer::endWithParent(pid_t parent)
{
    // The signal comes when the forking thread ends; a parent that is gone already will never send it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
        ::_exit(127);
}

namespace
{
//! Runs a program with its output going to outputPath; its exit status, or -1 when it did not run.
int runProgram(const std::vector<std::string>& args, const std::string& outputPath)
{
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        CProsodyServer::endWithParent(parent);
        FILE* out = std::fopen(outputPath.c_str(), "a");
        if (out)
        {
            ::dup2(fileno(out), 1);
            ::dup2(fileno(out), 2);
        }
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

std::string CProsodyServer::start(const std::string& address, const Accounts& accounts)
{
    stop();
    if (CLoopbackAddress::listening(address, CLoopbackAddress::kChatPort))
        return "another server already listens on " + address + ":5222";
    char pattern[] = "/tmp/garvo_prosody_XXXXXX";
    if (!::mkdtemp(pattern))
        return "no temporary folder";
    m_folder = pattern;
    std::filesystem::create_directories(m_folder + "/data");
    std::filesystem::create_directories(m_folder + "/certs");
    const std::string config = m_folder + "/prosody.cfg.lua";
    {
        std::ofstream out(config);
        out << "pidfile = \"" << m_folder << "/prosody.pid\"\n"
            << "data_path = \"" << m_folder << "/data\"\n"
            << "certificates = \"" << m_folder << "/certs\"\n"
            << "log = { { to = \"file\", filename = \"" << m_folder << "/prosody.log\" } }\n"
            << "interfaces = { \"" << address << "\" }\n"
            << "c2s_ports = { 5222 }\n"
            << "run_as_root = true\n"
            << "modules_enabled = { \"roster\", \"saslauth\", \"disco\", \"ping\", \"posix\" }\n"
            << "modules_disabled = { \"s2s\", \"tls\", \"offline\" }\n"
            << "c2s_require_encryption = false\n"
            << "allow_unencrypted_plain_auth = true\n"
            << "authentication = \"internal_plain\"\n"
            << "storage = \"internal\"\n"
            << "VirtualHost \"" << domain() << "\"\n"
            << "Component \"" << roomDomain() << "\" \"muc\"\n"
            << "    muc_room_default_public_jids = true\n";
    }
    const std::string output = m_folder + "/prosody.out";
    for (const auto& account : accounts)
    {
        if (runProgram({"prosodyctl", "--config", config, "register", account.first, domain(), account.second},
                       output) != 0)
            return "prosodyctl could not register " + account.first + ": " + readFile(output);
    }
    // Registering takes a while: a program that takes no claims may have taken the address meanwhile.
    if (CLoopbackAddress::listening(address, CLoopbackAddress::kChatPort))
        return "another server already listens on " + address + ":5222";
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0)
    {
        endWithParent(parent);
        FILE* out = std::fopen(output.c_str(), "a");
        if (out)
        {
            ::dup2(fileno(out), 1);
            ::dup2(fileno(out), 2);
        }
        ::execlp("prosody", "prosody", "--config", config.c_str(), "-F", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (m_pid < 0)
        return "no fork";
    // Real time: on a loaded machine the server can take many seconds to start.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until)
    {
        // Only a server that says it listens is this one: another test's may answer on the same address.
        const std::string started = log();
        if (started.find("Activated service 'c2s' on no ports") != std::string::npos)
        {
            const std::string why = "prosody could not listen on " + address + ":5222: " + started;
            stop();
            return why;
        }
        if (started.find("Activated service 'c2s' on") != std::string::npos &&
            CLoopbackAddress::listening(address, CLoopbackAddress::kChatPort))
            return std::string();
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            m_pid = -1;
            return "prosody ended at start: " + readFile(output) + log();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "prosody did not accept connections on " + address + ":5222 within 30 s: " + log();
}

void CProsodyServer::stop()
{
    if (m_pid > 0)
        endChild(m_pid, 5000);
    m_pid = -1;
    if (!m_folder.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
        m_folder.clear();
    }
}

void CProsodyServer::endChild(pid_t pid, int graceMs)
{
    ::kill(pid, SIGTERM);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    for (;;)
    {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR))
            return;
        if (std::chrono::steady_clock::now() >= until)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string CProsodyServer::log() const
{
    return m_folder.empty() ? std::string() : readFile(m_folder + "/prosody.log");
}
