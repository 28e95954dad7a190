// The XML readers and writer: a file written through the writer read back with every accessor in both string
// forms, node kinds the writer does not make, number parsing, damaged files and missing files.
#include "engine/io/CFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/io/IWriteFile.h"
#include "engine/io/IXMLReader.h"
#include "engine/io/IXMLWriter.h"

#include "tests/engine/io/IoTestHelpers.h"
#include "tests/tools/content/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using namespace irr;

// Holds one, two, three and four-byte characters in UTF-8 terms, plus the characters &, <, > and
// the quote that need care in markup. It serves both as attribute value and as element text, so a
// slip in escaping or conversion shows in either place.
const wchar_t* const WIDE_TEXT = L"caf\u00e9 \u6f22 \U0001F600 & <tag> \"q\"";
// The same text spelled as bytes: U+00E9 is c3 a9, U+6F22 is e6 bc a2 and U+1F600 is f0 9f 98 80.
// The tests write the wide constant and compare the UTF-8 reader's result with this one, so both
// must change together.
const char* const UTF8_TEXT = "caf\xc3\xa9 \xe6\xbc\xa2 \xf0\x9f\x98\x80 & <tag> \"q\"";

// Gives each test its own file system and scratch directory. m_fs is declared after m_dir, so it
// is destroyed first, while the directory object still exists.
class XML : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.valid()); }

    //! A reader over text held in memory under the given name.
    template <class Reader>
    Reader* over(const std::string& text, const char* name, Reader* (io::CFileSystem::*make)(io::IReadFile*))
    {
        // Callers pass temporaries that die when the call returns, while the reader may go on
        // reading the file afterwards, so the file needs a copy.
        c8* copy = new c8[text.size() + 1];
        std::memcpy(copy, text.c_str(), text.size() + 1);
        // The size leaves out the terminator, so the parser sees just the document, and it lets
        // the text hold zero bytes, as UTF-16 sources do. The last argument hands the copy to the
        // file, which frees it.
        io::IReadFile* file = m_fs.createMemoryReadFile(copy, static_cast<s32>(text.size()), name, true);
        // The file system's functions take a path or a file; the declared type of make picks the
        // form taking a file.
        Reader* reader = (m_fs.*make)(file);
        file->drop();
        return reader;
    }

    //! Writes the sample scene-like document through the writer and returns its path.
    std::string writeSample()
    {
        const std::string path = m_dir.file("sample.xml");
        io::IXMLWriter* writer = m_fs.createXMLWriter(path.c_str());
        // ASSERT_NE returns without a value, so it cannot be used in a function that returns a
        // string. The failure is recorded here and the null is handled by hand.
        EXPECT_NE(writer, nullptr);
        if (!writer)
            return path;
        writer->writeXMLHeader();
        writer->writeComment(L" made by the test ");
        writer->writeLineBreak();
        // false leaves the element open, so what follows nests in root until its closing tag. The
        // values exercise the number parser: a negative, a fraction, 99999999999 which does not
        // fit in 32 bits, and a word without digits.
        writer->writeElement(L"root", false, L"name", WIDE_TEXT, L"count", L"-42", L"scale", L"2.5", L"big",
                             L"99999999999", L"word", L"abc");
        writer->writeLineBreak();
        // This form takes names and values as parallel arrays matched by index, which allows more
        // attributes than the five pairs passed above.
        core::array<core::stringw> names;
        core::array<core::stringw> values;
        const wchar_t* const pairs[7][2] = {{L"a", L"1"},   {L"b", L"2"},   {L"c", L"3"},  {L"d", L"4"},
                                            {L"e", L"5"},   {L"f", L"6.25"}, {L"g", L"7"}};
        for (const auto& pair : pairs)
        {
            names.push_back(pair[0]);
            values.push_back(pair[1]);
        }
        writer->writeElement(L"many", true, names, values);
        writer->writeElement(L"body");
        writer->writeText(WIDE_TEXT);
        writer->writeClosingTag(L"body");
        writer->writeElement(L"hollow");
        writer->writeClosingTag(L"hollow");
        writer->writeLineBreak();
        writer->writeClosingTag(L"root");
        writer->writeLineBreak();
        // The caller opens the path next, so the writer, and with it the file it writes to, has to
        // be released here.
        writer->drop();
        return path;
    }

    ziptest::CScratchDir m_dir;
    io::CFileSystem m_fs;
};

