#pragma once
// The names of an enumeration's members, read both ways, for stored formats and logs: one table per
// enumeration. A value or a name outside the table gives the table's fallback member.
//
//   constexpr engine::EnumName<Colour> kColourNames[] = {{Colour::RED, "RED"}, {Colour::NONE, "NONE"}};
//   constexpr engine::EnumNames<Colour> kColours{kColourNames, Colour::NONE};
//   kColours.NameOf(Colour::RED) == "RED";  kColours.Parse("TEAL") == Colour::NONE
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

template <class E> struct EnumName {
    E value;
    std::string_view name;
};

template <class E> class EnumNames {
public:
    // `entries` must live as long as the table (a constant array); `fallback` is one of them.
    constexpr EnumNames(std::span<const EnumName<E>> entries, E fallback)
        : entries_(entries), fallback_(fallback) {}

    // The member's name; the fallback's name for a value outside the table.
    constexpr std::string_view NameOf(E value) const {
        for (const EnumName<E>& e : entries_)
            if (e.value == value) return e.name;
        for (const EnumName<E>& e : entries_)
            if (e.value == fallback_) return e.name;
        return {};
    }
    std::string ToString(E value) const { return std::string(NameOf(value)); }

    // The member with exactly this name, or nothing.
    constexpr std::optional<E> Find(std::string_view name) const {
        for (const EnumName<E>& e : entries_)
            if (e.name == name) return e.value;
        return std::nullopt;
    }
    // The member with exactly this name, or the fallback.
    constexpr E Parse(std::string_view name) const { return Find(name).value_or(fallback_); }
    // The member with this number, or nothing.
    constexpr std::optional<E> FromNumber(std::int64_t n) const {
        for (const EnumName<E>& e : entries_)
            if (static_cast<std::int64_t>(e.value) == n) return e.value;
        return std::nullopt;
    }

    constexpr E fallback() const { return fallback_; }
    constexpr std::span<const EnumName<E>> entries() const { return entries_; }

private:
    std::span<const EnumName<E>> entries_;
    E fallback_;
};

} // namespace engine
