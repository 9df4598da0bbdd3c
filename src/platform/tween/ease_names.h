/*
 * Pairs each Ease value with the text that stands for it in content, by specializing the EnumNames
 * template for Ease.
 */
#pragma once
// The ease curves by name, for content files ("EaseType": "InOutSine").

#include "platform/scene/field_codec.h"
#include "platform/tween/ease.h"

namespace engine {

// The specialization has to be visible before EnumNames<Ease> is first used, so code that converts
// an Ease by name should include this header.
template <>
struct EnumNames<Ease> {
    // A new Ease needs a row here and a case in Evaluate. The array takes its length from the
    // rows, so the compiler won't report a forgotten one.
    static constexpr std::pair<Ease, const char*> values[] = {
        {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
        {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
        {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},
        {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
        {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},
        {Ease::InOutExpo, "InOutExpo"},   {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
        {Ease::InOutCirc, "InOutCirc"},   {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
        {Ease::InOutBack, "InOutBack"},   {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
        {Ease::InOutElastic, "InOutElastic"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
        {Ease::InOutBounce, "InOutBounce"}};
};

}  // namespace engine
