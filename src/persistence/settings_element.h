#pragma once
// One typed value in the preference store: read once and cached until the
// next assignment, written through on every assignment, with an optional
// action called on each assignment (even of an equal value) before the write.
// A number can be given the range it makes sense in: a stored value outside
// it (edited by hand, or left by an old bug) reads as the nearest bound, and
// NaN as the default, with one error per setting.

#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

struct SettingsCounters {
    static inline int LoadCount = 0;  // store reads made by all settings
};

template <class T>
class SettingsElement {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>);

public:
    using ChangeAction = std::function<void(const T&)>;

    SettingsElement() = default;  // not yet created: using it is an error
    SettingsElement(std::string prefsName, T defaultValue, ChangeAction onValueChanged = nullptr)
        : _prefsName(std::move(prefsName)), onValueChanged(std::move(onValueChanged)), defaultValue(defaultValue) {
        try {
            if (!engine::Prefs::Get().HasKey(_prefsName)) SetValue(defaultValue);
        } catch (const std::exception&) {
            engine::log::Error(">>>> SettingsElement constructor");
            SetValue(defaultValue);
        }
    }

    // Bounds every later read to [min, max].
    SettingsElement& Within(T min, T max)
        requires(std::is_same_v<T, int> || std::is_same_v<T, float>)
    {
        range = Range{min, max};
        return *this;
    }

    T Value() {
        Check();
        if (isInitCurrent && !IsChanged) return CurrentValue;
        CurrentValue = Read();
        isInitCurrent = true;
        ++SettingsCounters::LoadCount;
        IsChanged = false;
        return CurrentValue;
    }

    void SetValue(const T& v) {
        Check();
        IsChanged = true;
        if (onValueChanged) onValueChanged(v);
        CurrentValue = v;
        Write(v);
    }

    const std::string& prefsName() const { return _prefsName; }

    T CurrentValue{};
    bool isInitCurrent = false;
    bool IsChanged = true;

private:
    void Check() const {
        if (_prefsName.empty()) throw std::logic_error("a setting was used before Settings.Init()");
    }
    T Read() {
        auto& p = engine::Prefs::Get();
        if constexpr (std::is_same_v<T, bool>) return p.GetInt(_prefsName, 0) == 1;
        else if constexpr (std::is_same_v<T, int>) return InRange(p.GetInt(_prefsName, 0));
        else if constexpr (std::is_same_v<T, float>) return InRange(p.GetFloat(_prefsName, 0.0f));
        else return p.GetString(_prefsName, "");
    }
    T InRange(T stored) {
        if (!range) return stored;
        T value = stored;
        if constexpr (std::is_same_v<T, float>) {
            if (std::isnan(stored)) value = defaultValue;
        }
        if (value < range->min) value = range->min;
        if (value > range->max) value = range->max;
        if (value != stored && !rangeReported) {
            engine::log::Error("settings: '{}' holds {}, outside {} to {}; using {}", _prefsName, stored, range->min,
                               range->max, value);
            rangeReported = true;
        }
        return value;
    }
    void Write(const T& v) const {
        auto& p = engine::Prefs::Get();
        if constexpr (std::is_same_v<T, bool>) p.SetInt(_prefsName, v ? 1 : 0);
        else if constexpr (std::is_same_v<T, int>) p.SetInt(_prefsName, v);
        else if constexpr (std::is_same_v<T, float>) p.SetFloat(_prefsName, v);
        else p.SetString(_prefsName, v);
    }

    struct Range {
        T min, max;
    };

    std::string _prefsName;
    ChangeAction onValueChanged;
    T defaultValue{};
    std::optional<Range> range;
    bool rangeReported = false;  // the error is said once, not at every read
};
