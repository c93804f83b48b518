#include "kitchen/view/scene/KitchenAutoPlayer.h"

#include <algorithm>
#include <set>

#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/mechanics/OrderedMechanics.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/view/scene/KitchenTrashCan.h"
#include "tutorial/view/TutorialView.h"
#include "ui/windows/WindowController.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::View {

namespace {

// Half a scripted swipe's length, in world units.
constexpr float SwipeHalfLength = 0.7f;

struct Candidate {
    engine::Vector2 point;
    std::string action;
    // The window whose button this is; empty for a move in the kitchen.
    std::string window;
    // Where a swipe from the point ends; none for a click.
    std::optional<engine::Vector2> to = std::nullopt;
};

std::optional<engine::Vector2>& LastSwipe() {
    static std::optional<engine::Vector2> end;
    return end;
}

std::string& Last() {
    static std::string last;
    return last;
}

engine::World& World() { return engine::Engine::Current().GetWorld(); }

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::optional<engine::Vector2> OnScreen(const engine::GameObject& object) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const engine::Vector3 p = camera->WorldToScreenPoint(object.GetTransform().Position());
    return engine::Vector2{p.x, p.y};
}

std::string ParentName(const engine::GameObject& object) { return object.Parent() ? object.Parent()->Name() : std::string(); }

bool Holds(const FoodPlace& place, const std::string& end) {
    for (const auto& food : place.FoodModels())
        if (EndsWith(food.ToString(), end)) return true;
    return false;
}

// The shown window's buttons that a click at their middle reaches.
void WindowButtons(std::vector<Candidate>& out) {
    for (auto* button : World().FindObjectsOfType<engine::ui::Button>()) {
        if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        const Common::UI::WindowController* window = nullptr;
        for (const engine::GameObject* o = button->Object(); o && !window; o = o->Parent())
            window = o->GetComponent<Common::UI::WindowController>();
        if (!window || !window->IsVisible() || KitchenAutoPlayer::LeftAlone().contains(window->Object()->Name())) continue;
        const auto* rect = button->Object()->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*rect);
        const engine::Vector2 middle{box.x + box.width / 2, box.y + box.height / 2};
        const engine::GameObject* hit = engine::input::InputSystem::Current().Raycast(middle);
        for (const engine::GameObject* o = hit; o; o = o->Parent())
            if (o == button->Object()) {
                out.push_back({middle, "button " + window->Object()->Name() + "/" + button->Object()->Name(),
                               window->Object()->Name()});
                break;
            }
    }
}

// Under a tutorial's overlay in the kitchen only its click rectangles let a tap
// through: the middle of each is the move the tutorial waits for (the booster
// button it points at, the topping it teaches).
void TutorialTaps(std::vector<Candidate>& out) {
    if (!World().FindObjectOfType<FoodPlace>()) return;  // the meta screen has a player of its own
    for (auto* view : World().FindObjectsOfType<Tutorial::View::TutorialView>()) {
        if (!view->IsActive()) continue;
        // The first hole's rectangle is the view's own; each further hole has a copy of it.
        std::vector<const Tutorial::View::TutorialClickRect*> rects{view->ClickRect()};
        for (const auto& handle : view->CreatedClickRects()) rects.push_back(handle.Get());
        for (const auto* clickRect : rects) {
            if (!clickRect || !clickRect->IsActive()) continue;
            const auto* rect = clickRect->Object()->GetComponent<engine::RectTransform>();
            if (!rect) continue;
            const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*rect);
            const engine::Vector2 middle{box.x + box.width / 2, box.y + box.height / 2};
            if (clickRect->IsClickInRect(middle)) out.push_back({middle, "tutorial's hole " + clickRect->Object()->Name(), {}});
        }
    }
}

// A scene with neither a kitchen nor a window to answer (the archeology dig a
// start window led into): its exit button, back to the meta screen.
void SceneExit(std::vector<Candidate>& out) {
    for (auto* button : World().FindObjectsOfType<engine::ui::Button>()) {
        if (button->Object()->Name() != "ExitButton" || !button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        const auto* rect = button->Object()->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*rect);
        out.push_back({{box.x + box.width / 2, box.y + box.height / 2}, "exit button", {}});
    }
}

