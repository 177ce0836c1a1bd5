/*
 * Holds a fixed table of picture pairs and searches a list of pictures for a pair that is wholly
 * in it. The table is the single source for both functions, so a new pair needs just a new row.
 */
#include "tools/levels/column_sort/look_alike.h"

#include <algorithm>

namespace piecewise::levels {

// Likeness is not passed on from pair to pair: car and fire_station are listed, and so are
// fire_station and house, but car and house may share a board. Each pair that must be kept apart
// needs its own row.
const std::vector<std::pair<std::string, std::string>>& LookAlikePictures() {
  static const std::vector<std::pair<std::string, std::string>> pairs{
      // tall, pale, grey-blue
      {"pictures/owl", "pictures/sailboat"},
      // round and red
      {"pictures/apple", "pictures/cherries"},
      {"pictures/apple", "pictures/ladybug"},
      {"pictures/apple", "pictures/strawberry"},
      {"pictures/cherries", "pictures/strawberry"},
      {"pictures/ladybug", "pictures/strawberry"},
      {"pictures/strawberry", "pictures/watermelon"},
      // yellow and curved
      {"pictures/bananas", "pictures/lemon"},
      {"pictures/bananas", "pictures/rubber_duck"},
      {"pictures/lemon", "pictures/rubber_duck"},
      // big orange cats, and the yellow-orange fish beside them
      {"pictures/lion", "pictures/tiger"},
      {"pictures/fish", "pictures/lion"},
      {"pictures/fish", "pictures/tiger"},
      // two butterflies
      {"pictures/butterfly", "pictures/farfalla"},
      // white animals seen from the side
      {"pictures/cow", "pictures/sheep"},
      // red vehicles
      {"pictures/car", "pictures/tractor"},
      {"pictures/car", "pictures/fire_station"},
      // houses with a roof
      {"pictures/chalet", "pictures/cottage"},
      {"pictures/chalet", "pictures/house"},
      {"pictures/chalet", "pictures/fire_station"},
      {"pictures/cottage", "pictures/house"},
      {"pictures/fire_station", "pictures/house"},
      {"pictures/castle", "pictures/country_school"},
      // green and round
      {"pictures/pear", "pictures/tree_frog"},
  };
  return pairs;
}

// Names are compared exactly, and their order in `pictures` does not matter. The table's order
// decides which pair is reported: lion, fish and tiger together give lion and tiger, whose row
// comes before those with the fish.
std::optional<std::pair<std::string, std::string>> FindLookAlikes(
    const std::vector<std::string>& pictures) {
  auto has = [&](const std::string& p) {
    return std::find(pictures.begin(), pictures.end(), p) != pictures.end();
  };
  for (const auto& pair : LookAlikePictures())
    if (has(pair.first) && has(pair.second)) return pair;
  return std::nullopt;
}

}  // namespace piecewise::levels
