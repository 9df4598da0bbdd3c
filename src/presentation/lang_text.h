#pragma once
// Gives a text label a key and fills it from the current language whenever
// the label is enabled (and when the language changes).

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <string>

namespace engine {
class Text;
}

class LangText : public engine::Component {
public:
    std::string Key;
    static void Reflect(engine::Fields<LangText>& f) { f("Key", &LangText::Key); }

    // Sets the label to the key's text; a missing key is logged and the label kept.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    engine::Ref<engine::Text> langTextUi;
};
