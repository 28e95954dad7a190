// Fuzzes the online client's resource packs: the bytes are a pack file; every record the table names is read
// through a resource manager, the string table loads its texts from it, and its sprite bank and ".gtx" sheet are
// read and every frame drawn. The same bytes are also read as a bare ".gtx" record and a bare sprite bank. No GL
// context is current here: the readers run whole and the texture uploads and draws stop in GL's dispatcher.
#include "engine/os/Printer.h"
#include "fuzz/FuzzTempFolder.h"
#include "online/CGLImage.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/CQMLiveMemoryStream.h"
#include "online/CQMLiveResFile.h"
#include "online/CQMLiveResourceManager.h"
#include "online/QMLPlatform.h"
#include "online/StringManager.h"
#include "platform/CPaths.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
const std::string& packPath()
{
    static std::string path;
    if (path.empty())
    {
        const std::string dir = fuzzTempFolder("garvo_fuzz_online_pack");
        platform::CPaths paths;
        std::string error;
        paths.resolve(dir, dir, error);
        platform::CPaths::setProcess(paths);
        InitMacPathForQML();
        path = dir + "/fuzz.pak";
    }
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (irr::os::Printer::setLogger(nullptr), true);
    (void)quiet;
    static qmlive::CQMLiveGraphicsGL* graphics = new qmlive::CQMLiveGraphicsGL();
    graphics->ResetClip();
    {
        qmlive::CQMLiveMemoryStream raw(data, size);
        qmlive::CGLImage image(raw, size > 0 && (data[0] & 1));
        CQMLiveASprite bank;
        bank.LoadData(data, size);
        bank.SetImage(&image);
        for (int frame = 0; frame < bank.GetFrameCount() && frame < 64; ++frame)
            bank.PaintFrame(graphics, frame, 10, 10, frame & 7, 0, 0);
    }

    FILE* f = std::fopen(packPath().c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    qmlive::CQMLiveResFile pack;
    if (!pack.OpenPath(packPath().c_str()))
        return 0;
    qmlive::CQMLiveResourceManager manager;
    manager.AddResFile(&pack);
    for (const char* name : {"EN.off", "EN.bin", "DE.off", "DE.bin", "menu.bsprite", "font.gtx"})
    {
        qmlive::CQMLiveMemoryStream stream(name, &manager);
        while (!stream.IsOverrun())
            stream.ReadUIntLE();
    }
    {
        qmlive::CQMLiveMemoryStream sheet("font.gtx", &manager);
        qmlive::CGLImage image(sheet, false);
        qmlive::CQMLiveMemoryStream bankStream("menu.bsprite", &manager);
        CQMLiveASprite bank;
        bank.LoadData(bankStream.GetData(), bankStream.GetLength());
        bank.SetImage(&image);
        for (int frame = 0; frame < bank.GetFrameCount() && frame < 64; ++frame)
            bank.PaintFrame(graphics, frame, 0, 0, 0, 0, 0);
    }
    qmlive::StringManager strings;
    strings.load(&manager);
    for (int slot = 0; slot < 6; ++slot)
        for (int id = -1; id <= qmlive::StringManager::kTextCount; ++id)
            strings.getString(id, slot);
    return 0;
}