// The addings a place still lacks, from the machine's sources of them.
template <class Add>
void AddingsFor(const FoodPlace& place, const std::vector<FoodProviderDescription>& addings, Add& add) {
    for (const auto& adding : addings) {
        const FoodProvider* source = adding.Provider.Get();
        if (!source || !source->Object() || Holds(place, adding.Food.ToString())) continue;
        add(*source->Object(), "adding " + adding.Food.ToString());
    }
}

// The machines that cook by themselves and those that bake dressed food: an
// empty basket is started, raw food is dressed and baked, cooked food topped.
template <class Add>
void DressingMoves(Add& add) {
    for (auto* machine : World().FindObjectsOfType<Mechanics::AutoDozeredMechanic>()) {
        if (!machine->IsMachineUnlocked() || !machine->Object() || !machine->Object()->ActiveInHierarchy()) continue;
        BaseDozeredPlace* basket = machine->DozeredPlace.Get();
        if (basket && basket->Place() && basket->Place()->IsEmpty()) add(*basket->Place()->Object(), "basket of " + machine->MachineName.ToString());
        if (PlaceGroup* trays = machine->ReadyPlaces.Get())
            for (auto* tray : trays->AvailablePlaces())
                if (!tray->IsEmpty()) AddingsFor(*tray, machine->Addings, add);
    }
    // A grill that stocks a topping's source: started when empty, its cooked batch
    // taken into the source while the source has room for it.
    for (auto* grill : World().FindObjectsOfType<Mechanics::AddingCanBurnMechanic>()) {
        if (!grill->IsMachineUnlocked() || !grill->Object() || !grill->Object()->ActiveInHierarchy()) continue;
        BaseDozeredPlace* place = grill->DozeredPlace.Get();
        FoodPlace* food = place ? place->Place() : nullptr;
        const FoodProvider* source = grill->FoodProvider.Get();
        if (!food || !source) continue;
        const bool room = static_cast<int>(source->FoodModels.size()) < grill->MaxCapacity;
        if (food->IsEmpty() && room) add(*food->Object(), "grill of " + grill->MachineName.ToString());
        else if (!food->IsEmpty() && food->ContainsOnlyReady() && room)
            add(*food->Object(), "grilled " + grill->MachineName.ToString());
    }
    // A counter that serves from its sources: a filled plate served; a food no plate
    // holds yet put on a bare plate, so each food stays at hand for the next order.
    for (auto* counter : World().FindObjectsOfType<Mechanics::MultiInstantFoodServeMechanic>()) {
        if (!counter->IsMachineUnlocked() || !counter->Object() || !counter->Object()->ActiveInHierarchy()) continue;
        PlaceGroup* plates = counter->ReadyPlaces.Get();
        if (!plates) continue;
        bool bare = false;
        for (auto* plate : plates->AvailablePlaces()) {
            if (plate->FoodModels().size() > 1) add(*plate->Object(), "plate " + plate->Object()->Name() + " of " + counter->MachineName.ToString());
            else bare = true;
        }
        if (!bare) continue;
        for (const auto& variant : counter->DozeredVariants) {
            const FoodProvider* source = variant.FoodProvider.Get();
            if (!source || !source->Object() || !source->Object()->ActiveInHierarchy()) continue;
            const auto all = plates->AvailablePlaces();
            if (std::none_of(all.begin(), all.end(), [&](const FoodPlace* p) { return Holds(*p, variant.RawFood.ToString()); }))
                add(*source->Object(), "counter's " + variant.RawFood.ToString());
        }
    }
    for (auto* oven : World().FindObjectsOfType<Mechanics::AddThenFryMechanic>()) {
        if (!oven->IsMachineUnlocked() || !oven->Object() || !oven->Object()->ActiveInHierarchy()) continue;
        PlaceGroup* raw = oven->RawPlaces.Get();
        if (!raw) continue;
        for (auto* place : raw->AvailablePlaces()) {
            if (place->IsEmpty()) continue;
            if (place->FoodModels().size() > 1) add(*place->Object(), "raw place " + place->Object()->Name());
            else AddingsFor(*place, oven->Addings, add);
        }
    }
}

