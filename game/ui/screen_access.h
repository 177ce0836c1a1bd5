#pragma once
// Short ways for the screens to reach each other and the managers they share.

namespace piecewise {

class LevelManager;
class PlayerData;
class UIManager;

LevelManager* Levels();
PlayerData* Progress();
UIManager* Screens();

}  // namespace piecewise
