/*
 * Writes small packs and loose files into the resource folder and reads them back, so that the
 * writer and the readers are held to one layout. Bytes go from CQmlPackWriter to disk,
 * CQMLiveResFile opens them, a manager holds the opened pack, and a memory stream or StringManager
 * fetches records by name. Some tests alter the bytes in between to pin down how broken input
 * reads. The touch test uses no files, but sets a global orientation flag that it must put back.
 */
#include "online/CQMLive.h"
#include "online/CQMLiveFileStream.h"
#include "online/CQMLiveMemoryStream.h"
#include "online/CQMLiveResFile.h"
#include "online/CQMLiveResourceManager.h"
#include "online/CQMLiveTouchpad.h"
#include "online/QMLPlatform.h"
#include "online/StringManager.h"
#include "tests/online/OnlineFixture.h"
#include "tools/content/CQmlPackWriter.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace qmlive;

namespace
{
std::vector<uint8_t> bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Overwrites four bytes in place, lowest first, so 1000 becomes E8 03 00 00. The vector is not
// grown: at + 4 must not exceed its size.
void putInt(std::vector<uint8_t>& data, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        data[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

class PackTest : public OnlineFolderTest
{
protected:
    void writePack(const std::string& name, const std::vector<uint8_t>& data)
    {
        // Truncating matters where a name is reused: bad.pak is rewritten for each case, and a
        // longer old file would leave its tail behind.
        std::ofstream out(std::string(g_qmlResourcePath) + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    //! The records of the pack at name, read whole through a manager holding only it.
    std::string record(const std::string& pack, const char* name)
    {
        // The pack is declared before the manager that is given its address, so it is destroyed
        // after it. If Open fails the manager stays empty and the stream falls back to a loose
        // file, which is why tests pass none.pak to read from the folder.
        CQMLiveResFile file;
        CQMLiveResourceManager manager;
        if (file.Open(pack.c_str()))
            manager.AddResFile(&file);
        CQMLiveMemoryStream stream(name, &manager);
        return std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetLength());
    }
};

//! Strings for one language: ids 0..n-1 as "<lang> text <id>", text 5 with a line break.
std::pair<std::vector<uint8_t>, std::vector<uint8_t>> stringRecords(const std::string& lang, int n)
{
    // The .off record is a 16-bit count followed by the end of each text in .bin, low byte first.
    // A text starts where the previous one ends. "EN text 0" and its terminator take 10 bytes, so
    // the first two ends are 10 and 20. The block must stay below 65536 bytes to fit these
    // offsets.
    std::vector<uint8_t> off(2), bin;
    off[0] = static_cast<uint8_t>(n);
    off[1] = static_cast<uint8_t>(n >> 8);
    for (int id = 0; id < n; ++id)
    {
        const std::string text = id == 5 ? "Line one|Line two" : lang + " text " + std::to_string(id);
        bin.insert(bin.end(), text.begin(), text.end());
        bin.push_back(0);
        off.push_back(static_cast<uint8_t>(bin.size()));
        off.push_back(static_cast<uint8_t>(bin.size() >> 8));
    }
    return {off, bin};
}
} // namespace

TEST_F(PackTest, RecordsAreFoundInAnyCaseStoredOrCompressed)
{
    for (int type : {0, 1})
    {
        content::CQmlPackWriter writer(type);
        writer.addRecord("menu.bsprite", bytes("sprite bank"));
        writer.addRecord("ui/a.gtx", bytes("picture"));
        writer.addRecord("EN.off", std::vector<uint8_t>(5000, 7));
        writePack("test.pak", writer.build());
        EXPECT_EQ(record("test.pak", "MENU.BSPRITE"), "sprite bank") << type;
        EXPECT_EQ(record("test.pak", "ui\\a.gtx"), "picture") << type;
        EXPECT_EQ(record("test.pak", "UI/A.GTX"), "picture") << type;
        EXPECT_EQ(record("test.pak", "en.off"), std::string(5000, '\7')) << type;
        EXPECT_EQ(record("test.pak", "missing"), "") << type;
    }
    // Reader and writer each compute the hash themselves. Unless both fold case and slashes alike,
    // a stored record could not be found again.
    EXPECT_EQ(CQMLiveResFile::ComputeHash("ui/a.gtx"), content::CQmlPackWriter::hashName("UI\\A.GTX"));
}

TEST_F(PackTest, NameOutsideThePacksIsReadFromTheResourceFolder)
{
    writePack("loose.txt", bytes("loose file"));
    EXPECT_EQ(record("none.pak", "loose.txt"), "loose file");
    CQMLiveMemoryStream nothing("nowhere.bin", nullptr);
    EXPECT_EQ(nothing.GetLength(), 0u);
    EXPECT_EQ(nothing.GetPosition(), 0u);
    // A read past the end gives 0, which is also a valid value; IsOverrun tells the two apart.
    EXPECT_EQ(nothing.ReadIntLE(), 0);
    EXPECT_TRUE(nothing.IsOverrun());
}

TEST_F(PackTest, DamagedPacksAndRecordsReadAsEmpty)
{
    content::CQmlPackWriter writer(0);
    writer.addRecord("a", bytes("alpha"));
    writer.addRecord("b", bytes("bravo"));
    // The file is 50 bytes: a 32-byte table, then a 4-byte unpacked size and 5 data bytes for each
    // record. The second size therefore sits at 32 + 4 + 5 = 41.
    const std::vector<uint8_t> good = writer.build();
    // Table: count at 0, type at 4, entries from 8 (hash, offset), end entry at 24.
    struct Case
    {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        bool opens;
    };
    // Open refuses a bad head: 1000 entries need over 8000 bytes, 0xFFFFFFFF is -1 when signed,
    // and 6 bytes cannot hold count and type. Damage to offsets, sizes or the type shows only when
    // a record is read, so those packs still open.
    const Case cases[] = {
        {"count larger than the file", [](std::vector<uint8_t>& d) { putInt(d, 0, 1000); }, false},
        {"negative count", [](std::vector<uint8_t>& d) { putInt(d, 0, 0xFFFFFFFFu); }, false},
        {"short head", [](std::vector<uint8_t>& d) { d.resize(6); }, false},
        {"end past the file", [](std::vector<uint8_t>& d) { putInt(d, 28, 100000); }, true},
        {"offsets not increasing", [](std::vector<uint8_t>& d) { putInt(d, 20, 10); }, true},
        {"unpacked size over 64 MiB",
         [](std::vector<uint8_t>& d)
         {
             putInt(d, 32, 0x7FFFFFFFu);
             putInt(d, 41, 0x7FFFFFFFu);
         },
         true},
        {"type without decoder", [](std::vector<uint8_t>& d) { putInt(d, 4, 2); }, true},
        {"zlib data that is not zlib", [](std::vector<uint8_t>& d) { putInt(d, 4, 1); }, true},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> data = good;
        c.damage(data);
        writePack("bad.pak", data);
        CQMLiveResFile file;
        EXPECT_EQ(file.Open("bad.pak"), c.opens) << c.name;
        if (!c.opens)
        {
            EXPECT_EQ(file.GetCount(), 0) << c.name;
            continue;
        }
        // Whichever record the damage touched reads as empty; none reads garbage.
        const std::string a = record("bad.pak", "a");
        const std::string b = record("bad.pak", "b");
        EXPECT_TRUE(a.empty() || a == "alpha") << c.name;
        EXPECT_TRUE(b.empty() || b == "bravo") << c.name;
        // Each case that opens spoils at least one record, so two good reads would mean the damage
        // went unnoticed.
        EXPECT_TRUE(a.empty() || b.empty()) << c.name;
    }
}

TEST_F(PackTest, RecordLargerThanItsDestinationIsNotRead)
{
    content::CQmlPackWriter writer(0);
    writer.addRecord("a", bytes("alpha"));
    writePack("t.pak", writer.build());
    CQMLiveResFile file;
    ASSERT_TRUE(file.Open("t.pak"));
    char dst[4] = {'x', 'x', 'x', 'x'};
    // The record needs 5 bytes and dst has 4. It is refused whole, not cut, and the x marks show
    // that dst was left alone.
    EXPECT_FALSE(file.ReadRecord(file.FindRecord("a"), dst, sizeof dst));
    EXPECT_EQ(std::string(dst, 4), "xxxx");
}

TEST_F(PackTest, EmptyPackFindsNothingAndTheManagerHoldsTwo)
{
    writePack("empty.pak", content::CQmlPackWriter(0).build());
    CQMLiveResFile empty;
    ASSERT_TRUE(empty.Open("empty.pak"));
    EXPECT_EQ(empty.FindRecord("a"), nullptr);

    content::CQmlPackWriter w1, w2, w3;
    w1.addRecord("x", bytes("one"));
    w2.addRecord("x", bytes("two"));
    w3.addRecord("y", bytes("three"));
    writePack("1.pak", w1.build());
    writePack("2.pak", w2.build());
    writePack("3.pak", w3.build());
    CQMLiveResFile p1, p2, p3;
    ASSERT_TRUE(p1.Open("1.pak") && p2.Open("2.pak") && p3.Open("3.pak"));
    CQMLiveResourceManager manager;
    // Two packs fill the manager, so p3 is not taken and "y" stays unknown. Where both packs hold
    // a name, the one added first wins.
    manager.AddResFile(&p1);
    manager.AddResFile(&p2);
    manager.AddResFile(&p3);
    manager.AddResFile(&p1);
    CQMLiveMemoryStream first("x", &manager);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.GetData()), first.GetLength()), "one");
    EXPECT_EQ(CQMLiveMemoryStream("y", &manager).GetLength(), 0u);
    // Removing p3, which is not held, must leave the others in place. With p1 gone, "x" comes from
    // p2.
    manager.RemoveResFile(&p3);
    manager.RemoveResFile(&p1);
    CQMLiveMemoryStream second("x", &manager);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.GetData()), second.GetLength()), "two");
}

