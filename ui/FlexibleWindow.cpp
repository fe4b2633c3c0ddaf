/*
 * Fills one reusable window anew for each request and shows it through an animation motor. A
 * request such as Notice or RequestInput gives ExternalOpen a callback; once the opening animation
 * ends, the callback clears the window, requests its elements, sizes the panel with Configure and
 * sets the close action. Opens and closes that arrive during an animation wait in a queue and are
 * taken in order afterwards. The close button merely runs the stored action, so that action
 * decides whether the window closes. The text, input and button classes supply content, and a
 * separate event window fits its height to the screen.
 */
#include "ui/FlexibleWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

using engine::Ref;
using engine::Vector2;

// ---- text and input elements

void FlexibleText::Configure(const FlexibleTextSettings& s) {
  // The message goes through the translation hook here, so callers pass it untranslated; text that
  // comes from Localise passes through the hook as well.
  Settings = s;
  if (text) text->SetText(Hooks().Translate(s.message));
  ConfigureText(s.textSettings);
  Use();
}

void FlexibleText::ConfigureText(const TextSettings& t) {
  textSettings = t;
  ApplyTextSettings(text.Get(), t);
}

void FlexibleText::OverrideText(const std::string& message) {
  // Replaces the visible string alone; the stored Settings keep the message from the last
  // Configure.
  if (text) text->SetText(Hooks().Translate(message));
}

void FlexibleText::Clear() {
  if (text) text->SetText("");
}

void FlexibleInput::Configure(const FlexibleInputSettings& d) {
  settings = d;
  onFinishInput = d.onFinishInput;
  if (tittle_text) tittle_text->SetText(Hooks().Translate(d.tittle));
  if (inputField) {
    // A negative limit is raised to 0 before it reaches the field.
    inputField->SetCharacterLimit(std::max(d.maxCharacter, 0));
    // Set without notification so that filling in the default is not reported as typing by the
    // user.
    inputField->SetTextWithoutNotify(d.defaultValue);
    // The placeholder may be missing or some other kind of graphic; the cast then yields null and
    // the hint is skipped.
    if (auto* hint = dynamic_cast<engine::Text*>(inputField->placeholder.Get()))
      hint->SetText(Hooks().Translate(d.hint));
  }
  Use();
}

void FlexibleInput::OnFinish() {
  // Without a field the callback still runs and gets an empty string, along with the settings of
  // the last Configure.
  if (onFinishInput) onFinishInput(inputField ? inputField->text() : std::string(), settings);
}

void FlexibleInput::Clear() {
  // Dropping the callback makes a late submit from a cleared element do nothing.
  onFinishInput = nullptr;
  if (tittle_text) tittle_text->SetText("");
  if (inputField) inputField->SetTextWithoutNotify("");
}

// ---- bottom-row button

void FlexibleLayoutButton::Configure(FlexibleButtonData& d) {
  // The overload called here sets just caption and action; marking the button as used, showing it
  // and applying its state follow. A button whose buttonState is false is therefore visible but
  // cannot be pressed.
  Configure(d.tittle, d.onClickEvent);
  Enabled = true;
  SetShown(objectReference ? objectReference.Get() : gameObject(), true);
  EnableButton(d.buttonState);
  // Written back into the caller's data, which is why the parameter is not const: the caller can
  // reach the live button through it.
  d.Component = this;
}

void FlexibleLayoutButton::Configure(const std::string& caption, Action click) {
  if (tittle_text) tittle_text->SetText(Hooks().Translate(caption));
  onClick = std::move(click);
}

void FlexibleLayoutButton::EnableButton(bool b) {
  if (button_component) button_component->SetInteractable(b);
}

void FlexibleLayoutButton::Reset() {
  // Marks the button as free for ConfigureFlexibleButton to take again. The object is hidden and
  // not destroyed, and it keeps its old action until the next Configure.
  Enabled = false;
  SetShown(objectReference ? objectReference.Get() : gameObject(), false);
}

void FlexibleLayoutButton::OnClick() {
  if (onClick) onClick();
}

void FlexibleWindowUI::ConfigureTittle(const std::string& t) {
  if (tittle_Text) tittle_Text->SetText(Hooks().Translate(t));
}

void FlexibleWindowUI::EnableCloseButton(bool b) {
  if (close_Button) close_Button->SetInteractable(b);
}