// The cutters: a swipe across the board while the stock has room and no cut
// runs, the stock's food onto a bare plate, a topped plate served.
template <class Add, class Swipe>
void CuttingMoves(Add& add, Swipe& swipe) {
    for (auto* cutter : World().FindObjectsOfType<Mechanics::AutoCuttingMechanic>()) {
        if (!cutter->IsMachineUnlocked() || !cutter->Object() || !cutter->Object()->ActiveInHierarchy()) continue;
        FoodProvider* stock = cutter->FoodProvider.Get();
        PlaceGroup* plates = cutter->ReadyPlaces.Get();
        if (!stock || !stock->Object() || !plates) continue;
        bool bare = false;
        for (auto* plate : plates->AvailablePlaces()) {
            if (plate->FoodModels().size() > 1) add(*plate->Object(), "plate " + plate->Object()->Name() + " of " + cutter->MachineName.ToString());
            else bare = true;
        }
        if (bare && !stock->FoodModels.empty()) add(*stock->Object(), "stock " + stock->FoodName);
        const TapListener* board = cutter->TapListener.Get();
        if (board && board->Object() && !cutter->IsCutPending() && static_cast<int>(stock->FoodModels.size()) < cutter->DozeredCapacity())
            swipe(*board->Object(), "swipe over " + cutter->MachineName.ToString());
    }
}

bool InPlay(const Mechanics::KitchenMechanic& machine) {
    return machine.IsMachineUnlocked() && machine.Object() && machine.Object()->ActiveInHierarchy();
}

// The frying machines that serve onto the kitchen's plates (the burger grill, the pancake pan).
std::vector<Mechanics::DefaultFryingMechanic*> PlatingMachines() {
    std::vector<Mechanics::DefaultFryingMechanic*> machines;
    for (auto* machine : World().FindObjectsOfType<Mechanics::DefaultFryingMechanic>())
        if (InPlay(*machine) && machine->ReadyPlaces.Get() && !dynamic_cast<Mechanics::ReadyFoodReplacementMechanic*>(machine))
            machines.push_back(machine);
    return machines;
}

// The frying machines with plates of their own that take a ready food for the cooked one (the waffle iron).
std::vector<Mechanics::ReadyFoodReplacementMechanic*> ReplacingMachines() {
    std::vector<Mechanics::ReadyFoodReplacementMechanic*> machines;
    for (auto* machine : World().FindObjectsOfType<Mechanics::ReadyFoodReplacementMechanic>())
        if (InPlay(*machine) && machine->ReadyPlaces.Get() && machine->DozeredPlaces.Get()) machines.push_back(machine);
    return machines;
}

// A replacing machine: a filled plate served, a cooked food moved on while a plate is bare,
// and raw food started while the foods on it and its plates are fewer than its plates.
template <class Add>
void ReplacingMoves(const Mechanics::ReadyFoodReplacementMechanic& machine, Add& add, bool& burnt) {
    const auto plates = machine.ReadyPlaces.Get()->AvailablePlaces();
    int served = 0;
    bool bare = false;
    for (auto* plate : plates) {
        if (plate->FoodModels().size() > 1) {
            ++served;
            add(*plate->Object(), "plate " + plate->Object()->Name() + " of " + machine.MachineName.ToString());
        } else {
            bare = true;
        }
    }
    int freePans = 0;
    for (auto* dozered : machine.DozeredPlaces.Get()->FryPlaces) {
        FoodPlace* pan = dozered ? dozered->Place() : nullptr;
        if (!pan || !pan->Object() || !pan->Object()->ActiveInHierarchy()) continue;
        burnt = burnt || Holds(*pan, "Burnt");
        if (pan->IsEmpty()) ++freePans;
        else ++served;
        if (bare && !pan->IsEmpty() && pan->ContainsOnlyReady()) add(*pan->Object(), "iron " + pan->Object()->Name() + " of " + machine.MachineName.ToString());
    }
    const FoodProvider* source = machine.DozeredFoodProvider.Get();
    if (freePans > 0 && served < static_cast<int>(plates.size()) && source && source->Object() && source->Object()->ActiveInHierarchy())
        add(*source->Object(), "source " + source->FoodName);
}

