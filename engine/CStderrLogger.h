// A logger that writes each message with its level to standard error.
#pragma once

#include "engine/ILogger.h"

#include <cstdio>

namespace irr
{

//! The engine's logger of last resort: without it every engine error would vanish. Lines read
//! "<level>: <text>" or "<level>: <text>: <hint>", the texts unchanged.
class CStderrLogger : public ILogger
{
public:
    //! stream: where the lines go; standard error unless a test wants them elsewhere.
    explicit CStderrLogger(std::FILE* stream = nullptr);

    ELOG_LEVEL getLogLevel() const override;
    void setLogLevel(ELOG_LEVEL ll) override;

    void log(const c8* text, ELOG_LEVEL ll = ELL_INFORMATION) override;
    void log(const c8* text, const c8* hint, ELOG_LEVEL ll = ELL_INFORMATION) override;
    void log(const c8* text, const wchar_t* hint, ELOG_LEVEL ll = ELL_INFORMATION) override;
    void log(const wchar_t* text, ELOG_LEVEL ll = ELL_INFORMATION) override;

    //! The level's name as it opens a line: "information", "warning", "error".
    static const c8* getLevelName(ELOG_LEVEL ll);

private:
    bool passes(ELOG_LEVEL ll) const;
    void write(ELOG_LEVEL ll, const c8* text, const c8* hint);

    std::FILE* m_stream;
    ELOG_LEVEL m_level = ELL_INFORMATION;
};

} // namespace irr
