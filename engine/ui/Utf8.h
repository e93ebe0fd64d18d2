#pragma once
// Internal to engine/ui: UTF-8 decoding and encoding of code points. Malformed bytes decode as
// U+FFFD one byte at a time, so any input is walked safely.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::UI::Utf8 {

// Decodes the code point at `pos` and advances `pos` past it.
char32_t Next(std::string_view text, std::size_t& pos);
void Append(std::string& out, char32_t codePoint);
std::size_t Length(std::string_view text);
// Byte offset where the last code point starts (0 for an empty text).
std::size_t LastStart(std::string_view text);

} // namespace Engine::UI::Utf8