void KitchenMoves(std::vector<Candidate>& out) {
    const auto platers = PlatingMachines();
    const auto onPan = [&](const FoodPlace& place) {
        return std::any_of(platers.begin(), platers.end(), [&](const auto* m) { return place.Object()->Parent() == m->Object(); });
    };
    const auto replacers = ReplacingMachines();
    const auto onReplacer = [&](const FoodPlace& place) {
        return std::any_of(replacers.begin(), replacers.end(), [&](const auto* m) { return place.Object()->Parent() == m->Object(); });
    };
    std::vector<FoodPlace*> pans, plates, cups;
    for (auto* place : World().FindObjectsOfType<FoodPlace>()) {
        if (!place->Object() || !place->Object()->ActiveInHierarchy()) continue;
        const std::string parent = ParentName(*place->Object());
        if (onPan(*place)) pans.push_back(place);
        else if (parent == "Plates") plates.push_back(place);
        else if (parent.rfind("Machine_", 0) == 0 && !onReplacer(*place)) cups.push_back(place);
    }
    auto add = [&](const engine::GameObject& object, const std::string& action) {
        if (auto point = OnScreen(object)) out.push_back({*point, action, {}});
    };
    bool burnt = false;
    int cutlets = 0, freePans = 0;
    for (auto* pan : pans) {
        burnt = burnt || Holds(*pan, "Burnt");
        if (Holds(*pan, "Ready")) add(*pan->Object(), "pan " + pan->Object()->Name());
        if (pan->IsEmpty()) ++freePans;
        else ++cutlets;
    }
    for (auto* plate : plates) {
        burnt = burnt || Holds(*plate, "Burnt");
        // A plate holds its own food (the bun, the plate) and what was fried onto it.
        if (plate->FoodModels().size() > 1) {
            ++cutlets;
            add(*plate->Object(), "plate " + plate->Object()->Name());
        }
    }
    for (auto* cup : cups) {
        burnt = burnt || Holds(*cup, "Burnt");
        if (Holds(*cup, "Ready")) add(*cup->Object(), "cup " + cup->Object()->Name());
    }
    // A cutlet for every plate: more would burn on the pans.
    if (freePans > 0 && cutlets < static_cast<int>(plates.size()))
        for (auto* machine : platers)
            if (auto* source = machine->DozeredFoodProvider.Get(); source && source->Object())
                add(*source->Object(), "source " + source->FoodName);
    // A topping (cheese, cream) for a served plate that lacks it: it goes on only where an order wants it.
    for (auto* machine : platers)
        for (const auto& adding : machine->Addings) {
            const FoodProvider* source = adding.Provider.Get();
            if (!source || !source->Object() || !source->Object()->ActiveInHierarchy()) continue;
            const bool lacking = std::any_of(plates.begin(), plates.end(), [&](const FoodPlace* plate) {
                return plate->FoodModels().size() > 1 && !Holds(*plate, adding.Food.ToString());
            });
            if (lacking) add(*source->Object(), "adding " + adding.Food.ToString());
        }
    // Across the object's middle, from a little left of it to a little right.
    auto swipe = [&](const engine::GameObject& object, const std::string& action) {
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera) return;
        const engine::Vector3 middle = object.GetTransform().Position();
        const engine::Vector3 from = camera->WorldToScreenPoint({middle.x - SwipeHalfLength, middle.y, middle.z});
        const engine::Vector3 to = camera->WorldToScreenPoint({middle.x + SwipeHalfLength, middle.y, middle.z});
        out.push_back({{from.x, from.y}, action, {}, engine::Vector2{to.x, to.y}});
    };
    for (const auto* machine : replacers) ReplacingMoves(*machine, add, burnt);
    DressingMoves(add);
    CuttingMoves(add, swipe);
    if (burnt)
        for (auto* can : World().FindObjectsOfType<KitchenTrashCan>())
            if (can->Object()) add(*can->Object(), "trash");
}

}  // namespace

bool KitchenAutoPlayer::IsAdOffer(const std::string& buttonName) {
    return buttonName == "Ad" || EndsWith(buttonName, " Ad") || buttonName.rfind("Ad ", 0) == 0 ||
           buttonName.rfind("Get Reward", 0) == 0;
}

