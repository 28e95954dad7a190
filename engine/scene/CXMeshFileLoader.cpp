#include "engine/scene/CXMeshFileLoader.h"

#include "engine/io/IReadFile.h"
#include "engine/scene/CMeshFileCursor.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace irr
{
namespace scene
{

namespace
{

//! Letters, digits and the signs of numbers: what words and numbers are made of.
bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '+';
}

//! The whole token as a count or an index; false when it is none.
bool toInteger(const std::string& token, long& value)
{
    if (token.empty() || !(std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-'))
        return false;
    char* end = nullptr;
    value = std::strtol(token.c_str(), &end, 10);
    return *end == '\0';
}

//! The words and numbers of a text file after its 16-byte header; separators, braces, strings and comments dropped.
class CXTextTokens
{
public:
    explicit CXTextTokens(const std::vector<u8>& bytes) : m_bytes(bytes), m_at(16) {}

    //! The next word or number; empty at the end.
    std::string next()
    {
        if (m_hasPending)
        {
            m_hasPending = false;
            return m_pending;
        }
        bool statement = m_atStart;
        m_atStart = false;
        while (m_at < m_bytes.size())
        {
            const char c = static_cast<char>(m_bytes[m_at]);
            if (c == '/' && m_at + 1 < m_bytes.size() && m_bytes[m_at + 1] == '/')
                skipLine();
            else if (c == '#')
                skipLine();
            else if (c == '"')
            {
                // Names are quoted on one line; a quote left open would hide the rest of the file from the scan.
                if (!skipString())
                {
                    m_broken = true;
                    return std::string();
                }
            }
            else if (c == '<')
            {
                // Only a template's GUID stands in angle brackets. Skipping an unclosed one to some later '>' would
                // hide the blocks between from the scan, which Assimp reads as words all the same.
                if (!skipGuid())
                {
                    m_broken = true;
                    return std::string();
                }
                statement = true;
            }
            else if (isWordChar(c))
            {
                m_statement = statement;
                return word();
            }
            else
            {
                // What follows a brace or a separator starts a new statement; a word after a word is its name.
                if (c == '{' || c == '}' || c == ';' || c == ',')
                    statement = true;
                ++m_at;
            }
        }
        return std::string();
    }

    //! Moves past the next block of a kind the scan checks ("Mesh", "MeshNormals", "SkinWeights",
    //! "MeshMaterialList") and its name;
    //! false at the end. A kind's word counts only where a statement begins: in "template Mesh" and "Frame Mesh"
    //! it is a name.
    bool nextBlock(std::string& kind)
    {
        for (std::string token = next(); !token.empty(); token = next())
        {
            if ((token != "Mesh" && token != "MeshNormals" && token != "SkinWeights" && token != "MeshMaterialList") ||
                !m_statement)
                continue;
            kind = token;
            // The block's name, when it has one, comes first; a number is already the block's data.
            std::string name = next();
            if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])))
            {
                m_pending = name;
                m_hasPending = true;
            }
            return true;
        }
        return false;
    }

    //! The next token as a count or an index; false when it is none.
    bool nextInteger(long& value) { return toInteger(next(), value); }

    //! Skips the next count numbers; false when the file ends first.
    bool skipNumbers(long count)
    {
        for (long i = 0; i < count; ++i)
            if (next().empty())
                return false;
        return true;
    }

    bool skipIntegers(long count) { return skipNumbers(count); }

    //! A bone's joint name is a quoted string, which the words leave out already.
    bool skipName() { return true; }

    //! Whether what follows a material list's face indices (separators aside) is a material: a reference in
    //! braces or a "Material" block. Anything else the reader would skip together with the block after it.
    bool listGivesMaterial() const
    {
        size_t at = m_at;
        while (at < m_bytes.size())
        {
            const char c = static_cast<char>(m_bytes[at]);
            if (c == ';' || std::isspace(static_cast<unsigned char>(c)))
                ++at;
            else if (c == '{')
                return true;
            else
            {
                const size_t begin = at;
                while (at < m_bytes.size() && isWordChar(static_cast<char>(m_bytes[at])))
                    ++at;
                return std::string(m_bytes.begin() + static_cast<long>(begin),
                                   m_bytes.begin() + static_cast<long>(at)) == "Material";
            }
        }
        return false;
    }

    unsigned long bytesLeft() const
    {
        return static_cast<unsigned long>(m_bytes.size() - std::min(m_at, m_bytes.size()));
    }

    //! Text numbers carry no list lengths that could run on into the next block.
    bool blockNumbersEnded() const { return true; }
    //! Only the checked kinds are offered as blocks.
    bool otherNumbers(const std::string&) { return true; }
    //! False after an angle bracket that closes no GUID.
    bool whole() const { return !m_broken; }

private:
    std::string word()
    {
        const size_t begin = m_at;
        while (m_at < m_bytes.size() && isWordChar(static_cast<char>(m_bytes[m_at])))
            ++m_at;
        return std::string(m_bytes.begin() + static_cast<long>(begin), m_bytes.begin() + static_cast<long>(m_at));
    }
    void skipLine()
    {
        while (m_at < m_bytes.size() && m_bytes[m_at] != '\n')
            ++m_at;
    }
    //! Moves past "<...>" holding hexadecimal digits and dashes, a GUID's 36 at most; false when it is not one.
    bool skipGuid()
    {
        size_t at = m_at + 1;
        while (at < m_bytes.size() && at - m_at <= 36 &&
               (std::isxdigit(static_cast<unsigned char>(m_bytes[at])) || m_bytes[at] == '-'))
            ++at;
        if (at >= m_bytes.size() || m_bytes[at] != '>')
            return false;
        m_at = at + 1;
        return true;
    }
    //! Moves past a quoted string that closes on its own line; false when it does not.
    bool skipString()
    {
        size_t at = m_at + 1;
        while (at < m_bytes.size() && m_bytes[at] != '"' && m_bytes[at] != '\n')
            ++at;
        if (at >= m_bytes.size() || m_bytes[at] != '"')
            return false;
        m_at = at + 1;
        return true;
    }

    const std::vector<u8>& m_bytes;
    size_t m_at;
    bool m_statement = false;
    bool m_atStart = true;
    std::string m_pending;
    bool m_hasPending = false;
    bool m_broken = false;
};

