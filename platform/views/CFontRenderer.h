// Text of the view toolkit through FreeType (the DejaVu fonts; for what they lack Droid Sans Fallback, then Nanum
// Gothic, which has the Hangul syllables Droid Sans Fallback lacks):
// measuring with word wrap and rendering into an alpha bitmap. Measuring goes through a hook that tests may replace.
#pragma once

#include "platform/views/SFont.h"
#include "platform/views/SViewGeometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform
{

class CFontRenderer
{
public:
    //! Size of text wrapped within a width (0 lines: as many as fit in the height).
    using MeasureHook = std::function<SSize(const std::string& text, const SFont& font, SSize constraint)>;

    static CFontRenderer& shared();
    ~CFontRenderer();

    //! The size text takes, wrapped at words within constraint.width, no taller than constraint.height.
    static SSize measure(const std::string& text, const SFont& font, SSize constraint);
    //! Replaces measuring (null restores FreeType's).
    static void setMeasureHook(MeasureHook hook);

    //! FreeType's measure, whatever the hook.
    SSize measureGlyphs(const std::string& text, const SFont& font, SSize constraint, int maxLines = 0);
    //! Renders text into an 8-bit coverage bitmap of width x height; align 0 left, 1 centre, 2 right.
    std::vector<uint8_t> render(const std::string& text, const SFont& font, int width, int height, int align,
                                int maxLines);
    bool available() const { return m_faces[0] != nullptr; }

    //! UTF-8 to code points: each byte that starts no well-formed character (overlong, a surrogate, past U+10FFFF,
    //! cut short) becomes U+FFFD.
    static std::vector<uint32_t> decode(const std::string& text);

private:
    CFontRenderer();
    struct SLine
    {
        std::vector<uint32_t> codes;
        float width = 0;
    };
    void* face(const SFont& font);
    float advance(void* face, uint32_t code);
    //! The face that draws a code point: the style's own, else the first fallback that has the glyph.
    void* glyphFace(void* face, uint32_t code) const;
    std::vector<SLine> layout(const std::string& text, const SFont& font, float maxWidth, int maxLines);
    float lineHeight(const SFont& font);

    void* m_library = nullptr;
    void* m_faces[3] = {};
    static constexpr int kFallbacks = 2;
    void* m_fallbacks[kFallbacks] = {};
};

} // namespace platform
