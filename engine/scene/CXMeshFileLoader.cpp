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

//! Passes over count integers of either reader; false where they break off.
template <class Tokens> bool skipIntegers(Tokens& tokens, long count)
{
    long value = 0;
    for (long i = 0; i < count; ++i)
        if (!tokens.nextInteger(value))
            return false;
    return true;
}

//! Whether c ends a token of the text reader without being whitespace.
bool isDelimiter(char c)
{
    return c == ';' || c == ',' || c == '{' || c == '}';
}

//! A text file after its header's line, cut into tokens and read inside its blocks as Assimp's text reader reads
//! it: a number ends at the first character that cannot continue it ("3l4" is a 3 and then a word; a comma
//! between digits is a decimal point of a float, so "0,2" is one number) and must be followed by a ';' or ',';
//! vectors and faces may be followed by one more. Counting numbers any other way puts the scan out of step with the
//! reader on such files, and it would check other numbers than the reader takes for faces.
class CXTextTokens
{
public:
    explicit CXTextTokens(const std::vector<u8>& bytes) : m_bytes(bytes), m_at(16)
    {
        // The reader starts on the line after the header.
        skipLine(m_at);
    }

    //! Moves past the next block of a kind the scan checks ("Mesh", "MeshNormals", "SkinWeights",
    //! "MeshMaterialList"), its name and its opening brace; false at the end. The file is cut into the reader's
    //! own tokens (a quote, an angle bracket or a '#' inside a word hides nothing from it), and a kind counts only
    //! where a statement begins: after a brace or a separator, not in "template Mesh" or "Frame Mesh".
    bool nextBlock(std::string& kind)
    {
        for (std::string word = token(m_at); !word.empty(); word = token(m_at))
        {
            const bool statement = m_statement;
            m_statement = word.size() == 1 && isDelimiter(word[0]);
            if (!statement ||
                (word != "Mesh" && word != "MeshNormals" && word != "SkinWeights" && word != "MeshMaterialList"))
                continue;
            kind = word;
            // An optional name, then the brace; the reader gives up on anything else.
            const std::string nameOrBrace = token(m_at);
            if (nameOrBrace != "{" && token(m_at) != "{")
                return fail();
            // The token after the numbers the scan reads from the block starts a statement (a block inside it).
            m_statement = true;
            return true;
        }
        return false;
    }

    //! The next integer and its separator, as the reader reads it (unsigned, wrapping as it does); false where the
    //! reader gives up.
    bool nextInteger(long& value)
    {
        u32 number = 0;
        if (!integer(number))
            return fail();
        value = static_cast<long>(number);
        return true;
    }

    bool skipNumbers(long count)
    {
        for (long i = 0; i < count; ++i)
            if (!real())
                return fail();
        return true;
    }

    //! count vectors of size numbers, each perhaps followed by one more separator.
    bool skipVectors(long count, int size)
    {
        for (long i = 0; i < count; ++i)
        {
            if (!skipNumbers(size))
                return false;
            optionalSeparator();
        }
        return true;
    }

    //! A face's indices may be followed by one more separator.
    bool faceEnded()
    {
        optionalSeparator();
        return true;
    }

    //! A bone's joint name: a quoted string (over lines, if need be) followed right away by a ';'.
    bool skipName()
    {
        skipSpace(m_at);
        if (at(m_at) != '"')
            return fail();
        size_t end = m_at + 1;
        while (end < m_bytes.size() && at(end) != '"')
            ++end;
        if (end + 1 >= m_bytes.size() || at(end + 1) != ';')
            return fail();
        m_at = end + 2;
        return true;
    }

    //! Whether what follows a material list's face indices (separators aside) is a material: a reference in
    //! braces or a "Material" block. Anything else the reader would skip together with the block after it.
    bool listGivesMaterial() const
    {
        size_t i = m_at;
        std::string next = token(i);
        while (next == ";")
            next = token(i);
        return next == "{" || next == "Material";
    }

    unsigned long bytesLeft() const
    {
        return static_cast<unsigned long>(m_bytes.size() - std::min(m_at, m_bytes.size()));
    }

    //! Text numbers carry no list lengths that could run on into the next block.
    bool blockNumbersEnded() const { return true; }
    //! Only the checked kinds are offered as blocks.
    bool otherNumbers(const std::string&) { return true; }
    //! False after a block head or a number the reader gives up on.
    bool whole() const { return !m_broken; }

private:
    //! The byte at i; past the end, the zero the reader puts there.
    char at(size_t i) const { return i < m_bytes.size() ? static_cast<char>(m_bytes[i]) : '\0'; }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    bool fail()
    {
        m_broken = true;
        return false;
    }

    //! Moves past the rest of the line and the character that ends it (either line end counts).
    void skipLine(size_t& i) const
    {
        while (i < m_bytes.size() && at(i) != '\n' && at(i) != '\r')
            ++i;
        if (i < m_bytes.size())
            ++i;
    }

