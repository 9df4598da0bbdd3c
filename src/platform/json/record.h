#pragma once
// Plain records that declare their fields once and are written to and read
// from JSON by name:
//
//     struct LevelSave {
//         std::string level;
//         int kills = 0;
//         std::vector<Checkpoint> checkpoints;
//         ENGINE_JSON_RECORD(LevelSave, level, kills, checkpoints)
//     };
//
// Writing lists the fields in declaration order. Reading is forgiving, the
// way saves from older or newer builds need: a missing member or one of the
// wrong type keeps the field's current value, unknown members are ignored.
// Fields may be bools, numbers, enums (as integers), strings, Json, other
// records, vectors of any of these, or any type nlohmann can convert.

#include "platform/json/json.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace json_detail {

// A float widened to double prints as 0.10000000149011612; this gives the
// double that prints as the float's shortest form (0.1) and reads back as
// the same float.
double ShortestDouble(float value);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

struct AnyField {
    template <class T>
    void operator()(const char*, T&) const {}
};

}  // namespace json_detail

// Types that used ENGINE_JSON_RECORD (found by argument-dependent lookup, so
// the macro works in any access section).
template <class T>
concept JsonRecord = requires(T& record) { VisitJsonRecord(record, json_detail::AnyField{}); };

template <class T>
Json ToJson(const T& value);

// Reads `json` into `value` when it holds the right kind of value and returns
// true; otherwise leaves `value` as it was and returns false. Records read
// member by member, so one bad member spoils only that field.
template <class T>
bool ReadJson(const Json& json, T& value);

template <class T>
Json ToJson(const T& value) {
    if constexpr (JsonRecord<T>) {
        Json out = Json::object();
        VisitJsonRecord(value, [&](const char* name, const auto& field) { out[name] = ToJson(field); });
        return out;
    } else if constexpr (std::is_same_v<T, float>) {
        return json_detail::ShortestDouble(value);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (json_detail::IsVector<T>::value) {
        Json out = Json::array();
        // Spelled out so vector<bool>'s proxies convert to bool.
        for (const typename T::value_type& item : value) out.push_back(ToJson(item));
        return out;
    } else {
        return Json(value);
    }
}

template <class T>
bool ReadJson(const Json& json, T& value) {
    if constexpr (JsonRecord<T>) {
        if (!json.is_object()) return false;
        VisitJsonRecord(value, [&](const char* name, auto& field) {
            if (const auto member = json.find(name); member != json.end()) ReadJson(*member, field);
        });
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        value = json;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        value = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        // Out-of-range numbers are the wrong kind too: wrapping them would
        // turn a bad save into a plausible-looking one.
        if (json.is_number_unsigned()) {
            const auto number = json.get<std::uint64_t>();
            if (!std::in_range<T>(number)) return false;
            value = static_cast<T>(number);
            return true;
        }
        if (json.is_number_integer()) {
            const auto number = json.get<std::int64_t>();
            if (!std::in_range<T>(number)) return false;
            value = static_cast<T>(number);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return false;
        value = static_cast<T>(json.get<double>());
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadJson(json, raw)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return false;
        value = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (json_detail::IsVector<T>::value) {
        // A bad element reads as a default one so the others keep their
        // positions.
        if (!json.is_array()) return false;
        T items;
        items.reserve(json.size());
        for (const Json& element : json) {
            typename T::value_type item{};
            ReadJson(element, item);
            items.push_back(std::move(item));
        }
        value = std::move(items);
        return true;
    } else {
        try {
            T converted = json.get<T>();
            value = std::move(converted);
            return true;
        } catch (const Json::exception&) {
            return false;
        }
    }
}

}  // namespace engine

// Calls `macro(argument)` for each argument, up to 256: each step defers the
// next one, and ENGINE_JSON_EXPAND rescans often enough to run them all.
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) \
    ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND4(...) \
    ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) \
    ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) \
    ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_STEP

#define ENGINE_JSON_VISIT_FIELD(field) visit(#field, record.field);

// Declares a record's JSON fields, in the order they are written. Place it
// inside the struct; it also makes the type work with nlohmann's own
// conversions (`Json j = record;`, `j.get<Record>()`).
#define ENGINE_JSON_RECORD(Type, ...)                                                                  \
    template <class Record, class Visit>                                                               \
        requires std::same_as<std::remove_const_t<Record>, Type>                                       \
    friend void VisitJsonRecord(Record& record, Visit&& visit) {                                       \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_VISIT_FIELD, __VA_ARGS__)                                     \
    }                                                                                                  \
    friend void to_json(::engine::Json& json, const Type& record) { json = ::engine::ToJson(record); } \
    friend void from_json(const ::engine::Json& json, Type& record) { ::engine::ReadJson(json, record); }