//! A count read from the file, which must fit in what is left of it (every number takes a byte at least): Assimp
//! sizes its arrays by it before reading a single element.
template <class Tokens> bool nextCount(Tokens& tokens, long& count)
{
    return tokens.nextInteger(count) && count >= 0 && static_cast<unsigned long>(count) <= tokens.bytesLeft();
}

//! The tokens of a binary file after its 16-byte header, read as Assimp's reader reads them: a block's kind and name
//! are name tokens; its numbers come one at a time out of integer and float lists (a list token, its length, then
//! its values), a number outside a list standing alone behind a token of its own.
class CXBinaryTokens
{
public:
    CXBinaryTokens(const std::vector<u8>& bytes, u32 floatSize)
        : m_bytes(bytes.data()), m_cursor(bytes.data(), bytes.size()), m_size(bytes.size()), m_floatSize(floatSize)
    {
        m_cursor.seek(16);
    }

    //! Moves past the next block the reader reads numbers from, its name and its opening brace; false at the end.
    //! The reader knows a block by its kind only inside the blocks that hold it (a mesh in a frame, normals in a
    //! mesh, ...) and skips any other token by token, so the open blocks are followed here too. A name token is a
    //! kind only where it does not follow a name or "template"; one not followed by an optional name, an optional
    //! identifier and an opening brace is a reference or a template's member, not a block.
    bool nextBlock(std::string& kind)
    {
        u16 previous = 0;
        for (u16 code = 0; nextToken(code, kind); previous = code)
        {
            if (code == CLOSE_BRACE)
            {
                if (!m_open.empty())
                    m_open.pop_back();
                continue;
            }
            if (code == OPEN_BRACE)
                m_open.emplace_back();
            if (code != NAME || previous == NAME || previous == TEMPLATE ||
                !readInside(kind, m_open.empty() ? std::string("top") : m_open.back()))
                continue;
            const size_t after = m_cursor.position();
            std::string name;
            u16 next = 0;
            bool ok = nextToken(next, name);
            if (ok && next == NAME)
                ok = nextToken(next, name);
            if (ok && next == GUID)
                ok = nextToken(next, name);
            if (ok && next == OPEN_BRACE)
            {
                m_open.push_back(kind);
                return true;
            }
            m_cursor.seek(after);
        }
        return false;
    }

