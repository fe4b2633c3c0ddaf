/*
 * Each Configure fills the labels and images from the caller's settings, stores the callbacks it
 * needs and ends up marking the element in use. Input handlers such as OnClick and OnEndDrag later
 * run those stored callbacks. When an element returns to its pool, Clear wipes what the kind needs
 * wiped, so the next Configure has to set whatever Clear leaves alone. Labels, images and controls
 * are optional references and are tested before use.
 */
#include "ui/FlexibleElements.h"

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiSupport.h"

void FlexibleNumeral::Configure(const FlexibleNumeralSettings& s) {
  settings = s;
  if (tittle_text) tittle_text->SetText(Hooks().Translate(s.tittle));
  // The value is shown as given, while the title goes through translation.
  if (value_text) value_text->SetText(s.defaultValue);
  Use();
}

// The callback receives the button's flag and an empty holder, and whatever it leaves there
// becomes the shown value. It therefore has to write the full new text on each click, even when
// the value did not change, or the label goes blank.
void FlexibleNumeral::OnClick(bool flag) {
  ValueRef<std::string> holder;
  if (settings.OnClick) settings.OnClick(flag, holder);
  UpdateNumerical(holder.value);
}

void FlexibleNumeral::UpdateNumerical(const std::string& value) {
  if (value_text) value_text->SetText(value);
}

void FlexibleSlider::Configure(const FlexibleSliderSettings& s) {
  onFinishSlider = s.OnFinishSlider;
  if (text) text->SetText(Hooks().Translate(s.tittle));
  // Setting the value silently keeps slider listeners from taking the initial value for user
  // input.
  if (sliderComponent) sliderComponent->SetValueWithoutNotify(s.initialValue);
  Use();
}

// Reports the value once the drag is over, not at the steps in between.
void FlexibleSlider::OnEndDrag() {
  if (onFinishSlider && sliderComponent) onFinishSlider(sliderComponent->value());
}

void FlexibleToggle::Configure(const ToggleSettings& s) {
  // The state is set while the previous settings are in place, so the new listener is not
  // called by configuring.
  if (toggle) toggle->SetIsOnWithoutNotify(s.isOn);
  if (tittle_text) tittle_text->SetText(Hooks().Translate(s.tittle));
  settings = s;
  Use();
}

void FlexibleToggle::OnValueChanged(bool on) {
  if (settings.onToggle) settings.onToggle(on);
}

// Dropping the settings also releases the callback, so a toggle waiting in the pool no longer
// holds on to what its last caller captured.
void FlexibleToggle::Clear() {
  settings = ToggleSettings();
  if (tittle_text) tittle_text->SetText("");
}

// ---- sized button

namespace {
// A null record is replaced by a fresh default one, so the Configure methods can dereference the
// result; a given record is passed on as the same shared object.
template <class R>
R RecordOrEmpty(const R& r) {
  return r ? r : std::make_shared<typename R::element_type>();
}
}  // namespace

// The record's parentSize and horizontal must already be set, since the size is computed here once
// and later changes to the record do not resize the button.
void FlexibleButton::Configure(const Record& record) {
  settings = RecordOrEmpty(record);
  const Settings& s = *settings;
  enabled = true;
  onClickEvent = s.OnClickEvent;
  // A button with neither click handler is shown but cannot be pressed.
  if (button_component) button_component->SetInteractable(s.HasClick());
  icon = s.backgroundIcon ? s.backgroundIcon : defaultButtonIcon;
  if (background) {
    SetSprite(background.Get(), icon);
    if (background->type() != s.imageType) background->SetType(s.imageType);
  }
  if (tittle_text) tittle_text->SetText(Hooks().Translate(s.tittle));
  ConfigureText(s.textSettings);
  // The sprite's aspect ratio at the row's size; a missing or empty sprite counts as square.
  float w = icon ? icon->rect().width : 0, h = icon ? icon->rect().height : 0;
  bool sized = w > 0 && h > 0;
  if (layoutElement) {
    if (s.horizontal) {
      // In a row, overrideAmount wins when overrideSize is set, which is the default, with 40.
      // Otherwise the width follows the sprite: parentSize 60 with a sprite 128 wide and 64 high
      // gives 60 / 64 * 128 = 120.
      layoutElement->preferredWidthValue =
          s.overrideSize ? s.overrideAmount : (sized ? s.parentSize / h * w : s.parentSize);
    } else {
      // In a column the width is fixed and the height follows: parentSize 60 with the same 128 by
      // 64 sprite gives 60 / 128 * 64 = 30, and without a usable sprite 60.
      Value = sized ? s.parentSize / w * h : s.parentSize;
      layoutElement->preferredHeightValue = Value;
    }
  }
  Use();
}

void FlexibleButton::ConfigureText(const TextSettings& t) {
  textSettings = t;
  ApplyTextSettings(tittle_text.Get(), t);
}

void FlexibleButton::EnableButton(bool b) {
  if (button_component) button_component->SetInteractable(b);
}

void FlexibleButton::OnClick() {
  if (!settings) return;
  Record keep = settings;  // the callback may reconfigure this button
  // Disabling comes before the callback, so a callback that enables or reconfigures this button
  // has the last word.
  if (keep->DisableOnClick) EnableButton(false);
  // OnClickEvent takes precedence; OnCallback, which receives the record itself, runs when no
  // OnClickEvent is set.
  if (keep->OnClickEvent)
    keep->OnClickEvent();
  else if (keep->OnCallback)
    keep->OnCallback(*keep);
}

// The record stays referenced until the next Configure replaces it.
void FlexibleButton::Clear() {
  if (tittle_text) tittle_text->SetText("");
  if (background) SetSprite(background.Get(), nullptr);
}

// ---- grid button

