// The attribute container as XML: every type written and read back, the element the reader starts on, values of
// unknown types, empty and nested elements, and files that end too soon.
#include "engine/io/CAttributes.h"
#include "engine/io/CFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/io/IXMLReader.h"
#include "engine/io/IXMLWriter.h"

#include "tests/tools/content/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace irr;

const c8* const g_xmlCulling[] = {"false", "box", "frustum_box", nullptr};

class AttributesXML : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.valid()); }

    //! Writes attributes (under elementName when given) and returns the file's text.
    std::string write(io::IAttributes& attributes, const wchar_t* elementName = nullptr)
    {
        const std::string path = m_dir.file("out.xml");
        io::IXMLWriter* writer = m_fs.createXMLWriter(path.c_str());
        EXPECT_NE(writer, nullptr);
        if (!writer)
            return {};
        EXPECT_TRUE(attributes.write(writer, true, elementName));
        writer->drop();
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    //! A wide reader over text; the caller drops it.
    io::IXMLReader* reader(const std::string& text)
    {
        c8* copy = new c8[text.size() + 1];
        std::memcpy(copy, text.c_str(), text.size() + 1);
        io::IReadFile* file = m_fs.createMemoryReadFile(copy, static_cast<s32>(text.size()), "in.xml", true);
        io::IXMLReader* xml = m_fs.createXMLReader(file);
        file->drop();
        return xml;
    }

    //! Moves xml to the first element of the name.
    static bool seek(io::IXMLReader* xml, const wchar_t* name)
    {
        while (xml->read())
            if (xml->getNodeType() == io::EXN_ELEMENT && std::wcscmp(xml->getNodeName(), name) == 0)
                return true;
        return false;
    }

    ziptest::CScratchDir m_dir;
    io::CFileSystem m_fs;
};

TEST_F(AttributesXML, EveryTypeComesBackWithItsTypeNameAndValue)
{
    io::CAttributes out;
    core::CMatrix4 m;
    m.setTranslation(core::vector3df(1, 2, 3));
    out.addInt("Id", -7);
    out.addFloat("Fovy", 1.25f);
    out.addString("Name", "caf\xc3\xa9 & <hero> \"q\"");
    out.addBool("Visible", true);
    out.addEnum("AutomaticCulling", "frustum_box", g_xmlCulling);
    out.addColor("Shadow", video::SColor(150, 1, 2, 3));
    out.addColorf("AmbientLight", video::SColorf(0.25f, 0.5f, 0.75f, 1.0f));
    out.addVector3d("Position", core::vector3df(1.5f, -2.0f, 3.25f));
    out.addPosition2d("Pos2", core::position2di(4, -5));
    out.addDimension2d("Size", core::dimension2di(640, 480));
    out.addRect("Rect", core::recti(1, 2, 3, 4));
    out.addMatrix("Matrix", m);
    out.addQuaternion("Rotation", core::quaternion(0.0f, 0.6f, 0.0f, 0.8f));
    out.addBox3d("Box", core::aabbox3df(core::vector3df(-1, -2, -3), core::vector3df(4, 5, 6)));
    out.addInt("Id", 8); // a second value under a name kept in order
    out.addTexture("Texture1", nullptr);

    const std::string text = write(out);
    EXPECT_NE(text.find("<attributes>"), std::string::npos);
    EXPECT_NE(text.find("<int name=\"Id\" value=\"-7\"/>"), std::string::npos);
    EXPECT_NE(text.find("<enum name=\"AutomaticCulling\" value=\"frustum_box\"/>"), std::string::npos);

    io::IXMLReader* xml = reader(text);
    ASSERT_NE(xml, nullptr);
    io::CAttributes in;
    ASSERT_TRUE(in.read(xml));
    xml->drop();

    ASSERT_EQ(in.getAttributeCount(), out.getAttributeCount());
    for (u32 i = 0; i < out.getAttributeCount(); ++i)
    {
        const s32 index = static_cast<s32>(i);
        SCOPED_TRACE(out.getAttributeName(index));
        EXPECT_STREQ(in.getAttributeName(index), out.getAttributeName(index));
        EXPECT_EQ(in.getAttributeType(index), out.getAttributeType(index));
        EXPECT_EQ(in.getAttributeAsString(index), out.getAttributeAsString(index));
    }
    EXPECT_STREQ(in.getAttributeAsString("Name").c_str(), "caf\xc3\xa9 & <hero> \"q\"");
    EXPECT_EQ(in.getAttributeAsFloat("Fovy"), 1.25f);
    EXPECT_EQ(in.getAttributeAsColor("Shadow"), video::SColor(150, 1, 2, 3));
    EXPECT_EQ(in.getAttributeAsMatrix("Matrix"), m);
    EXPECT_EQ(in.getAttributeAsQuaternion("Rotation"), core::quaternion(0.0f, 0.6f, 0.0f, 0.8f));
    // The file names only the chosen literal; the reader's list finds it.
    EXPECT_EQ(in.getAttributeAsEnumeration("AutomaticCulling", g_xmlCulling), 2);
    EXPECT_EQ(in.getAttributeAsInt(14), 8);
    // Without a driver a texture cannot be loaded: the value is there, empty.
    EXPECT_EQ(in.getAttributeType("Texture1"), io::EAT_TEXTURE);
    EXPECT_EQ(in.getAttributeAsTexture("Texture1"), nullptr);
}

