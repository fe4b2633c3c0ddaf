#pragma once
// UTF-8 text helpers: counting and cutting by code points, and classifying characters.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Decodes text into code points; a malformed byte becomes U+FFFD.
std::vector<char32_t> Decode(std::string_view text);
std::string Encode(char32_t codePoint);
std::string Encode(const std::vector<char32_t>& codePoints);

// The number of code points in text.
size_t Length(std::string_view text);
// The first maxCodePoints code points of text.
std::string Truncate(std::string_view text, size_t maxCodePoints);
bool IsValid(std::string_view text);

bool IsLetter(char32_t c);
bool IsDigit(char32_t c);
bool IsLetterOrDigit(char32_t c);
bool IsWhiteSpace(char32_t c);
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
std::string Trim(std::string_view text);

}  // namespace engine::utf8