    //! The numbers of the blocks the scan does not check, read as the reader reads them so that the lists stay
    //! in step with it; false when the block's numbers break off.
    bool otherNumbers(const std::string& kind)
    {
        long count = 0;
        if (kind == "FrameTransformMatrix")
            return skipNumbers(16);
        if (kind == "Material")
            return skipNumbers(4 + 1 + 3 + 3);
        if (kind == "MeshTextureCoords")
            return nextCount(*this, count) && skipNumbers(count * 2);
        if (kind == "MeshVertexColors")
        {
            if (!nextCount(*this, count))
                return false;
            long index = 0;
            for (long i = 0; i < count; ++i)
                if (!nextInteger(index) || !skipNumbers(4))
                    return false;
            return true;
        }
        if (kind == "XSkinMeshHeader")
            return skipIntegers(3);
        if (kind == "AnimTicksPerSecond")
            return skipIntegers(1);
        if (kind == "AnimationKey")
        {
            long type = 0;
            if (!nextInteger(type) || !nextCount(*this, count))
                return false;
            for (long key = 0; key < count; ++key)
            {
                long time = 0, values = 0;
                if (!nextInteger(time) || !nextCount(*this, values) || !skipNumbers(values))
                    return false;
            }
            return true;
        }
        // Frames and animations hold blocks, not numbers.
        return true;
    }

    bool nextInteger(long& value)
    {
        u32 raw = 0;
        if (!number(INTEGER_LIST, 4, raw))
            return false;
        value = static_cast<long>(raw);
        return true;
    }

    bool skipNumbers(long count)
    {
        u32 raw = 0;
        for (long i = 0; i < count; ++i)
            if (!number(FLOAT_LIST, m_floatSize, raw))
                return false;
        return true;
    }

    bool skipIntegers(long count)
    {
        long value = 0;
        for (long i = 0; i < count; ++i)
            if (!nextInteger(value))
                return false;
        return true;
    }

    //! Whether the token after a material list's face indices (separators aside) is a material: a reference in
    //! braces or a "Material" block. Anything else the reader would skip together with the block after it.
    bool listGivesMaterial()
    {
        const CMeshFileCursor at = m_cursor;
        const bool broken = m_broken;
        u16 code = 0;
        std::string name;
        bool given = false;
        while (m_listLeft == 0 && nextToken(code, name))
        {
            if (code == SEMICOLON)
                continue;
            given = code == OPEN_BRACE || (code == NAME && name == "Material");
            break;
        }
        m_cursor = at;
        m_broken = broken;
        return given;
    }

    //! A bone's joint name: the reader takes whatever token comes.
    bool skipName()
    {
        u16 code = 0;
        std::string name;
        return nextToken(code, name);
    }

    unsigned long bytesLeft() const { return static_cast<unsigned long>(m_size - m_cursor.position()); }

    //! Whether the tokens ran to the end of the file: a name, string or list whose length runs past it would
    //! have the reader allocate for that length (or read past the end).
    bool whole() const { return !m_broken; }

    //! Whether the block's numbers used up the lists they came from. A list that runs on would hand the reader
    //! numbers where it looks for tokens; no writer makes one.
    bool blockNumbersEnded() const { return m_listLeft == 0; }

private:
    enum : u16
    {
        NAME = 1,
        STRING = 2,
        INTEGER = 3,
        GUID = 5,
        INTEGER_LIST = 6,
        FLOAT_LIST = 7,
        OPEN_BRACE = 10,
        CLOSE_BRACE = 11,
        SEMICOLON = 20,
        TEMPLATE = 31
    };