    //! Whitespace and comments ("//" or "#" where a token would start).
    void skipSpace(size_t& i) const
    {
        for (;;)
        {
            while (i < m_bytes.size() && std::isspace(static_cast<unsigned char>(at(i))))
                ++i;
            if (i >= m_bytes.size())
                return;
            if ((at(i) == '/' && at(i + 1) == '/') || at(i) == '#')
                skipLine(i);
            else
                return;
        }
    }

    //! The reader's token: up to whitespace or a delimiter, or the delimiter alone; empty at the end.
    std::string token(size_t& i) const
    {
        skipSpace(i);
        std::string text;
        while (i < m_bytes.size() && !std::isspace(static_cast<unsigned char>(at(i))))
        {
            if (isDelimiter(at(i)))
            {
                if (text.empty())
                    text.push_back(at(i++));
                break;
            }
            text.push_back(at(i++));
        }
        return text;
    }

    //! A number's end must be a ';' or ',' token.
    bool separator()
    {
        const std::string next = token(m_at);
        return next == ";" || next == ",";
    }

    void optionalSeparator()
    {
        skipSpace(m_at);
        if (m_at < m_bytes.size() && (at(m_at) == ';' || at(m_at) == ','))
            ++m_at;
    }

    //! An optional '-', digits, then a separator; the value wraps in 32 bits as the reader's does.
    bool integer(u32& value)
    {
        skipSpace(m_at);
        const bool negative = at(m_at) == '-';
        if (negative)
            ++m_at;
        if (!isDigit(at(m_at)))
            return false;
        u32 number = 0;
        while (m_at < m_bytes.size() && isDigit(at(m_at)))
            number = number * 10u + static_cast<u32>(at(m_at++) - '0');
        value = negative ? 0u - number : number;
        return separator();
    }

    //! Digits into 64 bits; false where they overflow (the reader then leaves them unread and gives up on the
    //! separator it expects). At most maxDigits count; the rest are passed over.
    bool digits(size_t& i, unsigned maxDigits) const
    {
        if (!isDigit(at(i)))
            return false;
        u64 value = 0;
        for (unsigned count = 0; isDigit(at(i)); ++i)
        {
            if (count == maxDigits)
                continue;
            const u64 next = value * 10u + static_cast<u64>(at(i) - '0');
            if (next < value)
                return false;
            value = next;
            ++count;
        }
        return true;
    }

    bool startsWith(size_t i, const char* text, bool anyCase) const
    {
        for (; *text; ++text, ++i)
        {
            const char c = at(i);
            if (anyCase ? std::tolower(static_cast<unsigned char>(c)) != *text : c != *text)
                return false;
        }
        return true;
    }

    //! A float as the reader reads it, then a separator: the spellings of undefined numbers some exporters write,
    //! "nan" and "inf", or digits with a '.' or ',' before the fraction and an optional exponent.
    bool real()
    {
        skipSpace(m_at);
        size_t i = m_at;
        if (startsWith(i, "-1.#IND00", false) || startsWith(i, "1.#IND00", false))
            i += 9; // the reader passes nine characters over either spelling
        else if (startsWith(i, "1.#QNAN0", false))
            i += 8;
        else
        {
            if (at(i) == '-' || at(i) == '+')
                ++i;
            if (startsWith(i, "nan", true))
                i += 3;
            else if (startsWith(i, "inf", true))
                i += startsWith(i + 3, "inity", true) ? 8 : 3;
            else
            {
                const bool point = at(i) == '.' || at(i) == ',';
                if (!isDigit(at(i)) && !(point && isDigit(at(i + 1))))
                    return false;
                if (!point && !digits(i, ~0u))
                    return false;
                if ((at(i) == '.' || at(i) == ',') && isDigit(at(i + 1)))
                {
                    ++i;
                    digits(i, 15);
                }
                else if (at(i) == '.')
                    ++i;
                if (at(i) == 'e' || at(i) == 'E')
                {
                    ++i;
                    if (at(i) == '-' || at(i) == '+')
                        ++i;
                    if (!digits(i, ~0u))
                        return false;
                }
            }
        }
        m_at = std::min(i, m_bytes.size());
        return separator();
    }

    const std::vector<u8>& m_bytes;
    size_t m_at;
    //! Whether the last token ended a statement (the file's start does).
    bool m_statement = true;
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
            return skipIntegers(*this, 3);
        if (kind == "AnimTicksPerSecond")
            return skipIntegers(*this, 1);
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

    //! Vectors and faces end without a separator of their own here.
    bool skipVectors(long count, int size) { return skipNumbers(count * size); }
    bool faceEnded() const { return true; }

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
    if (!nextCount(tokens, points) || !tokens.skipVectors(points, 3) || !nextCount(tokens, faces))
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
        if (!tokens.faceEnded())
            return false;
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
    if (!tokens.nextInteger(materials) || !nextCount(tokens, faces) || !skipIntegers(tokens, faces))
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