TEST_F(PackTest, FileAndMemoryStreamsReadWhatTheWritersStored)
{
    {
        // The stream lives in its own block so that it is destroyed before the file is opened
        // again for appending.
        CQMLiveFileStream out;
        ASSERT_TRUE(out.Open("typed.bin", CQMLiveRawFile::kWriteToo));
        EXPECT_FALSE(out.IsReadOnly());
        EXPECT_TRUE(out.WriteByte(-2));
        EXPECT_TRUE(out.WriteShortLE(0x1234));
        EXPECT_TRUE(out.WriteIntLE(-5));
        EXPECT_TRUE(out.WriteShortBE(0xABCD));
        EXPECT_TRUE(out.WriteIntBE(0x01020304));
    }
    {
        CQMLiveFileStream more;
        ASSERT_TRUE(more.Open("typed.bin", CQMLiveRawFile::kAppend));
        EXPECT_TRUE(more.WriteByte(0x7F));
    }
    EXPECT_EQ(record("none.pak", "typed.bin"), std::string("\xFE\x34\x12\xFB\xFF\xFF\xFF\xAB\xCD\x01\x02\x03\x04\x7F", 14));

    CQMLiveFileStream file;
    ASSERT_TRUE(file.Open("typed.bin", CQMLiveRawFile::kRead));
    CQMLiveMemoryStream memory("typed.bin", nullptr);
    // Both streams run the same reads through the base class and must agree on values, position
    // and overrun. Only the file, opened with kRead, is read-only.
    for (CQMLiveStream* stream : {static_cast<CQMLiveStream*>(&file), static_cast<CQMLiveStream*>(&memory)})
    {
        SCOPED_TRACE(stream == &file ? "file" : "memory");
        EXPECT_EQ(stream->IsReadOnly(), stream == &file);
        EXPECT_EQ(stream->GetLength(), 14u);
        EXPECT_EQ(stream->ReadByte(), -2);
        EXPECT_EQ(stream->ReadUShortLE(), 0x1234);
        EXPECT_EQ(stream->ReadIntLE(), -5);
        EXPECT_EQ(stream->ReadShortBE(), static_cast<int16_t>(0xABCD));
        EXPECT_EQ(stream->ReadUIntBE(), 0x01020304u);
        // 1 + 2 + 4 + 2 + 4 = 13 bytes are read, leaving one. The next two-byte read takes 7F as
        // its low byte and 0 for the missing high byte.
        EXPECT_EQ(stream->GetPosition(), 13u);
        EXPECT_FALSE(stream->IsOverrun());
        EXPECT_EQ(stream->ReadUShortLE(), 0x7F);
        EXPECT_TRUE(stream->IsOverrun());
        EXPECT_TRUE(stream->SetPosition(1));
        EXPECT_TRUE(stream->Skip(2));
        EXPECT_EQ(stream->ReadUByte(), 0xFB);
    }
    // The memory stream writes over its bytes and never grows.
    memory.SetPosition(12);
    // Two bytes remain from position 12, so 77 is dropped and the result is the count actually
    // written.
    EXPECT_EQ(memory.Write("\x55\x66\x77", 3), 2);
    memory.SetPosition(12);
    EXPECT_EQ(memory.ReadUShortBE(), 0x5566);

    CQMLiveRawFile raw;
    EXPECT_EQ(raw.GetLength(), 0);
    EXPECT_FALSE(raw.Seek(0, 0));
    ASSERT_TRUE(raw.Open("typed.bin", CQMLiveRawFile::kRead));
    EXPECT_EQ(raw.GetLength(), 14);
    // Origin 2 counts from the end, as in fseek, and 3 is no origin. The last byte is still 7F
    // because the memory stream changed its own copy, not the file.
    EXPECT_TRUE(raw.Seek(-1, 2));
    EXPECT_FALSE(raw.Seek(0, 3));
    unsigned char last = 0;
    EXPECT_EQ(raw.Read(&last, 1), 1);
    EXPECT_EQ(last, 0x7F);
    EXPECT_FALSE(raw.Open(std::string(300, 'n').c_str(), CQMLiveRawFile::kRead));
}