    //! The next token, with a name's or string's characters in text. False at the end, and where a length runs past it
    //! (the file is then broken off).
    bool nextToken(u16& code, std::string& text)
    {
        // A cursor that ran past the end stays where it failed.
        if (m_cursor.failed() || bytesLeft() < 2)
            return false;
        code = m_cursor.readU16();
        bool whole = true;
        switch (code)
        {
        case NAME:
        case STRING:
        {
            const u32 length = m_cursor.readU32();
            whole = !m_cursor.failed() && m_cursor.fits(length, 1);
            if (whole)
                text.assign(m_bytes + m_cursor.position(), m_bytes + m_cursor.position() + length);
            // A string ends in a separator token.
            whole = whole && m_cursor.skip(length) && (code == NAME || m_cursor.skip(2));
            break;
        }
        case INTEGER:
            whole = m_cursor.skip(4);
            break;
        case GUID:
            whole = m_cursor.skip(16);
            break;
        case INTEGER_LIST:
        case FLOAT_LIST:
        {
            const u32 count = m_cursor.readU32();
            whole =
                !m_cursor.failed() && m_cursor.skip(static_cast<u64>(count) * (code == FLOAT_LIST ? m_floatSize : 4));
            break;
        }
        default:
            break;
        }
        m_broken = m_broken || !whole;
        return whole;
    }

    //! Where the reader takes a block of this kind for one it knows (the other blocks it skips whole).
    static bool readInside(const std::string& kind, const std::string& parent)
    {
        static const char* const Places[][2] = {
            {"Frame", "top"},
            {"Frame", "Frame"},
            {"Mesh", "top"},
            {"Mesh", "Frame"},
            {"FrameTransformMatrix", "Frame"},
            {"MeshNormals", "Mesh"},
            {"MeshTextureCoords", "Mesh"},
            {"MeshVertexColors", "Mesh"},
            {"MeshMaterialList", "Mesh"},
            {"XSkinMeshHeader", "Mesh"},
            {"SkinWeights", "Mesh"},
            {"Material", "top"},
            {"Material", "MeshMaterialList"},
            {"AnimTicksPerSecond", "top"},
            {"AnimationSet", "top"},
            {"Animation", "AnimationSet"},
            {"AnimationKey", "Animation"},
        };
        for (const auto& place : Places)
            if (kind == place[0] && parent == place[1])
                return true;
        return false;
    }

    //! One number of size bytes: the next one of the current list, or a list or single integer starting here.
    //! The reader would take any token for a single number and a number of one kind out of a list of the other;
    //! no writer makes either, so they end the scan, as an empty list does (the reader's count would never end).
    bool number(u16 listCode, u32 size, u32& raw)
    {
        if (m_cursor.failed())
            return false;
        if (m_listLeft == 0)
        {
            if (bytesLeft() < 2)
                return false;
            const u16 code = m_cursor.readU16();
            if (code == listCode && bytesLeft() >= 4)
                m_listLeft = m_cursor.readU32();
            else if (code == INTEGER && listCode == INTEGER_LIST)
                m_listLeft = 1;
            else
                return false;
            m_listCode = code == INTEGER ? static_cast<u16>(INTEGER_LIST) : code;
            if (m_listLeft == 0)
                return false;
        }
        else if (m_listCode != listCode)
            return false;
        --m_listLeft;
        if (bytesLeft() < size)
            return false;
        raw = m_cursor.readU32();
        return size == 4 || m_cursor.skip(size - 4);
    }

    const u8* m_bytes;
    CMeshFileCursor m_cursor;
    size_t m_size;
    u32 m_floatSize;
    //! Numbers still to come in the current list, and its kind.
    u32 m_listLeft = 0;
    u16 m_listCode = 0;
    //! The kinds of the open blocks, innermost last; empty for blocks the reader skips.
    std::vector<std::string> m_open;
    bool m_broken = false;
};

