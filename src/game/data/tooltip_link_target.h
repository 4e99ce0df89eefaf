#pragma once
// One explanation that tooltip texts link to by its lower-case title.

#include <string>
#include <vector>

namespace game {

class TooltipLinkTarget {
public:
    std::string icon;  // asset path, shown inline and at the tooltip's head
    std::string title;
    std::vector<std::string> content;  // the explanation's lines
};

}  // namespace game