void FlexibleWindowUI::Clear() {
  ConfigureTittle("");
  EnableCloseButton(false);
}

// ---- the window

namespace {
// The scene's window, by world.
struct FlexibleWindowRegistry : engine::WorldService {
  explicit FlexibleWindowRegistry(engine::World&) {}
  Ref<FlexibleWindow> instance;
};
}  // namespace

FlexibleWindow* FlexibleWindow::instance() {
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return nullptr;
  auto& reg = w->Service<FlexibleWindowRegistry>();
  // Covers a window whose Awake has not run, for instance because its object is inactive; the
  // argument includes inactive objects in the search. A hit is remembered, a miss is searched
  // again on the next call.
  if (!reg.instance) reg.instance = w->FindObjectOfType<FlexibleWindow>(true);
  return reg.instance.Get();
}

void FlexibleWindow::Awake() {
  auto& reg = gameObject()->world().Service<FlexibleWindowRegistry>();
  // The first window to register stays; a second one in the same world does not replace it.
  if (!reg.instance) reg.instance = this;
}

void FlexibleWindow::OnDestroy() {
  auto& reg = gameObject()->world().Service<FlexibleWindowRegistry>();
  // Only the registered window withdraws itself, so destroying another one leaves the registration
  // alone.
  if (reg.instance == this) reg.instance.Reset();
}

void FlexibleWindow::Clear() {
  // Callers set the title either before or after this call, so the title must not be touched here.
  // The text reference is dropped as well, or OverrideNotice could write into an element that no
  // longer belongs to the request.
  backgroundOffset = {0, 0};
  ClearFlexibleButtonData();
  ClearFlexibleData();
  textComponent.Reset();
}

void FlexibleWindow::Configure(float width) {
  // Never narrower than its title beside the close button, with a little air between.
  constexpr float kTitleAir = 12;
  // The title's sizeDelta is negative, -60 as the template builds it, so subtracting it adds the
  // inset. A title measuring 230.4 needs 231 + 12 + 60 = 303 and widens a requested 275; one of
  // 200 needs 272 and changes nothing.
  if (engine::Text* t = tittle_text.Get(); t && !t->text().empty())
    if (engine::RectTransform* r = t->rectTransform())
      width = std::max(width, std::ceil(t->Measure(0).x) + kTitleAir - r->sizeDelta().x);
  // Width comes before height because wrapped text grows taller in a narrower window, and
  // CalculeHeight has to measure the final wrapping.
  ConfigureWidth(width, scrollWidthOffset);
  float contentOffset = scrollHeightOffset - scrollHeightMargin;
  float height = CalculeHeight() + contentOffset;
  if (height < scrollHeightOffset) height = scrollHeightOffset;
  // Applied after the minimum, so a limit below the smallest panel wins.
  if (useHeightLimit && height > heightLimit) height = heightLimit;
  ConfigureHeight(height, contentOffset);
  Centralize(backgroundOffset);
  CentralizeScroll();
  ConfigureScrollButtonRect();
}

void FlexibleWindow::UpdateOnInserElement() {
  // The layout is rebuilt at once because CalculeHeight would otherwise measure the content as it
  // was before the change. The width is kept.
  ForceRebuildScroll();
  float contentOffset = scrollHeightOffset - scrollHeightMargin;
  ConfigureHeight(CalculeHeight() + contentOffset, contentOffset);
  Centralize(backgroundOffset);
  CentralizeScroll();
  ConfigureScrollButtonRect();
}

void FlexibleWindow::ConfigureScrollButtonRect() {
  engine::RectTransform* row = horizontalButtonProperty.Rect();
  engine::RectTransform* bg = BackgroundRect();
  if (!row || !bg) return;
  row->SetSizeDelta({bg->size().x - scrollWidthOffset, row->sizeDelta().y});
  // Puts the row just under the panel: with a panel 142 high and a row 34 high, its centre lies at
  // -142 - 17 = -159.
  row->SetAnchoredPosition(Vector2{0, -bg->size().y - row->size().y * 0.5f} +
                           horizontalButtonPropertyOffset);
}

