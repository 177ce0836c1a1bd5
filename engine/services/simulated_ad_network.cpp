/*
 * Imitates an ad service inside the game, with one slot of state per ad format. Load only marks
 * the slot and sets a due time; Update, run each frame by a driver object, finishes due loads,
 * grants rewards and then runs the queued callbacks. Show and Close change the overlay at once but
 * queue their callbacks, so a caller is not called back from inside its own request. Load results
 * and rewards are reported directly from Update, and clicks directly from the button.
 */
#include "engine/services/simulated_ad_network.h"

#include <cmath>
#include <utility>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

// Gives the network its frames: the object lives across scene loads for the whole run.
class SimulatedAdDriver : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>&) {}

  void Update() override {
    // The weak pointer keeps the driver from holding the network alive; once the network is gone,
    // a frame does nothing.
    if (auto net = network.lock()) net->Update();
  }
  std::weak_ptr<SimulatedAdNetwork> network;
};

ENGINE_REGISTER_COMPONENT(SimulatedAdDriver)

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
  }
  return "UNKNOWN";
}

namespace {

const char* TemplateOf(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "ad_banner";
    case AdFormat::Interstitial:
      return "ad_interstitial";
    case AdFormat::Rewarded:
      return "ad_rewarded";
  }
  return "";
}

}  // namespace

// Seed 0 is replaced because xorshift never leaves zero: each roll would be 0, and any fill rate
// above 0 would fill every load.
SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings, std::uint64_t seed)
    : settings_(std::move(settings)), rng_(seed ? seed : 1) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

std::shared_ptr<SimulatedAdNetwork> SimulatedAdNetwork::Install(SimulatedAdSettings settings) {
  // The network has to be owned by a shared_ptr: the driver and the overlay buttons get
  // weak_from_this, which is empty otherwise, and then no frame or click would reach it. The
  // default seed makes the fills repeat from run to run.
  auto network = std::make_shared<SimulatedAdNetwork>(std::move(settings));
  Runtime::Current().SetService<AdService>(network);
  return network;
}

void SimulatedAdNetwork::EnsureDriver() {
  // Without a world nothing is created and driver_ stays unset, so the next load or banner request
  // tries again.
  if (driver_ || !World::HasCurrent()) return;
  GameObject& object = World::Current().CreateObject("AdNetwork");
  World::Current().MarkSurviveSceneLoads(object);
  object.AddComponent<SimulatedAdDriver>()->network = weak_from_this();
  driver_ = &object;
}

void SimulatedAdNetwork::Deliver(std::function<void()> call) {
  // Empty functions are dropped here, because Update calls each queued entry without a test and
  // calling an empty std::function throws.
  if (call) pending_.push_back(std::move(call));
}

void SimulatedAdNetwork::Initialize(const std::string& /*sdkKey*/, const std::string& /*userId*/,
                                    std::function<void()> onInitialized) {
  EnsureDriver();
  initialized_ = true;
  Deliver(std::move(onInitialized));
}

void SimulatedAdNetwork::SetCallbacks(AdFormat format, AdCallbacks callbacks) {
  // Replaces the whole set of the format. Calls already queued by Show or Close carry a copy of
  // the earlier set and still use it.
  callbacks_[format] = std::move(callbacks);
}

SimulatedAdNetwork::Slot& SimulatedAdNetwork::SlotOf(AdFormat format) {
  // Creates the slot on first use. References to map elements stay valid when others are added, so
  // callers may hold a Slot& while a callback touches another format.
  return slots_[format];
}

const SimulatedAdNetwork::Slot& SimulatedAdNetwork::SlotOf(AdFormat format) const {
  // A const lookup cannot add a slot, so a format never used reads as this shared empty one: not
  // ready, not showing, no requests.
  static const Slot kNone;
  auto it = slots_.find(format);
  return it == slots_.end() ? kNone : it->second;
}

AdInfo SimulatedAdNetwork::InfoOf(AdFormat format, const std::string& unit) const {
  return AdInfo{unit, settings_.networkName, ToString(format), settings_.revenue};
}

// Banners -----------------------------------------------------------------------------

