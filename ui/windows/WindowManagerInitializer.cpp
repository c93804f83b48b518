#include "ui/windows/WindowManagerInitializer.h"

namespace Dozered::Common::UI {
namespace {

class BundleWindowContentLoader final : public IWindowContentLoader {
public:
    explicit BundleWindowContentLoader(std::shared_ptr<QF::Bundles::IBundlesLoader> loader)
        : _loader(std::move(loader)) {}
    std::shared_ptr<QF::Bundles::IBundlesLoader> BundlesLoader() const override { return _loader; }

private:
    std::shared_ptr<QF::Bundles::IBundlesLoader> _loader;
};

}  // namespace

std::shared_ptr<IWindowContentLoader> WindowManagerInitializer::CreateLoader(
    QF::Utils::EngineContext&, std::shared_ptr<QF::Bundles::IBundlesLoader> bundleLoader,
    std::shared_ptr<WindowContentSetup>, std::shared_ptr<WindowCache>) {
    return std::make_shared<BundleWindowContentLoader>(std::move(bundleLoader));
}

std::shared_ptr<WindowManager> WindowManagerInitializer::CreateManager(std::shared_ptr<IWindowContentLoader>,
                                                                       std::shared_ptr<WindowCache>,
                                                                       std::shared_ptr<WindowCanvas>) {
    return std::make_shared<WindowManager>();
}

}  // namespace Dozered::Common::UI
