#include "platform/views/CWebView.h"

#include "platform/views/CButton.h"
#include "platform/views/CFontRenderer.h"

#include <algorithm>
#include <cctype>

namespace platform
{

double CWebView::s_loadTimeout = 30.0;

namespace
{
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string entities(std::string s)
{
    static const std::pair<const char*, const char*> kNamed[] = {{"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""},
                                                                 {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [name, value] : kNamed)
        for (size_t at = s.find(name); at != std::string::npos; at = s.find(name, at + 1))
            s.replace(at, std::string(name).size(), value);
    return s;
}

std::string attribute(const std::string& tag, const std::string& name)
{
    const std::string low = lower(tag);
    size_t at = low.find(name + "=");
    if (at == std::string::npos)
        return "";
    at += name.size() + 1;
    const char quote = at < tag.size() && (tag[at] == '"' || tag[at] == '\'') ? tag[at] : 0;
    if (quote)
        ++at;
    size_t end = at;
    while (end < tag.size() && (quote ? tag[end] != quote : !std::isspace(static_cast<unsigned char>(tag[end]))))
        ++end;
    return entities(tag.substr(at, end - at));
}
} // namespace

CWebView::CWebView(SRect frame) : CScrollView(frame)
{
}

CWebView::~CWebView() = default;

void CWebView::tapLink(const std::string& href)
{
    load(resolve(m_url, href), kNavigationLinkClicked);
}

void CWebView::load(const std::string& url, int navigationType)
{
    if (delegate.shouldStartLoad && !delegate.shouldStartLoad(url, navigationType))
        return;
    m_connection.reset();
    m_url = url;
    m_status = 0;
    m_body.clear();
    CUrlConnection::SDelegate loading;
    loading.didReceiveResponse = [this](long status) { m_status = status; };
    loading.didReceiveData = [this](const std::vector<unsigned char>& data) { m_body = data; };
    loading.didFinishLoading = [this] { finish(); };
    loading.didFailWithError = [this](const std::string& error)
    {
        if (delegate.didFailLoad)
            delegate.didFailLoad(error);
    };
    m_connection = CUrlConnection::startAny(url, s_loadTimeout, std::move(loading));
    if (delegate.didStartLoad)
        delegate.didStartLoad();
}

void CWebView::finish()
{
    // The delegate may load again or end this view: nothing after its call touches the view.
    if (m_status >= 400)
    {
        if (delegate.didFailLoad)
            delegate.didFailLoad("HTTP status " + std::to_string(m_status));
        return;
    }
    show(std::string(m_body.begin(), m_body.end()));
    if (delegate.didFinishLoad)
        delegate.didFinishLoad();
}

std::vector<std::pair<std::string, std::string>> CWebView::parse(const std::string& html)
{
    std::vector<std::pair<std::string, std::string>> lines(1);
    std::string href;
    bool skip = false;
    size_t i = 0;
    auto newLine = [&lines]
    {
        if (!lines.back().second.empty() || !lines.back().first.empty())
            lines.emplace_back();
    };
    while (i < html.size())
    {
        if (html[i] == '<')
        {
            const size_t end = html.find('>', i);
            if (end == std::string::npos)
                break;
            const std::string tag = html.substr(i + 1, end - i - 1);
            const std::string name = lower(tag.substr(0, tag.find_first_of(" \t\r\n/", 1)));
            if (name == "script" || name == "style")
                skip = true;
            else if (name == "/script" || name == "/style")
                skip = false;
            else if (name == "a")
            {
                newLine();
                href = attribute(tag, "href");
                lines.back().first = href;
            }
            else if (name == "/a")
            {
                href.clear();
                newLine();
            }
            else if (name == "br" || name == "p" || name == "/p" || name == "div" || name == "/div" || name == "li" ||
                     name[0] == 'h' || name == "/h1" || name == "/h2" || name == "tr")
                newLine();
            i = end + 1;
            continue;
        }
        const size_t next = std::min(html.find('<', i), html.size());
        if (!skip)
        {
            std::string text = html.substr(i, next - i);
            std::replace_if(
                text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
            text = entities(text);
            std::string& line = lines.back().second;
            for (char c : text)
                if (c != ' ' || (!line.empty() && line.back() != ' '))
                    line += c;
        }
        i = next;
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const auto& l) { return l.second.find_first_not_of(' ') == std::string::npos; }),
                lines.end());
    return lines;
}

std::string CWebView::resolve(const std::string& base, const std::string& href)
{
    if (href.find("://") != std::string::npos)
        return href;
    const size_t scheme = base.find("://");
    if (scheme == std::string::npos)
        return href;
    const size_t pathStart = base.find('/', scheme + 3);
    const std::string origin = pathStart == std::string::npos ? base : base.substr(0, pathStart);
    if (!href.empty() && href[0] == '/')
        return origin + href;
    const std::string path =
        pathStart == std::string::npos ? "/" : base.substr(pathStart, base.find('?', pathStart) - pathStart);
    return origin + path.substr(0, path.rfind('/') + 1) + href;
}

void CWebView::show(const std::string& html)
{
    while (!subviews().empty())
    {
        const std::shared_ptr<CView> last = subviews().back();
        last->removeFromSuperview();
    }
    m_text.clear();
    m_links.clear();
    const SFont font{scalesPageToFit ? 22.0f : 17.0f, SFont::Regular};
    float y = 10;
    const float width = frame().width - 40;
    for (const auto& [href, text] : parse(html))
    {
        const float height = std::max(font.size * 1.2f, CFontRenderer::measure(text, font, {width, 4000}).height);
        std::shared_ptr<CLabel> label;
        if (href.empty())
        {
            label = std::make_shared<CLabel>(SRect{20, y, width, height});
            addSubview(label);
        }
        else
        {
            const std::string target = resolve(m_url, href);
            m_links.push_back(target);
            auto link = std::make_shared<CButton>(SRect{20, y, width, height});
            link->setAction([this, href = href](CButton&) { tapLink(href); });
            addSubview(link);
            label = std::shared_ptr<CLabel>(link, &link->titleLabel());
        }
        label->setText(text);
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setTextColour(href.empty() ? SColour{0, 0, 0, 1} : SColour{0.1f, 0.2f, 0.8f, 1});
        m_text += text + "\n";
        y += height + 8;
    }
    setContentSize({frame().width, y});
}

} // namespace platform