void SimulatedAdNetwork::CreateBanner(const std::string& adUnitId) {
  EnsureDriver();
  SlotOf(AdFormat::Banner).unit = adUnitId;
  Load(AdFormat::Banner, adUnitId);
}

void SimulatedAdNetwork::ShowBanner(const std::string& adUnitId) {
  Slot& slot = SlotOf(AdFormat::Banner);
  slot.unit = adUnitId;
  // Records the wish even when there is nothing to show yet; FinishLoad looks at it when the fill
  // arrives. An existing overlay is just switched on again, without another displayed or revenue
  // callback.
  slot.showing = true;
  if (slot.overlay)
    slot.overlay->SetActive(true);
  else if (slot.ready)
    Show(AdFormat::Banner, adUnitId);
}

void SimulatedAdNetwork::HideBanner(const std::string& /*adUnitId*/) {
  Slot& slot = SlotOf(AdFormat::Banner);
  // Cleared so that a fill arriving later does not put the banner up. The overlay is kept inactive
  // for the next ShowBanner.
  slot.showing = false;
  if (slot.overlay) slot.overlay->SetActive(false);
}

float SimulatedAdNetwork::BannerHeight(float /*width*/) const {
  return static_cast<float>(settings_.bannerHeight);
}

// Loads -------------------------------------------------------------------------------

void SimulatedAdNetwork::LoadInterstitial(const std::string& adUnitId) {
  Load(AdFormat::Interstitial, adUnitId);
}

bool SimulatedAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
  const Slot& s = SlotOf(AdFormat::Interstitial);
  // Ready for one unit is not ready for another: the slot holds a single ad, belonging to the unit
  // that loaded it.
  return s.ready && s.unit == adUnitId;
}

void SimulatedAdNetwork::LoadRewarded(const std::string& adUnitId) {
  Load(AdFormat::Rewarded, adUnitId);
}

bool SimulatedAdNetwork::IsRewardedReady(const std::string& adUnitId) const {
  const Slot& s = SlotOf(AdFormat::Rewarded);
  return s.ready && s.unit == adUnitId;
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& unit) {
  EnsureDriver();
  Slot& slot = SlotOf(format);
  // Counted before the early return below, so LoadRequests includes the requests that change
  // nothing.
  ++slot.loadRequests;
  // A load while one is under way or an ad is waiting changes nothing, as with real
  // mediation clients.
  if (slot.loading || (slot.ready && slot.unit == unit) ||
      (slot.showing && format != AdFormat::Banner))
    return;
  // From here a waiting ad of another unit is given up. A load requested at 10.0 s with
  // loadSeconds 1.0 is finished by the first Update at or after 11.0 s.
  slot.unit = unit;
  slot.ready = false;
  slot.loading = true;
  slot.loadDoneAt = Time::realtimeSinceStartup() + settings_.loadSeconds;
}

bool SimulatedAdNetwork::DrawOutcome(Slot& slot) {
  // A scripted outcome leaves rng_ as it is, so it does not shift the random fills that follow.
  if (!slot.script.empty()) {
    bool fill = slot.script.front();
    slot.script.pop_front();
    return fill;
  }
  // xorshift: a fixed seed gives the same fills in every run of a script.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  // The roll runs from 0 to 0.999999 and the comparison is strict, so rate 1 fills every load and
  // rate 0 none. Seed 1 first steps to 1082269761, a roll of 0.269761: a fill at rate 0.5, a
  // failure at 0.2.
  double roll = static_cast<double>(rng_ % 1000000) / 1000000.0;
  return roll < settings_.fillRate;
}

void SimulatedAdNetwork::ScriptLoads(AdFormat format, std::vector<bool> outcomes) {
  Slot& slot = SlotOf(format);
  // Replaces whatever was left of an earlier script; an empty list returns the format to the fill
  // rate at once.
  slot.script.assign(outcomes.begin(), outcomes.end());
}

int SimulatedAdNetwork::LoadRequests(AdFormat format) const {
  return SlotOf(format).loadRequests;
}

bool SimulatedAdNetwork::IsShowing(AdFormat format) const {
  const Slot& s = SlotOf(format);
  // A banner that was asked for but not filled has no overlay, and a hidden one is not active;
  // neither counts as showing.
  return s.showing && s.overlay && s.overlay->activeInHierarchy();
}