TEST_F(XML, WrittenFileReadsBackWideWithEveryAccessor)
{
    const std::string path = writeSample();
    io::IXMLReader* xml = m_fs.createXMLReader(path.c_str());
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getNodeType(), io::EXN_NONE);
    EXPECT_EQ(xml->getSourceFormat(), io::ETF_UTF8);
    // The wide reader works in wchar_t, so this value holds where wchar_t is 32 bits wide and
    // little endian.
    EXPECT_EQ(xml->getParserFormat(), io::ETF_UTF32_LE);

    // The XML declaration at the top of the file gives no node, so the first read lands on the
    // comment.
    ASSERT_TRUE(xml->read());
    EXPECT_EQ(xml->getNodeType(), io::EXN_COMMENT);
    EXPECT_STREQ(xml->getNodeData(), L" made by the test ");
    EXPECT_EQ(xml->getAttributeCount(), 0u);

    ASSERT_TRUE(xml->read()); // the line breaks between tags are layout and skipped
    EXPECT_EQ(xml->getNodeType(), io::EXN_ELEMENT);
    EXPECT_STREQ(xml->getNodeName(), L"root");
    EXPECT_FALSE(xml->isEmptyElement());
    ASSERT_EQ(xml->getAttributeCount(), 5u);
    EXPECT_STREQ(xml->getAttributeName(0), L"name");
    EXPECT_STREQ(xml->getAttributeValue(0), WIDE_TEXT);
    EXPECT_STREQ(xml->getAttributeValue(L"name"), WIDE_TEXT);
    EXPECT_STREQ(xml->getAttributeName(4), L"word");
    // An index outside 0 to 4 gives null, as does an unknown name; the Safe form gives an empty
    // string instead.
    EXPECT_EQ(xml->getAttributeName(5), nullptr);
    EXPECT_EQ(xml->getAttributeName(-1), nullptr);
    EXPECT_EQ(xml->getAttributeValue(5), nullptr);
    EXPECT_EQ(xml->getAttributeValue(L"absent"), nullptr);
    EXPECT_STREQ(xml->getAttributeValueSafe(L"absent"), L"");
    EXPECT_STREQ(xml->getAttributeValueSafe(L"count"), L"-42");
    EXPECT_EQ(xml->getAttributeValueAsInt(L"count"), -42);
    EXPECT_EQ(xml->getAttributeValueAsInt(1), -42);
    EXPECT_FLOAT_EQ(xml->getAttributeValueAsFloat(L"scale"), 2.5f);
    EXPECT_FLOAT_EQ(xml->getAttributeValueAsFloat(2), 2.5f);
    // The fraction is dropped. Text without a number, an absent name and an index past the end
    // give 0, so a caller cannot tell them from a real 0 by the number alone.
    EXPECT_EQ(xml->getAttributeValueAsInt(L"scale"), 2);
    EXPECT_EQ(xml->getAttributeValueAsInt(L"big"), 2147483647); // clamped, not wrapped
    EXPECT_EQ(xml->getAttributeValueAsInt(L"word"), 0);
    EXPECT_EQ(xml->getAttributeValueAsInt(L"absent"), 0);
    EXPECT_EQ(xml->getAttributeValueAsInt(9), 0);
    EXPECT_FLOAT_EQ(xml->getAttributeValueAsFloat(L"absent"), 0.f);

    ASSERT_TRUE(xml->read());
    EXPECT_STREQ(xml->getNodeName(), L"many");
    EXPECT_TRUE(xml->isEmptyElement());
    ASSERT_EQ(xml->getAttributeCount(), 7u);
    EXPECT_STREQ(xml->getAttributeName(6), L"g");
    EXPECT_FLOAT_EQ(xml->getAttributeValueAsFloat(L"f"), 6.25f);

    ASSERT_TRUE(xml->read()); // no closing node after an empty element
    EXPECT_EQ(xml->getNodeType(), io::EXN_ELEMENT);
    EXPECT_STREQ(xml->getNodeName(), L"body");
    EXPECT_EQ(xml->getAttributeCount(), 0u);
    ASSERT_TRUE(xml->read());
    EXPECT_EQ(xml->getNodeType(), io::EXN_TEXT);
    EXPECT_STREQ(xml->getNodeData(), WIDE_TEXT);
    ASSERT_TRUE(xml->read());
    EXPECT_EQ(xml->getNodeType(), io::EXN_ELEMENT_END);
    EXPECT_STREQ(xml->getNodeName(), L"body");

    ASSERT_TRUE(xml->read());
    EXPECT_STREQ(xml->getNodeName(), L"hollow");
    EXPECT_FALSE(xml->isEmptyElement()); // written open and closed: "<hollow></hollow>"
    ASSERT_TRUE(xml->read());
    EXPECT_EQ(xml->getNodeType(), io::EXN_ELEMENT_END);
    ASSERT_TRUE(xml->read());
    EXPECT_EQ(xml->getNodeType(), io::EXN_ELEMENT_END);
    EXPECT_STREQ(xml->getNodeName(), L"root");

    // With root closed the document is used up: the node goes back to EXN_NONE and further calls
    // keep returning false.
    EXPECT_FALSE(xml->read());
    EXPECT_EQ(xml->getNodeType(), io::EXN_NONE);
    EXPECT_FALSE(xml->read());
    xml->drop();
}

