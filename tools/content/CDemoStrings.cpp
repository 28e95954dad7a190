// The demo string files.
#include "tools/content/CDemoStrings.h"

#include "tools/content/CDemoDancing.h"
#include "tools/content/CDemoFinalBossArena.h"
#include "tools/content/CDemoHintTexts.h"
#include "tools/content/CDemoMenuTexts.h"
#include "tools/content/CDemoOptionTexts.h"
#include "tools/content/CDemoMenus.h"
#include "tools/content/CDemoMiniGameTexts.h"
#include "tools/content/CDemoMovieOverlay.h"
#include "tools/content/CDemoScreenTexts.h"
#include "tools/content/CStringFileWriter.h"

namespace content
{
namespace
{
void putText(std::vector<std::vector<std::u16string>>& packs, int id, const std::string& utf8)
{
    std::vector<std::u16string>& pack = packs[static_cast<size_t>(id >> 10)];
    if (pack.size() <= static_cast<size_t>(id & 0x3FF))
        pack.resize(static_cast<size_t>(id & 0x3FF) + 1);
    pack[static_cast<size_t>(id & 0x3FF)] = CStringFileWriter::fromUtf8(utf8);
}
} // namespace

std::vector<CDemoBundle::SEntry> CDemoStrings::getEntries()
{
    struct SLanguage
    {
        const char* file;
        const char* title; // UTF-8
    };
    static const SLanguage languages[] = {
        {"strings/EN.bar", "Touch the screen"},
        {"strings/FR.bar", "Touchez l'\xC3\xA9"
                           "cran"},
        {"strings/DE.bar", "Bildschirm ber\xC3\xBChren"},
        {"strings/IT.bar", "Tocca lo schermo"},
        {"strings/ES.bar", "Toca la pantalla"},
        {"strings/KO.bar",
         "\xED\x99\x94\xEB\xA9\xB4\xEC\x9D\x84 \xED\x84\xB0\xEC\xB9\x98\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94"},
        {"strings/JA.bar", "\xE7\x94\xBB\xE9\x9D\xA2\xE3\x82\x92\xE3\x82\xBF\xE3\x83\x83\xE3\x83\x81"},
        {"strings/ZH.bar", "\xE8\xA7\xA6\xE6\x91\xB8\xE5\xB1\x8F\xE5\xB9\x95"},
    };
    std::vector<CDemoBundle::SEntry> entries;
    for (const SLanguage& language : languages)
    {
        std::vector<std::vector<std::u16string>> packs(CStringFileWriter::PACK_COUNT);
        for (const auto& text : CDemoMenus::getTexts(static_cast<int>(&language - languages)))
            putText(packs, text.first, text.second);
        for (const auto& text : CDemoMenuTexts::getTexts(static_cast<int>(&language - languages)))
            putText(packs, text.first, text.second);
        for (const auto& text : CDemoDancing::getTexts(static_cast<int>(&language - languages)))
            putText(packs, text.first, text.second);
        for (const auto& text : CDemoScreenTexts::getTexts(static_cast<int>(&language - languages)))
            putText(packs, text.first, text.second);
        for (const auto& text : CDemoFinalBossArena::getTexts(static_cast<int>(&language - languages)))
            putText(packs, text.first, text.second);
        for (const auto& text : CDemoMiniGameTexts::getTexts(static_cast<int>(&language - languages)))
            putText(packs, text.first, text.second);
        for (const auto& text : CDemoOptionTexts::getTexts(static_cast<int>(&language - languages)))
            putText(packs, text.first, text.second);
        for (const auto& text : CDemoMovieOverlay::getTexts(static_cast<int>(&language - languages)))
            putText(packs, text.first, text.second);
        for (const auto& text : CDemoHintTexts::getTexts(static_cast<int>(&language - languages)))
            putText(packs, text.first, text.second);
        putText(packs, TITLE_TEXT, language.title);
        entries.push_back({language.file, CStringFileWriter::write(packs)});
    }
    return entries;
}

} // namespace content
