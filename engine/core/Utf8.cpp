/*
 * Reads UTF-8 bytes into code points, writes them back, and tests or changes the case of single
 * code points by fixed ranges rather than locale tables. The text functions share one path: Decode
 * to a vector, work on whole code points, Encode the result. Malformed input therefore comes out
 * with U+FFFD in its place instead of failing. IsValid walks the bytes itself, because it has to
 * reject what Decode would replace.
 */
#include "engine/core/Utf8.h"

namespace engine::utf8 {

// The lead byte gives the number of continuation bytes and the first payload bits, and each
// continuation byte adds six more. The bytes E2 82 AC give extra = 2 and cp = 2, then 0x82, then
// 0x20AC.
std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A stray continuation byte, or a sequence cut off by the end of the text, is replaced one
    // byte at a time; the bounds test also keeps the reads of s[i + k] inside the view.
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so reading resumes at the byte after it: C3 41 gives U+FFFD
      // and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The size of cp decides the number of bytes: 0x20AC is below 0x10000 and becomes E2 82 AC.
std::string Encode(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string Encode(const std::vector<char32_t>& cps) {
  std::string out;
  for (char32_t c : cps) out += Encode(c);
  return out;
}

size_t Length(std::string_view text) {
  return Decode(text).size();
}

// Text within the limit comes back byte for byte; longer text is rebuilt from code points, so a
// cut never splits a sequence.
std::string Truncate(std::string_view text, size_t maxCodePoints) {
  auto cps = Decode(text);
  if (cps.size() <= maxCodePoints) return std::string(text);
  cps.resize(maxCodePoints);
  return Encode(cps);
}

bool IsValid(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size() + (extra == 0)) return false;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // The minimum is picked by sequence length: C0 80 decodes to 0 with extra = 1, and 0 < 0x80
    // rejects it.
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += extra + 1;
  }
  return true;
}

bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
  if (c == 0xD7 || c == 0xF7) return false;
  if (c <= 0x24F) return true;                                    // Latin-1 and Latin Extended
  if (c >= 0x370 && c <= 0x3FF) return c != 0x37E && c != 0x387;  // Greek
  if (c >= 0x400 && c <= 0x52F) return true;                      // Cyrillic
  if (c >= 0x1E00 && c <= 0x1FFF) return true;                    // Latin and Greek extended
  if (c >= 0x3040 && c <= 0x30FF) return true;                    // Kana
  if (c >= 0x4E00 && c <= 0x9FFF) return true;                    // CJK ideographs
  if (c >= 0xAC00 && c <= 0xD7A3) return true;                    // Hangul
  return false;
}

bool IsLetterOrDigit(char32_t c) {
  return IsLetter(c) || IsDigit(c);
}

bool IsWhiteSpace(char32_t c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

char32_t ToUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
      c != 0x17F) {
    // In this block a capital and its small letter are neighbours, but the capital is even in some
    // stretches and odd in others: 0x101 becomes 0x100, while 0x13A becomes 0x139.
    bool pairEven = (c < 0x138) || (c > 0x148 && c < 0x178);
    if (pairEven) return (c % 2 == 1) ? c - 1 : c;
    return (c % 2 == 0) ? c - 1 : c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

char32_t ToLower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
      c != 0x17F) {
    bool pairEven = (c < 0x138) || (c > 0x148 && c < 0x178);
    if (pairEven) return (c % 2 == 0) ? c + 1 : c;
    return (c % 2 == 1) ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

std::string ToUpper(std::string_view text) {
  auto cps = Decode(text);
  for (auto& c : cps) c = ToUpper(c);
  return Encode(cps);
}

std::string ToLower(std::string_view text) {
  auto cps = Decode(text);
  for (auto& c : cps) c = ToLower(c);
  return Encode(cps);
}

std::string Trim(std::string_view text) {
  auto cps = Decode(text);
  // b and e bound the kept half-open range; for text of nothing but white space they meet and the
  // result is empty.
  size_t b = 0, e = cps.size();
  while (b < e && IsWhiteSpace(cps[b])) ++b;
  while (e > b && IsWhiteSpace(cps[e - 1])) --e;
  return Encode(std::vector<char32_t>(cps.begin() + b, cps.begin() + e));
}

}  // namespace engine::utf8