TEST_F(XML, WrittenFileReadsBackAsUtf8)
{
    const std::string path = writeSample();
    io::IReadFile* file = m_fs.createAndOpenFile(path.c_str());
    ASSERT_NE(file, nullptr);
    io::IXMLReaderUTF8* xml = m_fs.createXMLReaderUTF8(file);
    file->drop(); // the reader keeps its own reference
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getParserFormat(), io::ETF_UTF8);

    std::string seen;
    // Each node adds its mark to one string, so a single comparison at the end checks kind, order
    // and nesting, and an added or lost node shows.
    while (xml->read())
    {
        switch (xml->getNodeType())
        {
        case io::EXN_ELEMENT:
            seen += std::string("<") + xml->getNodeName() + (xml->isEmptyElement() ? "/" : "") + ">";
            break;
        case io::EXN_ELEMENT_END:
            seen += std::string("</") + xml->getNodeName() + ">";
            break;
        case io::EXN_TEXT:
            EXPECT_STREQ(xml->getNodeData(), UTF8_TEXT);
            seen += "T";
            break;
        case io::EXN_COMMENT:
            seen += "C";
            break;
        default:
            seen += "?";
        }
        // The name is compared before the node type is looked at, so getNodeName() has to return a
        // real string for text and comment nodes too; strcmp does not accept null.
        if (std::strcmp(xml->getNodeName(), "root") == 0 && xml->getNodeType() == io::EXN_ELEMENT)
        {
            EXPECT_STREQ(xml->getAttributeValue("name"), UTF8_TEXT);
            EXPECT_EQ(xml->getAttributeValueAsInt("count"), -42);
            EXPECT_FLOAT_EQ(xml->getAttributeValueAsFloat("scale"), 2.5f);
            EXPECT_STREQ(xml->getAttributeValueSafe("nothing"), "");
        }
    }
    // The single T comes from inside body. The line breaks written between the tags leave no text
    // node.
    EXPECT_EQ(seen, "C<root><many/><body>T</body><hollow></hollow></root>");
    xml->drop();
}

TEST_F(XML, HandWrittenNodeKinds)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE scene>\n"
                             "<scene>\n  <![CDATA[a < b]]>\n  <?tool run?>\n"
                             "  <v x=' 7 ' y=\"-1.5e2\" z=\"0x10\"/>text &amp; more\n</scene>\n";
    io::IXMLReader* xml = over<io::IXMLReader>(text, "kinds.xml", &io::CFileSystem::createXMLReader);
    ASSERT_NE(xml, nullptr);
    struct SExpected
    {
        io::EXML_NODE Type;
        const wchar_t* NameOrData;
    };
    // The first entry stands for the DOCTYPE, as the declaration before it gives no node. For
    // <?tool run?> the data is what follows the target, "run". The blanks between nodes are
    // skipped, but the newline after "more" belongs to a text node and is kept.
    const SExpected expected[] = {{io::EXN_UNKNOWN, L""},          {io::EXN_ELEMENT, L"scene"},
                                  {io::EXN_CDATA, L"a < b"},       {io::EXN_UNKNOWN, L"run"},
                                  {io::EXN_ELEMENT, L"v"},         {io::EXN_TEXT, L"text & more\n"},
                                  {io::EXN_ELEMENT_END, L"scene"}};
    for (const SExpected& step : expected)
    {
        ASSERT_TRUE(xml->read());
        EXPECT_EQ(xml->getNodeType(), step.Type);
        const bool named = step.Type == io::EXN_ELEMENT || step.Type == io::EXN_ELEMENT_END;
        EXPECT_STREQ(named ? xml->getNodeName() : xml->getNodeData(), step.NameOrData);
        if (step.Type == io::EXN_ELEMENT && std::wcscmp(step.NameOrData, L"v") == 0)
        {
            EXPECT_TRUE(xml->isEmptyElement());
            // Blanks around a number are ignored, and an exponent is understood: -1.5e2 is -150.
            EXPECT_EQ(xml->getAttributeValueAsInt(L"x"), 7);
            EXPECT_FLOAT_EQ(xml->getAttributeValueAsFloat(L"y"), -150.f);
            EXPECT_EQ(xml->getAttributeValueAsInt(L"z"), 0); // decimal only
        }
    }
    EXPECT_FALSE(xml->read());
    xml->drop();
}