void FlexibleWindow::ConfigureFlexibleButton(std::vector<FlexibleButtonData>& data) {
  // Each item takes the first button that is not in use, and a new one is made only when none is
  // free: with three buttons reset, four items reuse three and create one. Buttons still in use
  // stay, so the row must be cleared first to replace it.
  for (auto& item : data) {
    FlexibleLayoutButton* button = nullptr;
    for (auto& b : horizontalButtonData)
      if (b && !b->Enabled) {
        button = b.Get();
        break;
      }
    if (!button) {
      engine::RectTransform* content = horizontalButtonProperty.Content();
      engine::GameObject* made = gameObject()->world().templates().Instantiate(
          horizontalButton, content ? content->transform() : transform());
      button = made ? made->GetComponent<FlexibleLayoutButton>() : nullptr;
      if (!button) {
        engine::log::Error("flexible window: no bottom-row button template");
        // Gives up on the whole list, since the remaining items would need the same template;
        // items already handled keep their buttons.
        return;
      }
      horizontalButtonData.emplace_back(button);
    }
    button->Enabled = true;
    button->Configure(item);
  }
}

void FlexibleWindow::ClearFlexibleButtonData() {
  for (auto& b : horizontalButtonData)
    if (b) b->Reset();
}

void FlexibleWindow::ConfigureCloseButton(Action action) {
  // The sound plays after the action. An empty action hides and disables the button, which leaves
  // the user no way to close the window with it.
  if (action) {
    onCloseEvent = [action] {
      action();
      Hooks().PlayButtonSound();
    };
  } else {
    onCloseEvent = nullptr;
  }
  if (closeButton) {
    closeButton->SetInteractable(static_cast<bool>(action));
    SetShown(closeButton.Get(), static_cast<bool>(action));
  }
}

void FlexibleWindow::InputClose() {
  if (onCloseEvent) {
    // Runs a copy because the action may itself call ConfigureCloseButton, which replaces
    // onCloseEvent and would destroy the function while it is executing.
    Action run = onCloseEvent;
    run();
  }
}

void FlexibleWindow::AnimationEnded(Action then) {
  // Taken out of the member first, so an event that inserts further events adds them for the next
  // animation and does not change the list being walked.
  std::vector<Action> overrides = std::move(OverrideEvents);
  OverrideEvents.clear();
  for (auto& a : overrides)
    if (a) a();
  // The flag falls after the override events, so an open or close they request is queued. The
  // callback runs with the flag down and can start an animation at once, ahead of the queue;
  // RunQueued then finds the flag set and waits.
  onAnimation_ = false;
  if (then) then();
  RunQueued();
}

void FlexibleWindow::RunQueued() {
  // Goes on while requests finish immediately, such as closing a closed window, and stops as soon
  // as one starts an animation. The end of that animation calls this again.
  while (!onAnimation_ && !queue_.empty()) {
    Pending p = std::move(queue_.front());
    // Removed before it runs, because without a motor the request ends inside the call and
    // re-enters this loop, which would find the same entry again.
    queue_.pop_front();
    if (p.open)
      ExternalOpen(std::move(p.then));
    else
      ExternalClose(std::move(p.then));
  }
}

void FlexibleWindow::ExternalOpen(Action then) {
  if (onAnimation_) {
    queue_.push_back({true, std::move(then)});
    return;
  }
  // Set when the animation starts and not when it ends, so openned_ tells the direction the window
  // is heading. An open on an open window is not refused; its callback refills the window.
  openned_ = true;
  onAnimation_ = true;
  Ref<FlexibleWindow> self(this);
  auto ended = [self, then] {
    if (self) self->AnimationEnded(then);
  };
  // Without a motor the callback runs before this function returns.
  if (_animationMotor)
    _animationMotor->ExternalOpen(animationParam, ended);
  else
    ended();
}

void FlexibleWindow::ExternalClose(Action then) {
  if (onAnimation_) {
    queue_.push_back({false, std::move(then)});
    return;
  }
  // A limit from OverrideLimit lasts until a close is taken; a close that is merely queued leaves
  // it in force until its turn.
  useHeightLimit = false;
  if (!openned_) {
    // Already closed: the close is taken once, its callback runs without an animation.
    if (then) then();
    return;
  }
  openned_ = false;
  onAnimation_ = true;
  Ref<FlexibleWindow> self(this);
  auto ended = [self, then] {
    if (self) self->AnimationEnded(then);
  };
  if (_animationMotor)
    _animationMotor->ExternalClose(animationParam, ended);
  else
    ended();
}