void SimulatedAdNetwork::FinishLoad(AdFormat format, Slot& slot) {
  // Cleared before the callbacks, so that a loadFailed handler can request the next load at once
  // instead of being ignored as already loading.
  slot.loading = false;
  const AdCallbacks& cb = callbacks_[format];
  if (DrawOutcome(slot)) {
    slot.ready = true;
    if (cb.loaded) cb.loaded(InfoOf(format, slot.unit));
    // Tested after the loaded callback, which may have called ShowBanner itself; the overlay is
    // then set and the banner is not shown twice.
    if (format == AdFormat::Banner && slot.showing && !slot.overlay) Show(format, slot.unit);
  } else if (cb.loadFailed) {
    cb.loadFailed(slot.unit, AdError{204, "No fill"});
  }
}

// Shows -------------------------------------------------------------------------------

void SimulatedAdNetwork::ShowInterstitial(const std::string& adUnitId) {
  Show(AdFormat::Interstitial, adUnitId);
}

void SimulatedAdNetwork::ShowRewarded(const std::string& adUnitId) {
  Show(AdFormat::Rewarded, adUnitId);
}

GameObject* SimulatedAdNetwork::BuildOverlay(AdFormat format) {
  TemplateInstance made = TemplateLibrary::Instantiate(TemplateOf(format));
  // A null result makes Show report a display failure. The named children looked up below are
  // optional: a template without one just goes without that text, picture or button.
  if (!made.ok()) return nullptr;
  GameObject* root = made.root;
  World::Current().MarkSurviveSceneLoads(*root);
  if (GameObject* title = root->FindChild("Panel/Title"))
    if (auto* t = title->GetComponent<Text>()) t->text = settings_.houseAdTitle;
  if (GameObject* body = root->FindChild("Panel/Body"))
    if (auto* t = body->GetComponent<Text>(); t && !settings_.houseAdText.empty())
      t->text = settings_.houseAdText;
  if (GameObject* picture = root->FindChild("Panel/Picture"))
    if (auto* img = picture->GetComponent<Image>(); img && !settings_.houseAdSprite.empty())
      img->sprite = Sprite::Find(settings_.houseAdSprite);
  // The strip is as tall as the height the network reports, so that screens making room
  // for it make exactly enough.
  if (GameObject* strip = root->FindChild("Strip"))
    if (auto* rect = strip->GetComponent<RectTransform>())
      rect->SetSizeDelta({rect->sizeDelta().x, static_cast<float>(settings_.bannerHeight)});
  // The listeners belong to the overlay, which can outlast the network, so they hold it weakly and
  // do nothing once it is gone.
  std::weak_ptr<SimulatedAdNetwork> self = weak_from_this();
  // The banner strip lets touches through to the screen above it: it only shows.
  const char* clickPath = "Panel/Picture";
  if (GameObject* close = root->FindChild("Panel/CloseButton"))
    if (auto* b = close->GetComponent<Button>())
      b->onClick.AddListener([self, format] {
        if (auto net = self.lock()) net->Close(format);
      });
  if (GameObject* clickable = root->FindChild(clickPath))
    if (auto* b = clickable->GetComponent<Button>())
      b->onClick.AddListener([self, format] {
        if (auto net = self.lock()) {
          const AdCallbacks& cb = net->callbacks_[format];
          // Unlike the queued calls, a click uses the callbacks set at that moment and runs inside
          // the button's own handling.
          if (cb.clicked) cb.clicked(net->InfoOf(format, net->SlotOf(format).unit));
        }
      });
  return root;
}