TEST_F(XML, Utf16SourceIsReported)
{
    // "<a b='\u00e9'/>" in UTF-16 little endian with its byte-order mark.
    const std::u16string units = u"\xfeff<a b='\u00e9'/>";
    std::string bytes;
    for (char16_t unit : units)
    {
        // The low byte goes first whatever the byte order of the machine: the mark U+FEFF becomes
        // ff fe and U+00E9 becomes e9 00.
        bytes.push_back(static_cast<char>(unit & 0xff));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    io::IXMLReaderUTF8* xml = over<io::IXMLReaderUTF8>(bytes, "wide.xml", &io::CFileSystem::createXMLReaderUTF8);
    ASSERT_NE(xml, nullptr);
    ASSERT_TRUE(xml->read());
    // Source and parser format are independent: the source is UTF-16, yet this reader hands out
    // UTF-8, so the unit 00e9 comes back as two bytes.
    EXPECT_EQ(xml->getSourceFormat(), io::ETF_UTF16_LE);
    EXPECT_STREQ(xml->getNodeName(), "a");
    EXPECT_STREQ(xml->getAttributeValue("b"), "\xc3\xa9");
    xml->drop();
}

TEST_F(XML, DamagedFileStopsWithOneLineNamingIt)
{
    // A long good run before the damage, so that it lies beyond what the parser takes in at once.
    std::string longPrefix = "<root>";
    // 6 bytes of root and 3000 times 4 make 12006 bytes. The nodes are root plus 3000 empty
    // elements, hence the 3001 below.
    for (int i = 0; i < 3000; ++i)
        longPrefix += "<i/>";
    struct SCase
    {
        std::string Text;
        int GoodNodes; // the nodes before the damage: the reader may stop earlier, never later
    };
    // In the first case root and a come before the fault, which makes 2. A repeated attribute
    // spoils the very first tag and leaves 0.
    const SCase cases[] = {
        {"<root><a></b></root>", 2},                    // mismatched closing tag
        {"<root><a x=\"1\"", 1},                        // cut off inside a tag
        {"<root>&nosuch;</root>", 1},                    // undeclared entity
        {"<root a=\"1\" a=\"2\"/>", 0},                  // attribute twice
        {"", 0},                                         // empty file
        {"\x01\x02garbage\xff\xfe", 0},                  // not XML at all
        {"<root>\xc3\x28</root>", 1},                    // broken UTF-8
        {"<a/><b/>", 1},                                 // two roots
        {longPrefix + "</wrong>", 3001},                 // damage far into the file
        {longPrefix, 3001},                              // cut off after many nodes
        {std::string("\xff\xfe<\0a\0>\0\x00\xd8x\0<\0/\0a\0>\0", 18), 1}, // UTF-16 with a lone surrogate
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.Text.substr(0, 40));
        iotest::CCapturingLogger log;
        io::IXMLReaderUTF8* xml = over<io::IXMLReaderUTF8>(test.Text, "damaged.xml",
                                                           &io::CFileSystem::createXMLReaderUTF8);
        // Even an empty or unreadable text gives a reader; the damage comes out later, when read()
        // returns false.
        ASSERT_NE(xml, nullptr);
        int nodes = 0;
        // No case has a valid closing tag ahead of its damage, so an end node would mean that the
        // parser went on past the fault.
        bool rootClosed = false;
        while (xml->read())
        {
            ++nodes;
            rootClosed = rootClosed || xml->getNodeType() == io::EXN_ELEMENT_END;
        }
        EXPECT_LE(nodes, test.GoodNodes);
        // The upper bound alone would also pass for a reader that gave nothing, so the long cases
        // need a lower bound as well.
        if (test.GoodNodes > 1000)
            EXPECT_GT(nodes, 1000); // the good part is still handed out
        EXPECT_FALSE(rootClosed);
        EXPECT_FALSE(xml->read());
        // read() has returned false twice by now, once to end the loop and once above, yet the
        // fault is logged a single time.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.has("damaged.xml", ELL_ERROR));
        xml->drop();
    }
}