void FlexibleWindow::Close(Action then) {
  ExternalClose(std::move(then));
}

void FlexibleWindow::OverrideLimit(bool useLimit, float limit) {
  // Takes effect at the next Configure and does not resize the window by itself.
  useHeightLimit = useLimit;
  heightLimit = limit;
}

void FlexibleWindow::InsertOverrideEvent(const std::vector<Action>& list) {
  // These run once, at the end of the next animation in either direction and before that
  // animation's own callback.
  for (auto& a : list) OverrideEvents.push_back(a);
}

void FlexibleWindow::Notice(const std::string& tittle, const std::string& message,
                            Action closeAction, Action onOpenWindow) {
  // Emptied right away so that the opening animation does not show the previous request's content.
  ConfigureTittle(tittle);
  Clear();
  // Must follow Clear, which sets the offset back to zero.
  backgroundOffset = {0, 20};
  Ref<FlexibleWindow> self(this);
  ExternalOpen([self, tittle, message, closeAction, onOpenWindow] {
    if (!self) return;
    // A request queued behind an animation composes after any request before it: it starts
    // from a clean window again so that only its own content shows.
    self->FillNotice(tittle, message, closeAction);
    if (onOpenWindow) onOpenWindow();
  });
}

void FlexibleWindow::FillNotice(const std::string& tittle, const std::string& message,
                                Action closeAction) {
  ConfigureTittle(tittle);
  Clear();
  backgroundOffset = {0, 20};
  textComponent = RequestElement<FlexibleText>(FlexibleTextSettings(message));
  // Comes after the element is requested, so that the measured height includes the message.
  Configure(275);
  ConfigureCloseButton(std::move(closeAction));
}

bool FlexibleWindow::ReplaceWithNotice(const std::string& tittle, const std::string& message) {
  // Swaps the content in place without an animation, so it needs a window that is open and at
  // rest. False means nothing was changed.
  if (!openned_ || onAnimation_) return false;
  FillNotice(tittle, message, nullptr);
  return true;
}

void FlexibleWindow::RequestNotice(const std::string& tittle, const std::string& message,
                                   Action onClose, Action onOpenWindow) {
  Notice(tittle, message, std::move(onClose), std::move(onOpenWindow));
}

void FlexibleWindow::OnRequestNotice(const std::string& tittle, const std::string& message,
                                     Action onClose, Action onOpenWindow) {
  // RequestNotice hands over the action as it is, so the window closes only if that action closes
  // it. Here the click closes the window, and onClose runs when the closing animation is over.
  Ref<FlexibleWindow> self(this);
  Notice(
      tittle, message,
      [self, onClose] {
        if (self) self->Close(onClose);
      },
      std::move(onOpenWindow));
}

void FlexibleWindow::RequestInput(const std::string& tittle, const std::string& message,
                                  const FlexibleInputSettings& inputSettings, Action OnInputClose,
                                  Action onWindowOpen) {
  ConfigureTittle(tittle);
  Clear();
  Ref<FlexibleWindow> self(this);
  ExternalOpen([self, tittle, message, inputSettings, OnInputClose, onWindowOpen] {
    if (!self) return;
    self->ConfigureTittle(tittle);
    self->Clear();
    self->textComponent = self->RequestElement<FlexibleText>(FlexibleTextSettings(message));
    // The message is requested first and the field second; both must exist before Configure
    // measures the content.
    self->RequestElement<FlexibleInput>(inputSettings);
    self->Configure(275);
    self->ConfigureCloseButton(OnInputClose);
    if (onWindowOpen) onWindowOpen();
  });
}

void FlexibleWindow::OverrideNotice(const std::string& message, Action onClose) {
  // Rewrites the notice in place. When no enabled text is found a warning is logged, yet the close
  // action and the button row are still replaced.
  FlexibleText* text = textComponent.Get();
  if (text && text->enabled) {
    text->OverrideText(message);
    UpdateOnInserElement();
  } else {
    engine::log::Warning("flexible window: no notice text to override");
  }
  // An empty action means a plain close here, whereas ConfigureCloseButton would hide the button
  // for it.
  if (!onClose) {
    Ref<FlexibleWindow> self(this);
    onClose = [self] {
      if (self) self->ExternalClose(nullptr);
    };
  }
  ConfigureCloseButton(std::move(onClose));
  ClearFlexibleButtonData();
}

