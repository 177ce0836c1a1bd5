/*
 * Runs one popup object in two layouts, a question with two buttons or a message with OK. Each
 * show call sets the parts for its layout, because they still hold what the previous call left,
 * and then activates the object. Its active state is what isOpen reads and what the button
 * handlers test before they act.
 */
#include "game/ui/dialog_manager.h"

#include "engine/tween/tween.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(DialogManager)

namespace {
template <class T>
void Show(const engine::Ref<T>& part, bool on) {
  // Parts that are not set are skipped, so a popup may lack some of them.
  if (part) part->gameObject().SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& part, bool on) {
  if (part) part->SetActive(on);
}
}  // namespace

void DialogManager::Awake() {
  if (confirmBtn) confirmBtn->onClick.AddListener([this] { OnConfirm(); });
  if (cancelBtn) cancelBtn->onClick.AddListener([this] { OnCancel(); });
}

// Sets no question text: the popup shows whatever questText already holds.
void DialogManager::ShowDialog(ResultCallback callback) {
  onResult = std::move(callback);
  IsShow = true;
  Show(iconImage, false);
  QuestionLayout(true);
  ShowRoot();
}

void DialogManager::ShowDialog(const std::string& quest, ResultCallback callback, bool showNum,
                               const engine::Sprite* icon) {
  Show(hintNum, showNum);
  IsShow = true;
  // Chosen on every call, so an icon given for one question does not carry over to the next.
  if (iconImage) iconImage->sprite = icon ? *icon : hintSprite;
  Show(iconImage, showNum);
  QuestionLayout(true);
  if (questText) questText->text = quest;
  onResult = std::move(callback);
  ShowRoot();
}

void DialogManager::OnConfirm() {
  Answer(DialogResult::OK);
}
void DialogManager::OnCancel() {
  Answer(DialogResult::CANCEL);
}

void DialogManager::Answer(DialogResult result) {
  // A second press in the same frame finds the popup already closed.
  if (!isOpen()) return;
  if (onResult) onResult(result);
  IsShow = false;
  HideRoot();
}

void DialogManager::ShowMessage(const std::string& mess, Callback callBack, bool showIconSound) {
  Show(hintNum, false);
  // Only a hint message shows a number; a stale one must not linger under a plain message.
  Show(numText, false);
  if (showIconSound && iconImage) iconImage->sprite = soundSprite;
  Show(iconImage, showIconSound);
  IsShow = true;
  QuestionLayout(false);
  if (messageText) messageText->text = mess;
  ShowRoot();
  ReplaceOkHandler(std::move(callBack));
}

void DialogManager::ShowHintMessage(const std::string& mess, const std::string& hintNumber,
                                    Callback callBack) {
  IsShow = true;
  ShowRoot();
  QuestionLayout(false);
  // The count comes in numText; the question's badge must not linger beside it.
  Show(hintNum, false);
  if (messageText) messageText->text = mess;
  if (iconImage) iconImage->sprite = hintSprite;
  Show(iconImage, true);
  if (numText) numText->text = hintNumber;
  Show(numText, true);
  ReplaceOkHandler(std::move(callBack));
}

void DialogManager::QuestionLayout(bool on) {
  // The question layout hides the number itself; a message layout leaves it to the caller, as
  // ShowMessage hides it and ShowHintMessage shows it.
  if (on) Show(numText, false);
  Show(confirmBtn, on);
  Show(cancelBtn, on);
  Show(questText, on);
  Show(messageText, !on);
  Show(okBtn, !on);
}

void DialogManager::ReplaceOkHandler(Callback callBack) {
  if (!okBtn) return;
  // Handlers add up on a button, so without this one OK would also run the callbacks of earlier
  // messages.
  okBtn->onClick.RemoveAllListeners();
  okBtn->onClick.AddListener([this, callBack] {
    if (!isOpen()) return;
    // Hidden before the callback runs, so a callback that opens the next message leaves it on
    // screen.
    HideRoot();
    Show(iconImage, false);
    if (callBack) callBack();
  });
}

void DialogManager::ShowRoot() {
  gameObject().SetActive(true);
  if (!popupBox) return;
  // A popup reopened within kPopSeconds may still be scaling; the old tween has to go, or two
  // would drive the same scale. The box then grows from 0.8 to 1, with OutBack passing 1 slightly
  // before it settles.
  engine::Tween::KillAll(*popupBox);
  popupBox->SetLocalScale({kPopFrom, kPopFrom, 1});
  engine::Tween::Scale(*popupBox, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void DialogManager::HideRoot() {
  gameObject().SetActive(false);
}

}  // namespace piecewise