TEST_F(XML, AReaderThatReportsNoFaultsStopsAtTheDamageWithoutALogLine)
{
    struct SCase
    {
        const char* Text;
        int GoodNodes;
    };
    const SCase cases[] = {{"<root><a></b></root>", 2}, {"<root><a x=\"1\"", 1}, {"\x01\x02garbage", 0}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.Text);
        iotest::CCapturingLogger log;
        // The literals outlive the file, so it is told not to free them and no copy is needed.
        // strlen fits because none of these texts holds a zero byte.
        io::IReadFile* file = m_fs.createMemoryReadFile(test.Text,
                                                        static_cast<s32>(std::strlen(test.Text)), "quiet.xml", false);
        // The second argument switches the fault reports off. The node limits stay those of the
        // reporting reader.
        io::IXMLReaderUTF8* xml = m_fs.createXMLReaderUTF8(file, false);
        file->drop();
        ASSERT_NE(xml, nullptr);
        int nodes = 0;
        while (xml->read())
            ++nodes;
        EXPECT_LE(nodes, test.GoodNodes);
        EXPECT_FALSE(xml->read());
        EXPECT_TRUE(log.lines().empty());
        xml->drop();
    }
    // The same damage through a reporting reader is logged, so the silence above is the switch's doing.
    iotest::CCapturingLogger log;
    io::IXMLReaderUTF8* xml =
        over<io::IXMLReaderUTF8>("<root><a></b></root>", "loud.xml", &io::CFileSystem::createXMLReaderUTF8);
    ASSERT_NE(xml, nullptr);
    while (xml->read())
    {
    }
    EXPECT_TRUE(log.has("loud.xml", ELL_ERROR));
    xml->drop();
}

TEST_F(XML, MissingFilesGiveNull)
{
    const std::string missing = m_dir.file("none.xml");
    EXPECT_EQ(m_fs.createXMLReader(missing.c_str()), nullptr);
    EXPECT_EQ(m_fs.createXMLReaderUTF8(missing.c_str()), nullptr);
    // The cast chooses the overload taking a file; a bare nullptr could also mean the one taking a
    // path.
    EXPECT_EQ(m_fs.createXMLReader(static_cast<io::IReadFile*>(nullptr)), nullptr);
    EXPECT_EQ(m_fs.createXMLReaderUTF8(static_cast<io::IReadFile*>(nullptr)), nullptr);
    EXPECT_EQ(m_fs.createXMLWriter(static_cast<io::IWriteFile*>(nullptr)), nullptr);
    EXPECT_EQ(m_fs.createXMLWriter(m_dir.file("no/such/folder/out.xml").c_str()), nullptr);
}

TEST_F(XML, WriterOverAnOpenFileKeepsItAndWritesUtf8)
{
    const std::string path = m_dir.file("open.xml");
    io::IWriteFile* file = m_fs.createAndWriteFile(path.c_str());
    ASSERT_NE(file, nullptr);
    io::IXMLWriter* writer = m_fs.createXMLWriter(file);
    file->drop(); // the writer keeps its own reference
    ASSERT_NE(writer, nullptr);
    writer->writeXMLHeader();
    writer->writeElement(L"e", true, L"k", L"\u00e9<&>");
    // Releases the last reference, which closes the file so that its whole content can be read
    // back below.
    writer->drop();

    io::IReadFile* in = m_fs.createAndOpenFile(path.c_str());
    ASSERT_NE(in, nullptr);
    const std::vector<u8> bytes = iotest::readAll(in);
    in->drop();
    const std::string text(bytes.begin(), bytes.end());
    // The header brings its own line break, while nothing follows the element as writeLineBreak()
    // was not called. U+00E9 is written as its two bytes and not as a character reference.
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<e k=\"\xc3\xa9&lt;&amp;&gt;\"/>");
}

} // namespace
