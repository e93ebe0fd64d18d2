/*
 * Splits text into lines and measures the block. Break cuts at each newline and hands the
 * paragraphs to BreakParagraph, which appends byte ranges and widths; Measure runs Break and takes
 * the widest line and the line count. An empty paragraph still yields a line, so empty text is one
 * line high.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Utf8.h"

namespace Engine::UI {
namespace {

// One paragraph (no '\n') greedily broken at spaces; a word longer than the width is broken
// between characters.
void BreakParagraph(std::string_view text, std::size_t begin, std::size_t end, const FontMetrics& font, float size,
                    float wrapWidth, std::vector<TextLine>& out)
{
    if (wrapWidth <= 0.0f) {
        out.push_back({begin, end, font.Width(text.substr(begin, end - begin), size)});
        return;
    }
    std::size_t lineBegin = begin;
    float lineWidth = 0.0f;
    std::size_t lastSpace = std::string_view::npos; // byte of the last space on the line
    float widthAtSpace = 0.0f;
    std::size_t pos = begin;
    while (pos < end) {
        const std::size_t charBegin = pos;
        const char32_t c = Utf8::Next(text, pos);
        const float advance = font.Advance(c, size);
        if (c == U' ') {
            lastSpace = charBegin;
            widthAtSpace = lineWidth;
        }
        // Spaces may hang past the edge, and a line always takes at least one character, or a very
        // narrow width would loop forever.
        if (lineWidth + advance > wrapWidth && c != U' ' && charBegin > lineBegin) {
            if (lastSpace != std::string_view::npos && lastSpace > lineBegin) {
                out.push_back({lineBegin, lastSpace, widthAtSpace});
                lineBegin = lastSpace + 1;
                // Rewinds to just after the space, so the moved word is measured again. With
                // 10-unit characters and width 50, "ab cdef" overflows at "e", emits "ab" with
                // width 20 and restarts at "c".
                pos = lineBegin;
            } else {
                out.push_back({lineBegin, charBegin, lineWidth});
                lineBegin = charBegin;
                pos = charBegin;
            }
            lineWidth = 0.0f;
            lastSpace = std::string_view::npos;
            continue;
        }
        lineWidth += advance;
    }
    // Trailing spaces do not count towards the width.
    std::size_t lineEnd = end;
    while (lineEnd > lineBegin && text[lineEnd - 1] == ' ') {
        --lineEnd;
        lineWidth -= font.Advance(U' ', size);
    }
    out.push_back({lineBegin, lineEnd, std::max(0.0f, lineWidth)});
}

} // namespace

void TextLayout::Break(std::string_view text, float size, bool bold, float wrapWidth, std::vector<TextLine>& out)
{
    out.clear();
    const FontMetrics& font = FontMetrics::Get(bold);
    std::size_t begin = 0;
    for (;;) {
        const std::size_t newline = text.find('\n', begin);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        BreakParagraph(text, begin, end, font, size, wrapWidth, out);
        if (newline == std::string_view::npos) break;
        begin = newline + 1;
    }
}

glm::vec2 TextLayout::Measure(std::string_view text, float size, bool bold, float wrapWidth)
{
    // Scratch list kept per thread, so repeated measuring, as in auto-shrink, reuses its memory.
    thread_local std::vector<TextLine> lines;
    Break(text, size, bold, wrapWidth, lines);
    float width = 0.0f;
    for (const TextLine& l : lines) width = std::max(width, l.width);
    return {width, size * static_cast<float>(lines.size())};
}

} // namespace Engine::UI
