/*
 * Turns normalised time into eased progress and converts eases to and from their names.
 * EaseProgress settles the end points itself and passes only times strictly between 0 and 1 to
 * Evaluate, which picks the formula. The formulas may therefore miss 0 or 1 slightly at the ends
 * without a tween showing it. Nothing here keeps state.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
// Sets how far the Back eases overshoot: InBack dips to about -0.1 near t = 0.42. The in-out form
// uses a larger factor because each half is scaled down by two.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d)
        return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Small whole powers by multiplication: std::pow costs several times more, and eases run for every
// tween in every frame.
double Power(double x, int power) {
    double result = x;
    for (int i = 1; i < power; ++i)
        result *= x;
    return result;
}

// In, out and in-out of the polynomial eases of the given power.
double InPower(double t, int power) {
    return Power(t, power);
}
double OutPower(double t, int power) {
    return 1.0 - Power(1.0 - t, power);
}
// The factor 2^(power - 1) makes both halves meet at 0.5. With power 3, t = 0.25 gives 4 *
// 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
double InOutPower(double t, int power) {
    return t < 0.5 ? Power(2.0, power - 1) * Power(t, power) : 1.0 - Power(-2.0 * t + 2.0, power) / 2.0;
}

// Both halves give 0.5 in the middle. At t = 0 the formula would leave 2^-10 / 2, about 0.0005,
// which is why EaseProgress answers the end points itself.
double InOutExpo(double t) {
    return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
}

double InOutCirc(double t) {
    return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                   : (std::sqrt(1.0 - Power(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
}

double InOutBack(double t) {
    return t < 0.5
               ? (Power(2.0 * t, 2) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
               : (Power(2.0 * t - 2.0, 2) * ((kBackInOut + 1.0) * (2.0 * t - 2.0) + kBackInOut) + 2.0) / 2.0;
}

// The phase shift puts the sine at -1 when t = 1, so the curve lands on 1; one wave takes 0.3 of
// the time.
double InElastic(double t) {
    return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * (2.0 * kPi / 3.0));
}
double OutElastic(double t) {
    return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * (2.0 * kPi / 3.0)) + 1.0;
}
double InOutElastic(double t) {
    // Shared by both halves: at t = 0.5 the wave is -1, and either branch gives 0.5.
    const double wave = std::sin((20.0 * t - 11.125) * (2.0 * kPi / 4.5));
    return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * wave) / 2.0
                   : (std::pow(2.0, -20.0 * t + 10.0) * wave) / 2.0 + 1.0;
}

// t is strictly inside (0, 1) here.
double Evaluate(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InBack:
            return (kBack + 1.0) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.0 + (kBack + 1.0) * Power(t - 1.0, 3) + kBack * Power(t - 1.0, 2);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            // The out curve turned around in both time and value.
            return 1.0 - OutBounce(1.0 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at double speed and half height, joined at 0.5 because
            // OutBounce(0) is 0.
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached only by a value that is no enumerator; it then runs linearly.
    return t;
}

// Must stay in the order of the enum: ToString indexes it by enumerator and ParseEase casts the
// index back. A forgotten name would leave a null pointer at the end, which ParseEase must not
// compare.
constexpr std::array<const char*, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

float EaseProgress(Ease ease, float t) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return static_cast<float>(Evaluate(ease, t));
}

const char* ToString(Ease ease) {
    const int index = static_cast<int>(ease);
    return index >= 0 && index < kEaseCount ? kNames[index] : "Unknown";
}

// Matches the exact spelling, including case.
std::optional<Ease> ParseEase(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (name == kNames[i])
            return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine
