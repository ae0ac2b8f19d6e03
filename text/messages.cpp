#include "text/messages.h"

namespace text::messages {

std::string Fill(std::string_view message, std::string_view value) {
    constexpr std::string_view kPlaceholder = "{0}";
    std::string filled;
    filled.reserve(message.size() + value.size());
    for (std::size_t start = 0;;) {
        const std::size_t found = message.find(kPlaceholder, start);
        filled += message.substr(start, found - start);
        if (found == std::string_view::npos) {
            return filled;
        }
        filled += value;
        start = found + kPlaceholder.size();
    }
}

}  // namespace text::messages
