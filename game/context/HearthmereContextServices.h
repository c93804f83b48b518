#pragma once

#include "core/context/HearthmereContext.h"

namespace Dozered::Game {

// Builds the application context's services, in one fixed order, from every
// subsystem, and ends them with the context.
class HearthmereContextServices {
public:
    // Makes these the context's builder (Game::Install does it with the rest).
    static void Install();

private:
    static void Build(Context::HearthmereContext& context, Context::HearthmereContext::Services& services);
    static void TearDown(Context::HearthmereContext& context, Context::HearthmereContext::Services& services);
    static void BuildWindowManager(Context::HearthmereContext::Services& services);
};

}  // namespace Dozered::Game
