#pragma once
// Pictures too much alike in outline and colour to be told apart at a glance in a column
// (the owl and the sailboat: both tall, pale and grey-blue). A column-sorting level never
// puts both of a pair on its board.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace piecewise::levels {

// Every pair, each once, in no particular order ("pictures/owl", "pictures/sailboat").
const std::vector<std::pair<std::string, std::string>>& LookAlikePictures();

// The first pair of look-alikes among the pictures, if any.
std::optional<std::pair<std::string, std::string>> FindLookAlikes(
    const std::vector<std::string>& pictures);

}  // namespace piecewise::levels
