/*
 * Builds the consent dialog out of scene objects and turns a button press into one answer. Show
 * makes a root object with a canvas and the component, stores the callback and runs Build, which
 * hangs a dimmed backdrop and a panel with texts and two buttons under that root. Both click
 * listeners lead to Choose, where _answered lets only the first call through to destroy the root
 * and pass the choice on.
 */
#include "engine/platform/ConsentForm.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kInk{0.13f, 0.15f, 0.2f, 1.0f};
const Vec4 kBlue{0.16f, 0.42f, 0.85f, 1.0f};
const Vec4 kGrey{0.88f, 0.9f, 0.93f, 1.0f};

// An element of `size` centred on its parent's centre, `position` from there.
SceneObject& Element(World& world, const std::string& name, SceneObject& parent, Vec2 size,
                     Vec2 position = Vec2(0.0f)) {
    SceneObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors sit on the parent's centre, so the size delta is the element's whole size and
    // does not change when the parent's size does.
    rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

Text& Label(World& world, const std::string& name, SceneObject& parent, Vec2 size, Vec2 position,
            const std::string& words, float fontSize, Vec4 color) {
    auto& text = Element(world, name, parent, size, position).AddComponent<Text>();
    text.SetText(words);
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.SetWrap(true);
    return text;
}

Button& FormButton(World& world, const std::string& name, SceneObject& panel, Vec2 position,
                   const std::string& words, Vec4 fill, Vec4 ink) {
    SceneObject& object = Element(world, name, panel, Vec2(520.0f, 100.0f), position);
    auto& image = object.AddComponent<Image>();
    image.SetColor(fill);
    // Half of the button's height of 100, so its ends are full half circles.
    image.SetCornerRadius(50.0f);
    image.SetRaycastTarget(true);
    auto& button = object.AddComponent<Button>();
    Label(world, "Label", object, Vec2(500.0f, 90.0f), Vec2(0.0f), words, 40.0f, ink);
    return button;
}

}  // namespace

ConsentForm& ConsentForm::Show(World& world, Chosen chosen) {
    SceneObject& root = world.CreateObject("ConsentForm");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortOrder(kSortOrder);
    auto& form = root.AddComponent<ConsentForm>();
    // The callback is stored before Build creates the buttons, so no press can come before it is
    // in place.
    form._chosen = std::move(chosen);
    form.Build();
    return form;
}

void ConsentForm::Build() {
    World& world = GetWorld();
    SceneObject& backdrop = world.CreateObject("Backdrop", &Owner());
    backdrop.AddComponent<RectTransform>().Stretch();
    auto& shade = backdrop.AddComponent<Image>();
    shade.SetColor(Vec4(0.0f, 0.0f, 0.0f, 0.65f));
    shade.SetRaycastTarget(true);

    SceneObject& panel = Element(world, "Panel", Owner(), Vec2(640.0f, 720.0f));
    auto& card = panel.AddComponent<Image>();
    card.SetColor(kWhite);
    card.SetCornerRadius(36.0f);
    Label(world, "Title", panel, Vec2(560.0f, 90.0f), Vec2(0.0f, 270.0f), "Your privacy", 52.0f, kInk);
    Label(world, "Message", panel, Vec2(560.0f, 280.0f), Vec2(0.0f, 90.0f),
          "We and our partners use data from this device to show you adverts and to measure them. "
          "You can consent to personalised adverts or refuse.",
          30.0f, kInk);
    // Positions are centres measured from the panel's centre. This button covers -190 to -90 and
    // the next one -315 to -215, which leaves a gap of 25 between them and 45 to the panel's edge
    // at -360.
    Button& consent = FormButton(world, "BtnConsent", panel, Vec2(0.0f, -140.0f), "Consent", kBlue, kWhite);
    Button& refuse =
        FormButton(world, "BtnDoNotConsent", panel, Vec2(0.0f, -265.0f), "Do not consent", kGrey, kInk);
    consent.OnClick().AddListener([this] { Choose(Choice::Consent); });
    refuse.OnClick().AddListener([this] { Choose(Choice::DoNotConsent); });
    _consent = Handle<Button>(&consent);
    _doNotConsent = Handle<Button>(&refuse);
}

void ConsentForm::Choose(Choice choice) {
    if (_answered)
        return;
    // Set before the callback runs, so a callback that leads back into Choose returns at once.
    _answered = true;
    GetWorld().Destroy(Owner());
    // A form shown without a callback still closes; calling an empty std::function would throw.
    if (_chosen)
        _chosen(choice);
}

}  // namespace engine