TEST_F(AttributesXML, TheElementIsFoundOrMustBeTheCurrentOne)
{
    io::CAttributes out;
    out.addInt("Count", 3);
    const std::string text = write(out, L"settings");
    EXPECT_NE(text.find("<settings>"), std::string::npos);

    // Not standing on it: found further on, unless only the current element may be read.
    io::IXMLReader* xml = reader(text);
    io::CAttributes in;
    EXPECT_FALSE(in.read(xml, true, L"settings"));
    EXPECT_TRUE(in.read(xml, false, L"settings"));
    EXPECT_EQ(in.getAttributeAsInt("Count"), 3);
    xml->drop();

    xml = reader(text);
    ASSERT_TRUE(seek(xml, L"settings"));
    EXPECT_TRUE(in.read(xml, true, L"settings"));
    EXPECT_EQ(in.getAttributeCount(), 1u);
    // The reader is left on the element's end.
    EXPECT_EQ(xml->getNodeType(), io::EXN_ELEMENT_END);
    xml->drop();

    // Under another name there is nothing to read.
    xml = reader(text);
    EXPECT_FALSE(in.read(xml));
    EXPECT_EQ(in.getAttributeCount(), 0u);
    xml->drop();
    EXPECT_FALSE(in.read(nullptr));
    EXPECT_FALSE(out.write(nullptr));
}

TEST_F(AttributesXML, OddContentsAreWalkedOver)
{
    const std::string text = "<doc><attributes/><after><int name=\"Stolen\" value=\"1\"/></after>"
                             "<attributes><mystery name=\"M\" value=\"1\"/><float name=\"F\" value=\"2.5\"/>"
                             "<group><int name=\"Inner\" value=\"4\"/></group><int name=\"Last\" value=\"5\"/>"
                             "</attributes><int name=\"Outside\" value=\"6\"/></doc>";
    io::IXMLReader* xml = reader(text);
    ASSERT_TRUE(seek(xml, L"attributes"));
    io::CAttributes in;
    // "<attributes/>" holds nothing and does not take the elements after it.
    EXPECT_TRUE(in.read(xml, true));
    EXPECT_EQ(in.getAttributeCount(), 0u);

    ASSERT_TRUE(seek(xml, L"attributes"));
    EXPECT_TRUE(in.read(xml, true));
    // Unknown types are skipped; values inside other elements are read; the inner end does not end the list.
    EXPECT_FALSE(in.existsAttribute("M"));
    EXPECT_EQ(in.getAttributeAsFloat("F"), 2.5f);
    EXPECT_EQ(in.getAttributeAsInt("Inner"), 4);
    EXPECT_EQ(in.getAttributeAsInt("Last"), 5);
    EXPECT_FALSE(in.existsAttribute("Outside"));
    xml->drop();

    // A file that ends inside the element.
    xml = reader("<attributes><int name=\"A\" value=\"1\"/>");
    EXPECT_FALSE(in.read(xml));
    xml->drop();
}

} // namespace
