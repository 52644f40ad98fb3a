#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// A sentence line of the pirate: its parts joined in order, then LineBreak.
std::string Sentence(std::initializer_list<std::string_view> parts);
