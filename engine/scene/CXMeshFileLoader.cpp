#include "engine/scene/CXMeshFileLoader.h"

#include "engine/io/IReadFile.h"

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
                skipPast('"');
            else if (c == '<')
            {
                skipPast('>');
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

    //! Whether the token just read began a statement (the file's start, or after a brace or separator) rather than
    //! following another word, as a block's name follows its kind.
    bool beganStatement() const { return m_statement; }

    //! The next token as a count or an index; false when it is none.
    bool nextInteger(long& value) { return toInteger(next(), value); }

    //! Skips the next count numbers; false when the file ends first.
    bool skip(long count)
    {
        for (long i = 0; i < count; ++i)
            if (next().empty())
                return false;
        return true;
    }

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
    void skipPast(u8 close)
    {
        ++m_at;
        while (m_at < m_bytes.size() && m_bytes[m_at] != close)
            ++m_at;
        ++m_at;
    }

    const std::vector<u8>& m_bytes;
    size_t m_at;
    bool m_statement = false;
    bool m_atStart = true;
};

//! Reads a block's list: a count of points (three numbers each), then a count of faces, each a corner count and its
//! indices. False when an index lies outside the points or the list breaks off.
bool facesInRange(CXTextTokens& tokens)
{
    long points = 0, faces = 0;
    // The block's name, when it has one, comes first.
    std::string first = tokens.next();
    if (!first.empty() && !std::isdigit(static_cast<unsigned char>(first[0])))
        first = tokens.next();
    if (!toInteger(first, points) || points < 0 || points > 0x1000000 || !tokens.skip(points * 3))
        return false;
    if (!tokens.nextInteger(faces) || faces < 0)
        return false;
    for (long f = 0; f < faces; ++f)
    {
        long corners = 0;
        if (!tokens.nextInteger(corners) || corners < 0)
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

//! Every mesh's faces, and every normal list's faces, name points the block holds. Assimp's reader takes the indices
//! as they stand and reads past its arrays otherwise.
bool textFacesInRange(const std::vector<u8>& bytes)
{
    CXTextTokens tokens(bytes);
    // A kind's word only where a statement begins: in "template Mesh" and "Frame Mesh" it is a name.
    for (std::string token = tokens.next(); !token.empty(); token = tokens.next())
        if ((token == "Mesh" || token == "MeshNormals") && tokens.beganStatement() && !facesInRange(tokens))
            return false;
    return true;
}

} // namespace

bool CXMeshFileLoader::refuses(io::IReadFile* file) const
{
    std::vector<u8> bytes;
    if (!readWhole(file, bytes))
        return true;
    file->seek(0);
    // The header: "xof ", the version, then the format.
    if (bytes.size() < 16 || bytes[8] != 't' || bytes[9] != 'x' || bytes[10] != 't')
        return false;
    for (u8 byte : bytes)
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            return true;
    return !textFacesInRange(bytes);
}

} // namespace scene
} // namespace irr
