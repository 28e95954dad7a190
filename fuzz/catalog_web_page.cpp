// The top-deals page's bytes as the web view reads them: text and links, each link resolved against the page,
// and the text wrapped as the page's labels measure it.
#include "platform/views/CFontRenderer.h"
#include "platform/views/CWebView.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string page(reinterpret_cast<const char*>(data), size);
    for (const auto& [href, text] : platform::CWebView::parse(page))
    {
        platform::CWebView::resolve("http://redirect.invalid/redir/topdeals/index.php?a=1", href);
        platform::CFontRenderer::shared().measureGlyphs(text, {22, platform::SFont::Regular}, {728, 4000});
    }
    return 0;
}
