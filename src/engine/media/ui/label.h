#pragma once
// One text shown as it is (never read as mark-up): for names, numbers and captions.

#include "engine/media/ui/rich_text_label.h"

namespace engine {

class Label : public RichTextLabel {
public:
    explicit Label(std::string text = {}, std::string name = {});

    const std::string& text() const { return _plain; }
    void set_text(std::string text);

private:
    std::string _plain;
};

}  // namespace engine
