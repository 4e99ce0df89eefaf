#include "game/ui/text_fit.h"

#include <vector>

namespace game {

std::string fit_to_width(std::string_view text, float width, const std::function<float(std::string_view)>& measure) {
    if (!measure || measure(text) <= width) return std::string(text);
    // Where each code point starts: the text is only ever cut there.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    auto shortened = [&](size_t keep) {
        std::string out(text.substr(0, keep < starts.size() ? starts[keep] : text.size()));
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out + std::string(ELLIPSIS);
    };
    // The widest start that fits: the width grows with the characters kept.
    size_t low = 0;
    size_t high = starts.size();
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (measure(shortened(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return shortened(low);
}

}  // namespace game