TEST_F(PackTest, StringTableReadsTextsByNumber)
{
    content::CQmlPackWriter writer(0);
    for (const char* lang : {"EN", "DE", "FR", "IT", "SP"})
    {
        auto records = stringRecords(lang, StringManager::kTextCount);
        writer.addRecord(std::string(lang) + ".off", records.first);
        writer.addRecord(std::string(lang) + ".bin", records.second);
    }
    // DE with fewer texts than ids, and an offset past its block.
    auto shortDe = stringRecords("DE", 10);
    // Entry 8 is the end of text 8 and so the start of text 9. FF 7F gives 32767, while the ten
    // texts take only 108 bytes.
    shortDe.first[2 + 2 * 8] = 0xFF;
    shortDe.first[3 + 2 * 8] = 0x7F;
    content::CQmlPackWriter shortWriter(0);
    shortWriter.addRecord("DE.off", shortDe.first);
    shortWriter.addRecord("DE.bin", shortDe.second);
    writePack("qml_str.pak", writer.build());
    writePack("short.pak", shortWriter.build());

    CQMLiveResFile pack;
    ASSERT_TRUE(pack.Open("qml_str.pak"));
    CQMLiveResourceManager manager;
    manager.AddResFile(&pack);
    StringManager strings;
    // Language 3 is FR, and -1 in getString means the language set here. Numbers 0 and 1 both give
    // EN.
    strings.setLanguage(3);
    EXPECT_EQ(strings.load(&manager), 0);
    EXPECT_STREQ(strings.getString(0, -1), "FR text 0");
    EXPECT_STREQ(strings.getString(246, -1), "FR text 246");
    EXPECT_STREQ(strings.getString(247, -1), "?");
    EXPECT_STREQ(strings.getString(-1, -1), "?");
    EXPECT_STREQ(strings.getString(5, 0), "Line one\nLine two");
    EXPECT_STREQ(strings.getString(7, 0), "EN text 7");
    EXPECT_STREQ(strings.getString(7, 1), "EN text 7");
    EXPECT_STREQ(strings.getString(7, 5), "SP text 7");

    CQMLiveResFile shortPack;
    ASSERT_TRUE(shortPack.Open("short.pak"));
    manager.RemoveResFile(&pack);
    manager.AddResFile(&shortPack);
    // Reloads DE alone. The full pack had texts 9, 11 and 200, so "?" for them shows that the old
    // table was replaced.
    strings.load(2, &manager);
    EXPECT_STREQ(strings.getString(3, 2), "DE text 3");
    // Text 9 starts at the broken offset past the block; ids past the ten texts have no offset.
    EXPECT_STREQ(strings.getString(9, 2), "?");
    EXPECT_STREQ(strings.getString(11, 2), "?");
    EXPECT_STREQ(strings.getString(200, 2), "?");
    // No records at all: every text reads "?" or empty, never outside the table.
    StringManager none;
    none.load(nullptr);
    EXPECT_STREQ(none.getString(0, 0), "");
    EXPECT_STREQ(none.getString(1, 0), "?");
}

