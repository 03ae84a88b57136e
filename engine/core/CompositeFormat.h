#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Composite format strings: "{0} of {1}" takes the arguments by number, as often and in whatever
// order the text names them. "{{" and "}}" stand for single braces. A number with no argument becomes
// "<missing {n}>" so the slip shows in the log. Anything else between braces (alignment or format
// specifiers included) is copied as written, as is an unmatched brace: formatting never fails.
class CompositeFormat {
  public:
    static std::string Format(std::string_view format, std::span<const std::string> args);

    template <class... Args>
    static std::string Apply(std::string_view format, const Args&... args) {
        const std::array<std::string, sizeof...(Args)> texts{Text(args)...};
        return Format(format, texts);
    }

    // The text of one argument: strings as they are (a null C string as nothing), bool as
    // "true"/"false", a char as itself, numbers in their shortest exact form, anything else through
    // its operator<<.
    template <class T>
    static std::string Text(const T& value) {
        using V = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
            return value ? std::string(value) : std::string();
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<V, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_same_v<V, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_arithmetic_v<V>) {
            return NumberText(value);
        } else {
            static_assert(Streamable<T>, "a log argument needs an operator<< or a string conversion");
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

  private:
    template <class T>
    static constexpr bool Streamable = requires(std::ostream& out, const T& value) {
        out << value;
    };

    template <class T>
    static std::string NumberText(T value) {
        std::array<char, 64> buffer{};
        auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        return error == std::errc() ? std::string(buffer.data(), end) : std::string("?");
    }
};

}  // namespace engine