//! Reads a block's list: a count of points (three numbers each), then a count of faces, each a corner count and its
//! indices. False when an index lies outside the points or the list breaks off.
template <class Tokens> bool facesInRange(Tokens& tokens, long& points)
{
    long faces = 0;
    if (!nextCount(tokens, points) || !tokens.skipNumbers(points * 3) || !nextCount(tokens, faces))
        return false;
    for (long f = 0; f < faces; ++f)
    {
        long corners = 0;
        if (!nextCount(tokens, corners))
            return false;
        for (long c = 0; c < corners; ++c)
        {
            long index = 0;
            if (!tokens.nextInteger(index) || index < 0 || index >= points)
                return false;
        }
    }
    return true;
}

//! A bone's weights: its joint's name, a count, then the indices of the mesh's points it moves. Assimp writes each
//! weight at its index into an array of the mesh's points without looking, so one past them overwrites the heap.
template <class Tokens> bool weightsInRange(Tokens& tokens, long points)
{
    long count = 0;
    if (!tokens.skipName() || !nextCount(tokens, count))
        return false;
    for (long i = 0; i < count; ++i)
    {
        long index = 0;
        if (!tokens.nextInteger(index) || index < 0 || index >= points)
            return false;
    }
    // The weights, then the joint's offset matrix.
    return tokens.skipNumbers(count + 16);
}

//! A material list: a count of materials, a count of faces and each face's material, then the materials. Assimp
//! picks each face's material out of the ones the list gives and reads from an empty array when it gives none.
template <class Tokens> bool materialsGiven(Tokens& tokens)
{
    long materials = 0, faces = 0;
    if (!tokens.nextInteger(materials) || !nextCount(tokens, faces) || !tokens.skipIntegers(faces))
        return false;
    return faces == 0 || tokens.listGivesMaterial();
}

//! Every mesh's faces and every normal list's faces name points their block holds, every bone's weights points
//! of its mesh, and every material list with faces gives a material.
template <class Tokens> bool indicesInRange(Tokens& tokens)
{
    long meshPoints = -1;
    for (std::string kind; tokens.nextBlock(kind);)
    {
        long points = 0;
        if (kind == "Mesh")
        {
            if (!facesInRange(tokens, points))
                return false;
            meshPoints = points;
        }
        else if (kind == "MeshNormals")
        {
            if (!facesInRange(tokens, points))
                return false;
        }
        else if (kind == "SkinWeights")
        {
            // Weights are read inside a mesh only.
            if (meshPoints >= 0 && !weightsInRange(tokens, meshPoints))
                return false;
        }
        else if (kind == "MeshMaterialList")
        {
            if (!materialsGiven(tokens))
                return false;
        }
        else if (!tokens.otherNumbers(kind))
            return false;
        if (!tokens.blockNumbersEnded())
            return false;
    }
    return tokens.whole();
}

} // namespace

bool CXMeshFileLoader::refuses(io::IReadFile* file) const
{
    std::vector<u8> bytes;
    if (!readWhole(file, bytes))
        return true;
    file->seek(0);
    // The header: "xof ", the version, the format ("txt ", "bin ", or either compressed), the float size.
    if (bytes.size() < 16)
        return false;
    const std::string format(bytes.begin() + 8, bytes.begin() + 12);
    if (format == "tzip" || format == "bzip")
        return true;
    if (format == "bin ")
    {
        const std::string floatSize(bytes.begin() + 12, bytes.begin() + 16);
        if (floatSize != "0032" && floatSize != "0064")
            return true;
        CXBinaryTokens tokens(bytes, floatSize == "0032" ? 4 : 8);
        return !indicesInRange(tokens);
    }
    if (bytes[8] != 't' || bytes[9] != 'x' || bytes[10] != 't')
        return false;
    for (u8 byte : bytes)
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            return true;
    CXTextTokens tokens(bytes);
    return !indicesInRange(tokens);
}

} // namespace scene
} // namespace irr
