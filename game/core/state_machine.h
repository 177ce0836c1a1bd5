#pragma once
// A small state machine over an owner type. States are shared, stateless objects; the
// machine only remembers which one is current and which one was current before.

namespace piecewise {

template <class T>
class IState {
 public:
  virtual ~IState() = default;
  virtual void Enter(T& owner) = 0;
  virtual void Execute(T& owner) = 0;
  virtual void Exit(T& owner) = 0;
};

template <class T>
class StateMachine {
 public:
  explicit StateMachine(T& owner) : m_Owner(&owner) {}

  // Makes the state current and enters it; whatever was current is not exited.
  void Init(IState<T>& state) {
    curState_ = &state;
    curState_->Enter(*m_Owner);
  }

  // Exits the current state and enters the new one; changing to the current state does
  // nothing.
  void ChangeState(IState<T>& newsStage) {
    if (&newsStage == curState_) return;
    if (curState_) curState_->Exit(*m_Owner);
    prevState_ = curState_;
    curState_ = &newsStage;
    curState_->Enter(*m_Owner);
  }

  void ExecuteStateUpdate() {
    if (curState_) curState_->Execute(*m_Owner);
  }

  // Goes back to the previous state, which stays the previous state. Without a current
  // and a previous state there is nowhere to go back to, and nothing happens.
  void SwitchToPrevState() {
    if (!curState_ || !prevState_) return;
    curState_->Exit(*m_Owner);
    curState_ = prevState_;
    curState_->Enter(*m_Owner);
  }

  IState<T>* curState() const { return curState_; }
  IState<T>* prevState() const { return prevState_; }

 private:
  IState<T>* curState_ = nullptr;
  IState<T>* prevState_ = nullptr;
  T* m_Owner;
};

}  // namespace piecewise
