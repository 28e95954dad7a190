// A headless Mesa context plus the content builder's picture and font packs in the client's resource folder: the
// online screens draw for real.
#pragma once

#include "tests/online/OnlineFixture.h"
#include "tests/online/OnlineGLFixture.h"
#include "tools/content/CDemoOnline.h"
#include "tools/content/COnlineFontWriter.h"

#include <fstream>
#include <string>
#include <vector>

class OnlineDrawTest : public OnlineGLFixtureOn<OnlineFolderTest>
{
protected:
    void SetUp() override
    {
        OnlineGLFixtureOn<OnlineFolderTest>::SetUp();
        if (HasFatalFailure())
            return;
        const std::vector<uint8_t> pack = content::CDemoOnline::resPack();
        std::ofstream out(std::string(g_qmlResourcePath) + "qml_res.pak", std::ios::binary);
        out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
        std::string error;
        const std::vector<uint8_t> fonts = content::COnlineFontWriter::fontPack(&error);
        ASSERT_FALSE(fonts.empty()) << error;
        std::ofstream fontOut(std::string(g_qmlResourcePath) + "qml_font.pak", std::ios::binary);
        fontOut.write(reinterpret_cast<const char*>(fonts.data()), static_cast<std::streamsize>(fonts.size()));
    }
};