void SimulatedAdNetwork::Show(AdFormat format, const std::string& unit) {
  Slot& slot = SlotOf(format);
  const AdCallbacks& cb = callbacks_[format];
  AdInfo info = InfoOf(format, unit);
  bool fullScreen = format != AdFormat::Banner;
  // A second ShowInterstitial without a new load lands here, since the first show used up the ad,
  // and is answered with displayFailed.
  if (!slot.ready || slot.unit != unit || (fullScreen && slot.showing && slot.overlay)) {
    // Copied into the queued call, which then needs nothing from the network and is unaffected by
    // a later SetCallbacks.
    AdCallbacks copy = cb;
    Deliver([copy, info] {
      if (copy.displayFailed) copy.displayFailed(info, AdError{-23, "Ad not ready to be shown"});
    });
    return;
  }
  // Only a banner can still have its overlay here and reuse it. If building fails, the slot stays
  // ready and the show can be tried again.
  GameObject* overlay = slot.overlay ? slot.overlay.get() : BuildOverlay(format);
  if (!overlay) {
    AdCallbacks copy = cb;
    Deliver([copy, info] {
      if (copy.displayFailed)
        copy.displayFailed(info, AdError{-1, "Ad overlay could not be built"});
    });
    return;
  }
  overlay->SetActive(true);
  slot.overlay = overlay;
  slot.showing = true;
  slot.rewardGranted = false;
  // Starts the watch time. It is set before UpdateCountdown, which computes the remaining seconds
  // from it for the first label.
  slot.shownAt = Time::realtimeSinceStartup();
  // A full-screen ad is used up by its show; a banner keeps its fill.
  if (fullScreen) slot.ready = false;
  UpdateCountdown(slot);
  AdCallbacks copy = cb;
  Deliver([copy, info] {
    if (copy.displayed) copy.displayed(info);
    if (copy.revenuePaid) copy.revenuePaid(info);
  });
}

bool SimulatedAdNetwork::DismissFullScreenAd() {
  // Closes at most one ad per call, the rewarded one first; banners are left alone.
  for (AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial})
    if (IsShowing(format)) {
      Close(format);
      return true;
    }
  return false;
}

void SimulatedAdNetwork::Close(AdFormat format) {
  Slot& slot = SlotOf(format);
  // A repeated close ends here, so each show queues hidden once. Clearing `showing` also stops
  // Update from granting a reward that was not yet earned.
  if (!slot.showing) return;
  slot.showing = false;
  if (slot.overlay) World::Current().Destroy(*slot.overlay);
  slot.overlay = nullptr;
  AdCallbacks copy = callbacks_[format];
  AdInfo info = InfoOf(format, slot.unit);
  Deliver([copy, info] {
    if (copy.hidden) copy.hidden(info);
  });
}

void SimulatedAdNetwork::UpdateCountdown(Slot& slot) {
  if (!slot.overlay) return;
  GameObject* label = slot.overlay->FindChild("Panel/Countdown");
  if (!label) return;
  auto* text = label->GetComponent<Text>();
  if (!text) return;
  // Rounded up, so the label reaches 0 only when the time is over: with 5 s to watch, 0.3 s after
  // the show leaves 4.7 and reads "5 s", and 4.2 s after it reads "1 s".
  double left = settings_.watchSeconds - (Time::realtimeSinceStartup() - slot.shownAt);
  text->text =
      slot.rewardGranted
          ? "Reward earned!"
          : "Reward in " + std::to_string(static_cast<int>(std::ceil(left > 0 ? left : 0))) + " s";
}

void SimulatedAdNetwork::Update() {
  double now = Time::realtimeSinceStartup();
  for (auto& [format, slot] : slots_) {
    if (slot.loading && now >= slot.loadDoneAt) FinishLoad(format, slot);
    if (format == AdFormat::Rewarded && slot.showing && !slot.rewardGranted) {
      if (now - slot.shownAt >= settings_.watchSeconds) {
        // Set before the callback, so the reward is granted once per show; Show clears it for the
        // next one.
        slot.rewardGranted = true;
        const AdCallbacks& cb = callbacks_[format];
        if (cb.rewarded) cb.rewarded(InfoOf(format, slot.unit));
      }
      UpdateCountdown(slot);
    }
  }
  // Callbacks may queue further callbacks; those wait for the next frame.
  std::vector<std::function<void()>> now_due;
  // Swapped out because a call may push into pending_, which would invalidate the iteration. What
  // the loop above queued is included and still runs in this frame.
  now_due.swap(pending_);
  for (auto& call : now_due) call();
}

}  // namespace engine
