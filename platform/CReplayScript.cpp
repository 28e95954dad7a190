// Parsing and delivery of replay scripts.
#include "platform/CReplayScript.h"

#include "platform/CInput.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform
{
namespace
{
//! A whole decimal integer in [lo, hi], nothing else.
bool integer(const std::string& word, int64_t lo, int64_t hi, int64_t& out)
{
    if (word.empty() || word.size() > 19)
        return false;
    size_t i = word[0] == '-' ? 1 : 0;
    if (i == word.size())
        return false;
    for (size_t k = i; k < word.size(); ++k)
        if (word[k] < '0' || word[k] > '9')
            return false;
    errno = 0;
    const long long v = std::strtoll(word.c_str(), nullptr, 10);
    if (errno != 0 || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

//! Whether bytes are whole UTF-8 characters without control characters.
bool printableUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || i + n > text.size() || (n == 1 && (c < 0x20 || c == 0x7F)))
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}
} // namespace

bool CReplayScript::parse(const std::string& text, const std::string& name, std::vector<SReplayEvent>& out,
                          std::string& error)
{
    out.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    uint32_t last = 0;
    auto fail = [&](const std::string& why)
    {
        error = name + ":" + std::to_string(number) + ": " + why;
        out.clear();
        return false;
    };
    while (std::getline(in, line))
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#')
            continue;
        SReplayEvent e;
        e.line = number;
        int64_t v = 0;
        if (!integer(w[0], 0, UINT32_MAX, v))
            return fail("bad time \"" + w[0] + "\"");
        e.ms = static_cast<uint32_t>(v);
        if (e.ms < last)
            return fail("time goes back");
        if (w.size() < 2)
            return fail("missing event");
        const std::string& kind = w[1];
        if (kind == "down" || kind == "move" || kind == "up")
        {
            if (w.size() != 5)
                return fail(kind + " needs ID X Y");
            e.kind = kind == "down" ? SReplayEvent::Down : kind == "move" ? SReplayEvent::Move : SReplayEvent::Up;
            int64_t x = 0, y = 0;
            if (!integer(w[2], 0, INT32_MAX, e.id))
                return fail("bad finger id \"" + w[2] + "\"");
            if (!integer(w[3], 0, kPictureWidth - 1, x) || !integer(w[4], 0, kPictureHeight - 1, y))
                return fail("position outside the 1024 x 768 picture");
            e.x = static_cast<int>(x);
            e.y = static_cast<int>(y);
        }
        else if (kind == "key")
        {
            if (w.size() != 4 || (w[3] != "down" && w[3] != "up"))
                return fail("key needs NAME down|up");
            e.kind = SReplayEvent::Key;
            e.key = SDL_GetKeyFromName(w[2].c_str());
            if (e.key == SDLK_UNKNOWN)
                return fail("unknown key \"" + w[2] + "\"");
            e.keyDown = w[3] == "down";
        }
        else if (kind == "text")
        {
            // The text is the rest of the line after the word and one space, blanks and all.
            const size_t at = line.find("text", line.find(w[0]) + w[0].size());
            e.kind = SReplayEvent::Text;
            e.text = at + 4 < line.size() ? line.substr(at + 5) : std::string();
            if (e.text.empty())
                return fail("text needs TEXT");
            if (e.text.size() > kMaxTextBytes)
                return fail("text longer than " + std::to_string(kMaxTextBytes) + " bytes: split it over lines");
            if (!printableUtf8(e.text))
                return fail("text is not printable UTF-8");
        }
        else if (kind == "quit")
        {
            if (w.size() != 2)
                return fail("quit takes nothing");
            e.kind = SReplayEvent::Quit;
        }
        else
            return fail("unknown event \"" + kind + "\"");
        last = e.ms;
        out.push_back(e);
    }
    return true;
}

bool CReplayScript::load(const std::string& path, std::vector<SReplayEvent>& out, std::string& error)
{
    // A folder opens as a stream on Linux and then reads as nothing, which would pass for an empty script.
    std::error_code ec;
    std::ifstream in;
    if (!std::filesystem::is_directory(path, ec))
        in.open(path, std::ios::binary);
    std::ostringstream text;
    if (in.is_open())
        text << in.rdbuf();
    if (!in.is_open() || in.bad())
    {
        error = "cannot read the replay file " + path;
        return false;
    }
    return parse(text.str(), path, out, error);
}

std::string CReplayScript::format(const SReplayEvent& e)
{
    std::ostringstream line;
    line << e.ms << ' ';
    switch (e.kind)
    {
    case SReplayEvent::Down:
    case SReplayEvent::Move:
    case SReplayEvent::Up:
        line << (e.kind == SReplayEvent::Down   ? "down "
                 : e.kind == SReplayEvent::Move ? "move "
                                                : "up ")
             << e.id << ' ' << e.x << ' ' << e.y;
        break;
    case SReplayEvent::Key:
        line << "key " << SDL_GetKeyName(e.key) << (e.keyDown ? " down" : " up");
        break;
    case SReplayEvent::Text:
        line << "text " << e.text;
        break;
    case SReplayEvent::Quit:
        line << "quit";
        break;
    }
    return line.str();
}

SDL_Event CReplayScript::toSdlEvent(const SReplayEvent& e)
{
    SDL_Event event{};
    switch (e.kind)
    {
    case SReplayEvent::Down:
    case SReplayEvent::Move:
    case SReplayEvent::Up:
        event.type = e.kind == SReplayEvent::Down   ? SDL_FINGERDOWN
                     : e.kind == SReplayEvent::Move ? SDL_FINGERMOTION
                                                    : SDL_FINGERUP;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = static_cast<SDL_FingerID>(e.id);
        event.tfinger.x = static_cast<float>(e.x) / kPictureWidth;
        event.tfinger.y = static_cast<float>(e.y) / kPictureHeight;
        event.tfinger.pressure = 1.0f;
        break;
    case SReplayEvent::Key:
        event.type = e.keyDown ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = e.keyDown ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = e.key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(e.key);
        break;
    case SReplayEvent::Text:
        event.type = SDL_TEXTINPUT;
        e.text.copy(event.text.text, kMaxTextBytes);
        break;
    case SReplayEvent::Quit:
        event.type = SDL_QUIT;
        break;
    }
    return event;
}

void CReplayScript::deliver(uint32_t nowMs, CInput& input)
{
    deliverTo(nowMs, [&](const SDL_Event& event) { input.handleEvent(event); });
}

} // namespace platform
