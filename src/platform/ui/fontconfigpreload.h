#pragma once

#include <thread>

// Fontconfig reads its configuration and font lists when Qt lays out the first text, which would cost the
// login window a good part of its start. Made before the application object, this reads them on a second
// core while Qt starts; Wait() before the first window. Where Qt does not use fontconfig it does nothing.
class TFontConfigPreload {
public:
    TFontConfigPreload();
    ~TFontConfigPreload();
    TFontConfigPreload(const TFontConfigPreload&) = delete;
    TFontConfigPreload& operator=(const TFontConfigPreload&) = delete;

    void Wait();

private:
    std::thread FReading;
};