void FlexibleGridButton::Configure(const Record& record) {
  settings = RecordOrEmpty(record);
  const Settings& s = *settings;
  ConfigureText(s);
  if (tittle_text) tittle_text->SetText(Hooks().Translate(s.tittle));
  if (button_image)
    SetSprite(button_image.Get(), s.backgroundIcon ? s.backgroundIcon : default_icon);
  // The overlay icon is shown just for records that carry ImageSettings; Reset hides it again
  // before the button is reused.
  if (s.ImageSettings && icon_image) {
    SetShown(icon_image.Get(), true);
    icon_image->rectTransform()->SetSizeDelta(s.ImageSettings->size);
    SetSprite(icon_image.Get(), s.ImageSettings->icon);
  }
  Use();
  if (button_component) button_component->SetInteractable(s.HasClick());
}

void FlexibleGridButton::ConfigureText(const Settings& s) {
  ApplyTextSettings(tittle_text.Get(), s.textSettings);
}

void FlexibleGridButton::EnableButton(bool b) {
  if (button_component) button_component->SetInteractable(b);
}

void FlexibleGridButton::SetIconAlpha(float a) {
  if (icon_image) icon_image->color = engine::Color{1, 1, 1, a};
  // Notes that the tint differs from plain white, so Clear knows to restore it: an alpha of 0.4
  // sets the flag, and going back to 1 drops it.
  modified = a != 1;
}

void FlexibleGridButton::OverrideText(const std::string& message) {
  if (tittle_text) tittle_text->SetText(Hooks().Translate(message));
}

void FlexibleGridButton::OnClick() {
  if (!settings) return;
  // The local copy keeps the record alive if the callback reconfigures this button and replaces
  // settings.
  Record keep = settings;
  if (keep->OnClickEvent)
    keep->OnClickEvent();
  else if (keep->OnCallback)
    keep->OnCallback(*keep);
}

void FlexibleGridButton::Clear() {
  if (tittle_text) tittle_text->SetText("");
  if (modified && icon_image) {
    icon_image->color = engine::Color::White();
    modified = false;
  }
}

// Repeats the base steps instead of calling the base Reset, and adds hiding the overlay icon; a
// change to the base version has to be carried over here.
void FlexibleGridButton::Reset() {
  Clear();
  enabled = false;
  if (icon_image) SetShown(icon_image.Get(), false);
  SetShown(ObjectReference(), false);
}

// ---- cells

void FlexibleIcon::Configure(const FlexibleIconData& d) {
  if (background_image) SetSprite(background_image.Get(), d.BackgroundIcon);
  if (icon_image) {
    if (d.Icon) {
      SetSprite(icon_image.Get(), d.Icon);
      icon_image->color = engine::Color{1, 1, 1, 1};
    } else {
      // Without an icon the image goes fully transparent; its old sprite stays assigned but is not
      // seen.
      icon_image->color = engine::Color{1, 1, 1, 0};
    }
  }
  if (engine::RectTransform* r = tittle_text ? tittle_text->rectTransform() : nullptr) {
    // The title's place is captured once, before this method first moves it. Capturing again later
    // could store the stretched placement and lose the template's own.
    if (!authoredTitle_)
      authoredTitle_ = TitlePlace{r->anchorMin(), r->anchorMax(), r->pivot(), r->sizeDelta(),
                                  r->anchoredPosition()};
    // Anchors spanning (0, 0) to (1, 1) with a zero size delta make the title fill its parent
    // rectangle.
    const TitlePlace whole{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    const TitlePlace& place = d.Icon ? *authoredTitle_ : whole;
    // Size delta and anchored position are measured relative to the anchors and pivot, so those
    // two are set first.
    r->SetAnchors(place.anchorMin, place.anchorMax);
    r->SetPivot(place.pivot);
    r->SetSizeDelta(place.sizeDelta);
    r->SetAnchoredPosition(place.position);
  }
  if (tittle_text) tittle_text->SetText(Hooks().Translate(d.Tittle));
  Data = d;
  Use();
}

void FlexibleIcon::ConfigureText(const TextSettings& t) {
  ApplyTextSettings(tittle_text.Get(), t);
}

void FlexibleIcon::OnClick() {
  if (Data.onClickEvent) {
    // The callback may reconfigure this cell and overwrite Data, so a copy is run to keep the
    // function alive until it returns.
    Action run = Data.onClickEvent;
    run();
  }
}

void FlexibleIcon::Clear() {
  if (tittle_text) tittle_text->SetText("");
}

void FlexibleImage::Configure(const FlexibleImageData& d) {
  if (icon_image) {
    // Without a picture the image would draw as a plain white block: it goes transparent.
    icon_image->color = d.Icon ? engine::Color::White() : engine::Color{1, 1, 1, 0};
    SetSprite(icon_image.Get(), d.Icon);
  }
  if (tittle_text) tittle_text->SetText(Hooks().Translate(d.Tittle));
  Use();
}

void FlexibleImage::ConfigureText(const TextSettings& t) {
  ApplyTextSettings(tittle_text.Get(), t);
}

void FlexibleImage::Clear() {
  if (tittle_text) tittle_text->SetText("");
}

// Of the icon data, the title and the click action are used; the two sprites are stored but not
// drawn.
void FlexibleSimpleButton::Configure(const FlexibleIconData& s) {
  settings = s;
  if (tittle_text) tittle_text->SetText(Hooks().Translate(s.Tittle));
  Use();
}

void FlexibleSimpleButton::OnClick() {
  if (settings.onClickEvent) settings.onClickEvent();
}

// Blanks the caption and keeps the stored settings until the next Configure.
void FlexibleSimpleButton::Clear() {
  if (tittle_text) tittle_text->SetText("");
}
