#pragma once

namespace Dozered::Kitchen::Windows {

// The level goal's line on the win window; the kitchen's views provide it.
class IWinWindowGoal {
public:
    virtual ~IWinWindowGoal() = default;
    virtual void Setup() = 0;
};

}  // namespace Dozered::Kitchen::Windows
