#pragma once

namespace QF::Bundles {

// Options of a tag download: a background download fires no start or progress
// events and is not counted as a foreground download.
class DownloadingTagOpts {
public:
    static DownloadingTagOpts Default() { return {}; }

    bool BackgroundOpt() const { return _background; }
    // Sets the flag of this record and returns a copy of it.
    DownloadingTagOpts Background(bool background) {
        _background = background;
        return *this;
    }

private:
    bool _background = false;
};

// Options of a bundle download, with the same flag.
class DownloadingBundleOpts {
public:
    static DownloadingBundleOpts Default() { return {}; }
    static DownloadingBundleOpts FromTagOpts(DownloadingTagOpts opts) { return Default().Background(opts.BackgroundOpt()); }

    bool BackgroundOpt() const { return _background; }
    DownloadingBundleOpts Background(bool background) {
        _background = background;
        return *this;
    }

private:
    bool _background = false;
};

}  // namespace QF::Bundles
