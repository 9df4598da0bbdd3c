/*
 * Converts the touch-control layout between JSON text and HudLayout. Reading checks the document's
 * outer shape first, then passes one Reader through the style and each record; its error string is
 * the shared state that stops further checks once set. The result is all or nothing: a single bad
 * member yields an error and no layout. Writing produces the members that the reader looks for,
 * version included.
 */
#include "hud/hud_layout.h"

#include "platform/json/json.h"

#include <cmath>
#include <fmt/format.h>

using engine::Json;

namespace {

// Each check names the member it looked at; the first failure wins.
class Reader {
public:
    std::string error;

    std::optional<float> Number(const Json& object, const char* member, float lowest, float highest,
                                const std::string& where) {
        if (!error.empty()) return std::nullopt;
        auto it = object.find(member);
        if (it == object.end() || !it->is_number()) return Fail(fmt::format("{}.{} is not a number", where, member));
        const double v = it->get<double>();
        // The finite test is needed because NaN compares false with both bounds and would pass the
        // range check.
        if (!std::isfinite(v) || v < lowest || v > highest) {
            return Fail(fmt::format("{}.{} is {}, outside {} to {}", where, member, v, lowest, highest));
        }
        return static_cast<float>(v);
    }

    const Json* Object(const Json& parent, const char* member, const std::string& where) {
        if (!error.empty()) return nullptr;
        auto it = parent.find(member);
        if (it == parent.end() || !it->is_object()) {
            Fail(fmt::format("{}.{} is not an object", where, member));
            return nullptr;
        }
        return &*it;
    }

    // Returning nullopt_t lets a caller report and leave in one statement, whatever type its
    // optional holds.
    std::nullopt_t Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return std::nullopt;
    }
};

// Positions are offsets from anchors on a screen; past this no screen reaches.
constexpr float kMaxOffset = 100000;

std::optional<UiPositionSave> ReadItem(const Json& item, const std::string& where, Reader& r) {
    if (!item.is_object()) return r.Fail(where + " is not an object");
    auto name = item.find("Name");
    if (name == item.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        return r.Fail(where + ".Name is not a name");
    }
    UiPositionSave save;
    save.Name = name->get<std::string>();
    if (const Json* p = r.Object(item, "Position", where)) {
        const std::string at = where + ".Position";
        // The zeros are only fillers: a failed number has set the error, and the check at the end
        // drops the record. Braces evaluate left to right, so a bad x is reported before a bad y.
        save.Position = {r.Number(*p, "x", -kMaxOffset, kMaxOffset, at).value_or(0),
                         r.Number(*p, "y", -kMaxOffset, kMaxOffset, at).value_or(0),
                         r.Number(*p, "z", -kMaxOffset, kMaxOffset, at).value_or(0)};
    }
    if (const Json* s = r.Object(item, "Scale", where)) {
        const std::string at = where + ".Scale";
        save.Scale = {r.Number(*s, "x", -HudLayout::kMaxSide, HudLayout::kMaxSide, at).value_or(0),
                      r.Number(*s, "y", -HudLayout::kMaxSide, HudLayout::kMaxSide, at).value_or(0)};
    }
    if (!r.error.empty()) return std::nullopt;
    return save;
}

}  // namespace

HudLayoutRead ReadHudLayout(std::string_view text) {
    std::optional<Json> doc = engine::ParseJson(text, "UiPositionElements");
    if (!doc) return {std::nullopt, "not JSON"};
    if (!doc->is_object()) return {std::nullopt, "not an object"};
    auto items = doc->find("items");
    if (items == doc->end() || !items->is_array()) return {std::nullopt, "no \"items\" array"};

    Reader r;
    HudLayout layout;
    if (auto version = doc->find("version"); version != doc->end()) {
        // The type test comes first because get on a string would throw. A version written as 1.0
        // is refused too, since it parses as a floating-point number.
        if (!version->is_number_integer() || version->get<long long>() != HudLayout::kVersion) {
            return {std::nullopt, fmt::format("version {} is not {}", version->dump(), HudLayout::kVersion)};
        }
        using Style = TouchControlsStyle;
        // After a bad opacity the size is not examined; the fallback of 1 never leaves this
        // function, as the error check below returns first.
        layout.style.opacity = r.Number(*doc, "opacity", Style::kMinOpacity, Style::kMaxOpacity, "layout").value_or(1);
        layout.style.size = r.Number(*doc, "size", Style::kMinSize, Style::kMaxSize, "layout").value_or(1);
    }
    // The index goes into the message: a text value for y in the third record's position ends as
    // "items[2].Position.y is not a number".
    for (std::size_t i = 0; i < items->size() && r.error.empty(); ++i) {
        if (auto save = ReadItem((*items)[i], fmt::format("items[{}]", i), r)) layout.items.push_back(*save);
    }
    if (!r.error.empty()) return {std::nullopt, r.error};
    return {std::move(layout), {}};
}

std::string WriteHudLayout(const HudLayout& layout) {
    // Made an array explicitly, so that a layout without records writes [] and not null, which the
    // reader would reject.
    Json items = Json::array();
    for (const UiPositionSave& s : layout.items) {
        items.push_back({{"Name", s.Name},
                         {"Position", {{"x", s.Position.x}, {"y", s.Position.y}, {"z", s.Position.z}}},
                         {"Scale", {{"x", s.Scale.x}, {"y", s.Scale.y}}}});
    }
    Json doc;
    doc["items"] = std::move(items);
    doc["opacity"] = layout.style.opacity;
    doc["size"] = layout.style.size;
    // The reader takes opacity and size only from a document that has a version, so leaving this
    // out would lose both on the next load.
    doc["version"] = HudLayout::kVersion;
    return engine::DumpJson(doc);
}