TEST(TouchpadTest, TouchesBecomeLandscapeEvents)
{
    qml_isLandscapeRight = false;
    CQMLiveTouchpad pad;
    _event e;
    // Each frame is an Update followed by SetTouchEvent. The portrait position is turned to
    // landscape: x = 200, y = 768 - 100 = 668.
    pad.Update(100, 200, true);
    pad.SetTouchEvent(e);
    EXPECT_EQ(e.type, 1);
    EXPECT_EQ(e.pressed, 1);
    EXPECT_EQ(e.x, 200);
    EXPECT_EQ(e.y, 668);
    // Moving: the event carries the previous frame's position.
    pad.Update(150, 300, true);
    pad.SetTouchEvent(e);
    // Type 1 is a press, 3 a held touch, 2 a release and 0 no touch. The pressed field is back to
    // 0 one frame after the press.
    EXPECT_EQ(e.type, 3);
    EXPECT_EQ(e.pressed, 0);
    EXPECT_EQ(e.x, 200);
    EXPECT_EQ(e.y, 668);
    pad.Update(150, 300, false);
    pad.SetTouchEvent(e);
    EXPECT_EQ(e.type, 2);
    EXPECT_EQ(e.x, 300);
    // The move to (150, 300) shows up here, one frame late: y = 768 - 150 = 618.
    EXPECT_EQ(e.y, 618);
    pad.Update(150, 300, false);
    pad.SetTouchEvent(e);
    EXPECT_EQ(e.type, 0);

    qml_isLandscapeRight = true;
    CQMLiveTouchpad right;
    right.Update(100, 200, true);
    right.SetTouchEvent(e);
    // In the other orientation the long axis is mirrored instead: x = 1024 - 200 = 824, and y
    // stays 100.
    EXPECT_EQ(e.x, 824);
    EXPECT_EQ(e.y, 100);
    qml_isLandscapeRight = false;
}
