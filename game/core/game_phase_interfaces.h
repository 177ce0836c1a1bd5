#pragma once
// Interfaces for components that take part in the start and the end of a game.

namespace piecewise {

class IStartGame {
 public:
  virtual ~IStartGame() = default;
  virtual void OnStartGame() = 0;
};

class IEndGame {
 public:
  virtual ~IEndGame() = default;
  virtual void OnEndGame() = 0;
};

class IEndState {
 public:
  virtual ~IEndState() = default;
  virtual void OnSetEndState() = 0;
};

}  // namespace piecewise
