#pragma once
// A label: UTF-8 text laid out in its rectangle with the UI fonts. The
// layout is kept until something that shapes it changes (text, size,
// alignment, overflow, the rectangle, the on-screen scale, the fonts), so a
// label that only moves or recolours costs no layout. Text is rasterised at
// its on-screen size, so a scaled canvas stays sharp.

#include "platform/text/text_system.h"
#include "platform/ui/graphic.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<TextAnchor, const char*> values[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};
template <>
struct EnumNames<HorizontalOverflow> {
    static constexpr std::pair<HorizontalOverflow, const char*> values[] = {
        {HorizontalOverflow::Wrap, "Wrap"}, {HorizontalOverflow::Overflow, "Overflow"}};
};
template <>
struct EnumNames<VerticalOverflow> {
    static constexpr std::pair<VerticalOverflow, const char*> values[] = {
        {VerticalOverflow::Truncate, "Truncate"}, {VerticalOverflow::Overflow, "Overflow"}};
};

class Text final : public Graphic {
public:
    Text() : Graphic(Color{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow o);
    VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalOverflow o);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);

    // The last layout, in pixels of the box the label was drawn in.
    const TextLayout& layout() const { return layout_; }
    // How often the label was laid out (the cache at work).
    int layoutCount() const { return layoutCount_; }

    void Draw(DrawContext& ctx) override;

    static void Reflect(Fields<Text>& f) {
        Graphic::Reflect(f);
        f("text", &Text::text_)("fontSize", &Text::fontSize_)("alignment", &Text::alignment_);
        f("horizontalOverflow", &Text::horizontalOverflow_)("verticalOverflow", &Text::verticalOverflow_);
        f("lineSpacing", &Text::lineSpacing_);
    }

private:
    // What the cached layout was made for, beside the fields.
    struct Shape {
        float scale, width, height;
        uint64_t fonts;
        bool operator==(const Shape&) const = default;
    };
    TextStyle Style(float scale) const;

    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
    float lineSpacing_ = 1;

    TextLayout layout_;
    Shape shape_{};
    bool dirty_ = true;
    int layoutCount_ = 0;
};

}  // namespace engine
