#pragma once
#include <optional>
#include <string>

// How the local ad network answers: fill (loads succeed), nofill (loads fail with an error),
// failopen (loads succeed, shows fail to open).
enum class LocalAdMode { Fill, NoFill, FailOpen };

inline std::optional<LocalAdMode> ParseLocalAdMode(const std::string& text) {
    if (text == "fill") return LocalAdMode::Fill;
    if (text == "nofill") return LocalAdMode::NoFill;
    if (text == "failopen") return LocalAdMode::FailOpen;
    return std::nullopt;
}
