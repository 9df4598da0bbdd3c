#pragma once
// Names of the input enums as content and input scripts write them. Players
// and designers type these by hand, so parsing ignores case.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine::input_names {

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// One name per value of a contiguous enum that starts at 0.
template <class E, std::size_t N>
class NameTable {
public:
    constexpr explicit NameTable(std::array<std::string_view, N> names) : names_(names) {}

    constexpr std::string_view Name(E value) const {
        auto i = static_cast<std::size_t>(value);
        return i < N ? names_[i] : std::string_view{};
    }

    constexpr std::optional<E> Parse(std::string_view name) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (EqualsIgnoreCase(names_[i], name)) return static_cast<E>(i);
        }
        return std::nullopt;
    }

    constexpr bool Complete() const {
        for (std::string_view n : names_) {
            if (n.empty()) return false;
        }
        return true;
    }

private:
    std::array<std::string_view, N> names_;
};

}  // namespace engine::input_names
