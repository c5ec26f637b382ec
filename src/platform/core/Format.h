#pragma once
// Minimal "{}" formatting (the standard library here has no <format>). Each "{}" takes the next
// argument through operator<<; "{{" and "}}" stand for literal braces.
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
inline void FormatRest(std::ostringstream& out, std::string_view f) {
    for (size_t i = 0; i < f.size(); ++i) {
        if ((f[i] == '{' || f[i] == '}') && i + 1 < f.size() && f[i + 1] == f[i]) ++i;
        out << f[i];
    }
}
template <class T, class... R>
void FormatRest(std::ostringstream& out, std::string_view f, const T& first, const R&... rest) {
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '{' && i + 1 < f.size() && f[i + 1] == '}') {
            out << first;
            FormatRest(out, f.substr(i + 2), rest...);
            return;
        }
        if ((f[i] == '{' || f[i] == '}') && i + 1 < f.size() && f[i + 1] == f[i]) ++i;
        out << f[i];
    }
}
} // namespace detail

template <class... A> std::string Format(std::string_view f, const A&... a) {
    std::ostringstream out;
    detail::FormatRest(out, f, a...);
    return out.str();
}

} // namespace engine
