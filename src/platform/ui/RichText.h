#pragma once
// RichText: a label that reads <color>, <b> and <size> tags from the start (the score popups and
// the running score use it).
#include "platform/ui/Text.h"

namespace upshot {

class RichText : public Text {
    UPSHOT_COMPONENT(RichText, Text)
public:
    RichText() { richText = true; }
};

}  // namespace upshot
