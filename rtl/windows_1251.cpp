/*
 * Converts between Windows-1251 bytes, UTF-16 text and single code points, and reads the first
 * code point of UTF-8 text. One table for the upper 128 bytes serves both directions: decoding
 * indexes it by byte, encoding searches it for the code point, and values below 0x80 pass through
 * unchanged. The string encoder hands each unit outside a surrogate pair to the single-code-point
 * encoder and turns an empty result into '?'. The UTF-8 reader works without the table, and no
 * state is kept between calls.
 */
#include "rtl/windows_1251.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace rtl {
namespace {

// Code points of the bytes 0x80..0xFF; 0 marks the one unassigned byte (0x98).
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // 0xF8
};

}  // namespace

std::optional<char> EncodeWindows1251(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<char>(codePoint);
    }
    // The index of the match plus 0x80 is the byte: U+0416 sits at index 0x46 and gives 0xC6.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] != 0 && kUpperHalf[i] == codePoint) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::u16string DecodeWindows1251(std::string_view text) {
    std::u16string decoded;
    decoded.reserve(text.size());
    for (const char byte : text) {
        // Plain char may be signed; without this cast 0xC6 could be negative, pass the test below
        // 0x80 and miss the table.
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80) {
            decoded += static_cast<char16_t>(value);
        } else {
            const char16_t mapped = kUpperHalf[value - 0x80];
            decoded += mapped != 0 ? mapped : u'\uFFFD';
        }
    }
    return decoded;
}

std::string EncodeWindows1251(std::u16string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The length test comes before text[i + 1] is read. A lone surrogate is no pair, but the
        // table has no entry for it, so it also becomes '?'.
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair) {
            ++i;  // no supplementary character is in the code page
        }
        encoded += pair ? '?' : EncodeWindows1251(char32_t{unit}).value_or('?');
    }
    return encoded;
}

std::optional<char32_t> FirstUtf8CodePoint(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<std::uint8_t>(text[0]);
    if (lead < 0x80) {
        return lead;
    }
    // Length and smallest code point of each multi-byte form (rejects overlong ones).
    std::size_t length = 0;
    char32_t minimum = 0;
    char32_t codePoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        // The lead is a continuation byte (0x80..0xBF) or 0xF8 and above, neither of which starts
        // a sequence.
        return std::nullopt;
    }
    // Keeps the loop inside the text when the sequence is cut short; bytes after a complete
    // sequence are ignored.
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: 0xD0 0x96 starts as 0x10 and becomes 0x416.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The bit patterns alone admit too much: 0xC1 0x81 yields 0x41, below the two-byte minimum,
    // and four bytes can reach 0x1FFFFF.
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) {
        return std::nullopt;
    }
    return codePoint;
}

}  // namespace rtl
