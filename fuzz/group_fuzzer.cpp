// Fuzzes the coefficient calculation over every int and separator byte: groups
// 1..6 give a caption, six texts and the values; any other number names no
// group. The table is read only for 1..6 (ASan reports any other read).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/coefficients.h"
#include "rtl/conversions.h"

namespace {

// "Группа №" in Windows-1251.
constexpr std::string_view kGroupWord = "\xC3\xF0\xF3\xEF\xEF\xE0 \xB9";

[[noreturn]] void Fail(int group, char separator, const std::string& message) {
    std::fprintf(stderr, "group_fuzzer: group %d, separator 0x%02X: %s\n", group,
                 static_cast<unsigned char>(separator), message.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int group;
    if (size != sizeof group + 1) {
        return 0;
    }
    std::memcpy(&group, data, sizeof group);
    const char separator = static_cast<char>(data[sizeof group]);

    const calc::GroupResult result = calc::CalculateGroup(group, separator);
    const std::string numbered = std::string(kGroupWord) + std::to_string(group);
    if (group < 1 || group > calc::kGroupCount) {
        if (result.caption != numbered) {
            Fail(group, separator, "caption \"" + result.caption + "\"");
        }
        for (const std::string& text : result.texts) {
            if (!text.empty()) {
                Fail(group, separator, "a text \"" + text + "\" for no group");
            }
        }
        if (result.values) {
            Fail(group, separator, "values for no group");
        }
        return 0;
    }

    // The number is followed by the gap and the table entry.
    if (!result.caption.starts_with(numbered + " ")) {
        Fail(group, separator, "caption \"" + result.caption + "\"");
    }
    if (!result.values) {
        Fail(group, separator, "no values");
    }
    const calc::GroupValues& v = *result.values;
    const double shown[] = {v.tt1, v.tt2, v.fraction, v.Ta1, v.Ta2, v.T0};
    for (std::size_t i = 0; i < result.texts.size(); ++i) {
        if (result.texts[i].empty() || result.texts[i] != rtl::FloatToStr(shown[i], separator)) {
            Fail(group, separator, "text " + std::to_string(i) + " \"" + result.texts[i] + "\"");
        }
    }
    return 0;
}
