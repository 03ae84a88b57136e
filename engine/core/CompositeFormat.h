#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/NumberFormat.h"

namespace engine {

// Composite format strings: "{0} of {1}" takes the arguments by number, as often and in whatever
// order the text names them. A format item may also give a width and a format specifier,
// "{index[,width][:specifier]}": a positive width pads the text on the left to that many characters,
// a negative one on the right; a specifier formats a number (NumberFormat: "{0:0.0}", "{0:N0}",
// "{0:X}") and is ignored for other arguments. "{{" and "}}" stand for single braces. A number with
// no argument becomes "<missing {n}>" so the slip shows in the log. Anything else between braces is
// copied as written, as is an unmatched brace: formatting never fails.
class CompositeFormat {
  public:
    // One argument: its plain text and, for a number, the number the specifier applies to.
    class Argument {
      public:
        // Implicit, so that a list of texts is a list of arguments.
        Argument(std::string text) : _text(std::move(text)) {}
        Argument(std::string text, NumberFormat::Number number) : _text(std::move(text)), _number(number) {}

        template <class T>
        static Argument Of(const T& value) {
            using V = std::remove_cv_t<T>;
            if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, char> || !std::is_arithmetic_v<V>) {
                return Argument(Text(value));
            } else if constexpr (std::is_same_v<V, float>) {
                // Its shortest text as a double: "{0:F9}" of 0.1f reads 0.100000000, as the float means.
                const std::string text = Text(value);
                double widened = value;
                std::from_chars(text.data(), text.data() + text.size(), widened);
                return Argument(text, NumberFormat::Number::Of(widened));
            } else if constexpr (std::is_floating_point_v<V>) {
                return Argument(Text(value), NumberFormat::Number::Of(static_cast<double>(value)));
            } else if constexpr (std::is_signed_v<V>) {
                return Argument(Text(value), NumberFormat::Number::Of(static_cast<std::int64_t>(value),
                                                                      static_cast<int>(8 * sizeof(V))));
            } else {
                return Argument(Text(value), NumberFormat::Number::Of(static_cast<std::uint64_t>(value),
                                                                      static_cast<int>(8 * sizeof(V))));
            }
        }

        std::string Formatted(std::string_view specifier) const {
            return _number ? NumberFormat::Format(*_number, specifier, _text) : _text;
        }

      private:
        std::string _text;
        std::optional<NumberFormat::Number> _number;
    };

    static std::string Format(std::string_view format, std::span<const Argument> args);
    // Texts only: widths apply, specifiers do not.
    static std::string Format(std::string_view format, std::span<const std::string> args);

    template <class... Args>
    static std::string Apply(std::string_view format, const Args&... args) {
        const std::array<Argument, sizeof...(Args)> arguments{Argument::Of(args)...};
        return Format(format, std::span<const Argument>(arguments));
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