void FlexibleWindow::OnNetworkRequest(Action onOpenWindowEvent) {
  Ref<FlexibleWindow> self(this);
  ExternalOpen([self, onOpenWindowEvent] {
    if (!self) return;
    // Looked up when the callback runs, so a request that waited in the queue uses the texts
    // current at that moment.
    std::string tittle = Hooks().Localise("networkRequestTittle");
    std::string message = Hooks().Localise("networkRequestMessage");
    self->Clear();
    self->ConfigureTittle(tittle);
    self->textComponent = self->RequestElement<FlexibleText>(
        FlexibleTextSettings(message, TextSettings(10, engine::Color::White())));
    self->Configure(275);
    // No close button: the notice stays until other code closes or refills the window.
    self->ConfigureCloseButton(nullptr);
    if (onOpenWindowEvent) onOpenWindowEvent();
  });
}

void FlexibleWindow::OnDisconnect(Action onClose) {
  if (!openned_ && !onAnimation_) {
    DoDisconnectWindow(std::move(onClose));
    return;
  }
  Ref<FlexibleWindow> self(this);
  // The disconnect window opens from the close callback. That runs before RunQueued, so it gets in
  // ahead of requests still waiting in the queue. If the window is already closing, this close is
  // queued and then completes without another animation.
  ExternalClose([self, onClose] {
    if (self) self->DoDisconnectWindow(onClose);
  });
}

void FlexibleWindow::DoDisconnectWindow(Action onClose) {
  Ref<FlexibleWindow> self(this);
  ExternalOpen([self, onClose] {
    if (!self) return;
    self->Clear();
    self->ConfigureTittle(Hooks().Localise("disconnectedTittle"));
    self->textComponent = self->RequestElement<FlexibleText>(FlexibleTextSettings(
        Hooks().Localise("disconnectedMessage"), TextSettings(10, engine::Color::White())));
    self->Configure(275);
    // onClose is passed on to ExternalClose, so it runs after the window has finished closing and
    // not at the click.
    self->ConfigureCloseButton([self, onClose] {
      if (self) self->ExternalClose(onClose);
    });
  });
}

// ---- event window

float FlexibleWindowEvent::RootHeight() const {
  // An assigned root rectangle takes precedence over the enclosing canvas; with neither, the
  // height is 0.
  if (rootScreen) return rootScreen->size().y;
  auto* c = GetComponentInParent<engine::Canvas>();
  return c ? c->rootHeight() : 0;
}

void FlexibleWindowEvent::ConfigureWidth() {
  BaseFlexibleWindow::ConfigureWidth(backgroundWidth, scrollWidthOffset);
}

void FlexibleWindowEvent::ConfigureHeight(float elementHeight) {
  float screen = RootHeight();
  engine::log::Info(engine::log::Cat("screen height ", screen));
  if (useHeightLimit) {
    // The panel may grow by as much as the screen exceeds the base height: a screen of 800, a base
    // of 720 and a background of 500 allow 580. Content of 560 with an element of 40 makes 600 and
    // is held at 580; a sum of exactly 580 is not held.
    float limit = screen - baseScreenHeight + backgroundHeight;
    if (CalculeHeight() + elementHeight > limit) {
      BaseFlexibleWindow::ConfigureHeight(limit, scrollHeightOffset);
      CentralizeScroll();
      return;
    }
  }
  BaseFlexibleWindow::ConfigureHeight(CalculeHeight() + scrollHeightOffset, scrollHeightOffset);
  CentralizeScroll();
}

void FlexibleWindowEvent::ResetWidth() {
  BaseFlexibleWindow::ConfigureWidth(defaultBackgroundWidth, scrollWidthOffset);
}

void FlexibleWindowEvent::ResetHeight() {
  // Uses the fixed default and looks at neither the content nor the height limit.
  BaseFlexibleWindow::ConfigureHeight(defaultBackgroundHeight, scrollHeightOffset);
}

void FlexibleWindowEvent::Reset() {
  // The elements go first, then the panel returns to its default width and height.
  ClearFlexibleData();
  ResetWidth();
  ResetHeight();
}
