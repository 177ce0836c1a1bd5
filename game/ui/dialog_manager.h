#pragma once
// The game's one small popup: a yes/no question answered through a callback, or a message
// with one OK button (optionally with an icon and a number). It is shown at once when asked
// and hidden at once when a button is pressed; the later show call always wins.

#include <functional>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace piecewise {

enum class DialogResult { OK = 0, CANCEL = 1 };

class DialogManager : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("confirmBtn", &Self::confirmBtn)
        .Add("cancelBtn", &Self::cancelBtn)
        .Add("okBtn", &Self::okBtn)
        .Add("questText", &Self::questText)
        .Add("messageText", &Self::messageText)
        .Add("iconImage", &Self::iconImage)
        .Add("hintSprite", &Self::hintSprite)
        .Add("soundSprite", &Self::soundSprite)
        .Add("skipSprite", &Self::skipSprite)
        .Add("hintNum", &Self::hintNum)
        .Add("numText", &Self::numText)
        .Add("popupBox", &Self::popupBox);
  }

  using ResultCallback = std::function<void(DialogResult)>;
  using Callback = std::function<void()>;

  void Awake() override;

  void ShowDialog(ResultCallback callback);
  // With showNum the question shows an icon and its number badge: the hint bulb, or
  // `icon` when one is given (the skip offer shows the skip arrow).
  void ShowDialog(const std::string& quest, ResultCallback callback, bool showNum = true,
                  const engine::Sprite* icon = nullptr);
  void OnConfirm();
  void OnCancel();
  void ShowMessage(const std::string& mess, Callback callBack = {}, bool showIconSound = false);
  void ShowHintMessage(const std::string& mess, const std::string& hintNum, Callback callBack = {});

  bool isOpen() const { return gameObject().activeSelf(); }

  engine::Ref<engine::Button> confirmBtn;
  engine::Ref<engine::Button> cancelBtn;
  engine::Ref<engine::Button> okBtn;
  engine::Ref<engine::Text> questText;
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::Image> iconImage;
  engine::Sprite hintSprite;
  engine::Sprite soundSprite;
  engine::Sprite skipSprite;
  engine::Ref<engine::GameObject> hintNum;
  engine::Ref<engine::Text> numText;
  // The visible box over the backdrop; it pops in each time the popup opens.
  engine::Ref<engine::GameObject> popupBox;

  ResultCallback onResult;
  bool IsShow = false;

  static constexpr float kPopFrom = 0.8f;
  static constexpr float kPopSeconds = 0.25f;

 private:
  void Answer(DialogResult result);
  void ShowRoot();
  void HideRoot();
  void QuestionLayout(bool on);
  void ReplaceOkHandler(Callback callBack);
};

}  // namespace piecewise