std::optional<engine::Vector2> KitchenAutoPlayer::NextClick() {
    // Each window keeps its own turn, so every one of its buttons comes round in
    // its turn: with one turn for all, the clicks in the windows a window opens
    // could keep its turn from ever reaching the button that leads on.
    static std::unordered_map<std::string, unsigned> turns;
    // An ad a window offers is watched first, once per showing of its button:
    // a button that stays (an ad that could not be had) does not hold the player.
    static std::unordered_map<std::string, uint64_t> adTapped;
    std::vector<Candidate> candidates;
    WindowButtons(candidates);
    // It watches ads, so it does not buy them away.
    std::erase_if(candidates, [](const Candidate& c) { return c.action == "button NoAdsOfferWindow/NoAdsOfferWindow Buy"; });
    const uint64_t frame = engine::Engine::Current().Time().frameCount;
    // The win window reveals its ad offer at the end of its show: it is
    // answered only once that has played.
    static double winWindowSince = -1;
    const double now = engine::Engine::Current().Time().unscaledTime;
    if (!IsWindowShown("WinWindow")) winWindowSince = -1;
    else if (winWindowSince < 0) winWindowSince = now;
    if (winWindowSince >= 0 && now - winWindowSince < WinWindowSettleSeconds) return std::nullopt;
    for (const auto& candidate : candidates) {
        const std::string name = candidate.action.substr(candidate.action.rfind('/') + 1);
        if (candidate.window.empty() || !IsAdOffer(name)) continue;
        auto& last = adTapped[candidate.action];
        if (last != 0 && frame - last < AdOfferRepeatFrames) continue;
        last = frame;
        Last() = candidate.action;
        LastSwipe().reset();
        _adTapped = true;
        return candidate.point;
    }
    // A window over the kitchen takes the clicks; else the kitchen's moves take
    // turns with the holes of a tutorial's overlay (the moves it blocks do nothing).
    if (candidates.empty()) {
        KitchenMoves(candidates);
        TutorialTaps(candidates);
    }
    if (candidates.empty() && !World().FindObjectOfType<FoodPlace>()) SceneExit(candidates);
    if (candidates.empty()) return std::nullopt;
    unsigned& turn = turns[candidates.front().window];
    const Candidate& chosen = candidates[turn++ % candidates.size()];
    Last() = chosen.action;
    LastSwipe() = chosen.to;
    return chosen.point;
}

const std::optional<engine::Vector2>& KitchenAutoPlayer::LastSwipeEnd() { return LastSwipe(); }

const std::string& KitchenAutoPlayer::LastAction() { return Last(); }

bool KitchenAutoPlayer::TakeAdTapped() {
    const bool tapped = _adTapped;
    _adTapped = false;
    return tapped;
}

std::set<std::string>& KitchenAutoPlayer::LeftAlone() {
    static std::set<std::string> names;
    return names;
}

bool KitchenAutoPlayer::IsWindowShown(const std::string& name) {
    for (auto* window : World().FindObjectsOfType<Common::UI::WindowController>())
        if (window->IsVisible() && window->Object() && window->Object()->Name() == name) return true;
    return false;
}

void KitchenAutoPlayerDriver::Update() {
    if (++_frames < Interval) return;
    _frames = 0;
    auto* input = engine::input::InputSystem::Current().Headless();
    if (!input || (StopAtWinWindow && KitchenAutoPlayer::IsWindowShown("WinWindow"))) return;
    if (_holdFrames > 0) {
        _holdFrames -= Interval;
        return;
    }
    if (auto point = KitchenAutoPlayer::NextClick()) {
        QF::Utils::Logger::Log::Trace(DarividIvuDov::Kitchen, "AutoPlayer: clicks " + KitchenAutoPlayer::LastAction());
        if (const auto& end = KitchenAutoPlayer::LastSwipeEnd()) {
            // A swipe: down, dragged over in steps, up at its end.
            input->Press(*point);
            for (int step = 1; step <= SwipeSteps; ++step) {
                const float t = static_cast<float>(step) / SwipeSteps;
                input->Move({point->x + (end->x - point->x) * t, point->y + (end->y - point->y) * t});
            }
            input->Release(*end);
        } else {
            input->Tap(*point);
        }
        // An ad tap may start its ad a moment later (the accuracy game stops
        // its pointer first): nothing else is clicked meanwhile.
        if (KitchenAutoPlayer::TakeAdTapped()) _holdFrames = AdTapHoldFrames;
    }
}

}  // namespace Dozered::Kitchen::View
