#pragma once

#include <QByteArray>
#include <QUrl>
#include <functional>
#include <memory>

// Fetches web pages for the banner, one at a time. The network library comes with a module beside the
// program that is loaded with the first fetch, so that the program starts without it.
class TPageFetch {
public:
    // AOk false: the page did not come (no network, an error, the time-out).
    using TDone = std::function<void(bool AOk, const QByteArray& APage)>;

    virtual ~TPageFetch() = default;
    // Starts fetching AUrl; ADone is called once, from the event loop, unless the fetch is dropped first.
    virtual void Get(const QUrl& AUrl, int ATimeoutMs, TDone ADone) = 0;
    // Drops the fetch under way, if any, without calling its ADone.
    virtual void Drop() = 0;

    // Null when the module is missing or cannot be loaded.
    static std::unique_ptr<TPageFetch> Load();
};

// The module's one entry point, SalonCreatePageFetch.
using TCreatePageFetch = TPageFetch* (*)();
