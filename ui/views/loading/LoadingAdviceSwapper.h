#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace Dozered::Windows::Common::Loading {

// Rotates gameplay advice on the loading screen: each advice once per cycle,
// in random order, fading in and out.
class LoadingAdviceSwapper : public engine::Component {
public:
    static constexpr const char* AdviceLocalePath = "Windows.LoadingWindow.Advices.Advice_{0}";

    engine::Handle<engine::ui::Text> AdviceText;
    float DelayBeforeFirstAdvice = 1;
    float AdviceDuration = 5;
    float AdviceSwapDuration = 2;

    // The seed of the picks' random source; none seeds it from the device.
    std::optional<unsigned> RandomSeed;

    void Awake() override;
    void OnDestroy() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<LoadingAdviceSwapper>(*this); }

    const std::vector<std::string>& AllAdvices() const { return _allAdvices; }

private:
    struct Loop;
    static engine::Task<> Run(std::shared_ptr<Loop> loop, engine::CancellationToken token);
    static engine::Task<> Fade(engine::Handle<engine::ui::Text> text, float target, float duration,
                               engine::CancellationToken token);

    std::vector<std::string> _allAdvices;
    std::shared_ptr<engine::CancellationTokenSource> _loop;
};

}  // namespace Dozered::Windows::Common::Loading
