/*
 * Runs the wrapper components against real engine components and checks what a user of the wrapper
 * would see: listener calls, sounds, scales, colours, text and sorting. The button tests share a
 * fixture that joins a button, its wrapper and a sound manager, and gathers listener notes and
 * played clips into one log. The other tests build their own objects and advance time by stepping
 * frames, because destruction, lock times, pulses and tints take effect over frames. The last test
 * copies whole objects and checks which image a copied wrapper draws on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/util/LogRecorder.h"
#include "util/sound/SoundManager.h"
#include "util/wrappers/AnimatedWrappers.h"
#include "util/wrappers/ButtonWrapper.h"
#include "util/wrappers/ImageWrapper.h"
#include "util/wrappers/MultiImageButton.h"
#include "util/wrappers/TextWrapper.h"

namespace {

using Dozered::Common::SoundInfo;
using Dozered::Manager::SoundManager;
using Dozered::Utils::ComponentWrappers::BaseWrapper;
using Dozered::Utils::ComponentWrappers::ButtonSoundType;
using Dozered::Utils::ComponentWrappers::ButtonWrapper;
using Dozered::Utils::ComponentWrappers::ImageWrapper;
using Dozered::Utils::ComponentWrappers::TextWrapper;
using engine::audio::HeadlessAudioBackend;

// A button with its wrapper over a live sound manager whose clips are the sounds' names.
class ButtonWrapperTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The current backend is cleared before the sound manager is created, so one left in place
        // earlier is not carried into this test. Click dereferences the headless backend, so one
        // must be current again by then.
        engine::audio::AudioBackend::SetCurrent(nullptr);
        // The fourth field becomes the clip's name through the loader below, so these strings are
        // the ones the tests expect behind "sound:".
        _infos = {
            SoundInfo("Button_Activation", "Common", "sounds_common", "Button_Activation", 1),
            SoundInfo("Window_Open", "Common", "sounds_common", "Window_Open", 1),
            SoundInfo("Window_Close", "Common", "sounds_common", "Window_Close", 1),
            SoundInfo("Coins", "Common", "sounds_common", "Coins", 1),
        };
        auto& sounds = SoundManager::Create(4);
        // The pointer aliases _infos with an empty owner, so it never deletes the vector and does
        // not keep it alive either. It is valid only while the fixture exists.
        sounds.SetSoundInfos([this] { return std::shared_ptr<const std::vector<SoundInfo>>(std::shared_ptr<void>(), &_infos); });
        // The loader answers inside the call, so no frame has to pass before a clip is there. Only
        // AssetName identifies the clip.
        sounds.SetClipLoader([](const SoundInfo& info, std::function<void(Dozered::Manager::ClipPtr)> done) {
            done(std::make_shared<engine::audio::AudioClip>(engine::audio::AudioClip{info.AssetName, 1, nullptr}));
        });
        // Initialisation comes last because the infos and the clip loader have to be set by then.
        sounds.TryInit();
        auto& object = GetWorld().CreateObject("Play");
        button = &object.AddComponent<engine::ui::Button>();
        wrapper = &object.AddComponent<ButtonWrapper>();
    }
    // Clicks and returns what ran, the sound played as "sound:<clip>".
    std::vector<std::string> Click() {
        log.clear();
        // The backend's records grow from click to click, so the old size marks where this click's
        // entries begin. With three records before the click, the loop below starts at index 3.
        const size_t before = HeadlessAudioBackend::Current()->Records().size();
        button->Click();
        const auto& records = HeadlessAudioBackend::Current()->Records();
        // Sounds are appended once the button's click has returned, so they stand behind the
        // listeners' notes in the log. Records of a kind other than Play are passed over.
        for (size_t i = before; i < records.size(); ++i)
            if (records[i].kind == HeadlessAudioBackend::Kind::Play) log.push_back("sound:" + records[i].clip);
        return log;
    }
    // The returned action holds its own copy of the text but reaches the log through the fixture,
    // so it must not run after the fixture is gone.
    ButtonWrapper::Action Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }

    // The sound manager's info provider points straight at this vector, so it must not be emptied
    // or replaced in the middle of a test.
    std::vector<SoundInfo> _infos;
    // Both pointers refer to components of the object made in SetUp and own nothing. They dangle
    // once their component is destroyed.
    engine::ui::Button* button = nullptr;
    ButtonWrapper* wrapper = nullptr;
    // Emptied at the start of each Click, so an expectation covers one click and not the ones
    // before it.
    std::vector<std::string> log;
};

using Clicks = std::vector<std::string>;

// The middle listener throws, yet the one behind it and the sound are still expected, and the
// exception must not leave Click.
TEST_F(ButtonWrapperTest, AClickRunsTheListenersInOrderThenItsSound) {
    wrapper->AddListener(Note("first"));
    wrapper->AddListener([] { throw std::runtime_error("broken listener"); });
    wrapper->AddListener(Note("second"));
    // The throwing listener stays registered, so it throws again on the second click. The recorder
    // lives to the end of the test and covers both.
    testkit::LogRecorder errors;
    EXPECT_EQ(Click(), (Clicks{"first", "second", "sound:Button_Activation"}));

    // The action is kept in a variable so that adding and removing are given the same one. A
    // second call to Note would make a separate closure.
    const auto third = Note("third");
    wrapper->AddListener(third);
    wrapper->RemoveListener(third);
    EXPECT_EQ(Click(), (Clicks{"first", "second", "sound:Button_Activation"}));
}

TEST_F(ButtonWrapperTest, EachSoundTypePlaysItsSoundAndAOneClickChangeLastsOneClick) {
    // Set before the loop although only the Custom case uses it, so the first three cases also
    // show that a custom sound does not displace the sound of another type.
    wrapper->ClickSound = std::make_shared<Dozered::Common::SoundId>("Coins", "Common");
    const struct {
        ButtonSoundType type;
        const char* sound;
    } cases[] = {
        {ButtonSoundType::Default, "sound:Button_Activation"},
        {ButtonSoundType::OpenWindow, "sound:Window_Open"},
        {ButtonSoundType::CloseWindow, "sound:Window_Close"},
        {ButtonSoundType::Custom, "sound:Coins"},
    };
    for (const auto& c : cases) {
        wrapper->SoundType = c.type;
        // The sound is streamed into the message so that a failure names the case of the table it
        // belongs to.
        EXPECT_EQ(Click(), (Clicks{c.sound})) << c.sound;
    }

    wrapper->SoundType = ButtonSoundType::Default;
    // The lasting type remains Default: the next click plays Window_Close and the one after it
    // Button_Activation again.
    wrapper->ChangeSoundTypeOnce(ButtonSoundType::CloseWindow);
    EXPECT_EQ(Click(), (Clicks{"sound:Window_Close"}));
    EXPECT_EQ(Click(), (Clicks{"sound:Button_Activation"}));

    // Without click sounds a pending change waits for the next click that has one.
    wrapper->PlayOnClickSound = false;
    // SoundType is still Default here, so the Window_Open expected at the end can come only from
    // this pending change.
    wrapper->ChangeSoundTypeOnce(ButtonSoundType::OpenWindow);
    EXPECT_EQ(Click(), Clicks{});
    wrapper->PlayOnClickSound = true;
    EXPECT_EQ(Click(), (Clicks{"sound:Window_Open"}));
}

TEST_F(ButtonWrapperTest, AOnceOnlyListenerIsGoneAfterOneClickWhileTheSoundStillPlays) {
    wrapper->AddListener(Note("old"));
    // Replacing drops "old" at once, so it is missing even from the first click. The flag makes
    // the new listener go after it has run.
    wrapper->RemoveAllAndAddListener(Note("once"), true);
    EXPECT_EQ(Click(), (Clicks{"once", "sound:Button_Activation"}));
    EXPECT_EQ(Click(), (Clicks{"sound:Button_Activation"}));
    // Counted after a replacement and two clicks, so a binding repeated on either occasion would
    // push the number above two.
    EXPECT_EQ(button->ListenerCount(), 2u);  // the bus and the sound, bound once

    // With the flag off the listener stays, which takes two clicks to show.
    wrapper->RemoveAllAndAddListener(Note("kept"), false);
    EXPECT_EQ(Click(), (Clicks{"kept", "sound:Button_Activation"}));
    EXPECT_EQ(Click(), (Clicks{"kept", "sound:Button_Activation"}));
}

TEST_F(ButtonWrapperTest, ADestroyedWrapperLeavesTheButtonSilent) {
    wrapper->AddListener(Note("listener"));
    GetWorld().Destroy(*wrapper);
    // The destruction asked for above is carried out during this step. From here on the wrapper
    // pointer must not be used; Click works through the button, which lives on.
    Step();
    EXPECT_EQ(Click(), Clicks{});
}

class WrappersTest : public testkit::EngineFixture {};

// The rest scale is the {2, 2, 1} set before the wrapper is added, not the unit scale. Hide goes
// back to it from whatever scale the object has at that moment, here 0.5.
TEST_F(WrappersTest, HideRestoresTheRestScaleAndLeavesAnInactiveObjectAlone) {
    auto& object = GetWorld().CreateObject("Badge");
    object.GetTransform().SetLocalScale({2, 2, 1});
    auto& wrapper = object.AddComponent<ImageWrapper>();
    // Asking before there is an image yields null, and that answer must not be remembered, as the
    // next lookup has to find the image.
    EXPECT_EQ(wrapper.Image(), nullptr);
    auto& image = object.AddComponent<engine::ui::Image>();
    EXPECT_EQ(wrapper.Image(), &image);  // looked up again once it exists

    object.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    wrapper.Hide();
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(object.GetTransform().LocalScale(), (engine::Vector3{2, 2, 1}));
    // A scale different from the rest scale is needed here, or a second Hide that wrongly reset it
    // would go unnoticed.
    object.GetTransform().SetLocalScale({3, 3, 1});
    wrapper.Hide();  // already inactive: untouched
    EXPECT_EQ(object.GetTransform().LocalScale(), (engine::Vector3{3, 3, 1}));
    // The object has to be active again, so that the deactivation checked next is the work of the
    // static Hide.
    wrapper.Show();
    // This is the static Hide of the base template, which takes the wrapper as an argument. It
    // sets the unit scale, so {3, 3, 1} becomes {1, 1, 1} and not the rest scale {2, 2, 1}.
    BaseWrapper<engine::ui::Image>::Hide(&wrapper);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(object.GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(WrappersTest, TextSettersWriteTheLabelAndDoNothingWithoutOne) {
    auto& bare = GetWorld().CreateObject("Bare").AddComponent<TextWrapper>();
    bare.SetupText("ignored");  // no label: no harm
    auto& object = GetWorld().CreateObject("Amount");
    auto& label = object.AddComponent<engine::ui::Text>();
    auto& wrapper = object.AddComponent<TextWrapper>();
    // One case for each overload. The list is joined without a separator, and a float is written
    // in short form: 0.1f gives "0.1" although its stored value is nearer to 0.100000001.
    const struct {
        std::function<void()> set;
        std::string text;
    } cases[] = {
        {[&] { wrapper.SetupText("x3"); }, "x3"},
        {[&] { wrapper.SetupText(std::vector<std::string>{"1", "/", "5"}); }, "1/5"},
        {[&] { wrapper.SetupText(int32_t{-42}); }, "-42"},
        {[&] { wrapper.SetupText(1.5f); }, "1.5"},
        {[&] { wrapper.SetupText(0.1f); }, "0.1"},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(label.GetText(), c.text);
    }
    // Each of these methods returns a function, hence the second pair of parentheses. The getter
    // must report the colour that the setter has just written.
    wrapper.DoSetterColor()(engine::Color{1, 0, 0, 1});
    EXPECT_EQ(wrapper.DoGetterColor()(), (engine::Color{1, 0, 0, 1}));
    engine::ui::TextMaterial outlined;
    outlined.outline = true;
    outlined.outlineWidth = 0.2f;
    wrapper.SetupMaterial(outlined);
    EXPECT_EQ(label.Material(), outlined);
    // Without a label there is nothing to compare; the call only has to return.
    bare.SetupMaterial(outlined);
}

TEST_F(WrappersTest, ALockedButtonComesBackToItsOwnStateAfterTheLockTime) {
    auto& object = GetWorld().CreateObject("Continue");
    auto& button = object.AddComponent<engine::ui::Button>();
    auto& locker = object.AddComponent<Dozered::Utils::ComponentWrappers::ButtonTemporaryLocker>();
    // The locker works on the button named by this handle, so it is set before Lock is called.
    locker.Button = button.HandleAs<engine::ui::Button>();
    locker.Lock(0.7f);
    EXPECT_FALSE(button.Interactable());
    // At 60 frames a second the 0.7 s lock ends near frame 42. Frame 36 is still inside it, and
    // the 12 further frames allowed below reach 48, which leaves a small margin for rounding.
    Step(36);  // 0.6 s
    EXPECT_FALSE(button.Interactable());
    EXPECT_TRUE(RunUntil([&] { return button.Interactable(); }, 12));
    EXPECT_FALSE(locker.IsLocked());

    button.SetInteractable(false);  // locked while already off: stays off
    locker.Lock(0.1f);
    // Thirty frames are 0.5 s, well beyond the 0.1 s lock, so the button has been given back its
    // earlier state, which was off.
    Step(30);
    EXPECT_FALSE(button.Interactable());
}

// The object rests at a scale of 2, so a pulse that assumed a rest scale of 1 would fail both
// scale checks.
TEST_F(WrappersTest, APulseReturnsToTheRestScaleWhenStopped) {
    auto& object = GetWorld().CreateObject("Play");
    object.GetTransform().SetLocalScale({2, 2, 1});
    object.AddComponent<engine::RectTransform>();
    auto& pulse = object.AddComponent<Dozered::Utils::ComponentWrappers::PulsingObjectWrapper>();
    pulse.StartAnimation(1.0f);
    pulse.StartAnimation();  // already pulsing: one sequence
    Step(30);                // the top of the pulse
    // Half a second takes x from 2 to about 3. The tolerance of 0.05 allows for the frame not
    // falling exactly on the peak.
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 3, 0.05);
    // Stopped at the top, where the scale is furthest from rest. No frame passes before the check,
    // so the scale must be put back within the call, and exactly.
    pulse.StopAnimation();
    EXPECT_FALSE(pulse.IsPulsing());
    EXPECT_EQ(object.GetTransform().LocalScale(), (engine::Vector3{2, 2, 1}));
}

TEST_F(WrappersTest, ASpriteWrapperSortsItsRendererUnlessLeftOnTheDefault) {
    auto& object = GetWorld().CreateObject("Plate");
    auto& renderer = object.AddComponent<engine::render::SpriteRenderer>();
    renderer.SetSortingLayerName("Food");
    renderer.SetSortingOrder(4);
    auto& wrapper = object.AddComponent<Dozered::Utils::ComponentWrappers::SceneSpriteWrapper>();
    // The layer "Default" together with order 0 counts as not set, so the renderer keeps Food and
    // 4. The same layer with order 2 is applied, so the layer name alone does not decide.
    wrapper.SetupOrder("Default", 0);
    EXPECT_EQ(renderer.SortingLayerName(), "Food");
    EXPECT_EQ(renderer.SortingOrder(), 4);
    wrapper.SetupOrder("Default", 2);
    EXPECT_EQ(renderer.SortingLayerName(), "Default");
    EXPECT_EQ(renderer.SortingOrder(), 2);
    // A null sprite switches the whole object off.
    wrapper.SetupSprite(nullptr, "Food", 1);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(WrappersTest, AMultiImageButtonTintsEveryGraphicItFoundUnderItsTargetOnce) {
    auto& root = GetWorld().CreateObject("Booster");
    auto& face = root.AddComponent<engine::ui::Image>();
    auto& icon = GetWorld().CreateObject("Icon");
    icon.SetParent(&root);
    auto& iconImage = icon.AddComponent<engine::ui::Image>();
    auto& hidden = GetWorld().CreateObject("Badge");
    hidden.SetParent(&root);
    auto& hiddenImage = hidden.AddComponent<engine::ui::Image>();
    // Switched off before the button exists, so the later check on its image shows that the search
    // under the target includes inactive children.
    hidden.SetActive(false);
    auto& label = GetWorld().CreateObject("Amount");
    label.SetParent(&root);
    auto& text = label.AddComponent<engine::ui::Text>();
    // The graphics are collected when the button first shows its state.
    auto& button = root.AddComponent<Dozered::Utils::ComponentWrappers::MultiImageButton>();
    // With no fade the tint is complete after a single step. Were the multiplier of 2 applied, the
    // disabled 0.5 would come out as 1, so the comparison with disabledColor would fail.
    engine::ui::ColorBlock colors;
    colors.disabledColor = engine::Color{0.5f, 0.5f, 0.5f, 0.5f};
    colors.colorMultiplier = 2;  // not applied to the graphics
    colors.fadeDuration = 0;
    button.SetColors(colors);
    // This step lets the button show its first state and so fixes the set of graphics. Whatever
    // should be tinted must already be under the root.
    Step();

    button.SetInteractable(false);
    Step();
    // The list covers the button's own object, an active child, an inactive child and a text, so
    // graphics other than images are included.
    for (const engine::ui::Graphic* graphic :
         std::vector<const engine::ui::Graphic*>{&face, &iconImage, &hiddenImage, &text})
        EXPECT_EQ(graphic->TintColor(), colors.disabledColor) << graphic->Object()->Name();

    // Collected once: a graphic added later keeps its own colour.
    auto& late = GetWorld().CreateObject("Late");
    late.SetParent(&root);
    auto& lateImage = late.AddComponent<engine::ui::Image>();
    // Enabling again forces a colour change while the late image is present, which gives the
    // button an occasion to tint it.
    button.SetInteractable(true);
    Step();
    EXPECT_EQ(iconImage.TintColor(), colors.normalColor);
    EXPECT_EQ(lateImage.TintColor(), engine::Color::White());

    // Without a transition the change to disabled must not touch the tint, so the icon keeps the
    // normal colour it was given above.
    button.SetTransition(engine::ui::Selectable::Transition::None);
    button.SetInteractable(false);
    Step();
    EXPECT_EQ(iconImage.TintColor(), colors.normalColor);
}

TEST_F(WrappersTest, ASpriteRemadeToAnAnimationGetsALoopingSiblingSortedAsTheSprite) {
    auto& stove = GetWorld().CreateObject("Stove");
    auto& object = GetWorld().CreateObject("Flame");
    object.SetParent(&stove);
    auto& renderer = object.AddComponent<engine::render::SpriteRenderer>();
    renderer.SetSortingLayerName("Food");
    renderer.SetSortingOrder(7);
    auto& wrapper = object.AddComponent<Dozered::Utils::ComponentWrappers::SceneSpriteWrapper>();
    // The new object hangs under the sprite's parent and takes its name from that parent:
    // "AnimationView_" and "Stove", not "Flame". Layer and order are read from the sprite's
    // renderer, so both are set beforehand.
    auto* view = wrapper.RemadeToAnimation();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Name(), "AnimationView_Stove");
    EXPECT_EQ(view->Parent(), &stove);
    auto* animation = view->GetComponent<engine::anim::SkeletonAnimation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->Loop);
    EXPECT_EQ(animation->SortingLayerName(), "Food");
    EXPECT_EQ(animation->SortingOrder(), 7);
}

TEST_F(WrappersTest, APreviewMadeAtRunTimeRemovesItself) {
    auto& place = GetWorld().CreateObject("Place");
    // A place away from the origin makes the local position of zero meaningful: the preview sits
    // on its parent, not at the world's origin.
    place.GetTransform().SetPosition({3, 2, 0});
    // The returned object is already marked for destruction but stays usable until the next step,
    // so its name and parent are checked first. Afterwards it is looked up through its parent and
    // the reference is left alone.
    auto& preview = Dozered::Utils::ComponentWrappers::PreviewSprite::MakePreviewAtChild(place.GetTransform(), "Table");
    EXPECT_EQ(preview.Name(), "Preview_Table");
    EXPECT_EQ(preview.Parent(), &place);
    EXPECT_EQ(preview.GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(preview.IsDestroyRequested());  // at once, not a frame later
    Step();
    EXPECT_EQ(place.FindChild("Preview_Table"), nullptr);
}

}  // namespace

namespace {

class ImageWrapperCopyTest : public testkit::EngineFixture {};

// A copied image wrapper shows through the copy's own image; a derived wrapper
// without a copy of its own kind is refused rather than cut down to a plain one.
TEST_F(ImageWrapperCopyTest, ACopyDrawsOnItsOwnImageAndADerivedWrapperIsNotCutDown) {
    auto& pattern = GetWorld().CreateObject("Icon");
    pattern.AddComponent<engine::RectTransform>();
    auto& image = pattern.AddComponent<engine::ui::Image>();
    auto& wrapper = pattern.AddComponent<ImageWrapper>();
    // Asking here makes the wrapper look up its image before the copy is made. The copy is thus
    // taken from a wrapper that has already been connected to the pattern's image.
    ASSERT_EQ(wrapper.Image(), &image);
    auto& copy = GetWorld().Instantiate(pattern, nullptr);
    auto* copied = copy.GetComponent<ImageWrapper>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Image(), copy.GetComponent<engine::ui::Image>());
    // Colouring through the copy proves the connection in use: red on the pattern's image would
    // mean that the two share one.
    copied->SetColor(engine::Color{1, 0, 0, 1});
    EXPECT_EQ(image.GetColor(), engine::Color::White()) << "the pattern's image is untouched";

    auto& derived = GetWorld().CreateObject("Blinking");
    derived.AddComponent<engine::RectTransform>();
    derived.AddComponent<engine::ui::Image>();
    derived.AddComponent<Dozered::Utils::ComponentWrappers::AlphaAnimationImageWrapper>();
    // This object is built like the first pattern except for the type of its wrapper, so the
    // refusal is due to that type.
    EXPECT_THROW(GetWorld().Instantiate(derived, nullptr), std::logic_error);
}

}  // namespace
