// Shared helpers of the file-system tests: a logger that keeps what the engine logs, and archive bytes as files.
#pragma once

#include "engine/ILogger.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"

#include <string>
#include <vector>

namespace iotest
{

//! Keeps every message logged while it is installed; installs itself for the length of its scope.
class CCapturingLogger : public irr::ILogger
{
public:
    struct SLine
    {
        std::string Text;
        irr::ELOG_LEVEL Level;
    };

    CCapturingLogger() { irr::os::Printer::setLogger(this); }
    ~CCapturingLogger() override { irr::os::Printer::restoreDefaultLogger(); }

    irr::ELOG_LEVEL getLogLevel() const override { return irr::ELL_INFORMATION; }
    void setLogLevel(irr::ELOG_LEVEL) override {}
    void log(const irr::c8* text, irr::ELOG_LEVEL ll) override { m_lines.push_back({text ? text : "", ll}); }
    void log(const irr::c8* text, const irr::c8* hint, irr::ELOG_LEVEL ll) override
    {
        m_lines.push_back({std::string(text ? text : "") + ": " + (hint ? hint : ""), ll});
    }
    void log(const irr::c8* text, const wchar_t*, irr::ELOG_LEVEL ll) override { log(text, ll); }
    void log(const wchar_t*, irr::ELOG_LEVEL ll) override { m_lines.push_back({"(wide)", ll}); }

    //! Whether a line containing part was logged at level.
    bool has(const std::string& part, irr::ELOG_LEVEL level) const
    {
        for (const SLine& line : m_lines)
            if (line.Level == level && line.Text.find(part) != std::string::npos)
                return true;
        return false;
    }
    const std::vector<SLine>& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    std::vector<SLine> m_lines;
};

//! Everything left in a read file from its current position.
inline std::vector<irr::u8> readAll(irr::io::IReadFile* file)
{
    std::vector<irr::u8> out;
    irr::u8 chunk[257];
    irr::s32 got;
    while ((got = file->read(chunk, sizeof(chunk))) > 0)
        out.insert(out.end(), chunk, chunk + got);
    return out;
}

inline std::vector<irr::u8> bytesOf(const std::string& text)
{
    return std::vector<irr::u8>(text.begin(), text.end());
}

} // namespace iotest
