#pragma once

#include <cstdint>
#include <string>

// The German rating label of an attribute value, followed by the value as a
// percentage: "Durchschnittlich (51%)".
std::string RatingText(std::uint8_t value);
