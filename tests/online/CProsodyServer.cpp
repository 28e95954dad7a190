#include "tests/online/CProsodyServer.h"

#include "tests/CLoopbackAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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
std::string readFile(const std::string& path, std::streamoff from = 0)
{
    std::ifstream in(path);
    in.seekg(from);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::streamoff logSize(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::streamoff>(size);
}

size_t occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

//! Whether a client on this machine holds a connection to address:port open: connecting, established, or ended by
//! the server only.
bool chatClientConnected(const std::string& address, int port)
{
    in_addr ip{};
    if (::inet_pton(AF_INET, address.c_str(), &ip) != 1)
        return true;
    // The kernel's table writes the address as the number its bytes make in memory.
    char remote[16];
    std::snprintf(remote, sizeof remote, "%08X:%04X", static_cast<unsigned>(ip.s_addr), static_cast<unsigned>(port));
    std::ifstream table("/proc/net/tcp");
    if (!table)
        return true;
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string slot, local, peer, state;
        fields >> slot >> local >> peer >> state;
        if (peer == remote && (state == "01" || state == "02" || state == "08"))
            return true;
    }
    return false;
}

//! A name as the server's file store writes it into a path: every character but a letter or digit as %xx.
std::string storeName(const std::string& name)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : name)
    {
        if (std::isalnum(c))
        {
            out.push_back(static_cast<char>(c));
            continue;
        }
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

//! A Lua string literal of text.
std::string luaString(const std::string& text)
{
    std::string out = "\"";
    for (const unsigned char c : text)
    {
        if (c == '\\' || c == '"')
            out += '\\';
        if (c < 32 || c == 127)
        {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03d", c);
            out += escaped;
            continue;
        }
        out.push_back(static_cast<char>(c));
    }
    return out + "\"";
}
} // namespace

std::string CProsodyServer::start(const std::string& address, const Accounts& accounts)
{
    stop();
    m_address = address;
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
    // The accounts go straight into the plain internal store the configuration names, as "prosodyctl register"
    // writes them: that tool starts the interpreter and loads the server's modules once per account, about half a
    // second for three of them, more on a loaded machine.
    const std::string accountFolder = m_folder + "/data/" + storeName(domain()) + "/accounts";
    std::filesystem::create_directories(accountFolder);
    for (const auto& account : accounts)
    {
        std::string node = account.first;
        for (char& c : node)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string path = accountFolder + "/" + storeName(node) + ".dat";
        std::ofstream out(path, std::ios::trunc);
        out << "return {\n\t[\"password\"] = " << luaString(account.second) << ";\n};\n";
        if (!out.flush())
            return "cannot register " + account.first + ": cannot write " + path;
    }
    // A program that takes no claims may have taken the address meanwhile.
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
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "prosody did not accept connections on " + address + ":5222 within 30 s: " + log();
}

void CProsodyServer::stop()
{
    if (m_pid > 0)
    {
        const std::string logPath = m_folder + "/prosody.log";
        // The server logs each connection and each end of one. Once its clients have all gone, nothing is left to end
        // gracefully and it is killed. It gets no signal before it has taken in their ends: the signal's handler runs
        // wherever the server is, and in the middle of a client's end it leaves that session waiting 5 s.
        const auto clientsGone = [&]
        {
            const std::string text = readFile(logPath);
            return occurrences(text, "Client connected") == occurrences(text, "Client disconnected");
        };
        bool gone = false;
        if (!chatClientConnected(m_address, CLoopbackAddress::kChatPort))
        {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!(gone = clientsGone()) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (gone)
        {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        else
        {
            // A client still connected has its stream ended by the server. Its shutdown complete, the server waits a
            // second of its own before it ends, for nothing a test needs.
            const std::streamoff logged = logSize(logPath);
            endChild(m_pid, 5000,
                     [&] { return readFile(logPath, logged).find("Shutdown complete") != std::string::npos; });
        }
    }
    m_pid = -1;
    m_address.clear();
    if (!m_folder.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
        m_folder.clear();
    }
}

void CProsodyServer::endChild(pid_t pid, int graceMs, const std::function<bool()>& done)
{
    ::kill(pid, SIGTERM);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    for (;;)
    {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR))
            return;
        if (std::chrono::steady_clock::now() >= until || (done && done()))
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string CProsodyServer::log() const
{
    return m_folder.empty() ? std::string() : readFile(m_folder + "/prosody.log");
}
